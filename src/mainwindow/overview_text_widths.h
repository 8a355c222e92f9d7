#pragma once

#include "model/text_helpers.h"

#include <QFont>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QString>
#include <QStringView>
#include <algorithm>
#include <array>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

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
        letter_metrics_.emplace(font_);
        widths_.clear();
        letter_widths_.fill(-1);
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

    // The width of the widest of the texts, as width() gives it, where it is
    // above enough; where no text is wider than enough, a width no greater
    // than enough. A text of Latin letters is measured only where it could be
    // the widest and wider than enough: its letters' widths summed bound what
    // shaping makes of them, kerning and ligatures moving a line by far less
    // than the margin allowed here.
    int widest(const std::vector<QStringView>& texts, int enough = 0) {
        int widest = 0;
        std::vector<std::pair<double, QStringView>> bounded;
        // A list repeats a few texts many times (days, staff, rooms): each is taken once.
        distinct_.clear();
        for (const QStringView text : texts) {
            if (!distinct_.insert(text).second) continue;
            if (const std::optional<double> bound = upper_bound(text))
                bounded.emplace_back(*bound, text);
            else
                widest = std::max(widest, width(text));
        }
        std::sort(bounded.begin(), bounded.end(),
                  [](const auto& a, const auto& b) { return a.first > b.first; });
        for (const auto& [bound, text] : bounded) {
            if (bound <= std::max(widest, enough)) break;
            widest = std::max(widest, width(text));
        }
        return widest;
    }

private:
    // Above the sum of the letters' own widths: a tenth and two pixels.
    static constexpr double shaping_margin = 1.1;
    static constexpr double rounding_margin = 2;
    static constexpr std::size_t most_kept = 8192;
    // Latin letters, with their accents; the rest are measured whole.
    static constexpr char16_t letters_summed = 0x300;

    std::optional<double> upper_bound(QStringView text) {
        double sum = 0;
        for (const QChar c : text) {
            const char16_t code = c.unicode();
            if (code < u' ' || code >= letters_summed) return std::nullopt;
            float& letter = letter_widths_[code];
            if (letter < 0) letter = static_cast<float>(letter_metrics_->horizontalAdvance(c));
            sum += letter;
        }
        return sum * shaping_margin + rounding_margin;
    }

    QFont font_;
    std::optional<QFontMetrics> metrics_;
    std::optional<QFontMetricsF> letter_metrics_;
    std::unordered_map<QString, int, TextHash, std::equal_to<>> widths_;
    std::unordered_set<QStringView, TextHash> distinct_;
    std::array<float, letters_summed> letter_widths_{};
};
