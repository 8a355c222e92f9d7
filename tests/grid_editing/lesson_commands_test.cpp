/*
 * Tests the lesson menu's commands on a small school built by MenuSchool. Its add places a lesson
 * and returns the row, storing class, staff and room digits as codes such as 001X. Each command
 * runs on a row, then the tests check the lesson table, the undo list, the modified flag and what
 * the fake dialogs recorded. Queued answers and inputs stand in for the user. The tests cover
 * dividing, separating, adjusting, free rooms, copying, moving, deleting, and the menu's enabled
 * items and captions.
 */
#include "grid_editing/collision_listing.h"
#include "grid_editing/lesson_commands.h"
#include "grid_editing/undo_list.h"
#include "grid_editing/menu_school.h"
#include "placement_rules/undo_store.h"
#include "settings/mode_vocabulary.h"

#include <gtest/gtest.h>

namespace {

// Deriving from MenuSchool as well lets the tests call add, s, t and dialogs directly.
struct LessonCommandsTest : ::testing::Test, MenuSchool {
    // An entry from an earlier action, to see whether a command keeps, adds to or empties the list.
    void earlier_undo_entry(int lesson) { push_undo(s, lesson, undo_moved, 1); }
    QStringList message_texts() const {
        QStringList texts;
        for (const auto& m : dialogs.messages()) texts << m.text;
        return texts;
    }
};

// As the table shows, 45 minutes gives 25 then 20, with the second half starting at 8.25 where the
// first ends; 15 minutes is left whole.
TEST_F(LessonCommandsTest, DivideSplitsTheLengthAndLeavesShortLessonsAlone) {
    const struct {
        int length;
        int first;
        int second;
        int second_start;
    } cases[] = {
        {45, 25, 20, at(8, 25)},
        {60, 30, 30, at(8, 30)},
        {55, 30, 25, at(8, 30)},
        {20, 10, 10, at(8, 10)},
        {15, 15, 0, 0},
        // Off the five-minute steps the second half takes the odd minutes and
        // starts where the first one ends.
        {42, 20, 22, at(8, 20)},
        {47, 25, 22, at(8, 25)},
        {59, 30, 29, at(8, 30)},
    };
    for (const auto& c : cases) {
        MenuSchool school;
        const int lesson = school.add(1, "1", "1", "1", 1, at(8, 0), c.length);
        school.t.lesson_added_students[lesson] = QStringLiteral("KEY1");
        // What an earlier lesson left in the free row above the table.
        school.t.lesson_added_students[lesson + 1] = QStringLiteral("OLD1");
        school.t.lesson_weeks[lesson + 1] = QStringLiteral("34");
        divide_lesson(school.s, lesson);
        EXPECT_EQ(school.length(lesson), c.first) << c.length;
        if (c.second == 0) {
            // An undivided lesson leaves the count, the modified flag and the dialogs untouched.
            EXPECT_EQ(school.t.lesson_count, 1);
            EXPECT_FALSE(school.s.modified);
            EXPECT_TRUE(school.dialogs.shown.isEmpty());
            continue;
        }
        const int part = lesson + 1;
        ASSERT_EQ(school.t.lesson_count, 2) << c.length;
        EXPECT_EQ(school.length(part), c.second);
        EXPECT_EQ(school.start(part), c.second_start);
        EXPECT_EQ(school.day(part), 1);
        // The new part gets lesson id 2 and the classes of the original.
        EXPECT_EQ(school.t.lesson_table[part][col_lesson_id], 2);
        EXPECT_EQ(school.t.lesson_classes[part], "001X");
        EXPECT_TRUE(school.t.lesson_added_students[part].isEmpty());
        EXPECT_TRUE(school.t.lesson_weeks[part].isEmpty());
        EXPECT_TRUE(school.s.modified);
    }
}

// Each of three classes gets its own lesson, and the n-th staff and room code goes to the n-th
// lesson. A lesson short of a code gets 000X, with a warning naming the list that does not match.
TEST_F(LessonCommandsTest, SeparateDealsStaffAndRoomsToOneLessonPerClass) {
    const struct {
        const char* staff;
        const char* rooms;
        QString warning;
        QStringList staff_after;
        QStringList rooms_after;
    } cases[] = {
        {"12", "123", "Antal personal stämmer inte överens med antal klasser.", {"001X", "002X", "000X"},
         {"001X", "002X", "003X"}},
        {"123", "12", "Antal salar stämmer inte överens med antal klasser.", {"001X", "002X", "003X"},
         {"001X", "002X", "000X"}},
        {"12", "12", "Antal personal och antal salar stämmer inte överens med antal klasser.",
         {"001X", "002X", "000X"}, {"001X", "002X", "000X"}},
        {"123", "", "", {"001X", "002X", "003X"}, {"001X", "000X", "000X"}},
    };
    for (const auto& c : cases) {
        MenuSchool school;
        const int lesson = school.add(1, "123", c.staff, c.rooms, 2, at(9, 0), 40);
        school.t.lesson_added_students[lesson] = QStringLiteral("KEY1");
        separate_lesson(school.s, lesson);
        ASSERT_EQ(school.t.lesson_count, 3) << c.staff << ' ' << c.rooms;
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(school.t.lesson_classes[lesson + i], MenuSchool::codes(QByteArray::number(i + 1)));
            EXPECT_EQ(school.t.lesson_staff[lesson + i], c.staff_after[i]) << i;
            // With no rooms at all no warning is shown, and the first lesson keeps an empty room
            // text.
            EXPECT_EQ(school.t.lesson_rooms[lesson + i], i == 0 && c.rooms[0] == 0 ? "" : c.rooms_after[i]) << i;
            EXPECT_EQ(school.day(lesson + i), 2);
            EXPECT_EQ(school.start(lesson + i), at(9, 0));
        }
        // The added students are not carried over to the second lesson.
        EXPECT_TRUE(school.t.lesson_added_students[lesson + 1].isEmpty());
        // After a warning, the question asks to separate "anyway" (ändå).
        const QString ever = c.warning.isEmpty() ? QString() : QStringLiteral("ändå ");
        ASSERT_FALSE(school.dialogs.shown.isEmpty());
        EXPECT_EQ(school.dialogs.shown.last().text, "Vill du " + ever + "separera MA  1 i  3 lektioner?");
        EXPECT_EQ(school.dialogs.shown.last().title, "Separera");
        if (!c.warning.isEmpty()) {
            ASSERT_EQ(school.dialogs.messages().size(), 1);
            EXPECT_EQ(school.dialogs.messages()[0].text, c.warning);
            EXPECT_EQ(school.dialogs.messages()[0].icon, MessageIcon::Exclamation);
        }
    }
}

