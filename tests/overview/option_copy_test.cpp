#include "model/option_arrays.h"
#include "overview/option_copy.h"
#include "support/test_session.h"

#include <gtest/gtest.h>
#include <functional>

namespace {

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
    TestSession ts;
    Session& s = ts.session;
    std::array<int16_t, 21>& a = s.settings.auto_conditions;
    PlacementConditionBoxes boxes{.Text9 = " 8.00", .Text8 = "17.00", .Text3 = "11.00", .Text4 = "13.00",
                                  .Text5 = "40", .Text6 = "", .Text10 = "5", .Text7 = ""};

    OptionCopy() {
        s.settings.lunch_start = 130;
        a[auto_earliest_start] = 99;
    }

    QStringList messages() const {
        QStringList texts;
        for (const auto& shown : ts.dialogs.messages()) texts << shown.text;
        return texts;
    }
};

TEST_F(OptionCopy, SetAutoCorrectsEachValueWithItsMessageAndRewritesThePanel) {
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
    const Case cases[] = {
        {"time box that does not parse", [](B& b) { b.Text9.clear(); }, {time_format_message}, auto_earliest_start,
         99, &B::Text9, " 8.10"},
        {"reversed times", [](B& b) { b.Text9 = "15.00", b.Text8 = "9.00"; }, {times_message}, auto_latest_end, 205,
         &B::Text9, " 8.00"},
        {"start before the day", [](B& b) { b.Text9 = "7.00"; }, {}, auto_earliest_start, 97, &B::Text9, " 8.00"},
        {"lunch window too short", [](B& b) { b.Text4 = "11.25"; }, {}, auto_class_lunch_start, 130, &B::Text3,
         "10.45"},
        {"shortest lunch window kept", [](B& b) { b.Text4 = "11.30", b.Text5 = "30"; }, {}, auto_class_lunch_end, 139, &B::Text4,
         "11.30"},
        {"lunch rounded down", [](B& b) { b.Text5 = "47"; }, {}, auto_class_lunch_minutes, 45, &B::Text5, "47"},
        {"lunch longer than its window", [](B& b) { b.Text4 = "11.40", b.Text5 = "50"; }, {lunch_message},
         auto_class_lunch_minutes, 40, &B::Text5, "40"},
        {"lunch in a window under 40 minutes", [](B& b) { b.Text4 = "11.35", b.Text5 = "50"; }, {lunch_message},
         auto_class_lunch_minutes, 35, &B::Text5, "35"},
        {"lunch beyond 16 bits", [](B& b) { b.Text5 = "70000"; }, {lunch_message}, auto_class_lunch_minutes, 40,
         &B::Text5, "40"},
        {"short gap means none", [](B& b) { b.Text6 = "7"; }, {}, auto_longest_class_gap, 0, &B::Text6, "7"},
        {"gap too long", [](B& b) { b.Text6 = "1005"; }, {gap_message}, auto_longest_class_gap, 0, &B::Text6, ""},
        {"gap beyond 16 bits", [](B& b) { b.Text6 = "99999"; }, {gap_message}, auto_longest_class_gap, 0, &B::Text6,
         ""},
        {"break in slots", [](B& b) { b.Text10 = "12"; }, {}, auto_least_break, 2, &B::Text10, "12"},
        {"break too long", [](B& b) { b.Text10 = "65"; }, {break_message}, auto_least_break, 0, &B::Text10, ""},
        {"break beyond 16 bits", [](B& b) { b.Text10 = "400000"; }, {break_message}, auto_least_break, 0,
         &B::Text10, ""},
        {"every message in order",
         [](B& b) { b.Text9 = "15.00", b.Text8 = "9.00", b.Text5 = "300", b.Text6 = "-10", b.Text10 = "-5"; },
         {times_message, lunch_message, gap_message, break_message}, auto_least_break, 0, &B::Text5, "40"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ts.dialogs.clear();
        a[auto_earliest_start] = 99;
        PlacementConditionBoxes panel = boxes;
        c.edit(panel);
        set_AUTO(s, panel);
        EXPECT_EQ(messages(), c.messages);
        EXPECT_EQ(a[c.index], c.value);
        EXPECT_EQ(panel.*c.box, c.box_text);
        for (const auto& shown : ts.dialogs.messages())
            if (shown.text != time_format_message) {
                EXPECT_EQ(shown.title, QStringLiteral("Elevvillkor"));
            }
    }
}

TEST_F(OptionCopy, SetAutoTakesTheFirstTwentyNonBlankLinesOfSubjects) {
    QString text = QStringLiteral("ma,sv\r\n\r\n   \r\n");
    for (int i = 2; i <= 25; ++i) text += QStringLiteral(" en%1 \r\n").arg(i);
    boxes.Text7 = text;
    boxes.Check3 = 1;
    boxes.Check7 = 1;
    EXPECT_FALSE(set_AUTO(s, boxes));
    EXPECT_EQ(a[auto_together_line_count], 20);
    EXPECT_EQ(s.settings.subjects_together[1], QStringLiteral("MA SV"));
    EXPECT_EQ(s.settings.subjects_together[20], QStringLiteral("EN20"));
    EXPECT_EQ(a[auto_place_whole_subject], 1);
    EXPECT_EQ(a[auto_advanced_search], 1);

    skriv_AUTO(s.settings, boxes);
    EXPECT_TRUE(boxes.Text7.startsWith(QStringLiteral("MA SV\r\nEN2\r\n")));
    EXPECT_TRUE(boxes.Text7.endsWith(QStringLiteral("EN20\r\n")));
    EXPECT_EQ(boxes.Text10, QStringLiteral("5"));
}

TEST_F(OptionCopy, SetAltKeepsTheBoxNumbersInTheirBounds) {
    struct Case {
        QString text11, text12;
        int longest_lesson, longest_gap;
    };
    for (const Case& c : {Case{"-5", "450", 0, 300}, Case{"12345", "-1", 1234, 0}, Case{"abc", "62.5", 0, 62},
                          Case{"45", "30", 45, 30}}) {
        SCOPED_TRACE(c.text11.toStdString());
        ListOptionBoxes panel;
        panel.Check11 = {1, 0, 1, 0, 0, 0, 1, 1};
        panel.Text11 = c.text11;
        panel.Text12 = c.text12;
        set_ALT(s.settings, panel);
        const auto& alt = s.settings.alt_options;
        EXPECT_EQ(alt[alt_longest_lesson], c.longest_lesson);
        EXPECT_EQ(alt[alt_longest_gap], c.longest_gap);
        EXPECT_EQ(alt[alt_only_shown_timetable], 1);
        EXPECT_EQ(alt[alt_interval_staff_lunch], 1);
        EXPECT_EQ(alt[alt_only_staff_with_conditions], 0);
    }
    EXPECT_TRUE(ts.dialogs.messages().isEmpty());
}

TEST_F(OptionCopy, VisaAltShowsTheStaffLunchOptionOnlyWithALunchRule) {
    auto& alt = s.settings.alt_options;
    alt[alt_interval_staff_lunch] = 1;
    alt[alt_longest_lesson] = 80;
    alt[alt_unplaced_sort_order] = 3;
    ListOptionBoxes panel;
    s.settings.lunch_length = 30;
    visa_ALT(s, panel);
    EXPECT_TRUE(panel.Check11_7_visible);
    EXPECT_EQ(panel.Check11_7_caption, QStringLiteral("Minst 30 min lunch för personal"));
    EXPECT_EQ(panel.Check11[7], 1);
    EXPECT_EQ(panel.Text11, QStringLiteral("80"));
    EXPECT_EQ(panel.Text12, QString());
    EXPECT_EQ(s.unplaced_sort_order, 3);

    s.settings.lunch_length = 0;
    visa_ALT(s, panel);
    EXPECT_FALSE(panel.Check11_7_visible);
    EXPECT_EQ(panel.Check11[7], 0);
}

TEST_F(OptionCopy, VisaAltEnablesTheCrossOptionsInACrossTimetableAndTheIntervalOptionsWithAnInterval) {
    struct Case {
        int16_t view_kind;
        float interval_end;
        bool cross, interval;
    };
    for (const Case c : {Case{view_class, 130, false, false}, Case{view_cross, 0, true, false},
                         Case{view_cross, 130, true, true}}) {
        s.view.view_kind = c.view_kind;
        s.view.marked_interval_start = 0;
        s.view.marked_interval_end = c.interval_end;
        ListOptionBoxes panel;
        visa_ALT(s, panel);
        EXPECT_EQ(panel.cross_options_enabled, c.cross);
        EXPECT_EQ(panel.interval_options_enabled, c.interval);
    }
}

}  // namespace
