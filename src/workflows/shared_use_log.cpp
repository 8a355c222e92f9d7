#include "workflows/shared_use_log.h"

#include "model/text_helpers.h"
#include "model/text_rules.h"
#include "platform/codepage.h"
#include "platform/text_file.h"
#include "session/session.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QStringList>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <optional>

namespace {

using namespace std::chrono_literals;

// Programs hold the lock only while they read and write a few lines; a lock
// older than the stale time was left by a program that died.
constexpr auto lock_timeout = 1000ms;
constexpr auto stale_lock_time = 10s;
constexpr int max_kept_lines = 100;


QString log_path(const QString& folder) {
    return resolve_path_case(QDir(folder).filePath(QStringLiteral("Planora.log")));
}

QString lock_path(const QString& folder) { return QDir(folder).filePath(QStringLiteral("Planora.log.lock")); }

// Takes the log's lock; false, with the reason in error, when it cannot be had in time.
bool take_lock(QLockFile& lock, QString& error) {
    lock.setStaleLockTime(stale_lock_time);
    if (lock.tryLock(lock_timeout)) return true;
    // A lock still held by another program when the wait ends may report no error.
    switch (lock.error()) {
    case QLockFile::PermissionError:
        error = QStringLiteral("Ingen behörighet att skapa låsfilen ") + lock.fileName() + u'.';
        break;
    case QLockFile::UnknownError:
        error = QStringLiteral("Låsfilen ") + lock.fileName() + QStringLiteral(" kan inte skapas.");
        break;
    default:
        error = QStringLiteral("Loggfilen används just nu av ett annat program. Försök igen.");
        break;
    }
    return false;
}

// One line of the log, cut into its fields.
struct LogLine {
    QString date;
    QString path;
    QString time_mark;
};

// The fields of a line "YYMMDD PATH /// MARK"; none for a line of another form.
// The last " /// " separates the mark, which never contains one.
std::optional<LogLine> parse_log_line(const QString& line) {
    if (line.size() < 7 || line[6] != u' ') return std::nullopt;
    const qsizetype separator = line.lastIndexOf(QLatin1String(" /// "));
    if (separator < 7) return std::nullopt;
    return LogLine{line.left(6), line.mid(7, separator - 7), trim_blanks(line.mid(separator + 5))};
}

// The time mark as it is written in the log: the whole seconds since midnight.
QString time_mark_text(float mark) { return number_text(static_cast<long long>(mark)); }

// "12.34" for another program's time mark 45296: the hours and the minutes of
// the whole seconds at its start.
QString clock_text(const QString& time_mark) {
    const int seconds = to_int(std::floor(std::max(0.0, numeric_value(time_mark))));
    const int minutes = seconds / 60;
    return number_text(minutes / 60) + u'.' + number_text(minutes % 60).rightJustified(2, u'0');
}

struct OpeningOutcome {
    // The time mark of another program's line for the same timetable today.
    std::optional<QString> other_time_mark;
    // Why the line could not be appended; empty when it was.
    QString append_error;
};

// The timetable's path as its line names it: from the root, its folder with
// links resolved, so that programs naming one timetable differently (by a
// path relative to the folder they started in, or through a linked folder)
// find each other's lines; a character the code page lacks is "?" in every
// program's line.
QString logged_path_of(const QString& timetable_path) {
    const QFileInfo info(timetable_path);
    const QString folder = info.absoluteDir().canonicalPath();
    const QString path =
        folder.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : QDir(folder).filePath(info.fileName());
    return codepage::decode(codepage::encode(normalize_designation(path)));
}

// Under the lock: looks for another program's line naming the path (as
// logged_path_of gives it) today, then appends the program's own line.
OpeningOutcome search_and_append(const QString& folder, const QString& today, const QString& logged_path,
                                 const QString& own_mark) {
    OpeningOutcome outcome;
    QLockFile lock(lock_path(folder));
    if (!take_lock(lock, outcome.append_error)) return outcome;

    const QString file_path = log_path(folder);
    QByteArray bytes;
    QFile file(file_path);
    if (file.open(QIODevice::ReadOnly)) bytes = file.readAll();
    file.close();
    for (const QString& text : codepage::split_lines(bytes)) {
        const std::optional<LogLine> line = parse_log_line(text);
        if (line && line->date == today && line->path == logged_path) {
            outcome.other_time_mark = line->time_mark;
            break;
        }
    }

    // A last line without its line end (a hand edit) is ended first, so that
    // the appended line stands on a line of its own.
    QByteArray own_line = codepage::encode(today + u' ' + logged_path + QStringLiteral(" /// ") + own_mark + crlf);
    if (!bytes.isEmpty() && !bytes.endsWith('\n')) own_line.prepend("\r\n");
    append_to_file(file_path, own_line, outcome.append_error);
    return outcome;
}

// Under the lock: rewrites the log with today's lines other than the
// program's own, the one naming own_path with own_mark; another program's
// line opened in the same second names another path and stays. Gives the
// reason when the rewrite failed; a log that cannot be read, or that would
// keep more lines than allowed, is left as it is.
std::optional<QString> rewrite_without(const QString& folder, const QString& today, const QString& own_path,
                                       const QString& own_mark) {
    const QString file_path = log_path(folder);
    if (!QFileInfo::exists(file_path)) return std::nullopt;
    QLockFile lock(lock_path(folder));
    QString error;
    if (!take_lock(lock, error)) return error;

    QFile file(file_path);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    const QStringList lines = codepage::split_lines(file.readAll());
    file.close();
    QStringList kept;
    for (const QString& text : lines) {
        const std::optional<LogLine> line = parse_log_line(text);
        if (!line || line->date != today || (line->time_mark == own_mark && line->path == own_path)) continue;
        if (kept.size() == max_kept_lines) return std::nullopt;
        kept.append(text);
    }

    LineWriter writer(file_path);
    if (writer.open()) {
        for (const QString& text : kept) writer.write_line(text);
        if (writer.commit()) return std::nullopt;
    }
    return writer.error();
}

}  // namespace

