#include "list_exports/lesson_table_export.h"

#include "platform/byte_out.h"

#include "model/entity_lists.h"
#include "model/fixed_tables.h"
#include "model/lessons.h"
#include "model/students.h"
#include "model/text_helpers.h"
#include "model/time_of_day.h"
#include "model/week_calendar.h"
#include "model/week_spec.h"
#include "platform/codepage.h"
#include "platform/text_file.h"
#include "printing/file_export_run.h"
#include "session/session.h"

#include <QHash>
#include <algorithm>
#include <cstring>
#include <optional>

namespace {

const QString table_title = QStringLiteral("Exportera till kalkylprogram");

// The numeric value of a box's text: its leading number, 0 when it has none
// ("3 x" is 3, "x" and "" are 0, "2.5" is 2.5).
double leading_number(const QString& text) {
    const QString t = text.trimmed();
    qsizetype end = 0;
    if (end < t.size() && (t[end] == u'-' || t[end] == u'+')) ++end;
    while (end < t.size() && t[end].isDigit()) ++end;
    if (end < t.size() && t[end] == u'.') {
        ++end;
        while (end < t.size() && t[end].isDigit()) ++end;
    }
    bool ok = false;
    const double value = t.left(end).toDouble(&ok);
    return ok ? value : 0;
}

QString division_text(int group_code) {
    if (group_code == 0) return {};
    QString text = fixed_tables().group_part_names[group_code % 10];
    int rest = group_code - group_code % 10;
    if (rest >= 1000) {
        text += QStringLiteral(" SAL");
        rest -= 1000;
    }
    if (rest >= 100) {
        text += QStringLiteral(" PERSONAL");
        rest -= 100;
    }
    if (rest >= 10) text += QStringLiteral(" KLASS");
    return text;
}

// The table's lines are made either as text (a field asked alone) or
// straight into the file's code page bytes (the export), by the same code:
// the output is a QString or a ByteOut.

char16_t unit(QChar c) { return c.unicode(); }
char16_t unit(char c) { return static_cast<unsigned char>(c); }
void set_unit(char& c, char16_t value) { c = static_cast<char>(value); }
void set_unit(QChar& c, char16_t value) { c = QChar(value); }

bool is_break(char16_t u) { return u == u'\t' || u == u'\r' || u == u'\n'; }

// A TAB or line break becomes a blank.
template <typename Text>
void blank_breaks(Text& text) {
    for (auto& c : text)
        if (is_break(unit(c))) set_unit(c, u' ');
}

// The form of a text made once for the output: characters for a QString,
// code page bytes for the file.
template <typename Out>
struct Form;
template <>
struct Form<QString> {
    using Text = QString;
    static QString raw(const QString& text) { return text; }
};
template <>
struct Form<ByteOut> {
    using Text = QByteArray;
    static QByteArray raw(const QString& text) { return codepage::encode(text); }
};
template <typename Out>
using TextOf = typename Form<Out>::Text;

// A field's text with a TAB or line break inside turned into a blank.
template <typename Out>
TextOf<Out> field_text(const QString& text) {
    TextOf<Out> made = Form<Out>::raw(text);
    blank_breaks(made);
    return made;
}

void put(QString& out, const QString& text) { out += text; }
Q_ALWAYS_INLINE void put(ByteOut& out, const QByteArray& bytes) { out.append(bytes); }
void put_ascii(QString& out, const char* text, qsizetype n) { out += QLatin1StringView(text, n); }
Q_ALWAYS_INLINE void put_ascii(ByteOut& out, const char* text, qsizetype n) { out.append(text, n); }
// The text with a TAB or line break turned into a blank.
void put_clean(QString& out, QStringView text) {
    const qsizetype from = out.size();
    out += text;
    QChar* c = out.data();
    for (qsizetype i = from; i < out.size(); ++i)
        if (is_break(c[i].unicode())) c[i] = u' ';
}
void put_clean(ByteOut& out, QStringView text) { out.append_encoded(text); }

// Appends the number as QString::number writes it, left-padded with zeros
// to width as rightJustified pads it.
template <typename Out>
void append_number(Out& out, int value, int width = 0) {
    static constexpr char pairs[] =
        "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
        "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
        "8081828384858687888990919293949596979899";
    // The usual cases without the general loop: up to three digits, and a
    // zero-padded id of six.
    if (value >= 0 && value < 1000 && width <= 1) {
        if (value < 10) {
            const char digit = static_cast<char>('0' + value);
            put_ascii(out, &digit, 1);
        } else if (value < 100) {
            put_ascii(out, pairs + 2 * value, 2);
        } else {
            char three[3];
            three[0] = static_cast<char>('0' + value / 100);
            std::memcpy(three + 1, pairs + 2 * (value % 100), 2);
            put_ascii(out, three, 3);
        }
        return;
    }
    if (width == 6 && value >= 0 && value < 1000000) {
        char six[6];
        std::memcpy(six, pairs + 2 * (value / 10000), 2);
        std::memcpy(six + 2, pairs + 2 * (value / 100 % 100), 2);
        std::memcpy(six + 4, pairs + 2 * (value % 100), 2);
        put_ascii(out, six, 6);
        return;
    }
    char text[32];
    char* end = text + sizeof text;
    char* p = end;
    unsigned magnitude = value < 0 ? 0u - static_cast<unsigned>(value) : static_cast<unsigned>(value);
    while (magnitude >= 100) {
        p -= 2;
        std::memcpy(p, pairs + 2 * (magnitude % 100), 2);
        magnitude /= 100;
    }
    if (magnitude >= 10) {
        p -= 2;
        std::memcpy(p, pairs + 2 * magnitude, 2);
    } else {
        *--p = static_cast<char>('0' + magnitude);
    }
    if (value < 0) *--p = '-';
    // rightJustified puts the zeros before a minus sign.
    const qsizetype zeros = std::min<qsizetype>(width - (end - p), p - text);
    for (qsizetype k = 0; k < zeros; ++k) *--p = '0';
    put_ascii(out, p, end - p);
}

// A four-character student key as one number.
quint64 key_number(QStringView key) {
    quint64 value = 0;
    for (const QChar c : key) value = value << 16 | c.unicode();
    return value;
}

// The selection as the tests read it, worked out once for a run.
struct TableChoice {
    QString classes, staff, rooms;
    bool everything = false;
    // In weekly scheduling with chosen rows: the weeks of the rows that the
    // chosen weeks hold, and the lessons' weeks among them.
    std::optional<LessonsInWeeks> lesson_weeks;

