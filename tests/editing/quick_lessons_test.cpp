/*
 * Tests the logic behind quick lesson creation without its window. It covers validating the OK
 * fields, and splitting the weeks into groups by the first-week, main and last-week rows of day
 * boxes. It also covers writing one lesson per day and group, finding free staff or rooms, and the
 * busy strip's scale. QuickSchool builds a small weekly-mode timetable from list texts, routes the
 * pick list to a scripted one and counts week chart redraws; add writes lesson rows straight into
 * the table to set up clashes. Table-driven tests build a fresh QuickSchool per case, so one
 * case's partial run cannot affect the next.
 */
#include "editing/quick_lessons.h"

#include "editing/scripted_pick_list.h"
#include "grid/list_boxes.h"
#include "model/entity_lists.h"
#include "model/lessons.h"
#include "model/text_rules.h"
#include "overview/overview_list.h"
#include "support/test_session.h"

#include <gtest/gtest.h>
#include <algorithm>

namespace {

// Weekly scheduling with subject MA, classes 7A 7B, staff AB (Anna Berg),
// CD, EF, GH and rooms A1 (Aula), B2. The OK fields ask for MA for 7A, AB in
// A1, 60 minutes at 9.00 on Tuesdays of the weeks 2405-2412.
struct QuickSchool : TestSession {
    Timetable& t = session.timetable;
    Settings& s = session.settings;
    ScriptedPickList pick_list;
    QuickLessonFields fields;
    int chart_redraws = 0;

