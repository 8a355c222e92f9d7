/*
 * Tests the undo store's list text, its restoring, quick undo and UndoDialog. The fixture places
 * six MA lessons for 7A and ABC on Monday at start codes 101 to 106, so place_of can confirm a
 * lesson came back. The main window's undo hooks are replaced with recorders that append to calls.
 * move() mimics a drop: it records the old length, day and start, moves the lesson, then pushes an
 * entry. Entries are kept newest first in undo_table row 1, and any restore takes a run from the
 * top.
 */
#include "grid_editing/undo_list.h"

#include "grid/list_boxes.h"
#include "grid_editing/undo_dialog.h"
#include "model/entity_lists.h"
#include "overview/overview_list.h"
#include "placement_rules/undo_store.h"
#include "support/test_session.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Subjects MA SV, classes 7A 7B, staff ABC DEF; lessons 1..6 placed on
// Monday at consecutive start codes; the undo hooks recorded.
struct UndoListTest : ::testing::Test {
    TestSession ts;
    Session& s = ts.session;
    Timetable& t = s.timetable;
    // The hook calls in order, such as "undo on" and "display", checked after each action.
    QStringList calls;

    UndoListTest() {
        set_list_texts(s, "MA\r\nSV\r\n", "7A\r\n7B\r\n", "ABC\r\nDEF\r\n", "A1\r\n");
        // Lessons 1..6 start at 101..106.
        for (int i = 1; i <= 6; ++i) add(1, "001X", "001X", 1, 100 + i);
        s.main_window.set_undo_available = [this](bool on) { calls << (on ? "undo on" : "undo off"); };
        s.main_window.show_undo_button = [this](bool on) { calls << (on ? "button on" : "button off"); };
        s.main_window.display = [this] { calls << "display"; };
    }
    void add(int subject, const char* classes, const char* staff, int day, int start) {
        const int row = ++t.lesson_count;
        t.lesson_table[row][col_subject] = static_cast<int16_t>(subject);
        t.lesson_table[row][col_length] = 60;
        t.lesson_table[row][col_day] = static_cast<int16_t>(day);
        t.lesson_table[row][col_start] = static_cast<int16_t>(start);
        t.lesson_classes[row] = QString::fromLatin1(classes);
        t.lesson_staff[row] = QString::fromLatin1(staff);
    }
    // Moves the lesson to the day and start and pushes the entry, as a drop does.
    void move(int lesson, int day, int start, const QString& text = undo_moved) {
        // These are set before the move because they hold the place the entry restores.
        t.undo_before_length = t.lesson_table[lesson][col_length];
        t.undo_before_day = t.lesson_table[lesson][col_day];
        t.undo_before_start = t.lesson_table[lesson][col_start];
        t.lesson_table[lesson][col_day] = static_cast<int16_t>(day);
        t.lesson_table[lesson][col_start] = static_cast<int16_t>(start);
        push_undo(s, lesson, text, 0);
    }
    std::pair<int, int> place_of(int lesson) const {
        return {t.lesson_table[lesson][col_day], t.lesson_table[lesson][col_start]};
    }
};

TEST_F(UndoListTest, EntriesNameTheLessonItsFirstClassAndStaffAndTheAction) {
    t.lesson_classes[2] = QStringLiteral("001X002X");
    t.lesson_staff[2] = QStringLiteral("002X001X");
    t.lesson_classes[3] = QStringLiteral("000X");
    t.lesson_staff[3].clear();
    t.lesson_table[3][col_subject] = 2;
    move(1, 2, 97);
    move(2, 3, 97, undo_placed);
    move(3, 4, 97, undo_recalled);

    // Newest first. Lesson 2 lists its first class and staff member with ".." for more. Lesson 3
    // has neither, so blanks stand in their place.
    const std::vector<UndoListEntry> expected{{"3 SV   Utläggning återkallad", 3},
                                              {"2 MA 7A.. DEF.. Utlagd", 2},
                                              {"1 MA 7A ABC Flyttad", 1}};
    EXPECT_EQ(fill_undo_list(s), expected);
    EXPECT_EQ(undo_list_heading(s), "Markera de lektioner som ska återställas");
    s.settings.staff_only_mode = 1;
    EXPECT_EQ(undo_list_heading(s), "Markera de pass som ska återställas");
}