    TableChoice(const Session& session, const ExportSelection& selection)
        : classes(selection.classes.toUpper()), staff(selection.staff.toUpper()), rooms(selection.rooms.toUpper()) {
        everything = classes.trimmed().isEmpty() && staff.trimmed().isEmpty() && rooms.trimmed().isEmpty() &&
                     session.selected_students.isEmpty();
        if (session.settings.weekly_mode != 1 || selection.first_row <= 1 || selection.last_row <= 1) return;
        const WeekSpecTest chosen(session.settings, selection.weeks);
        std::vector<int> weeks;
        for (int row = selection.first_row; row <= selection.last_row; ++row) {
            const int week = get_row_week_code(row);
            if (chosen.holds(week)) weeks.push_back(week);
        }
        lesson_weeks.emplace(session.settings, session.timetable, std::move(weeks));
    }
};

bool passes_selection(const Session& session, const TableChoice& choice, int lesson) {
    if (choice.everything) return true;
    const Timetable& t = session.timetable;
    const QString lesson_classes = list_lesson_classes(t, lesson).toUpper();
    const std::pair<const QString&, QString> kinds[] = {{choice.classes, lesson_classes},
                                                        {choice.staff, list_lesson_staff(t, lesson).toUpper()},
                                                        {choice.rooms, list_lesson_rooms(t, lesson).toUpper()}};
    for (const auto& [chosen, listed] : kinds) {
        if (!find_common_word(chosen, listed).isEmpty()) return true;
        if (chosen.trimmed() == QStringLiteral("ALLA") && listed != QStringLiteral("-")) return true;
    }
    const QString& keys = session.selected_students;
    for (qsizetype p = 0; p + 4 <= keys.size(); p += 4) {
        const QString key = keys.mid(p, 4);
        const int student = find_student(t, key);
        if (student == 0 || contains_code_item(t.lesson_removed_students[lesson], key) == 1) continue;
        if (contains_code_item(t.lesson_added_students[lesson], key) == 1) return true;
        const QString framed = u' ' + t.student_table[student].class_designation.toUpper() + u' ';
        if ((u' ' + lesson_classes + u' ').contains(framed)) return true;
    }
    return false;
}

bool passes_weeks(TableChoice& choice, int lesson) {
    return !choice.lesson_weeks || !choice.lesson_weeks->of(lesson).empty();
}

// Texts by a number (a subject, a start, a group code), each made once.
template <typename Out>
class NumberTexts {
public:
    using Text = TextOf<Out>;
    template <typename Make>
    const Text& get(int number, Make make) {
        if (number >= 0 && static_cast<std::size_t>(number) < small_.size() && small_[number]) return *small_[number];
        return made(number, make);
    }

private:
    template <typename Make>
    const Text& made(int number, Make make) {
        if (number >= 0 && number < small_limit) {
            if (static_cast<std::size_t>(number) >= small_.size()) small_.resize(number + 1);
            std::optional<Text>& text = small_[number];
            if (!text) text = field_text<Out>(make());
            return *text;
        }
        auto it = other_.find(number);
        if (it == other_.end()) it = other_.insert(number, field_text<Out>(make()));
        return *it;
    }

