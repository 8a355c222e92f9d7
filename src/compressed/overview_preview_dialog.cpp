/*
 * Shows the overview preview in a modal, fixed-size tool window: a white frame holding a label
 * with the painted surface, and a vertical scroll bar that moves that label. draw_preview must run
 * before exec. It takes the sizes from the session's layout size and the style's scroll bar width,
 * builds the preview with make_overview_preview, places the widgets, and puts the surface at its
 * top. show_overview_preview opens the window only when a preview was made.
 */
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

OverviewPreviewDialog::OverviewPreviewDialog(Session& session, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint),
      session_(session) {
    setObjectName(QStringLiteral("OverviewPreviewDialog"));
    setModal(true);
    white_frame = new QFrame(this);
    white_frame->setObjectName(QStringLiteral("white_frame"));
    white_frame->setAutoFillBackground(true);
    QPalette white = white_frame->palette();
    white.setColor(QPalette::Window, Qt::white);
    white_frame->setPalette(white);
    surface_label = new QLabel(white_frame);
    surface_label->setObjectName(QStringLiteral("surface_label"));
    surface_label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    scroll_bar = new QScrollBar(Qt::Vertical, white_frame);
    scroll_bar->setObjectName(QStringLiteral("scroll_bar"));
    // The range starts at preview_scroll_steps. draw_preview sets the maximum for each surface.
    scroll_bar->setRange(0, preview_scroll_steps);
    connect(scroll_bar, &QScrollBar::valueChanged, this, &OverviewPreviewDialog::scroll_changed);
}

bool OverviewPreviewDialog::draw_preview() {
    // The style gives the scroll bar width in pixels. It is converted to twips because every
    // window size is worked out in twips.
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
    white_frame->setGeometry(twips_to_pixels(sizes.frame_left), 0, twips_to_pixels(sizes.frame_width),
                             twips_to_pixels(PreviewWindowSizes::frame_height));
    scroll_bar->setGeometry(twips_to_pixels(sizes.scroll_left), 0, twips_to_pixels(scroll_width),
                            twips_to_pixels(PreviewWindowSizes::scroll_height));
    scroll_bar->setEnabled(preview_.scroll_enabled);
    scroll_bar->setMaximum(preview_.scroll_maximum);
    surface_label->setPixmap(QPixmap::fromImage(preview_.surface));
    // The label is exactly as large as the image, so moving it inside the frame shows the frame's
    // share of the surface.
    surface_label->setGeometry(0, 0, preview_.surface.width(), preview_.surface.height());
    // setValue emits valueChanged only when the value changes, so scroll_changed is also called
    // directly to place the label.
    scroll_bar->setValue(0);
    scroll_changed(0);
    return true;
}

void OverviewPreviewDialog::scroll_changed(int value) {
    // Uses the bar's current maximum, so the offset follows the step count chosen for this
    // surface.
    const double top = preview_surface_top(preview_.surface_height, PreviewWindowSizes::frame_height, value,
                                           scroll_bar->maximum());
    surface_label->move(0, twips_to_pixels(top));
}

void show_overview_preview(Session& session, QWidget* parent) {
    OverviewPreviewDialog window(session, parent);
    if (window.draw_preview()) window.exec();
}