QString log_folder_of(const QString& timetable_path) { return QFileInfo(timetable_path).absolutePath(); }

void log_timetable_opening(Session& session, const QString& log_folder) {
    if (session.timetable_path.isEmpty() || session.settings.shared_use_log == 0) return;
    if (session.own_log_time_mark > 0) remove_own_log_entry(session);
    if (!QFileInfo(log_folder).isWritable()) return;
    session.own_log_folder = log_folder;

    // A mark of 0 would mean "no line"; the first second of the day counts as 1.
    session.own_log_time_mark = static_cast<float>(std::max(1, session.clock.seconds_since_midnight()));
    session.own_log_path = logged_path_of(session.timetable_path);
    const OpeningOutcome outcome = search_and_append(log_folder, session.clock.today_yymmdd(), session.own_log_path,
                                                     time_mark_text(session.own_log_time_mark));

    if (outcome.other_time_mark)
        session.dialogs.message(session.timetable_path + QStringLiteral(" öppnades av en annan användare ") +
                                    clock_text(*outcome.other_time_mark) + u'.' + crlf + crlf +
                                    QStringLiteral("Om båda sparar förloras de först sparade ändringarna."),
                                QStringLiteral("Öppna schema"), MessageIcon::Exclamation);
    if (!outcome.append_error.isEmpty())
        session.dialogs.message(QStringLiteral("Kan inte skriva loggfilen planora.log.") + crlf + outcome.append_error,
                                QStringLiteral("Logga öppning av schema"), MessageIcon::Exclamation);
}

void remove_own_log_entry(Session& session) { remove_own_log_entry(session, session.own_log_folder); }

void remove_own_log_entry(Session& session, const QString& log_folder) {
    if (session.own_log_time_mark == 0) return;
    const QString own_mark = time_mark_text(session.own_log_time_mark);
    session.own_log_time_mark = 0;
    const std::optional<QString> error =
        rewrite_without(log_folder, session.clock.today_yymmdd(), session.own_log_path, own_mark);
    if (error)
        session.dialogs.message(*error, QStringLiteral("Skrivning av Planora.log"), MessageIcon::Exclamation);
}
