/*
 * Tests marking a time range in a timetable's day column with the mouse, and what that range is
 * then used for. Each test drives the fixture's press, extend and release helpers. These carry
 * DayColumnMarking state across the calls, and a release hands the finished range to a callback
 * that stores it in menu_range. The captured MarkedRange feeds the listing, block, create and
 * menu-state functions. Their effects are checked against the lesson table, the dialog and window
 * recorders, and the undo store. Positions are in twips measured down from the top of an
 * 8.00–17.00 column.
 */
#include "editing/lesson_dialog_openers.h"
#include "grid_editing/marking.h"
#include "grid_editing/menu_school.h"
#include "placement_rules/undo_store.h"

#include <gtest/gtest.h>
#include <optional>
#include <vector>

namespace {

constexpr double slot_twips = 30;            // twips per 5-minute slot
constexpr double height = 108 * slot_twips;  // 8.00-17.00

// Builds a panel selection; the fixture's upper panel decides how a column maps to a day and which
// entity a marking belongs to.
ViewSelection panel(int16_t kind, int16_t day, int16_t class_) {
    ViewSelection selection;
    selection.view_kind = kind;
    selection.day = day;
    selection.class_ = class_;
    return selection;
}

// Twips from the column's top of a time of day.
double y_of(int hours, int minutes) { return (at(hours, minutes) - at(8, 0)) * slot_twips; }

// The upper grid shows 7A's class timetable.
struct MarkingTest : ::testing::Test, MenuSchool {
    // Holds the press and drag state between helper calls, including the marker flag and the free
    // gap stored by a hover.
    DayColumnMarking marking;
    // Set only when a release would open the marking menu; tests reset it, or check that it stays
    // empty.
    std::optional<MarkedRange> menu_range;

    // At 30 twips per slot, y_of(9, 0) is 12 slots × 30 = 360 twips, so the helpers' heights fall
    // on slot boundaries.
    MarkingTest() {
        s.view.slot_height = static_cast<float>(slot_twips);
        // Class view on class 1 (7A): in these tests column 1 gives day 2 and column 2 gives day
        // 3.
        s.view.upper = panel(view_class, 0, 1);
    }