    QuickSchool() {
        s.weekly_mode = 1;
        set_list_texts(session, "MA\r\n", "7A\r\n7B\r\n", "AB Anna Berg\r\nCD\r\nEF\r\nGH\r\n", "A1 Aula\r\nB2\r\n");
        t.current_subject = 1;
        t.current_class = 1;
        // New lessons take the ids after this one, 51, 52 and so on, and a refused or rolled-back
        // run must leave it at 50.
        s.last_lesson_id = 50;
        windows.pick_list_window = &pick_list;
        session.overview_chart.update_week_overview_chart = [this] { ++chart_redraws; };
        // The note's surrounding blanks are dropped when it is stored, so prov is what each lesson
        // keeps.
        fields.texts = {"AB", "A1", "60", "2405-2412", "  prov ", "9.00"};
        // Box 2 of the main row is Tuesday.
        fields.chosen_days[2] = true;
    }
    // Writes a lesson straight into the next table row without any checks, using the row number as
    // its id and no room (000X). Classes and staff are code strings such as 001X, and day 0 leaves
    // the lesson unplaced.
    int add(const char* classes, const char* staff, int day, int start, int length, const char* weeks = "") {
        const int row = ++t.lesson_count;
        LessonRow& lesson = t.lesson_table[row];
        lesson[col_subject] = 1;
        lesson[col_day] = static_cast<int16_t>(day);
        lesson[col_start] = static_cast<int16_t>(start);
        lesson[col_length] = static_cast<int16_t>(length);
        lesson[col_lesson_id] = static_cast<int16_t>(row);
        t.lesson_classes[row] = QString::fromLatin1(classes);
        t.lesson_staff[row] = QString::fromLatin1(staff);
        t.lesson_rooms[row] = QStringLiteral("000X");
        t.lesson_weeks[row] = QString::fromLatin1(weeks);
        return row;
    }
    QStringList message_texts() const {
        QStringList texts;
        for (const auto& shown : dialogs.messages()) texts << shown.text;
        return texts;
    }
};

struct QuickLessonsTest : QuickSchool, ::testing::Test {};

TEST_F(QuickLessonsTest, OkValidatesInOrderAndStopsWithoutALesson) {
    // Each case breaks one thing in a fresh, otherwise valid fixture, so the single message shows
    // which check fires. The percent case also sets an unknown signature XY, yet only the note
    // message appears, so the note is checked before a missing signature is offered. Codes step by
    // 5 minutes from 97 at 8.00, and the day ends at 205, 17.00: 16.55 is 204, and 7 minutes add
    // 1.4, ending at 205.4, past the end.
    const struct {
        const char* what;
        std::function<void(QuickSchool&)> change;
        const char* message;
        const char* title;
    } cases[] = {
        {"no subject", [](auto& f) { f.t.current_subject = 0; }, "Välj ämne i huvudfönstret.", "Skapa lektion"},
        {"a subject past the list", [](auto& f) { f.t.current_subject = f.t.subject_count + 1; },
         "Välj ämne i huvudfönstret.", "Skapa lektion"},
        {"a class past the list", [](auto& f) { f.t.current_class = f.t.class_count + 1; },
         "Ingen klass har tilldelats lektionen. Gör om markeringen.", "Skapa lektion"},
        {"staff-only mode", [](auto& f) { f.t.current_subject = 0, f.s.staff_only_mode = 1; },
         "Välj ämne i huvudfönstret.", "Skapa pass"},
        {"percent marks in the note, before a missing signature is offered",
         [](auto& f) { f.fields.texts[quick_note] = "Prov 50%% av gruppen", f.fields.texts[quick_staff] = "XY"; },
         "Not får ej innehålla %%.", "Skapa lektioner"},
        {"a room that is a signature", [](auto& f) { f.fields.texts[quick_rooms] = "CD"; },
         "Salslistan:\r\nBeteckningen CD är redan använd för en signatur.", "Dubbel användning av beteckning"},
        {"no length", [](auto& f) { f.fields.texts[quick_length] = "x"; }, "Längd saknas.", "Skapa lektioner"},
        {"too short", [](auto& f) { f.fields.texts[quick_length] = "4.5"; }, "Längd ogiltig.", "Skapa lektioner"},
        {"too long", [](auto& f) { f.fields.texts[quick_length] = "721"; }, "Längd ogiltig.", "Skapa lektioner"},
        {"hours too long", [](auto& f) { f.fields.texts[quick_length] = "12h05"; }, "Längd ogiltig.",
         "Skapa lektioner"},
        {"empty time", [](auto& f) { f.fields.texts[quick_time] = "  "; }, "Ange Tid i formen 9.00.",
         "Skapa lektioner"},
        {"malformed time", [](auto& f) { f.fields.texts[quick_time] = "9:00"; }, "Ange tiden i formen 9.00.",
         "Felaktigt tidsformat"},
        {"a time that does not read whole", [](auto& f) { f.fields.texts[quick_time] = "9.3x"; },
         "Ange Tid i formen 9.00.", "Skapa lektioner"},
        {"before the day", [](auto& f) { f.fields.texts[quick_time] = "7.55"; },
         "Lektionen ryms ej inom valda start- och sluttider för dagen.", "Skapa lektioner"},
        {"a slot past the end", [](auto& f) { f.fields.texts[quick_time] = "16.05"; },
         "Lektionen ryms ej inom valda start- och sluttider för dagen.", "Skapa lektioner"},
        {"7 minutes past", [](auto& f) { f.fields.texts[quick_time] = "16.55", f.fields.texts[quick_length] = "7"; },
         "Lektionen ryms ej inom valda start- och sluttider för dagen.", "Skapa lektioner"},
        {"no weeks", [](auto& f) { f.fields.texts[quick_weeks] = ""; }, "Ange veckor.", "Skapa lektioner"},
        {"no week of the calendar", [](auto& f) { f.fields.texts[quick_weeks] = "9999"; },
         "Veckor anger ingen vecka mellan startvecka och slutvecka. Ange tex 2435 eller 2435-2440.", "Skapa lektioner"},
        {"not weekly", [](auto& f) { f.s.weekly_mode = 0; }, "Ange veckor.", "Skapa lektioner"},
        {"no day", [](auto& f) { f.fields.chosen_days[2] = false; }, "välj dag(ar).", "Skapa lektioner"},
        {"last-week row only",
         [](auto& f) { f.fields.chosen_days[2] = false, f.fields.chosen_days[last_week_row + 1] = true; },
         "välj dag(ar).", "Skapa lektioner"},
    };
    // Every refusal shows exactly one exclamation message, creates no lesson and leaves the
    // session unmodified.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QuickSchool f;
        c.change(f);
        EXPECT_EQ(create_quick_lessons(f.session, f.fields), 0);
        ASSERT_EQ(f.dialogs.messages().size(), 1);
        EXPECT_EQ(f.dialogs.messages()[0].text, QString::fromUtf8(c.message));
        EXPECT_EQ(f.dialogs.messages()[0].title, QString::fromUtf8(c.title));
        EXPECT_EQ(f.dialogs.messages()[0].icon, MessageIcon::Exclamation);
        EXPECT_EQ(f.t.lesson_count, 0);
        EXPECT_FALSE(f.session.modified);
    }
}

