/*
 * Checks how the options panels are copied to and from the session's settings.
 * store_placement_conditions reads the placement-condition boxes into settings.auto_conditions,
 * corrects bad values, shows a message for some of them and rewrites the boxes.
 * fill_placement_condition_boxes writes the settings back into the boxes. store_list_options
 * clamps the list-option boxes into alt_options, and fill_list_option_boxes sets the list panel's
 * values, visibility and enabled flags from the session. Messages are read back from the test
 * session's recorded dialogs, which each case clears first.
 */
#include "model/option_arrays.h"
#include "overview/option_copy.h"
#include "support/test_session.h"

#include <gtest/gtest.h>
#include <functional>

namespace {

// Expected message texts, compared whole, so any change of wording in the code under test fails
// these checks.
const QString times_message = QStringLiteral(
    "Angivna tider för automatisk utläggning i veckoschema ogiltiga och ändras till i Planora.ini angiven start- "
    "och sluttid för dagen.");
const QString lunch_message = QStringLiteral("Ange giltig lunchlängd för automatisk utläggning i veckoschema.");
const QString gap_message = QStringLiteral("Ange giltig maximal hållängd för automatisk utläggning i veckoschema.");
const QString break_message = QStringLiteral("Ange giltig minsta rast för automatisk utläggning i veckoschema.");
const QString time_format_message = QStringLiteral("Ange tiden i formen 9.00.");

// A school day 8.00-17.00 with the staff lunch window 10.45-13.00, and a
// panel that passes every check.
struct OptionCopy : ::testing::Test {
    // Owns the session and the recorded dialogs; s and a are references into it and are
    // initialised in declaration order, so ts must be declared first.
    TestSession ts;
    Session& s = ts.session;
    // The stored placement conditions, indexed by the auto_* constants.
    std::array<int16_t, 21>& a = s.settings.auto_conditions;
    // Box texts as the fill code writes them, with the hour padded so " 8.00" and not "8.00"; the
    // empty gap and subjects boxes pass as well.
    PlacementConditionBoxes boxes{.earliest_start_edit = " 8.00",
                                  .latest_end_edit = "17.00",
                                  .class_lunch_start_edit = "11.00",
                                  .class_lunch_end_edit = "13.00",
                                  .class_lunch_minutes_edit = "40",
                                  .longest_class_gap_edit = "",
                                  .least_break_edit = "5",
                                  .together_subjects_edit = ""};

    OptionCopy() {
        // The "lunch window too short" case expects this value to be stored as the class lunch
        // start, with its box rewritten to 10.45.
        s.settings.lunch_start = 130;
        // A marker that no valid box text produces: the case whose time box does not parse expects
        // it to stay 99.
        a[auto_earliest_start] = 99;
    }

