#include "printing/appended_lists.h"

#include "model/entity_lists.h"
#include "model/text_rules.h"
#include "model/timetable.h"
#include "printing/timetable_print_job.h"

#include <algorithm>

namespace {

int rounded(double value) { return static_cast<int>(round_half_even(value)); }

// The place of the lists' lines: a column of two, and the page's top.
class ListColumns {
public:
    ListColumns(PrintJobContext& context, bool two_columns)
        : page_(context.page), layout_(context.job.layout), two_columns_(two_columns) {
        page_.set_current_y(top());
    }

    int x() const { return rounded((0.1 + 0.44 * column_) * layout_.page_width); }
    int top() const { return rounded(0.05 * layout_.page_height); }

    void print(const QString& text) {
        page_.set_current_x(x());
        page_.print(text);
    }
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
        if (column_ == 0 && two_columns_) {
            column_ = 1;
        } else {
            page_.new_page();
            column_ = 0;
        }
        page_.set_current_y(top());
    }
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
    if (!job.choices.subject_list && !job.choices.staff_list) return;
    if (job.page_started) page.new_page();
    job.page_started = true;

    const double column_width = 0.44 * job.layout.page_width;
    const int staff_count = std::min<int>(timetable.staff_count, int(job.listed_staff.size()) - 1);
    bool two_columns = true;
    for (int i = 1; i <= staff_count; ++i)
        if (job.listed_staff[size_t(i)] == 1 &&
            page.text_width(timetable.staff_signatures[size_t(i)] + u' ' + timetable.staff_names[size_t(i)]) >
                column_width)
            two_columns = false;

    ListColumns lists(context, two_columns);
    if (job.choices.subject_list) {
        lists.heading(QStringLiteral("Ämnen"));
        const int subject_count = std::min<int>(timetable.subject_count, int(job.listed_subjects.size()) - 1);
        for (int i = 1; i <= subject_count; ++i) {
            const QString& name = timetable.subject_full_names[size_t(i)];
            const QString& designation = timetable.subject_designations[size_t(i)];
            if (job.listed_subjects[size_t(i)] != 1 || name.isEmpty() || name == designation) continue;
            lists.print(designation + u' ' + name);
            lists.check_page();
        }
    }
    if (job.choices.staff_list) {
        if (page.current_y() > 0.8 * job.layout.page_height)
            lists.move_on();
        else if (job.choices.subject_list)
            page.print_line();
        lists.heading(QStringLiteral("Personal"));
        for (int i = 1; i <= staff_count; ++i) {
            const QString& name = timetable.staff_names[size_t(i)];
            const QString& signature = timetable.staff_signatures[size_t(i)];
            if (job.listed_staff[size_t(i)] != 1 || name.isEmpty() || name == signature) continue;
            lists.print(signature + u' ' + name);
            lists.check_page();
        }
    }
    job.listed_staff.fill(0);
    job.listed_subjects.fill(0);
}
