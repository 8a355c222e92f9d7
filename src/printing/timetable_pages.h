#pragma once

#include <QString>
#include <functional>

struct PrintJobContext;

// The page loop that the class, student, staff and room sections share: a
// chosen entity gets its own page, or on cross timetables the next column of
// the day's page, with its lessons drawn; the page is finished when it is
// full or the entity's page is done.

// The texts of an entity's ordinary page, given the week heading.
struct EntityPageTexts {
    QString title;
    QString subtitle;
};

// What the loop asks of a section for one chosen entity.
struct EntityPage {
    // The title and subtitle of an ordinary page.
    std::function<EntityPageTexts(const QString& week_heading)> texts;
    // The cross page's title: the prefix, the day's name, a blank, its date,
    // the separator and the week heading.
    QString cross_title_prefix;
    QString cross_date_separator = QStringLiteral("  ");
    // The column heading on a cross page, cut to the column.
    QString column_heading;
    // Draws the entity's lessons in the column given (on an ordinary page,
    // pass 0: each lesson then stands in its day's column).
    std::function<void(int column)> draw_lessons;
};

// Prints one chosen entity on the current week and day page.
void print_entity_page(PrintJobContext& context, const EntityPage& entity);

// Finishes a cross page that holds columns, at the end of a day page.
void finish_cross_page(PrintJobContext& context);

// Whether a lesson is drawn on the current page: in the week, not hidden by
// the collision-check switch, inside the school day, and placed (on a cross
// page: on the page's day).
bool lesson_shows_on_page(const PrintJobContext& context, int lesson);

// The group part a lesson is drawn in on class and student pages: its part
// when it is divided for classes, else the whole column.
int class_scope_part(const PrintJobContext& context, int lesson);

// Draws a lesson of a class or student page in column (0: its day): the
// box, the subject with the staff and rooms, and the marks for the appended
// lists.
void draw_class_page_lesson(PrintJobContext& context, int lesson, int column);

// The box texts of class, student and overview pages: the subject, the
// staff and the rooms (none when VIBBLOSA's rooms read as the subject).
struct LessonBoxTexts {
    QString first;
    QString second;
    QString third;
};
LessonBoxTexts class_page_texts(const PrintJobContext& context, int lesson);

// The class section: the pages of class class_index when it is chosen.
void print_class_timetable(PrintJobContext& context, int class_index);

// The overview of a timetable without classes: the week's lessons at each
// fixed time of each day, stacked in subject order.
void print_overview_week(PrintJobContext& context);

// The student section: the pages of the student with the key, when found.
void print_student_timetable(PrintJobContext& context, const QString& student_key);


// The classes of a lesson as staff and room pages show them: by the work
// unit's name while that is switched on, and none in a timetable without
// classes.
QString lesson_classes_text(const PrintJobContext& context, int lesson);

// The staff section: the pages of staff member staff_index when chosen, with
// the duty sums and the duty block's form.
void print_staff_timetable(PrintJobContext& context, int staff_index);

// The room section: the pages of room room_index when chosen.
void print_room_timetable(PrintJobContext& context, int room_index);

// The title of a room's page: "sal " before a designation without "SAL"
// while rooms are called "Salar", underscores as blanks.
QString room_page_title(const PrintJobContext& context, const QString& designation);
