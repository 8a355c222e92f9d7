/*
 * Prints the top pane of the week overview on one page after asking whether to: a dated heading,
 * then the pane's frame stretched to twice its on-screen height ratio, the chart area drawn over
 * its lower right, and a black outline round the chart area. All positions come from fractions of
 * the page's width and height, and any failure of the printer is shown as a message.
 */
#include "reports/week_overview_print.h"

#include "platform/page_surface.h"
#include "session/session.h"

#include <cmath>

namespace {

int whole(double twips) { return static_cast<int>(std::nearbyint(twips)); }

}  // namespace

void print_week_overview(Session& session, const OverviewPicture& frame, const OverviewPicture& chart) {
    if (session.dialogs.question(QStringLiteral("Vill du skriva ut översikten (den översta om flera)?"),
                                 QStringLiteral("Utskrift av översikt"), QuestionButtons::YesNo,
                                 MessageIcon::None) != Answer::Yes)
        return;
    const QString title = QStringLiteral("Skriv ut");
    const std::unique_ptr<PageSurface> page =
        session.windows.open_printer(session.current_printer, QStringLiteral("Översikt"));
    if (!page) {
        session.dialogs.message(QStringLiteral("Skrivaren kunde inte öppnas."), title, MessageIcon::Exclamation);
        return;
    }
    // Automatic page breaks are turned off so that the whole drawing stays on this one page.
    page->set_auto_new_page(false);
    const double PW = page->page_width();
    const double PH = page->page_height();
    page->set_current_x(whole(0.1 * PW));
    page->set_current_y(whole(0.1 * PH));
    page->set_font_name(QStringLiteral("Arial"));
    page->set_font_size(10);
    page->set_font_bold(false);
    page->print(QStringLiteral("Översikt ") + session.clock.today_yymmdd());

    double W = 0.88 * PW;
    // Twice the frame's height-to-width ratio: with W = 9680 and a frame of 8000 by 3000, H1 = 2 *
    // 9680 * 3000 / 8000 = 7260; a frame of zero width gives zero height.
    double H1 = frame.size.width() > 0 ? 2 * W * frame.size.height() / frame.size.width() : 0;
    // On a page too low for the pane at that width (landscape) both shrink
    // together, so that the whole pane stays above the page's end.
    const double room = 0.95 * PH - 0.2 * PH;
    if (H1 > room) {
        const double scale = room / H1;
        W *= scale;
        H1 *= scale;
    }
    // The chart area is scaled by the same ratios as its frame, so it keeps its place and size
    // relative to the frame.
    const double W2 = frame.size.width() > 0 ? W * chart.size.width() / frame.size.width() : 0;
    const double H2 = frame.size.height() > 0 ? H1 * chart.size.height() / frame.size.height() : 0;
    page->draw_picture(frame.image, whole(0.07 * PW), whole(0.2 * PH), whole(W), whole(H1));
    const double right = 0.07 * PW + W;
    const double left = right - W2;
    // The chart area is aligned with the frame's right edge and its bottom sits at 98% of the
    // frame's height.
    const double top = 0.2 * PH + 0.98 * H1 - H2;
    page->draw_picture(chart.image, whole(left), whole(top), whole(W2), whole(H2));
    page->set_fill_solid(false);
    page->set_line_colour(Qt::black);
    page->draw_rectangle(whole(left), whole(top), whole(right), whole(0.2 * PH + 0.98 * H1));
    // A failed page is aborted rather than ended; otherwise ending the document can still fail,
    // and either failure shows the page's error text.
    if (page->failed()) {
        page->abort();
        session.dialogs.message(page->error_text(), title, MessageIcon::Exclamation);
    } else if (!page->end_document()) {
        session.dialogs.message(page->error_text(), title, MessageIcon::Exclamation);
    }
}
