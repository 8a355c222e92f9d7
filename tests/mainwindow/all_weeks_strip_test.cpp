/*
 * Tests the all-weeks strip of weekly scheduling. The fixture fills a two-class timetable, adds
 * lessons with week texts and calls draw_all_weeks_strip on a 5200 x 3000 box. The test then
 * checks the AllWeeksStripState the drawing leaves behind (first and last calendar row, keep-span
 * flag) and the returned frame texts, lesson boxes and scroll-bar settings. scroll_strip and
 * strip_row_at read and change that same state, so a scrolling check is only meaningful after a
 * draw() has set the range.
 */
#include "mainwindow/all_weeks_strip.h"
#include "model/week_calendar.h"
#include "support/test_session.h"

#include <gtest/gtest.h>

namespace {

// Weekly scheduling with classes 1A and 1B on a strip of 5200 x 3000 twips.
class StripTest : public ::testing::Test {
protected:
    StripTest() {
        Timetable& t = ts.session.timetable;
        t.class_designations[1] = QStringLiteral("1A");
        t.class_designations[2] = QStringLiteral("1B");
        t.class_count = 2;
        ts.session.settings.weekly_mode = 1;
        ts.session.view.view_kind = view_class;
        ts.session.view.todays_week = 2201;  // more than a year before the lessons' weeks
        t.current_class = 1;
    }

    // Pre-increments lesson_count so lessons are numbered from 1, and writes subject 1, length 60
    // and start code 97 on the given day. classes is a code list such as "001X"; group_code 0
    // leaves the lesson undivided.
    int add_lesson(const char* classes, const QString& weeks, int day = 1, int group_code = 0) {
        Timetable& t = ts.session.timetable;
        const int n = ++t.lesson_count;
        t.lesson_table[n][col_subject] = 1;
        t.lesson_table[n][col_length] = 60;
        t.lesson_table[n][col_day] = static_cast<int16_t>(day);
        t.lesson_table[n][col_start] = 97;
        t.lesson_table[n][col_group_code] = static_cast<int16_t>(group_code);
        t.lesson_classes[n] = QString::fromLatin1(classes);
        t.lesson_weeks[n] = weeks;
        return n;
    }

    // Uses a default Settings, not the session's, so the row numbers the tests expect do not
    // depend on the fixture's settings.
    static int row_of(int week) { return find_calendar_row(Settings{}, week); }
    // The weeks from 2340 on, as a week text of n weeks.
    static QString weeks_from_2340(int n) {
        // The end week is the code n - 1 rows after 2340's row, so n = 52 spans exactly one strip
        // width and n = 80 runs 28 rows past it.
        return QStringLiteral("2340-%1").arg(four_digit_week(get_row_week_code(row_of(2340) + n - 1)));
    }

    // The 2800 is where the year label lands: the empty-timetable test expects frame[52].y1 to be
    // 2800.
    AllWeeksStripDrawing draw() { return draw_all_weeks_strip(ts.session, state, 5200, 3000, 2800); }

    static std::vector<DrawnShape> lesson_boxes(const AllWeeksStripDrawing& d) {
        std::vector<DrawnShape> boxes;
        // Day bands are also Box shapes, so only boxes whose colour differs from
        // day_background_colour count as lessons.
        for (const DrawnShape& s : d.strip)
            if (s.kind == DrawnShape::Kind::Box && s.colour != day_background_colour) boxes.push_back(s);
        return boxes;
    }

