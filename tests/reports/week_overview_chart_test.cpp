/*
 * Tests the week overview: choosing its week range, zooming and scrolling, drawing the class,
 * staff and room panes, laying them out, and turning presses and drags into main-window calls. The
 * ChartTest fixture builds a small timetable. Each test adds lessons with add_lesson, sets the
 * visible rows with show_weeks and draws with a fixed text measure, then checks the drawn boxes
 * and texts. PressTest adds hooks that log each main-window call in order, so a press can be
 * checked against the exact call sequence it makes.
 */
#include "model/week_calendar.h"
#include "reports/week_overview_chart.h"
#include "reports/week_overview_mouse.h"
#include "support/calendar_rows.h"
#include "support/test_session.h"

#include <gtest/gtest.h>

namespace {

// Weekly scheduling with classes 1A..3A, staff AA and BB and room R1, the
// chart loaded and showing the 52 weeks from week 2334.
class ChartTest : public ::testing::Test {
protected:
    ChartTest() {
        Timetable& t = ts.session.timetable;
        for (int c = 1; c <= 3; ++c) t.class_designations[c] = QStringLiteral("%1A").arg(c);
        t.class_count = 3;
        t.staff_signatures[1] = QStringLiteral("AA");
        t.staff_signatures[2] = QStringLiteral("BB");
        t.staff_count = 2;
        t.room_designations[1] = QStringLiteral("R_1");
        t.room_count = 1;
        // Subjects 1 and 3 share blue and subject 2 is green, so the clash tests can mix equal and
        // different colours.
        t.subject_colours[1] = 0x0000FF;
        t.subject_colours[2] = 0x00FF00;
        t.subject_colours[3] = 0x0000FF;
        ts.session.settings.weekly_mode = 1;
        ts.session.view.todays_week = 2201;
        ts.session.view.current_week = 2334;
        load_week_overview(ts.session);
        // show_weeks sets the visible rows directly, whatever the load left there.
        show_weeks(row_of(2334), 52);
    }

    // Sets weeks visible rows from first_row. The range always reaches at least 51 rows past
    // first_row, so show_weeks(x, 8) gives 8 visible weeks inside a 52-week range.
    void show_weeks(int first_row, int weeks) {
        WeekOverviewState& s = ts.session.week_overview;
        s.first_row = static_cast<int16_t>(first_row);
        s.last_row = static_cast<int16_t>(first_row + weeks - 1);
        s.range_first_row = s.first_row;
        s.range_last_row = static_cast<int16_t>(std::max(first_row + 51, int(s.last_row)));
    }

    // Appends lesson lesson_count+1, so numbers start at 1, with 60 minutes at the day's start.
    // Class and staff strings name an entity by a three-digit index before X, as the drawn rows
    // show: 002X lands in the second class row. Day 0 leaves the lesson unplaced.
    int add_lesson(int subject, const QString& classes, const QString& weeks, int day = 1, int group_code = 0,
                   const QString& staff = {}) {
        Timetable& t = ts.session.timetable;
        const int n = ++t.lesson_count;
        t.lesson_table[n][col_subject] = static_cast<int16_t>(subject);
        t.lesson_table[n][col_length] = 60;
        t.lesson_table[n][col_day] = static_cast<int16_t>(day);
        t.lesson_table[n][col_start] = ts.session.settings.day_start;
        t.lesson_table[n][col_group_code] = static_cast<int16_t>(group_code);
        t.lesson_classes[n] = classes;
        t.lesson_staff[n] = staff;
        t.lesson_weeks[n] = weeks;
        return n;
    }

    // The text measure counts 100 per character, so a label's width is its length times 100. first
    // holds the first listed entity of each drawn pane, so {106, 1, 1} with only staff ticked
    // starts the staff pane at S106.
    WeekOverviewDrawing draw(OverviewTicks ticks = {true, false, false}, std::array<int, 3> first = {1, 1, 1}) {
        return draw_week_overview(ts.session, ts.session.week_overview, ticks, first, geometry,
                                  [](const QString& text) { return 100.0 * text.size(); });
    }

