#include "model/students.h"

#include "model/settings.h"
#include "model/text_helpers.h"
#include "model/text_rules.h"
#include "model/text_slab.h"
#include "model/text_table.h"
#include "model/timetable.h"
#include "platform/case_open.h"
#include "platform/codepage.h"
#include "platform/services.h"
#include "platform/text_file.h"
#include "platform/user_dialogs.h"
#include "platform/user_windows.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <algorithm>
#include <unordered_map>
#include <utility>

namespace {

const QString read_title = QStringLiteral("Inläsning av elever");
const QString error_log_name = QStringLiteral("Elevlistan.log");

QString administrator_text(const QString& log_path) {
    return QStringLiteral("Till administratören: (Denna text är kopierad till klippbordet för utskrift.)") + crlf +
           crlf +
           QStringLiteral(
               "Programmet använder internt inte personnumrets decenniesiffra. För vuxenelever kan detta i ytterst "
               "sällsynta fall leda till kollision. Detta har skett nu. Alternativt har ett personnummer felaktigt "
               "skrivits in på flera elever. Rätta i så fall bara felet.") +
           crlf + crlf +
           QStringLiteral(
               "Ett tillägg måste göras i elevlistan. Lägg till <tab> decenniesiffra sist på den senast inlagda "
               "elevens rad. (Om klass inte är angiven så infoga extra tab.) Spara denna text med anteckning om "
               "tillägget och för in tillägget för samma elev om elevlistan nyskapas. Se vid behov filen ") +
           QDir::toNativeSeparators(log_path) + u'.' + crlf + crlf;
}

// The error log lies beside the student list it reports on, or in the
// configuration folder when the list's folder cannot be written.
QString error_log_path(const QString& config_folder, const QString& list_file) {
    const QString list_folder = QFileInfo(list_file).absolutePath();
    const QString folder = QFileInfo(list_folder).isWritable() ? list_folder : config_folder;
    return resolve_path_case(QDir(folder).filePath(error_log_name));
}

void show_format_error(UserDialogs& dialogs, const QString& line) {
    QString shown = line;
    shown.replace(u'\t', QStringLiteral("<tab>"));
    dialogs.message(QStringLiteral("Elevlistan har inte rätt format. Fel i raden:") + crlf + shown + crlf + crlf +
                        QStringLiteral("Rätt format är") + crlf + QStringLiteral("namn<tab>personnummer<tab>klass") +
                        crlf + QStringLiteral("Rätta listan, t ex i Anteckningar. Elevlistan har inte lästs in."),
                    QStringLiteral("Fel i elevlista"), MessageIcon::Critical);
}

void show_read_failure(UserDialogs& dialogs, const QString& file, const QString& description) {
    dialogs.message(QStringLiteral("Fel vid läsning av ") + file + crlf + description, read_title,
                    MessageIcon::Exclamation);
}

// Two students got the same key: the administrator is told how to tell them
// apart (a decade digit on the later student's line), on screen, on the
// clipboard and in the error log.
void report_duplicate_key(UserDialogs& dialogs, const Clock& clock, Clipboard& clipboard, const QString& log_path,
                          const StudentRecord& earlier, const StudentRecord& later) {
    const QString log_line = clock.today_yymmdd() + QStringLiteral("  ") + later.class_designation +
                             QStringLiteral("  ") + later.name + QStringLiteral(" kolliderar med ") +
                             earlier.class_designation + QStringLiteral("  ") + earlier.name + crlf;
    clipboard.set_text(administrator_text(log_path) + log_line);
    dialogs.message(administrator_text(log_path) + log_line + crlf + QStringLiteral("Elevlistan har inte lästs in."),
                    QStringLiteral("Elevlistan behöver redigeras"), MessageIcon::Critical);
    QString error;
    if (!append_to_file(log_path, codepage::encode(log_line + crlf), error))
        dialogs.message(QStringLiteral("Kan inte skriva Elevlistan.log.") + crlf + error, read_title,
                        MessageIcon::Exclamation);
}

// The position of the first such character in the text; -1 when none. The
// fields of a student line are short: a plain search beats the general one.
qsizetype position_of(QStringView text, char16_t c) {
    const auto found = std::find(text.begin(), text.end(), QChar(c));
    return found == text.end() ? -1 : found - text.begin();
}

// The four characters of student_key, written from out on.
void write_student_key(QStringView identity_number, QStringView decade_digit, char16_t* out);

// Reads the students into the table; false after a reported failure.
bool read_students(Timetable& t, UserDialogs& dialogs, const Clock& clock, Clipboard& clipboard,
                   const QString& config_folder, const QString& file) {
    LineReader reader;
    if (!open_in_any_case(reader, file)) {
        show_read_failure(dialogs, file, reader.error());
        return false;
    }
    int count = 0;
    // Keys by the row of their student: each key is added as its row is
    // read, and reading stops at the first repeat, so a key's position is
    // its row.
    TextTable student_with_key(max_students);
    // The fields are taken as views into the reader's text and made texts
    // once, in shared blocks of storage.
    TextSlab texts;
    const auto is_heading = [](QStringView line) {
        return upper_case(line[0]) == u'N' && upper_case(line[1]) == u'A' && upper_case(line[2]) == u'M' &&
               upper_case(line[3]) == u'N' && line[4] == u'\t';
    };
    while (!reader.at_end()) {
        const QStringView line = trim_blanks_view(reader.read_line_view());
        if (line.size() <= 4 || is_heading(line)) continue;

        // A name of at least three characters, then a tab.
        const qsizetype tab = position_of(line, u'\t');
        if (tab < 3) {
            show_format_error(dialogs, line.toString());
            return false;
        }
        const QStringView name = trim_blanks_view(line.left(tab));
        QStringView rest = trim_blanks_view(line.mid(tab + 1));
        qsizetype next = position_of(rest, u'\t');
        const QStringView number = trim_blanks_view(rest.left(next < 0 ? rest.size() : next));
        rest = next < 0 ? QStringView() : trim_blanks_view(rest.mid(next + 1));
        if (numeric_value(number) == 0 || number.size() < 3) {
            show_format_error(dialogs, line.toString());
            return false;
        }
        if (count == max_students) {
            show_read_failure(dialogs, file, QStringLiteral("Listan har fler än 600 elever."));
            return false;
        }

        // The class is in key form only when the decade column follows it.
        QString class_designation;
        QStringView decade;
        next = position_of(rest, u'\t');
        if (next >= 0) {
            class_designation = normalize_designation(texts.add(trim_blanks_view(rest.left(next))));
            decade = trim_blanks_view(rest.mid(next + 1)).left(1);
        } else {
            class_designation = texts.add(rest);
        }

        StudentRecord& student = t.student_table[++count];
        char16_t key[4];
        write_student_key(number, decade, key);
        student = {texts.add(name), texts.add(QStringView(key, 4)), class_designation};
        bool added = false;
        if (const int earlier = student_with_key.add(student.key, added); !added) {
            report_duplicate_key(dialogs, clock, clipboard, error_log_path(config_folder, resolve_path_case(file)),
                                 t.student_table[earlier], student);
            return false;
        }
    }
    t.student_count = static_cast<int16_t>(count);
    return true;
}

const QString& class_key(const Timetable& t, int class_index) {
    static const QString none;
    return class_index >= 0 && class_index <= max_classes ? t.class_designations[class_index] : none;
}

// Calls f with the class index of each code of the lesson's classes, in
// order, until f returns true; true when it did.
template <typename F>
bool any_lesson_class(const Timetable& t, int lesson, F f) {
    const QString& codes = t.lesson_classes[lesson];
    for (qsizetype i = 0; i + 4 <= codes.size(); i += 4)
        if (f(entity_code_index(codes.mid(i, 4)))) return true;
    return false;
}

// Calls f with each aligned key of the list until f returns true; true when it did.
template <typename F>
bool any_key(const QString& keys, F f) {
    for (qsizetype i = 0; i + 4 <= keys.size(); i += 4)
        if (f(keys.mid(i, 4))) return true;
    return false;
}

}  // namespace

