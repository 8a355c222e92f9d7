#pragma once

#include <QList>
#include <QString>
#include <span>

struct Session;
struct Timetable;

// The commands of the lesson context menu, each working on
// one lesson, whether the menu was opened on its label in the grid or on
// its row in the overview list. Every command that changes a lesson sets
// modified; the commands that renumber or add rows empty the undo list, the
// moves and recalls push an entry.

// One item of the menu: its object name, caption, when it is enabled, and
// its command. A null command is the separator line.
struct LessonMenuItem {
    const char* name;
    const char* caption;
    bool (*enabled)(const Session& session, int lesson);
    void (*run)(Session& session, int lesson);
};

// The items in menu order.
std::span<const LessonMenuItem> lesson_menu_items();

// The caption the menu shows for an item: the free rooms item names the
// rooms of the mode ("Kolla lediga salar", "Kolla lediga platser").
QString lesson_menu_caption(const Session& session, const LessonMenuItem& item);

// The press that opens the menu: the lesson becomes current and its length,
// day and start are kept for the undo entries of the commands.
void prepare_lesson_menu(Session& session, int lesson);

// "Redigera": the lesson dialog on the lesson.
void edit_lesson(Session& session, int lesson);
// "Kopiera": an unplaced copy with the lesson's students, after a question.
void copy_lesson(Session& session, int lesson);
// "Kopiera lektionen till alla veckans dagar": a copy on every other day of
// the week at the same start, each checked; the first refusal ends the copying.
void copy_lesson_to_all_days(Session& session, int lesson);
// "Separera": one lesson per class, with staff and rooms dealt out in order.
void separate_lesson(Session& session, int lesson);
// "Dela": two lessons one after the other; nothing below 20 minutes.
void divide_lesson(Session& session, int lesson);
// "Flytta 5 min framåt" (forward) and "Flytta 5 min bakåt".
void move_lesson_five_minutes(Session& session, int lesson, bool forward);
// "Återkalla utläggning".
void recall_lesson(Session& session, int lesson);
// "Ta bort": the row emptied after a question; the last row leaves the table.
void delete_lesson(Session& session, int lesson);
// "Visa i Översikten": the lessons of the subject with a class in common.
void show_lesson_in_overview(Session& session, int lesson);
// "Ändra färg": the subject colours window on the lesson's subject.
void change_lesson_colour(Session& session, int lesson);
// "Kolla lediga salar": the free rooms offered, new rooms asked for.
void check_free_rooms(Session& session, int lesson);
// "Justera": the lesson stretched over the free time around it.
void adjust_lesson(Session& session, int lesson);
// "Lägg till/ta bort elever" and "Grupplistor": the students dialog.
void edit_lesson_students(Session& session, int lesson);
void edit_class_group_list(Session& session, int lesson);
// The students dialog on the group lists, handed dialog_text ("Grupp", or
// "Grupp:" and a class); a student timetable shown then lists the students
// of the group lists as they stand, and keeps the student it shows.
void edit_group_lists(Session& session, const QString& dialog_text);
// "Hjälp för denna meny".
void show_lesson_menu_help(Session& session, int lesson);

// The rooms 1..room_count in which the lesson could stand as it is placed
// now, by the silent collision check; the lesson's rooms stay as they were.
QList<int> free_rooms(Session& session, int lesson);

// The room list that an answer names: every room whose designation occurs
// in it as a word, in room order; empty when it names none.
QString rooms_from_answer(const Timetable& timetable, const QString& answer);

// What "Justera" makes of a lesson: its new start and length, or nothing
// with the refusal to show (a message and its title, both empty when the
// lesson is left as it is without a word).
struct Adjustment {
    bool changed = false;
    int start = 0;
    int length = 0;
    QString message;
    QString title;
};
Adjustment find_adjustment(const Session& session, int lesson);
