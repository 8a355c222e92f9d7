#pragma once

#include <QString>
#include <cstdint>

struct PrintJobContext;

// The box of one lesson on a printed timetable: its place, fill and frame,
// and its texts fitted into its lines, with what does not fit going into the
// page's notes.

// The box last drawn, in twips; start and length are those it was drawn for.
struct LessonBox {
    int left = 0;
    int top = 0;
    float width = 0;
    int bottom = 0;
    // A colour value, red in the low byte.
    int32_t fill_colour = 0;
    int start = 0;
    int length = 0;
};

// The fill of a subject's boxes for the job's fill choice: the default grey,
// the subject's own grey (the default one for 0), or its colour lightened by
// the "% ljusare" percentage. A colour value, red in the low byte.
int32_t lesson_box_fill(PrintJobContext& context, int subject);

// Computes the job's lesson_box for the lesson drawn from start for length
// minutes in column of the page, in the part of the column that the units
// digit of part_code names (0 the whole column), and draws its fill and
// black frame.
void draw_lesson_box(PrintJobContext& context, int lesson, int column, int part_code, int start, int length);

// Writes the texts into the box last drawn, in the form of the job's
// lunch_mode: the ordinary box (0) with its times, the subject, the details
// and the lesson's note, and on staff pages (staff_page) a note of the
// lesson's added and removed students; or one flowing text with "//" line
// breaks and an underlined head before "|" (1 the lunch box, -1 the list).
void write_lesson_box_text(PrintJobContext& context, int lesson, const QString& first_text,
                           const QString& second_text, const QString& third_text, bool staff_page = false);