    // The filled boxes of a pane's chart, which are the lessons.
    static std::vector<DrawnShape> boxes(const OverviewPaneDrawing& pane) {
        std::vector<DrawnShape> out;
        for (const DrawnShape& s : pane.chart)
            if (s.kind == DrawnShape::Kind::Box) out.push_back(s);
        return out;
    }

    static std::vector<QString> texts(const DrawnShapes& shapes) {
        std::vector<QString> out;
        for (const DrawnShape& s : shapes)
            if (s.kind == DrawnShape::Kind::Text) out.push_back(s.text);
        return out;
    }

    TestSession ts;
    std::array<OverviewPaneGeometry, 3> geometry{};
    // One chart row in twips. It equals the row_height that load_week_overview sets.
    const double row = 180;
};

TEST_F(ChartTest, TheFirstLoadFixesThePaneAndRowHeightsForTheRun) {
    // 4500 is 25 rows of 180, the same 25-row page that pane_scroll_bar uses.
    EXPECT_EQ(ts.session.overview_pane_height, 4500);
    EXPECT_EQ(ts.session.week_overview.row_height, 180);
    // A row height already set survives a second load.
    ts.session.week_overview.row_height = 200;
    load_week_overview(ts.session);
    EXPECT_EQ(ts.session.week_overview.row_height, 200);
}

TEST_F(ChartTest, TheActivationChoosesTheWeekRange) {
    WeekOverviewState& s = ts.session.week_overview;
    s = WeekOverviewState{};
    s.row_height = 180;
    const int now = row_of(2334);
    // span is the first week of the lesson in the cases below, whose weeks run for 70 rows.
    const int span = row_of(2340);
    const struct {
        const char* name;
        int16_t weekly_mode;
        QString weeks;  // of the one lesson, none when empty
        int drawn_first, drawn_last;
        int first, last, range_first, range_last;
        OverviewScrollBar bar;
    } cases[] = {
        {"no week texts", 1, {}, 0, 0, now, now + 51, now, now + 51, {}},
        {"70 weeks",
         1,
         QStringLiteral("2340-") + four_digit_week(get_row_week_code(span + 69)),
         0,
         0,
         span,
         span + 51,
         span,
         span + 69,
         {true, span, span + 18, span, 52}},
        {"last drawn range inside",
         1,
         QStringLiteral("2340-") + four_digit_week(get_row_week_code(span + 69)),
         span + 10,
         span + 17,
         span + 10,
         span + 17,
         span,
         span + 69,
         {true, span, span + 62, span + 10, 8}},
        {"last drawn range outside",
         1,
         QStringLiteral("2340-") + four_digit_week(get_row_week_code(span + 69)),
         span - 1,
         span + 50,
         span,
         span + 51,
         span,
         span + 69,
         {true, span, span + 18, span, 52}},
        {"weekly scheduling off", 0, QStringLiteral("2340-2345"), span, span + 51, 0, 0, 0, 0, {}},
    };
    // Each case resets the lesson list and the last drawn rows before choosing. With no lesson
    // weeks the range is the 52 weeks from the current week and no bar shows. A 70-week lesson
    // widens the range to those 70 rows. A last drawn range inside the range is kept, while one
    // starting before it is replaced by its first 52 weeks. Without weekly scheduling every row is
    // 0.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ts.session.timetable.lesson_count = 0;
        if (!c.weeks.isEmpty()) add_lesson(1, QStringLiteral("001X"), c.weeks);
        ts.session.settings.weekly_mode = c.weekly_mode;
        s.drawn_first_row = static_cast<int16_t>(c.drawn_first);
        s.drawn_last_row = static_cast<int16_t>(c.drawn_last);
        choose_week_overview_range(ts.session);
        EXPECT_EQ(s.first_row, c.first);
        EXPECT_EQ(s.last_row, c.last);
        EXPECT_EQ(s.range_first_row, c.range_first);
        EXPECT_EQ(s.range_last_row, c.range_last);
        // The bar's third field is the last first row that still fits: span+69-51 = span+18 with
        // 52 visible, and span+62 with 8. Its last field is the visible count.
        EXPECT_EQ(week_scroll_bar(s), c.bar);
    }
}

