/*
 * Draws the heading of each PDF list page and the subject and staff lists appended at the end of a
 * file, all through the shared PdfListState. Every position is a share of the page's W or H,
 * rounded by round_position before it reaches the writer. draw_list_page_heading is called once a
 * page is begun: it sets the heading font, places the logo or the school's name, and stops early
 * if the writer failed. Otherwise it adds the heading lines when there is a title and fills the
 * top-right corner. It then leaves column 0 at 0.08 H for the body. write_appended_lists clears
 * the title before it asks for a new page, so that page's heading has no timetable lines.
 */
#include "list_exports/pdf_list_heading.h"

#include "list_exports/list_lines.h"
#include "list_exports/pdf_list_body.h"
#include "model/settings.h"
#include "model/text_rules.h"
#include "model/timetable.h"
#include "model/week_calendar.h"
#include "output/appended_list_entries.h"
#include "output/pdf_page_frame.h"
#include "output/pdf_page_geometry.h"
#include "output/text_fitting.h"
#include "platform/pdf_writer.h"

namespace {

int x_of(const PdfListState& state, double share) { return round_position(share * state.W); }
int y_of(const PdfListState& state, double share) { return round_position(share * state.H); }

void write_school_name_or_logo(PdfListState& state) {
    PdfWriter& writer = state.writer;
    const Settings& settings = state.lists.settings();
    if (!settings.logo_file.isEmpty()) {
        // Stage 2 stays set if the writer fails here, which the run reads to report the failure as
        // a logo failure; it goes back to 0 only on success.
        state.status_word = 2;
        writer.set_picture_option(true);
        writer.picture(x_of(state, 0.1), y_of(state, 0.01), x_of(state, 0.4), y_of(state, 0.06), settings.logo_file);
        if (!writer.failed()) state.status_word = 0;
        return;
    }
    QString name = settings.school_name;
    // The name's box spans 0.1 W to 0.36 W, so a name wider than those 0.26 W is hyphenated first.
    if (writer.text_width(name) > 0.26 * state.W) name = apply_hyphenation(settings, name);
    writer.text_box(x_of(state, 0.1), y_of(state, 0.02), x_of(state, 0.36), y_of(state, 0.07), 0, 0, name);
}

void write_heading_texts(PdfListState& state) {
    const Settings& settings = state.lists.settings();
    const Timetable& timetable = state.lists.timetable();
    const QString week_text = list_heading_week_text(settings, state.lists.selection());
    const int c = state.list_class;
    // Class 0 means no class, and an index outside the descriptions gives no description, so such
    // a heading falls to the last case below.
    const QString description = c > 0 && c < static_cast<int>(timetable.class_descriptions.size())
                                    ? timetable.class_descriptions[c]
                                    : QString();
    // With no description, or replace_class_codes other than 0 or 1, the heading is the title and
    // the sub-heading carries the weeks.
    QString heading = settings.timetable_heading + u' ' + state.list_title;
    QString sub_heading = week_text;
    // With code 1 the description takes the title's place, the weeks follow after two blanks, and
    // there is no sub-heading.
    if (!description.isEmpty() && settings.replace_class_codes == 1) {
        heading = trim_blanks(settings.timetable_heading + u' ' + description + QStringLiteral("  ") + week_text);
        sub_heading.clear();
    } else if (!description.isEmpty() && settings.replace_class_codes == 0) {
        heading = trim_blanks(heading + u' ' + week_text);
        sub_heading = settings.class_teacher_label + u' ' + description;
    }
    write_list_heading(state, heading, sub_heading);
}

void write_page_corner(PdfListState& state) {
    PdfWriter& writer = state.writer;
    const Settings& settings = state.lists.settings();
    const int left = x_of(state, 0.85);
    if (!settings.school_year.isEmpty()) {
        writer.set_font_size(12);
        writer.text_box(left, y_of(state, 0.02), state.W, state.H, 0, 0, u' ' + settings.school_year);
    }
    // From page 2 on the corner shows the page number, so the date appears only on a file's first
    // page.
    if (state.list_page_number > 1) {
        writer.set_font_size(10);
        writer.text_box(left, y_of(state, 0.04), state.W, state.H, 0, 0,
                        QStringLiteral("sida ") + QString::number(state.list_page_number));
    } else if (settings.print_date == 1) {
        writer.set_font_size(8);
        writer.text_box(left, y_of(state, 0.04), state.W, state.H, 0, 0,
                        state.today.toString(QStringLiteral("dd-MM-yyyy")));
    }
    if (settings.print_file_name == 1) {
        writer.set_font_size(8);
        // A path narrower than 0.12 W starts at 0.85 W, a wider one at 0.81 W, both boxed up to
        // 0.97 W.
        const bool narrow = writer.text_width(state.timetable_path) < 0.12 * state.W;
        writer.text_box(x_of(state, narrow ? 0.85 : 0.81), y_of(state, 0.05), x_of(state, 0.97), state.H, 0, 0,
                        state.timetable_path);
    }
}

}  // namespace