    // Only the texts of the shown messages, in the order shown, for comparing with a case's
    // expected list.
    QStringList messages() const {
        QStringList texts;
        for (const auto& shown : ts.dialogs.messages()) texts << shown.text;
        return texts;
    }
};

TEST_F(OptionCopy, StorePlacementConditionsCorrectsEachValueWithItsMessageAndRewritesThePanel) {
    // One case: an edit applied to a passing panel, the messages expected in order, one stored
    // value checked by its auto_* index, and one box, named by a pointer to member, with the text
    // it must hold afterwards.
    struct Case {
        const char* name;
        std::function<void(PlacementConditionBoxes&)> edit;
        QStringList messages;
        int index;
        int value;
        QString PlacementConditionBoxes::*box;
        QString box_text;
    };
    using B = PlacementConditionBoxes;
    // Values are checked after correction, with or without a message. A lunch of 47 is stored as
    // 45 while its box keeps 47. A lunch of 50 in an 11.00-11.40 window is cut to 40 and its box
    // rewritten. A gap of 7 is stored as 0 silently. A gap of 1005 shows gap_message, stores 0 and
    // empties the box.
    const Case cases[] = {
        {"time box that does not parse",
         [](B& b) { b.earliest_start_edit.clear(); },
         {time_format_message},
         auto_earliest_start,
         99,
         &B::earliest_start_edit,
         " 8.10"},
        {"reversed times",
         [](B& b) { b.earliest_start_edit = "15.00", b.latest_end_edit = "9.00"; },
         {times_message},
         auto_latest_end,
         205,
         &B::earliest_start_edit,
         " 8.00"},
        {"times after the day",
         [](B& b) { b.earliest_start_edit = "17.30", b.latest_end_edit = "18.00"; },
         {times_message},
         auto_earliest_start,
         97,
         &B::earliest_start_edit,
         " 8.00"},
        {"times from the day's end",
         [](B& b) { b.earliest_start_edit = "17.00", b.latest_end_edit = "18.00"; },
         {times_message},
         auto_earliest_start,
         97,
         &B::earliest_start_edit,
         " 8.00"},
        {"times before the day",
         [](B& b) { b.earliest_start_edit = "7.00", b.latest_end_edit = "7.30"; },
         {times_message},
         auto_latest_end,
         205,
         &B::latest_end_edit,
         "17.00"},
        {"start before the day",
         [](B& b) { b.earliest_start_edit = "7.00"; },
         {},
         auto_earliest_start,
         97,
         &B::earliest_start_edit,
         " 8.00"},
        {"lunch window too short",
         [](B& b) { b.class_lunch_end_edit = "11.25"; },
         {},
         auto_class_lunch_start,
         130,
         &B::class_lunch_start_edit,
         "10.45"},
        {"shortest lunch window kept",
         [](B& b) { b.class_lunch_end_edit = "11.30", b.class_lunch_minutes_edit = "30"; },
         {},
         auto_class_lunch_end,
         139,
         &B::class_lunch_end_edit,
         "11.30"},
        {"lunch rounded down",
         [](B& b) { b.class_lunch_minutes_edit = "47"; },
         {},
         auto_class_lunch_minutes,
         45,
         &B::class_lunch_minutes_edit,
         "47"},
        {"lunch longer than its window",
         [](B& b) { b.class_lunch_end_edit = "11.40", b.class_lunch_minutes_edit = "50"; },
         {lunch_message},
         auto_class_lunch_minutes,
         40,
         &B::class_lunch_minutes_edit,
         "40"},
        {"lunch in a window under 40 minutes",
         [](B& b) { b.class_lunch_end_edit = "11.35", b.class_lunch_minutes_edit = "50"; },
         {lunch_message},
         auto_class_lunch_minutes,
         35,
         &B::class_lunch_minutes_edit,
         "35"},
        {"lunch beyond 16 bits",
         [](B& b) { b.class_lunch_minutes_edit = "70000"; },
         {lunch_message},
         auto_class_lunch_minutes,
         40,
         &B::class_lunch_minutes_edit,
         "40"},
        {"short gap means none",
         [](B& b) { b.longest_class_gap_edit = "7"; },
         {},
         auto_longest_class_gap,
         0,
         &B::longest_class_gap_edit,
         "7"},
        {"gap too long",
         [](B& b) { b.longest_class_gap_edit = "1005"; },
         {gap_message},
         auto_longest_class_gap,
         0,
         &B::longest_class_gap_edit,
         ""},
        {"gap beyond 16 bits",
         [](B& b) { b.longest_class_gap_edit = "99999"; },
         {gap_message},
         auto_longest_class_gap,
         0,
         &B::longest_class_gap_edit,
         ""},
        {"break in slots",
         [](B& b) { b.least_break_edit = "12"; },
         {},
         auto_least_break,
         2,
         &B::least_break_edit,
         "12"},
        {"break too long",
         [](B& b) { b.least_break_edit = "65"; },
         {break_message},
         auto_least_break,
         0,
         &B::least_break_edit,
         ""},
        {"break beyond 16 bits",
         [](B& b) { b.least_break_edit = "400000"; },
         {break_message},
         auto_least_break,
         0,
         &B::least_break_edit,
         ""},
        {"every message in order",
         [](B& b) {
             // The comma operator sets all five boxes in one statement; every time box still
             // parses, so the time-format message is not among the four expected, which must come
             // in this order.
             b.earliest_start_edit = "15.00", b.latest_end_edit = "9.00", b.class_lunch_minutes_edit = "300",
             b.longest_class_gap_edit = "-10", b.least_break_edit = "-5";
         },
         {times_message, lunch_message, gap_message, break_message},
         auto_least_break,
         0,
         &B::class_lunch_minutes_edit,
         "40"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Dialogs and the marker are reset so that no case sees what an earlier one left.
        ts.dialogs.clear();
        a[auto_earliest_start] = 99;
        // A copy, so each case edits a panel that passes every check and the fixture's boxes stay
        // as declared.
        PlacementConditionBoxes panel = boxes;
        c.edit(panel);
        store_placement_conditions(s, panel);
        EXPECT_EQ(messages(), c.messages);
        EXPECT_EQ(a[c.index], c.value);
        // Reads the one box the case names, through its member pointer.
        EXPECT_EQ(panel.*c.box, c.box_text);
        // Every placement-condition message carries the same dialog title; the time-format message
        // is left out of this check, so its title is not fixed by this test.
        for (const auto& shown : ts.dialogs.messages())
            if (shown.text != time_format_message) {
                EXPECT_EQ(shown.title, QStringLiteral("Elevvillkor"));
            }
    }
}

TEST_F(OptionCopy, StorePlacementConditionsTakesTheFirstTwentyNonBlankLinesOfSubjects) {
    // Three leading lines, two subjects joined by a comma, an empty line and a line of blanks,
    // followed by 24 padded lines en2 to en25.
    QString text = QStringLiteral("ma,sv\r\n\r\n   \r\n");
    for (int i = 2; i <= 25; ++i) text += QStringLiteral(" en%1 \r\n").arg(i);
    boxes.together_subjects_edit = text;
    // Check boxes are stored as given into their own auto_* slots.
    boxes.whole_subject_check = 1;
    boxes.advanced_search_check = 1;
    // With a panel that passes every check the call returns false.
    EXPECT_FALSE(store_placement_conditions(s, boxes));
    // Blank lines are skipped, so the twenty kept are ma,sv and en2 to en20, and en21 to en25 are
    // dropped.
    EXPECT_EQ(a[auto_together_line_count], 20);
    // subjects_together is counted from 1; each line is trimmed and upper-cased, and the comma
    // becomes a blank.
    EXPECT_EQ(s.settings.subjects_together[1], QStringLiteral("MA SV"));
    EXPECT_EQ(s.settings.subjects_together[20], QStringLiteral("EN20"));
    EXPECT_EQ(a[auto_place_whole_subject], 1);
    EXPECT_EQ(a[auto_advanced_search], 1);

    // Writes the settings back into the same boxes: the kept lines, each ended by CRLF, and the
    // stored break shown again as 5.
    fill_placement_condition_boxes(s.settings, boxes);
    EXPECT_TRUE(boxes.together_subjects_edit.startsWith(QStringLiteral("MA SV\r\nEN2\r\n")));
    EXPECT_TRUE(boxes.together_subjects_edit.endsWith(QStringLiteral("EN20\r\n")));
    EXPECT_EQ(boxes.least_break_edit, QStringLiteral("5"));
}

TEST_F(OptionCopy, StoreListOptionsKeepsTheBoxNumbersInTheirBounds) {
    struct Case {
        QString lesson_text, gap_text;
        int longest_lesson, longest_gap;
    };
    // Lesson box: negative and non-numeric text give 0, and 12345 is capped at 1234. Gap box: 450
    // is capped at 300, -1 gives 0 and 62.5 keeps its whole part 62.
    for (const Case& c : {Case{"-5", "450", 0, 300}, Case{"12345", "-1", 1234, 0}, Case{"abc", "62.5", 0, 62},
                          Case{"45", "30", 45, 30}}) {
        SCOPED_TRACE(c.lesson_text.toStdString());
        ListOptionBoxes panel;
        // The same checks for every case; the three fields read below show that the check at each
        // position lands in its own alt_* option, 1 or 0 as given.
        panel.option_checks = {1, 0, 1, 0, 0, 0, 1, 1};
        panel.longest_lesson_edit = c.lesson_text;
        panel.longest_gap_edit = c.gap_text;
        store_list_options(s.settings, panel);
        const auto& alt = s.settings.alt_options;
        EXPECT_EQ(alt[alt_longest_lesson], c.longest_lesson);
        EXPECT_EQ(alt[alt_longest_gap], c.longest_gap);
        EXPECT_EQ(alt[alt_only_shown_timetable], 1);
        EXPECT_EQ(alt[alt_interval_staff_lunch], 1);
        EXPECT_EQ(alt[alt_only_staff_with_conditions], 0);
    }
    // Out-of-range values are corrected without any message.
    EXPECT_TRUE(ts.dialogs.messages().isEmpty());
}

TEST_F(OptionCopy, ListOptionsShowTheStaffLunchOptionOnlyWithALunchRule) {
    auto& alt = s.settings.alt_options;
    // Set before filling, so that the second fill can show that hiding the staff lunch option also
    // shows its check as 0.
    alt[alt_interval_staff_lunch] = 1;
    alt[alt_longest_lesson] = 80;
    alt[alt_unplaced_sort_order] = 3;
    ListOptionBoxes panel;
    // A nonzero lunch length shows the option and puts that length into its caption.
    s.settings.lunch_length = 30;
    fill_list_option_boxes(s, panel);
    EXPECT_TRUE(panel.staff_lunch_check_visible);
    EXPECT_EQ(panel.staff_lunch_check_caption, QStringLiteral("Minst 30 min lunch för personal"));
    EXPECT_EQ(panel.option_checks[interval_staff_lunch_check], 1);
    EXPECT_EQ(panel.longest_lesson_edit, QStringLiteral("80"));
    // An unset longest gap is shown as an empty box rather than as 0.
    EXPECT_EQ(panel.longest_gap_edit, QString());
    // Filling the panel also copies the stored sort order into the session.
    EXPECT_EQ(s.unplaced_sort_order, 3);

    // With no lunch length the option is hidden and its check shows 0.
    s.settings.lunch_length = 0;
    fill_list_option_boxes(s, panel);
    EXPECT_FALSE(panel.staff_lunch_check_visible);
    EXPECT_EQ(panel.option_checks[interval_staff_lunch_check], 0);
}

TEST_F(OptionCopy, ListOptionsEnableTheirOptionsByViewIntervalAndWeeklyScheduling) {
    struct Case {
        int16_t view_kind;
        float interval_end;
        int16_t weekly_mode;
        bool cross, interval, staff_lunch;
    };
    // The staff-lunch option is an interval option that weekly scheduling turns off.
    for (const Case c : {Case{view_class, 130, 0, false, false, false}, Case{view_cross, 0, 0, true, false, false},
                         Case{view_cross, 130, 0, true, true, true}, Case{view_cross, 130, 1, true, true, false}}) {
        s.view.view_kind = c.view_kind;
        s.settings.weekly_mode = c.weekly_mode;
        // The marked interval always starts at 0, so interval_end alone decides whether one is
        // marked.
        s.view.marked_interval_start = 0;
        s.view.marked_interval_end = c.interval_end;
        ListOptionBoxes panel;
        fill_list_option_boxes(s, panel);
        EXPECT_EQ(panel.cross_options_enabled, c.cross);
        EXPECT_EQ(panel.interval_options_enabled, c.interval);
        EXPECT_EQ(panel.staff_lunch_check_enabled, c.staff_lunch);
    }
}

}  // namespace