TEST_F(ChartTest, TheZoomKeepsTheMiddleWeekAndStaysInsideTheRange) {
    WeekOverviewState s;
    s.first_row = 100;
    s.last_row = 151;
    s.range_first_row = 100;
    s.range_last_row = 151;
    // Zoom 2 shows 8 weeks, 5 shows one week and 1 shows the full 52, each centred on 125.5, the
    // middle of 100..151. So zoom 2 gives 122..129.
    const struct { int value, first, last; } round_trip[] = {{2, 122, 129}, {5, 126, 126}, {1, 100, 151}};
    for (const auto& c : round_trip) {
        zoom_week_overview(s, c.value);
        EXPECT_EQ(s.first_row, c.first) << c.value;
        EXPECT_EQ(s.last_row, c.last) << c.value;
    }
    s.range_last_row = 200;
    s.first_row = 193;
    s.last_row = 200;
    // From 193..200 a 52-week zoom would pass range_last, so the view is pulled back to start at
    // 200-51 = 149.
    zoom_week_overview(s, 1);
    EXPECT_EQ(s.first_row, 149);
    EXPECT_EQ(s.zoom_weeks, 52);
    s.first_row = 100;
    s.last_row = 101;
    // Zoom 3 shows 4 weeks. Centring on 100.5 would start before range_first, so the view starts
    // at 100.
    zoom_week_overview(s, 3);
    EXPECT_EQ(s.first_row, 100);
    EXPECT_EQ(s.last_row, 103);
    // Scrolling keeps the number of visible weeks.
    scroll_overview_weeks(s, 120);
    EXPECT_EQ(s.first_row, 120);
    EXPECT_EQ(s.last_row, 123);
}

TEST_F(ChartTest, PaneScrollBarsScrollOnlyListsLongerThanThePane) {
    // A pane holds 25 rows, so a list of 25 gets no bar. A list of 26 gives a bar from 1 to 2 with
    // a 25-row page.
    EXPECT_EQ(pane_scroll_bar(10), OverviewScrollBar{});
    EXPECT_EQ(pane_scroll_bar(25), OverviewScrollBar{});
    EXPECT_EQ(pane_scroll_bar(26), (OverviewScrollBar{true, 1, 2, 1, 25}));
}

// Each cell is drawn once, in the colour it shows after all its lessons.
TEST_F(ChartTest, FiftyTwoWeekCellsTakeTheSubjectColourAndKeepAClash) {
    // Weeks show from 2334, so 2336 is the third column.
    const int week_column = 3;  // 2336
    const struct {
        const char* name;
        std::vector<int> subjects;
        int32_t drawn;
    } cases[] = {
        {"one lesson", {1}, 0x0000FF},
        {"two colours clash, and the clash stays", {1, 2, 1}, overview_clash_colour},
        {"equal colours", {1, 3}, 0x0000FF},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ts.session.timetable.lesson_count = 0;
        // Every lesson shares class 2 and week 2336, so they fall into one cell and draw one box.
        for (int subject : c.subjects) add_lesson(subject, QStringLiteral("002X"), QStringLiteral("2336"));
        const WeekOverviewDrawing d = draw();
        ASSERT_EQ(d.panes.size(), 1u);
        const std::vector<DrawnShape> b = boxes(d.panes[0]);
        ASSERT_EQ(b.size(), 1u);
        // The chart is 11190 times 0.999 wide, split into 52 week columns. Class 2 is the second
        // row, so its box spans row to 2*row.
        const double width = 11190 * 0.999 / 52;
        EXPECT_EQ(b[0].colour, c.drawn);
        EXPECT_DOUBLE_EQ(b[0].x1, (week_column - 1) * width);
        EXPECT_DOUBLE_EQ(b[0].x2, week_column * width);
        EXPECT_DOUBLE_EQ(b[0].y1, row);
        EXPECT_DOUBLE_EQ(b[0].y2, 2 * row);
    }
}

