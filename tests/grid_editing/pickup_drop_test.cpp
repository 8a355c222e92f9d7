#include "grid/list_boxes.h"
#include "grid_editing/collision_listing.h"
#include "grid_editing/drop.h"
#include "grid_editing/grid_slot.h"
#include "grid_editing/pickup.h"
#include "grid_editing/undo_list.h"
#include "model/entity_lists.h"
#include "model/text_helpers.h"
#include "placement_rules/undo_store.h"
#include "support/test_session.h"
#include "support/time_codes.h"

#include <gtest/gtest.h>
#include <functional>

namespace {

// Two classes, two staff members, two rooms, and MA, SV; lesson 1 is MA for
// 7A with ABC in A1 on Monday 8.00-9.00, lesson 2 SV for 7B with DEF in B2
// on Tuesday 10.00-11.00.
struct DragTest : ::testing::Test {
    TestSession ts;
    Session& s = ts.session;
    Timetable& t = s.timetable;
    DragState drag;

    DragTest() {
        set_list_texts(s, "MA\r\nSV\r\n", "7A\r\n7B\r\n", "ABC\r\nDEF\r\n", "A1\r\nB2\r\n");
        s.view.slot_height = slot;
        add(1, 1, 1, 1, 1, at(8, 0), 60);
        add(2, 2, 2, 2, 2, at(10, 0), 60);
        t.lesson_weeks[1] = QStringLiteral("34-40");
        t.lesson_added_students[1] = QStringLiteral("KEY1");
    }

    int add(int subject, int class_, int staff, int room, int day, int start, int length) {
        const int row = ++t.lesson_count;
        auto& r = t.lesson_table[row];
        r[col_subject] = static_cast<int16_t>(subject);
        r[col_day] = static_cast<int16_t>(day);
        r[col_start] = static_cast<int16_t>(start);
        r[col_length] = static_cast<int16_t>(length);
        r[col_lesson_id] = static_cast<int16_t>(row);
        t.lesson_classes[row] = make_entity_code(class_);
        t.lesson_staff[row] = make_entity_code(staff);
        t.lesson_rooms[row] = make_entity_code(room);
        return row;
    }

    // A press in the middle of a label of 60 minutes.
    PressResult press(int lesson, LabelPress p = {}) {
        p.lesson = lesson;
        if (p.label_height == 0) p.label_height = 12 * slot;
        return press_lesson_label(s, drag, p);
    }

    ViewMatch drop_column(int column, float y, bool lower = false, bool red = false) {
        return drop_on_day_column(s, drag, {.lower_grid = lower, .column = column, .y = y, .column_red = red});
    }

