#pragma once

#include "list_exports/list_text_buffer.h"
#include "model/week_spec.h"
#include "session/export_dialog_state.h"

#include <QHash>
#include <QString>
#include <array>
#include <functional>
#include <optional>
#include <tuple>
#include <vector>

struct Settings;
struct Timetable;
class GroupListReport;
class UserDialogs;

// The chosen timetables of the print/export dialog as lists: which
// timetables, weeks, days and lessons are listed, in which order. The text
// lists on the clipboard and on paper and the list files all walk them here,
// so they cannot differ in what they list; each output builds its own lines.

enum class ListKind { classes, students, staff, rooms };

// The further lines a lesson may carry, as the tab's boxes tick them.
struct LessonLineBoxes {
    bool staff = true;
    bool rooms = true;
    bool classes = true;
    bool notes = true;
};

// Everything a list run reads, taken once at its start.
struct ListRunInputs {
    ExportSelection selection;
    // The chosen students' keys, four characters each.
    QString selected_students;
    LessonLineBoxes boxes;
    bool subject_list = false;  // "Bif. ämneslista"
    bool staff_list = false;    // "Bif. personallista"
    // The main window's check marks the lists follow.
    bool hide_unchecked_subjects = false;
    bool work_unit_names = false;
    bool added_students_shown = false;
    bool group_lists_shown = false;
};

// The lessons 1..lesson_count whose code text (lesson_classes, lesson_staff
// or lesson_rooms) holds the code "NNNX" of each entity 0..limit as a
// substring, as QString::contains finds it; each list in lesson order.
std::vector<std::vector<int>> lessons_by_code(const std::vector<QString>& code_texts, int lesson_count, int limit);

// Whether a list run has anything to write: a chosen class, staff member,
// room or student, or an appended subject or staff list.
bool lists_chosen(const ListRunInputs& inputs);

// The check of a list export before its question: false after "Inga val
// gjorda." (under the title) when nothing is chosen.
bool check_lists_chosen(UserDialogs& dialogs, const ListRunInputs& inputs, const QString& title);

// One timetable of the lists.
struct ListedTimetable {
    ListKind kind = ListKind::classes;
    // The class, staff member or room; the student's row in the student list.
    int entity = 0;
    QString student_key;
    // The name in the text's heading, and in the printed page's heading (a
    // staff member's name cut at its comma, without the signature in its place).
    QString name;
    QString page_title;
    // The name that files and links of the list exports carry: a student's
    // with a count when an earlier chosen student has the same class and name.
    QString link_name;
    // The class whose description the printed heading shows; 0 for none.
    int heading_class = 0;
};

// One day of one week of a timetable that is written: it has lessons or a
// special-day text.
struct ListedDay {
    int week = 0;
    int day = 0;
    // Set on the first written day of its week.
    bool first_of_week = false;
    QString special_day_text;
    // The day's lessons in start order; equal starts in lesson-table order.
    std::vector<int> lessons;
};

// A stretch of the run's text store.
struct StoredText {
    qsizetype start = 0;
    qsizetype length = -1;  // not yet made
    bool made() const { return length >= 0; }
};

// The texts of a lesson's lines, worked out once per run: a lesson is listed
// in many timetables and weeks with the same words. The texts stand in the
// run's text store, so making them takes no allocation of its own.
struct LessonTexts {
    bool made = false;
    StoredText line;          // "start - end  subject"
    StoredText divided_line;  // the same with " (delad)", made when first needed
    StoredText staff;
    StoredText rooms;
    StoredText classes;       // "-" when the lesson has none, else as the classes line shows them
    bool staff_marked = false;
};

// What tells one listed timetable from another: its kind, entity and student key.
using TimetableKey = std::tuple<int, int, QString>;

// The lessons of one list and their texts, shared by the lines of a run.
class TimetableLists {
public:
    TimetableLists(const Timetable& timetable, const Settings& settings, UserDialogs& dialogs,
                   GroupListReport& group_lists, ListRunInputs inputs, ListedStaff& listed_staff,
                   ListedSubjects& listed_subjects);

