/*
 * Tests for reading the export dialog into an ExportSelection, checking week and period entries,
 * the pick lists for classes, staff and rooms, clearing, the all-weeks box and the marking of
 * lesson staff. The fixture parses a small timetable from text and adds one work unit, one team
 * and one period, so designations such as "åk7", "lag" and "ht" expand. read_export_selection
 * returns the selection and also stores it in state.selection. A refused week entry shows an
 * exclamation message and sets session.cancel_flag, which the tests reset between cases.
 */
#include "output/export_selection.h"

#include "editing/scripted_pick_list.h"
#include "grid/list_boxes.h"
#include "model/entity_lists.h"
#include "model/week_calendar.h"
#include "model/week_spec.h"
#include "session/export_dialog_state.h"
#include "support/test_session.h"

#include <gtest/gtest.h>

namespace {

// Message A in the week tables below, shown for codes that are not valid weeks.
const QString invalid_weeks = QStringLiteral("Ange giltiga veckor (i formen 1306) eller periodbeteckningar.");
// Message B, which adds that the weeks must be given in ascending order.
const QString descending_weeks =
    QStringLiteral("Ange giltiga veckor (i formen 1306) eller periodbeteckningar. Veckorna ska anges i växande ordning.");

// Classes 7A 7B 8C with work unit ÅK7 = 7A 7B; staff AB (Anna Berg), CD
// (its name is its signature) with team LAG = AB CD; rooms R1 "Aulan" and R2
// without a description; the period HT = 1306-1310.
struct ExportSelectionTest : TestSession, ::testing::Test {
    // References into the session, so each test edits the session's own timetable, settings and
    // dialog state.
    Timetable& t = session.timetable;
    Settings& s = session.settings;
    ExportDialogState& state = session.export_dialog;

    ExportSelectionTest() {
        t.class_list_text = QStringLiteral("7A\r\n7B\r\n8C");
        t.staff_list_text = QStringLiteral("AB Anna Berg\r\nCD");
        t.room_list_text = QStringLiteral("R1 Aulan\r\nR2");
        parse_class_list(session);
        parse_staff_list(session);
        parse_room_list(session);
        // These tables are filled from index 1, with the count giving how many entries are in use.
        s.work_units[1] = {QStringLiteral("ÅK7"), QStringLiteral("7A 7B")};
        s.work_unit_count = 1;
        s.work_teams[1] = {QStringLiteral("LAG"), QStringLiteral("AB CD")};
        s.work_team_count = 1;
        s.periods[1] = QStringLiteral("HT=1306-1310");
        s.period_count = 1;
    }