    int day(int lesson) const { return t.lesson_table[lesson][col_day]; }
    int start(int lesson) const { return t.lesson_table[lesson][col_start]; }
    int length(int lesson) const { return t.lesson_table[lesson][col_length]; }
    QString newest_undo() const { return t.undo_texts[1]; }
};

TEST_F(DragTest, APressPicksUpTheLessonItsCopyOrItsLowerEdge) {
    const struct {
        LabelPress press;
        PressOutcome outcome;
        bool resizing;
    } cases[] = {
        {{.right_button = true, .y = 60}, PressOutcome::context_menu, false},
        {{.y = 60}, PressOutcome::drag, false},
        {{.y = 12 * slot - 0.8f * slot}, PressOutcome::drag, false},
        {{.y = 12 * slot - 0.5f * slot}, PressOutcome::resize, true},
    };
    for (const auto& c : cases) {
        drag = {};
        const PressResult r = press(1, c.press);
        EXPECT_EQ(r.outcome, c.outcome) << c.press.y;
        EXPECT_EQ(drag.resize_active, c.resizing);
        EXPECT_EQ(s.current_lesson, 1);
        EXPECT_EQ(t.undo_before_start, at(8, 0));
    }
    EXPECT_EQ(drag.resize_lesson, 1);
    EXPECT_EQ(press(2, {.y = 60}).outcome, PressOutcome::ignored);  // while the length changes
    EXPECT_EQ(s.current_lesson, 1);
}

TEST_F(DragTest, ACtrlPressAppendsAnUnplacedCopyWithANewIdAndEmptiesTheUndoList) {
    push_undo(s, 2, undo_moved, 1);
    s.settings.last_lesson_id = 70;
    const PressResult r = press(1, {.ctrl_only = true, .y = 45});
    ASSERT_EQ(r.outcome, PressOutcome::drag);
    EXPECT_EQ(r.copy, 3);
    EXPECT_EQ(t.lesson_count, 3);
    EXPECT_EQ(drag.dragged_lesson, 3);
    EXPECT_EQ(drag.grab_offset, 45);
    EXPECT_EQ(s.current_lesson, 3);
    EXPECT_EQ(t.undo_before_day, 0);
    EXPECT_EQ(t.undo_before_length, 60);
    EXPECT_EQ(t.lesson_table[3][col_lesson_id], 71);
    EXPECT_EQ(s.settings.last_lesson_id, 71);
    EXPECT_EQ(day(3), 0);
    EXPECT_EQ(start(3), 0);
    EXPECT_EQ(t.lesson_weeks[3], QStringLiteral("34-40"));
    EXPECT_EQ(t.lesson_added_students[3], QStringLiteral("KEY1"));
    EXPECT_EQ(t.lesson_staff[3], t.lesson_staff[1]);
    EXPECT_EQ(undo_entry_count(t), 0);
}

TEST_F(DragTest, ACopyIsRefusedWithTooManyLabelsFirstAndThenWithAFullTable) {
    const QString labels = QStringLiteral("Visat schema innehåller för många lektioner\r\nför att kopiering ska vara möjlig.");
    const QString full = QStringLiteral("Programmet är dimensionerat för högst 4000 lektioner.");
    t.lesson_count = max_lessons;
    const struct {
        int labels_in_use;
        QString message;
    } cases[] = {{399, labels}, {398, full}};
    for (const auto& c : cases) {
        ts.dialogs.clear();
        const PressResult r = press(1, {.ctrl_only = true, .y = 45, .labels_in_use = c.labels_in_use});
        EXPECT_EQ(r.outcome, PressOutcome::refused);
        ASSERT_EQ(ts.dialogs.messages().size(), 1);
        EXPECT_EQ(ts.dialogs.messages()[0].text, c.message);
        EXPECT_EQ(ts.dialogs.messages()[0].title, QStringLiteral("Kan ej kopiera"));
        EXPECT_EQ(t.lesson_count, max_lessons);
        EXPECT_EQ(drag.dragged_lesson, 0);
    }
}

TEST_F(DragTest, ADoubleClickOpensTheLessonDialogKeepingTheStudentExceptOnABlock) {
    s.current_lesson = 2;
    s.view.current_student = 4;
    ts.windows.on_lesson_dialog = [&](const MarkedLessonFields*) { s.view.current_student = 9; };
    edit_lesson_of_label(s, 1);
    EXPECT_EQ(ts.windows.calls, QStringList{"show_lesson_dialog"});
    EXPECT_EQ(s.lesson_to_edit, 1);
    EXPECT_EQ(s.current_lesson, 0);
    EXPECT_EQ(s.view.current_student, 4);

    t.lesson_table[2][col_subject] = block_subject;
    edit_lesson_of_label(s, 2);
    EXPECT_EQ(ts.windows.calls.size(), 1);
    EXPECT_EQ(s.lesson_to_edit, 1);
}

TEST_F(DragTest, TheCrossViewTextNamesOnlyTheKindsTheLessonHas) {
    EXPECT_EQ(cross_view_text_for_lesson(t, 1), QStringLiteral("7A ABC A1"));
    t.lesson_classes[1] = QStringLiteral("000X");
    EXPECT_EQ(cross_view_text_for_lesson(t, 1), QStringLiteral("ABC A1"));
}

TEST_F(DragTest, ViewMatchingSetsTheOtherPanelToTheLessonsEntityOrDay) {
    ViewState& v = s.view;
    v.split_view_state = 1;
    v.lower.view_kind = view_cross;
    v.lower.day = 3;
    v.upper.view_kind = view_class;
    t.current_class = 2;

    // Picked up in the lower cross timetable: the active upper class timetable follows the lesson.
    ViewMatch m = match_views_to_lesson(s, 1, 1, true);
    EXPECT_EQ(m.panel, 1);
    EXPECT_EQ(m.kind, view_class);
    EXPECT_EQ(m.value, 1);
    EXPECT_EQ(m.text, QStringLiteral("7A"));
    EXPECT_TRUE(m.through_object_box);

    // Already the lesson's class: nothing.
    t.current_class = 1;
    EXPECT_EQ(match_views_to_lesson(s, 1, 1, true).panel, 0);

    // Picked up in the upper week timetable: the passive lower cross timetable takes the day.
    m = match_views_to_lesson(s, 1, 1, false);
    EXPECT_EQ(m.panel, 2);
    EXPECT_EQ(m.kind, view_cross);
    EXPECT_EQ(m.value, 1);
    EXPECT_FALSE(m.through_object_box);
    v.lower.day = 1;
    EXPECT_EQ(match_views_to_lesson(s, 1, 1, false).panel, 0);

    // Both week timetables, or no split view: nothing.
    v.lower.view_kind = view_staff;
    EXPECT_EQ(match_views_to_lesson(s, 1, 1, false).panel, 0);
    v.lower.view_kind = view_cross;
    v.split_view_state = 0;
    EXPECT_EQ(match_views_to_lesson(s, 1, 1, true).panel, 0);
}

TEST_F(DragTest, DropPositionsRoundHalfSlotsToEvenAndSnapToFixedTimesInTheWeekCrossTimetable) {
    EXPECT_EQ(drop_start(s, 2.5f * slot), s.settings.day_start + 2);
    EXPECT_EQ(drop_start(s, 3.5f * slot), s.settings.day_start + 4);
    EXPECT_EQ(drop_start(s, 3.4f * slot), s.settings.day_start + 3);

    s.settings.fixed_time_count = 2;
    s.settings.fixed_times[1] = {QStringLiteral("9.00"), QStringLiteral("9.40")};
    s.settings.fixed_times[2] = {QStringLiteral("9.10"), QStringLiteral("9.50")};
    EXPECT_EQ(snap_to_fixed_time(s, at(8, 45)), at(9, 0));   // 15 minutes
    EXPECT_EQ(snap_to_fixed_time(s, at(9, 20)), at(9, 10));  // the second is the first in reach
    EXPECT_EQ(snap_to_fixed_time(s, at(9, 5)), at(9, 0));    // both in reach: the first wins
    EXPECT_EQ(snap_to_fixed_time(s, at(8, 40)), at(8, 40));  // 20 minutes
}

TEST_F(DragTest, ADropOnADayColumnPlacesOrMovesTheLessonAndRecordsIt) {
    press(1, {.ctrl_only = true, .y = 0});
    drop_column(2, 12 * slot);  // Wednesday 9.00
    EXPECT_EQ(s.status_word, 0);
    EXPECT_EQ(day(3), 3);
    EXPECT_EQ(start(3), at(9, 0));
    EXPECT_EQ(newest_undo(), undo_placed);

    press(3, {.y = 2 * slot});
    drop_column(3, 8 * slot);  // grabbed 2 slots down: Thursday 8.30
    EXPECT_EQ(day(3), 4);
    EXPECT_EQ(start(3), at(8, 30));
    EXPECT_EQ(newest_undo(), undo_moved);
    EXPECT_EQ(undo_entry_count(t), 2);

    press(3, {.y = 2 * slot});
    drop_column(3, 8 * slot);  // the same place: checked, not recorded
    EXPECT_EQ(undo_entry_count(t), 2);
    EXPECT_TRUE(s.modified);
}

TEST_F(DragTest, ARefusedDropPutsTheLessonBackAndChangesNothing) {
    // Outside the school day: the message with two blanks after "Lektion".
    s.modified = false;
    press(1, {.y = 0});
    drop_column(0, 102 * slot);  // 16.30, ending 17.30
    EXPECT_EQ(s.status_word, -1);
    EXPECT_EQ(ts.dialogs.messages().at(0).text,
              QStringLiteral("Lektion  1 ryms ej inom valda start- och sluttider för dagen."));
    EXPECT_EQ(day(1), 1);
    EXPECT_EQ(start(1), at(8, 0));

    // Onto lesson 2's class: the check refuses.
    t.lesson_classes[1] = t.lesson_classes[2];
    press(1, {.y = 0});
    drop_column(1, 24 * slot);  // Tuesday 10.00
    EXPECT_NE(s.status_word, 0);
    EXPECT_EQ(day(1), 1);
    EXPECT_EQ(start(1), at(8, 0));
    EXPECT_EQ(undo_entry_count(t), 0);
    EXPECT_EQ(t.undo_before_day, 1);
    EXPECT_FALSE(s.modified);
}

// A drop whose collision the dialog met by recalling the other lesson: one
// press of undo takes back the move and the recall together.
TEST_F(DragTest, OneUndoTakesBackADropAndTheRecallOfItsCheck) {
    t.lesson_classes[1] = t.lesson_classes[2];
    ts.windows.on_collision_dialog = [this](const QString& saved_filter, bool) {
        carry_out_collision_choice(s, saved_filter, CollisionChoice::Recall, false);
    };
    press(1, {.y = 0});
    drop_column(1, 24 * slot);  // Tuesday 10.00, onto lesson 2
    ASSERT_EQ(day(1), 2);
    ASSERT_EQ(day(2), 0);
    quick_undo(s);
    EXPECT_EQ(day(1), 1);
    EXPECT_EQ(start(1), at(8, 0));
    EXPECT_EQ(day(2), 2);
    EXPECT_EQ(start(2), at(10, 0));
}

// A lesson that already collides, dropped back where it stands: the lessons
// its check recalls make the timetable changed, though it did not move.
TEST_F(DragTest, ADropInPlaceWhoseCheckRecalledALessonIsAChange) {
    add(2, 1, 2, 2, 1, at(8, 30), 60);  // 7A, overlapping lesson 1
    ts.windows.on_collision_dialog = [this](const QString& saved_filter, bool) {
        carry_out_collision_choice(s, saved_filter, CollisionChoice::Recall, false);
    };
    s.modified = false;
    press(1, {.y = 0});
    drop_column(0, 0);  // Monday 8.00, where it stands
    ASSERT_EQ(day(1), 1);
    ASSERT_EQ(day(3), 0);
    EXPECT_TRUE(s.modified);
}

// A drop onto more lessons than the undo store holds, all recalled: one
// press of undo takes back the drop and the recalls the store still holds.
TEST_F(DragTest, OneUndoTakesBackADropAndAsManyOfItsRecallsAsTheStoreHolds) {
    for (int i = 0; i < 29; ++i) add(2, 2, 2, 2, 2, at(10, 0), 60);  // lessons 2..31 on Tuesday 10.00
    t.lesson_classes[1] = t.lesson_classes[2];
    ts.windows.on_collision_dialog = [this](const QString& saved_filter, bool) {
        carry_out_collision_choice(s, saved_filter, CollisionChoice::Recall, false);
    };
    const auto placed_on_tuesday = [this] {
        int count = 0;
        for (int lesson = 2; lesson <= t.lesson_count; ++lesson) count += day(lesson) == 2;
        return count;
    };
    press(1, {.y = 0});
    drop_column(1, 24 * slot);
    ASSERT_EQ(day(1), 2);
    ASSERT_EQ(placed_on_tuesday(), 0);
    quick_undo(s);
    EXPECT_EQ(day(1), 1);
    EXPECT_EQ(start(1), at(8, 0));
    EXPECT_EQ(placed_on_tuesday(), undo_capacity - 1);
    EXPECT_EQ(undo_entry_count(t), 0);
}

TEST_F(DragTest, ARedColumnRefusesADropOnlyInTheLowerGrid) {
    s.modified = false;
    press(1, {.y = 0});
    drop_column(2, 0, true, true);
    EXPECT_EQ(day(1), 1);
    EXPECT_FALSE(s.modified);
    drop_column(2, 0, false, true);
    EXPECT_EQ(day(1), 3);
}

TEST_F(DragTest, AfterADropOnAWeekTimetableTheOtherPanelsCrossTimetableTakesTheNewDay) {
    s.view.split_view_state = 2;
    s.view.upper.view_kind = view_cross;
    s.view.upper.day = 1;
    s.view.lower.view_kind = view_room;
    press(1, {.y = 0});
    ViewMatch m = drop_column(3, 0, true);
    EXPECT_EQ(m.panel, 1);
    EXPECT_EQ(m.value, 4);
    EXPECT_FALSE(m.through_object_box);

    // A refused drop, or one on the cross timetable itself, changes no view.
    t.lesson_rooms[1] = t.lesson_rooms[2];
    press(1, {.y = 0});
    EXPECT_EQ(drop_column(1, 24 * slot, true).panel, 0);
    EXPECT_NE(s.status_word, 0);
    press(1, {.y = 0});
    EXPECT_EQ(drop_column(0, 0, false).panel, 0);
    EXPECT_EQ(day(1), 1);
}

TEST_F(DragTest, ADropOnALessonLabelTakesThatLessonsDayAndStart) {
    s.modified = false;
    press(1, {.y = 2 * slot});
    drop_on_lesson_label(s, drag, 1, 2 * slot);  // where it was picked up
    EXPECT_EQ(undo_entry_count(t), 0);
    EXPECT_FALSE(s.modified);

    drop_on_lesson_label(s, drag, 1, 5 * slot);  // three slots lower
    EXPECT_EQ(start(1), at(8, 15));
    EXPECT_EQ(newest_undo(), undo_moved);

    press(1, {.y = 0});
    drop_on_lesson_label(s, drag, 2, 12 * slot);  // Tuesday 11.00
    EXPECT_EQ(day(1), 2);
    EXPECT_EQ(start(1), at(11, 0));
    EXPECT_EQ(s.status_word, 0);
}

TEST_F(DragTest, ADropOnTheOverviewListUnplacesALessonAndDeletesABlock) {
    press(1, {.y = 0});
    drop_on_overview_list(s, drag);
    EXPECT_EQ(day(1), 0);
    EXPECT_EQ(newest_undo(), undo_recalled);

    // An unplaced copy stays as it is.
    press(2, {.ctrl_only = true, .y = 0});
    drop_on_overview_list(s, drag);
    EXPECT_EQ(t.lesson_count, 3);
    EXPECT_EQ(t.lesson_table[3][col_subject], 2);

    // A block loses its whole row, weeks and students too, and the last row is dropped.
    const int block = add(block_subject, 1, 1, 1, 4, at(8, 0), 60);
    t.lesson_weeks[block] = QStringLiteral("35");
    t.lesson_added_students[block] = QStringLiteral("KEY1");
    push_undo(s, 1, undo_moved, 1);
    push_undo(s, block, undo_moved, 1);
    press(block, {.y = 0});
    drop_on_overview_list(s, drag);
    EXPECT_EQ(t.lesson_count, 3);
    EXPECT_EQ(t.lesson_table[block], LessonRow{});
    EXPECT_TRUE(t.lesson_weeks[block].isEmpty());
    EXPECT_TRUE(t.lesson_added_students[block].isEmpty());
    EXPECT_EQ(s.current_lesson, 0);
    // No undo entry names the emptied row; lesson 1's move can still be undone.
    ASSERT_EQ(undo_entry_count(t), 1);
    EXPECT_EQ(t.undo_table[1][0], 1);
}

// A Ctrl-copy of a block that a drop leaves unplaced goes again, wherever the
// drop fell; one placed on the grid stays, as an unplaced copy of a lesson does.
TEST_F(DragTest, ABlockCopiedWithCtrlThatEndsUnplacedIsDeleted) {
    const int block = add(block_subject, 0, 0, 0, 3, at(8, 0), 60);
    const struct {
        const char* drop;
        std::function<void()> run;
        bool placed;
    } cases[] = {
        {"overview list", [&] { drop_on_overview_list(s, drag); }, false},
        {"cancelled", [&] { cancel_drop(s); }, false},
        {"refused outside the day", [&] { drop_column(0, 102 * slot); }, false},
        {"Friday 8.00", [&] { drop_column(4, 0); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.drop);
        ts.dialogs.clear();
        ASSERT_EQ(press(block, {.ctrl_only = true, .y = 0}).outcome, PressOutcome::drag);
        ASSERT_EQ(t.lesson_count, block + 1);
        c.run();
        EXPECT_EQ(remove_unplaced_dragged_block(s, drag), !c.placed);
        EXPECT_EQ(t.lesson_count, c.placed ? block + 1 : block);
        EXPECT_EQ(t.lesson_table[block + 1][col_subject], c.placed ? block_subject : 0);
        if (c.placed) t.lesson_count = block;
    }
    // A lesson's copy stays unplaced.
    press(2, {.ctrl_only = true, .y = 0});
    drop_on_overview_list(s, drag);
    EXPECT_FALSE(remove_unplaced_dragged_block(s, drag));
    EXPECT_EQ(t.lesson_count, block + 1);
}

TEST_F(DragTest, ALengthChangeRoundsToFiveMinutesAndIsRecorded) {
    const struct {
        int length;
        int rounded;
    } cases[] = {{42, 40}, {43, 45}};
    for (const auto& c : cases) {
        t.lesson_table[1][col_length] = static_cast<int16_t>(c.length);
        press(1, {.y = 12 * slot});
        ASSERT_TRUE(drag.resize_active);
        end_length_change(s, drag);
        EXPECT_FALSE(drag.resize_active);
        EXPECT_EQ(length(1), c.rounded);
        EXPECT_EQ(newest_undo(), undo_length_changed);
    }

    // Past the end of the day: put back.
    press(1, {.y = 12 * slot});
    follow_length_change(s, drag, 120 * slot);
    EXPECT_EQ(length(1), 600);
    end_length_change(s, drag);
    EXPECT_EQ(length(1), 45);
}

// Only a length that stands, or a deleted lesson, is a change to save.
TEST_F(DragTest, ALengthChangeMarksTheTimetableChangedOnlyWhenSomethingChanged) {
    const struct {
        const char* what;
        float y;  // where the lower edge is let go
        Answer answer;
        bool modified;
    } cases[] = {
        {"the same length", 12 * slot, Answer::No, false},
        {"past the end of the day", 120 * slot, Answer::No, false},
        {"onto lesson 2's class, refused", 36 * slot, Answer::No, false},
        {"deletion declined", 0.4f * slot, Answer::No, false},
        {"a new length", 8 * slot, Answer::No, true},
        {"deleted", 0.4f * slot, Answer::Yes, true},
    };
    t.lesson_classes[2] = t.lesson_classes[1];
    t.lesson_table[2][col_day] = 1;  // Monday 10.00
    for (const auto& c : cases) {
        s.modified = false;
        ts.dialogs.answers = {c.answer};
        press(1, {.y = 12 * slot});
        follow_length_change(s, drag, c.y);
        end_length_change(s, drag);
        EXPECT_EQ(s.modified, c.modified) << c.what;
    }
}

TEST_F(DragTest, ALengthBelowFiveMinutesAsksToDeleteTheLesson) {
    push_undo(s, 2, undo_moved, 1);
    ts.dialogs.answers = {Answer::No};
    press(1, {.y = 12 * slot});
    follow_length_change(s, drag, 0.4f * slot);
    end_length_change(s, drag);
    EXPECT_EQ(ts.dialogs.shown.at(0).text, QStringLiteral("Ta bort MA 1?"));
    EXPECT_EQ(ts.dialogs.shown.at(0).title, QStringLiteral("Ta bort lektion"));
    EXPECT_EQ(length(1), 60);
    EXPECT_EQ(undo_entry_count(t), 1);

    ts.dialogs.answers = {Answer::Yes};
    press(1, {.y = 12 * slot});
    follow_length_change(s, drag, 0.4f * slot);
    end_length_change(s, drag);
    EXPECT_EQ(t.lesson_table[1], LessonRow{});
    EXPECT_EQ(t.lesson_count, 2);
    EXPECT_EQ(s.current_lesson, 0);
    EXPECT_EQ(undo_entry_count(t), 0);  // no entry can name the emptied row
}

}  // namespace
