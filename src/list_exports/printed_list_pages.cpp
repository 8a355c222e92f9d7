/*
 * Prints the timetable lists on a page surface: the page heading, each day's head and the wrapped
 * lines of the lists, in three columns per page. Position, column, page number, week and day, and
 * the flags of the next line live in the ListPageState shared with the caller. The caller puts a
 * line's text and flags there before print_list_line. A day head starts the next column when the
 * position is below 0.85 H, and a line does so below 0.93 H. Reaching a third column begins a new
 * page through start_list_page, which resets the column to 0. Each surface failure is turned into
 * a thrown ListPrintError by check.
 */
#include "list_exports/printed_list_pages.h"

#include "list_exports/list_line_cut.h"
#include "list_exports/list_lines.h"
#include "list_exports/timetable_lists.h"
#include "model/fixed_tables.h"
#include "model/settings.h"
#include "model/text_rules.h"
#include "model/timetable.h"
#include "output/centred_heading.h"
#include "output/text_fitting.h"
#include "platform/page_surface.h"

#include <QImage>
#include <algorithm>

PrintedListPages::PrintedListPages(PageSurface& page, ListPageState& state, TimetableLists& lists,
                                   const QString& timetable_path, const QDate& today)
    : page_(page),
      state_(state),
      lists_(lists),
      settings_(lists.settings()),
      timetable_(lists.timetable()),
      timetable_path_(timetable_path),
      today_(today) {}

// Ties round to the even integer, so a share giving 10.5 becomes 10 and 11.5 becomes 12.
int PrintedListPages::x_of(double share) const { return static_cast<int>(round_half_even(share * state_.W)); }

int PrintedListPages::y_of(double share) const { return static_cast<int>(round_half_even(share * state_.H)); }

// Columns 0, 1 and 2 start at 0.1 W, 0.38 W and 0.66 W.
int PrintedListPages::list_column_x() const { return x_of(0.1 + state_.page_column * 0.28); }

void PrintedListPages::check() const {
    if (page_.failed()) throw ListPrintError(page_.error_text().toStdString());
}

void PrintedListPages::start_list_page() {
    page_.new_page();
    state_.page_started = true;
    ++state_.page_number;
    page_.set_font_name(settings_.header_font);
    page_.set_font_size(14);
    page_.set_font_bold(false);
    page_.set_font_underline(false);
    // 0.55 W is the heading's centre beside a logo; printing the school's name moves it.
    state_.heading_centre = 0.55 * state_.W;
    if (settings_.logo_file.isEmpty())
        print_school_name();
    else
        print_logo();
    if (!state_.page_title.isEmpty()) print_heading_texts();
    print_page_corner();
    page_.set_current_y(y_of(0.08));
    state_.page_column = 0;
    check();
}

void PrintedListPages::print_school_name() {
    QString name = settings_.school_name;
    const double width = 0.26 * state_.W;
    if (page_.text_width(name) > width) name = apply_hyphenation(settings_, name);
    page_.set_current_y(y_of(0.02));
    const SplitResult lines = wrap_text_for_printer(page_, name, static_cast<int>(round_half_even(width)));
    page_.set_current_x(x_of(0.1));
    page_.print(lines.split_first);
    int widest = page_.text_width(lines.split_first);
    if (!lines.split_rest.isEmpty()) {
        page_.set_current_x(x_of(0.1));
        page_.print(lines.split_rest);
        widest = std::max(widest, page_.text_width(lines.split_rest));
    }
    // The heading is centred between the name's right edge and 0.82 W. With W 600 and a widest
    // line of 120, that gives 60 + 120 + (492 − 120 − 60) / 2 = 336.
    state_.heading_centre = 0.1 * state_.W + widest + (0.82 * state_.W - widest - 0.1 * state_.W) / 2;
}

void PrintedListPages::print_logo() {
    // The stage stays at logo when the image cannot be read, so the thrown error is reported as a
    // logo failure.
    state_.error_stage = list_stage_logo;
    const QImage logo(settings_.logo_file);
    if (logo.isNull() || logo.height() <= 0)
        throw ListPrintError("Bildfilen kunde inte läsas: " + settings_.logo_file.toStdString());
    state_.error_stage = list_stage_general;
    // The logo is 0.045 H high with its width in the image's proportion: at H 800 a 200 × 100
    // image is drawn 36 high and 72 wide.
    const double height = 0.045 * state_.H;
    const double width = height * logo.width() / logo.height();
    page_.draw_picture(logo, x_of(0.1), y_of(0.01), static_cast<int>(round_half_even(width)),
                       static_cast<int>(round_half_even(height)));
}

void PrintedListPages::print_heading_texts() {
    const QString week_text = heading_week_text(settings_, lists_.selection());
    const int c = state_.heading_class;
    const QString description = c > 0 && c < static_cast<int>(timetable_.class_descriptions.size())
                                    ? timetable_.class_descriptions[c]
                                    : QString();
    QString heading;
    QString subheading;
    // Any value of replace_class_codes other than 1 takes the second case whenever there is a
    // description.
    if (!description.isEmpty() && settings_.replace_class_codes == 1) {
        heading = trim_blanks(settings_.timetable_heading + u' ' + description + QStringLiteral("  ") + week_text);
    } else if (!description.isEmpty()) {
        heading = trim_blanks(settings_.timetable_heading + u' ' + state_.page_title + u' ' + week_text);
        subheading = settings_.class_teacher_label + u' ' + description;
    } else {
        heading = settings_.timetable_heading + u' ' + state_.page_title;
        subheading = week_text;
    }
    print_list_heading(heading, subheading);
}