QString list_heading_week_text(const Settings& settings, const ExportSelection& selection) {
    const QString& period = selection.period_text;
    // A period designation holding ";" is not used, so the weeks are taken from the selection's
    // rows instead.
    if (!period.isEmpty() && !period.contains(u';')) return period;
    const QString first = format_week_number(settings, get_row_week_code(selection.first_row));
    // Different first and last rows give a range such as "v 34 - v 40"; one row gives "vecka 34"
    // only in weekly mode (weekly_mode 1), else an empty text.
    if (selection.first_row != selection.last_row)
        return QStringLiteral("v ") + first + QStringLiteral(" - v ") +
               format_week_number(settings, get_row_week_code(selection.last_row));
    if (settings.weekly_mode == 1) return QStringLiteral("vecka ") + first;
    return {};
}

void draw_list_page_heading(PdfListState& state) {
    PdfWriter& writer = state.writer;
    writer.set_font_name(state.lists.settings().header_font);
    writer.set_font_size(14);
    writer.set_bold(false);
    write_school_name_or_logo(state);
    // After a failed logo the rest of the heading, the position and the column are left as they
    // were, and status_word remains 2.
    if (writer.failed()) return;
    if (!state.list_title.isEmpty()) write_heading_texts(state);
    write_page_corner(state);
    writer.set_current_y(y_of(state, 0.08));
    state.list_column = 0;
}

void write_list_heading(PdfListState& state, const QString& heading, const QString& sub_heading) {
    write_title_lines(state.writer, heading, sub_heading,
                      {x_of(state, 0.36), x_of(state, 0.82), 0, x_of(state, 0.45), y_of(state, 0.02), 0.003 * state.H});
}

namespace {

// The appended lists' page and column, and whether they may use a second column.
struct AppendedColumns {
    PdfListState& state;
    bool two_columns = true;

    // Column 0 starts at 0.08 W and column 1 at 0.53 W, 0.45 W to its right.
    int x0() const { return x_of(state, 0.08 + 0.45 * state.list_column); }

    void new_page() {
        state.list_title.clear();
        if (state.start_list_page) {
            state.start_list_page();
        } else {
            state.writer.new_page();
            state.list_column = 0;
        }
    }

    // Goes on in the second column or on a new page when the position is
    // below limit × H; whether it moved.
    bool column_test(double limit) {
        if (state.writer.current_y() <= limit * state.H) return false;
        if (state.list_column == 0 && two_columns) {
            state.list_column = 1;
            state.writer.set_current_y(y_of(state, 0.08));
        } else {
            new_page();
        }
        return true;
    }

    void write(const QString& text) { state.writer.text_box(x0(), 0, state.W, 0, 0, 0, text); }

    void write_title(const QString& title, double size, double entry_size) {
        PdfWriter& writer = state.writer;
        writer.set_font_size(size);
        writer.set_bold(true);
        write(title);
        writer.set_bold(false);
        writer.set_font_size(entry_size);
        // The extra line height leaves an empty line between the title and its first entry.
        writer.set_current_y(writer.current_y() + writer.line_height());
    }
};

}  // namespace

void write_appended_lists(PdfListState& state) {
    TimetableLists& lists = state.lists;
    const bool subjects = lists.inputs().subject_list;
    const bool staff = lists.inputs().staff_list;
    if (subjects || staff) {
        PdfWriter& writer = state.writer;
        const Timetable& timetable = lists.timetable();
        AppendedColumns columns{state};
        columns.new_page();
        writer.set_font_size(9);
        // Measured in size 9, one listed staff line wider than a column's 0.45 W forces one
        // column; the loop stops at the first such line.
        for (int p = 1; p <= timetable.staff_count && columns.two_columns; ++p)
            if (lists.listed_staff()[p] == 1 &&
                writer.text_width(timetable.staff_signatures[p] + u' ' + timetable.staff_names[p]) > 0.45 * state.W)
                columns.two_columns = false;
        const QStringList subject_entries =
            subjects ? subject_list_entries(timetable, lists.listed_subjects()) : QStringList();
        columns.two_columns = columns.two_columns && entries_fit(writer, subject_entries, 0.45 * state.W);
        if (subjects) {
            columns.write_title(QStringLiteral("Ämnen"), 12, 9);
            for (const QString& entry : subject_entries) {
                columns.write(entry);
                columns.column_test(0.95);
            }
        }
        if (staff) {
            // The staff title needs room above 0.8 H; when it stays put after subjects, an empty
            // line separates the two lists.
            if (!columns.column_test(0.8) && subjects) writer.set_current_y(writer.current_y() + writer.line_height());
            columns.write_title(QStringLiteral("Personal"), 10, 8);
            for (const int p : staff_list_members(timetable, lists.listed_staff())) {
                write_text_with_links(state, columns.x0(), timetable.staff_signatures[p] + u' ',
                                      timetable.staff_names[p], QString());
                columns.column_test(0.95);
            }
        }
    }
    // The marks are cleared even when neither list is ticked.
    lists.clear_appended_marks();
}
