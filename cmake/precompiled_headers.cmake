# Precompiled headers. Nearly every file includes the same Qt and standard
# headers, directly or through the model's headers, and parsing them took most
# of each file's compile time. Each library parses them once instead: the
# logic (Qt Core and Gui only), the windows (adding Widgets), and the test
# support (adding GoogleTest); the programs built on a library reuse its
# precompiled header. The lists hold what most files of each kind include;
# every file still includes what it uses itself, and the build works without
# them (-DCMAKE_DISABLE_PRECOMPILE_HEADERS=ON).
set(PLANORA_LOGIC_PCH
  <QByteArray> <QColor> <QDate> <QDateTime> <QFont> <QFontMetricsF> <QHash>
  <QImage> <QList> <QRect> <QString> <QStringList> <QStringView>
  <algorithm> <array> <cmath> <cstdint> <functional> <memory> <optional>
  <span> <vector>)
set(PLANORA_WINDOWS_PCH ${PLANORA_LOGIC_PCH}
  <QCheckBox> <QComboBox> <QDialog> <QLabel> <QLineEdit> <QListWidget>
  <QMainWindow> <QMenu> <QMouseEvent> <QPixmap> <QPlainTextEdit>
  <QPushButton> <QVBoxLayout> <QWidget> <random>)
set(PLANORA_TEST_PCH ${PLANORA_WINDOWS_PCH}
  <gtest/gtest.h> <QApplication> <QDir> <QFile> <QProcess> <QTemporaryDir>
  <deque>)

# Gives TARGET the precompiled header of the library FROM, whose compile
# options TARGET shares.
function(planora_reuse_precompiled_headers target from)
  if(NOT CMAKE_DISABLE_PRECOMPILE_HEADERS)
    target_precompile_headers(${target} REUSE_FROM ${from})
  endif()
endfunction()