TEST_F(LessonCommandsTest, SeparateGivesTheLastLessonEveryRemainingStaffCodeAndNoMeansNothing) {
    const int lesson = add(1, "12", "123", "12", 1, at(8, 0), 40);
    // The queued No refuses the first call, which changes nothing.
    dialogs.answers = {Answer::No};
    separate_lesson(s, lesson);
    EXPECT_EQ(t.lesson_count, 1);
    EXPECT_EQ(t.lesson_classes[lesson], "001X002X");

    // The second call separates the two classes. The last lesson takes every staff code left,
    // 002X003X, while rooms still go one per class.
    separate_lesson(s, lesson);
    ASSERT_EQ(t.lesson_count, 2);
    EXPECT_EQ(t.lesson_staff[1], "001X");
    EXPECT_EQ(t.lesson_staff[2], "002X003X");
    EXPECT_EQ(t.lesson_rooms[2], "002X");
}

// On day 3, class 1 has lessons at 8.10–9.40 and, optionally, 10.20, and class 2 has one at 9.40.
// Staff 1's last lesson ends at 15.30. A break of class 1 at 9.50 stretches over its gap, 9.40 to
// 10.20, giving 40 minutes, and a shift of staff 1 spans that staff's day. Without a later bound,
// or without the class, staff or lessons it needs, the lesson stays at 9.50 for 10 minutes.
TEST_F(LessonCommandsTest, AdjustStretchesABreakOrAShiftAndSaysWhyItCannot) {
    const struct {
        const char* what;
        int subject;
        const char* classes;
        const char* staff;
        bool lesson_after;
        int start;
        int length;
        QString message;
    } cases[] = {
        {"break between lessons", 3, "1", "", true, at(9, 40), 40, ""},
        {"break with nothing after", 3, "1", "", false, at(9, 50), 10, ""},
        {"break without class", 3, "", "1", true, at(9, 50), 10, "Justering görs bara för aktiviteter med klass."},
        {"shift", 4, "", "1", true, at(8, 10), 5 * (at(15, 30) - at(8, 10)), ""},
        {"shift without staff", 4, "", "", true, at(9, 50), 10, "Ingen personal är inlagd denna arbetstid."},
        {"shift without lessons", 4, "", "3", true, at(9, 50), 10,
         "Justering för arbetstid görs bara om det finns lektioner att justera till."},
    };
    for (const auto& c : cases) {
        MenuSchool school;
        school.add(1, "1", "1", "1", 3, at(8, 10), 90);  // 8.10-9.40
        school.add(2, "2", "2", "2", 3, at(9, 40), 60);  // another class in the break
        if (c.lesson_after) school.add(2, "1", "1", "1", 3, at(10, 20), 60);
        school.add(1, "2", "1", "2", 3, at(14, 30), 60);  // AB's last, ends 15.30
        school.add(3, "1", "", "", 3, at(13, 0), 30);     // another break: no bound
        // at() values count five-minute steps while lengths are minutes. So the shift's length 5 ×
        // (at(15, 30) − at(8, 10)) is 88 steps, or 440 minutes.
        const int lesson = school.add(c.subject, c.classes, c.staff, "", 3, at(9, 50), 10);
        // There is one entry before the command: 2 afterwards means adjust pushed one, 1 means it
        // pushed none.
        push_undo(school.s, lesson, undo_moved, 1);
        adjust_lesson(school.s, lesson);
        EXPECT_EQ(school.start(lesson), c.start) << c.what;
        EXPECT_EQ(school.length(lesson), c.length) << c.what;
        const bool changed = c.length != 10;
        EXPECT_EQ(undo_entry_count(school.t), changed ? 2 : 1) << c.what;
        if (changed) {
            // Index 1 holds the newest entry.
            EXPECT_EQ(school.t.undo_texts[1], undo_length_changed);
        }
        EXPECT_EQ(school.s.modified, changed) << c.what;
        if (c.message.isEmpty()) {
            EXPECT_TRUE(school.dialogs.messages().isEmpty()) << c.what;
        } else {
            ASSERT_EQ(school.dialogs.messages().size(), 1) << c.what;
            EXPECT_EQ(school.dialogs.messages()[0].text, c.message);
            EXPECT_EQ(school.dialogs.messages()[0].title, c.subject == 4 ? "Justera arbetstid" : "Justera");
        }
    }
}