    TestSession ts;
    AllWeeksStripState state;
};

TEST_F(StripTest, TheSpanSetsTheFirstWeekAndTheScrollBar) {
    const int first = row_of(2340);
    const struct {
        int weeks;
        bool enabled;
        int maximum;
        int large_step;
    } cases[] = {{40, false, 0, 0}, {52, false, 0, 0}, {80, true, first + 28, 18}};
    for (const auto& c : cases) {
        // Resetting lesson_count makes add_lesson reuse index 1, so each case has exactly one
        // lesson.
        ts.session.timetable.lesson_count = 0;
        add_lesson("001X", weeks_from_2340(c.weeks));
        const AllWeeksStripDrawing d = draw();
        SCOPED_TRACE(c.weeks);
        ASSERT_TRUE(d.drawn);
        EXPECT_EQ(state.strip_first_row, first);
        // The strip always shows 52 rows from the span's first week, whatever the span's length.
        EXPECT_EQ(state.strip_last_row, first + 51);
        EXPECT_TRUE(d.scroll.set);
        EXPECT_EQ(d.scroll.enabled, c.enabled);
        if (!c.enabled) continue;
        EXPECT_EQ(d.scroll.minimum, first);
        EXPECT_EQ(d.scroll.maximum, c.maximum);
        EXPECT_EQ(d.scroll.value, first);
        EXPECT_EQ(d.scroll.large_step, c.large_step);
    }
}

TEST_F(StripTest, WithoutLessonsOfItsOwnTheEntityTakesTheSpanOfAllAndWithoutAnyTodaysWeek) {
    add_lesson("002X", QStringLiteral("2345-2350"));
    // Class 1 has no lesson of its own, so the span comes from class 2's weeks 2345-2350, and no
    // box is drawn for class 1.
    ts.session.timetable.current_class = 1;
    AllWeeksStripDrawing d = draw();
    EXPECT_EQ(state.strip_first_row, row_of(2345));
    EXPECT_TRUE(lesson_boxes(d).empty());

    ts.session.timetable.lesson_count = 0;
    d = draw();
    // With no lessons at all, the strip starts at the row of todays_week (2201).
    EXPECT_EQ(state.strip_first_row, row_of(2201));
    ASSERT_EQ(d.frame.size(), 53u);  // 52 week numbers and the year
    // Week labels are the week number without the year, in font size 8; the year label "22" comes
    // last, in size 9.
    EXPECT_EQ(d.frame[0].text, "1");
    EXPECT_EQ(d.frame[51].text, "52");
    EXPECT_EQ(d.frame[51].font_size, 8);
    EXPECT_EQ(d.frame[52].text, "22");
    EXPECT_EQ(d.frame[52].font_size, 9);
    EXPECT_EQ(d.frame[52].y1, 2800);

    // Another view kind than a class, staff or room timetable draws nothing.
    ts.session.view.view_kind = view_cross;
    EXPECT_FALSE(draw().drawn);
}

TEST_F(StripTest, LessonsShowInTheirWeeksWithTheirGroupPart) {
    // Day 2 puts this lesson in Tuesday's band, and its two weeks give two boxes; with lesson 2
    // that makes three boxes, because lesson 3 belongs to class 2 and is not drawn.
    add_lesson("001X", QStringLiteral("2340 2342"), 2);
    add_lesson("001X", QStringLiteral("2341"), 1, 12);  // divided for classes: part "2 AV 2"
    add_lesson("002X", QStringLiteral("2341"), 1);      // another class
    const AllWeeksStripDrawing d = draw();
    const std::vector<DrawnShape> boxes = lesson_boxes(d);
    ASSERT_EQ(boxes.size(), 3u);
    // W is one week column (0.999 of the width over 52 weeks); B is 0.19 of the height, the
    // measure the band positions below are given in.
    const double W = 0.999 * 5200 / 52;
    const double B = 0.19 * 3000;
    EXPECT_DOUBLE_EQ(boxes[0].x1, 0);  // week 2340, Tuesday's band
    EXPECT_DOUBLE_EQ(boxes[0].y1, B * 1.054);
    EXPECT_NEAR(boxes[0].y2 - boxes[0].y1, 12 * B / 108, 1e-9);
    EXPECT_DOUBLE_EQ(boxes[1].x1, 2 * W);       // week 2342
    // Part 2 of 2 fills the right half of the 2341 column, from W + W/2 up to 2W.
    EXPECT_NEAR(boxes[2].x1, W + W / 2, 1e-9);  // the second half of week 2341
    EXPECT_NEAR(boxes[2].x2, 2 * W, 1e-9);

    // A day whose end is not after its start: the bands, but no lessons.
    ts.session.settings.day_end = ts.session.settings.day_start;
    EXPECT_TRUE(lesson_boxes(draw()).empty());
}

// The scroll range chosen by a scroll survives exactly one drawing; the drawing after that goes
// back to the lessons' span.
TEST_F(StripTest, AScrolledStripKeepsItsRangeUntilTheNextDrawing) {
    add_lesson("001X", weeks_from_2340(80));
    draw();
    const int first = row_of(2340);

    // While the drawing itself sets the scroll bar (strip_setting_scroll), scroll_strip refuses
    // the change and returns false.
    state.strip_setting_scroll = true;
    EXPECT_FALSE(scroll_strip(state, first + 10));
    EXPECT_EQ(state.strip_first_row, first);
    state.strip_setting_scroll = false;

    EXPECT_TRUE(scroll_strip(state, first + 10));
    // The range moves with the scroll value: last row = first + 10 + 51.
    EXPECT_EQ(state.strip_last_row, first + 61);
    const AllWeeksStripDrawing scrolled = draw();
    EXPECT_FALSE(scrolled.scroll.set);
    EXPECT_EQ(state.strip_first_row, first + 10);
    // The first column label follows the scrolled row: its week code modulo 100.
    EXPECT_EQ(scrolled.frame[0].text, QString::number(get_row_week_code(first + 10) % 100));
    EXPECT_FALSE(state.strip_keep_span);

    // strip_keep_span was cleared by the previous drawing, so this one recomputes the span from
    // the lessons.
    draw();
    EXPECT_EQ(state.strip_first_row, first);
}

TEST_F(StripTest, AClickPicksTheWeekRowUnderThePointer) {
    // strip_first_row is still 0 here, and the result is 0.
    EXPECT_EQ(strip_row_at(state, 100, 5200), 0);  // nothing shown
    state.strip_first_row = 900;
    EXPECT_EQ(strip_row_at(state, 0, 5200), 900);
    EXPECT_EQ(strip_row_at(state, 250, 5200), 902);  // 250 / (0.999 x 5200 / 52) = 2.5
    // 5199 / 99.9 = 52.04 would give row 952, but the result stays at 951, the last of the 52
    // shown rows.
    EXPECT_EQ(strip_row_at(state, 5199, 5200), 951);

    // A click just inside the left edge of each drawn week column picks that
    // week, also near the right end, where the columns fall short of the box.
    const double W = 0.999 * 5200 / 52;
    // x = (j - 1) * W + 1 sits one twip inside column j, so the row must be 900 + j - 1 for all 52
    // columns.
    for (int j = 1; j <= 52; ++j) EXPECT_EQ(strip_row_at(state, (j - 1) * W + 1, 5200), 900 + j - 1) << j;
}

}  // namespace
