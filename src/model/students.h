#pragma once

#include "model/entity_lists.h"
#include "model/text_helpers.h"

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

// The students of the school's student list and the class group lists. A
// student is known by a four-character key made from the personal identity
// number; lessons and group lists hold keys joined without separator, always
// compared on 4-character boundaries (any character, a blank too, may occur
// in a key).

constexpr int max_students = 600;
constexpr int max_class_group_lists = 100;

struct StudentRecord {
    QString name;               // as written in the list, trimmed
    QString key;                // the StudentKey: four code-page characters, bytes 32..231
    QString class_designation;  // key form when a decade column follows it, else as written
    bool operator==(const StudentRecord&) const = default;
};

struct StudentData {
    // Rows 1..student_count; row 0 unused. Rows above the count may hold old texts.
    std::array<StudentRecord, max_students + 1> student_table{};
    int16_t student_count = 0;

    // Entries 1..100, packed from entry 1: the first empty entry ends the
    // lists. Each is a class or group key, "//" and its members' keys.
    std::array<QString, max_class_group_lists + 1> class_group_lists{};

    bool operator==(const StudentData&) const = default;
};

// Puts every field back to what StudentData{} holds, in place.
void reset_student_data(StudentData& students);

class Clipboard;
class Clock;
struct Settings;
class UserDialogs;
class UserWindows;
struct Timetable;

// The key of a personal identity number, written YYMMDDNNNC with or without
// the century and one dash: the characters of code 32 + the two-digit numbers
// at positions 2-3, 4-5, 6-7 and 8-9 of the ten-digit form (the decade and
// the check digit take no part), each raised by 100 where bit 1, 2, 4 or 8 of
// the decade digit is set ("0" counts as 10; an empty text as 0).
QString student_key(QStringView identity_number, QStringView decade_digit);

// Reads the student list named by the settings into student_table and
// student_count, then unloads the students dialog. A list that cannot be read,
// holds a malformed line, gives two students the same key or holds more than
// 600 students is reported, and the program goes on without students.
void read_student_list(Timetable& timetable, const Settings& settings, UserDialogs& dialogs, UserWindows& windows,
                       const Clock& clock, Clipboard& clipboard, const QString& config_folder);

// Index 1..student_count of the first student with the key; 0 when none.
int find_student(const Timetable& timetable, const QString& key);

// The names of the chosen students' pages, one for each key of four
// characters in order: the class designation, a blank and the name; a name
// that a student before in the list has already gets a blank and its count
// (" 2"), so that two students of one name never share a file. A key of no
// student gives an empty name.
QStringList student_page_names(const Timetable& timetable, const QString& keys);

// find_student for many look-ups in a student table that changes seldom:
// the keys by a hash table, of equal keys the first student's row.
class StudentKeyIndex {
public:
    // Brings the index in step with the table's keys; compares them only
    // when they stand.
    void refresh(const Timetable& timetable);
    // find_student in the table as last refreshed.
    int find(QStringView key) const {
        const auto found = rows_.find(key);
        return found == rows_.end() ? 0 : found->second;
    }

private:
    std::vector<QString> keys_;  // rows 1..count as last read, from 0
    std::unordered_map<QString, int, TextHash, std::equal_to<>> rows_;
};

// The class of the first student with the key; empty when none.
QString get_student_class(const Timetable& timetable, const QString& key);
// Index of the first class whose key equals the student's class upper-cased; 0 when none.
int find_student_class(const Timetable& timetable, int student);

// How the group-list lookups report a list whose key part is not a whole
// number of keys: "Fel i grupplista för " and the class. Outside a command a
// lookup shows it at once. While a command runs (a printout, an export, an
// opening, a redraw), the lookups only record the class, and the command
// shows each recorded class once when it ends; a command inside another one
// leaves the showing to the outer one.
class GroupListReport {
public:
    explicit GroupListReport(UserDialogs& dialogs) : dialogs_(dialogs) {}
    GroupListReport(const GroupListReport&) = delete;
    GroupListReport& operator=(const GroupListReport&) = delete;

    // A lookup met the malformed group list of the class.
    void malformed(const QString& class_designation);

    // The span of one command, from its entry to its end.
    class Command {
    public:
        explicit Command(GroupListReport& report);
        ~Command();
        Command(const Command&) = delete;
        Command& operator=(const Command&) = delete;

    private:
        GroupListReport& report_;
    };

private:
    void show(const QString& class_designation);

    UserDialogs& dialogs_;
    int open_commands_ = 0;
    // The classes met while the outermost command runs, in the order met.
    QStringList recorded_;
};

struct GroupListLookup {
    QString group_students;  // the members' keys
    // Where the class's list is or goes: i > 0 entry i is the class's own,
    // -i entry i is the first empty one, 0 all 100 entries belong to other classes.
    int16_t group_list_slot = 0;
};

// The class's group list. The keys are empty when there is none, when there
// are no students, or when the key part is not a whole number of keys (which
// goes to the report).
GroupListLookup get_class_group_students(const Timetable& timetable, GroupListReport& report, int class_index);
// 1 when the key is a member of the group list of one of the lesson's classes; else 0.
int is_student_in_lesson_groups(const Timetable& timetable, GroupListReport& report, const QString& key, int lesson);

// The keys the collision check compares: the lesson's added students, then,
// when group lists exist, the group lists of its classes in code order.
QString get_lesson_students(const Timetable& timetable, GroupListReport& report, int lesson);

// get_lesson_students without the report; none where that reports a group
// list of one of the lesson's classes that is not a whole number of keys.
std::optional<QString> quiet_lesson_students(const Timetable& timetable, int lesson);

// The members' keys of the class's group list as quiet_lesson_students joins
// them, a view into the list: empty when there is none or there are no
// students; none where the list's part is not a whole number of keys.
std::optional<QStringView> quiet_class_group_students(const Timetable& timetable, int class_index);

// get_lesson_students for many lessons in a row, as the collision check asks:
// each class's group list is looked up once.
class LessonStudents {
public:
    LessonStudents(const Timetable& timetable, GroupListReport& report) : timetable_(timetable), report_(report) {}
    QString of(int lesson);

private:
    const Timetable& timetable_;
    GroupListReport& report_;
    std::array<std::optional<QString>, max_classes + 1> class_students_{};
};

// 1 when the class timetable shows the lesson for students of the class:
// added students of the class (menu "Visa tillagda elever i klasschema"), or
// students of the class in the group list of one of the lesson's classes
// (menu "Visa grupper i klasschema"); else 0.
int has_class_students_in_lesson(const Timetable& timetable, GroupListReport& report, bool added_students_shown,
                                 bool group_lists_shown, int class_index, int lesson);
