/*
 * Prints the subject and staff lists that close a print job. print_appended_lists gathers the
 * entries for the job's listed_subjects and listed_staff marks and decides once whether both lists
 * fit in two columns. It then hands each line to the local ListColumns helper, which keeps the x
 * position and moves to the next column or page. ListColumns writes through the shared PageSurface
 * and reads the job's page size, so it is built only after the page is begun and the entry font
 * size is set.
 */
#include "printing/appended_lists.h"

#include "model/entity_lists.h"
#include "model/text_rules.h"
#include "model/timetable.h"
#include "output/appended_list_entries.h"
#include "printing/timetable_print_job.h"

#include <QStringList>

namespace {

// The place of the lists' lines: a column of two, and the page's top.
class ListColumns {
public:
    // Building the helper moves y to the top, so the first heading starts at 5% of the page height
    // wherever the previous page ended.
    ListColumns(PrintJobContext& context, bool two_columns)
        : page_(context.page), layout_(context.job.layout), two_columns_(two_columns) {
        page_.set_current_y(top());
    }

    // Column 0 starts at 10% of the page width and column 1 at 54%; with a page width of 10000
    // these are x 1000 and 5400.
    int x() const { return to_int((0.1 + 0.44 * column_) * layout_.page_width); }
    int top() const { return to_int(0.05 * layout_.page_height); }

    void print(const QString& text) {
        page_.set_current_x(x());
        page_.print(text);
    }
    // The heading is 12-point bold; the size then drops back to 9, the size in which entries_fit
    // measured the entries, and a blank line follows.
    void heading(const QString& text) {
        page_.set_font_size(12);
        page_.set_font_bold(true);
        print(text);
        page_.set_font_bold(false);
        page_.set_font_size(9);
        page_.print_line();
    }
    // The next column, or a new page, at the top.
    void move_on() {
        // In one-column mode, or from the second column, a new page begins and the column resets
        // to 0.
        if (column_ == 0 && two_columns_) {
            column_ = 1;
        } else {
            page_.new_page();
            column_ = 0;
        }
        page_.set_current_y(top());
    }
    // Called after each entry, so an entry may end just past 95% of the height before the move
    // happens.
    void check_page() {
        if (page_.current_y() > 0.95 * layout_.page_height) move_on();
    }

private:
    PageSurface& page_;
    const PrintedPageLayout& layout_;
    bool two_columns_;
    int column_ = 0;
};

}  // namespace

void print_appended_lists(PrintJobContext& context) {
    TimetablePrintJob& job = context.job;
    const Timetable& timetable = context.timetable;
    PageSurface& page = context.page;
    // With neither list chosen, no page is begun and the job's marks are left as they are.
    if (!job.choices.subject_list && !job.choices.staff_list) return;
    // A staff list without entries is left out, heading and all.
    const QStringList staff =
        job.choices.staff_list ? staff_list_entries(timetable, job.listed_staff) : QStringList();
    const QStringList subjects =
        job.choices.subject_list ? subject_list_entries(timetable, job.listed_subjects) : QStringList();
    // A subject list is printed even with no entries (its heading alone), while an empty staff
    // list needs nothing printed.
    if (job.choices.subject_list || !staff.isEmpty()) {
        // page_started means earlier output exists on the current page, so the lists start on a
        // fresh one.
        if (job.page_started) page.new_page();
        job.page_started = true;
        // Two columns when every entry fits its column in the entries' size.
        page.set_font_size(9);
        const double column = 0.44 * job.layout.page_width;
        // One decision covers both lists: a single entry wider than 0.44 of the page width in
        // either list makes both one column.
        ListColumns lists(context, entries_fit(page, subjects, column) && entries_fit(page, staff, column));
        if (job.choices.subject_list) {
            lists.heading(QStringLiteral("Ämnen"));
            for (const QString& entry : subjects) {
                lists.print(entry);
                lists.check_page();
            }
        }
        if (!staff.isEmpty()) {
            // Past 80% of the height, the staff heading goes to the next column or page so it is
            // not stranded at the bottom; otherwise a blank line separates it from the subjects.
            if (page.current_y() > 0.8 * job.layout.page_height)
                lists.move_on();
            else if (job.choices.subject_list)
                page.print_line();
            lists.heading(QStringLiteral("Personal"));
            for (const QString& entry : staff) {
                lists.print(entry);
                lists.check_page();
            }
        }
    }
    // The marks are zeroed so the next document starts with none listed.
    job.listed_staff.fill(0);
    job.listed_subjects.fill(0);
}