namespace {

// The characters of the code page's bytes, decoded once a process.
const std::array<char16_t, 256>& decoded_bytes() {
    static const std::array<char16_t, 256> table = [] {
        QByteArray bytes(256, '\0');
        for (int b = 0; b < 256; ++b) bytes[b] = static_cast<char>(b);
        const QString text = codepage::decode(bytes);
        std::array<char16_t, 256> units{};
        for (int b = 0; b < 256; ++b) units[static_cast<std::size_t>(b)] = text[b].unicode();
        return units;
    }();
    return table;
}

void write_student_key(QStringView identity_number, QStringView decade_digit, char16_t* out) {
    // The number is read in place: character k of the number without its
    // first dash, after the century of a form longer than ten characters.
    const qsizetype dash = position_of(identity_number, u'-');
    const qsizetype size = identity_number.size() - (dash >= 0 ? 1 : 0);
    const auto at = [&](qsizetype k) { return identity_number[dash >= 0 && k >= dash ? k + 1 : k]; };
    const qsizetype century =
        size > 10 && ((at(0) == u'1' && at(1) == u'9') || (at(0) == u'2' && at(1) == u'0')) ? 2 : 0;
    const int decade = decade_digit == u"0" ? 10 : static_cast<int>(numeric_value(decade_digit));
    const auto is_digit = [](QChar c) { return c >= u'0' && c <= u'9'; };
    for (int i = 0; i < 4; ++i) {
        // The two characters at 1 + 2i, fewer where the number ends.
        const qsizetype from = century + 1 + 2 * i;
        QChar pair[2];
        qsizetype length = 0;
        for (qsizetype k = from; k < from + 2 && k < size; ++k) pair[length++] = at(k);
        // Two digits, the common pair, are read directly: numeric_value reads them alike.
        const int value = length == 2 && is_digit(pair[0]) && is_digit(pair[1])
                              ? (pair[0].unicode() - u'0') * 10 + (pair[1].unicode() - u'0')
                              : to_int16(numeric_value(QStringView(pair, length)));
        int code = 32 + value;
        if (decade & (1 << i)) code += 100;
        out[i] = decoded_bytes()[static_cast<uint8_t>(static_cast<char>(code))];
    }
}

}  // namespace