// A shift as long as its staff's span but placed elsewhere only moves: undo takes it back.
TEST_F(LessonCommandsTest, AdjustThatOnlyMovesAShiftCanBeUndone) {
    add(1, "1", "1", "1", 3, at(8, 10), 90);
    add(1, "2", "1", "2", 3, at(14, 30), 60);  // AB's day: 8.10-15.30
    const int shift = add(4, "", "1", "", 3, at(9, 0), 5 * (at(15, 30) - at(8, 10)));
    adjust_lesson(s, shift);
    EXPECT_EQ(start(shift), at(8, 10));
    ASSERT_EQ(undo_entry_count(t), 1);
    EXPECT_EQ(t.undo_texts[1], undo_moved);
    EXPECT_TRUE(s.modified);
    restore_undo_entries(s, 1);
    EXPECT_EQ(start(shift), at(9, 0));
}

// With the day ending at 24.00, a break at 23.10 lies between a lesson ending at 23.00 and one
// starting at 23.30, and stretches to 23.00–23.30.
TEST_F(LessonCommandsTest, AdjustFindsTheNextLessonUpToTheEndOfADayEndingAtMidnight) {
    s.settings.day_end = at(24, 0);
    add(1, "1", "1", "1", 1, at(22, 0), 60);
    add(1, "1", "1", "1", 1, at(23, 30), 30);  // ends at 24.00
    const int lesson = add(3, "1", "", "", 1, at(23, 10), 10);
    adjust_lesson(s, lesson);
    EXPECT_EQ(start(lesson), at(23, 0));
    EXPECT_EQ(length(lesson), 30);

    // Nothing after it, at the very end of the day: left as it is.
    MenuSchool late;
    late.s.settings.day_end = at(24, 0);
    late.add(1, "1", "1", "1", 1, at(23, 0), 30);
    // A break at 23.50 with nothing after it before midnight stays as it is.
    const int last = late.add(3, "1", "", "", 1, at(23, 50), 10);
    adjust_lesson(late.s, last);
    EXPECT_EQ(late.start(last), at(23, 50));
    EXPECT_EQ(late.length(last), 10);
}

