#pragma once

#include "settings/settings_file.h"
#include "support/test_session.h"

#include <QByteArray>
#include <QSet>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

// What the fuzz targets share: the work folder of the process, inputs that
// hold several files, the stored file sets that inputs start from, and the
// round trip that every target checks. A fault is described on stderr and
// ends the process with abort(), so that libFuzzer keeps the input.
namespace fuzz {

// The tests' scripted dialogs, except that an input box asked again with the
// same prompt is cancelled: its default answer was refused, and a person
// would give another answer or cancel rather than give the same one for ever.
class FuzzDialogs : public ScriptedDialogs {
public:
    QString input(const QString& prompt, const QString& title, const QString& default_text) override;

private:
    QSet<QString> asked_;
};

// The windows of a session without a screen, whose printer records the pages
// of every printout.
class FuzzWindows : public UserWindows {
public:
    std::unique_ptr<PageSurface> open_printer(const QString& printer_name, const QString& document_name) override;
};

// A session as the tests make it, with those dialogs and windows.
struct FuzzSession {
    FuzzDialogs dialogs;
    FuzzWindows windows;
    RecordingExit exit;
    MemoryClipboard clipboard;
    Session session{dialogs, windows, exit, clipboard};
};

// Creates the process's work folder. Called once, from LLVMFuzzerInitialize.
// The current folder stays as it is, since libFuzzer's paths are relative to it.
void initialize();

// The folder of that name inside the work folder, emptied: every input
// starts from empty folders.
QString fresh_folder(const QString& name);

// The folder "program" of the work folder, emptied: the program folder of
// every session (the shared-use log).
QString fresh_program_folder();

struct InputFile {
    QString name;
    QByteArray bytes;
};

// The files of an input. Each begins after a line "==> NAME <==" and runs up
// to the next such line (its line end included) or to the end of the input;
// bytes before the first such line are passed over. ok is false when the
// input holds no file, when a name is not a plain file name (no slash, not
// starting with a dot, at most 64 characters) or when the files do not all
// share one stem.
struct InputFiles {
    bool ok = false;
    QString stem;
    std::vector<InputFile> files;
};
InputFiles split_files(const uint8_t* data, std::size_t size);

// The part of a file name before its last dot.
QString stem_of(const QString& file_name);

// Copies the stored file set of that stem ("exempelskolan" the example school,
// "skola" the file set test fixture) into the folder; false when no stored set
// has the stem.
bool copy_stored_set(const QString& stem, const QString& folder);

// The bytes of one file of a stored set, e.g. "skola.ini".
QByteArray stored_file(const QString& file_name);

// Writes the bytes as the whole file; a failure is a fault of the harness.
void write_file(const QString& path, const QByteArray& bytes);

// A new session with the clock fixed and the program folder in the work folder.
std::unique_ptr<FuzzSession> new_session();

// Nothing but questions was shown, and the program was not ended.
bool ended_without_message(const FuzzSession& ts);

// A new session that has opened the file set stem in the folder as if it
// were named on the command line.
std::unique_ptr<FuzzSession> open_set(const QString& folder, const QString& stem);

// A new session that has opened the input's files put into the stored set of
// their stem (the files alone when no stored set has it), in the emptied
// folder "first", with an emptied program folder.
std::unique_ptr<FuzzSession> open_input_set(const InputFiles& input);

// The round trip of a timetable that opened without a message: saved into a
// second folder, it opens from there without a message and saves into a
// third folder the same files with the same bytes. A fault otherwise.
void check_round_trip(FuzzSession& opened);

// Opening the set of a timetable that opened without a message once more,
// after changing some of its lessons and its allocation in the program,
// gives the timetable and the settings of the first opening again. A fault
// otherwise.
void check_opening_again(FuzzSession& opened);

// Writes the session's settings as "Planora.ini", a file of the kind, into
// the emptied folder of that name and gives its path; a failure is a fault.
QString write_settings_into(FuzzSession& ts, const QString& folder, SettingsFileKind kind);

// Points the session's export folders of HTML pages, PDF files and lists to
// the subfolders "html", "pdf" and "lists" of the emptied folder of that name,
// made now, and turns every upload off; gives the folder's path.
QString export_into(FuzzSession& ts, const QString& folder);

// The scheduling period's first and last weeks, each moved into the weeks
// that the calendar searches, as the week box moves a week typed into it.
struct Period {
    int first = 0;
    int last = 0;
};
Period searched_period(const Settings& settings);

// Both folders hold the same files with the same bytes; a fault naming the
// first difference otherwise.
void expect_same_files(const QString& first, const QString& second);

// Describes the fault and the messages the session showed, then aborts.
[[noreturn]] void fault(const QString& what, const FuzzSession* ts = nullptr);

}  // namespace fuzz