    static constexpr int small_limit = 1024;
    std::vector<std::optional<Text>> small_;
    QHash<int, Text> other_;
};

// The designations of one kind of entity as written, each encoded once.
template <std::size_t N, typename Out>
class Designations {
public:
    explicit Designations(const std::array<QString, N>& written) : written_(written), made_(N) {}

    // The lesson's designations separated by "," with "_" read as a blank,
    // "-" when it has none: list_designations' text with those changes.
    void append(Out& out, const QString& codes) {
        const qsizetype from = out.size();
        // Designations without blanks at their ends (all in practice) are
        // simply joined by commas.
        bool first = true;
        const QStringView all(codes);
        for (qsizetype i = 0; i < all.size(); i += 4) {
            const int index = code_index(all.mid(i, 4));
            if (index < 0 || static_cast<std::size_t>(index) >= N) continue;
            const Designation& d = designation(index);
            if (!d.joins) {
                out.truncate(from);
                append_any(out, all);
                return;
            }
            if (!first) put_ascii(out, ",", 1);
            put(out, d.joined);
            first = false;
        }
        if (first) put_ascii(out, "-", 1);
    }

private:
    struct Designation {
        TextOf<Out> written;
        // Whether it is not empty and has no blank at its ends, and then
        // its text as it stands in the list.
        bool joins = false;
        TextOf<Out> joined;
    };

    // lesson_code_index, its usual form ("012X") read here without a call.
    static int code_index(QStringView code) {
        const auto digit = [](QChar c) { return c >= u'0' && c <= u'9'; };
        if (code.size() == 4 && code[3] == u'X' && digit(code[0]) && digit(code[1]) && digit(code[2]))
            return (code[0].unicode() - u'0') * 100 + (code[1].unicode() - u'0') * 10 + (code[2].unicode() - u'0');
        return lesson_code_index(code);
    }

    // The list made as list_designations makes it: each designation and a
    // blank, blanks at both ends cut off, "-" for none; then the changes.
    void append_any(Out& out, QStringView all) {
        const qsizetype from = out.size();
        for (qsizetype i = 0; i < all.size(); i += 4) {
            const int index = code_index(all.mid(i, 4));
            if (index < 0 || static_cast<std::size_t>(index) >= N) continue;
            put(out, designation(index).written);
            put_ascii(out, " ", 1);
        }
        auto* c = out.data();
        qsizetype lead = 0;
        while (from + lead < out.size() && unit(c[from + lead]) == u' ') ++lead;
        if (lead > 0) out.remove(from, lead);
        qsizetype end = out.size();
        while (end > from && unit(out.data()[end - 1]) == u' ') --end;
        out.truncate(end);
        if (end == from) {
            put_ascii(out, "-", 1);
            return;
        }
        c = out.data();
        for (qsizetype i = from; i < end; ++i) change(c[i]);
    }

    // A blank becomes ",", and "_", a TAB or a line break a blank.
    template <typename Unit>
    static void change(Unit& c) {
        const char16_t u = unit(c);
        if (u == u' ')
            set_unit(c, u',');
        else if (u == u'_' || is_break(u))
            set_unit(c, u' ');
    }

    const Designation& designation(int index) {
        const std::optional<Designation>& known = made_[index];
        return known ? *known : make(index);
    }

    const Designation& make(int index) {
        const QString& text = written_[index];
        Designation& made = made_[index].emplace();
        made.written = Form<Out>::raw(text);
        made.joins = !text.isEmpty() && text.front() != u' ' && text.back() != u' ';
        if (made.joins) {
            made.joined = made.written;
            for (auto& c : made.joined) change(c);
        }
        return made;
    }

    const std::array<QString, N>& written_;
    std::vector<std::optional<Designation>> made_;
};

// The fields of the table's lines. What many lessons share (a subject's
// name, a start time, a week text's period, a designation) is worked out
// once per run.
template <typename Out>
class TableFields {
public:
    using Text = TextOf<Out>;