TEST_F(LessonCommandsTest, FreeRoomsAreOfferedAndTheAnswerChoosesRoomsInListOrder) {
    add(2, "2", "2", "2", 1, at(8, 0), 60);  // R2 taken on Monday 8.00
    const int lesson = add(1, "1", "1", "1", 1, at(8, 0), 60);
    const int unplaced = add(1, "3", "3", "", 0, 0, 60);
    // R2 is taken at that time by the other lesson, while an unplaced lesson may have any room.
    EXPECT_EQ(free_rooms(s, lesson), (QList<int>{1, 3}));
    EXPECT_EQ(free_rooms(s, unplaced), (QList<int>{1, 2, 3}));
    EXPECT_EQ(t.lesson_rooms[lesson], "001X");

    earlier_undo_entry(lesson);
    // The answer ignores case and accepts commas. Rooms are stored in list order, R1 then R3,
    // whatever order they were typed in.
    dialogs.inputs = {QStringLiteral("r3, r1")};
    check_free_rooms(s, lesson);
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_EQ(dialogs.shown[0].text, "R1 R3\r\n\r\nAnge om så önskas ny(a) sal(ar) för denna lektion.");
    EXPECT_EQ(dialogs.shown[0].title, "Lediga salar för MA  2");
    EXPECT_EQ(t.lesson_rooms[lesson], "001X003X");
    // Changing the rooms empties the undo list.
    EXPECT_EQ(undo_entry_count(t), 0);
    EXPECT_TRUE(s.modified);

    // The same rooms in list order change nothing, and the undo list stays.
    earlier_undo_entry(lesson);
    s.modified = false;
    // The same rooms in list order are no change, so the undo list and the modified flag stay.
    dialogs.inputs = {QStringLiteral("R1 R3")};
    check_free_rooms(s, lesson);
    EXPECT_EQ(t.lesson_rooms[lesson], "001X003X");
    EXPECT_EQ(undo_entry_count(t), 1);
    EXPECT_FALSE(s.modified);

    // No known room: said, and the rooms stay.
    dialogs.inputs = {QStringLiteral("R9")};
    check_free_rooms(s, unplaced);
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages()[0].text, "Inga giltiga beteckningar angivna. Tidigare salar återställda.");
    EXPECT_EQ(dialogs.messages()[0].title, "Ange salar");
    EXPECT_EQ(dialogs.shown[2].text, "R1 R2 R3\r\n\r\nAnge om så önskas sal(ar) för denna lektion.");
    EXPECT_TRUE(t.lesson_rooms[unplaced].isEmpty());
}

