/*
 * Tests the placement-interval helpers against default Settings. The helpers map ruler positions
 * to slots, shape an interval while dragging and decide what survives the release. They also parse
 * typed start and end times, reporting through ScriptedDialogs, and nudge the limits with arrow
 * commands. An interval of {0, 0} stands for no interval throughout.
 */
#include "model/settings.h"
#include "overview/placement_interval.h"
#include "platform/scripted_dialogs.h"

#include <gtest/gtest.h>

namespace {

// The day runs 8.00 (97) to 17.00 (205) on a ruler of 10800 twips: 100 twips a slot.
constexpr double ruler = 10800;

TEST(PlacementInterval, ADragKeepsTheIntervalOnlyFromTwoSlots) {
    const Settings settings;
    // Half a slot goes to the even neighbour.
    EXPECT_EQ(interval_time_at(settings, 1050, ruler), 107);
    EXPECT_EQ(interval_time_at(settings, 1150, ruler), 109);
    // The pointer's y is clamped to 0 and the ruler's length, and the shape runs from the lower of
    // anchor and y. For example, anchor 2000 and y 1000 give top 1000 and height 1000, which is
    // slots 10 to 20, or 107 to 117. y = 20000 clamps to 10800, which gives height 800 and limits
    // 197 to 205.
    struct Case {
        double anchor, y;
        IntervalDragShape shape;
        IntervalLimits kept;
    } cases[] = {
        {1000, 1100, {1000, 100, {107, 108}}, {0, 0}},          // one slot: no interval
        {1000, 1200, {1000, 200, {107, 109}}, {107, 109}},      // two slots
        {2000, 1000, {1000, 1000, {107, 117}}, {107, 117}},     // upwards
        {10000, 20000, {10000, 800, {197, 205}}, {197, 205}},   // held within the ruler
        {500, -300, {0, 500, {97, 102}}, {97, 102}},
    };
    for (const Case& c : cases) {
        const IntervalDragShape shape = interval_drag_shape(settings, c.anchor, c.y, ruler);
        EXPECT_EQ(shape, c.shape) << c.anchor << " " << c.y;
        // Limits spanning a single slot, such as 107 to 108, collapse to {0, 0} on release.
        EXPECT_EQ(interval_after_release(shape.limits), c.kept) << c.anchor << " " << c.y;
    }
}

TEST(PlacementInterval, TypedTimesSkipHalfTypedBoxesAndKeepWithinTheDay) {
    const Settings settings;
    struct Case {
        const char* start;
        const char* end;
        std::optional<IntervalLimits> limits;
        int messages;
    } cases[] = {
        {"9.00", "9.05", IntervalLimits{109, 110}, 0},  // one slot is enough
        {" 8.00", "17.00", IntervalLimits{97, 205}, 0},
        {"9.0", "10.00", std::nullopt, 0},              // half-typed
        {"9.00", "", std::nullopt, 0},                  // one box empty
        {"109.00", "10.00", std::nullopt, 0},
        {"9.005", "10.00", std::nullopt, 0},
        {"a.bc", "10.00", std::nullopt, 1},             // the right form, but no time
        {"10.00", "9.00", std::nullopt, 0},             // not after the start
        {"9.00", "9.00", std::nullopt, 0},
        {"7.55", "9.00", std::nullopt, 0},              // before the day
        {"16.00", "17.05", std::nullopt, 0},            // after it
    };
    for (const Case& c : cases) {
        // A fresh ScriptedDialogs for each case keeps the message count per case. Only "a.bc"
        // matches the expected form yet yields no time, so it alone shows the message. Every other
        // rejected entry returns nullopt silently.
        ScriptedDialogs dialogs;
        EXPECT_EQ(typed_interval(dialogs, settings, c.start, c.end), c.limits) << c.start << "-" << c.end;
        EXPECT_EQ(dialogs.count(QStringLiteral("Ange tiden i formen 9.00.")), c.messages) << c.start;
    }
}

// Each arrow shifts a bound by one slot within 97 to 205. The start may reach the end and the end
// may fall to the start. A move against a day's edge shrinks the interval instead, so 97 to 100
// moved earlier becomes 97 to 99. {0, 0} stays unchanged under any arrow.
TEST(PlacementInterval, ArrowsStopAtTheDaysBoundsAndShrinkUntilTheIntervalIsGone) {
    const Settings settings;
    using A = IntervalArrow;
    struct Case {
        IntervalLimits from;
        IntervalArrow arrow;
        IntervalLimits to;
    } cases[] = {
        {{100, 105}, A::start_earlier, {99, 105}},  {{97, 105}, A::start_earlier, {97, 105}},
        {{100, 105}, A::start_later, {101, 105}},   {{104, 105}, A::start_later, {105, 105}},
        {{100, 105}, A::end_earlier, {100, 104}},   {{100, 102}, A::end_earlier, {100, 101}},
        {{100, 101}, A::end_earlier, {100, 100}},   {{100, 100}, A::end_earlier, {100, 100}},
        {{100, 105}, A::end_later, {100, 106}},     {{200, 205}, A::end_later, {200, 205}},
        {{100, 105}, A::move_earlier, {99, 104}},   {{97, 100}, A::move_earlier, {97, 99}},
        {{97, 98}, A::move_earlier, {97, 97}},      {{100, 105}, A::move_later, {101, 106}},
        {{200, 205}, A::move_later, {201, 205}},    {{204, 205}, A::move_later, {205, 205}},
        {{0, 0}, A::end_later, {0, 0}},             {{0, 0}, A::start_earlier, {0, 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(nudge_interval(settings, c.from, c.arrow), c.to)
            << c.from.start << "-" << c.from.end << " arrow " << static_cast<int>(c.arrow);
}

}  // namespace