    // Every press uses the full 3240-twip column height; header_tag only matters for
    // cross-timetable columns.
    DayColumnPressResult press(double y, int column = 1, bool right = false, const QString& tag = {}) {
        return press_day_column(
            s, marking,
            {.column = column, .y = y, .column_height = height, .header_tag = tag, .right_button = right});
    }
    void release() {
        // The callback stands in for opening the marking menu and records the range that menu
        // would get.
        release_day_column(s, marking, [this](const MarkedRange& r) { menu_range = r; });
    }
    // A press at one height dragged to the other and released.
    void mark(double from, double to, int column = 1, const QString& tag = {}) {
        press(from, column, false, tag);
        extend_marking(s, marking, to);
        release();
    }
    // With a subject set and both percentages at 100, a left press draws a lesson instead of
    // starting a plain marking, and staff "001X" goes onto each drawn lesson.
    void use_template(int subject) {
        s.marking.marking_template[col_subject] = static_cast<int16_t>(subject);
        s.marking.marking_template[col_class_percent] = 100;
        s.marking.marking_template[col_staff_percent] = 100;
        s.marking.marking_template_staff = QStringLiteral("001X");
    }
};

TEST_F(MarkingTest, HoverShowsTheFreeGapBetweenTheColumnsLabels) {
    // The labels cover 9.00–9.40 and 10.20–11.00, which leaves free gaps at 8.00–9.00, 9.40–10.20
    // and 11.00–17.00.
    const std::vector<LabelSpan> labels{{y_of(9, 0), y_of(9, 40)}, {y_of(10, 20), y_of(11, 0)}};
    const struct {
        double y;
        QString text;
    } cases[] = {
        {y_of(10, 0), " 9.40 - 10.20  (40 min)"},
        {y_of(8, 30), " 8.00 -  9.00  (60 min)"},
        {y_of(15, 0), "11.00 - 17.00  (360 min)"},
        {y_of(9, 20), ""},
    };
    for (const auto& c : cases) {
        // Preset each time so that every hover is seen to clear the described lesson.
        s.view.described_lesson = 5;
        EXPECT_EQ(hover_free_gap(s, marking, labels, c.y, height), c.text) << c.y;
        EXPECT_EQ(s.view.described_lesson, 0);
    }
    // The last case lies inside a label, so the stored gap ends up cleared.
    EXPECT_EQ(marking.free_gap_top, 0);
    EXPECT_EQ(marking.free_gap_bottom, 0);
}

TEST_F(MarkingTest, APressAndDragMarksWholeSlotsWithinTheColumn) {
    // 8.50 to 11.20 is 150 min, which is 30 slots. A drag to −500 stops at 8.00 and gives 10
    // slots; height + 500 stops at 17.00 and gives 98. Offsets of 7 and 8 twips stay inside their
    // slots.
    const struct {
        double from;
        double to;
        int start;
        int slot_count;
    } cases[] = {
        {y_of(8, 50), y_of(11, 20), at(8, 50), 30},
        {y_of(11, 20), y_of(8, 50), at(8, 50), 30},  // upwards
        {y_of(8, 50) + 7, y_of(11, 20) + 8, at(8, 50), 30},
        {y_of(8, 50), -500, at(8, 0), 10},
        {y_of(8, 50), height + 500, at(8, 50), 98},
        {y_of(8, 50), y_of(9, 0), at(8, 50), 2},
        // Half a slot down to the foot: the start and the length round up
        // apart, and the range still ends with the day.
        {2.5 * slot_twips, height + 500, at(8, 15), 105},
    };
    for (const auto& c : cases) {
        menu_range.reset();
        // Column 2, so every expected range is on day 3.
        mark(c.from, c.to, 2);
        ASSERT_TRUE(menu_range) << c.from << ' ' << c.to;
        EXPECT_EQ(*menu_range, (MarkedRange{.day = 3,
                                            .start = static_cast<int16_t>(c.start),
                                            .slot_count = static_cast<int16_t>(c.slot_count),
                                            .class_index = 1}));
        // Each release puts the mouse mode back to 0.
        EXPECT_EQ(s.view.day_column_mouse_mode, 0);
    }
    press(y_of(8, 50));
    // The drag returns the text shown while marking. A press at 2.5 slots (75 twips) rounds up to
    // 8.15, and the rest of the day is 105 slots, or 525 min.
    EXPECT_EQ(extend_marking(s, marking, y_of(11, 20)), " 8.50 - 11.20  (150 min)");
    press(2.5 * slot_twips);
    EXPECT_EQ(extend_marking(s, marking, height + 500), " 8.15 - 17.00  (525 min)");
}

TEST_F(MarkingTest, AClickOrASingleSlotShowsOnlyTheTimeAndOpensNoMenu) {
    // A bare press shows only its time and no marker.
    EXPECT_EQ(press(y_of(8, 50)).text, " 8.50");
    EXPECT_FALSE(marking.marker_visible);
    release();
    // An extend after the release, with nothing pressed.
    extend_marking(s, marking, y_of(8, 55));
    press(y_of(8, 50));
    extend_marking(s, marking, y_of(8, 55));
    // One slot past the press (8.50 to 8.55) shows the marker, but the release opens no menu and
    // hides the marker.
    EXPECT_TRUE(marking.marker_visible);
    release();
    EXPECT_FALSE(menu_range);
    EXPECT_FALSE(marking.marker_visible);

    // A right press without a template does nothing more either.
    press(y_of(8, 50), 1, true);
    release();
    EXPECT_FALSE(menu_range);
}

TEST_F(MarkingTest, ACrossTimetableColumnMarksItsEntityOnThePanelsDay) {
    // Cross view on day 4: the header tag, not the column, gives the entity, and the panel gives
    // the day.
    s.view.upper = panel(view_cross, 4, 0);
    const struct {
        const char* tag;
        MarkedRange range;
    } cases[] = {
        {"002XK", {.class_index = 2}},
        {"003XP", {.staff_index = 3}},
        {"001XS", {.room_index = 1}},
    };
    // In these cases the tag's leading number becomes the index; K fills class_index, P fills
    // staff_index and S fills room_index.
    for (const auto& c : cases) {
        mark(y_of(9, 0), y_of(10, 0), 0, c.tag);
        MarkedRange expected = c.range;
        expected.day = 4;
        expected.start = static_cast<int16_t>(at(9, 0));
        // 9.00 to 10.00 is 12 slots.
        expected.slot_count = 12;
        EXPECT_EQ(menu_range, expected) << c.tag;
    }
}

TEST_F(MarkingTest, TheListingsTryTheMarkedEntitysLessonsAndMoveNone) {
    add(1, "1", "1", "1", 2, at(9, 0), 40);   // 1: placed inside the marking
    add(1, "1", "2", "2", 3, at(9, 0), 120);  // 2: longer than the marking
    add(2, "1", "2", "2", 0, 0, 40);          // 3: unplaced, fits after lesson 1
    add(2, "1", "1", "3", 0, 0, 70);          // 4: unplaced, meets lesson 1 at every start
    add(2, "2", "3", "3", 0, 0, 40);          // 5: another class
    const std::vector<LessonRow> before(t.lesson_table.begin(), t.lesson_table.begin() + 6);
    // 20 slots is 100 min, so the marking covers 9.00–10.40 on day 2 for class 1.
    const MarkedRange range{.day = 2, .start = static_cast<int16_t>(at(9, 0)), .slot_count = 20, .class_index = 1};
    const auto marks = [&] {
        return QList<int>{t.listing_marks[1], t.listing_marks[2], t.listing_marks[3], t.listing_marks[4],
                          t.listing_marks[5]};
    };

    // The unplaced listing marks only lesson 3, whose 40 min fit at 9.40–10.20 after lesson 1.
    // Lesson 4's 70 min exceed the 60 free minutes left.
    list_lessons_for_range(s, range, false);
    EXPECT_EQ(marks(), (QList<int>{0, 0, 1, 0, 0}));
    EXPECT_EQ(s.overview_list.heading, "Lektioner som kan läggas ut inom markeringen");
    // The placed listing marks lesson 1, which already lies inside the marking; lesson 2's 120 min
    // exceed 100.
    list_lessons_for_range(s, range, true);
    EXPECT_EQ(marks(), (QList<int>{1, 0, 0, 0, 0}));
    EXPECT_EQ(s.overview_list.heading, "Lektioner som kan flyttas till markeringen");
    EXPECT_EQ(s.view.overview_list_kind, "Begärd listning");

    // A student timetable marks no class, staff member or room.
    list_lessons_for_range(s, MarkedRange{.day = 2, .start = range.start, .slot_count = 20}, false);
    EXPECT_EQ(marks(), (QList<int>{0, 0, 0, 0, 0}));
    // Rows 0–5 are unchanged: listing only sets marks.
    EXPECT_EQ(std::vector<LessonRow>(t.lesson_table.begin(), t.lesson_table.begin() + 6), before);
}

TEST_F(MarkingTest, ABlockIsLaidForThisWeekOrAllWeeksAndNotKeptOverALesson) {
    // In weekly mode a block laid for this week records the current week.
    s.settings.weekly_mode = 1;
    s.view.current_week = 2634;
    add(1, "1", "1", "1", 2, at(9, 0), 40);
    // One undo entry, which laying a block leaves in place.
    push_undo(s, 1, undo_moved, 1);
    const MarkedRange busy{.day = 2, .start = static_cast<int16_t>(at(9, 0)), .slot_count = 4, .class_index = 1};
    // 9.00 for 4 slots overlaps lesson 1, so the block is refused with a message, no row is added
    // and nothing is marked modified.
    lay_block(s, busy, false);
    EXPECT_EQ(t.lesson_count, 1);
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages()[0].text, "Det ligger redan lektion(er) inom markeringen.");
    EXPECT_EQ(dialogs.messages()[0].title, "Skapa spärrmarkering");
    EXPECT_FALSE(s.modified);