TEST_F(ChartTest, ADividedLessonTakesItsGroupPartOnlyInItsOwnKindsPane) {
    show_weeks(row_of(2336), 8);
    // A 120-minute day makes one minute 1/120 of a day column.
    ts.session.settings.day_end = ts.session.settings.day_start + 120;
    add_lesson(1, QStringLiteral("001X"), QStringLiteral("2336"), 2, 12, QStringLiteral("001X"));
    const WeekOverviewDrawing d = draw({true, true, false});
    ASSERT_EQ(d.panes.size(), 2u);
    // Eight weeks of five days give 40 day columns. Tuesday is the second, so the box starts one
    // day width in.
    const double day = 11190 * 0.999 / 8 / 5;
    const std::vector<DrawnShape> in_classes = boxes(d.panes[0]);
    ASSERT_EQ(in_classes.size(), 1u);
    EXPECT_DOUBLE_EQ(in_classes[0].x1, day);
    EXPECT_DOUBLE_EQ(in_classes[0].x2, day + 12 * day / 120);
    // In the class pane this lesson fills only the lower half of its row. Pane 1, the staff pane,
    // draws it over the whole row.
    EXPECT_DOUBLE_EQ(in_classes[0].y1, 0.5 * row);
    EXPECT_DOUBLE_EQ(in_classes[0].y2, row);
    const std::vector<DrawnShape> in_staff = boxes(d.panes[1]);
    ASSERT_EQ(in_staff.size(), 1u);
    EXPECT_DOUBLE_EQ(in_staff[0].y1, 0);
    EXPECT_DOUBLE_EQ(in_staff[0].y2, row);
    // The zoomed header: week numbers in bold and the day letters but Monday's, which is too narrow.
    const std::vector<QString> header = texts(d.panes[0].frame);
    // Week 2336 is headed by its last two digits after a blank.
    EXPECT_EQ(header.front(), QStringLiteral(" 36"));
    EXPECT_EQ(std::count(header.begin(), header.end(), QStringLiteral("M")), 0);
    // F appears once for each of the eight visible weeks.
    EXPECT_EQ(std::count(header.begin(), header.end(), QStringLiteral("F")), 8);
    EXPECT_TRUE(d.panes[0].frame.front().bold);
}

TEST_F(ChartTest, ALessonOnADayTheWeekNoLongerShowsStaysOutOfTheZoomedColumns) {
    // Saturday in a five-day week would stand on the next week's Monday.
    show_weeks(row_of(2336), 8);
    // Day 6 is Saturday and day 5 is Friday.
    add_lesson(1, QStringLiteral("001X"), QStringLiteral("2336"), 6);
    add_lesson(2, QStringLiteral("001X"), QStringLiteral("2336"), 5);
    const std::vector<DrawnShape> zoomed = boxes(draw().panes[0]);
    ASSERT_EQ(zoomed.size(), 1u);
    EXPECT_EQ(zoomed[0].colour, ts.session.timetable.subject_colours[2]);
    // The Friday box ends inside the first of the eight week columns.
    EXPECT_LT(zoomed[0].x2, 11190 * 0.999 / 8);
    // With seven days it has its own column.
    ts.session.settings.days_per_week = 7;
    EXPECT_EQ(boxes(draw().panes[0]).size(), 2u);
}

TEST_F(ChartTest, UnplacedLessonsShowOnlyForOneDrawingOfTheFiftyTwoWeekView) {
    // Lesson 1 is placed and blue. Lesson 2 is unplaced (day 0) and green.
    add_lesson(1, QStringLiteral("001X"), QStringLiteral("2336"), 1);
    add_lesson(2, QStringLiteral("001X"), QStringLiteral("2337"), 0);
    WeekOverviewState& s = ts.session.week_overview;
    const auto colours = [this](const WeekOverviewDrawing& d) {
        std::vector<int32_t> out;
        for (const DrawnShape& b : boxes(d.panes[0])) out.push_back(b.colour);
        return out;
    };
    // The flag shows only the unplaced lesson, and the drawing clears it, so the next drawing
    // shows the placed one again.
    s.show_unplaced = true;
    EXPECT_EQ(colours(draw()), std::vector<int32_t>{0x00FF00});
    EXPECT_FALSE(s.show_unplaced);
    EXPECT_EQ(colours(draw()), std::vector<int32_t>{0x0000FF});

    // The zoomed view and the single column outside weekly scheduling draw no boxes while the flag
    // is set.
    show_weeks(row_of(2336), 8);
    s.show_unplaced = true;
    EXPECT_TRUE(colours(draw()).empty());
    ts.session.settings.weekly_mode = 0;
    show_weeks(0, 1);
    s.show_unplaced = true;
    EXPECT_TRUE(colours(draw()).empty());
    // In the single column the flag still lasts one drawing: the next drawing shows the placed
    // lesson.
    EXPECT_EQ(colours(draw()), std::vector<int32_t>{0x0000FF});
}

