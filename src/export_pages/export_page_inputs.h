#pragma once

#include <QDate>
#include <QString>

class GroupListReport;
class UserDialogs;
struct Session;
struct Settings;
struct Timetable;
struct ViewState;

// What the PDF and HTML timetable pages read, taken once by the command that
// starts a run: the pages draw from these and change nothing in the session.

// The main window's check marks that decide which lessons a page shows and
// how its boxes name the classes.
struct PageViewMarks {
    // Subjects kept out of the collision check are hidden.
    bool hide_unchecked_subjects = false;
    // A class's timetable also shows the lessons its students are added to,
    // and those they have through group lists.
    bool added_students_shown = false;
    bool group_lists_shown = false;
    // Classes are listed by their work unit's name.
    bool work_unit_names_shown = false;
};
PageViewMarks page_view_marks(const ViewState& view);

struct ExportPageInputs {
    const Timetable& timetable;
    const Settings& settings;
    // For the messages of the calendar and time procedures the pages call.
    UserDialogs& dialogs;
    // Where the group-list lookups of the class and student pages report.
    GroupListReport& group_lists;
    // The keys of the chosen students, four characters each.
    QString selected_students;
    PageViewMarks marks;
    // The week of today's date, where weekly pages begin when passed weeks are
    // not shown, and the date the PDF pages carry.
    int todays_week = 0;
    QDate today;
    // "Salar" or "Platser".
    QString rooms_word;
    // The open timetable's path, which the PDF notes may name.
    QString timetable_path;
};
ExportPageInputs export_page_inputs(Session& session);