TEST_F(UndoListTest, ALessonMovedTwiceReturnsToItsFirstPlace) {
    move(1, 2, 97);
    move(2, 2, 120);
    move(1, 3, 150);
    // Restoring runs newest first, so lesson 1 goes 3/150 to 2/97 and then back to 1/101.
    restore_undo_entries(s, 3);
    EXPECT_EQ(place_of(1), std::make_pair(1, 101));
    EXPECT_EQ(place_of(2), std::make_pair(1, 102));
    EXPECT_EQ(undo_entry_count(t), 0);
    EXPECT_TRUE(s.modified);
    EXPECT_EQ(t.last_undo_lesson, 0);
    EXPECT_FALSE(s.view.undo_item_enabled);
    // Skips the three calls made while the entries were pushed.
    EXPECT_EQ(calls.mid(3), (QStringList{"display", "undo off", "button off"}));
}

TEST_F(UndoListTest, UndoingKEntriesOfAFullStoreEmptiesTheLastKRows) {
    // Thirty moves fill the store.
    for (int i = 0; i < 30; ++i) move(1 + i % 6, 2, 97 + i);
    ASSERT_EQ(undo_entry_count(t), undo_capacity);
    const auto fourth = t.undo_table[4];
    restore_undo_entries(s, 3);
    // Taking 3 from the top moves the fourth entry up to row 1 and leaves rows 28 to 30 empty.
    EXPECT_EQ(t.undo_table[1], fourth);
    EXPECT_EQ(undo_entry_count(t), undo_capacity - 3);
    for (int row = undo_capacity - 2; row <= undo_capacity; ++row) EXPECT_EQ(t.undo_table[row][0], 0) << row;
    EXPECT_TRUE(s.view.undo_item_enabled);

    s.modified = false;
    // Restoring nothing changes nothing and does not mark the timetable changed.
    restore_undo_entries(s, 0);
    EXPECT_FALSE(s.modified);
    EXPECT_EQ(undo_entry_count(t), undo_capacity - 3);
}

TEST_F(UndoListTest, QuickUndoTakesBackAWholeAutomaticPlacement) {
    move(5, 2, 97);
    for (int lesson = 1; lesson <= 4; ++lesson) move(lesson, 3, 97 + 12 * lesson, undo_auto_placed);
    // Lessons 1..4 carry the automatic-placement entry, and last_undo_lesson marks lesson 1 as
    // where it starts. One quick undo takes back all four entries and leaves lesson 5's move.
    t.last_undo_lesson = 1;  // automatic placement names its first lesson
    calls.clear();
    quick_undo(s);
    for (int lesson = 1; lesson <= 4; ++lesson) EXPECT_EQ(place_of(lesson), std::make_pair(1, 100 + lesson));
    EXPECT_EQ(place_of(5), std::make_pair(2, 97));
    EXPECT_EQ(undo_entry_count(t), 1);
    EXPECT_EQ(t.last_undo_lesson, 0);
    EXPECT_TRUE(s.modified);
    EXPECT_EQ(calls.back(), "display");

    // Nothing remembered: nothing taken back; with the menu item disabled only the button greys.
    quick_undo(s);
    // last_undo_lesson is now 0, so nothing is taken back.
    EXPECT_EQ(undo_entry_count(t), 1);
    s.view.undo_item_enabled = false;
    t.last_undo_lesson = 5;
    calls.clear();
    quick_undo(s);
    // With the menu item disabled, quick undo only greys the button and restores nothing.
    EXPECT_EQ(calls, QStringList{"button off"});
    EXPECT_EQ(undo_entry_count(t), 1);
}