TEST_F(ChartTest, OutsideWeeklySchedulingOneColumnWithDayLettersAndNoYear) {
    ts.session.settings.weekly_mode = 0;
    show_weeks(0, 1);
    add_lesson(1, QStringLiteral("001X"), QStringLiteral("2399"), 3);
    const WeekOverviewDrawing d = draw();
    EXPECT_TRUE(d.panes[0].year_label.isEmpty());
    const std::vector<QString> header = texts(d.panes[0].frame);
    EXPECT_EQ(header[0], QStringLiteral("M"));
    EXPECT_EQ(header[4], QStringLiteral("F"));
    ASSERT_EQ(boxes(d.panes[0]).size(), 1u);
    // The day-3 lesson is drawn in the third of five day columns, two fifths of the chart width
    // in.
    EXPECT_DOUBLE_EQ(boxes(d.panes[0])[0].x1, 2 * 11190 * 0.999 / 5);
}

TEST_F(ChartTest, PanesOfShortListsLabelsAndTheYear) {
    const WeekOverviewDrawing d = draw({true, true, true});
    ASSERT_EQ(d.panes.size(), 3u);
    // Each pane is as tall as its list: three classes, or one room.
    EXPECT_DOUBLE_EQ(d.panes[0].chart_height, 3 * row);
    EXPECT_DOUBLE_EQ(d.panes[2].chart_height, row);
    EXPECT_EQ(d.panes[0].year_label, QStringLiteral("2023"));
    // Row labels end 0.004 of the frame's width left of the chart; underscores become blanks.
    const std::vector<QString> labels = texts(d.panes[2].frame);
    EXPECT_EQ(labels.back(), QStringLiteral("R 1"));
    // R 1 is 300 wide by the fixture's text measure, so it starts 300 plus the gap left of 1020.
    // Its top, 240, is the space each frame keeps above its chart.
    EXPECT_DOUBLE_EQ(d.panes[2].frame.back().x1, 1020 - 300 - 0.004 * 12225);
    EXPECT_DOUBLE_EQ(d.panes[2].frame.back().y1, 240);

    const WeekOverviewLayout layout = layout_week_overview({3 * row, 2 * row, row}, geometry, row);
    // A frame is 240 above the chart, plus the chart, plus 90 below, and frames are one row apart.
    EXPECT_DOUBLE_EQ(layout.frame_heights[0], 240 + 3 * row + 90);
    EXPECT_DOUBLE_EQ(layout.frame_tops[1], 240 + layout.frame_heights[0] + row);
    // Short panes leave the buttons taller than the panes: the window keeps them whole.
    EXPECT_DOUBLE_EQ(layout.window_height, -15 + 4050 + 4 * row);
    // With full 4500 panes each frame is 4830 tall, and the window height follows the frames.
    EXPECT_DOUBLE_EQ(layout_week_overview({4500, 4500, 4500}, geometry, row).window_height,
                     240 + 2 * (4830 + row) + 4830 + 4 * row);

    show_weeks(row_of(501), 52);
    // A range starting at week 501 is labelled with its own year.
    EXPECT_EQ(draw().panes[0].year_label, QStringLiteral("2005"));
}

