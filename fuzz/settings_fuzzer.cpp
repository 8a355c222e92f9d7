// The settings reader: the input is a whole settings file, read as the
// global "Planora.ini". A file that reads without a message is written,
// reads again without a message, and is written again byte for byte.
#include "fuzz_support.h"

#include "settings/settings_file.h"

#include <QFileInfo>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::initialize();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::fresh_program_folder();
    const QString path = fuzz::fresh_folder(QStringLiteral("first")) + QStringLiteral("/Planora.ini");
    fuzz::write_file(path, QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    const auto read = fuzz::new_session();
    read_settings_file(read->session, path);
    if (!fuzz::ended_without_message(*read)) return 0;

    const QString written = fuzz::write_settings_into(*read, QStringLiteral("second"), SettingsFileKind::Global);
    const auto read_again = fuzz::new_session();
    read_settings_file(read_again->session, written);
    if (!fuzz::ended_without_message(*read_again))
        fuzz::fault(QStringLiteral("written settings do not read again without a message"), read_again.get());
    const QString written_again =
        fuzz::write_settings_into(*read_again, QStringLiteral("third"), SettingsFileKind::Global);
    fuzz::expect_same_files(QFileInfo(written).path(), QFileInfo(written_again).path());
    return 0;
}