TEST_F(QuickLessonsTest, LengthsAreReadAsMinutesOrHoursAndRoundedWhenStored) {
    // Lengths are minutes unless written with h, so 1h30 is 90. A fraction is rounded to the
    // nearest whole minute with ties to even, so 7.5 and 8.5 both store 8; 4.5 was refused above,
    // making 5 the shortest length.
    const struct {
        const char* length;
        const char* time;
        int stored;
    } cases[] = {{"5", "9.00", 5}, {"7.5", "9.00", 8}, {"8.5", "9.00", 8}, {"1h30", "9.00", 90},
                 {"60 min", "16.00", 60},  // ends exactly at the day's end
                 {"720", "8.00", 720}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.length);
        QuickSchool f;
        // Widens the day so that 720 minutes from 8.00 fit exactly: 241 − 97 = 144 codes of 5
        // minutes.
        if (c.stored == 720) f.s.day_end = 241;
        f.fields.texts[quick_length] = c.length;
        f.fields.texts[quick_time] = c.time;
        f.fields.texts[quick_weeks] = "2405";
        ASSERT_EQ(create_quick_lessons(f.session, f.fields), 1);
        EXPECT_EQ(f.t.lesson_table[1][col_length], c.stored);
    }
}

TEST_F(QuickLessonsTest, CreatesOneLessonPerDayAndGroupAndReports) {
    fields.chosen_days[4] = true;
    fields.chosen_days[first_week_row + 4] = true;
    fields.chosen_days[2 + 5] = true;  // a Sunday box in a five-day week makes nothing
    // Weeks 2405-2412 split into 2405 for the first-week row's Thursday and 2406-2412 for the main
    // row's Tuesday and Thursday, written as three lessons in that order.
    EXPECT_EQ(create_quick_lessons(session, fields), 3);
    EXPECT_EQ(dialogs.messages().last().text, " 3 lektion(er) skapad(e).");
    EXPECT_EQ(dialogs.messages().last().title, "");
    EXPECT_EQ(dialogs.messages().last().icon, MessageIcon::Information);
    EXPECT_EQ(chart_redraws, 1);
    EXPECT_TRUE(session.modified);
    ASSERT_EQ(t.lesson_count, 3);
    const QList<std::pair<int, QString>> made{{4, "2405"}, {2, "2406-2412"}, {4, "2406-2412"}};
    for (int row = 1; row <= 3; ++row) {
        SCOPED_TRACE(row);
        const LessonRow& lesson = t.lesson_table[row];
        EXPECT_EQ(lesson[col_day], made[row - 1].first);
        EXPECT_EQ(t.lesson_weeks[row], made[row - 1].second);
        EXPECT_EQ(lesson[col_subject], 1);
        EXPECT_EQ(lesson[col_start], 109);
        EXPECT_EQ(lesson[col_length], 60);
        EXPECT_EQ(lesson[col_group_code], 0);
        EXPECT_EQ(lesson[col_class_percent], 100);
        EXPECT_EQ(lesson[col_staff_percent], 100);
        EXPECT_EQ(lesson[col_lesson_id], 50 + row);
        // Class, staff and room are stored as codes, 001X naming the first entry of each list.
        EXPECT_EQ(t.lesson_classes[row], "001X");
        EXPECT_EQ(t.lesson_staff[row], "001X");
        EXPECT_EQ(t.lesson_rooms[row], "001X");
        EXPECT_EQ(t.lesson_notes[row], "prov");
    }
    // Three lessons took ids 51 to 53, and the counter ends at the last one.
    EXPECT_EQ(s.last_lesson_id, 53);
}

