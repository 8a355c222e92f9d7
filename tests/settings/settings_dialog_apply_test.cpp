/*
 * Tests that OK in the settings dialog checks each control, stores what it takes in the session's
 * settings, and shows a message for each refused value. Each case builds a Dialog, edits fields of
 * its model, and calls ok(), which runs apply_settings_dialog. The case then checks three things:
 * the returned outcome, the stored settings and the collected message texts. The outcome is
 * refilled when the dialog stays open after a refusal and unload when it closes. Some refusals
 * still unload, such as the logo, line width, shade and fixed-time cases. Several cases also hook
 * main-window callbacks to check what the apply step shows or hides.
 */
#include "settings/settings_dialog_model.h"

#include "grid/list_boxes.h"
#include "model/week_calendar.h"
#include "settings/mode_vocabulary.h"
#include "settings/settings_file.h"
#include "support/test_session.h"

#include <gtest/gtest.h>
#include <functional>
#include <optional>

namespace {

using Outcome = SettingsDialogOutcome;

// Message expected whenever the lunch window is refused and reset; the day tests strip it so that
// only the day messages are compared.
const QString lunch_refused = QStringLiteral("Felaktiga lunchtider. Tiderna satta till 11.00-13.00.");
const QString time_format = QStringLiteral("Ange tiden i formen 9.00.");

// The dialog as loaded from the settings of a fresh session; a case changes
// some controls and presses OK.
struct Dialog {
    // Owns the session and the test dialogs that record every message shown; the references below
    // alias into it, so they must be declared after it.
    TestSession t;
    Session& session = t.session;
    Settings& s = session.settings;
    // The dialog controls as text and flags, filled from the settings in the constructor and read
    // back by ok().
    SettingsDialogModel m;

    // prepare edits the settings before the model is filled, so a case can start the dialog from
    // non-default values.
    explicit Dialog(const std::function<void(Settings&)>& prepare = {}) {
        if (prepare) prepare(s);
        fill_settings_dialog(session, m);
    }

    // Messages are cleared first, so messages() afterwards holds only what this one OK showed.
    Outcome ok() {
        t.dialogs.clear();
        return apply_settings_dialog(session, m);
    }

