/*
 * Checks the day-header and recent-list helpers against a session, a view state or a timetable
 * built in each test. They cover day header texts in normal and weekly mode, parsing of header
 * tags, the choice of a saved cross-timetable list, and which panel shows a cross timetable for
 * each split state. They also cover recent-code strings built from fixed four-character codes and
 * the update done when a lesson is picked up.
 */
#include "grid/day_headers.h"
#include "grid/recent_lists.h"
#include "mainwindow/school_session.h"
#include "model/timetable.h"

#include <gtest/gtest.h>

TEST(DayHeaders, DayNamesAndWeeklyDates) {
    TestSession ts;
    // Outside weekly mode, day 1 gives the full day name; with weekly_mode set, week 2436 gives an
    // abbreviated name and a date, so day 5 lands four days after day 1.
    EXPECT_EQ(day_header_text(ts.session, 1), QStringLiteral("Måndag"));
    ts.session.settings.weekly_mode = 1;
    ts.session.view.current_week = 2436;
    EXPECT_EQ(day_header_text(ts.session, 1), QStringLiteral("Mån 2 sep"));
    EXPECT_EQ(day_header_text(ts.session, 5), QStringLiteral("Fre 6 sep"));
    // A week missing from the calendar is reported and the plain name stays.
    ts.session.view.current_week = 2460;
    EXPECT_EQ(day_header_text(ts.session, 3), QStringLiteral("Onsdag"));
    // The calendar error is shown once for the single call.
    EXPECT_EQ(ts.dialogs.count(QStringLiteral("Fel veckoangivelse vid beräkning av datum.")), 1);
}

TEST(DayHeaders, HeaderTags) {
    // A tag is a three-digit index, an X and a kind letter: "012XS" gives index 12, and S maps to
    // room while K maps to class.
    EXPECT_EQ(tag_index(QStringLiteral("012XS")), 12);
    EXPECT_EQ(tag_kind(QStringLiteral("012XS")), view_room);
    EXPECT_EQ(tag_kind(QStringLiteral("012XK")), view_class);
    EXPECT_EQ(tag_kind(QString()), view_none);
}

TEST(DayHeaders, CrossTimetableListContainingTheText) {
    SchoolSession ts;
    Session& s = ts.session;
    // Without saved lists: every entry of the kind.
    EXPECT_EQ(choose_cross_timetable_list(s, QStringLiteral("3B"), view_class), QStringLiteral("1A 1B 2A 3A 3B"));
    EXPECT_EQ(choose_cross_timetable_list(s, QStringLiteral("AB"), view_staff), QStringLiteral("AB CD 1A"));
    EXPECT_EQ(choose_cross_timetable_list(s, QString(), view_room), QStringLiteral("101 1B"));
    EXPECT_EQ(choose_cross_timetable_list(s, QStringLiteral("3B"), view_student), QString());

    ts.save_cross_timetables({"1A 1B 2A", "3A 3B"});
    // "3B" appears only in the second saved list, so that list is returned and view_list_position
    // becomes 2 (counted from 1).
    EXPECT_EQ(choose_cross_timetable_list(s, QStringLiteral("3B"), view_class), QStringLiteral("3A 3B"));
    EXPECT_EQ(s.view.view_list_position, 2);
    // No saved list holds "9Z", so the first list is taken and the position resets to 1.
    EXPECT_EQ(choose_cross_timetable_list(s, QStringLiteral("9Z"), view_class), QStringLiteral("1A 1B 2A"));
    EXPECT_EQ(s.view.view_list_position, 1);
    EXPECT_EQ(choose_cross_timetable_list(s, QString(), view_class), QStringLiteral("1A 1B 2A"));
    // A position whose list shares a word with the text stays.
    ts.save_cross_timetables({"1A 1B 2A", "3A 3B", "1A 3A"});
    s.view.view_list_position = 3;
    // "1A" occurs in lists 1 and 3; the preset position 3 is kept rather than moving to list 1.
    EXPECT_EQ(choose_cross_timetable_list(s, QStringLiteral("1A"), view_class), QStringLiteral("1A 3A"));
    EXPECT_EQ(s.view.view_list_position, 3);
}