// The window does not block the main window, which shows the new lessons at
// once: its grid is drawn and its overview list built anew.
TEST_F(QuickLessonsTest, TheMainWindowShowsTheNewLessonsAtOnce) {
    session.view.overview_list_kind = list_all_lessons;
    session.view.overview_subject_text = "MA";
    int redraws = 0;
    // Counts how often the main window's grid is drawn.
    session.main_window.display = [&redraws] { ++redraws; };
    const auto listed = [this] {
        QList<int> lessons;
        for (const OverviewRow& row : session.overview_list.rows)
            if (row.lesson != 0) lessons << row.lesson;
        std::sort(lessons.begin(), lessons.end());
        return lessons;
    };
    add("002X", "002X", 1, 109, 40);
    rebuild_overview_list(session);
    ASSERT_EQ(listed(), QList<int>{1});
    redraws = 0;
    fields.chosen_days[4] = true;
    // Tuesday and Thursday over the single week range make two lessons, and the overview list
    // holds them without another call to rebuild_overview_list.
    EXPECT_EQ(create_quick_lessons(session, fields), 2);
    EXPECT_EQ(redraws, 1);
    EXPECT_EQ(listed(), (QList<int>{1, 2, 3}));

    // A run that makes nothing leaves both as they were.
    fields.texts[quick_length] = "x";
    EXPECT_EQ(create_quick_lessons(session, fields), 0);
    // The refused run neither redraws nor changes the list.
    EXPECT_EQ(redraws, 1);
}

TEST_F(QuickLessonsTest, StaffAndRoomFieldsAreReadWordByWord) {
    // The work team LAG stands for CD and EF.
    s.work_teams[1] = {"LAG", "CD EF"};
    s.work_team_count = 1;
    // Staff words are upper-cased and rewritten in list order, a team expanding to its members and
    // a name given twice standing once: lag ab cd becomes AB CD EF, coded 001X002X003X. An empty
    // staff field is shown as -. The rooms field keeps its typed text, and its codes follow the
    // typed order, 002X for b2 before 001X for a1.
    const struct {
        const char* staff;
        const char* rooms;
        const char* staff_shown;
        const char* rooms_shown;
        const char* staff_codes;
        const char* room_codes;
    } cases[] = {
        {"", "b2,a1", "-", "b2,a1", "000X", "002X001X"},
        {"ab -", ",A1", "AB -", "-", "000X", "000X"},
        {"lag ab cd", "-", "AB CD EF", "-", "001X002X003X", "000X"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.staff);
        QuickSchool f;
        // Each case's fresh fixture needs the work team copied over.
        f.s.work_teams = s.work_teams;
        f.s.work_team_count = 1;
        f.fields.texts[quick_staff] = c.staff;
        f.fields.texts[quick_rooms] = c.rooms;
        ASSERT_EQ(create_quick_lessons(f.session, f.fields), 1);
        EXPECT_EQ(f.fields.texts[quick_staff], c.staff_shown);
        EXPECT_EQ(f.fields.texts[quick_rooms], c.rooms_shown);
        EXPECT_EQ(f.t.lesson_staff[1], c.staff_codes);
        EXPECT_EQ(f.t.lesson_rooms[1], c.room_codes);
    }
}

TEST_F(QuickLessonsTest, ACollisionTakesBackTheWholeRunButKeepsAnAddedSignature) {
    // 7A already has a Wednesday 9.00 lesson with GH in week 2410, which the run's Wednesday
    // lesson for that week meets.
    add("001X", "004X", 3, 109, 40, "2410");
    // NY is typed twice but is asked about only once.
    fields.texts[quick_staff] = "ny ny";
    fields.chosen_days[1] = fields.chosen_days[3] = true;
    // Days 1, 2 and 3 over 2405-2412 would write three rows; the clash takes all of them back.
    EXPECT_EQ(create_quick_lessons(session, fields), 0);
    EXPECT_EQ(dialogs.count("NY saknas i personallistan." + crlf + "Vill du lägga till NY?"), 1);
    EXPECT_EQ(dialogs.shown[0].title, "Skapa lektioner");
    // The signature accepted before the clash stays in the staff list, which now has five entries.
    EXPECT_TRUE(t.staff_list_text.endsWith("\r\nNY\r\n"));
    EXPECT_EQ(t.staff_count, 5);
    EXPECT_EQ(fields.texts[quick_staff], "NY NY");
    EXPECT_EQ(t.lesson_count, 1);
    EXPECT_EQ(s.last_lesson_id, 50);
    for (int row = 2; row <= 4; ++row) {
        EXPECT_EQ(t.lesson_table[row], LessonRow{});
        EXPECT_TRUE(t.lesson_classes[row].isEmpty());
    }
    EXPECT_TRUE(session.cancel_flag);
    EXPECT_FALSE(message_texts().join("|").contains("skapad"));
    EXPECT_EQ(chart_redraws, 0);
    EXPECT_FALSE(session.modified);
}

