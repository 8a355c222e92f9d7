#include "printing/title_block.h"

#include "model/settings.h"
#include "model/text_rules.h"
#include "model/week_calendar.h"
#include "output/export_names.h"
#include "printing/page_frame.h"
#include "output/text_fitting.h"
#include "platform/page_surface.h"

namespace {

void print_centred(PageSurface& page, const QString& text, double centre_x) {
    page.set_current_x(static_cast<int>(round_half_even(centre_x - page.text_width(text) / 2.0)));
    page.print(text);
}

}  // namespace

void print_centred_heading(PageSurface& page, const QString& title, const QString& subtitle, double width,
                           double centre_x, int top, int gap) {
    page.set_font_size(14);
    const ThreeLines title_lines = wrap_to_three_lines(page, title, width);
    page.set_current_y(top);
    print_centred(page, title_lines.split_first, centre_x);
    int lines = 1;
    for (const QString& line : {title_lines.split_rest, title_lines.third_line}) {
        if (line.isEmpty()) continue;
        print_centred(page, line, centre_x);
        ++lines;
    }
    page.set_font_size(10);
    page.set_current_y(page.current_y() + gap);
    const ThreeLines subtitle_lines = wrap_to_three_lines(page, subtitle, width);
    if (lines < 3) {
        ++lines;
        print_centred(page, subtitle_lines.split_first, centre_x);
        if (!subtitle_lines.split_rest.isEmpty() && lines < 3) print_centred(page, subtitle_lines.split_rest, centre_x);
    }
}

void print_title_block(PrintJobContext& context, const QString& title, const QString& subtitle) {
    PageSurface& page = context.page;
    const PrintedPageLayout& layout = context.job.layout;
    page.set_font_bold(true);
    print_centred_heading(page, title, subtitle, 0.48 * layout.page_width, context.job.title_centre_x,
                          layout.header_top, static_cast<int>(round_half_even(0.003 * layout.page_height)));
    page.set_font_bold(context.settings.box_font_bold != 0);
}

QString make_week_heading(const Settings& settings, const TimetablePrintJob& job) {
    if (settings.weekly_mode != 1) return QString();
    const QString& period = job.selection.period_text;
    const QString week_number = QStringLiteral("vecka ") + format_week_number(settings, job.print_week);
    if (period.isEmpty()) return week_number;
    if (!period.contains(QLatin1Char(';'))) return period;
    return find_week_label(period, job.print_week).value_or(week_number);
}

QString make_page_day_date(const Settings& settings, UserDialogs& dialogs, const TimetablePrintJob& job) {
    if (settings.weekly_mode != 1 || !job.selection.period_text.isEmpty()) return QString();
    return format_day_date(settings, dialogs, job.print_week, job.day_page);
}