    const MarkedRange free{.day = 2, .start = static_cast<int16_t>(at(13, 0)), .slot_count = 6};
    // For all weeks the week list stays empty; 6 slots give length 30, and a range with no class
    // gives "000X".
    lay_block(s, free, true);
    ASSERT_EQ(t.lesson_count, 2);
    EXPECT_EQ(t.lesson_table[2][col_subject], block_subject);
    EXPECT_EQ(t.lesson_table[2][col_length], 30);
    EXPECT_EQ(t.lesson_table[2][col_start], at(13, 0));
    EXPECT_EQ(t.lesson_table[2][col_lesson_id], 0);
    EXPECT_TRUE(t.lesson_weeks[2].isEmpty());
    EXPECT_EQ(t.lesson_classes[2], "000X");
    EXPECT_EQ(t.subject_designations[block_subject], "SPÄRR");

    lay_block(s, MarkedRange{.day = 3, .start = free.start, .slot_count = 6}, false);
    ASSERT_EQ(t.lesson_count, 3);
    EXPECT_EQ(t.lesson_weeks[3], "2634");
    // Laying blocks kept the undo entry pushed earlier.
    EXPECT_EQ(undo_entry_count(t), 1);
    EXPECT_TRUE(s.modified);
}

TEST_F(MarkingTest, ADrawnLessonIsKeptOnlyWhenTheCheckLetsItStandAndEmptiesTheUndoListEitherWay) {
    use_template(1);
    add(2, "1", "2", "2", 2, at(10, 0), 60);
    push_undo(s, 1, undo_moved, 1);
    // Drawn lessons take their ids counting up from this value.
    const int16_t id = s.settings.last_lesson_id;

    // Over 7A's lesson: refused.
    mark(y_of(9, 30), y_of(10, 30));
    // Drawing 9.30–10.30 over 7A's 10.00 lesson is refused: no row is added and no id is used, yet
    // the undo list is emptied anyway.
    EXPECT_EQ(t.lesson_count, 1);
    EXPECT_EQ(s.settings.last_lesson_id, id);
    EXPECT_EQ(undo_entry_count(t), 0);

    push_undo(s, 1, undo_moved, 1);
    // With a template, a left press starts drawing at once, showing the pickup display and setting
    // mouse mode 2.
    const DayColumnPressResult pressed = press(y_of(8, 0));
    EXPECT_TRUE(pressed.pickup_display);
    EXPECT_EQ(s.view.day_column_mouse_mode, 2);
    // 8.00 to 9.00 yields the 60-minute lesson checked below, and the release opens no menu.
    extend_marking(s, marking, y_of(9, 0));
    release();
    ASSERT_EQ(t.lesson_count, 2);
    EXPECT_FALSE(menu_range);
    EXPECT_EQ(t.lesson_table[2][col_subject], 1);
    EXPECT_EQ(t.lesson_table[2][col_day], 2);
    EXPECT_EQ(t.lesson_table[2][col_start], at(8, 0));
    EXPECT_EQ(t.lesson_table[2][col_length], 60);
    EXPECT_EQ(t.lesson_table[2][col_lesson_id], id + 1);
    EXPECT_EQ(s.settings.last_lesson_id, id + 1);
    EXPECT_EQ(t.lesson_classes[2], "001X");  // the class timetable's class
    EXPECT_EQ(t.lesson_staff[2], "001X");    // the template's staff
    EXPECT_EQ(undo_entry_count(t), 0);
    EXPECT_TRUE(s.modified);

    // A click draws nothing and leaves the undo list.
    push_undo(s, 1, undo_moved, 1);
    // A click with no drag.
    press(y_of(14, 0));
    release();
    EXPECT_EQ(t.lesson_count, 2);
    EXPECT_EQ(undo_entry_count(t), 1);
}