TEST_F(QuickLessonsTest, RefusesAdditionsToAFullListAndRunsPastTheLessonLimit) {
    {
        QuickSchool f;
        QString staff;
        // Fills the staff list exactly to max_staff, leaving no room to add NY.
        for (int i = 1; i <= max_staff; ++i) staff += QStringLiteral("S%1\r\n").arg(i);
        set_list_texts(f.session, "MA\r\n", "7A\r\n", staff, "A1\r\n");
        f.fields.texts[quick_staff] = "NY";
        EXPECT_EQ(create_quick_lessons(f.session, f.fields), 0);
        EXPECT_EQ(f.message_texts(), QStringList{"Programmet är dimensionerat för högst 200 personal."});
        EXPECT_EQ(f.dialogs.shown.size(), 1);
        EXPECT_EQ(f.t.staff_count, max_staff);
    }
    // One free row remains, but Tuesday and Wednesday of a single week need two, so the run is
    // refused before anything is written: row max_lessons stays empty and no id is taken.
    t.lesson_count = max_lessons - 1;
    fields.texts[quick_weeks] = "2405";
    fields.chosen_days[3] = true;
    EXPECT_EQ(create_quick_lessons(session, fields), 0);
    EXPECT_EQ(message_texts(), QStringList{"Programmet är dimensionerat för högst 4000 lektioner."});
    EXPECT_EQ(t.lesson_count, max_lessons - 1);
    EXPECT_EQ(t.lesson_table[max_lessons], LessonRow{});
    EXPECT_EQ(s.last_lesson_id, 50);
}