TEST_F(LessonCommandsTest, ACollidingRoomChoiceIsTakenBack) {
    add(2, "2", "2", "2", 1, at(8, 0), 60);
    const int lesson = add(1, "1", "1", "1", 1, at(8, 0), 60);
    dialogs.inputs = {QStringLiteral("R2")};
    // R2 collides with the other lesson, and with no collision choice made, the room is taken
    // back, status_word stays nonzero and nothing is marked changed.
    check_free_rooms(s, lesson);
    EXPECT_NE(s.status_word, 0);
    EXPECT_EQ(t.lesson_rooms[lesson], "001X");
    EXPECT_FALSE(s.modified);
}

// A room choice whose collision is met by recalling the other lesson: the
// recall can be undone, the undo entries from before the change cannot.
TEST_F(LessonCommandsTest, ARecallForARoomChoiceCanBeUndone) {
    const int other = add(2, "2", "2", "2", 1, at(8, 0), 60);
    const int lesson = add(1, "1", "1", "1", 1, at(8, 0), 60);
    earlier_undo_entry(lesson);
    // The collision dialog is answered with Recall, which unplaces the other lesson.
    windows.on_collision_dialog = [this](const QString& saved_filter, bool) {
        carry_out_collision_choice(s, saved_filter, CollisionChoice::Recall, false);
    };
    dialogs.inputs = {QStringLiteral("R2")};
    check_free_rooms(s, lesson);
    EXPECT_EQ(t.lesson_rooms[lesson], "002X");
    EXPECT_EQ(day(other), 0);
    // The room change emptied the earlier entry. Only the recall's entry remains, naming the other
    // lesson in column 0.
    ASSERT_EQ(undo_entry_count(t), 1);
    EXPECT_EQ(t.undo_table[1][0], other);
    EXPECT_EQ(t.undo_texts[1], undo_recalled);
    EXPECT_TRUE(s.view.undo_item_enabled);
}

// The same rooms chosen again for a lesson that stands on a collision: the
// recall the check makes is a change of the timetable.
TEST_F(LessonCommandsTest, ARecallForTheSameRoomsMarksTheTimetableChanged) {
    // The other lesson shares class 1, so this lesson already stands on a collision. Choosing R1
    // again changes no room, but the recall does change the timetable.
    const int other = add(2, "1", "2", "2", 1, at(8, 0), 60);
    const int lesson = add(1, "1", "1", "1", 1, at(8, 0), 60);
    windows.on_collision_dialog = [this](const QString& saved_filter, bool) {
        carry_out_collision_choice(s, saved_filter, CollisionChoice::Recall, false);
    };
    s.modified = false;
    dialogs.inputs = {QStringLiteral("R1")};
    check_free_rooms(s, lesson);
    EXPECT_EQ(day(other), 0);
    EXPECT_TRUE(s.modified);
}

