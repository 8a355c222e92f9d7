// The settings reader: the input is a whole settings file, read as the
// global "Planora.ini". A file that reads without a message is written,
// reads again without a message, and is written again byte for byte.
#include "fuzz_support.h"

#include "settings/settings_file.h"

#include <QFileInfo>

namespace {

const QString file_name = QStringLiteral("Planora.ini");

// Writes the session's settings as the global file into the emptied folder.
QString write_into(fuzz::FuzzSession& ts, const QString& folder) {
    const QString path = fuzz::fresh_folder(folder) + u'/' + file_name;
    if (!write_settings_file(ts.session, path, SettingsFileKind::Global).ok)
        fuzz::fault(QStringLiteral("settings that read without a message were not written"), &ts);
    return path;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::initialize();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::fresh_program_folder();
    const QString path = fuzz::fresh_folder(QStringLiteral("first")) + u'/' + file_name;
    fuzz::write_file(path, QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    const auto read = fuzz::new_session();
    read_settings_file(read->session, path);
    if (!fuzz::ended_without_message(*read)) return 0;

    const QString written = write_into(*read, QStringLiteral("second"));
    const auto read_again = fuzz::new_session();
    read_settings_file(read_again->session, written);
    if (!fuzz::ended_without_message(*read_again))
        fuzz::fault(QStringLiteral("written settings do not read again without a message"), read_again.get());
    const QString written_again = write_into(*read_again, QStringLiteral("third"));
    fuzz::expect_same_files(QFileInfo(written).path(), QFileInfo(written_again).path());
    return 0;
}