TEST_F(QuickLessonsTest, WeekGroupsFollowTheRowsThatDiffer) {
    // A first-week or last-week row splits off its week only when it is ticked and differs from
    // the main row. A row equal to the main row is merged, unticked and reported, while an empty
    // row is passed over silently. With only two weeks the first-week row takes week one and the
    // last-week row is dropped.
    const struct {
        const char* what;
        const char* weeks;
        std::vector<int> main, first, last;
        bool main_all;
        std::vector<QuickWeekGroup> groups;
        const char* info;
        bool first_kept, last_kept;
    } cases[] = {
        {"one week", "2405", {2}, {4}, {1}, false, {{main_row, "2405"}}, "", false, false},
        {"two weeks", "2405-2406", {2}, {4}, {1}, false, {{first_week_row, "2405"}, {main_row, "2406"}}, "", true,
         false},
        {"two weeks, equal first", "2405 2406", {2}, {2}, {}, false, {{main_row, "2405-2406"}},
         "Om inte första veckan har andra lektionsdagar än följande veckor behöver den radens rutor inte kryssas.",
         false, false},
        {"three, none used", "2405-2407", {2, 4}, {}, {}, false, {{main_row, "2405-2407"}}, "", false, false},
        {"the example", "2405-2412", {2, 4}, {4}, {}, false, {{first_week_row, "2405"}, {main_row, "2406-2412"}}, "",
         true, false},
        {"both used", "2405-2412", {2}, {4}, {1}, false,
         {{first_week_row, "2405"}, {main_row, "2406-2411"}, {last_week_row, "2412"}}, "", true, true},
        {"equal last", "2405-2407 2409", {2}, {}, {2}, false, {{main_row, "2405-2407 2409"}},
         "Om inte sista veckan har andra lektionsdagar än föregående veckor behöver den radens rutor inte kryssas.",
         false, false},
        {"hidden weekend boxes differ", "2405-2407", {}, {1, 2, 3, 4, 5}, {}, true,
         {{first_week_row, "2405"}, {main_row, "2406-2407"}}, "", true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QuickSchool f;
        f.fields.chosen_days = {};
        for (int d : c.main) f.fields.chosen_days[main_row + d] = true;
        for (int d : c.first) f.fields.chosen_days[first_week_row + d] = true;
        for (int d : c.last) f.fields.chosen_days[last_week_row + d] = true;
        // Ticking the main row's box 0 and applying it fills all seven days, the weekend too,
        // while the first-week row has only days 1 to 5, so the rows differ and 2405 splits off.
        if (c.main_all) {
            f.fields.chosen_days[main_row] = true;
            apply_all_boxes(f.fields);
        }
        const WeekList weeks = expand_week_spec(f.s, c.weeks);
        EXPECT_EQ(quick_week_groups(f.session, f.fields, weeks), c.groups);
        EXPECT_EQ(f.message_texts().join("|"), QString::fromUtf8(c.info));
        bool first_checked = false, last_checked = false;
        // Box 0 of each row counts as ticked as well.
        for (int i = 0; i <= 7; ++i) {
            first_checked |= f.fields.chosen_days[first_week_row + i];
            last_checked |= f.fields.chosen_days[last_week_row + i];
        }
        EXPECT_EQ(first_checked, c.first_kept);
        EXPECT_EQ(last_checked, c.last_kept);
    }
}

TEST_F(QuickLessonsTest, AllBoxesAndTheChartsOpening) {
    fields.chosen_days[first_week_row] = true;
    // A ticked box 0 fills only its own row.
    apply_all_boxes(fields);
    for (int d = 1; d <= 7; ++d) EXPECT_TRUE(fields.chosen_days[first_week_row + d]);
    EXPECT_FALSE(fields.chosen_days[main_row + 1]);
    // Without keep_contents, preparing clears every text and box and sets only the weeks.
    prepare_quick_lesson_fields(fields, "2410-2415");
    EXPECT_EQ(fields.texts, (std::array<QString, 6>{"", "", "", "2410-2415", "", ""}));
    EXPECT_EQ(fields.chosen_days, (std::array<bool, 24>{}));
    fields.texts[quick_staff] = "AB";
    fields.chosen_days[3] = fields.keep_contents = true;
    // With keep_contents set, only the weeks are replaced.
    prepare_quick_lesson_fields(fields, "2420");
    EXPECT_EQ(fields.texts[quick_staff], "AB");
    EXPECT_EQ(fields.texts[quick_weeks], "2420");
    EXPECT_TRUE(fields.chosen_days[3]);
}

TEST_F(QuickLessonsTest, FreeStaffLeaveOutOnlyOverlapsOnChosenDaysAndWeeks) {
    add("002X", "001X", 2, 97, 60, "2405-2412");  // AB ends at 9.00: touches
    add("002X", "002X", 3, 109, 60, "2405");       // CD on Wednesday of the first week
    add("002X", "003X", 0, 0, 60);                 // EF unplaced
    add("002X", "004X", 2, 115, 30, "2412");       // GH Tuesday 9.30 in the last week
    fields.texts[quick_staff] = "-";
    const auto names = [this] {
        QStringList texts;
        for (const PickListEntry& e : find_free_entities(session, fields, false).entries) texts << e.text;
        return texts;
    };
    // AB ends at 109, 9.00, just as the new lesson starts, and touching is no overlap. GH's
    // Tuesday 9.30 in 2412 overlaps and leaves GH out. CD's Wednesday does not count while only
    // Tuesday is ticked.
    EXPECT_EQ(names(), (QStringList{"AB   Anna Berg", "CD", "EF"}));
    // Week 1 takes the first-week row whenever it has a day and there are two weeks.
    fields.chosen_days[first_week_row + 3] = true;
    // Week 2405 now uses the first-week row's Wednesday, which meets CD's lesson.
    EXPECT_EQ(names(), (QStringList{"AB   Anna Berg", "EF"}));
    fields.texts[quick_length] = "";
    // Without a length no overlap is tested, so all four staff are listed and no message is shown.
    EXPECT_EQ(names().size(), 4);
    EXPECT_TRUE(dialogs.shown.isEmpty());
    fields.texts[quick_length] = "60";
    fields.texts[quick_time] = "";
    // Without a time all four are listed too, but the time-format message is shown.
    EXPECT_EQ(names().size(), 4);
    EXPECT_EQ(message_texts(), QStringList{"Ange tiden i formen 9.00."});

    fields.texts[quick_time] = "9.00";
    // The scripted list returns the text it gets with EF appended.
    pick_list.reaction = [](const PickListRequest& r) { return r.dialog_text + " EF"; };
    offer_free_entities(session, fields, false);
    ASSERT_EQ(pick_list.requests.size(), 1);
    EXPECT_EQ(pick_list.requests[0].caption, "Personal");
    // The staff field holds -, which reaches the list as an empty text.
    EXPECT_EQ(pick_list.requests[0].dialog_text, "");
    EXPECT_EQ(pick_list.requests[0].entries[0].item_data, 1);
    // The list's answer replaces the field as returned, leading blank included.
    EXPECT_EQ(fields.texts[quick_staff], " EF");

    fields.texts[quick_weeks] = "";
    offer_free_entities(session, fields, true);
    // With no weeks nothing is offered, so the request count stays at 1.
    EXPECT_EQ(pick_list.requests.size(), 1);
}

TEST_F(QuickLessonsTest, FreeRoomsAreOfferedWithTheirDescriptions) {
    session.rooms_word = "Platser";
    // B2 is busy on Tuesday 9.00 in 2406, within the fixture's weeks, so only A1 remains free.
    add("002X", "000X", 2, 109, 60, "2406");
    t.lesson_rooms[1] = "002X";
    const FreeEntities free = find_free_entities(session, fields, true);
    ASSERT_EQ(free.entries.size(), 1);
    // The entry joins designation and description with three blanks, carries the room's list index
    // as item data, and is not preselected.
    EXPECT_EQ(free.entries[0], (PickListEntry{"A1   Aula", 1, false}));
    offer_free_entities(session, fields, true);
    EXPECT_EQ(pick_list.requests[0].caption, "Platser");
    // The caption is the session's rooms word, and the rooms field's text goes in as the caller's
    // text.
    EXPECT_EQ(pick_list.requests[0].dialog_text, "A1");
}

TEST_F(QuickLessonsTest, TheStripShowsTheClassesLessonsOnTheScaleOfTheDay) {
    add("001X002X", "000X", 2, 109, 60, "2405");
    add("001X", "000X", 2, 133, 7, "2412");
    add("001X", "000X", 3, 109, 60);   // another day
    add("002X", "000X", 2, 145, 60);   // another class
    add("001X", "000X", 2, 157, 60, "2301");  // other weeks
    // Only 7A's Tuesday lessons in the fixture's weeks count; 60 minutes at 109 end at 121, and 7
    // minutes at 133 end at 133 + 7/5 = 134.4.
    EXPECT_EQ(class_busy_intervals(session, fields), (std::vector<BusyInterval>{{109, 121}, {133, 134.4}}));
    fields.texts[quick_weeks] = "";
    EXPECT_TRUE(class_busy_intervals(session, fields).empty());

    s.day_start = 97;
    s.day_end = 205;
    // Over 97 to 205, 108 codes are spread across 216 pixels, 2 per code, so 151 lands at pixel
    // 108; ticks fall every 12 codes, one hour.
    EXPECT_EQ(strip_x(session, 97, 216), 0);
    EXPECT_EQ(strip_x(session, 205, 216), 216);
    EXPECT_EQ(strip_x(session, 151, 216), 108);
    EXPECT_EQ(strip_hour_ticks(session), (std::vector<int>{97, 109, 121, 133, 145, 157, 169, 181, 193, 205}));
    // Pixel 108 maps back to 151, 12.30; pixel 1 reads as 8.00 with a leading blank before the
    // one-digit hour.
    EXPECT_EQ(strip_time_at(session, 108, 216), "12.30");
    EXPECT_EQ(strip_time_at(session, 1, 216), " 8.00");
    // Whole hours show the hour alone, and minutes follow after a point: 103 is 8.3 and 130 is
    // 10.45.
    for (const auto& [code, label] : std::vector<std::pair<int, QString>>{{97, "8"}, {103, "8.3"}, {130, "10.45"}})
        EXPECT_EQ(strip_hour_label(code), label);
    // A day without length maps every time to pixel 0 and every pixel to no time.
    s.day_end = s.day_start;
    EXPECT_EQ(strip_x(session, 150, 216), 0);
    EXPECT_EQ(strip_time_at(session, 10, 216), "");
}

}  // namespace
