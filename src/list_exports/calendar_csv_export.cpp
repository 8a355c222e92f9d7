#include "list_exports/calendar_csv_export.h"

#include "grid/lesson_in_day.h"
#include "list_exports/designation_list_bytes.h"
#include "list_exports/timetable_lists.h"
#include "model/entity_lists.h"
#include "model/lessons.h"
#include "model/students.h"
#include "model/text_helpers.h"
#include "model/time_of_day.h"
#include "model/week_calendar.h"
#include "model/week_spec.h"
#include "output/export_selection.h"
#include "platform/byte_out.h"
#include "platform/codepage.h"
#include "platform/text_file.h"
#include "session/session.h"

#include <QHash>
#include <QSet>
#include <array>
#include <cstring>
#include <memory>
#include <vector>

namespace {

const QString csv_title = QStringLiteral("Exportera csv-fil");
const QString calendar_title = QStringLiteral("Kalenderexport");

// A field quoted as CSV wants it when it holds a comma, a quote or a line break.
QString csv_field(const QString& text) {
    if (!text.contains(u',') && !text.contains(u'"') && !text.contains(u'\r') && !text.contains(u'\n')) return text;
    QString quoted = text;
    quoted.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

// hh:mm of a time code: " 8.00" gives 08:00.
QString clock_time(const QString& formatted) {
    return (u'0' + formatted.trimmed()).right(5).replace(u'.', u':');
}

// A name part of a file: "/" and control characters become "_", so that the
// file stays in the export folder.
QString safe_name(const QString& name) {
    QString safe = name;
    for (QChar& c : safe)
        if (c == u'/' || c.unicode() < 32 || c.unicode() == 127) c = u'_';
    return safe;
}

// The two time fields of a lesson: "08:10,08:55".
QString event_times(int start, int length) {
    return clock_time(format_time_of_day(start)) + u',' + clock_time(format_time_of_day(start + length / 5.0));
}

// A date of get_day_date as the file writes it: "180903" gives "2018-09-03".
QString event_date(const QString& date6) {
    return QStringLiteral("20") + date6.left(2) + u'-' + date6.mid(2, 2) + u'-' + date6.mid(4, 2);
}

// The two date fields of a dated day with the commas around them:
// ",2018-09-03,2018-09-03,".
constexpr qsizetype dates_size = 23;

// Appends the text in the file's bytes with each '"' doubled; in a list of
// designations a blank also becomes "," and "_" a blank.
void append_field_text(ByteOut& out, QStringView text, bool list) {
    const qsizetype from = out.size();
    const qsizetype n = text.size();
    char* to = out.extend(n);
    codepage::encode_into(to, text);
    qsizetype quotes = 0;
    for (qsizetype i = 0; i < n; ++i) {
        char& c = to[i];
        if (list) c = designation_list_byte(c);
        quotes += c == '"';
    }
    if (quotes == 0) return;
    // Room for the second quotes, then the bytes moved up from the end.
    out.extend(quotes);
    char* p = out.data() + from;
    for (qsizetype r = n - 1, w = n + quotes - 1; r >= 0; --r) {
        p[w--] = p[r];
        if (p[r] == '"') p[w--] = '"';
    }
}

// The description field: the lesson's classes, staff and rooms as written,
// each but the file's own kind and any of max_characters or more, then the
// note, joined by " / " and quoted.
void append_description(ByteOut& out, const Timetable& t, const Settings& settings, int lesson,
                        CalendarFileKind kind) {
    const int max = settings.max_characters;
    out.append('"');
    bool first = true;
    const auto part = [&](QStringView text, bool list) {
        if (!first) out.append(" / ", 3);
        first = false;
        append_field_text(out, text, list);
    };
    using List = QString (*)(const Timetable&, int);
    const std::pair<List, CalendarFileKind> lists[] = {
        {list_lesson_classes_as_written, CalendarFileKind::class_},
        {list_lesson_staff_as_written, CalendarFileKind::staff},
        {list_lesson_rooms_as_written, CalendarFileKind::room},
    };
    for (const auto& [make, own] : lists) {
        if (own == kind) continue;
        const QString list = make(t, lesson);
        if (list.isEmpty() || list == QStringLiteral("-")) continue;
        if (max > 0 && list.size() >= max) continue;
        part(list, true);
    }
    if (!t.lesson_notes[lesson].isEmpty()) part(t.lesson_notes[lesson], false);
    out.append('"');
}

// A lesson's event line in a file of a kind, the same in every week but for
// its dates: the subject, room for the dates, the times and the
// description, and the line end.
struct EventLine {
    qsizetype at = -1;  // where it starts in the lines' bytes
    qsizetype size = 0;
    qsizetype gap = 0;  // where the dates go
};

// Event lines in the file's bytes, with the subjects and times they share
// made once.
class EventLines {
public:
    EventLines(const Timetable& timetable, const Settings& settings) : timetable_(timetable), settings_(settings) {}

    EventLine make(int lesson, CalendarFileKind kind) {
        const LessonRow& row = timetable_.lesson_table[lesson];
        EventLine line;
        line.at = bytes_.size();
        bytes_.append(subject(row[col_subject]));
        line.gap = bytes_.size() - line.at;
        std::memset(bytes_.extend(dates_size), ',', dates_size);
        const quint32 key = quint32(quint16(row[col_start])) << 16 | quint16(row[col_length]);
        auto times = times_.find(key);
        if (times == times_.end())
            times = times_.insert(key, codepage::encode(event_times(row[col_start], row[col_length]) + u','));
        bytes_.append(*times);
        append_description(bytes_, timetable_, settings_, lesson, kind);
        bytes_.append("\r\n", 2);
        line.size = bytes_.size() - line.at;
        return line;
    }
    const char* data(const EventLine& line) { return bytes_.data() + line.at; }

private:
    // The subject's field, quoted as CSV wants it when it holds a comma, a
    // quote or a line break.
    const QByteArray& subject(int code) {
        auto bytes = subjects_.find(code);
        if (bytes == subjects_.end()) {
            QString name = get_subject_name_as_written(timetable_, code, settings_.full_subject_names != 0);
            name.replace(u'_', u' ');
            bytes = subjects_.insert(code, codepage::encode(csv_field(name)));
        }
        return *bytes;
    }

    const Timetable& timetable_;
    const Settings& settings_;
    ByteOut bytes_;
    QHash<int, QByteArray> subjects_;
    QHash<quint32, QByteArray> times_;
};

// The run's files: one open at a time, created with its first event.
class CalendarFiles {
public:
    CalendarFiles(UserDialogs& dialogs, const QString& folder, const ExportSelection& selection)
        : dialogs_(dialogs), folder_(folder) {
        first_week_ = get_row_week_code(selection.first_row);
        last_week_ = get_row_week_code(selection.last_row);
    }

    // The next file's base; it is created with its first event.
    void begin(const QString& base) {
        QString name = safe_name(base);
        if (used_.contains(name)) {
            int n = 2;
            while (used_.contains(name + u'_' + QString::number(n))) ++n;
            name += u'_' + QString::number(n);
        }
        base_ = name;
    }

    // Room for a line of n bytes in the open file, which is created with
    // its first line; null after the message of a failed create.
    char* line(qsizetype n) {
        if (!file_) {
            used_.insert(base_);
            file_ = std::make_unique<AtomicFile>(path());
            if (!file_->open()) {
                fail();
                return nullptr;
            }
            bytes_.truncate(0);
            const char header[] = "Subject,Start date,End Date,Start time, End Time,Description\r\n";
            bytes_.append(header, sizeof header - 1);
        }
        // The lines go to the file a megabyte at a time; a failed write
        // shows when the file is closed.
        if (bytes_.size() >= (1 << 20)) hand_over();
        return bytes_.extend(n);
    }

    // Closes the open file; false after the message of a failed write.
    bool end() {
        if (!file_) return true;
        hand_over();
        if (!file_->commit()) {
            fail();
            return false;
        }
        file_.reset();
        return true;
    }

private:
    QString path() const {
        QString p = folder_ + base_ + QStringLiteral("-v") + QString::number(first_week_);
        if (last_week_ != first_week_) p += QStringLiteral("-v") + QString::number(last_week_);
        return p + QStringLiteral(".csv");
    }

    void hand_over() {
        file_->write(bytes_.data(), bytes_.size());
        bytes_.truncate(0);
    }

    // The message names the file and the cause, whether the file failed
    // when it was made or when it was put in place.
    void fail() {
        const QString error = file_->error();
        file_.reset();
        dialogs_.message(error, csv_title, MessageIcon::Exclamation);
    }

    UserDialogs& dialogs_;
    QString folder_;
    int first_week_ = 0, last_week_ = 0;
    QString base_;
    QSet<QString> used_;
    std::unique_ptr<AtomicFile> file_;
    // The open file's lines not yet handed to it; kept from file to file.
    ByteOut bytes_;
};

// A test of whether a lesson is in the list, for lessons asked in rising order.
auto in_order(const std::vector<int>& lessons) {
    return [&lessons, next = std::size_t{0}](int lesson) mutable {
        while (next < lessons.size() && lessons[next] < lesson) ++next;
        return next < lessons.size() && lessons[next] == lesson;
    };
}

// What a calendar export reads, taken once by its command: the timetable and
// the settings, the dialogs for its messages, the group lists' report, the
// selection, the chosen students' keys, the weeks as typed in the dialog, a
// file per class, staff member, room and student or one for all, and the
// view's check marks that show students in lessons.
struct CalendarInputs {
    const Timetable& timetable;
    const Settings& settings;
    UserDialogs& dialogs;
    GroupListReport& group_lists;
    ExportSelection selection;
    QString selected_students;
    QString week_entry;
    bool file_per_timetable = false;
    bool added_students_shown = false;
    bool group_lists_shown = false;
};

// The weeks of the chosen rows that the weeks as typed hold.
std::vector<int> chosen_weeks(const CalendarInputs& inputs) {
    const ExportSelection& selection = inputs.selection;
    const WeekSpecTest chosen(inputs.settings, inputs.week_entry);
    std::vector<int> weeks;
    for (int row = selection.first_row; row <= selection.last_row; ++row) {
        const int week = get_row_week_code(row);
        if (chosen.holds(week)) weeks.push_back(week);
    }
    return weeks;
}

class CalendarRun {
public:
    CalendarRun(const CalendarInputs& inputs, const QString& folder)
        : inputs_(inputs), selection_(inputs.selection), files_(inputs.dialogs, folder, inputs.selection),
          per_entity_(inputs.file_per_timetable), marked_(inputs.timetable.lesson_count + 1, false),
          lesson_weeks_(inputs.settings, inputs.timetable, chosen_weeks(inputs)),
          lines_(inputs.timetable, inputs.settings), lines_by_lesson_(inputs.timetable.lesson_count + 1),
          known_(lesson_weeks_.weeks().size() * 8), dates_(known_.size() * dates_size) {}

    bool run() {
        const Timetable& t = inputs_.timetable;
        const QString& classes = selection_.classes;
        // The lessons that hold each code, found once for all the entities.
        const auto class_lessons = lessons_by_code(t.lesson_classes, t.lesson_count, t.class_count);
        // Without students shown in lessons, a class has only the lessons
        // that hold its code.
        const bool by_code_alone =
            t.student_count == 0 || (!inputs_.added_students_shown && !inputs_.group_lists_shown);
        for (int i = 1; i <= t.class_count; ++i) {
            if (!chosen(classes, t.class_designations[i])) continue;
            const bool ok = entity(t.class_designations_as_written[i], CalendarFileKind::class_,
                                   by_code_alone ? &class_lessons[i] : nullptr,
                                   [&, holds_code = in_order(class_lessons[i])](int l) mutable {
                                       return holds_code(l) ||
                                              has_class_students_in_lesson(t, inputs_.group_lists,
                                                                           inputs_.added_students_shown,
                                                                           inputs_.group_lists_shown, i, l) == 1;
                                   });
            if (!ok) return false;
        }
        const auto staff_lessons = lessons_by_code(t.lesson_staff, t.lesson_count, t.staff_count);
        for (int i = 1; i <= t.staff_count; ++i) {
            if (!chosen(selection_.staff, t.staff_signatures[i])) continue;
            if (!entity(t.staff_signatures_as_written[i], CalendarFileKind::staff, &staff_lessons[i],
                        in_order(staff_lessons[i])))
                return false;
        }
        const auto room_lessons = lessons_by_code(t.lesson_rooms, t.lesson_count, t.room_count);
        for (int i = 1; i <= t.room_count; ++i) {
            if (!chosen(selection_.rooms, t.room_designations[i])) continue;
            if (!entity(t.room_designations_as_written[i], CalendarFileKind::room, &room_lessons[i],
                        in_order(room_lessons[i])))
                return false;
        }
        const QString& keys = inputs_.selected_students;
        for (qsizetype p = 0; p + 4 <= keys.size(); p += 4) {
            const QString key = keys.mid(p, 4);
            const int student = find_student(t, key);
            if (student == 0) continue;
            const StudentRecord& record = t.student_table[student];
            const QString framed = u' ' + record.class_designation.toUpper() + u' ';
            const bool ok =
                entity(record.class_designation + u' ' + record.name, CalendarFileKind::student, nullptr, [&](int l) {
                    if (contains_code_item(t.lesson_removed_students[l], key) == 1) return false;
                    return contains_code_item(t.lesson_added_students[l], key) == 1 ||
                           is_student_in_lesson_groups(t, inputs_.group_lists, key, l) == 1 ||
                           (u' ' + list_lesson_classes(t, l).toUpper() + u' ').contains(framed);
                });
            if (!ok) return false;
        }
        if (per_entity_) return true;
        files_.begin(QStringLiteral("Kalender"));
        for (int l = 1; l <= t.lesson_count; ++l)
            if (marked_[l] && !events(l, CalendarFileKind::all)) return false;
        return files_.end();
    }

private:
    bool chosen(const QString& selected, const QString& designation) const {
        return selected.trimmed() == QStringLiteral("ALLA") || !find_common_word(selected, designation).isEmpty();
    }

    // The entity's placed lessons inside the day in table order: those that belongs()
    // takes, among the candidates when given (the only lessons belongs()
    // can take) or else among all.
    template <typename Belongs>
    bool entity(const QString& name, CalendarFileKind kind, const std::vector<int>* candidates, Belongs belongs) {
        const Timetable& t = inputs_.timetable;
        if (per_entity_) files_.begin(name);
        const auto take = [&](int l) {
            const LessonRow& row = t.lesson_table[l];
            if (row[col_day] < 1 || row[col_subject] < 1 || row[col_subject] > 499) return true;
            if (!lesson_in_day(inputs_.settings, row) || !belongs(l)) return true;
            if (per_entity_) return events(l, kind);
            marked_[l] = true;
            return true;
        };
        if (candidates) {
            for (const int l : *candidates)
                if (!take(l)) return false;
        } else {
            for (int l = 1; l <= t.lesson_count; ++l)
                if (!take(l)) return false;
        }
        return !per_entity_ || files_.end();
    }

    // The lesson's events, one per week it runs in.
    bool events(int lesson, CalendarFileKind kind) {
        const std::vector<int>& positions = lesson_weeks_.of(lesson);
        if (positions.empty()) return true;
        const EventLine line = event_line(lesson, kind);
        const char* from = lines_.data(line);
        const int day = inputs_.timetable.lesson_table[lesson][col_day];
        if (all_known(positions, day)) {
            // Every week's dates are known: the lines are copies of the
            // lesson's line with their dates put in.
            char* to = files_.line(line.size * qsizetype(positions.size()));
            if (!to) return false;
            for (const int position : positions) {
                std::memcpy(to, from, static_cast<std::size_t>(line.size));
                std::memcpy(to + line.gap, known_dates(position, day), dates_size);
                to += line.size;
            }
            return true;
        }
        for (const int position : positions) {
            const QByteArrayView dates = day_dates(position, lesson_weeks_.weeks()[position], day);
            const qsizetype n = dates.size();
            char* to = files_.line(line.size - dates_size + n);
            if (!to) return false;
            const qsizetype rest = line.gap + dates_size;
            std::memcpy(to, from, static_cast<std::size_t>(line.gap));
            std::memcpy(to + line.gap, dates.data(), static_cast<std::size_t>(n));
            std::memcpy(to + line.gap + n, from + rest, static_cast<std::size_t>(line.size - rest));
        }
        return true;
    }

    // A lesson's line for a kind of file, made at its first event: a lesson
    // has the same line in every week and every file of the kind, but for
    // the dates.
    EventLine event_line(int lesson, CalendarFileKind kind) {
        EventLine& line = lines_by_lesson_[static_cast<std::size_t>(lesson)][static_cast<int>(kind)];
        if (line.at < 0) line = lines_.make(lesson, kind);
        return line;
    }

    // The two date fields of a week's day with their commas, worked out
    // once per position in the weeks and day. A day without a date is
    // looked up again each time, so that its message comes as often as before.
    QByteArrayView day_dates(int position, int week, int day) {
        if (day < 0 || day >= 8) return look_up_dates(week, day);
        const std::size_t at = static_cast<std::size_t>(position) * 8 + static_cast<std::size_t>(day);
        if (!known_[at]) {
            const QByteArrayView found = look_up_dates(week, day);
            if (!dated_ || found.size() != dates_size) return found;
            std::memcpy(&dates_[at * dates_size], found.data(), dates_size);
            known_[at] = 1;
        }
        return {&dates_[at * dates_size], dates_size};
    }

    bool all_known(const std::vector<int>& positions, int day) const {
        if (day < 0 || day >= 8) return false;
        for (const int position : positions)
            if (!known_[static_cast<std::size_t>(position) * 8 + static_cast<std::size_t>(day)]) return false;
        return true;
    }

    const char* known_dates(int position, int day) const {
        return &dates_[(static_cast<std::size_t>(position) * 8 + static_cast<std::size_t>(day)) * dates_size];
    }

    // The date fields from get_day_date; dated_ says whether the day has a date.
    QByteArrayView look_up_dates(int week, int day) {
        const QString date6 = get_day_date(inputs_.settings, inputs_.dialogs, week, day);
        const QString date = event_date(date6);
        looked_up_ = codepage::encode(u',' + date + u',' + date + u',');
        dated_ = !date6.isEmpty();
        return looked_up_;
    }

    const CalendarInputs& inputs_;
    const ExportSelection& selection_;
    CalendarFiles files_;
    bool per_entity_;
    std::vector<bool> marked_;
    // The weeks of the chosen rows that the chosen weeks hold, and the
    // lessons' weeks among them.
    LessonsInWeeks lesson_weeks_;
    EventLines lines_;
    std::vector<std::array<EventLine, 5>> lines_by_lesson_;
    // The dates of each position in the weeks and day, once known.
    std::vector<char> known_;
    std::vector<char> dates_;
    QByteArray looked_up_;
    bool dated_ = false;
};

}  // namespace

QString calendar_description(const Timetable& timetable, const Settings& settings, int lesson,
                             CalendarFileKind kind) {
    ByteOut bytes;
    append_description(bytes, timetable, settings, lesson, kind);
    return codepage::decode(bytes.take());
}

QString calendar_event_line(const Timetable& timetable, const Settings& settings, UserDialogs& dialogs, int lesson,
                            int week, CalendarFileKind kind) {
    EventLines lines(timetable, settings);
    const EventLine line = lines.make(lesson, kind);
    const char* bytes = lines.data(line);
    const QString date = event_date(get_day_date(settings, dialogs, week, timetable.lesson_table[lesson][col_day]));
    return codepage::decode(QByteArray(bytes, line.gap)) + u',' + date + u',' + date + u',' +
           codepage::decode(QByteArray(bytes + line.gap + dates_size, line.size - line.gap - dates_size - 2));
}

void export_calendar(Session& session) {
    if (session.settings.weekly_mode == 0) {
        session.dialogs.message(QStringLiteral("Kalenderexport möjlig endast vid veckovis schemaläggning."),
                                calendar_title, MessageIcon::Exclamation);
        return;
    }
    QString folder = session.settings.export_folder_lists;
    if (folder.isEmpty()) {
        session.dialogs.message(QStringLiteral("Exportmapp ej vald i Planora.ini."), calendar_title,
                                MessageIcon::Exclamation);
        return;
    }
    if (!folder.endsWith(u'/')) folder += u'/';
    if (const QString error = folder_write_error(folder); !error.isEmpty()) {
        session.dialogs.message(error, calendar_title, MessageIcon::Exclamation);
        return;
    }
    if (session.dialogs.question(QStringLiteral("Vill du exportera valda scheman som csv i mappen ") + folder + u'?',
                                 QStringLiteral("Exportera scheman som csv"), QuestionButtons::YesNo,
                                 MessageIcon::Question) != Answer::Yes)
        return;
    session.cancel_flag = false;
    const ExportSelection selection = read_export_selection(session);
    if (session.cancel_flag) {
        session.cancel_flag = false;
        return;
    }
    const GroupListReport::Command command(session.group_lists);
    const CalendarInputs inputs{session.timetable,
                                session.settings,
                                session.dialogs,
                                session.group_lists,
                                selection,
                                session.selected_students,
                                session.export_dialog.weeks_edit,
                                session.export_dialog.calendar_file_per_entry_option,
                                session.view.added_students_ticked,
                                session.view.group_lists_ticked};
    CalendarRun(inputs, folder).run();
}