    explicit TableFields(const Session& session)
        : session_(session), t_(session.timetable), staff_(t_.staff_signatures_as_written),
          classes_(t_.class_designations_as_written), rooms_(t_.room_designations_as_written) {}

    // Appends field k of the lesson's line, as the column table defines it,
    // with a TAB or line break inside turned into a blank.
    void append(Out& out, int lesson, int column) {
        const LessonRow& row = t_.lesson_table[lesson];
        const bool placed = row[col_day] > 0;
        switch (column) {
        case 0: put(out, subject(row[col_subject])); break;
        case 1:
            if (placed) put(out, day(row[col_day]));
            break;
        case 2:
            if (placed) put(out, time(row[col_start]));
            break;
        case 3: append_number(out, row[col_length]); break;
        case 4: staff_.append(out, t_.lesson_staff[lesson]); break;
        case 5: classes_.append(out, t_.lesson_classes[lesson]); break;
        case 6: rooms_.append(out, t_.lesson_rooms[lesson]); break;
        case 7: put(out, period(lesson)); break;
        case 8: put(out, division(row[col_group_code])); break;
        case 9: append_number(out, row[col_class_percent]); break;
        case 10: append_number(out, row[col_staff_percent]); break;
        case 11: append_note(out, lesson); break;
        case 12: append_number(out, row[col_lesson_id], 6); break;
        default: break;
        }
    }

private:
    const Text& subject(int code) {
        return subjects_.get(code, [&] {
            QString name = get_subject_name_as_written(t_, code, session_.settings.full_subject_names != 0);
            name.replace(u'_', u' ');
            return name;
        });
    }

    const Text& day(int day) {
        return days_.get(day, [day] { return fixed_tables().day_abbreviations[day]; });
    }

    const Text& time(int start) {
        return times_.get(start, [start] { return format_time_of_day(start); });
    }

    const Text& division(int group_code) {
        return divisions_.get(group_code, [group_code] { return division_text(group_code); });
    }

    // The lesson's weeks, or the scheduling period when it has none.
    const Text& period(int lesson) {
        const Settings& s = session_.settings;
        const QString& weeks = t_.lesson_weeks[lesson];
        if (QStringView(weeks).trimmed().isEmpty()) {
            if (!whole_period_) {
                QString text;
                if (s.start_week > 0 && s.end_week > 0)
                    text = QString::number(s.start_week) + u'-' + QString::number(s.end_week);
                whole_period_ = field_text<Out>(shortened(text));
            }
            return *whole_period_;
        }
        // Neighbouring lessons often share their week text.
        if (last_period_ && weeks.size() == last_weeks_.size() &&
            (weeks.constData() == last_weeks_.constData() || weeks == last_weeks_))
            return *last_period_;
        auto it = periods_.find(weeks);
        if (it == periods_.end())
            it = periods_.insert(weeks, field_text<Out>(shortened(expand_periods(s, weeks).toUpper())));
        last_weeks_ = weeks;
        last_period_ = &*it;
        return *it;
    }

    // The weeks with their week numbers alone when Check23 is ticked.
    QString shortened(const QString& text) const {
        return session_.export_dialog.Check23 ? shorten_week_spec(text) : text;
    }

    // The note, then the added ("+") and removed ("-") single students.
    void append_note(Out& out, int lesson) {
        const QString& note = t_.lesson_notes[lesson];
        const QString& added = t_.lesson_added_students[lesson];
        const QString& removed = t_.lesson_removed_students[lesson];
        if (added.isEmpty() && removed.isEmpty()) {
            if (!note.isEmpty()) put_clean(out, QStringView(note).trimmed());
            return;
        }
        // The note, a blank and the students, without the blank when no
        // student is found.
        text_.resize(0);
        text_ += note;
        text_ += u' ';
        const qsizetype students = text_.size();
        append_students(text_, added, u'+');
        append_students(text_, removed, u'-');
        const qsizetype size = text_.size() == students ? note.size() : text_.size();
        put_clean(out, QStringView(text_).first(size).trimmed());
    }

    void append_students(QString& text, const QString& keys, QChar mark) {
        for (qsizetype p = 0; p + 4 <= keys.size(); p += 4) {
            const int student = find(QStringView(keys).mid(p, 4));
            if (student == 0) continue;
            const StudentRecord& record = t_.student_table[student];
            text += mark;
            text += record.class_designation;
            text += u' ';
            text += record.name;
            text += u' ';
        }
    }