TEST_F(ChartTest, StaffBeyondTheHundredthAreDrawnWhenScrolledIntoView) {
    Timetable& t = ts.session.timetable;
    for (int n = 1; n <= 130; ++n) t.staff_signatures[n] = QStringLiteral("S%1").arg(n);
    t.staff_count = 130;
    // The lesson has no class and has staff 120.
    add_lesson(1, {}, QStringLiteral("2336"), 1, 0, QStringLiteral("120X"));
    const WeekOverviewDrawing d = draw({false, true, false}, {106, 1, 1});
    const std::vector<DrawnShape> b = boxes(d.panes[0]);
    ASSERT_EQ(b.size(), 1u);
    // Staff 120 is 14 rows below S106, the first staff shown.
    EXPECT_DOUBLE_EQ(b[0].y1, 14 * row);
    // Index 52 is the first row label.
    EXPECT_EQ(texts(d.panes[0].frame)[52], QStringLiteral("S106"));
}

TEST_F(ChartTest, ATickedKindWithAnEmptyListGetsNoPaneAndIsNotCountedByTheMouse) {
    // With no classes, the ticked class pane is dropped.
    ts.session.timetable.class_count = 0;
    add_lesson(1, {}, QStringLiteral("2336"), 1, 0, QStringLiteral("002X"));
    const OverviewTicks ticks{true, true, false};
    EXPECT_EQ(overview_pane_kinds(ts.session.timetable, ticks), std::vector<int>{overview_staff});
    const WeekOverviewDrawing d = draw(ticks);
    ASSERT_EQ(d.panes.size(), 1u);
    EXPECT_EQ(d.panes[0].kind, overview_staff);
    EXPECT_EQ(boxes(d.panes[0]).size(), 1u);

    ts.session.view.view_kind = view_staff;
    QStringList object_texts;
    ts.session.main_window.set_object_box_text = [&](const QString& text) { object_texts << text; };
    // Pane 0 is now the staff pane. y 200 falls in the second row (180 to 360), so staff BB is
    // chosen, and from a staff view no drag starts.
    press_week_overview(ts.session, ticks, 0, 10, 200, 11190, 1);
    EXPECT_EQ(object_texts, QStringList{QStringLiteral("BB")});
    EXPECT_EQ(ts.session.timetable.current_staff, 2);
    EXPECT_FALSE(ts.session.overview_drag_active);
}

// Ten lessons are drawn in two panes, yet each lesson's weeks are checked once, not once per pane.
TEST_F(ChartTest, EachLessonsWeeksAreTestedOncePerDrawing) {
    for (int n = 0; n < 10; ++n)
        add_lesson(1, QStringLiteral("001X"), QStringLiteral("2336"), 1, 0, QStringLiteral("001X"));
    EXPECT_EQ(draw({true, true, false}).week_tests, 10);
}

// The main window's hooks as a press calls them.
class PressTest : public ChartTest {
protected:
    PressTest() {
        MainWindowHooks& h = ts.session.main_window;
        // The kind hook also stores the text, so the view's kind text follows the press.
        h.set_view_kind_text = [this](const QString& text) {
            calls << QStringLiteral("kind ") + text;
            ts.session.view.view_kind_text = text;
        };
        h.apply_view_kind = [this] { calls << QStringLiteral("apply"); };
        h.set_object_box_text = [this](const QString& text) { calls << QStringLiteral("object ") + text; };
        h.show_week_code = [this](int week) { calls << QStringLiteral("week %1").arg(week); };
    }
    QStringList calls;
};

