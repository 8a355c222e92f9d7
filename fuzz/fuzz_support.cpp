/*
 * Gives the fuzz targets their shared ground: one work folder per process whose named subfolders
 * are emptied on every use, a splitter that turns an input into named files, sessions opened on a
 * fixed clock, and the checks that a file set opens again and saves the same bytes. initialize
 * must run before anything else, since it makes the Qt application and the work folder. The
 * subfolder names "program", "first", "second" and "third" are shared by every caller, so each
 * fresh_folder call wipes whatever an earlier step left there. Every failed check goes through
 * fault, which prints and aborts.
 */
#include "fuzz_support.h"

#include "model/tracked_column.h"
#include "model/week_calendar.h"
#include "platform/page_surface.h"
#include "workflows/file_set.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace fuzz {
namespace {

// A header line is these two markers around a file name, e.g. "==> s.tja <==".
const QByteArray header_start = "==> ";
const QByteArray header_end = " <==";
// Both saves of a round trip use this stem, so the second and third folders hold files of the same
// names for expect_same_files.
const QString saved_stem = QStringLiteral("schema");

// A checked-in file set: its stem and the folder that holds its files.
struct StoredSet {
    QString stem;
    QString folder;
};

// copy_stored_set and stored_file search this table by stem and take the first match.
const StoredSet stored_sets[] = {
    {QStringLiteral("exempelskolan"), QStringLiteral(PLANORA_EXAMPLES)},
    {QStringLiteral("skola"), QStringLiteral(PLANORA_SET_FIXTURE)},
};

// The process's work folder; removed when the process ends normally. In
// memory where the system has such a folder: saving syncs every file it
// writes, which on a disk takes most of a run's time.
QTemporaryDir& work_folder() {
    // The static makes one folder per process on the first call; QTemporaryDir replaces the XXXXXX
    // with random characters, and the system temp folder serves when /dev/shm is missing or not
    // writable.
    static QTemporaryDir folder([] {
        const QFileInfo memory(QStringLiteral("/dev/shm"));
        const QDir parent = memory.isDir() && memory.isWritable() ? QDir(memory.filePath()) : QDir::temp();
        return parent.filePath(QStringLiteral("planora-fuzz-XXXXXX"));
    }());
    return folder;
}

// Reports go to stderr, one line each, in UTF-8.
void print(const QString& text) { std::fprintf(stderr, "%s\n", text.toUtf8().constData()); }

// Accepts e.g. "skola.sca"; refuses an empty or over-64-character name, a leading dot, a slash, a
// NUL, and a name whose stem is empty.
bool plain_file_name(const QString& name) {
    return !name.isEmpty() && name.size() <= 64 && !name.startsWith(u'.') && !name.contains(u'/') &&
           !name.contains(QChar(0)) && !stem_of(name).isEmpty();
}

// Saves the opened timetable into the folder as the set "schema". False
// when there was nothing to save; any other refusal is a fault.
bool save_into(FuzzSession& ts, const QString& folder) {
    // Cleared first, so the check below sees only this save's messages.
    ts.dialogs.clear();
    ts.session.timetable_path = QDir(folder).filePath(saved_stem);
    if (save_timetable(ts.session)) return true;
    const auto messages = ts.dialogs.messages();
    // Exactly one message with this text is the only accepted refusal.
    if (messages.size() == 1 && messages[0].text == QStringLiteral("Det finns inget att spara!")) return false;
    // fault aborts, so control never reaches the end of this function.
    fault(QStringLiteral("a timetable that opened without a message was not saved"), &ts);
}

// The line of the bytes that holds the position, for reports.
QByteArray line_at(const QByteArray& bytes, qsizetype position) {
    // Position 0 is handled apart because lastIndexOf with -1 searches from the end; for "ab\ncd"
    // and position 4 the line starts at 3, ends at 5 and gives "cd", cut to 200 bytes.
    const qsizetype start = position == 0 ? 0 : bytes.lastIndexOf('\n', position - 1) + 1;
    qsizetype end = bytes.indexOf('\n', position);
    if (end < 0) end = bytes.size();
    return bytes.mid(start, std::min<qsizetype>(end - start, 200));
}

QString shown_line(const QByteArray& bytes, qsizetype position) {
    // Latin-1 maps each byte to one character, and a carriage return is shown as \r so the report
    // stays on one line.
    QString line = QString::fromLatin1(line_at(bytes, position));
    line.replace(u'\r', QStringLiteral("\\r"));
    return QStringLiteral("\"") + line + QStringLiteral("\"");
}

}  // namespace