TEST_F(LessonCommandsTest, CopyToAllDaysTriesTheDaysInOrderAndStopsAtTheFirstRefusal) {
    const int lesson = add(1, "1", "1", "1", 2, at(9, 0), 40);  // Tuesday
    // Staff 1 is busy on Wednesday at 9.00.
    add(2, "2", "1", "2", 3, at(9, 0), 40);                      // AB busy on Wednesday
    copy_lesson_to_all_days(s, lesson);
    EXPECT_EQ(dialogs.shown[0].text, "Vill du kopiera MA  1 till alla veckans dagar?");
    // Monday is copied into row 3 with new id 3, and last_lesson_id is raised to 3. Wednesday then
    // collides, a message is shown and no later day is tried.
    ASSERT_EQ(t.lesson_count, 3);
    EXPECT_EQ(day(3), 1);
    EXPECT_EQ(start(3), at(9, 0));
    EXPECT_EQ(t.lesson_table[3][col_lesson_id], 3);
    EXPECT_EQ(s.settings.last_lesson_id, 3);
    EXPECT_EQ(dialogs.messages().size(), 1);  // the collision on Wednesday

    MenuSchool free;
    const int alone = free.add(1, "1", "1", "1", 2, at(9, 0), 40);
    copy_lesson_to_all_days(free.s, alone);
    ASSERT_EQ(free.t.lesson_count, 5);
    // With nothing in the way, one copy goes to each other day, 1, 3, 4 and 5, in rows 2 to 5.
    EXPECT_EQ((QList<int>{free.day(2), free.day(3), free.day(4), free.day(5)}), (QList<int>{1, 3, 4, 5}));
}

TEST_F(LessonCommandsTest, CopyMakesAnUnplacedCopyWithTheStudents) {
    const int lesson = add(1, "1", "1", "1", 2, at(9, 0), 40);
    t.lesson_added_students[lesson] = QStringLiteral("KEY1");
    // The copy is unplaced, with day and start 0, and keeps the length and the added students.
    copy_lesson(s, lesson);
    ASSERT_EQ(t.lesson_count, 2);
    EXPECT_EQ(dialogs.shown[0].text, "Vill du kopiera MA  1?");
    EXPECT_EQ(dialogs.shown[0].title, "Kopiera");
    EXPECT_EQ(day(2), 0);
    EXPECT_EQ(start(2), 0);
    EXPECT_EQ(length(2), 40);
    EXPECT_EQ(t.lesson_added_students[2], "KEY1");
}

TEST_F(LessonCommandsTest, FiveMinuteMovesStopAtTheDaysEdgesAndWhenRefused) {
    const struct {
        int start;
        bool forward;
        int after;
    } cases[] = {
        {at(16, 0), true, at(16, 0)},   // ends at 17.00
        {at(8, 0), false, at(8, 0)},    // starts at 8.00
        {at(12, 0), true, at(12, 5)},
        {at(12, 0), false, at(11, 55)},
        {at(10, 0), false, at(10, 0)},  // 7B's lesson ends at 10.00: refused
    };
    for (const auto& c : cases) {
        MenuSchool school;
        // The other lesson of class 1 ends at 10.00, so moving back from 10.00 collides and is
        // refused. A move pushes one undo entry holding the old start.
        school.add(2, "1", "2", "2", 1, at(9, 0), 60);
        const int lesson = school.add(1, "1", "1", "1", 1, c.start, 60);
        // The menu is prepared for the row before the command runs, as in the other command tests.
        prepare_lesson_menu(school.s, lesson);
        move_lesson_five_minutes(school.s, lesson, c.forward);
        EXPECT_EQ(school.start(lesson), c.after) << c.start << ' ' << c.forward;
        const bool moved = c.after != c.start;
        EXPECT_EQ(undo_entry_count(school.t), moved ? 1 : 0);
        if (moved) {
            EXPECT_EQ(school.t.undo_texts[1], undo_moved);
            EXPECT_EQ(school.t.undo_table[1][col_start], c.start);
        }
    }
}

TEST_F(LessonCommandsTest, DeleteEmptiesTheRowAndLowersTheCountOnlyForTheLastRow) {
    add(1, "1", "1", "1", 1, at(8, 0), 60);
    add(1, "2", "1", "1", 2, at(8, 0), 60);
    add(1, "3", "1", "1", 3, at(8, 0), 60);
    s.current_lesson = 3;
    // Deleting the current lesson resets current_lesson to 0, and deleting the last row lowers the
    // count.
    delete_lesson(s, 3);
    EXPECT_EQ(dialogs.shown[0].text, "Vill du ta bort MA  3?");
    EXPECT_EQ(dialogs.shown[0].title, "Ta bort lektion");
    EXPECT_EQ(t.lesson_count, 2);
    EXPECT_EQ(s.current_lesson, 0);
    // Deleting row 1 empties it but keeps the count, so the other rows keep their numbers.
    delete_lesson(s, 1);
    EXPECT_EQ(t.lesson_count, 2);
    EXPECT_EQ(t.lesson_table[1][col_subject], 0);
    EXPECT_TRUE(t.lesson_classes[1].isEmpty());
    // Answering No keeps the lesson.
    dialogs.answers = {Answer::No};
    delete_lesson(s, 2);
    EXPECT_EQ(t.lesson_table[2][col_subject], 1);
}