TEST_F(MarkingTest, ARightPressInAGapDrawsTheTemplateLessonOverTheWholeGap) {
    use_template(1);
    add(2, "1", "2", "2", 2, at(9, 0), 40);
    add(2, "1", "2", "2", 2, at(10, 20), 40);
    const std::vector<LabelSpan> labels{{y_of(9, 0), y_of(9, 40)}, {y_of(10, 20), y_of(11, 0)}};
    // The hover stores the 9.40–10.20 gap in marking, and the right press then fills that gap.
    hover_free_gap(s, marking, labels, y_of(10, 0), height);
    press(y_of(10, 0), 1, true);
    EXPECT_TRUE(marking.marker_visible);
    release();
    ASSERT_EQ(t.lesson_count, 3);
    // The new row 3 starts at the top of the gap and spans its 40 min.
    EXPECT_EQ(t.lesson_table[3][col_start], at(9, 40));
    EXPECT_EQ(t.lesson_table[3][col_length], 40);

    // Level with a label there is no gap: nothing is drawn.
    hover_free_gap(s, marking, labels, y_of(9, 20), height);
    // The hover inside a label left no gap, so this right press draws nothing.
    press(y_of(9, 20), 1, true);
    release();
    EXPECT_EQ(t.lesson_count, 3);
}

TEST_F(MarkingTest, WorkingTimeIsDrawnOnlyWhereStaffTimeIsShown) {
    use_template(4);
    // In a class timetable, subject 4 is refused before drawing starts: a message appears and the
    // mode stays 0.
    press(y_of(9, 0));
    EXPECT_EQ(s.view.day_column_mouse_mode, 0);
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages()[0].text,
              "Du har i Skapa/redigera valt arbetstid 'För markering'.\r\nArbetstid kan bara läggas ut i personalschema.");
    EXPECT_EQ(dialogs.messages()[0].title, "Lägg ut arbetstid");

    // In cross view on day 3 with a staff tag, drawing starts at the press. Row 1 gets day 3, but
    // it keeps the template's staff rather than the column's.
    s.view.upper = panel(view_cross, 3, 0);
    press(y_of(9, 0), 0, false, QStringLiteral("002XP"));
    EXPECT_EQ(s.view.day_column_mouse_mode, 2);
    EXPECT_EQ(t.lesson_staff[1], "001X");  // the template's staff stay
    EXPECT_EQ(t.lesson_table[1][col_day], 3);
}