// The scripted answer is taken in any case, but a prompt asked a second time gets an empty text.
QString FuzzDialogs::input(const QString& prompt, const QString& title, const QString& default_text) {
    const QString answer = ScriptedDialogs::input(prompt, title, default_text);
    if (asked_.contains(prompt)) return {};
    asked_.insert(prompt);
    return answer;
}

void initialize() {
    // These are static because QCoreApplication keeps referring to argc and argv, and the
    // application must outlive every run.
    static int argc = 1;
    static char name[] = "planora-fuzz";
    static char* argv[] = {name, nullptr};
    static QCoreApplication application(argc, argv);
    // Each refresh of a cache over the lesson table proves the table's marks.
    ColumnMarks::checking() = true;
    // The first call of work_folder makes the folder; without it no run can work.
    if (!work_folder().isValid()) fault(QStringLiteral("no work folder: ") + work_folder().errorString());
}

// Makes the folder if needed and removes every entry in it, hidden ones included; a link to a
// folder is removed as a link, not followed.
QString fresh_folder(const QString& name) {
    const QString path = work_folder().filePath(name);
    QDir folder(path);
    if (!folder.exists() && !QDir().mkpath(path)) fault(QStringLiteral("cannot make ") + path);
    for (const QFileInfo& entry :
         folder.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        const bool removed = entry.isDir() && !entry.isSymLink() ? QDir(entry.filePath()).removeRecursively()
                                                                  : QFile::remove(entry.filePath());
        if (!removed) fault(QStringLiteral("cannot remove ") + entry.filePath());
    }
    return path;
}

QString fresh_program_folder() { return fresh_folder(QStringLiteral("program")); }

// Text before the first header is dropped; each file runs from the line after its header to the
// next header, so "==> s.tja <==\nab\n==> s.tim <==\ncd" gives "ab\n" and "cd". A bad name or a
// stem unlike the first file's gives a result with ok false.
InputFiles split_files(const uint8_t* data, std::size_t size) {
    const QByteArray input = QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    InputFiles result;
    qsizetype content_start = 0;
    const auto end_file = [&](qsizetype end) {
        if (!result.files.empty()) result.files.back().bytes = input.sliced(content_start, end - content_start);
    };
    for (qsizetype pos = 0; pos < input.size();) {
        const qsizetype line_end = input.indexOf('\n', pos);
        const qsizetype next = line_end < 0 ? input.size() : line_end + 1;
        // The line excludes its '\n' but keeps a '\r', so a header ending in "\r\n" is not
        // recognized.
        const QByteArrayView line = QByteArrayView(input).sliced(pos, (line_end < 0 ? input.size() : line_end) - pos);
        if (line.size() >= header_start.size() + header_end.size() && line.startsWith(header_start) &&
            line.endsWith(header_end)) {
            end_file(pos);
            const QString name = QString::fromLatin1(
                line.sliced(header_start.size(), line.size() - header_start.size() - header_end.size()));
            if (!plain_file_name(name)) return {};
            result.files.push_back({name, {}});
            content_start = next;
        }
        pos = next;
    }
    end_file(input.size());
    // An input without any header is refused.
    if (result.files.empty()) return {};
    result.stem = stem_of(result.files.front().name);
    for (const InputFile& file : result.files)
        if (stem_of(file.name) != result.stem) return {};
    result.ok = true;
    return result;
}

// Cuts at the last dot: "a.b.c" gives "a.b", a name without a dot stays whole.
QString stem_of(const QString& file_name) {
    const qsizetype dot = file_name.lastIndexOf(u'.');
    return dot < 0 ? file_name : file_name.left(dot);
}