    // Collects the texts of the messages shown and also checks that every one of them uses the
    // exclamation icon.
    QStringList message_texts() const {
        QStringList texts;
        for (const ScriptedDialogs::Shown& shown : dialogs.messages()) {
            EXPECT_EQ(shown.icon, MessageIcon::Exclamation);
            texts << shown.text;
        }
        return texts;
    }
};

// "alla" in any case, or the all-classes check for classes, gives "ALLA". Otherwise designations
// are upper-cased, units and teams are expanded, and the items are separated by spaces or commas,
// then joined with spaces and padded with a space at each end. An empty box therefore gives two
// spaces, and unknown text such as "lag (1)" stays as typed, trimmed and padded.
TEST_F(ExportSelectionTest, EachKindIsAllOrItsExpandedDesignations) {
    struct Case {
        const char* classes;
        bool all_classes;
        const char* staff;
        const char* rooms;
        const char* want_classes;
        const char* want_staff;
        const char* want_rooms;
    };
    const Case cases[] = {
        {" alla ", false, "Alla", "ALLA", "ALLA", "ALLA", "ALLA"},
        {"7A", true, "ab", "r1,r2", "ALLA", " AB ", " R1 R2 "},
        {"åk7 8c", false, "lag", "", " 7A 7B 8C ", " AB CD ", "  "},
        {"", false, "lag (1)", "r2", "  ", " lag (1) ", " R2 "},
        {"", false, " lag* ", "", "  ", " lag* ", "  "},
    };
    for (const Case& c : cases) {
        state.selection_edits = {QString::fromUtf8(c.classes), QString::fromUtf8(c.staff), QString::fromUtf8(c.rooms)};
        state.checks[all_classes_check] = c.all_classes;
        const ExportSelection selection = read_export_selection(session);
        EXPECT_EQ(selection.classes, QString::fromUtf8(c.want_classes)) << c.classes;
        EXPECT_EQ(selection.staff, QString::fromUtf8(c.want_staff)) << c.staff;
        EXPECT_EQ(selection.rooms, QString::fromUtf8(c.want_rooms)) << c.rooms;
        // The returned selection equals the one stored in the dialog state.
        EXPECT_EQ(selection, state.selection);
    }
}

// In weekly scheduling the weeks are read when something is chosen or the
// table or calendar tab shows; an empty week box then gives message A.
TEST_F(ExportSelectionTest, WeeksAreReadOnlyWhenSomethingIsChosenOrForTableAndCalendar) {
    struct Case {
        int weekly_mode;
        int tab;
        const char* classes;
        const char* lunch_room;
        bool students;
        bool appended_list;
        bool weeks_read;
    };
    // Mode 0 never reads weeks. In mode 1 they are read when the classes box is non-empty (even if
    // only spaces), a lunch room is given, students are selected or the staff list is appended,
    // and also on the table and calendar tabs. With an empty week box, reading shows message A and
    // leaves first_row at 0; not reading leaves rows at 1 and no period text.
    const Case cases[] = {
        {0, tab_table, "7A", "", false, false, false},    {1, tab_pdf, "", "", false, false, false},
        {1, tab_pdf, "   ", "", false, false, true},      {1, tab_pdf, "", "R1", false, false, true},
        {1, tab_pdf, "", "", true, false, true},          {1, tab_pdf, "", "", false, true, true},
        {1, tab_table, "", "", false, false, true},       {1, tab_calendar, "", "", false, false, true},
        {1, tab_overviews, "", "", false, false, false},
    };
    for (const Case& c : cases) {
        session.cancel_flag = false;
        dialogs.clear();
        s.weekly_mode = static_cast<int16_t>(c.weekly_mode);
        // The dialog state is reset for each case, so only the case's fields differ.
        state = ExportDialogState{};
        state.current_tab = c.tab;
        state.selection_edits[0] = QString::fromLatin1(c.classes);
        state.lunch_room_edit = QString::fromLatin1(c.lunch_room);
        state.append_staff_list_check = c.appended_list;
        session.selected_students = c.students ? QStringLiteral("ABCD") : QString();
        state.period_edit = QStringLiteral("Höstterminen");
        const ExportSelection selection = read_export_selection(session);
        if (c.weeks_read) {
            EXPECT_EQ(message_texts(), QStringList{invalid_weeks}) << c.tab << c.classes;
            EXPECT_TRUE(session.cancel_flag);
            EXPECT_EQ(selection.first_row, 0);
        } else {
            EXPECT_TRUE(dialogs.shown.isEmpty()) << c.tab << c.classes;
            EXPECT_FALSE(session.cancel_flag);
            EXPECT_EQ(selection.first_row, 1);
            EXPECT_EQ(selection.last_row, 1);
            EXPECT_TRUE(selection.period_text.isEmpty());
        }
    }
}

TEST_F(ExportSelectionTest, WeekEntriesAreCheckedAndRefusedEntriesStopTheOutput) {
    s.weekly_mode = 1;
    // Ticking all staff means something is chosen, so the weeks are always read.
    state.checks[all_staff_check] = true;
    struct Case {
        const char* weeks;
        const char* message;  // empty when accepted
        int first_week;
        int last_week;
        const char* expected_weeks;
    };
    // Accepted entries are a single week, a range trimmed of spaces, a list, or a period
    // designation such as "ht", which becomes its range. Codes the calendar does not know give A,
    // and descending or malformed ranges give B.
    const Case cases[] = {
        {"1306", "", 1306, 1306, "1306"},
        {" 1306-1310 ", "", 1306, 1310, "1306-1310"},
        {"1306 1308 1310", "", 1306, 1310, "1306 1308 1310"},
        {"ht", "", 1306, 1310, "1306-1310"},
        {"130", "A", 0, 0, ""},
        {"1310-1306", "B", 0, 0, ""},
        {"13-06", "B", 0, 0, ""},
        {"-1306", "B", 0, 0, ""},
        // Codes the calendar does not know are refused too.
        {"1360", "A", 0, 0, ""},
        {"1306-1360", "A", 0, 0, ""},
        {"VINTERLOV", "A", 0, 0, ""},
    };
    for (const Case& c : cases) {
        session.cancel_flag = false;
        dialogs.clear();
        // A marker value: a refused entry must leave the previous weeks untouched.
        state.selection.weeks = QStringLiteral("earlier");
        state.weeks_edit = QString::fromLatin1(c.weeks);
        const ExportSelection selection = read_export_selection(session);
        const QString message = QString::fromLatin1(c.message);
        if (message.isEmpty()) {
            EXPECT_TRUE(dialogs.shown.isEmpty()) << c.weeks;
            // Accepted weeks are turned into calendar rows with find_calendar_row, and the first
            // row is never 0.
            EXPECT_EQ(selection.first_row, find_calendar_row(s, c.first_week)) << c.weeks;
            EXPECT_EQ(selection.last_row, find_calendar_row(s, c.last_week)) << c.weeks;
            EXPECT_NE(selection.first_row, 0);
            EXPECT_EQ(selection.weeks, QString::fromLatin1(c.expected_weeks));
            EXPECT_FALSE(session.cancel_flag);
        } else {
            EXPECT_EQ(message_texts(), QStringList{message == "A" ? invalid_weeks : descending_weeks}) << c.weeks;
            EXPECT_EQ(dialogs.messages().first().title, "Utskrift/export");
            EXPECT_EQ(selection.first_row, 0);
            EXPECT_EQ(selection.last_row, 0);
            EXPECT_EQ(selection.weeks, "earlier");
            EXPECT_TRUE(session.cancel_flag);
            // The boxes stay as typed.
            EXPECT_EQ(state.weeks_edit, QString::fromLatin1(c.weeks));
        }
    }
}

// A period designation is kept for a single week. Over several weeks it is kept only when it
// contains ";", which makes it a list of per-week labels; otherwise it is dropped with a note
// titled "Utskrift/Export", spelled with a capital E unlike the others. A blank designation is
// dropped without a note.
TEST_F(ExportSelectionTest, APeriodDesignationWithoutSemicolonIsForOneWeekOnly) {
    s.weekly_mode = 1;
    state.checks[all_classes_check] = true;
    struct Case {
        const char* weeks;
        const char* period;
        const char* kept;
    };
    const Case cases[] = {
        {"1306", " Höstlov ", "Höstlov"},
        {"1306-1310", "Höstlov", ""},
        {"1306-1310", "1306 Vecka A;1308 Vecka B", "1306 Vecka A;1308 Vecka B"},
        {"1306-1310", "  ", ""},
    };
    for (const Case& c : cases) {
        dialogs.clear();
        state.weeks_edit = QString::fromLatin1(c.weeks);
        state.period_edit = QString::fromUtf8(c.period);
        const ExportSelection selection = read_export_selection(session);
        EXPECT_EQ(selection.period_text, QString::fromUtf8(c.kept)) << c.weeks << c.period;
        EXPECT_FALSE(session.cancel_flag);
        EXPECT_NE(selection.first_row, 0);
        // The note is expected exactly when the kept text is empty but the box held something
        // other than spaces.
        const bool dropped = QString::fromUtf8(c.kept).isEmpty() && !state.period_edit.trimmed().isEmpty();
        ASSERT_EQ(dialogs.shown.size(), dropped ? 1 : 0) << c.period;
        if (dropped) {
            EXPECT_TRUE(dialogs.shown[0].text.startsWith("Periodbeteckning används endast när schema"));
            EXPECT_EQ(dialogs.shown[0].title, "Utskrift/Export");
        }
    }
}

// The selection is returned by value, so changing the copy leaves state.selection at row 1.
TEST_F(ExportSelectionTest, TheNoteIsTrimmedAndEachOutputWorksOnItsOwnCopy) {
    state.general_note_edit = QStringLiteral("  Läsåret 13/14 ");
    ExportSelection copy = read_export_selection(session);
    EXPECT_EQ(copy.note, "Läsåret 13/14");
    copy.first_row = 40;
    EXPECT_EQ(state.selection.first_row, 1);
}

TEST_F(ExportSelectionTest, PickListsOfferTheRowsListAndMergeTheChoice) {
    ScriptedPickList pick_list;
    windows.pick_list_window = &pick_list;
    state.selection_edits = {QStringLiteral("8c"), QStringLiteral("cd"), QString()};
    // The scripted reaction selects every entry and hands the choice to merge_pick_list_selection,
    // as a user confirming all rows would.
    pick_list.reaction = [this](const PickListRequest& request) {
        PickListRequest chosen = request;
        for (PickListEntry& entry : chosen.entries) entry.selected = true;
        return merge_pick_list_selection(session, chosen);
    };
    pick_selection_row(session, row_classes);
    pick_selection_row(session, row_staff);
    pick_selection_row(session, row_rooms);
    ASSERT_EQ(pick_list.requests.size(), 3);
    // Entries carry 1-based indexes. Staff and rooms show the signature padded with spaces to five
    // characters, followed by any description.
    const QList<PickListEntry> classes{{"7A", 1}, {"7B", 2}, {"8C", 3}};
    const QList<PickListEntry> staff{{"AB   Anna Berg", 1}, {"CD", 2}};
    const QList<PickListEntry> rooms{{"R1   Aulan", 1}, {"R2   ", 2}};
    EXPECT_EQ(pick_list.requests[0].entries, classes);
    EXPECT_EQ(pick_list.requests[0].caption, "Klasser");
    EXPECT_EQ(pick_list.requests[0].dialog_text, "8c");
    EXPECT_EQ(pick_list.requests[1].entries, staff);
    EXPECT_EQ(pick_list.requests[1].caption, "Personal");
    EXPECT_EQ(pick_list.requests[2].entries, rooms);
    EXPECT_EQ(pick_list.requests[2].caption, "Salar");
    // The merge keeps what was typed first, now upper-cased, and then adds the other chosen
    // entries in list order.
    EXPECT_EQ(state.selection_edits[0], "8C 7A 7B");
    EXPECT_EQ(state.selection_edits[1], "CD AB");
    EXPECT_EQ(state.selection_edits[2], "R1 R2");
    // The activation after the pick list is to do nothing.
    EXPECT_TRUE(state.pick_list_returned);

    // "Stäng" leaves the box as it was; an empty list offers nothing.
    pick_list.reaction = nullptr;
    state.selection_edits[0] = QStringLiteral("7b, 8c");
    pick_selection_row(session, row_classes);
    EXPECT_EQ(state.selection_edits[0], "7b, 8c");
    t.room_list_text.clear();
    parse_room_list(session);
    state.pick_list_returned = false;
    pick_selection_row(session, row_rooms);
    // Only the closed request was added: the empty room list opened no pick list and left
    // pick_list_returned false.
    EXPECT_EQ(pick_list.requests.size(), 4);
    EXPECT_FALSE(state.pick_list_returned);
}

TEST_F(ExportSelectionTest, ClearingEmptiesTheSelectionButKeepsNoteLunchRoomAndLists) {
    state.selection_edits = {QStringLiteral("7A"), QStringLiteral("AB"), QStringLiteral("R1")};
    // clear_selection_row empties only the given row's box.
    clear_selection_row(state, row_staff);
    EXPECT_EQ(state.selection_edits, (std::array<QString, 3>{"7A", "", "R1"}));

    state.weeks_edit = QStringLiteral("1306");
    state.period_edit = QStringLiteral("Lov");
    state.general_note_edit = QStringLiteral("Not");
    state.lunch_room_edit = QStringLiteral("R1");
    state.append_subject_list_check = state.append_staff_list_check = true;
    state.checks = {true, true, true, true, true, true, true, true, true, true, true, true, true};
    state.print_cross_timetables_check = state.print_landscape_check = state.all_weeks_check = true;
    session.selected_students = QStringLiteral("ABCD");
    // clear_export_selection empties the three boxes, the weeks, the period, the first four
    // checks, the three print and week flags and the selected students. It keeps the note, the
    // lunch room, the append checks and checks 4 to 12.
    clear_export_selection(session);
    EXPECT_EQ(state.selection_edits, (std::array<QString, 3>{}));
    EXPECT_TRUE(state.weeks_edit.isEmpty());
    EXPECT_TRUE(state.period_edit.isEmpty());
    EXPECT_EQ(state.checks,
              (std::array<bool, 13>{false, false, false, false, true, true, true, true, true, true, true, true, true}));
    EXPECT_FALSE(state.print_cross_timetables_check || state.print_landscape_check || state.all_weeks_check);
    EXPECT_TRUE(session.selected_students.isEmpty());
    EXPECT_EQ(state.general_note_edit, "Not");
    EXPECT_EQ(state.lunch_room_edit, "R1");
    EXPECT_TRUE(state.append_subject_list_check && state.append_staff_list_check);
}

// With the scheduling period 534 to 624 the box writes "0534-0624", zero-padded to four digits.
// The range runs across the turn of the year, so week 601 is inside it and 625 is not.
TEST_F(ExportSelectionTest, AllWeeksFillsTheSchedulingPeriodWithFourDigitCodes) {
    s.weekly_mode = 1;
    state.checks[all_classes_check] = true;
    s.start_week = 534;
    s.end_week = 624;
    state.all_weeks_check = true;
    weeks_all_clicked(session);
    EXPECT_EQ(state.weeks_edit, "0534-0624");
    const ExportSelection selection = read_export_selection(session);
    EXPECT_TRUE(dialogs.shown.isEmpty());
    EXPECT_EQ(selection.first_row, find_calendar_row(s, 534));
    EXPECT_EQ(selection.last_row, find_calendar_row(s, 624));
    EXPECT_TRUE(is_week_in_spec(s, 540, selection.weeks));
    EXPECT_TRUE(is_week_in_spec(s, 601, selection.weeks));
    EXPECT_FALSE(is_week_in_spec(s, 625, selection.weeks));

    // Unticking changes nothing; without the period the box is unticked again.
    state.all_weeks_check = false;
    weeks_all_clicked(session);
    EXPECT_EQ(state.weeks_edit, "0534-0624");
    // An end week of 0 counts as no scheduling period, so ticking the box unticks it again and
    // shows the message.
    s.end_week = 0;
    state.all_weeks_check = true;
    weeks_all_clicked(session);
    EXPECT_FALSE(state.all_weeks_check);
    EXPECT_EQ(message_texts(),
              QStringList{"Funktionen tillämplig bara om Start- och Slutvecka angivits i Planora.ini."});
    EXPECT_EQ(dialogs.shown[0].title, "Utskrift/export");
}

// Each lesson's staff string is read as groups of three digits, each ended by "X", and every
// number marks listed[number] with 1. For example, "002X001X" marks entries 2 and 1, and "000X"
// marks entry 0, while an empty string marks nothing.
TEST_F(ExportSelectionTest, LessonStaffAreMarkedForTheAppendedList) {
    t.lesson_staff[1] = QStringLiteral("002X001X");
    t.lesson_staff[2] = QStringLiteral("000X");
    t.lesson_staff[3] = QString();
    ListedStaff listed{};
    mark_lesson_staff(t, listed, 3);
    EXPECT_EQ(listed, ListedStaff{});
    mark_lesson_staff(t, listed, 1);
    mark_lesson_staff(t, listed, 2);
    ListedStaff want{};
    want[0] = want[1] = want[2] = 1;
    EXPECT_EQ(listed, want);
}

}  // namespace
