/*
 * Maps positions on a time ruler to time codes for the placement interval, checks typed times, and
 * nudges interval limits one slot per arrow press while keeping them within the day_start and
 * day_end of Settings.
 */
#include "overview/placement_interval.h"

#include "model/settings.h"
#include "model/time_of_day.h"

#include <algorithm>
#include <cmath>

namespace {

double day_span(const Settings& settings) { return settings.day_end - settings.day_start; }

}  // namespace

float interval_time_at(const Settings& settings, double y, double ruler_height) {
    // A ruler without height has no scale, so every y maps to the day's start.
    if (ruler_height <= 0) return settings.day_start;
    // Example: day_start 0, day_end 100, a ruler 2000 high and y 500 give 0 + nearbyint(500 / 2000
    // * 100) = 25.
    return static_cast<float>(settings.day_start + std::nearbyint(y / ruler_height * day_span(settings)));
}

IntervalDragShape interval_drag_shape(const Settings& settings, double anchor, double y, double ruler_height) {
    y = std::clamp(y, 0.0, std::max(0.0, ruler_height));
    IntervalDragShape shape;
    shape.height = std::abs(y - anchor);
    shape.top = y >= anchor ? anchor : y;
    shape.limits.start = interval_time_at(settings, shape.top, ruler_height);
    shape.limits.end = interval_time_at(settings, shape.top + shape.height, ruler_height);
    return shape;
}

IntervalLimits interval_after_release(IntervalLimits limits) {
    // An interval of 0 or 1 slot, or an inverted one, becomes both limits 0, which reads as no
    // interval because the limits are equal.
    if (limits.end - limits.start < 2) return {};
    return limits;
}

bool is_whole_time_text(const QString& text) {
    const QString trimmed = text.trimmed();
    const qsizetype point = trimmed.indexOf(u'.');
    // Example: "8.30" has its point at index 1 and two characters after it; "10.5" fails with one
    // after it, and ".30" fails because the point is first.
    return point >= 1 && point < 3 && trimmed.size() - point - 1 == 2;
}

std::optional<IntervalLimits> typed_interval(UserDialogs& dialogs, const Settings& settings,
                                             const QString& start_text, const QString& end_text) {
    if (!is_whole_time_text(start_text) || !is_whole_time_text(end_text)) return std::nullopt;
    const int start = parse_time_of_day(dialogs, start_text);
    const int end = parse_time_of_day(dialogs, end_text);
    if (end <= start || start < settings.day_start || end > settings.day_end) return std::nullopt;
    return IntervalLimits{static_cast<float>(start), static_cast<float>(end)};
}

IntervalLimits nudge_interval(const Settings& settings, IntervalLimits limits, IntervalArrow arrow) {
    auto start_earlier = [&] {
        if (limits.start != limits.end && limits.start - 1 >= settings.day_start) limits.start -= 1;
    };
    auto start_later = [&] {
        if (limits.start != limits.end) limits.start += 1;
    };
    auto end_earlier = [&] {
        if (limits.start != limits.end) limits.end -= 1;
    };
    auto end_later = [&] {
        if (limits.start != limits.end && limits.end + 1 <= settings.day_end) limits.end += 1;
    };
    switch (arrow) {
    case IntervalArrow::start_earlier: start_earlier(); break;
    case IntervalArrow::start_later: start_later(); break;
    case IntervalArrow::move_earlier:
        start_earlier();
        end_earlier();
        break;
    // Each half does nothing once start equals end, so the end moves first here: moving the start
    // first would make a one-slot interval's limits equal and block the end. Example: 10–11
    // becomes 11–12.
    case IntervalArrow::move_later:
        end_later();
        start_later();
        break;
    case IntervalArrow::end_earlier: end_earlier(); break;
    case IntervalArrow::end_later: end_later(); break;
    }
    return limits;
}