// Copies only the files named stem plus an extension; false when no stored set has the stem.
bool copy_stored_set(const QString& stem, const QString& folder) {
    for (const StoredSet& set : stored_sets) {
        if (set.stem != stem) continue;
        const QDir from(set.folder);
        for (const QString& name : from.entryList({stem + QStringLiteral(".*")}, QDir::Files))
            if (!QFile::copy(from.filePath(name), QDir(folder).filePath(name)))
                fault(QStringLiteral("cannot copy ") + from.filePath(name));
        return true;
    }
    return false;
}

// Faults when no stored set of the file's stem holds a readable file of that name.
QByteArray stored_file(const QString& file_name) {
    for (const StoredSet& set : stored_sets) {
        if (set.stem != stem_of(file_name)) continue;
        QFile file(QDir(set.folder).filePath(file_name));
        if (file.open(QIODevice::ReadOnly)) return file.readAll();
    }
    fault(QStringLiteral("no stored file ") + file_name);
}

void write_file(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    // A short write counts as a failure, as does a failed open.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        fault(QStringLiteral("cannot write ") + path);
}

std::unique_ptr<PageSurface> FuzzWindows::open_printer(const QString& printer_name, const QString& document_name) {
    (void)printer_name;
    (void)document_name;
    // Printing goes to a recording surface; the printer and document names are ignored.
    return std::make_unique<RecordingPageSurface>();
}

std::unique_ptr<FuzzSession> new_session() {
    auto ts = std::make_unique<FuzzSession>();
    // A fixed clock makes anything derived from the current time the same on every run.
    ts->session.clock.set_fixed(QDateTime(QDate(2026, 9, 7), QTime(8, 0)));
    // The configuration lives in the "program" subfolder that fresh_program_folder empties.
    ts->session.config_folder = work_folder().filePath(QStringLiteral("program"));
    ts->session.data_folders = {ts->session.config_folder};
    return ts;
}

// The scan's report of colliding lessons says something of the timetable,
// not of how it was read.
bool ended_without_message(const FuzzSession& ts) {
    // True when the program did not exit and every message, if any, is the collision scan's
    // report.
    return !ts.exit.ended && std::all_of(ts.dialogs.messages().begin(), ts.dialogs.messages().end(),
                                         [](const auto& shown) { return shown.title == QLatin1String("Kollisionskoll"); });
}

std::unique_ptr<FuzzSession> open_set(const QString& folder, const QString& stem) {
    auto ts = new_session();
    // The path is given without an extension; open_timetable opens the set of that stem.
    ts->session.command_line_file = QDir(folder).filePath(stem);
    open_timetable(ts->session);
    return ts;
}

std::unique_ptr<FuzzSession> open_input_set(const InputFiles& input) {
    fresh_program_folder();
    const QString folder = fresh_folder(QStringLiteral("first"));
    // The stored set is copied first and the input's files written after, so an input file
    // replaces the stored file of its name.
    copy_stored_set(input.stem, folder);
    for (const InputFile& file : input.files) write_file(folder + u'/' + file.name, file.bytes);
    return open_set(folder, input.stem);
}

void check_round_trip(FuzzSession& opened) {
    const QString second = fresh_folder(QStringLiteral("second"));
    const QString third = fresh_folder(QStringLiteral("third"));
    // A timetable with nothing to save ends the check without a fault.
    if (!save_into(opened, second)) return;
    const auto reopened = open_set(second, saved_stem);
    if (!ended_without_message(*reopened))
        fault(QStringLiteral("the saved timetable does not open again without a message"), reopened.get());
    // Once the first save succeeded, the reopened timetable must have something to save as well.
    if (!save_into(*reopened, third)) fault(QStringLiteral("the saved timetable opened again empty"));
    expect_same_files(second, third);
}