// With one entry before: moves and recall add one, copy keeps it, and copying to all days,
// separating, dividing and deleting empty the list. Showing in the overview and changing colour
// keep the list and never mark the timetable changed.
TEST_F(LessonCommandsTest, EachCommandPushesEmptiesOrLeavesTheUndoListAndSetsModifiedWhenItChanges) {
    const struct {
        const char* name;
        void (*run)(Session&, int);
        int entries_after;  // with one entry before
        bool modified;
    } cases[] = {
        {"forward", [](Session& s, int l) { move_lesson_five_minutes(s, l, true); }, 2, true},
        {"backward", [](Session& s, int l) { move_lesson_five_minutes(s, l, false); }, 2, true},
        {"recall", recall_lesson, 2, true},
        {"copy", copy_lesson, 1, true},
        {"copy to all days", copy_lesson_to_all_days, 0, true},
        {"separate", separate_lesson, 0, true},
        {"divide", divide_lesson, 0, true},
        {"delete", delete_lesson, 0, true},
        {"show in overview", show_lesson_in_overview, 1, false},
        {"colour", change_lesson_colour, 1, false},
    };
    for (const auto& c : cases) {
        MenuSchool school;
        const int lesson = school.add(1, "12", "12", "12", 2, at(12, 0), 40);
        prepare_lesson_menu(school.s, lesson);
        push_undo(school.s, lesson, undo_moved, 1);
        c.run(school.s, lesson);
        EXPECT_EQ(undo_entry_count(school.t), c.entries_after) << c.name;
        EXPECT_EQ(school.s.modified, c.modified) << c.name;
    }
}

TEST_F(LessonCommandsTest, AFullTableRefusesEveryNewLessonAndWritesNothing) {
    const struct {
        const char* name;
        void (*run)(Session&, int);
        const char* title;
    } cases[] = {
        {"copy", copy_lesson, "Kopiera"},
        {"copy to all days", copy_lesson_to_all_days, "Kopiera"},
        {"separate", separate_lesson, "Separera"},
        {"divide", divide_lesson, "Dela"},
    };
    for (const auto& c : cases) {
        MenuSchool school;
        const int lesson = school.add(1, "12", "12", "12", 2, at(12, 0), 40);
        // At max_lessons no row is free. The row at max_lessons is saved to show that nothing is
        // written over it.
        school.t.lesson_count = max_lessons;
        const LessonRow above = school.t.lesson_table[max_lessons];
        c.run(school.s, lesson);
        EXPECT_EQ(school.t.lesson_count, max_lessons) << c.name;
        EXPECT_EQ(school.t.lesson_table[max_lessons], above) << c.name;
        ASSERT_EQ(school.dialogs.messages().size(), 1) << c.name;
        // Each command refuses with the same message under its own title.
        EXPECT_EQ(school.dialogs.messages()[0].text, "Programmet är dimensionerat för högst 4000 lektioner.");
        EXPECT_EQ(school.dialogs.messages()[0].title, c.title);
    }
}

