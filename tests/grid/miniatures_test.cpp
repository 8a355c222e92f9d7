/*
 * Tests the miniature timetables drawn beside a grid. draw_miniature_timetables returns a
 * MiniatureDrawing and updates a MiniatureState that later calls and clicks read, while
 * miniature_line, lessons_in_drawing_order and miniature_box_top are also checked on their own.
 * The fixture builds a session of 20 classes and 20 staff, sets the window and panel sizes the
 * drawing scales from, and appends lessons to the lesson table. Each test puts lessons and
 * settings through draw, then inspects the state counters or the shapes grouped by kind.
 */
#include "grid/miniatures.h"
#include "model/fixed_tables.h"
#include "model/text_helpers.h"
#include "support/test_session.h"

#include <gtest/gtest.h>

namespace {

// A school of 20 classes and 20 staff members (S1 .. S20) on a window laid
// out 15360 x 11520 twips, one panel of 8000 twips.
class MiniatureTest : public ::testing::Test {
protected:
    MiniatureTest() {
        Timetable& t = ts.session.timetable;
        for (int i = 1; i <= 20; ++i) {
            t.class_designations[i] = QStringLiteral("K%1").arg(i);
            t.staff_signatures[i] = QStringLiteral("S%1").arg(i);
        }
        t.class_count = 20;
        t.staff_count = 20;
        t.subject_count = 3;
        ViewState& v = ts.session.view;
        // The height 11520 is the base of every expected miniature height below: one miniature is
        // 11520 * 0.276 / divisor twips tall.
        v.layout_width = 15360;
        v.layout_height = 11520;
        v.grid_full_height = 8000;
        v.upper_grid_height = 8000;
        v.view_kind = view_staff;
        v.upper.view_kind = view_staff;
        // The two column rectangles differ in top, 600 against 9000, so the view test can tell
        // from frame_top which grid the frame was placed beside.
        input.upper_column = {1000, 600, 1300, 8000};
        input.lower_column = {1000, 9000, 1300, 3900};
        input.frame_width = 2490;
        input.scroll_bar_width = 255;
    }

    // Appends a lesson at lesson_count + 1 and returns its number, so a test that resets
    // lesson_count to 0 gets lesson 1 again; the values are narrowed to int16_t when stored.
    int add_lesson(const QString& classes, const QString& staff, int day, int start = 97, int length = 60,
                   int group_code = 0, int subject = 1) {
        Timetable& t = ts.session.timetable;
        // Pre-increment makes the first lesson number 1, so the fixture never writes row 0 of the
        // lesson tables.
        const int n = ++t.lesson_count;
        t.lesson_table[n][col_subject] = static_cast<int16_t>(subject);
        t.lesson_table[n][col_length] = static_cast<int16_t>(length);
        t.lesson_table[n][col_day] = static_cast<int16_t>(day);
        t.lesson_table[n][col_start] = static_cast<int16_t>(start);
        t.lesson_table[n][col_group_code] = static_cast<int16_t>(group_code);
        t.lesson_classes[n] = classes;
        t.lesson_staff[n] = staff;
        return n;
    }

    // Concatenates the entity codes for first to first + count - 1, so codes(1, 15) puts staff 1
    // to 15 on a single lesson.
    static QString codes(int first, int count) {
        QString text;
        for (int i = first; i < first + count; ++i) text += make_entity_code(i);
        return text;
    }

    // A missing drawing is recorded as a failure, but an empty MiniatureDrawing is still returned
    // so the test runs on instead of throwing from value().
    MiniatureDrawing draw(int lesson) {
        const auto drawing = draw_miniature_timetables(ts.session, state, input, lesson);
        EXPECT_TRUE(drawing.has_value());
        return drawing.value_or(MiniatureDrawing{});
    }

    // Keeps the shapes in drawing order, which the tests depend on when they take the first fill
    // as the background and the shaded fills in day order.
    static std::vector<DrawnShape> of_kind(const MiniatureDrawing& d, DrawnShape::Kind kind) {
        std::vector<DrawnShape> shapes;
        for (const DrawnShape& s : d.shapes)
            if (s.kind == kind) shapes.push_back(s);
        return shapes;
    }