QString student_key(QStringView identity_number, QStringView decade_digit) {
    char16_t key[4];
    write_student_key(identity_number, decade_digit, key);
    return QString(reinterpret_cast<const QChar*>(key), 4);
}

void read_student_list(Timetable& t, const Settings& settings, UserDialogs& dialogs, UserWindows& windows,
                       const Clock& clock, Clipboard& clipboard, const QString& config_folder) {
    const QString file = settings.student_list_file;
    if (file.isEmpty()) {
        t.student_count = 0;
        return;
    }
    // A failed read leaves the program running without students, so that an
    // open timetable's unsaved changes are not lost.
    if (!read_students(t, dialogs, clock, clipboard, config_folder, file)) t.student_count = 0;
    windows.unload_students_dialog();
}

void reset_student_data(StudentData& students) {
    // A field added to the struct changes its size: it must be reset here too.
    static_assert(sizeof(StudentData) == 45704, "reset_student_data must reset every field of StudentData");
    const auto reset = [](QString& text) {
        if (!text.isNull()) text = QString();
    };
    for (StudentRecord& student : students.student_table) {
        static_assert(sizeof(StudentRecord) == 3 * sizeof(QString), "every field of StudentRecord is reset");
        reset(student.name);
        reset(student.key);
        reset(student.class_designation);
    }
    students.student_count = 0;
    for (QString& list : students.class_group_lists) reset(list);
}

int find_student(const Timetable& t, const QString& key) {
    for (int i = 1; i <= t.student_count; ++i)
        if (t.student_table[i].key == key) return i;
    return 0;
}

QStringList student_page_names(const Timetable& t, const QString& keys) {
    QStringList names;
    QHash<QString, int> seen;
    for (qsizetype p = 0; p + 4 <= keys.size(); p += 4) {
        const int student = find_student(t, keys.mid(p, 4));
        if (student == 0) {
            names << QString();
            continue;
        }
        const StudentRecord& record = t.student_table[size_t(student)];
        QString name = record.class_designation + u' ' + record.name;
        if (const int count = ++seen[name]; count > 1) name += u' ' + QString::number(count);
        names << name;
    }
    return names;
}

void StudentKeyIndex::refresh(const Timetable& t) {
    const int count = std::clamp<int>(t.student_count, 0, max_students);
    if (static_cast<int>(keys_.size()) == count &&
        std::equal(keys_.begin(), keys_.end(), t.student_table.begin() + 1,
                   [](const QString& key, const StudentRecord& student) {
                       // A key kept since the last read still shares the table's text.
                       return (key.constData() == student.key.constData() && key.size() == student.key.size()) ||
                              key == student.key;
                   }))
        return;
    keys_.clear();
    rows_.clear();
    for (int i = 1; i <= count; ++i) {
        keys_.push_back(t.student_table[i].key);
        rows_.try_emplace(t.student_table[i].key, i);
    }
}

QString get_student_class(const Timetable& t, const QString& key) {
    const int student = find_student(t, key);
    return student > 0 ? t.student_table[student].class_designation : QString();
}

int find_student_class(const Timetable& t, int student) {
    const QString wanted = upper_case(t.student_table[student].class_designation);
    for (int c = 1; c <= t.class_count; ++c)
        if (t.class_designations[c] == wanted) return c;
    return 0;
}

