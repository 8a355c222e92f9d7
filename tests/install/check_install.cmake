# Installs the build into a prefix of its own and checks what a desktop
# expects of it: the program, a valid desktop entry, the file type, the icon,
# the manual and the example school. Run by CTest with BUILD_DIR set.
set(prefix "${BUILD_DIR}/install-test")
file(REMOVE_RECURSE "${prefix}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${prefix}"
  RESULT_VARIABLE installed OUTPUT_QUIET)
if(NOT installed EQUAL 0)
  message(FATAL_ERROR "cmake --install failed")
endif()
foreach(file
    bin/planora
    share/applications/planora.desktop
    share/mime/packages/planora.xml
    share/icons/hicolor/scalable/apps/planora.svg
    share/planora/planora.rtf
    share/planora/examples/exempelskolan.sca
    share/planora/examples/exempelskolan.ini)
  if(NOT EXISTS "${prefix}/${file}")
    message(FATAL_ERROR "Not installed: ${file}")
  endif()
endforeach()
find_program(validate desktop-file-validate REQUIRED)
execute_process(COMMAND "${validate}" "${prefix}/share/applications/planora.desktop"
  RESULT_VARIABLE valid OUTPUT_VARIABLE said ERROR_VARIABLE said)
# Hints (such as two main categories, which the entry has on purpose) pass.
if(NOT valid EQUAL 0 OR said MATCHES "error:")
  message(FATAL_ERROR "desktop-file-validate: ${said}")
endif()
file(REMOVE_RECURSE "${prefix}")
