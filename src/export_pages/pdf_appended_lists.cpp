/*
 * Draws the subject and staff lists that end a PDF document. draw_appended_lists measures every
 * entry against 0.45 of the page width to choose one or two columns. It then feeds the entries
 * through PdfListColumns, which keeps the column and the y position. That class starts a page when
 * it is built and moves to the next column or page once an entry ends below 95% of the page
 * height. staff_entry draws the first address in a name as a blue hyperlink. The marks are cleared
 * afterwards.
 */
#include "export_pages/pdf_appended_lists.h"

#include "model/fixed_tables.h"
#include "model/timetable.h"
#include "output/appended_list_entries.h"
#include "output/html_link.h"
#include "output/pdf_page_geometry.h"
#include "platform/pdf_writer.h"

namespace {

constexpr int link_blue = 0xFF0000;  // red in the lowest byte: RGB(0, 0, 255)

// Where the next entry goes: a column of one or two, and the position on the page.
class PdfListColumns {
public:
    PdfListColumns(PdfWriter& writer, const PdfPageGeometry& geometry, bool two_columns)
        : writer_(writer), geometry_(geometry), two_columns_(two_columns) {
        writer_.new_page();
        y_ = top();
    }

    // Columns start at 8% and 53% of the page width and are each 45% wide.
    int x() const { return round_position(0.08 * geometry_.page_width + 0.45 * geometry_.page_width * column_); }
    double y() const { return y_; }
    int top() const { return round_position(0.05 * geometry_.page_height); }
    // y grows down the page, so below(0.95) holds once the position passes 95% of the height.
    bool below(double fraction) const { return y_ > fraction * geometry_.page_height; }

    // Text from x on the entry's line; the position goes below it.
    void text(double x, double y, const QString& text) {
        // y_ is taken from the writer's current position, so a wrapped entry pushes the next one
        // lower.
        writer_.text_box(x, y, geometry_.page_width, 0, 0, 0, text);
        y_ = writer_.current_y();
    }
    void heading(const QString& title) {
        // Headings are 12-point bold, then the size goes back to the 9 points the entries use,
        // with a blank line beneath.
        writer_.set_font_size(12);
        writer_.set_bold(true);
        text(x(), y_, title);
        writer_.set_bold(false);
        writer_.set_font_size(9);
        down_one_line();
    }
    void down_one_line() { y_ += writer_.line_height(); }
    // The next column, or a new page.
    void move_on() {
        // With one column every move starts a new page; with two, the left column moves to the
        // right one, and the right one to a new page.
        if (column_ < (two_columns_ ? 1 : 0)) {
            column_ = 1;
        } else {
            writer_.new_page();
            column_ = 0;
        }
        y_ = top();
    }
    void end_entry() {
        // Checked after each entry, so an entry that starts above 95% is drawn whole even when it
        // runs lower.
        if (below(0.95)) move_on();
    }

private:
    PdfWriter& writer_;
    const PdfPageGeometry& geometry_;
    bool two_columns_;
    int column_ = 0;
    double y_ = 0;
};

// A staff entry: the signature and the name, the name's first address a link.
void staff_entry(PdfWriter& writer, PdfListColumns& columns, const QString& signature, const QString& name) {
    QString before = signature + u' ';
    QString after = name;
    double x = columns.x();
    const double y = round_position(columns.y());
    const HtmlLink link = make_html_link(name);
    if (!link.link_text.isEmpty()) {
        // The signature and the text before the address are drawn first and x moves past them;
        // before is cleared so only the rest follows the link.
        before += link.split_first;
        after = link.split_rest;
        columns.text(x, y, before);
        x += writer.text_width(before);
        before.clear();
        const bool mail = link.link_anchor.startsWith(QLatin1String("<a href=\"mailto:"));
        writer.set_text_colour(link_blue);
        writer.hyperlink(x, y, link.link_text,
                         (mail ? QStringLiteral("mailto:") : QStringLiteral("http://")) + link.link_text);
        writer.set_text_colour(black_colour);
        x += writer.text_width(link.link_text);
    }
    // Nothing is drawn when no text follows, as for a name that is only an address.
    if (!(before + after).isEmpty()) columns.text(x, y, before + after);
}

// Two columns unless a marked staff member's entry is wider than one.
bool fits_two_columns(const PdfWriter& writer, const PdfPageGeometry& geometry, const Timetable& timetable,
                      const ListedStaff& listed_staff) {
    // Only staff marked 1 are measured; one entry that is too wide gives a single column for the
    // whole document, subjects included.
    for (int s = 1; s <= timetable.staff_count; ++s)
        if (listed_staff[size_t(s)] == 1 &&
            writer.text_width(timetable.staff_signatures[size_t(s)] + u' ' + timetable.staff_names[size_t(s)]) >
                0.45 * geometry.page_width)
            return false;
    return true;
}

}  // namespace

void draw_appended_lists(PdfWriter& writer, const PdfPageGeometry& geometry, const Timetable& timetable,
                         PdfAppendedListChoices choices, ListedSubjects& listed_subjects, ListedStaff& listed_staff) {
    if (!choices.subject_list && !choices.staff_list) return;
    // A staff list without entries is left out, heading and all.
    const QList<int> staff = choices.staff_list ? staff_list_members(timetable, listed_staff) : QList<int>();
    if (choices.subject_list || !staff.isEmpty()) {
        writer.set_font_size(9);
        const QStringList subjects =
            choices.subject_list ? subject_list_entries(timetable, listed_subjects) : QStringList();
        PdfListColumns columns(writer, geometry,
                               fits_two_columns(writer, geometry, timetable, listed_staff) &&
                                   entries_fit(writer, subjects, 0.45 * geometry.page_width));
        if (choices.subject_list) {
            columns.heading(QStringLiteral("Ämnen"));
            for (const QString& entry : subjects) {
                columns.text(columns.x(), columns.y(), entry);
                columns.end_entry();
            }
        }
        if (!staff.isEmpty()) {
            // A staff list that would start below 80% of the height moves to the next column or
            // page; otherwise it leaves one blank line after the subjects.
            if (columns.below(0.8))
                columns.move_on();
            else if (choices.subject_list)
                columns.down_one_line();
            columns.heading(QStringLiteral("Personal"));
            for (const int s : staff) {
                staff_entry(writer, columns, timetable.staff_signatures[size_t(s)], timetable.staff_names[size_t(s)]);
                columns.end_entry();
            }
        }
    }
    // Cleared whenever a list was chosen, even when no page was drawn.
    listed_staff.fill(0);
    listed_subjects.fill(0);
}
