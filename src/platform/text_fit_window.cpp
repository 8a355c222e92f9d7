/*
 * Measures control captions in the control's own font, then either widens a label or rewrites a
 * caption to fit. fit_broken_caption passes the room left for text and a width-measuring lambda to
 * fit_broken_word and sets the text it returns.
 */
#include "platform/text_fit_window.h"

#include "platform/caption_fit.h"

#include <QAbstractButton>
#include <QFontMetrics>
#include <QLabel>
#include <QStyle>

namespace {

// The room a label's frame, margins and indent take beside its text.
int label_padding(const QLabel* label) {
    // Both sides count, plus a fixed 4 pixels; a negative indent counts as zero, so frame 1,
    // margin 2, indent -1 gives 2*(1+2+0)+4 = 10.
    return 2 * (label->frameWidth() + label->margin() + std::max(0, label->indent())) + 4;
}

}  // namespace

void widen_to_text(QLabel* label, QWidget* right_neighbour) {
    const int needed = QFontMetrics(label->font()).horizontalAdvance(label->text()) + label_padding(label);
    const int grow = needed - label->width();
    // A label that is already wide enough is never shrunk.
    if (grow <= 0) return;
    label->resize(needed, label->height());
    if (right_neighbour) {
        const QRect r = right_neighbour->geometry();
        // The neighbour moves right by grow and narrows by the same amount, but never below 1
        // pixel wide.
        right_neighbour->setGeometry(r.x() + grow, r.y(), std::max(1, r.width() - grow), r.height());
    }
}

void fit_broken_caption(QLabel* label) {
    const QFontMetrics metrics(label->font());
    label->setText(fit_broken_word(label->text(), label->width() - label_padding(label),
                                   [&](const QString& line) { return metrics.horizontalAdvance(line); }));
}

void fit_broken_caption(QAbstractButton* button) {
    const QFontMetrics metrics(button->font());
    // A check box's indicator and its gap come before the text.
    const int indicator = button->style()->pixelMetric(QStyle::PM_IndicatorWidth) +
                          button->style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing);
    button->setText(fit_broken_word(button->text(), button->width() - indicator - 4,
                                    [&](const QString& line) { return metrics.horizontalAdvance(line); }));
}
