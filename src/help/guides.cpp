/*
 * Supplies the three getting-started guides' fixed texts and pictures, the arithmetic the guide
 * window uses to scroll a picture and lay out a printed page, and the printing itself. guide_info
 * and guide_picture take guide numbers 1 to 3. print_guide accepts any number but draws only for 1
 * to 3, then either ends the document or aborts it and reports the page's error text.
 */
#include "help/guides.h"

#include "platform/page_surface.h"
#include "platform/user_dialogs.h"
#include "platform/user_windows.h"
#include "session/session.h"

#include <QColor>
#include <array>
#include <cmath>
#include <memory>

namespace {

// Built once, on the first call; index 0 holds guide 1.
const std::array<GuideInfo, guide_count>& guides() {
    static const std::array<GuideInfo, guide_count> all = {{
        {QStringLiteral("1. Skolschema"), QStringLiteral("Komma igång-guide 1: Skolschema"),
         QStringLiteral("Guide 1: högstadieschema"), QSize(495, 1127)},
        {QStringLiteral("2. Tjänstgöringschema"), QStringLiteral("Komma igång-guide 2: Tjänstgöringschema"),
         QStringLiteral("Guide 2: tjänstgöringsschema"), QSize(494, 885)},
        {QStringLiteral("3. Kontrollerna"), QStringLiteral("Komma igång-guide 3: Kontrollerna"),
         QStringLiteral("Guide 3: Kontrollerna"), QSize(495, 740)},
    }};
    return all;
}

const QString print_title = QStringLiteral("Komma igång-guider");

// The reason goes on its own line after "Fel vid utskrift.", under the guides' shared print title.
void report_print_error(Session& session, const QString& reason) {
    session.dialogs.message(QStringLiteral("Fel vid utskrift.\r\n") + reason, print_title, MessageIcon::Exclamation);
}

}  // namespace

// at() throws std::out_of_range for a number outside 1 to 3.
const GuideInfo& guide_info(int guide) { return guides().at(static_cast<std::size_t>(guide - 1)); }

QImage guide_picture(int guide) {
    const GuideInfo& info = guide_info(guide);
    QImage picture(QStringLiteral(":/guides/guide%1.png").arg(guide));
    // A missing resource loads as a null image and is replaced by a white one of the size
    // guide_info gives.
    if (picture.isNull()) {
        picture = QImage(info.picture_size, QImage::Format_RGB32);
        picture.fill(Qt::white);
    }
    return picture;
}

// Moves the picture up by value/guide_scroll_max of its overflow: picture 1127, frame 500, value
// 25 gives -lround(627 × 25 / 50) = -lround(313.5) = -314.
int guide_picture_top(int picture_height, int frame_height, int scroll_value) {
    return -static_cast<int>(std::lround(static_cast<double>(picture_height - frame_height) * scroll_value /
                                         guide_scroll_max));
}

GuidePrintLayout guide_print_layout(int page_width, int page_height, int title_width, QSize picture_size) {
    GuidePrintLayout layout;
    layout.title_x = static_cast<int>(std::lround((page_width - title_width) * 0.5));
    layout.title_y = static_cast<int>(std::lround(page_height * 0.03));
    // Example: a 4800 × 6000 page and a 495 × 1127 picture give height 4800, width 2108.25,
    // picture rect (1346, 600, 2108, 4800) and title y 180. A picture of height 0 gets width 0.
    const double height = page_height * 0.8;
    const double width = picture_size.height() > 0
                             ? static_cast<double>(picture_size.width()) / picture_size.height() * height
                             : 0.0;
    layout.picture = QRect(static_cast<int>(std::lround((page_width - width) * 0.5)),
                           static_cast<int>(std::lround(page_height * 0.1)), static_cast<int>(std::lround(width)),
                           static_cast<int>(std::lround(height)));
    return layout;
}

void print_guide(Session& session, int guide, const QImage& picture) {
    // For a number outside 1 to 3 the document takes the shared title, only the font is set, and
    // the document is still ended with nothing drawn.
    const QString document = guide >= 1 && guide <= guide_count ? guide_info(guide).printed_title : print_title;
    const std::unique_ptr<PageSurface> page = session.windows.open_printer(session.current_printer, document);
    if (!page) {
        report_print_error(session, QStringLiteral("Skrivaren kunde inte öppnas."));
        return;
    }
    page->set_font_name(QStringLiteral("Arial"));
    page->set_font_bold(true);
    page->set_font_size(14);
    if (guide >= 1 && guide <= guide_count) {
        const QString& title = guide_info(guide).printed_title;
        const GuidePrintLayout layout =
            guide_print_layout(page->page_width(), page->page_height(), page->text_width(title), picture.size());
        page->set_current_y(layout.title_y);
        page->set_current_x(layout.title_x);
        page->print(title);
        page->draw_picture(picture, layout.picture.x(), layout.picture.y(), layout.picture.width(),
                           layout.picture.height());
    }
    // The error text is read before abort(), and a page that failed while drawing is never ended.
    if (page->failed()) {
        const QString reason = page->error_text();
        page->abort();
        report_print_error(session, reason);
    } else if (!page->end_document()) {
        const QString reason = page->error_text();
        page->abort();
        report_print_error(session, reason);
    }
}
