#include "compressed/overview_preview_dialog.h"

#include "compressed/overview_commands.h"
#include "model/text_rules.h"
#include "platform/twips.h"
#include "session/session.h"

#include <QFrame>
#include <QLabel>
#include <QPixmap>
#include <QScrollBar>
#include <QStyle>

Form16::Form16(Session& session, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint),
      session_(session) {
    setObjectName(QStringLiteral("Form16"));
    setModal(true);
    Picture2 = new QFrame(this);
    Picture2->setObjectName(QStringLiteral("Picture2"));
    Picture2->setAutoFillBackground(true);
    QPalette white = Picture2->palette();
    white.setColor(QPalette::Window, Qt::white);
    Picture2->setPalette(white);
    Picture1 = new QLabel(Picture2);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    VScroll1 = new QScrollBar(Qt::Vertical, Picture2);
    VScroll1->setObjectName(QStringLiteral("VScroll1"));
    VScroll1->setRange(0, 25);
    connect(VScroll1, &QScrollBar::valueChanged, this, &Form16::scroll_changed);
}

bool Form16::draw_preview() {
    const double scroll_width = pixels_to_twips(style()->pixelMetric(QStyle::PM_ScrollBarExtent));
    const PreviewWindowSizes sizes =
        preview_window_sizes(session_.view.layout_width, session_.view.layout_height, scroll_width);
    const int surface_width = static_cast<int>(round_half_even(sizes.surface_width));
    std::optional<OverviewPreview> preview =
        make_overview_preview(session_, surface_width, PreviewWindowSizes::frame_height);
    if (!preview) return false;
    preview_ = std::move(*preview);
    setWindowTitle(preview_.caption);
    setGeometry(twips_to_pixels(sizes.window_left), twips_to_pixels(sizes.window_top),
                twips_to_pixels(sizes.window_width), twips_to_pixels(PreviewWindowSizes::window_height));
    setFixedSize(size());
    Picture2->setGeometry(twips_to_pixels(sizes.frame_left), 0, twips_to_pixels(sizes.frame_width),
                          twips_to_pixels(PreviewWindowSizes::frame_height));
    VScroll1->setGeometry(twips_to_pixels(sizes.scroll_left), 0, twips_to_pixels(scroll_width),
                          twips_to_pixels(PreviewWindowSizes::scroll_height));
    VScroll1->setEnabled(preview_.scroll_enabled);
    Picture1->setPixmap(QPixmap::fromImage(preview_.surface));
    Picture1->setGeometry(0, 0, preview_.surface.width(), preview_.surface.height());
    VScroll1->setValue(0);
    scroll_changed(0);
    return true;
}

void Form16::scroll_changed(int value) {
    const double top =
        preview_surface_top(preview_.surface_height, PreviewWindowSizes::frame_height, value);
    Picture1->move(0, twips_to_pixels(top));
}

void show_overview_preview(Session& session, QWidget* parent) {
    Form16 window(session, parent);
    if (window.draw_preview()) window.exec();
}
