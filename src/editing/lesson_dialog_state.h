#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

struct Session;

// The lesson dialog as data: what its controls show and the dialog's own
// state. The dialog's steps (here and in lesson_dialog_steps.h) work on it
// without a window; LessonDialog shows it and writes the user's edits back.
// Storing a lesson and the allocation comparison read and write it too.

// The text fields, in the order of their rows.
enum LessonField : int {
    field_classes = 0,
    field_staff = 1,
    field_rooms = 2,
    field_hidden = 3,  // always empty; the split type has its own box
    field_lengths = 4,
    field_day_time = 5,
    field_note = 6,
    field_staff_percent = 7,
    field_weeks = 8,
    field_class_percent = 9,
};
constexpr int lesson_field_count = 10;
// The "Bevara innehåll" boxes keep the fields 0..6.
constexpr int keep_box_count = 7;

struct LessonDialogFields {
    QString caption;
    QStringList subject_items;  // the subject box's list, filled at load
    QString subject;            // the subject box's text
    std::array<QString, lesson_field_count> texts{};
    QString split_type;
    // The divided categories: "Klass", "Personal", "Sal".
    bool divided_classes = false;
    bool divided_staff = false;
    bool divided_rooms = false;
    std::array<bool, keep_box_count> keep{};  // "Bevara innehåll" per field
    bool keep_all = false;                    // "Alla"
    bool separate_weeks = false;              // "Separera veckor"
    bool confirm_changes = true;              // "Bekräfta ändringar"
    QString length_sum_text;
    QString comparison_text;  // the comparison panel's text
    bool per_class = true;    // the difference grid per class ("Klasser"), else per staff member
    bool in_hours = false;    // the differences in hours ("tim"), else in minutes
    QList<QStringList> difference_rows;
    QString clicked_row_name;  // the whole name of the clicked grid row

    bool operator==(const LessonDialogFields&) const = default;
};

// What the activation lays out by mode.
struct LessonDialogLayout {
    bool wide = false;                   // the comparison panel in view
    bool weeks_visible = false;          // "Veckor", its field and "Separera veckor"
    bool classes_enabled = true;         // "Klass(er)" and its field
    bool class_percent_visible = true;   // the class percentage and "Klass" of the divided categories
    bool students_visible = false;       // "Elev"
    QString subject_caption = QStringLiteral("Ämne");
    QString rooms_caption = QStringLiteral("Sal(ar)");
    QString percent_caption = QStringLiteral("Procentuell snittid klass");  // the percentage row
    QString divided_rooms_caption = QStringLiteral("Sal");

    bool operator==(const LessonDialogLayout&) const = default;
};

struct LessonDialogState {
    LessonDialogFields fields;
    LessonDialogLayout layout;
    // Entries 1..subject_lesson_count: the rows of the current subject's
    // lessons in row order; the entry after them is the row a new lesson
    // takes. Entry 0 is unused.
    std::vector<int> subject_lesson_rows = std::vector<int>(2, 0);
    int subject_lesson_count = 0;
    // 1..subject_lesson_count the lesson shown; subject_lesson_count + 1 the
    // new-lesson position; 0 while the activation lists the lessons.
    int lesson_dialog_position = 0;
    // The students added to and removed from the lesson being edited.
    QString dialog_added_students;
    QString dialog_removed_students;
    // Set just before the pick list, the students dialog or the help popup
    // shows, so that the return to this dialog changes nothing.
    bool returning_from_subdialog = false;
    bool storing_marking_template = false;
    // The subject post that the comparison panel shows; 0 none.
    int allocation_row = 0;
};

// Design width of the dialog in twips, by whether the comparison panel shows:
// 1.128 x the left of its tim/min frame, or 0.99 x the left of its text box.
double lesson_dialog_width(const LessonDialogLayout& layout);

// The load step: the subject box's list and "Bekräfta ändringar".
void load_lesson_dialog(const Session& session, LessonDialogState& dialog);

// The row that the position stands on: the lesson shown or the free row.
int shown_row(const LessonDialogState& dialog);
bool on_new_lesson_position(const LessonDialogState& dialog);

// A group code as the dialog shows it: the split type (empty when the lesson
// is not divided) and the divided categories.
struct GroupCodeFields {
    QString split_type;
    bool classes = false;
    bool staff = false;
    bool rooms = false;
    bool operator==(const GroupCodeFields&) const = default;
};
GroupCodeFields decode_group_code(int group_code);

// The percentages for a split type: 50, 33 or 25 for the divided categories
// of a half, third or quarter; 100 otherwise.
struct Percentages {
    int staff = 100;
    int class_ = 100;
    bool operator==(const Percentages&) const = default;
};
Percentages default_percentages(const QString& split_type, bool classes, bool staff);
// Writes the percentages for the dialog's split type and ticks into the fields.
void set_default_percentages(LessonDialogState& dialog);

// "= " and the sum of the lengths when the text holds two or more and their
// sum is above 0; empty otherwise.
QString length_sum(const QString& lengths);
// Sets a field; a changed length field runs its change handling.
void set_field(LessonDialogState& dialog, int field, const QString& text);
// The change handling of the length field: the sum, on the new-lesson position only.
void lengths_changed(LessonDialogState& dialog);

// "Töm": empties the fields (unless a marking on the grid or a drag in the
// week overview chart is under way), resets split type, students,
// percentages, sum and panel text, and erases the marking template.
void clear_all_fields(Session& session, LessonDialogState& dialog);
// A new lesson after the last: empties the fields whose "Bevara innehåll" box
// is not ticked, the students and the weeks, and resets the percentages.
void clear_for_new_lesson(LessonDialogState& dialog);

// The "Bevara innehåll" boxes: unticking one unticks "Alla"; ticking "Alla"
// ticks them all; "Töm" beside them unticks everything.
void keep_box_clicked(LessonDialogState& dialog, int box);
void keep_all_clicked(LessonDialogState& dialog);
void clear_keep_boxes(LessonDialogState& dialog);

// The length of the fixed lesson intervals in minutes, when they are on and
// all have the same length; nothing otherwise, or when one is not a time.
std::optional<int> fixed_lesson_length(const Session& session);