TEST_F(PressTest, APressSelectsTheEntityAndTheWeekInTheMainWindow) {
    const OverviewTicks all{true, true, true};
    // In these cases y 2*180+5 is class 3A and y 180 is the second staff row, BB. y 1000 is below
    // the only room, yet R_1 is still chosen. Only the class pane from a class view also calls
    // apply, and a cross timetable only moves the week.
    const struct {
        const char* name;
        int16_t view_kind;
        QString kind_text;
        int pane;
        double y;
        QStringList calls;
        bool drag;
    } cases[] = {
        {"class pane from a class view",
         view_class,
         QStringLiteral("Klasser"),
         0,
         2 * 180 + 5,
         {QStringLiteral("kind Klasser"), QStringLiteral("apply"), QStringLiteral("object 3A"),
          QStringLiteral("week 2336")},
         true},
        {"staff pane from a class view",
         view_class,
         QStringLiteral("Klasser"),
         1,
         180,
         {QStringLiteral("kind Personal"), QStringLiteral("object BB"), QStringLiteral("week 2336")},
         false},
        {"room pane below its last row",
         view_staff,
         QStringLiteral("Personal"),
         2,
         1000,
         {QStringLiteral("kind Salar"), QStringLiteral("object R_1"), QStringLiteral("week 2336")},
         false},
        {"class pane from a cross timetable", view_cross, QString(), 0, 0, {QStringLiteral("week 2336")}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        calls.clear();
        ts.session.overview_drag_active = false;
        ts.session.view.view_kind = c.view_kind;
        ts.session.view.view_kind_text = c.kind_text;
        // x at 2.5 of 52 columns is the middle of the third column, week 2336, in every case.
        const OverviewPress press = press_week_overview(ts.session, all, c.pane, 2.5 * 11190 / 52, c.y, 11190, 1);
        EXPECT_EQ(calls, c.calls);
        EXPECT_EQ(ts.session.view.current_week, 2336);
        EXPECT_EQ(press.drag, c.drag);
        EXPECT_EQ(ts.session.overview_drag_active, c.drag);
    }
    // Each pane's selection stays after the later presses.
    EXPECT_EQ(ts.session.timetable.current_class, 3);
    EXPECT_EQ(ts.session.timetable.current_staff, 2);
    EXPECT_EQ(ts.session.timetable.current_room, 1);

    // Outside weekly scheduling a press only selects.
    calls.clear();
    ts.session.overview_drag_active = false;
    ts.session.view.view_kind = view_class;
    // x 10 and y 10 pick 1A. No week is shown and no drag starts.
    show_weeks(0, 1);
    EXPECT_FALSE(press_week_overview(ts.session, all, 0, 10, 10, 11190, 1).drag);
    EXPECT_EQ(calls, (QStringList{QStringLiteral("kind Klasser"), QStringLiteral("object 1A")}));
    EXPECT_FALSE(ts.session.overview_drag_active);
}

TEST_F(PressTest, ADragAcrossWeekColumnsOpensTheQuickLessonDialogWithItsWeeks) {
    show_weeks(row_of(2410), 8);
    const double width = 11190;
    const double step = width / 8;  // 1398.75
    const struct {
        const char* name;
        double press, release;
        QStringList opened;
    } cases[] = {
        {"three weeks", 100, 4000, {QStringLiteral("2410-2412")}},
        {"a move under 0.7 of a column", 100, 900, {}},
        {"right to left over the same columns", 4100, 30, {QStringLiteral("2410-2412")}},
        {"one week", 1450, 2700, {QStringLiteral("2411")}},
        {"beyond the chart", 7000, 20000, {QStringLiteral("2415-2417")}},
    };
    // The dialog gets the weeks of the columns from press to release. 100 and 4000 fall in columns
    // 0 and 2 (4000/1398.75 = 2.86). A move of 800 is under 0.7 of 1398.75 (979), so nothing
    // opens. Right to left gives the same range. A release past the chart stops at the last
    // column, so 7000..20000 gives 2415-2417.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ts.windows.calls.clear();
        QStringList opened;
        ts.windows.on_quick_lesson_dialog = [&](const QString& weeks) { opened << weeks; };
        const OverviewPress press = press_week_overview(ts.session, {true, false, false}, 0, c.press, 10, width, 1);
        ASSERT_TRUE(press.drag);
        // The drag box starts 0.05 of a row below the row top.
        EXPECT_DOUBLE_EQ(press.box.top, 0.05 * 180);
        const OverviewDragBox box = move_overview_drag(ts.session.week_overview, c.release, step);
        release_overview_drag(ts.session, c.release, box.width, width);
        EXPECT_EQ(opened, c.opened);
        EXPECT_FALSE(ts.session.overview_drag_active);
    }
    // The snapped start: the box of the short move is 830 twips wide.
    ts.session.week_overview.drag_start_x = 100;
    // 830.06 is 900 less 69.94, which is 0.05 of a column. So the start snaps to 0.05 of a column
    // right of its column's edge.
    EXPECT_NEAR(move_overview_drag(ts.session.week_overview, 900, step).width, 830.06, 0.01);
}

}  // namespace