    // Only the texts are compared; titles and icons are checked directly on t.dialogs where they
    // matter.
    QStringList messages() const {
        QStringList texts;
        for (const auto& shown : t.dialogs.messages()) texts << shown.text;
        return texts;
    }
};

// Accepted forms are stored trimmed; the refused "0910" keeps the earlier "lå 24/25" and keeps the
// dialog open with one message.
TEST(SettingsDialogApply, SchoolYearTakesYearFormsOnly) {
    const struct {
        QString typed;
        QString stored;
        bool refused;
    } cases[] = {
        {"", "", false},
        {" 09/10 ", "09/10", false},
        {"2009", "2009", false},
        {"lå 09/10", "lå 09/10", false},
        {"0910", "lå 24/25", true},
    };
    for (const auto& c : cases) {
        // A fresh Dialog per case, so a refusal in one case cannot leave its value for the next.
        Dialog d([](Settings& s) { s.school_year = "lå 24/25"; });
        d.m.school_year = c.typed;
        EXPECT_EQ(d.ok(), c.refused ? Outcome::refilled : Outcome::unload) << c.typed.toStdString();
        EXPECT_EQ(d.s.school_year, c.stored) << c.typed.toStdString();
        const QStringList expected =
            c.refused ? QStringList{"Ange läsår i formen 09/10 alternativt kalenderår i formen 2009."} : QStringList{};
        EXPECT_EQ(d.messages(), expected) << c.typed.toStdString();
    }
}

// Start and end of the day, and the two-hour rule. The lunch window is set
// inside every accepted day, so that only the day's messages show.
TEST(SettingsDialogApply, DayStartAndEnd) {
    // Times are stored as slot codes of five minutes counted from 1 at 0.00: 8.00 is 8*12+1 = 97,
    // 17.00 is 205, and 24.00 is 289. 8.05 would be 98, an even code, so it is lowered to 97. The
    // end must lie at least 24 slots, or two hours, after the start: 8.00-10.00 gives 97-121 and
    // is taken, while 9.55 (120) resets both times.
    const struct {
        QString start, end;
        int day_start, day_end;
        QStringList messages;
    } cases[] = {
        {"8.05", "17.00", 97, 205, {}},  // an even code is lowered to the whole ten minutes
        {"0.00", "2.00", 1, 25, {}},
        {"0.00", "1.55", 1, 205, {"Felaktig sluttid. Tiden satt till 17.00."}},
        {"21.35", "24.00", 259, 289, {}},
        {"21.40", "23.00", 97, 277, {"Felaktig starttid. Tiden satt till 8.00."}},
        {"21.35", "23.00", 97, 205, {"Oanvändbara tidsangivelser. Tiderna satta till 8.00 respektive 17.00."}},
        {"8.00", "9.55", 97, 205, {"Oanvändbara tidsangivelser. Tiderna satta till 8.00 respektive 17.00."}},
        {"8.00", "10.00", 97, 121, {}},
        {"8", "17.00", 97, 205, {time_format, "Felaktig starttid. Tiden satt till 8.00."}},
    };
    // The cases share no Dialog, so every case starts from the default 8.00-17.00 day.
    for (const auto& c : cases) {
        const std::string label = (c.start + "-" + c.end).toStdString();
        Dialog d;
        d.m.day_start = c.start;
        d.m.day_end = c.end;
        // In an accepted case the lunch window is the empty window at the day end, which lies
        // inside any day. Otherwise it is 11.00-11.00, which lies inside the 8.00-17.00 day that a
        // refusal falls back to.
        d.m.lunch_start = d.m.lunch_end = c.messages.isEmpty() ? c.end : QStringLiteral("11.00");
        d.ok();
        EXPECT_EQ(d.s.day_start, c.day_start) << label;
        EXPECT_EQ(d.s.day_end, c.day_end) << label;
        QStringList shown = d.messages();
        // A refused day can also reset the lunch, and the cases do not list that message, so it is
        // removed before comparing.
        shown.removeAll(lunch_refused);
        EXPECT_EQ(shown, c.messages) << label;
    }
}

// Lunch codes use the same five-minute slots as the day: 10.00-14.00 is 121-169, which is 48 slots
// or four hours, and is taken. One more slot (14.05) is refused and resets the window to 133-157,
// which is 11.00-13.00.
TEST(SettingsDialogApply, LunchWindowLiesInsideTheDayAndLastsAtMostFourHours) {
    const struct {
        QString start, end;
        int lunch_start, lunch_end;
        QStringList messages;
    } cases[] = {
        {"11.00", "11.00", 133, 133, {}},  // equal times
        {"10.00", "14.00", 121, 169, {}},  // 48 slots
        {"10.00", "14.05", 133, 157, {lunch_refused}},
        {"7.55", "12.00", 133, 157, {lunch_refused}},    // starts before the day
        {"12.00", "11.00", 133, 157, {lunch_refused}},   // ends before it starts
        {"16.00", "17.05", 133, 157, {lunch_refused}},   // ends after the day
        {"17.05", "17.10", 133, 157, {lunch_refused}},   // starts after the day
        {"", "12.00", 133, 157, {time_format, lunch_refused}},
    };
    // Each case runs against the default 8.00-17.00 day, so "starts before" and "ends after" are
    // measured against 97 and 205.
    for (const auto& c : cases) {
        const std::string label = (c.start + "-" + c.end).toStdString();
        Dialog d;
        d.m.lunch_start = c.start;
        d.m.lunch_end = c.end;
        EXPECT_EQ(d.ok(), c.messages.isEmpty() ? Outcome::unload : Outcome::refilled) << label;
        EXPECT_EQ(d.s.lunch_start, c.lunch_start) << label;
        EXPECT_EQ(d.s.lunch_end, c.lunch_end) << label;
        EXPECT_EQ(d.messages(), c.messages) << label;
    }
}

// A refused lunch window on a day that does not hold 11.00-13.00 is cut to
// the day, as the next reading of the saved settings would want it, and the
// message names the times set.
TEST(SettingsDialogApply, ARefusedLunchWindowIsCutToAShortDay) {
    // A day of 8.00-12.00 cuts the reset window to 133-145, which is 11.00-12.00. A day of
    // 13.00-16.00 leaves it empty at 157, which is 13.00-13.00.
    const struct {
        QString day_start, day_end;
        int lunch_start, lunch_end;
        QString message;
    } cases[] = {
        {"8.00", "12.00", 133, 145, "Felaktiga lunchtider. Tiderna satta till 11.00-12.00."},
        {"13.00", "16.00", 157, 157, "Felaktiga lunchtider. Tiderna satta till 13.00-13.00."},
    };
    for (const auto& c : cases) {
        const std::string label = (c.day_start + "-" + c.day_end).toStdString();
        Dialog d;
        d.m.day_start = c.day_start;
        d.m.day_end = c.day_end;
        // 17.00-18.00 ends after both short days, so this lunch window is always refused.
        d.m.lunch_start = QStringLiteral("17.00");
        d.m.lunch_end = QStringLiteral("18.00");
        d.ok();
        EXPECT_EQ(d.s.lunch_start, c.lunch_start) << label;
        EXPECT_EQ(d.s.lunch_end, c.lunch_end) << label;
        EXPECT_EQ(d.messages(), QStringList{c.message}) << label;
    }
}

// Lunch length is rounded to whole five minutes; lunch deduction is taken as it is.
TEST(SettingsDialogApply, LunchLengthAndDeduction) {
    // Lengths are rounded to the nearest five minutes, 42 to 40 and 43 to 45. 245 is over the 240
    // limit and falls back to 40 with a message. A deduction over 120 or below zero is set to zero
    // with its own message. Empty input stores zero without a message.
    const QString length_refused = QStringLiteral("Felaktig lunchlängd. Längden satt till 40 min.");
    const QString deduction_refused = QStringLiteral("Felaktig angivelse av lunchavdrag. Längden satt till noll.");
    const struct {
        QString length, deduction;
        int lunch_length, lunch_deduction;
        QStringList messages;
    } cases[] = {
        {"42", "", 40, 0, {}},
        {"43", " 30", 45, 30, {}},
        {"2.5", "120", 0, 120, {}},  // 2.5 is 2 first, then 0
        {"240", "", 240, 0, {}},
        {"245", "", 40, 0, {length_refused}},
        {"-5", "121", 40, 0, {length_refused, deduction_refused}},
        {"", "-1", 0, 0, {deduction_refused}},
    };
    // Each case gets a fresh Dialog, so the stored values come only from this case's input.
    for (const auto& c : cases) {
        const std::string label = (c.length + "/" + c.deduction).toStdString();
        Dialog d;
        d.m.lunch_length = c.length;
        d.m.lunch_deduction = c.deduction;
        EXPECT_EQ(d.ok(), c.messages.isEmpty() ? Outcome::unload : Outcome::refilled) << label;
        EXPECT_EQ(d.s.lunch_length, c.lunch_length) << label;
        EXPECT_EQ(d.s.lunch_deduction, c.lunch_deduction) << label;
        EXPECT_EQ(d.messages(), c.messages) << label;
    }
}

// Saturday and Sunday are taken away only while no lesson stands on them.
TEST(SettingsDialogApply, WeekendIsKeptWhileLessonsStandOnIt) {
    // Seven days per week is what ticks the weekend box in the filled model, as the assertion
    // below requires.
    Dialog d([](Settings& s) { s.days_per_week = 7; });
    Timetable& t = d.session.timetable;
    t.lesson_count = 3;
    // All three lessons get a subject. Lessons 1 and 2 sit on days 6 and 7 and lesson 3 on day 2,
    // so the refusal message counts 2.
    for (int i = 1; i <= 3; ++i) t.lesson_table[i][col_subject] = 1;
    t.lesson_table[1][col_day] = 6;
    t.lesson_table[2][col_day] = 7;
    t.lesson_table[3][col_day] = 2;
    // The failure cases below make sense only if the box starts ticked.
    ASSERT_TRUE(d.m.weekend_days);

    d.m.weekend_days = false;
    // Unticking is refused while lessons stand on the weekend, days_per_week stays 7, and the box
    // is ticked again in the model.
    EXPECT_EQ(d.ok(), Outcome::refilled);
    EXPECT_EQ(d.s.days_per_week, 7);
    EXPECT_EQ(d.messages(), QStringList{"Lektioner lagda på lördag eller söndag: 2. Flytta dem till en vardag "
                                        "innan du avmarkerar Även lör, sön."});
    EXPECT_TRUE(d.m.weekend_days);

    // Neither lesson now stands on day 6 or 7, so the same unticking is taken and the week drops
    // to five days.
    t.lesson_table[1][col_day] = 1;
    t.lesson_table[2][col_day] = 0;
    d.m.weekend_days = false;
    EXPECT_EQ(d.ok(), Outcome::unload);
    EXPECT_EQ(d.s.days_per_week, 5);
}

// Both service boxes take plain minutes or hours written as 16h40. The sum box is rewritten by
// update_full_service_sum, not by ok().
TEST(SettingsDialogApply, FullServiceBoxesTakeHoursAndMinutes) {
    Dialog d;
    // The default teaching service is 1000 minutes shown with a leading space. A sum of 2100
    // minutes then leaves 1100 for other work.
    EXPECT_EQ(d.m.full_time_teaching, " 1000");
    EXPECT_EQ(d.m.full_service_sum, "35h00\r\n 2100 min");
    // 16h40 is 16*60+40 = 1000 minutes, so with 1000 other minutes the sum is 2000 min, which is
    // 33h20.
    d.m.full_time_teaching = "16h40";
    update_full_service_sum(d.m);
    d.m.full_time_other = "1000";
    update_full_service_sum(d.m);
    EXPECT_EQ(d.m.full_service_sum, "33h20\r\n 2000 min");
    d.ok();
    EXPECT_EQ(d.s.full_time_teaching, 1000);
    EXPECT_EQ(d.s.full_time_other, 1000);

    // An empty teaching box empties the sum instead of showing a partial figure.
    d.m.full_time_teaching = "";
    d.m.full_time_other = "0";
    update_full_service_sum(d.m);
    EXPECT_EQ(d.m.full_service_sum, "");

    // A service below nothing or beyond a week's 168 hours is refused and the one before kept.
    for (const QString& typed : {QStringLiteral("-100"), QStringLiteral("168h01"), QStringLiteral("40000")}) {
        d.m.full_time_teaching = typed;
        update_full_service_sum(d.m);
        EXPECT_EQ(d.ok(), Outcome::refilled) << typed.toStdString();
        EXPECT_EQ(d.messages(), QStringList{"Felaktig angivelse av full tjänst. Ange 0 till 168 timmar."});
        EXPECT_EQ(d.s.full_time_teaching, 1000);
    }
    // Exactly 168 hours, 10080 minutes, is the upper limit and is taken. 168h01 (10081) and 40000
    // above are both over it.
    d.m.full_time_teaching = "168h";
    update_full_service_sum(d.m);
    EXPECT_EQ(d.ok(), Outcome::unload);
    EXPECT_EQ(d.s.full_time_teaching, 168 * 60);
}

// The settings are saved with the timetable: OK that changes one marks the
// timetable changed, so that quitting offers to save; OK that changes nothing
// and a session with nothing to save stay as they were.
TEST(SettingsDialogApply, AChangedSettingMarksTheTimetableChanged) {
    // A fresh session has no lists, so neither OK marks it modified even when the school name
    // changes.
    Dialog d;
    d.ok();
    d.m.school_name = QStringLiteral("Nya skolan");
    d.ok();
    EXPECT_FALSE(d.session.modified);  // nothing to save

    // This second dialog gets lists, which gives the session something to save.
    Dialog with_lists;
    set_list_texts(with_lists.session, "MA\r\n", "7A\r\n", "AB\r\n", "A1\r\n");
    with_lists.ok();  // the first OK writes the empty work unit line "- = "
    // The flag is reset after the first OK, which writes the work unit line, so only later changes
    // can set it again.
    with_lists.session.modified = false;
    // The model is refilled so that it matches the stored settings; an OK that changes nothing
    // must then leave the flag false.
    fill_settings_dialog(with_lists.session, with_lists.m);
    with_lists.ok();
    EXPECT_FALSE(with_lists.session.modified);
    with_lists.m.school_name = QStringLiteral("Nya skolan");
    with_lists.ok();
    EXPECT_EQ(with_lists.s.school_name, "Nya skolan");
    EXPECT_TRUE(with_lists.session.modified);
}

// A student list that cannot be read leaves the program running without students.
TEST(SettingsDialogApply, BadStudentListNeverEndsTheProgram) {
    // The five students must be dropped when the list file cannot be read, and the session's exit
    // must not have been triggered.
    Dialog d;
    d.session.timetable.student_count = 5;
    // Surrounding spaces are trimmed before the path is stored.
    d.m.student_list_file = "  /finns/inte/elever.txt ";
    d.ok();
    EXPECT_EQ(d.s.student_list_file, "/finns/inte/elever.txt");
    EXPECT_EQ(d.session.timetable.student_count, 0);
    EXPECT_FALSE(d.t.exit.ended);
    EXPECT_FALSE(d.messages().isEmpty());
}

// staff_only_mode keeps its stored kind (9 here) while the box stays ticked. Unticking stores 0,
// and ticking again stores 1, not the earlier 9.
TEST(SettingsDialogApply, ModesFollowTheCheckBoxesAndTheMainWindowFollowsThem) {
    Dialog d([](Settings& s) { s.staff_only_mode = 9; });
    WeeklyModeControls weekly;
    ModeVocabulary vocabulary;
    // The callbacks record what the apply step sends to the main window for the weekly controls
    // and the word set.
    d.session.main_window.show_weekly_mode_controls = [&](const WeeklyModeControls& c) { weekly = c; };
    d.session.main_window.show_mode_vocabulary = [&](const ModeVocabulary& v) { vocabulary = v; };
    // Staff-only mode with direct shifts is ticked and keeps its kind.
    ASSERT_TRUE(d.m.staff_only_mode);
    EXPECT_FALSE(d.m.work_units_visible);
    d.m.weekly_mode = true;
    d.ok();
    EXPECT_EQ(d.s.weekly_mode, 1);
    EXPECT_EQ(d.s.staff_only_mode, 9);
    EXPECT_TRUE(weekly.week_controls_visible);
    EXPECT_EQ(vocabulary.rooms_word, "Platser");

    // With staff-only mode off, the session's rooms word goes back to the other word checked
    // below.
    d.m.staff_only_mode = false;
    d.ok();
    EXPECT_EQ(d.s.staff_only_mode, 0);
    EXPECT_EQ(d.session.rooms_word, "Salar");
    d.m.staff_only_mode = true;
    d.ok();
    EXPECT_EQ(d.s.staff_only_mode, 1);
}

// Week codes are compared as numbers after parsing. A refused start is stored as 0, and a refused
// end is also stored as 0. An end without a start is accepted, but a start without an end is not.
TEST(SettingsDialogApply, StartAndEndWeeks) {
    const QString start_refused = QStringLiteral("Ange giltig startvecka i formen 1332.");
    const QString end_refused = QStringLiteral("Ange giltig slutvecka i formen 1424.");
    const struct {
        QString start, end;
        int start_week, end_week;
        QStringList messages;
    } cases[] = {
        {"1332", "1424", 1332, 1424, {}},
        {"", "", 0, 0, {}},
        {"1332", "", 1332, 0, {end_refused}},  // a start without an end
        {"", "1424", 0, 1424, {}},
        {"1399", "1424", 0, 1424, {start_refused}},
        {"1399", "1460", 0, 0, {start_refused, end_refused}},
        // An end before the start: the weeks before are kept.
        {"1424", "1332", 0, 0, {"Slutveckan ligger före startveckan. Ange en slutvecka efter startveckan."}},
    };
    // A fresh Dialog per case, so the weeks left in place by an end-before-start refusal are the
    // defaults, 0 and 0.
    for (const auto& c : cases) {
        const std::string label = (c.start + "/" + c.end).toStdString();
        Dialog d;
        d.m.start_week = c.start;
        d.m.end_week = c.end;
        EXPECT_EQ(d.ok(), c.messages.isEmpty() ? Outcome::unload : Outcome::refilled) << label;
        EXPECT_EQ(d.s.start_week, c.start_week) << label;
        EXPECT_EQ(d.s.end_week, c.end_week) << label;
        EXPECT_EQ(d.messages(), c.messages) << label;
    }
}

// Weeks are looked up from the first week of the school year the dialog
// takes, as they are when the timetable is opened again: a school year set
// back takes the weeks of its own autumn.
TEST(SettingsDialogApply, WeeksFollowTheSchoolYearTaken) {
    // The weeks 2534 and 2623 typed below exist only from the autumn of "lå 25/26". They are
    // accepted only if the school year is taken before the weeks are looked up.
    Dialog d([](Settings& s) {
        s.weekly_mode = 1;
        s.school_year = QStringLiteral("lå 26/27");
        s.calendar_start_row = calendar_start_row_for(s.school_year);
        s.start_week = 2634;
        s.end_week = 2723;
    });
    d.m.school_year = QStringLiteral("lå 25/26");
    d.m.start_week = QStringLiteral("2534");
    d.m.end_week = QStringLiteral("2623");
    // No message and unload: the weeks were looked up in the calendar of the school year set back.
    EXPECT_EQ(d.ok(), Outcome::unload);
    EXPECT_EQ(d.messages(), QStringList());
    EXPECT_EQ(d.s.start_week, 2534);
    EXPECT_EQ(d.s.end_week, 2623);
    EXPECT_EQ(d.s.calendar_start_row, calendar_start_row_for(QStringLiteral("lå 25/26")));
    // The calendar lookup after OK is expected to agree with one made from default Settings for
    // the same week.
    EXPECT_EQ(find_calendar_row(d.s, 2540), find_calendar_row(Settings{}, 2540));
}

// The week shown in the grid moves into the weeks of a later school year
// taken, since a week before them has no dates; a week they hold stays.
TEST(SettingsDialogApply, TheCurrentWeekFollowsTheSchoolYearTaken) {
    // 2536 lies before the weeks of "lå 26/27" and must move, while 2653 lies inside them and must
    // stay put.
    for (const int week : {2536, 2653}) {
        Dialog d([](Settings& s) {
            s.weekly_mode = 1;
            s.school_year = QStringLiteral("lå 25/26");
            s.calendar_start_row = calendar_start_row_for(s.school_year);
        });
        // The grid's current week is set before OK, so the apply step must compare it with the new
        // calendar.
        d.session.view.current_week = int16_t(week);
        QList<int> shown;
        d.session.main_window.show_week_code = [&](int code) { shown << code; };
        d.m.school_year = QStringLiteral("lå 26/27");
        EXPECT_EQ(d.ok(), Outcome::unload);
        EXPECT_EQ(d.messages(), QStringList());
        const int expected = week == 2536 ? 2548 : week;  // 2548: the first week of the new search
        EXPECT_EQ(d.session.view.current_week, expected);
        EXPECT_EQ(shown, week == 2536 ? QList<int>{2548} : QList<int>{});
        // The current week after OK must give a date for day 1 without showing any message.
        EXPECT_NE(format_day_date(d.s, d.t.dialogs, d.session.view.current_week, 1), "");
        EXPECT_TRUE(d.t.dialogs.messages().isEmpty());
    }
}

// A loaded list is shown trimmed. A range is refused and leaves the stored text exactly as it was,
// spaces included. Weeks given with commas are stored separated by single spaces.
TEST(SettingsDialogApply, ExcludedWeeksAreSingleWeeks) {
    Dialog d([](Settings& s) { s.excluded_weeks = " 1301 "; });
    EXPECT_EQ(d.m.excluded_weeks, "1301");
    d.m.excluded_weeks = "1344-1346";
    EXPECT_EQ(d.ok(), Outcome::refilled);
    EXPECT_EQ(d.messages(), QStringList{"Ange varje enskild vecka för Ej veckorna."});
    EXPECT_EQ(d.s.excluded_weeks, " 1301 ");

    d.m.excluded_weeks = "1344,1346";
    EXPECT_EQ(d.ok(), Outcome::unload);
    EXPECT_EQ(d.s.excluded_weeks, "1344 1346");
}

// A logo that is no picture is emptied with a message; the dialog still closes.
TEST(SettingsDialogApply, LogoNames) {
    // Only the extensions gif, bmp and jpg are accepted, in any case ("Sida.JPG" passes). A bare
    // ".GIF" is refused. A refused name empties only its own setting, and OK still closes the
    // dialog.
    const QString logo_refused = QStringLiteral("Filnamn på logo: bara GIF, BMP, och JPG-filer kan användas.");
    const QString link_logo_refused =
        QStringLiteral("Bara GIF, BMP, och JPG-filer kan användas (ej GIF vid PDF-export).");
    const struct {
        QString logo, link_logo;
        QString logo_file, link_page_logo;
        QStringList messages;
    } cases[] = {
        {"", "", "", "", {}},
        {"bilder/logo.gif", "C:\\loggor\\Sida.JPG", "bilder/logo.gif", "C:\\loggor\\Sida.JPG", {}},
        {"logo.bmp", "sida.jpg", "logo.bmp", "sida.jpg", {}},
        {"logo.png", "", "", "", {logo_refused}},
        {".GIF", "", "", "", {logo_refused}},
        {"logo.gif", "sida.png", "logo.gif", "", {link_logo_refused}},
    };
    for (const auto& c : cases) {
        const std::string label = (c.logo + "/" + c.link_logo).toStdString();
        Dialog d([](Settings& s) {
            s.logo_file = "gammal.gif";
            s.link_page_logo = "gammal.jpg";
        });
        d.m.logo_file = c.logo;
        d.m.link_page_logo = c.link_logo;
        // Every case unloads, even the refused ones, since a refused logo is emptied instead of
        // being kept for correction.
        EXPECT_EQ(d.ok(), Outcome::unload) << label;
        EXPECT_EQ(d.s.logo_file, c.logo_file) << label;
        EXPECT_EQ(d.s.link_page_logo, c.link_page_logo) << label;
        EXPECT_EQ(d.messages(), c.messages) << label;
    }
}

// A colour is stored in upper case without any &H prefix. It is padded on the left to six digits
// ("ABC" to "000ABC"), and only the last six of a longer value are kept. A value holding only the
// prefix stores empty.
TEST(SettingsDialogApply, LinkBoxColourAndSiteFolders) {
    const struct {
        QString typed, stored;
    } colours[] = {
        {"&HFF80C0", "FF80C0"}, {"ff80c0", "FF80C0"}, {"ABC", "000ABC"},
        {"1A2B3C4", "A2B3C4"},  {" &h ", ""},         {"", ""},
    };
    // A fresh Dialog per colour, so each stored value comes only from its own input.
    for (const auto& c : colours) {
        Dialog d;
        d.m.link_box_background = c.typed;
        d.ok();
        EXPECT_EQ(d.s.link_box_background, c.stored) << c.typed.toStdString();
    }

    // Upload folders are trimmed and get a trailing slash when not empty. The upload address and
    // the link path are only trimmed.
    Dialog d;
    d.m.upload_folder_html = "html";
    d.m.upload_folder_lists = "";
    d.m.upload_folder_pdf = " pdf/ ";
    d.m.upload_url = " ftp.skolan.se ";
    d.m.link_html = " ../html/ ";
    d.ok();
    EXPECT_EQ(d.s.upload_folder_html, "html/");
    EXPECT_EQ(d.s.upload_folder_lists, "");
    EXPECT_EQ(d.s.upload_folder_pdf, "pdf/");
    EXPECT_EQ(d.s.upload_url, "ftp.skolan.se");
    EXPECT_EQ(d.s.link_html, "../html/");
}

// Fonts default to Arial, the font size and the character limit are put
// right without a message, line width and shade level with one but without
// keeping the dialog open.
TEST(SettingsDialogApply, PrintingValuesAndSilentCorrections) {
    // Empty font names become Arial without a message. An out-of-range box font size (15) falls
    // back to 10, and a character limit below 5 becomes 0, both silently.
    Dialog d;
    d.m.header_font = "";
    d.m.box_font = "Times New Roman";
    d.m.link_page_font = "";
    d.m.html_font = "";
    d.m.box_font_size = "15";
    d.m.max_characters = "4";
    d.m.link_box = false;
    EXPECT_EQ(d.ok(), Outcome::unload);
    EXPECT_EQ(d.messages(), QStringList{});
    EXPECT_EQ(d.s.header_font, "Arial");
    EXPECT_EQ(d.s.box_font, "Times New Roman");
    EXPECT_EQ(d.s.link_page_font, "Arial");
    EXPECT_EQ(d.s.html_font, "Arial");
    EXPECT_EQ(d.s.box_font_size, 10);
    EXPECT_EQ(d.s.max_characters, 0);
    EXPECT_EQ(d.s.link_box, 0);

    // The same Dialog is reused, so each case starts from the settings the one before stored. Line
    // width 0 or 21 falls back to 4 and shade 99 to 230, each with a message. Characters over
    // 10000 are cut to 10000 and size 5 falls back to 10, both silently. Every case still unloads.
    const struct {
        QString width, shade, characters, size;
        int line_width, shade_level, max_characters, box_font_size;
        QStringList messages;
    } cases[] = {
        {"20", "255", "5", "14", 20, 255, 5, 14, {}},
        {"0", "99", "20000", "6", 4, 230, 10000, 6,
         {"Felaktig linjebredd. Bredden satt till 4.", "Felaktig toningsgrad. Toningsgraden satt till 230."}},
        {"21", "100", "10000", "5", 4, 100, 10000, 10, {"Felaktig linjebredd. Bredden satt till 4."}},
    };
    for (const auto& c : cases) {
        d.m.line_width = c.width;
        d.m.shade_level = c.shade;
        d.m.max_characters = c.characters;
        d.m.box_font_size = c.size;
        EXPECT_EQ(d.ok(), Outcome::unload) << c.width.toStdString();
        EXPECT_EQ(d.s.line_width, c.line_width) << c.width.toStdString();
        EXPECT_EQ(d.s.shade_level, c.shade_level) << c.width.toStdString();
        EXPECT_EQ(d.s.max_characters, c.max_characters) << c.width.toStdString();
        EXPECT_EQ(d.s.box_font_size, c.box_font_size) << c.width.toStdString();
        EXPECT_EQ(d.messages(), c.messages) << c.width.toStdString();
    }
}

// Ticking no_classes is expected to turn on and enable fixed times through the interlock. With no
// fixed times given, OK shows one titled message, stores both flags as 0 and still closes the
// dialog.
TEST(SettingsDialogApply, FixedTimesNeedIntervals) {
    Dialog d([](Settings& s) { s.fixed_time_count = 0; });
    int hidden = 0;
    d.session.main_window.hide_fixed_time_lines = [&] { ++hidden; };
    d.m.no_classes = true;
    // The interlock acts on the model only; nothing reaches the settings until ok().
    no_classes_interlock(d.m);
    EXPECT_TRUE(d.m.fixed_times_on);
    EXPECT_TRUE(d.m.fixed_times_enabled);
    EXPECT_EQ(d.ok(), Outcome::unload);
    ASSERT_EQ(d.t.dialogs.messages().size(), 1);
    EXPECT_EQ(d.t.dialogs.messages()[0].text, "Inga fasta tider är angivna.");
    EXPECT_EQ(d.t.dialogs.messages()[0].title, "Ange fasta tider");
    EXPECT_EQ(d.s.fixed_times_on, 0);
    EXPECT_EQ(d.s.no_classes, 0);
    // Fixed-time lines are hidden only when fixed times go from on to off. The refused first OK
    // never had them on, so the callback has not run yet.
    EXPECT_EQ(hidden, 0);

    d.m.fixed_times = "8.30-10.00";
    d.m.fixed_times_on = d.m.no_classes = true;
    d.ok();
    EXPECT_EQ(d.s.fixed_times_on, 1);
    EXPECT_EQ(d.s.no_classes, 1);
    // Turning fixed times off after they were stored as on is the one change that calls the hide
    // callback.
    d.m.fixed_times_on = false;
    d.ok();
    EXPECT_EQ(d.s.fixed_times_on, 0);
    EXPECT_EQ(hidden, 1);
}

// The special-use text is stored trimmed and in upper case, non-ASCII letters included. The test
// expects the staff day sums menu to be shown for the first text and hidden for the second, and
// the view list to be rebuilt once.
TEST(SettingsDialogApply, SpecialUseShowsTheStaffDaySumsAndRebuildsTheViewList) {
    Dialog d;
    std::optional<bool> sums_shown;
    int view_lists = 0;
    d.session.main_window.show_staff_day_sums_menu = [&](bool shown) { sums_shown = shown; };
    d.session.main_window.show_view_list = [&](const ViewList&) { ++view_lists; };
    d.m.special_use = " dromkvist lärum ";
    d.ok();
    EXPECT_EQ(d.s.special_use, "DROMKVIST LÄRUM");
    EXPECT_EQ(sums_shown, true);
    EXPECT_EQ(view_lists, 1);
    // The second OK only has to flip the menu; the view list count is not checked again.
    d.m.special_use = "vibblosa";
    d.ok();
    EXPECT_EQ(sums_shown, false);
}

}  // namespace

namespace {

// Texts are stored as the settings file gives them back, so that the first
// save is like every later one.
TEST(SettingsDialogApply, TextsAreStoredAsTheFileReadsThemBack) {
    // Blank text is stored empty and other text is trimmed. Cross timetable lines turn tabs into
    // spaces, drop blank lines and are stored from index 1.
    Dialog d;
    d.m.timetable_heading = " ";
    d.m.class_teacher_label = "\tKlassföreståndare ";
    // The middle line holds only a tab, so it counts as blank and only two lines are stored.
    d.m.cross_timetables = "7A\t7B\r\n\t\r\n8A";
    d.ok();
    EXPECT_EQ(d.s.timetable_heading, "");
    EXPECT_EQ(d.s.class_teacher_label, "Klassföreståndare");
    ASSERT_EQ(d.s.cross_timetable_count, 2);
    EXPECT_EQ(d.s.cross_timetables[1], "7A 7B");
    EXPECT_EQ(d.s.cross_timetables[2], "8A");
}

}  // namespace