TEST_F(LessonCommandsTest, TheMenuOffersWhatAppliesToTheLesson) {
    // A student list file and one student are set, so the menu can offer the student items.
    s.settings.student_list_file = QStringLiteral("elever.txt");
    t.student_count = 1;
    const int placed = add(3, "12", "1", "1", 1, at(8, 0), 40);
    const int unplaced = add(1, "", "1", "1", 0, 0, 40);
    const int block = add(block_subject, "0", "0", "0", 1, at(12, 0), 40);
    const auto enabled = [&](int lesson) {
        QStringList names;
        // Only items with a run function count, in menu order.
        for (const LessonMenuItem& item : lesson_menu_items())
            if (item.run && item.enabled(s, lesson)) names << item.name;
        return names.join(u' ');
    };
    EXPECT_EQ(enabled(placed),
              "edit_item copy_item copy_to_all_days_item separate_item divide_item "
              "move_forward_item move_backward_item recall_item delete_item show_in_overview_item change_colour_item "
              "free_rooms_item adjust_item students_item help_item");
    EXPECT_EQ(enabled(unplaced), "edit_item copy_item divide_item delete_item change_colour_item "
                                 "free_rooms_item students_item help_item");
    EXPECT_EQ(enabled(block), "copy_to_all_days_item move_forward_item move_backward_item delete_item "
                              "students_item help_item");

    // A student list that could not be read leaves no students to edit:
    // storing the empty lists would drop the lesson's students.
    t.student_count = 0;
    // Group lists exist, but with no student read neither students_item nor group_lists_item is
    // offered. With one student, group_lists_item returns.
    t.class_group_lists[1] = QStringLiteral("7A//abcd");
    EXPECT_FALSE(enabled(unplaced).contains("students_item"));
    EXPECT_FALSE(enabled(unplaced).contains("group_lists_item"));
    t.student_count = 1;
    EXPECT_TRUE(enabled(unplaced).contains("group_lists_item"));
}

TEST_F(LessonCommandsTest, TheFreeRoomsItemNamesTheRoomsOfTheMode) {
    const auto captions = [&] {
        QStringList shown;
        for (const LessonMenuItem& item : lesson_menu_items())
            if (item.run) shown << lesson_menu_caption(s, item);
        return shown;
    };
    for (const auto& [mode, caption] : {std::pair{0, "Kolla lediga salar"}, std::pair{1, "Kolla lediga platser"}}) {
        // The mode vocabulary is applied after each mode change. Mode 0 gives the "salar" caption
        // and mode 1 gives "platser".
        s.settings.staff_only_mode = static_cast<int16_t>(mode);
        apply_mode_vocabulary(s);
        const QStringList shown = captions();
        // Among items with a run function, change colour comes eleventh and free rooms twelfth.
        EXPECT_EQ(shown[11], caption) << mode;
        EXPECT_EQ(shown[10], "Ändra färg") << mode;
    }
}

TEST_F(LessonCommandsTest, ShowInOverviewListsTheSubjectsLessonsWithAClassInCommon) {
    const int lesson = add(1, "12", "1", "1", 1, at(8, 0), 40);
    add(1, "2", "2", "2", 2, at(8, 0), 40);
    add(1, "3", "2", "2", 2, at(9, 0), 40);
    add(2, "1", "2", "2", 3, at(8, 0), 40);
    // A mark left on lesson 4 from before must be cleared.
    t.listing_marks[4] = 1;
    show_lesson_in_overview(s, lesson);
    // Lessons of the same subject that share a class with lesson 1 (classes 1 and 2) get mark 3,
    // as lesson 2 does through class 2. Lesson 3 (class 3) and lesson 4 (another subject) get 0.
    EXPECT_EQ((QList<int>{t.listing_marks[1], t.listing_marks[2], t.listing_marks[3], t.listing_marks[4]}),
              (QList<int>{3, 3, 0, 0}));
    EXPECT_EQ(s.view.overview_list_kind, "Begärd listning");
    // The heading names the subject and the lesson's classes.
    EXPECT_EQ(s.overview_list.heading, "MA 7A 7B");
}

}  // namespace