    // find_student for a four-character key, through a sorted table made at
    // first use; of equal keys the first student is found.
    int find(QStringView key) {
        if (!students_) {
            students_.emplace();
            for (int i = 1; i <= t_.student_count; ++i)
                if (t_.student_table[i].key.size() == 4) students_->emplace_back(key_number(t_.student_table[i].key), i);
            std::sort(students_->begin(), students_->end());
        }
        const quint64 number = key_number(key);
        const auto it = std::lower_bound(students_->begin(), students_->end(), std::pair<quint64, int>(number, 0));
        return it != students_->end() && it->first == number ? it->second : 0;
    }

    const Session& session_;
    const Timetable& t_;
    Designations<max_staff + 1, Out> staff_;
    Designations<max_classes + 1, Out> classes_;
    Designations<2 * max_rooms + 1, Out> rooms_;
    NumberTexts<Out> subjects_, days_, times_, divisions_;
    QHash<QString, Text> periods_;
    QString last_weeks_;
    const Text* last_period_ = nullptr;
    std::optional<Text> whole_period_;
    std::optional<std::vector<std::pair<quint64, int>>> students_;
    QString text_;
};

void write_table(Session& session, const ExportSelection& selection) {
    ExportDialogState& state = session.export_dialog;
    const Timetable& t = session.timetable;
    const QString path = session.timetable_path + QStringLiteral(".txt");
    const QString question = QStringLiteral("Vill du exportera vald lektionslista (") + state.Combo1 +
                             QStringLiteral(")\r\ntill ") + path + u'.';
    if (session.dialogs.question(question, table_title, QuestionButtons::YesNo, MessageIcon::Question) !=
        Answer::Yes)
        return;
    const std::vector<int> columns = table_column_order(state.Text9);
    if (columns.empty()) {
        session.dialogs.message(QStringLiteral("Inga kolumnnummer angivna"), table_title, MessageIcon::Exclamation);
        return;
    }
    LineWriter file(path, WriteMode::export_file);
    bool written = file.open();
    if (written) {
        // The whole table in the file's bytes, handed to the file at once.
        ByteOut bytes;
        QStringList captions;
        for (int k : columns) captions << state.Label16[k];
        const QByteArray header = codepage::encode(captions.join(u'\t'));
        bytes.append(header.constData(), header.size());
        bytes.append("\r\n", 2);
        // Room for lines of the usual length at once, rather than by doubling.
        bytes.reserve(bytes.size() + qsizetype(t.lesson_count) * 96);
        TableChoice choice(session, selection);
        TableFields<ByteOut> fields(session);
        for (int lesson = 1; lesson <= t.lesson_count; ++lesson) {
            const int subject = t.lesson_table[lesson][col_subject];
            if (subject < 1 || subject > 499) continue;
            if (!passes_selection(session, choice, lesson) || !passes_weeks(choice, lesson)) continue;
            for (std::size_t i = 0; i < columns.size(); ++i) {
                if (i > 0) bytes.append('\t');
                fields.append(bytes, lesson, columns[i]);
            }
            bytes.append("\r\n", 2);
        }
        file.write_bytes(bytes.take());
        written = file.commit();
    }
    if (!written)
        session.dialogs.message(QStringLiteral("Kan inte skriva ") + path + QStringLiteral(".\r\n") + file.error(),
                                table_title, MessageIcon::Exclamation);
}

}  // namespace

std::vector<int> table_column_order(const std::array<QString, table_column_count>& boxes) {
    std::array<double, table_column_count> numbers{};
    for (int k = 0; k < table_column_count; ++k) numbers[k] = leading_number(boxes[k]);
    std::vector<int> order;
    for (int n = 1; n <= 100; ++n)
        for (int k = 0; k < table_column_count; ++k)
            if (numbers[k] == n) order.push_back(k);
    return order;
}

QString lesson_table_field(Session& session, int lesson, int column) {
    QString field;
    TableFields<QString>(session).append(field, lesson, column);
    return field;
}

bool lesson_table_selected(Session& session, const ExportSelection& selection, int lesson) {
    TableChoice choice(session, selection);
    return passes_selection(session, choice, lesson) && passes_weeks(choice, lesson);
}

void export_lesson_table(Session& session, const std::function<void()>& save_as) {
    if (session.timetable.lesson_count == 0) return;
    if (session.timetable_path.isEmpty()) {
        if (save_as) save_as();
        if (session.timetable_path.isEmpty()) return;
    }
    run_file_export(session, [&session](const ExportSelection& selection) { write_table(session, selection); });
}

void clear_table_columns(ExportDialogState& state) {
    for (QString& box : state.Text9) box.clear();
}