void check_opening_again(FuzzSession& opened) {
    Session& session = opened.session;
    // Copies taken before the changes below, for comparing after opening again.
    const Timetable timetable = session.timetable;
    const Settings settings = session.settings;
    // What the opening again must undo: a lesson's texts and place, the
    // last lesson, a post, a staff member's wishes and conditions, and the
    // work units.
    Timetable& t = session.timetable;
    // Guarded so that a set without lessons skips the lesson changes.
    if (t.lesson_count > 0) {
        t.lesson_notes[1] = QStringLiteral("ändrad");
        t.lesson_staff[1].clear();
        t.lesson_table[1][col_start] = 0;
        t.lesson_table[1][col_day] = 0;
        --t.lesson_count;
        session.settings.last_lesson_id = 0;
    }
    // The last post row loses its minutes.
    if (t.staff_posts.has_posts()) t.staff_posts.set_cell(t.staff_posts.row_count() - 1, staff_post_minutes, {});
    t.subject_posts.add_empty_row()[subject_post_subject] = QStringLiteral("ÄNDRAD");
    t.staff_details[1].wish_text = QStringLiteral("ändrad");
    t.staff_conditions[1].clear();
    session.settings.work_units[1].members = QStringLiteral("ÄNDRAD");
    // Opens again from the path the session holds, which the changes above leave as it was.
    session.command_line_file = session.timetable_path;
    open_timetable(session);
    // Both the timetable and the settings must compare equal with the copies.
    if (!(session.timetable == timetable) || !(session.settings == settings))
        fault(QStringLiteral("opening the set again gives another timetable"), &opened);
}

QString write_settings_into(FuzzSession& ts, const QString& folder, SettingsFileKind kind) {
    // The folder is emptied before Planora.ini is written into it.
    const QString path = fresh_folder(folder) + QStringLiteral("/Planora.ini");
    if (!write_settings_file(ts.session, path, kind).ok) fault(QStringLiteral("the settings were not written"), &ts);
    return path;
}

QString export_into(FuzzSession& ts, const QString& folder) {
    const QString exports = fresh_folder(folder);
    Settings& settings = ts.session.settings;
    // Each export kind gets its own subfolder under the emptied exports folder.
    for (const auto& [export_folder, name] : {std::pair{&settings.export_folder_html, QStringLiteral("html")},
                                              std::pair{&settings.export_folder_pdf, QStringLiteral("pdf")},
                                              std::pair{&settings.export_folder_lists, QStringLiteral("lists")}}) {
        *export_folder = exports + u'/' + name;
        if (!QDir().mkpath(*export_folder)) fault(QStringLiteral("cannot make ") + *export_folder);
    }
    ExportDialogState& state = ts.session.export_dialog;
    // All uploads are switched off.
    state.pdf_upload_check = state.html_upload_check = state.list_upload_check = false;
    return exports;
}

Period searched_period(const Settings& settings) {
    const int first = week_within_search(settings, settings.start_week);
    // The last week is never before the first: first 40 with an end mapped to 10 gives 40 to 40.
    return {first, std::max(first, week_within_search(settings, settings.end_week))};
}

void expect_same_files(const QString& first, const QString& second) {
    // Both listings are sorted by name, so equal sets of files give equal lists.
    const QStringList names = QDir(first).entryList(QDir::Files, QDir::Name);
    const QStringList names_again = QDir(second).entryList(QDir::Files, QDir::Name);
    if (names != names_again)
        fault(QStringLiteral("saved again, the files are ") + names_again.join(u' ') + QStringLiteral(" instead of ") +
              names.join(u' '));
    for (const QString& name : names) {
        QFile a(QDir(first).filePath(name));
        QFile b(QDir(second).filePath(name));
        if (!a.open(QIODevice::ReadOnly) || !b.open(QIODevice::ReadOnly)) fault(QStringLiteral("cannot read ") + name);
        const QByteArray bytes = a.readAll();
        const QByteArray bytes_again = b.readAll();
        if (bytes == bytes_again) continue;
        qsizetype at = 0;
        while (at < bytes.size() && at < bytes_again.size() && bytes[at] == bytes_again[at]) ++at;
        fault(QStringLiteral("saved again, %1 differs at byte %2: %3 became %4")
                  .arg(name)
                  .arg(at)
                  .arg(shown_line(bytes, at), shown_line(bytes_again, at)));
    }
}

void fault(const QString& what, const FuzzSession* ts) {
    // The dialogs the session showed are printed after the fault to tell what the program
    // reported; the abort then ends the run.
    print(QStringLiteral("FAULT: ") + what);
    if (ts)
        for (const auto& shown : ts->dialogs.shown)
            print(QStringLiteral("  shown: [") + shown.title + QStringLiteral("] ") + shown.text);
    std::abort();
}

}  // namespace fuzz