namespace {

// The slot of the class's group list as GroupListLookup gives it, and its
// members' keys as a view into the list: empty when there is none or there
// are no students; malformed is set when the key part is not a whole number
// of keys.
int16_t find_group_list(const Timetable& t, int class_index, QStringView& keys, bool& malformed) {
    const QString& designation = class_key(t, class_index);
    const qsizetype length = designation.size();
    int16_t slot = 0;
    keys = {};
    malformed = false;
    for (int i = 1; i <= max_class_group_lists; ++i) {
        const QString& entry = t.class_group_lists[i];
        if (entry.isEmpty()) return static_cast<int16_t>(-i);
        // The entry begins with the designation and "//".
        if (entry.size() >= length + 2 && entry[length] == u'/' && entry[length + 1] == u'/' &&
            QStringView(entry).left(length) == designation) {
            slot = static_cast<int16_t>(i);
            break;
        }
    }
    if (slot == 0 || t.student_count == 0) return slot;

    const QString& entry = t.class_group_lists[slot];
    const QStringView found = QStringView(entry).mid(entry.indexOf(QLatin1String("//")) + 2);
    malformed = found.size() % 4 != 0;
    if (!malformed) keys = found;
    return slot;
}

// The class's group list without the message.
GroupListLookup look_up_group_list(const Timetable& t, int class_index, bool& malformed) {
    QStringView keys;
    GroupListLookup result;
    result.group_list_slot = find_group_list(t, class_index, keys, malformed);
    result.group_students = keys.toString();
    return result;
}

}  // namespace

void GroupListReport::malformed(const QString& class_designation) {
    if (open_commands_ == 0)
        show(class_designation);
    else if (!recorded_.contains(class_designation))
        recorded_.append(class_designation);
}

void GroupListReport::show(const QString& class_designation) {
    dialogs_.message(QStringLiteral("Fel i grupplista för ") + class_designation, QString(), MessageIcon::Exclamation);
}

GroupListReport::Command::Command(GroupListReport& report) : report_(report) { ++report_.open_commands_; }

GroupListReport::Command::~Command() {
    if (--report_.open_commands_ > 0) return;
    // Taken out first: a message box may let another command run meanwhile.
    const QStringList recorded = std::exchange(report_.recorded_, {});
    for (const QString& class_designation : recorded) report_.show(class_designation);
}

GroupListLookup get_class_group_students(const Timetable& t, GroupListReport& report, int class_index) {
    bool malformed = false;
    GroupListLookup result = look_up_group_list(t, class_index, malformed);
    if (malformed) report.malformed(class_key(t, class_index));
    return result;
}

std::optional<QString> quiet_lesson_students(const Timetable& t, int lesson) {
    QString students = t.lesson_added_students[lesson];
    if (t.class_group_lists[1].isEmpty()) return students;
    bool malformed = false;
    any_lesson_class(t, lesson, [&](int c) {
        QStringView keys;
        find_group_list(t, c, keys, malformed);
        students += keys;
        return malformed;
    });
    if (malformed) return std::nullopt;
    return students;
}

std::optional<QStringView> quiet_class_group_students(const Timetable& t, int class_index) {
    QStringView keys;
    bool malformed = false;
    find_group_list(t, class_index, keys, malformed);
    if (malformed) return std::nullopt;
    return keys;
}

int is_student_in_lesson_groups(const Timetable& t, GroupListReport& report, const QString& key, int lesson) {
    return any_lesson_class(t, lesson, [&](int c) {
        return contains_code_item(get_class_group_students(t, report, c).group_students, key) == 1;
    });
}

QString get_lesson_students(const Timetable& t, GroupListReport& report, int lesson) {
    return LessonStudents(t, report).of(lesson);
}

QString LessonStudents::of(int lesson) {
    const Timetable& t = timetable_;
    QString students = t.lesson_added_students[lesson];
    if (t.class_group_lists[1].isEmpty()) return students;
    any_lesson_class(t, lesson, [&](int c) {
        if (c < 0 || c > max_classes) {
            students += get_class_group_students(t, report_, c).group_students;
        } else {
            std::optional<QString>& known = class_students_[c];
            if (!known) known = get_class_group_students(t, report_, c).group_students;
            students += *known;
        }
        return false;
    });
    return students;
}

int has_class_students_in_lesson(const Timetable& t, GroupListReport& report, bool added_students_shown,
                                 bool group_lists_shown, int class_index, int lesson) {
    if (t.student_count == 0) return 0;
    const QString& designation = class_key(t, class_index);
    auto of_the_class = [&](const QString& key) {
        const int student = find_student(t, key);
        return student > 0 && upper_case(t.student_table[student].class_designation) == designation;
    };
    if (added_students_shown && any_key(t.lesson_added_students[lesson], of_the_class)) return 1;
    if (group_lists_shown && any_lesson_class(t, lesson, [&](int c) {
            return any_key(get_class_group_students(t, report, c).group_students, of_the_class);
        }))
        return 1;
    return 0;
}