TEST_F(MarkingTest, AFullTableRefusesDrawnLessonsShiftsAndBlocks) {
    // The table is already full. The press, the block and the mode-9 create each refuse with the
    // same message, giving three messages, and the count stays the same.
    t.lesson_count = max_lessons;
    use_template(1);
    press(y_of(9, 0));
    EXPECT_EQ(s.view.day_column_mouse_mode, 0);
    const MarkedRange range{.day = 1, .start = static_cast<int16_t>(at(9, 0)), .slot_count = 6};
    lay_block(s, range, false);
    s.settings.staff_only_mode = 9;
    t.current_staff = 1;
    t.current_subject = 1;
    create_lesson_in_range(s, range);
    EXPECT_EQ(t.lesson_count, max_lessons);
    ASSERT_EQ(dialogs.messages().size(), 3);
    for (const auto& m : dialogs.messages())
        EXPECT_EQ(m.text, "Programmet är dimensionerat för högst 4000 lektioner.");
}

TEST_F(MarkingTest, CreateInStaffOnlyModeNineMakesTheShiftAtOnce) {
    // Mode 9 builds the row at once from the current staff and subject, without opening a dialog.
    s.settings.staff_only_mode = 9;
    s.settings.weekly_mode = 1;
    s.view.current_week = 2634;
    t.current_staff = 2;
    t.current_subject = 4;
    // The free row carries old added students, which creating the lesson must clear.
    t.lesson_added_students[1] = QStringLiteral("OLD1");  // left in the free row
    create_lesson_in_range(s, {.day = 1, .start = static_cast<int16_t>(at(9, 0)), .slot_count = 6});
    ASSERT_EQ(t.lesson_count, 1);
    EXPECT_EQ(t.lesson_table[1][col_subject], 4);
    // 6 slots × 5 min gives 30 min.
    EXPECT_EQ(t.lesson_table[1][col_length], 30);
    EXPECT_EQ(t.lesson_table[1][col_class_percent], 100);
    EXPECT_EQ(t.lesson_staff[1], "002X");
    EXPECT_EQ(t.lesson_classes[1], "000X");
    EXPECT_EQ(t.lesson_weeks[1], "2634");
    EXPECT_TRUE(t.lesson_added_students[1].isEmpty());
    EXPECT_TRUE(windows.calls.isEmpty());
}

TEST_F(MarkingTest, CreateOtherwiseOpensTheLessonDialogPrefilledFromTheRange) {
    t.current_subject = 1;
    MarkedLessonFields shown;
    int mode = 0;
    // Records the prefilled fields and the mouse mode while the dialog is open, and sets
    // current_student so the reset afterwards can be seen.
    windows.on_lesson_dialog = [&](const MarkedLessonFields* f) {
        shown = *f;
        mode = s.view.day_column_mouse_mode;
        s.view.current_student = 9;
    };
    create_lesson_in_range(s, {.day = 2, .start = static_cast<int16_t>(at(9, 0)), .slot_count = 2, .class_index = 1});
    EXPECT_EQ(shown.classes, "7A");
    EXPECT_EQ(shown.staff, "");
    // 2 slots give "10", day 2 at 9.00 gives "TIS  9.00", and class 1 gives "7A"; staff is empty
    // because the range names none.
    EXPECT_EQ(shown.length, "10");
    EXPECT_EQ(shown.day_time, "TIS  9.00");
    // The mouse mode is 1 while the dialog is open.
    EXPECT_EQ(mode, 1);
    EXPECT_EQ(s.view.current_student, 0);
}

TEST_F(MarkingTest, TheMenuNamesShiftsInStaffOnlyModeAndOffersWhatApplies) {
    // By default the captions use lesson wording, and both listing and all-weeks are off.
    MarkingMenuState state = marking_menu_state(s);
    EXPECT_EQ(state.create_caption, "Skapa lektion här");
    EXPECT_EQ(state.list_unplaced_caption, "Lista lektioner som kan läggas ut här");
    EXPECT_FALSE(state.listing_enabled);
    EXPECT_FALSE(state.all_weeks_enabled);
    s.settings.staff_only_mode = 1;
    s.settings.weekly_mode = 1;
    add(1, "1", "1", "1", 0, 0, 40);
    // After turning on staff-only mode and weekly mode and adding one lesson, the captions use
    // shift wording and both options are enabled.
    state = marking_menu_state(s);
    EXPECT_EQ(state.create_caption, "Skapa pass här");
    EXPECT_EQ(state.list_placed_caption, "Lista pass som kan flyttas hit");
    EXPECT_TRUE(state.listing_enabled);
    EXPECT_TRUE(state.all_weeks_enabled);
}

}  // namespace