    const Timetable& timetable() const { return timetable_; }
    const Settings& settings() const { return settings_; }
    UserDialogs& dialogs() const { return dialogs_; }
    const ListRunInputs& inputs() const { return inputs_; }
    const ExportSelection& selection() const { return inputs_.selection; }
    ListedStaff& listed_staff() { return listed_staff_; }
    ListedSubjects& listed_subjects() { return listed_subjects_; }

    // The candidates of one kind in list order (the chosen students in their
    // order); visit gets the timetable, or none when the candidate is not
    // chosen or its student key is unknown. Stops when visit returns false,
    // and then returns false.
    bool for_each_candidate(ListKind kind, const std::function<bool(const std::optional<ListedTimetable>&)>& visit);

    // The written days of a timetable, week by week over the chosen rows:
    // each with its lessons that run that week, are placed on that day and
    // are not hidden, in start order (equal starts in lesson-table order),
    // every one however many. week_done, when given, runs after each listed
    // week, written days or not; the walk stops when it returns false. The
    // walk keeps its day lists in the object, so visit must not start
    // another walk of the same lists.
    void for_each_day(const ListedTimetable& listed, const std::function<void(const ListedDay&)>& visit,
                      const std::function<bool()>& week_done = {});

    // The special-day text of a week's day, empty with a period designation.
    QString special_day_text(int week, int day);
    // The date of a week's day, as the day line shows it.
    QString day_date(int week, int day);

    // Whether the lesson belongs to the timetable.
    bool lesson_belongs(const ListedTimetable& listed, int lesson);

    // The run's store of the lesson's texts; not made until the lines make them.
    LessonTexts& lesson_texts(int lesson);
    // The text store the lesson texts stand in, and a text of it. A view is
    // good until the next text is stored.
    ListTextBuffer& text_store() { return text_store_; }
    QStringView stored(StoredText text) const { return text_store_.view(text.start, text.length); }

    // Clears the marks of the appended lists, for lists that append their own.
    void clear_appended_marks();

    // The run's store of texts that many lessons share, kept by the lines:
    // a start and length's times, a subject's name.
    struct SharedTexts {
        QHash<qint64, QString> times;
        QHash<int, QString> subjects;
    };
    SharedTexts& shared_texts() { return shared_texts_; }

private:
    // The weeks of the chosen rows that the chosen weeks hold.
    const std::vector<int>& listed_weeks();
    // The timetable's lessons in lesson order, found once per timetable.
    const std::vector<int>& timetable_lessons(const ListedTimetable& listed);
    // Whether the lesson, placed on a listed day, is listed in the week: it
    // lies inside the day, as the grid shows it, and runs in the week.
    bool listed_on(int lesson, int week_slot);
    void sort_by_start(std::vector<int>& lessons) const;
    void build_code_index();

    const Timetable& timetable_;
    const Settings& settings_;
    UserDialogs& dialogs_;
    GroupListReport& group_lists_;
    ListRunInputs inputs_;
    ListedStaff& listed_staff_;
    ListedSubjects& listed_subjects_;

    std::optional<std::vector<int>> weeks_;
    // The listed weeks in which each lesson runs.
    std::optional<LessonsInWeeks> lesson_weeks_;
    // The lessons whose class, staff or room texts hold each code, in lesson order.
    bool index_built_ = false;
    std::vector<std::vector<int>> class_lessons_, staff_lessons_, room_lessons_;
    // The last timetable's lessons.
    std::optional<std::pair<TimetableKey, std::vector<int>>> lessons_cache_;
    // Texts per week and day, found once per run.
    struct DayTexts {
        std::optional<QString> special;
        std::optional<QString> date;
    };
    std::vector<std::array<DayTexts, 8>> day_texts_;
    std::vector<LessonTexts> lesson_texts_;
    ListTextBuffer text_store_;
    // A week's lessons by day, kept from timetable to timetable for their room.
    std::array<std::vector<int>, 8> day_lessons_;
    SharedTexts shared_texts_;
    int week_slot_of(int week) const;
};