TEST(DayHeaders, PanelsShowingACrossTimetable) {
    ViewState view;
    view.view_kind = view_cross;
    EXPECT_TRUE(upper_headers_show_cross(view));
    EXPECT_FALSE(lower_headers_show_cross(view));
    // In split state 2 the upper panel follows view.upper while the lower panel follows the main
    // view_kind.
    view.split_view_state = 2;
    view.upper.view_kind = view_class;
    EXPECT_FALSE(upper_headers_show_cross(view));
    EXPECT_TRUE(lower_headers_show_cross(view));
    EXPECT_EQ(panel_view_kind(view, Panel::Upper), view_class);
    EXPECT_EQ(panel_view_kind(view, Panel::Lower), view_cross);
    // In split state 1 the lower panel follows view.lower instead.
    view.split_view_state = 1;
    view.lower.view_kind = view_cross;
    view.view_kind = view_staff;
    EXPECT_TRUE(lower_headers_show_cross(view));
    EXPECT_FALSE(upper_headers_show_cross(view));
}

TEST(RecentLists, NewestLastWithoutRepetitionTwelveAtMost) {
    QString codes;
    // Codes are appended as four-character entries, so the newest code stands last.
    for (int i : {3, 1, 2}) add_recent_code(codes, QStringLiteral("%1X").arg(i, 3, 10, QLatin1Char('0')));
    EXPECT_EQ(codes, QStringLiteral("003X001X002X"));
    EXPECT_EQ(recent_code_entry(codes, 0), 3);
    // Index 3 lies past the three entries and yields 0.
    EXPECT_EQ(recent_code_entry(codes, 3), 0);
    // Adding a code already present moves it to the end rather than repeating it.
    add_recent_code(codes, QStringLiteral("003X"));
    EXPECT_EQ(codes, QStringLiteral("001X002X003X"));
    // Thirteen codes exceed the limit of twelve, so the oldest, 001X, is dropped: 12 × 4 = 48
    // characters.
    for (int i = 10; i < 20; ++i) add_recent_code(codes, QStringLiteral("0%1X").arg(i));
    EXPECT_EQ(codes.size(), 48);
    EXPECT_EQ(codes.left(4), QStringLiteral("002X"));
    // A code is found only at a code boundary.
    QString shifted = QStringLiteral("X001X002");
    // "001X" appears at offset 1, which is not a multiple of four, so it is not matched and is
    // appended.
    add_recent_code(shifted, QStringLiteral("001X"));
    EXPECT_EQ(shifted, QStringLiteral("X001X002001X"));
}

TEST(RecentLists, APickedUpLessonBringsItsStaffAndClasses) {
    Timetable t;
    ViewState view;
    t.lesson_classes[1] = QStringLiteral("003X001X002X");
    t.lesson_staff[1] = QStringLiteral("005X002X");
    t.lesson_classes[2] = QStringLiteral("001X");
    t.lesson_staff[2] = QStringLiteral("000X");
    view.recent_staff_codes = QStringLiteral("002X007X");
    view.dragged_staff_codes[3] = QStringLiteral("009X");

    // Staff 005X and 002X are appended to 002X007X, so 002X moves to the end; the lesson's two
    // staff codes fill dragged_staff_codes from index 1.
    update_recent_lists(view, t, 1);
    EXPECT_EQ(view.recent_class_codes, "003X001X002X");
    EXPECT_EQ(view.recent_staff_codes, "007X005X002X");
    EXPECT_EQ(view.dragged_staff_count, 2);
    EXPECT_EQ(view.dragged_staff_codes[1], "005X");
    EXPECT_EQ(view.dragged_staff_codes[2], "002X");

    // A lesson without staff leaves the staff list and keeps no codes for the drag.
    update_recent_lists(view, t, 2);
    // The class 001X is moved to the end of the list.
    EXPECT_EQ(view.recent_class_codes, "003X002X001X");
    EXPECT_EQ(view.recent_staff_codes, "007X005X002X");
    EXPECT_EQ(view.dragged_staff_count, 0);
    EXPECT_EQ(view.dragged_staff_codes[3], "009X");  // entries above the count keep older values
}