TEST_F(UndoListTest, TheDialogSelectsARunFromTheTopAndRestoresIt) {
    for (int lesson = 1; lesson <= 5; ++lesson) move(lesson, 2, 97 + lesson);
    UndoDialog dialog(s);
    dialog.fill_undo_list();
    ASSERT_EQ(dialog.entry_list->count(), 5);
    EXPECT_EQ(dialog.heading_label->text(), "Markera de lektioner som ska återställas");

    dialog.restore_button->click();  // nothing selected
    EXPECT_EQ(undo_entry_count(t), 5);

    // Selecting row 2 selects rows 0 to 2 as well, since a restore always takes a run from the
    // top.
    dialog.entry_list->item(2)->setSelected(true);
    for (int row = 0; row < 5; ++row) EXPECT_EQ(dialog.entry_list->item(row)->isSelected(), row < 3) << row;
    dialog.restore_button->click();
    EXPECT_EQ(dialog.entry_list->count(), 2);
    // Lesson 2's entry is now on top, and the item's UserRole holds the lesson number.
    EXPECT_EQ(dialog.entry_list->item(0)->data(Qt::UserRole).toInt(), 2);
    EXPECT_EQ(place_of(3), std::make_pair(1, 103));
    EXPECT_EQ(place_of(2), std::make_pair(2, 99));
}

// The list of unplaced lessons follows what the dialog takes back: a
// placement undone brings its lesson into the list, a recall undone takes
// its lesson out.
TEST_F(UndoListTest, TakingBackEntriesInTheDialogRefreshesTheOverviewList) {
    s.view.overview_list_kind = list_unplaced;
    const auto listed = [this] {
        QList<int> lessons;
        for (int i = 1; i <= s.overview_list.overview_row_count; ++i) lessons << s.overview_list.overview_row_lessons[i];
        return lessons;
    };
    // Lesson 1 is recalled to day 0. Lesson 2 is made unplaced, then placed, so its placed entry
    // is newest.
    move(1, 0, 0, undo_recalled);
    t.lesson_table[2][col_day] = 0;
    t.lesson_table[2][col_start] = 0;
    move(2, 3, 97, undo_placed);
    rebuild_overview_list(s);
    ASSERT_EQ(listed(), QList<int>{1});

    UndoDialog dialog(s);
    dialog.fill_undo_list();
    // Row 1 is lesson 1's recall, and selecting it takes lesson 2's placement with it. After the
    // restore, lesson 1 is back in place and leaves the unplaced list, while lesson 2 joins it.
    dialog.entry_list->item(1)->setSelected(true);
    dialog.restore_button->click();
    EXPECT_EQ(place_of(1), std::make_pair(1, 101));
    EXPECT_EQ(place_of(2), std::make_pair(0, 0));
    EXPECT_EQ(listed(), QList<int>{2});
}

TEST_F(UndoListTest, AnEmptyStoreClosesTheDialogAndGreysTheUndo) {
    UndoDialog dialog(s);
    // Were the dialog shown, this would close it again.
    QTimer::singleShot(0, &dialog, [&dialog] { dialog.close_button->click(); });
    s.view.undo_item_enabled = true;
    // With an empty store, show_modally does not stay open. It greys the undo menu item, recording
    // only "undo off".
    dialog.show_modally();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_FALSE(s.view.undo_item_enabled);
    EXPECT_EQ(calls, QStringList{"undo off"});

    // "Töm" empties the store, forgets the lesson and hides the dialog.
    move(1, 2, 97);
    dialog.show();
    dialog.fill_undo_list();
    // The clear button empties the store, resets last_undo_lesson and hides the dialog, ending
    // with the button greyed.
    dialog.clear_button->click();
    EXPECT_EQ(undo_entry_count(t), 0);
    EXPECT_EQ(t.last_undo_lesson, 0);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(calls.back(), "button off");

    dialog.help_button->click();
    // Help opens the manual section through the window hooks.
    EXPECT_EQ(ts.windows.calls, QStringList{"show_manual_section"});
}

}  // namespace