void PrintedListPages::print_list_heading(const QString& heading, const QString& subheading) {
    print_centred_heading(page_, heading, subheading, 0.45 * state_.W, state_.heading_centre, y_of(0.02), y_of(0.003));
}

void PrintedListPages::print_page_corner() {
    page_.set_current_x(x_of(0.82));
    page_.set_current_y(y_of(0.02));
    if (!settings_.school_year.isEmpty()) {
        page_.set_font_size(12);
        page_.print(u' ' + settings_.school_year);
    }
    if (state_.page_number > 1) {
        page_.set_current_x(x_of(0.82));
        page_.set_current_y(y_of(0.038));
        page_.set_font_size(10);
        page_.print(QStringLiteral("sida ") + QString::number(state_.page_number));
    } else if (settings_.print_date == 1) {
        page_.set_current_x(x_of(0.82));
        page_.set_current_y(y_of(0.038));
        page_.set_font_size(8);
        page_.print(today_.toString(QStringLiteral("dd-MM-yyyy")));
    }
    if (settings_.print_file_name == 1) {
        page_.set_font_size(8);
        page_.set_current_y(y_of(0.048));
        const bool narrow = page_.text_width(timetable_path_) < 0.12 * state_.W;
        // The path wraps to 0.12 W from 0.82 W when narrow, else to 0.16 W from 0.81 W, in at most
        // two lines.
        const SplitResult lines = wrap_text_for_printer(page_, timetable_path_, x_of(narrow ? 0.12 : 0.16));
        const int x = x_of(narrow ? 0.82 : 0.81);
        page_.set_current_x(x);
        page_.print(lines.split_first);
        if (!lines.split_rest.isEmpty()) {
            page_.set_current_x(x);
            page_.print(lines.split_rest);
        }
    }
}

void PrintedListPages::print_day_heading() {
    if (page_.current_y() > 0.85 * state_.H) {
        ++state_.page_column;
        page_.set_current_y(y_of(0.08));
        if (state_.page_column == 3) start_list_page();
    }
    const ExportSelection& selection = lists_.selection();
    // The dashed week line comes only when several rows are listed and only before the first day;
    // the flag below keeps later days from repeating it.
    if (selection.first_row != selection.last_row && !state_.week_heading_done) {
        page_.set_current_x(list_column_x());
        page_.set_font_size(8);
        const QString label = week_label(settings_, selection, state_.list_week);
        // week_separator_dashes gives the dash count for each side so that the whole line spans
        // about 0.224 W.
        const QString dashes(week_separator_dashes(page_, label, 0.224 * state_.W), u'-');
        page_.print(dashes + u' ' + label + u' ' + dashes);
        page_.print_line();
    }
    state_.week_heading_done = true;
    page_.set_font_bold(true);
    page_.set_current_x(list_column_x());
    page_.set_font_size(10);
    page_.set_font_underline(true);
    page_.print(fixed_tables().day_names[state_.list_day] + QStringLiteral("  "), false);
    // The special-day text goes on its own line, cut to a quarter of the page, and is shown only
    // for days that show a date.
    if (day_shows_date(settings_, selection, state_.list_week)) {
        page_.print(lists_.day_date(state_.list_week, state_.list_day));
        page_.set_font_underline(false);
        if (!state_.special_day_text.isEmpty()) {
            page_.set_current_x(list_column_x());
            page_.print(fit_text_to_printer_share(page_, state_.special_day_text, 0.25));
        }
    } else {
        page_.print(QString());
    }
    page_.set_font_underline(false);
    page_.set_font_bold(false);
    check();
}

void PrintedListPages::ensure_line_room() {
    if (page_.current_y() <= 0.93 * state_.H) return;
    ++state_.page_column;
    page_.set_current_y(y_of(0.08));
    if (state_.page_column == 3) start_list_page();
}

void PrintedListPages::print_list_line() {
    // The flags are cleared before the empty-text test, so a skipped line still uses them up.
    const bool lesson_line = state_.lesson_line_flag;
    const bool note_line = state_.note_line_flag;
    state_.lesson_line_flag = false;
    state_.note_line_flag = false;
    QString text = state_.list_line;
    if (text.isEmpty() || text == QStringLiteral(".") || text == QStringLiteral("-")) return;
    // Each pass checks for room, cuts the longest piece that fits 0.22 W, prints it and goes on
    // with the trimmed rest. Lesson lines are size 10 and detail lines size 8, indented by 0.02 W;
    // note lines are size 8 at the column's edge.
    while (!text.isEmpty()) {
        ensure_line_room();
        page_.set_font_size(lesson_line ? 10 : 8);
        const LineCut cut = cut_list_line(page_, text, 0.22 * state_.W, lesson_line);
        page_.set_current_x(lesson_line || note_line ? list_column_x() : list_column_x() + x_of(0.02));
        page_.print(cut.piece);
        check();
        text = trim_blanks(cut.rest);
    }
}
