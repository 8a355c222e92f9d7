#include "mainwindow/main_window_scroll_bar.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QProxyStyle>
#include <QScrollBar>
#include <QStyleFactory>
#include <QStyleOption>
#include <algorithm>

namespace {

// Fewer lines than a fill that the raster engine shares out among threads.
constexpr int band_lines = 90;

class ScrollBarInBands : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget) const override {
        const QRect whole = option->rect;
        const qreal ratio = painter->device()->devicePixelRatio();
        // Only a plain, unscaled painter gives the same pixels in bands.
        const bool plain = painter->worldTransform().type() <= QTransform::TxTranslate && ratio == 1.0;
        if (control != CC_ScrollBar || !plain || whole.height() < band_lines) {
            QProxyStyle::drawComplexControl(control, option, painter, widget);
            return;
        }
        for (int top = whole.top(); top <= whole.bottom(); top += band_lines) {
            const QRect band(whole.left(), top, whole.width(), std::min(band_lines, whole.bottom() - top + 1));
            // Every band is drawn whole, so that what the style draws with
            // partial opacity is drawn once on each pixel.
            QImage image(band.size(), QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::transparent);
            QPainter band_painter(&image);
            band_painter.setFont(painter->font());
            band_painter.translate(-band.topLeft());
            QProxyStyle::drawComplexControl(control, option, &band_painter, widget);
            band_painter.end();
            painter->drawImage(band.topLeft(), image);
        }
    }
};

}  // namespace

void draw_scroll_bar_in_bands(QScrollBar& bar) {
    // A style of the application's kind of its own, since the proxy owns its base.
    QStyle* base = QStyleFactory::create(QApplication::style()->name());
    if (!base) return;
    auto* style = new ScrollBarInBands(base);
    style->setParent(&bar);
    bar.setStyle(style);
}
