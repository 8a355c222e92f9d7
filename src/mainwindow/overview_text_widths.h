#pragma once

#include "model/text_helpers.h"

#include <QFont>
#include <QFontMetrics>
#include <QString>
#include <QStringView>
#include <optional>
#include <unordered_map>

// The widths of texts in one font, each measured once. The overview list
// repeats a few hundred texts thousands of times and is rebuilt after every
// change; shaping a text is what measuring costs.
class OverviewTextWidths {
public:
    // The font of the texts measured next; a new font forgets the widths measured before.
    void use_font(const QFont& font) {
        if (metrics_ && font == font_) return;
        font_ = font;
        metrics_.emplace(font_);
        widths_.clear();
    }

    // The text's width in the font given last.
    int width(QStringView text) {
        if (const auto found = widths_.find(text); found != widths_.end()) return found->second;
        // Texts come and go with the lessons: the widths kept stay few.
        if (widths_.size() >= most_kept) widths_.clear();
        const QString copy = text.toString();
        const int measured = metrics_->horizontalAdvance(copy);
        widths_.emplace(copy, measured);
        return measured;
    }

private:
    static constexpr std::size_t most_kept = 8192;
    QFont font_;
    std::optional<QFontMetrics> metrics_;
    std::unordered_map<QString, int, TextHash, std::equal_to<>> widths_;
};
