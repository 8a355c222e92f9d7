/*
 * Checks how the time ruler beside a timetable is drawn from a day's start and end slots. Ordinary
 * days go through ordinary_ruler, whose ticks and labels thin out as the day grows or the view is
 * split. The week-cross layout goes through week_cross_ruler, which draws one band of fixed-time
 * boxes per day. The helpers read each tick's y back into minutes after midnight, so the
 * expectations are written on the clock.
 */
#include "mainwindow/time_ruler.h"
#include "model/time_of_day.h"
#include "session/session.h"
#include "support/test_session.h"

#include <QSet>
#include <gtest/gtest.h>

namespace {

constexpr double ruler_width = 1000;

Settings day(int start, int end) {
    Settings s;
    s.day_start = static_cast<int16_t>(start);
    s.day_end = static_cast<int16_t>(end);
    return s;
}

// The minutes after midnight of each tick, read back from its y.
QList<int> tick_minutes(const Settings& s, const RulerDrawing& drawing, double slot_height) {
    QList<int> minutes;
    // Slot day_start - 1 + i begins (day_start - 1 + i) * 5 minutes after midnight; with day_start
    // 97 and a tick one slot down, 97 * 5 = 485, which is 8.05.
    for (const RulerLine& line : drawing.lines)
        minutes << (s.day_start - 1 + static_cast<int>(std::lround(line.y1 / slot_height))) * 5;
    return minutes;
}

QStringList label_texts(const RulerDrawing& drawing) {
    QStringList texts;
    for (const RulerText& text : drawing.texts) texts << text.text;
    return texts;
}

}  // namespace

