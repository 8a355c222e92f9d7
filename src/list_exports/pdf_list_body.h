#pragma once

#include "list_exports/timetable_lists.h"
#include "platform/text_measurer.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <functional>
#include <vector>

class PdfWriter;

// The timetable lists as PDF pages: three text columns per page, day by day,
// each lesson with its further lines, wrapped to the column and moved on to
// the next column and page as the page fills. Every position is a fraction of
// the page's width W and height H, rounded when handed to the writer.

// What the next line written is: it gives the size, the left edge and whether
// addresses become links.
enum class ListLineKind { lesson_line, detail_line, lesson_note_line, general_note_line };

// The writer's widths of the texts a run measures, kept per font: the lists
// repeat their lesson lines week after week and timetable after timetable,
// and measuring a text costs about as much as drawing it.
class ListTextWidths : public TextMeasurer {
public:
    explicit ListTextWidths(const PdfWriter& writer) : writer_(writer) {}
    int text_width(const QString& text) const override;
    int line_height() const override;
    int page_width() const override;

private:
    struct FontWidths {
        QString name;
        double size = 0;
        bool bold = false;
        bool underline = false;
        QHash<QString, int> widths;
    };
    const PdfWriter& writer_;
    mutable std::vector<FontWidths> fonts_;
};

// The state of one PDF list document, shared by the body, the page heading
// and the run.
struct PdfListState {
    PdfListState(PdfWriter& writer, TimetableLists& lists);

    PdfWriter& writer;
    TimetableLists& lists;
    ListTextWidths widths;
    // The page's size as the writer gives it for A4.
    double W = 0;
    double H = 0;
    // The text column being filled, 0 to 2.
    int list_column = 0;
    // Whether the current week's heading is written, or not wanted.
    bool week_heading_done = false;
    // The kind of the next write_list_line; back at detail_line after it.
    ListLineKind line_kind = ListLineKind::detail_line;
    // The link records' kinds: list_kind_bit of every kind that listed a lesson.
    int kinds_mask = 0;

    // The page heading's inputs: the timetable's name (empty on the pages of
    // the appended lists), its class for the class description (0 for none),
    // the page of the open file, the timetable file's path and today.
    QString list_title;
    int list_class = 0;
    int list_page_number = 1;
    QString timetable_path;
    QDate today;
    // The stage a failure is reported under: 2 while the logo is placed.
    int status_word = 0;

    // Begins a page of the same file: its heading, column 0 at 0.08 H.
    std::function<void()> start_list_page;
};

// The days of one timetable: for each written day its head and its lessons,
// each with its lesson line, further lines and note, then an empty line.
void write_list_body(PdfListState& state, const ListedTimetable& listed);

// The head of a day: the next column or page when the day would start below
// 0.85 H, the week heading before the week's first day when several weeks are
// listed, the underlined day line and the special-day text in bold.
void write_list_day_head(PdfListState& state, int week, int day, const QString& special);

// Writes a line of the kind set in the state, wrapped at 0.22 W: at its last
// blank that fits, or hard for a lesson line without an early "(". Empty
// texts, "." and "-" are no line. The kind goes back to detail_line.
void write_list_line(PdfListState& state, const QString& text);

// The next column, or after the third a new page, when the position is below 0.93 H.
void ensure_list_space(PdfListState& state);

// "Not för detta schema: " and the selection's note, when there is a note.
void write_list_general_note(PdfListState& state);

// Writes lead and text on one line from x at the current position, the
// e-mail and web addresses of text as blue links, the rest in black, ending
// with trailing. The position goes below the line when a box was written.
void write_text_with_links(PdfListState& state, double x, const QString& lead, const QString& text,
                           const QString& trailing);
