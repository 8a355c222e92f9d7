/*
 * Draws the title block of a printed timetable page and builds the week heading and day date that
 * page titles use. print_title_block centres the title and subtitle on the job's title_centre_x
 * within 0.48 of the page width. It then sets boldness back to the settings' box_font_bold. Both
 * text functions return empty unless weekly_mode is 1.
 */
#include "printing/title_block.h"

#include "output/centred_heading.h"

#include "model/settings.h"
#include "model/text_rules.h"
#include "model/week_calendar.h"
#include "output/export_names.h"
#include "output/text_fitting.h"
#include "platform/page_surface.h"
#include "printing/page_frame.h"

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
    // A period text without ';' is one designation that heads every week; with ';' it is a label
    // list, and a week it does not name falls back to "vecka " and its number.
    if (!period.contains(QLatin1Char(';'))) return period;
    return find_week_label(period, job.print_week).value_or(week_number);
}

QString make_page_day_date(const Settings& settings, UserDialogs& dialogs, const TimetablePrintJob& job) {
    // With a period designation the page shows no day date.
    if (settings.weekly_mode != 1 || !job.selection.period_text.isEmpty()) return QString();
    return format_day_date(settings, dialogs, job.print_week, job.day_page);
}
