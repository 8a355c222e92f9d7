#pragma once

#include <QString>
#include <vector>

class PdfWriter;
struct NoteList;
struct PdfLessonBox;
struct PdfPageGeometry;
struct Settings;
struct Timetable;

// The texts inside the lesson boxes of a PDF timetable page: the start and
// end times, the subject, the two detail texts and the lesson's note, fitted
// to the box; what does not fit goes into the page's numbered notes and the
// box shows the note's number followed by ")".

// What a page passes for one box. A detail of "-" stands for none. On staff
// pages the lesson's added and removed students become a note.
struct PdfBoxTextInputs {
    QString subject_text;
    QString first_detail;
    QString second_detail;
    bool student_changes = false;
};

// The inputs of a lesson's box on a page of the kind (page_class also for
// students, page_overview the class overview): the subject, then staff and
// rooms (class pages), classes and rooms (staff pages), classes and staff
// (room pages), or the staff and rooms joined when both are short (the
// overview). work_unit_names: the view's choice of work unit names.
PdfBoxTextInputs pdf_box_text_inputs(const Settings& settings, const Timetable& timetable, bool work_unit_names,
                                     int page_kind, int lesson);

// One text of a box, at its size. A text at the current position stands
// below the text written before it.
struct PdfBoxText {
    double x = 0;
    double y = 0;
    bool at_current_position = false;
    double size = 0;
    QString text;
};

// The texts of a box in writing order: the times at their places first,
// then, from flow_top when set (else below the start time), the lines.
struct PdfBoxTextLayout {
    std::vector<PdfBoxText> texts;
    bool sets_flow_top = false;
    double flow_top = 0;
};

// Lays out the texts of the lesson's box, adding what does not fit to the
// notes. The writer measures: its font is set to the box font, and left at
// the small size (box_font_size - 2).
PdfBoxTextLayout lay_out_lesson_box_texts(PdfWriter& writer, const Settings& settings, const Timetable& timetable,
                                          const PdfPageGeometry& geometry, const PdfLessonBox& box, int lesson,
                                          PdfBoxTextInputs inputs, NoteList& notes);

// Lays out and writes the texts of the lesson's box. On return the font is
// the box font at box_font_size - 2; bold is left as it was.
void draw_lesson_box_texts(PdfWriter& writer, const Settings& settings, const Timetable& timetable,
                           const PdfPageGeometry& geometry, const PdfLessonBox& box, int lesson,
                           const PdfBoxTextInputs& inputs, NoteList& notes);
