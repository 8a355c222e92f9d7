/*
 * Tests key_command, which turns an arrow with a modifier into a command, and
 * step_saved_cross_timetable, which moves through the saved cross timetables using
 * view_list_position.
 */
#include "mainwindow/keys.h"
#include "mainwindow/school_session.h"

#include <gtest/gtest.h>

TEST(Keys, OnlyArrowsWithAModifierAreCommands) {
    EXPECT_EQ(key_command(Qt::Key_Left, Qt::ShiftModifier), KeyCommand::PreviousEntry);
    EXPECT_EQ(key_command(Qt::Key_Right, Qt::ControlModifier), KeyCommand::NextEntry);
    EXPECT_EQ(key_command(Qt::Key_Up, Qt::AltModifier), KeyCommand::PreviousCrossTimetable);
    EXPECT_EQ(key_command(Qt::Key_Down, Qt::ShiftModifier | Qt::ControlModifier), KeyCommand::NextCrossTimetable);
    EXPECT_EQ(key_command(Qt::Key_Down, Qt::NoModifier), KeyCommand::None);
    // The keypad modifier alone does not count, and a letter never maps to a command.
    EXPECT_EQ(key_command(Qt::Key_Down, Qt::KeypadModifier), KeyCommand::None);
    EXPECT_EQ(key_command(Qt::Key_A, Qt::ShiftModifier), KeyCommand::None);
}

TEST(Keys, SteppingThroughSavedCrossTimetables) {
    SchoolSession ts;
    Session& s = ts.session;
    // With no saved cross timetables, the result is an empty string.
    EXPECT_EQ(step_saved_cross_timetable(s, 1, QStringLiteral("Klasser")), QString());

    ts.save_cross_timetables({"1A 1B", "2A", "3A 3B"});
    s.view.view_list_position = 3;
    // At the last position, stepping forward returns the current entry and leaves the position at
    // 3.
    EXPECT_EQ(step_saved_cross_timetable(s, 1, QStringLiteral("3A 3B")), QStringLiteral("3A 3B"));
    EXPECT_EQ(s.view.view_list_position, 3);
    EXPECT_EQ(step_saved_cross_timetable(s, -1, QStringLiteral("3A 3B")), QStringLiteral("2A"));
    s.view.view_list_position = 1;
    EXPECT_EQ(step_saved_cross_timetable(s, -1, QStringLiteral("1A 1B")), QStringLiteral("1A 1B"));
    EXPECT_EQ(s.view.view_list_position, 1);
    // From a class, staff or room view both keys go to the first one.
    s.view.view_list_position = 1;
    EXPECT_EQ(step_saved_cross_timetable(s, 1, QStringLiteral("Personal")), QStringLiteral("1A 1B"));
    EXPECT_EQ(s.view.view_list_position, 1);
    EXPECT_EQ(step_saved_cross_timetable(s, 1, QStringLiteral("Salar")), QStringLiteral("1A 1B"));
    // The view-kind word is matched with its case: "salar" is not taken as a view kind, so the
    // step goes forward from position 1 to "2A".
    EXPECT_EQ(step_saved_cross_timetable(s, 1, QStringLiteral("salar")), QStringLiteral("2A"));
}