// Which ticks and labels a day gets, by its length and the split view.
TEST(TimeRuler, TicksAndLabelsThinOutForLongDaysAndTheSplitView) {
    struct Case {
        const char* name;
        int start, end;
        bool split;
        RulerPanel panel;
        int tick_every;   // minutes
        int label_every;  // minutes
    };
    const Case cases[] = {
        {"8-17 single", 97, 205, false, RulerPanel::Upper, 5, 20},
        {"8-17 split", 97, 205, true, RulerPanel::Upper, 10, 60},
        {"8-17 split lower", 97, 205, true, RulerPanel::Lower, 10, 60},
        {"155 slots upper", 97, 252, true, RulerPanel::Upper, 10, 60},
        {"155 slots lower", 97, 252, true, RulerPanel::Lower, 20, 60},
        {"201 slots single", 61, 262, false, RulerPanel::Upper, 10, 60},
        {"100 slots split", 97, 197, true, RulerPanel::Upper, 5, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Settings s = day(c.start, c.end);
        const int N = c.end - c.start;
        const double slot = 10;
        const RulerDrawing drawing = ordinary_ruler(s, slot, 1.1, ruler_width, c.split, c.panel);

        QList<int> expected_ticks;
        QStringList expected_labels;
        // Ticks are expected only at slots 1 to N - 2 after the start, and only where the minute
        // is a multiple of the case's spacing.
        for (int i = 1; i <= N - 2; ++i) {
            const int m = (c.start - 1 + i) * 5;
            if (m % c.tick_every == 0) expected_ticks << m;
            // A label names slot c.start + i, the slot that begins at minute m; for start 97 and i
            // = 3, m = 495 and the label reads 8.15.
            if (m % c.label_every == 0) expected_labels << format_time_of_day(c.start + i);
        }
        EXPECT_EQ(tick_minutes(s, drawing, slot), expected_ticks);
        EXPECT_EQ(label_texts(drawing), expected_labels);
    }
}

TEST(TimeRuler, TickLengthCountsFromTheDaysStart) {
    const Settings s = day(99, 205);  // 8.10 to 17.00
    const double slot = 10;
    const RulerDrawing drawing = ordinary_ruler(s, slot, 1.1, ruler_width, false, RulerPanel::Upper);
    QSet<int> longest;
    for (const RulerLine& line : drawing.lines) {
        // Every tick reaches the right edge, so only x1 shows its length.
        EXPECT_EQ(line.x2, ruler_width);
        const int i = static_cast<int>(std::lround(line.y1 / slot));
        // Length follows i, the slots since the day's start: every twelfth slot gets the longest
        // tick (from 0.65 of the width), odd slots the shortest (0.85), the rest 0.75.
        const double f = i % 12 == 0 ? 0.65 : i % 2 == 1 ? 0.85 : 0.75;
        EXPECT_DOUBLE_EQ(line.x1, f * ruler_width) << i;
        if (i % 12 == 0) longest << (s.day_start - 1 + i) * 5;
    }
    // With the day starting at 8.10, i = 12 is 9.10, so the longest ticks fall at ten past the
    // hour.
    EXPECT_TRUE(longest.contains(9 * 60 + 10));
    EXPECT_TRUE(longest.contains(10 * 60 + 10));
    // The labels stay on the clock: the first is 8.20, standing 1.1 slots above its tick.
    ASSERT_FALSE(drawing.texts.empty());
    EXPECT_EQ(drawing.texts.front().text, QStringLiteral(" 8.20"));
    // The first label is at i = 2 (8.20) and stands at (2 - 1.1) * slot, the 1.1 being the lift
    // passed to ordinary_ruler.
    EXPECT_DOUBLE_EQ(drawing.texts.front().y, (2 - 1.1) * slot);
}

TEST(TimeRuler, DayWhoseEndIsNotAfterItsStartHasAFiniteScale) {
    // An end equal to the start, before it, or one or two slots after it leaves no inner slot and
    // so no tick, yet the slot count stays at least 1 and the scale finite.
    for (int end : {97, 90, 98, 99}) {
        const Settings s = day(97, end);
        EXPECT_GE(day_slot_count(s), 1);
        const RulerDrawing drawing = ordinary_ruler(s, 9000.0 / day_slot_count(s), 1.1, ruler_width, false,
                                                    RulerPanel::Upper);
        EXPECT_TRUE(drawing.lines.empty()) << end;
        ViewState view;
        view.marked_interval_start = 100;
        view.marked_interval_end = 110;
        // The marked interval lies outside these days and must still give a finite shape.
        const IntervalShapeGeometry g = interval_shape_geometry(s, view, 9000);
        EXPECT_TRUE(std::isfinite(g.top) && std::isfinite(g.height)) << end;
    }
}

TEST(TimeRuler, WeekCrossLayoutOnlyForACrossTimetableAloneWithFixedTimesAndFiveDays) {
    Settings s;
    s.fixed_times_on = 1;
    s.days_per_week = 5;
    ViewState view;
    view.upper.view_kind = view_cross;
    EXPECT_TRUE(week_cross_layout_applies(s, view));

    // Each copy below breaks one condition: seven days, fixed times off, a split view, or a class
    // view.
    Settings seven = s;
    seven.days_per_week = 7;
    EXPECT_FALSE(week_cross_layout_applies(seven, view));
    Settings off = s;
    off.fixed_times_on = 0;
    EXPECT_FALSE(week_cross_layout_applies(off, view));
    ViewState split = view;
    split.split_view_state = 1;
    EXPECT_FALSE(week_cross_layout_applies(s, split));
    ViewState classes = view;
    classes.upper.view_kind = view_class;
    EXPECT_FALSE(week_cross_layout_applies(s, classes));
}

TEST(TimeRuler, WeekCrossLayoutDrawsFiveBandsOfFixedTimes) {
    TestSession ts;
    Settings& s = ts.session.settings;
    s.fixed_time_count = 2;
    s.fixed_times[1] = {QStringLiteral("8.00"), QStringLiteral("9.00")};
    s.fixed_times[2] = {QStringLiteral("9.15"), QStringLiteral("10.00")};
    // The height is split into five day bands, so each band starts height / 5 lower than the one
    // before.
    const double height = 5000, slot = height / 108 / 5;
    const RulerDrawing drawing = week_cross_ruler(ts.session, slot, ruler_width, height);

    ASSERT_EQ(drawing.boxes.size(), 10u);
    // The second band's 9.15 period starts 15 slots after 8.00, one band down.
    const RulerBox& box = drawing.boxes[3];
    EXPECT_DOUBLE_EQ(box.y1, 15 * slot + height / 5);
    EXPECT_DOUBLE_EQ(box.x1, 0.2 * ruler_width);
    QStringList letters;
    // Texts not held against the right edge are the day letters, one per band.
    for (const RulerText& text : drawing.texts)
        if (!text.against_right_edge) letters << text.text;
    EXPECT_EQ(letters, (QStringList{"M", "T", "O", "T", "F"}));
    EXPECT_TRUE(ts.dialogs.messages().isEmpty());

    // A fixed time that does not read as a time is reported in each band and left out.
    s.fixed_times[2][1] = QStringLiteral("tio");
    const RulerDrawing bad = week_cross_ruler(ts.session, slot, ruler_width, height);
    // The unreadable period is dropped from all five bands, leaving one box per band, and its
    // message comes once per band.
    EXPECT_EQ(bad.boxes.size(), 5u);
    EXPECT_EQ(ts.dialogs.count(QStringLiteral("Ange tiden i formen 9.00.")), 5);
}

TEST(TimeRuler, IntervalShapeRoundsHalvesToEven) {
    Settings s = day(97, 205);
    ViewState view;
    view.marked_interval_start = 109.5f;  // 12.5 slots after the start: 12
    view.marked_interval_end = 121.5f;    // 12 slots long
    const IntervalShapeGeometry g = interval_shape_geometry(s, view, 9000);
    EXPECT_EQ(g.top, 1000);    // 9000 * 12 / 108
    EXPECT_EQ(g.height, 1000);
}