    TestSession ts;
    MiniatureState state;
    MiniatureInput input;
};

// With 15 staff on the lesson, 12 miniatures are drawn and the last shape reports the other 3;
// with all_miniatures set, the count is taken over all 20 staff.
TEST_F(MiniatureTest, AtMostTwelveMiniaturesWithTheNumberLeftOut) {
    const int lesson = add_lesson(QStringLiteral("001X"), codes(1, 15), 1);
    MiniatureDrawing d = draw(lesson);
    ASSERT_TRUE(d.shown);
    EXPECT_EQ(state.miniature_count, 12);
    EXPECT_EQ(state.miniature_lesson, lesson);
    // The lesson's staff are listed in order from 1, so the twelfth miniature belongs to staff 12.
    EXPECT_EQ(state.miniature_staff[12], 12);
    ASSERT_FALSE(d.shapes.empty());
    EXPECT_EQ(d.shapes.back().text, "3 schema(n) ej visade");

    // All staff members: 20, of which 8 left out; the lesson passed as 0 stays shown.
    input.all_miniatures = true;
    // Passing 0 does not clear miniature_lesson; the state keeps the lesson from the previous
    // call.
    d = draw(0);
    EXPECT_EQ(state.miniature_lesson, lesson);
    EXPECT_EQ(d.shapes.back().text, "8 schema(n) ej visade");

    // Twelve staff members leave nobody out.
    ts.session.timetable.lesson_staff[lesson] = codes(1, 12);
    input.all_miniatures = false;
    d = draw(lesson);
    EXPECT_FALSE(d.shapes.back().text.contains(QLatin1String("ej visade")));
}

// With 4 staff the split view raises the divisor from 2 to 3 and leaves 2 scroll steps, while 7
// staff at divisor 3 need 5 steps even in a single view.
TEST_F(MiniatureTest, SizeDivisorAndScrollRangeFollowTheCountAndTheSplitView) {
    const struct {
        int staff;
        bool split;
        int divisor;
        int scroll_maximum;
    } cases[] = {
        {2, false, 2, 0}, {2, true, 2, 0}, {4, false, 2, 0}, {4, true, 3, 2},
        {5, false, 3, 0}, {5, true, 3, 3}, {7, false, 3, 5},
    };
    for (const auto& c : cases) {
        ts.session.view.upper_grid_height = c.split ? 3920 : 8000;
        ts.session.view.split_view_state = c.split ? 1 : 0;
        // Resetting lesson_count makes each case draw a fresh lesson 1 instead of adding to the
        // earlier ones.
        ts.session.timetable.lesson_count = 0;
        const MiniatureDrawing d = draw(add_lesson(QStringLiteral("001X"), codes(1, c.staff), 1));
        SCOPED_TRACE(testing::Message() << c.staff << (c.split ? " split" : " single"));
        EXPECT_EQ(state.miniature_size_divisor, c.divisor);
        EXPECT_EQ(d.scroll_maximum, c.scroll_maximum);
        // For 5 staff at divisor 3 the box is 5 * 8000 / 6, about 6666.7 twips, which is more than
        // one panel and so needs scrolling.
        EXPECT_DOUBLE_EQ(d.box.height, c.staff * 8000.0 / (2 * c.divisor));
        // Miniature j's top is nearest(((j - 1) * 1.28 + 0.28) * H), H = 11520 * 0.276 / divisor.
        const double H = 11520 * 0.276 / c.divisor;
        // For 2 staff at divisor 2, H = 1589.76, the last top is nearest(1.56 * 1589.76) = 2480,
        // and the bottom is nearest(2480 + 1589.76) = 4070.
        EXPECT_FLOAT_EQ(state.miniature_bottom, std::nearbyint(std::nearbyint(((c.staff - 1) * 1.28 + 0.28) * H) + H));
    }
}

TEST_F(MiniatureTest, HalfDaysOffAreShaded) {
    // Tuesday "01" (no forenoon), Wednesday "00", Thursday "10", Friday "11".
    ts.session.timetable.staff_conditions[1] = QStringLiteral("110100101111115");
    // Day 0 is given so that no lesson box is drawn in any shaded day.
    const MiniatureDrawing d = draw(add_lesson(QStringLiteral("001X"), QStringLiteral("001X"), 0));
    const std::vector<DrawnShape> fills = of_kind(d, DrawnShape::Kind::Fill);
    std::vector<DrawnShape> shaded;
    for (const DrawnShape& s : fills)
        if (s.colour == day_off_colour) shaded.push_back(s);
    ASSERT_EQ(shaded.size(), 3u);
    const DrawnShape& background = fills.front();
    // Half of the miniature height H = 1589.76 puts the middle 794.88 twips below the top, which
    // separates the upper and lower half-day fills.
    const double middle = background.y1 + 11520 * 0.276 / 2 / 2;
    const double tuesday = shaded[0].x1;
    EXPECT_GT(tuesday, background.x1);
    EXPECT_DOUBLE_EQ(shaded[0].y1, background.y1);  // Tuesday, upper half
    EXPECT_DOUBLE_EQ(shaded[0].y2, middle);
    EXPECT_GT(shaded[1].x1, tuesday);  // Wednesday, whole day
    EXPECT_DOUBLE_EQ(shaded[1].y1, background.y1);
    EXPECT_DOUBLE_EQ(shaded[1].y2, background.y2);
    EXPECT_DOUBLE_EQ(shaded[2].y1, middle);  // Thursday, lower half
    EXPECT_DOUBLE_EQ(shaded[2].y2, background.y2);
}

// Group code 12 divides the lesson among classes only, and 112 divides it among staff too; only
// the second box is narrowed, to half a day's width.
TEST_F(MiniatureTest, ALessonDividedForClassesTakesTheWholeDayAndOneDividedForStaffItsPart) {
    ts.session.timetable.lesson_count = 0;
    add_lesson(QStringLiteral("001X"), QStringLiteral("001X"), 2, 97, 60, 12);   // classes only, part "2 AV 2"
    add_lesson(QStringLiteral("001X"), QStringLiteral("001X"), 3, 97, 60, 112);  // also staff
    const MiniatureDrawing d = draw(1);
    const std::vector<DrawnShape> boxes = of_kind(d, DrawnShape::Kind::Box);
    ASSERT_EQ(boxes.size(), 2u);
    const double U = reported_twips(d.box.width) * 0.19;  // a day's width with five days
    EXPECT_NEAR(boxes[0].x2 - boxes[0].x1, U, 1e-6);
    EXPECT_NEAR(boxes[1].x2 - boxes[1].x1, U / 2, 1e-6);
    // An hour from the day's start is 12 of the day's 108 slots of the miniature's height.
    const double H = 11520 * 0.276 / 2;
    // With H = 1589.76, a 60-length lesson's box is 12 * 1589.76 / 108 = 176.64 twips tall.
    EXPECT_NEAR(boxes[0].y2 - boxes[0].y1, 12 * H / 108, 1e-6);
}

// The miniatures need a week timetable beside them; in split view the frame follows whichever
// panel shows one.
TEST_F(MiniatureTest, TheyStandBesideAGridOfAWeekTimetable) {
    ViewState& v = ts.session.view;
    const int lesson = add_lesson(QStringLiteral("001X"), QStringLiteral("001X"), 1);
    v.view_kind = view_cross;
    v.upper.view_kind = view_cross;
    EXPECT_FALSE(draw(lesson).shown);  // a cross timetable alone

    v.split_view_state = 1;
    v.lower.view_kind = view_class;
    MiniatureDrawing d = draw(lesson);
    ASSERT_TRUE(d.shown);
    EXPECT_EQ(d.frame_top, input.lower_column.top);
    EXPECT_EQ(d.frame_height, input.lower_column.height);

    // The lower panel active with a cross timetable: beside the upper grid's week timetable.
    v.upper.view_kind = view_class;
    v.lower.view_kind = view_cross;
    v.split_view_state = 2;
    d = draw(lesson);
    EXPECT_EQ(d.frame_top, input.upper_column.top);

    // A lesson without staff shows nothing, unless all staff are shown.
    ts.session.timetable.lesson_staff[lesson] = QStringLiteral("000X");
    EXPECT_FALSE(draw(lesson).shown);
    input.all_miniatures = true;
    EXPECT_TRUE(draw(lesson).shown);
}

// A day_end of 0 gives no drawing at all and leaves miniature_lesson at 0, while a day of zero
// length still draws miniatures but no lesson boxes.
TEST_F(MiniatureTest, NothingWithoutSettingsAndNoLessonBoxesInADayWithoutLength) {
    const int lesson = add_lesson(QStringLiteral("001X"), QStringLiteral("001X"), 1);
    ts.session.settings.day_end = 0;
    EXPECT_FALSE(draw_miniature_timetables(ts.session, state, input, lesson).has_value());
    EXPECT_EQ(state.miniature_lesson, 0);

    ts.session.settings.day_end = ts.session.settings.day_start;
    const MiniatureDrawing d = draw(lesson);
    EXPECT_TRUE(d.shown);
    EXPECT_TRUE(of_kind(d, DrawnShape::Kind::Box).empty());
    // Even without boxes the figure line is written, here with 1/1 and a deviation of 0.
    EXPECT_EQ(of_kind(d, DrawnShape::Kind::Text).front().text, "S1 1/1  0 ");
}

// The lessons are added as subjects 1, 3, 2, so the expected order 3, 2, 1 puts the subject of
// kind -1 first, the unchecked subject next and the ordinary one last.
TEST_F(MiniatureTest, LessonsOfWorkingTimeAndUncheckedSubjectsAreDrawnFirst) {
    Timetable& t = ts.session.timetable;
    t.subject_kinds[2] = -1;
    t.subject_no_collision_check[3] = 1;
    add_lesson(QStringLiteral("001X"), QStringLiteral("001X"), 1, 97, 60, 0, 1);
    add_lesson(QStringLiteral("001X"), QStringLiteral("001X"), 1, 97, 60, 0, 3);
    add_lesson(QStringLiteral("001X"), QStringLiteral("001X"), 1, 97, 60, 0, 2);
    EXPECT_EQ(lessons_in_drawing_order(t), (std::vector<int>{3, 2, 1}));
}

// Each case feeds MiniatureFigures straight into miniature_line; the rounding cases send halves to
// the even neighbour, so -0.5 becomes 0, 1.5 becomes 2, 2.5 becomes 2 and -2.5 becomes -2.
TEST_F(MiniatureTest, TheLineOfFigures) {
    Settings& s = ts.session.settings;
    ViewState& v = ts.session.view;
    Timetable& t = ts.session.timetable;
    t.staff_conditions[1] = QStringLiteral("111111111111115");
    t.staff_conditions[2] = QStringLiteral("001111111111115");
    t.staff_conditions[3] = QStringLiteral("011111111111115");
    // L, LP, LD, T, TP, TD; E = nearest(LP - TP / T * L), in a cross timetable
    // F = nearest(LD - A * days * TD / T) with A = 2L / (f * w).
    const struct {
        int staff;
        MiniatureFigures figures;
        int view_kind;
        const char* line;
    } cases[] = {
        {1, {3, 1, 0, 2, 1, 0}, view_staff, "S1 1/3  0 "},  // E -0.5 goes to 0
        {1, {3, 3, 0, 2, 1, 0}, view_staff, "S1 3/3  +2"},  // 1.5 to 2
        {1, {5, 5, 0, 2, 1, 0}, view_staff, "S1 5/5  +2"},  // 2.5 to 2
        {1, {4, 0, 0, 1, 1, 0}, view_staff, "S1 0/4 -4 "},
        {1, {3, 1, 0, 0, 0, 0}, view_staff, "S1 1/3"},            // no lessons in the school
        {1, {5, 5, 3, 4, 4, 2}, view_cross, "S1 5/5  0  (0)"},    // F 0.5 to 0
        {1, {5, 5, 4, 4, 4, 2}, view_cross, "S1 5/5  0  (+2)"},   // 1.5 to 2
        {1, {5, 5, 0, 4, 4, 2}, view_cross, "S1 5/5  0  (-2)"},   // -2.5 to -2
        {2, {5, 5, 0, 4, 4, 2}, view_cross, "S2 5/5  0 "},        // Monday off: no day deviation
        {3, {9, 9, 2, 10, 10, 5}, view_cross, "S3 9/9  0  (0)"},  // half a day: f 2, w 9, F -0.5
    };
    // current_day chooses the day whose conditions decide whether the bracketed day deviation is
    // shown.
    v.current_day = 1;
    for (const auto& c : cases) {
        v.view_kind = static_cast<int16_t>(c.view_kind);
        EXPECT_EQ(miniature_line(ts.session, c.staff, c.figures), c.line) << c.line;
    }

    // weekly_mode drops the deviation and keeps LP/L, and staff_only_mode then drops the figures
    // too, leaving only the signature and a space.
    s.weekly_mode = 1;
    EXPECT_EQ(miniature_line(ts.session, 1, cases[1].figures), "S1 3/3");
    s.staff_only_mode = 1;
    EXPECT_EQ(miniature_line(ts.session, 1, cases[1].figures), "S1 ");
}

TEST_F(MiniatureTest, AWishTextWithAnObsLineMarksTheLine) {
    Timetable& t = ts.session.timetable;
    t.staff_detail_count = 2;
    // Details are matched by signature, not by index, so entry 1 belongs to S2.
    t.staff_details[1] = {QStringLiteral("S2"), {}, {}, QStringLiteral("OBS\r\nEJ MÅN")};
    t.staff_details[2] = {QStringLiteral("S1"), {}, {}, QStringLiteral("EJ MÅN OBS")};
    ts.session.settings.staff_only_mode = 1;
    // Only the text whose first line is OBS adds the asterisk; OBS after other words on the same
    // line does not.
    EXPECT_EQ(miniature_line(ts.session, 2, {}), "S2  *");
    EXPECT_EQ(miniature_line(ts.session, 1, {}), "S1 ");
}

TEST_F(MiniatureTest, ScrollingMovesTheBoxInsideItsFrame) {
    // The box moves up by its overflow over the frame in proportion to the scroll position: (12000
    // - 8000) * 5 / 10 gives -2000, and a zero maximum leaves it at 0.
    EXPECT_EQ(miniature_box_top(12000, 8000, 0, 0), 0);
    EXPECT_EQ(miniature_box_top(12000, 8000, 5, 10), -2000);
    EXPECT_EQ(miniature_box_top(12000, 8000, 10, 10), -4000);
}

}  // namespace
