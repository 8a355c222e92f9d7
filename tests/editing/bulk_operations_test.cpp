/*
 * Checks run_bulk_operation and move_or_copy_lessons against the fixture's school: each test adds
 * lessons, builds a request, scripts dialog replies, runs the operation, then checks the
 * timetable, the session flags, the undo table and the dialogs shown. The selection marks the
 * rows, a confirmation question follows, and the operation then changes the rows and refreshes the
 * main window. Where no reply is scripted, the expected results show the operation going ahead.
 * Equality of Timetable or LessonStore snapshots proves that a refused, cancelled or undone run
 * left every row as it was.
 */
#include "editing/bulk_operations.h"

#include "bulk_fixture.h"
#include "placement_rules/undo_store.h"

namespace {

using Op = BulkOperation;

// Adds a count of main-window refreshes to the shared fixture, so a test can tell which runs
// reached the final display step.
struct BulkOperationsTest : BulkFixture {
    int displays = 0;

    BulkOperationsTest() {
        // Replaces the window's display callback, so each refresh adds one to displays instead of
        // drawing anything.
        session.main_window.display = [this] { ++displays; };
    }

    // Passes the fixture's selected_count by reference, so the selection step inside the operation
    // can update it just as select() does.
    void run(const BulkRequest& request) { run_bulk_operation(session, request, selected_count); }

    // Builds a request that selects by subject names. Five day names match the five-day week the
    // fixture sets, which the moves and the new start day rely on.
    BulkRequest by_subject(Op op, const char* subjects) {
        BulkRequest request = bulk_request(op);
        request.subjects = QString::fromUtf8(subjects);
        request.day_list = QStringList{"MÅN", "TIS", "ONS", "TOR", "FRE"};
        return request;
    }

    // Keeps only dialogs of the Question kind, as "title: text", so plain messages shown in the
    // same run do not disturb the comparison.
    QStringList questions() const {
        QStringList texts;
        for (const ScriptedDialogs::Shown& shown : dialogs.shown)
            if (shown.kind == ScriptedDialogs::Shown::Kind::Question) texts << shown.title + ": " + shown.text;
        return texts;
    }
};

// The lesson is MA but the subject box says FY. The answer shows that all_lessons overrides the
// criteria once the user agrees.
TEST_F(BulkOperationsTest, AllLessonsWithCriteriaAsksFirst) {
    add(1, "001X", "001X", "001X", 1);
    BulkRequest request = by_subject(Op::recall_placements, "FY");
    request.all_lessons = true;
    // The single scripted No answers the warning; the second run has no reply left and goes ahead.
    dialogs.answers = {Answer::No};
    run(request);
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_EQ(dialogs.shown[0].text,
              "Du har kryssat Alla lektioner, men även en eller flera urvalsrutor har innehåll. "
              "Operationen kommer att utföras på alla lektioner. Vill du fortsätta?");
    EXPECT_EQ(dialogs.shown[0].title, "Flytta/kopiera/återkalla/ta bort");
    EXPECT_EQ(dialogs.shown[0].icon, MessageIcon::Exclamation);
    // Day 1 is unchanged, nothing is marked modified and there is no refresh, so No stops the run
    // before any change.
    EXPECT_EQ(t.lesson_table[1][col_day], 1);
    EXPECT_FALSE(session.modified);
    EXPECT_EQ(displays, 0);

    // Yes: every lesson, whatever the subject box says.
    run(request);
    // Day 0 is the fixture's unplaced state, so the lesson's placement was recalled even though
    // its subject is not FY.
    EXPECT_EQ(t.lesson_table[1][col_day], 0);
    EXPECT_TRUE(session.modified);
    EXPECT_EQ(displays, 1);
}

// Each case pairs an operation with the exact question it must ask. The items_word "pass" appears
// in the counts, and the count of 2 covers the two MA lessons.
TEST_F(BulkOperationsTest, EachOperationAsksItsQuestionAndNoChangesNothing) {
    session.items_word = "pass";
    const struct {
        Op op;
        const char* question;
    } cases[] = {
        {Op::delete_permanently, "Ta bort pass:  2 pass har valts att tas bort permanent.\r\nVill du fortsätta?"},
        {Op::remove_students,
         "Ta bort elever: Vill du ta bort alla tillägg eller borttagningar av elever (i "
         "elevlistan) från valda lektioner?"},
        {Op::recall_placements, "Återkalla utläggningar:  2 pass har valts för återkallning.\r\nVill du fortsätta?"},
        {Op::recall_rooms,
         "Återkalla salstilldelningar:  2 pass har valts för återkallning av salstilldelning.\r\n"
         "Vill du fortsätta?"},
        {Op::recall_staff, "Återkalla personal:  2 pass har valts för återkallning av personal.\r\nVill du fortsätta?"},
    };
    add(1, "001X", "001X", "001X", 1);
    add(1, "002X", "002X", "002X", 2);
    t.lesson_added_students[1] = "S001";
    // A full copy of the timetable is taken before the five refused runs. The check after the loop
    // then covers every table the operations could touch.
    const Timetable before = t;
    for (const auto& c : cases) {
        dialogs.clear();
        dialogs.answers = {Answer::No};
        run(by_subject(c.op, "MA"));
        EXPECT_EQ(questions(), QStringList{QString::fromUtf8(c.question)});
        EXPECT_EQ(dialogs.shown[0].icon, MessageIcon::Question);
    }
    EXPECT_TRUE(t == before);
    EXPECT_FALSE(session.modified);
    EXPECT_EQ(displays, 0);
}

// Lessons 1 and 2 are MA and lesson 3 is not, so lesson 3 must come out of all four runs exactly
// as it went in.
TEST_F(BulkOperationsTest, TheRecallsAndTheRemovalOfStudentsChangeOnlyTheSelectedLessons) {
    add(1, "001X", "001X002X", "001X", 1);
    add(1, "002X", "002X", "002X002X", 2);
    add(2, "003X", "002X", "002X", 3);
    for (int row = 1; row <= 3; ++row) {
        t.lesson_added_students[row] = "S001";
        t.lesson_removed_students[row] = "S002";
    }
    // No answers are scripted, so each of these three runs passes its question and changes the two
    // MA lessons.
    run(by_subject(Op::recall_staff, "MA"));
    run(by_subject(Op::recall_rooms, "MA"));
    run(by_subject(Op::remove_students, "MA"));
    for (int row : {1, 2}) {
        EXPECT_EQ(t.lesson_staff[row], "000X");
        EXPECT_EQ(t.lesson_rooms[row], "000X");
        EXPECT_EQ(t.lesson_added_students[row], "");
        EXPECT_EQ(t.lesson_removed_students[row], "");
        // The staff, room and student operations leave the placement alone; only the recall of
        // placements below unplaces a lesson.
        EXPECT_GT(t.lesson_table[row][col_day], 0);
    }
    run(by_subject(Op::recall_placements, "MA"));
    EXPECT_EQ(t.lesson_table[1][col_day], 0);
    EXPECT_EQ(t.lesson_table[2][col_start], 0);
    EXPECT_EQ(t.lesson_staff[3], "002X");
    EXPECT_EQ(t.lesson_added_students[3], "S001");
    EXPECT_EQ(t.lesson_table[3][col_day], 3);
    // Four runs, each ending in one refresh.
    EXPECT_EQ(displays, 4);
}

// The FY lessons are rows 9 and 10, the last two. Deleting them lowers lesson_count from 10 to 8,
// blanks the freed row and resets current_lesson even though row 3 survives.
TEST_F(BulkOperationsTest, DeletingShortensTheTableOnlyFromItsEnd) {
    for (int row = 1; row <= 10; ++row) add(row == 9 || row == 10 ? 2 : 1, "001X", "001X", "001X", 1);
    session.current_lesson = 3;
    run(by_subject(Op::delete_permanently, "FY"));
    EXPECT_EQ(t.lesson_count, 8);
    EXPECT_EQ(t.lesson_table[9], LessonRow{});
    EXPECT_EQ(session.current_lesson, 0);

    t.lesson_count = 0;
    // The FY lessons now sit at rows 5 and 10. Only the trailing row 10 shortens the table, to 9.
    // Row 5 is blanked in place with its class list cleared, and row 6 keeps its content instead
    // of moving down.
    for (int row = 1; row <= 10; ++row) add(row == 5 || row == 10 ? 2 : 1, "001X", "001X", "001X", 1);
    run(by_subject(Op::delete_permanently, "FY"));
    EXPECT_EQ(t.lesson_count, 9);
    EXPECT_EQ(t.lesson_table[5], LessonRow{});
    EXPECT_EQ(t.lesson_classes[5], "");
    EXPECT_EQ(t.lesson_table[6][col_subject], 1);
}

// Undoing an entry for a deleted lesson would place a lesson that nothing shows.
TEST_F(BulkOperationsTest, DeletingDropsTheUndoEntriesOfTheEmptiedRows) {
    for (int row = 1; row <= 6; ++row) add(row == 2 || row == 6 ? 2 : 1, "001X", "001X", "001X", 1);
    // Undo entries are pushed for rows 1, 2, 6 and 3 in that order. Rows 2 and 6 are the FY
    // lessons that get deleted, so only the entries for 3 and 1 may remain.
    for (const int row : {1, 2, 6, 3}) push_undo(session, row, undo_moved, 1);
    run(by_subject(Op::delete_permanently, "FY"));
    EXPECT_EQ(t.lesson_count, 5);
    ASSERT_EQ(undo_entry_count(t), 2);
    EXPECT_EQ(t.undo_table[1][0], 3);  // the newest first, as before
    EXPECT_EQ(t.undo_table[2][0], 1);
    EXPECT_EQ(t.undo_texts[2], undo_moved);
    EXPECT_TRUE(session.view.undo_item_enabled);

    // The second run deletes every remaining lesson. The undo table then empties, and the undo
    // menu item is disabled along with it.
    run(by_subject(Op::delete_permanently, "MA"));
    EXPECT_EQ(undo_entry_count(t), 0);
    EXPECT_FALSE(session.view.undo_item_enabled);
}

// Lesson 1 holds one class code and lesson 2 holds two, so naming 7A makes lesson 1 a deletion and
// lesson 2 a partial removal of one class.
TEST_F(BulkOperationsTest, PartialRemovalsWaitForTheDeletionsYes) {
    add(1, "001X", "001X", "001X", 1);
    add(1, "001X002X", "001X", "001X", 2);
    BulkRequest request = bulk_request(Op::delete_permanently);
    request.classes = "7A";
    dialogs.answers = {Answer::No};
    run(request);
    // After No, lesson 2 still has both class codes, which shows the partial removal waits for the
    // deletion's confirmation.
    EXPECT_EQ(t.lesson_classes[2], "001X002X");
    EXPECT_EQ(t.lesson_count, 2);
    EXPECT_FALSE(session.modified);

    run(request);
    EXPECT_EQ(t.lesson_classes[2], "002X");
    // Row 1 is blanked, but row 2 is still in use, so lesson_count stays 2.
    EXPECT_EQ(t.lesson_table[1], LessonRow{});
    EXPECT_EQ(t.lesson_count, 2);

    // With no lesson to delete no question follows, and the removal is made.
    t.lesson_classes[2] = "001X003X";
    dialogs.clear();
    run(request);
    EXPECT_TRUE(questions().isEmpty());
    EXPECT_EQ(t.lesson_classes[2], "003X");
    EXPECT_EQ(message_texts(),
              QStringList{"Klasser är borttagna från vissa lektioner.\r\nInga lektioner tas bort.\r\n"});
}

// Each case gives the shift typed, the lesson's day before and after, its week list after, and the
// message expected. The lesson always starts on week 1340. A day shift past day 5 wraps into the
// next week: 5 + 1 gives day 1 of 1341, and 1 - 1 gives day 5 of 1339. Shifts of ±5 change only
// the week. "2.5" moves two days. Shifts of 6 or more days, when not whole weeks, are refused.
// Week shifts of ±52 change the week number by 100; 53 or more is refused.
TEST_F(BulkOperationsTest, MovesWrapDaysIntoTheNextOrPreviousWeek) {
    const struct {
        Op op;
        const char* shift;
        int day;
        int new_day;
        const char* weeks;
        const char* message;
    } cases[] = {
        {Op::move_by_days, "1", 5, 1, "1341", ""},
        {Op::move_by_days, "-1", 1, 5, "1339", ""},
        {Op::move_by_days, "5", 3, 3, "1341", ""},
        {Op::move_by_days, "-5", 3, 3, "1339", ""},
        {Op::move_by_days, "2.5", 1, 3, "1340", ""},
        {Op::move_by_days, "6", 1, 1, "1340", "Välj 'Sätt ny startdag' för flytt mer än en vecka men ej hela veckor."},
        {Op::move_by_days, "70000", 1, 1, "1340",
         "Välj 'Sätt ny startdag' för flytt mer än en vecka men ej hela veckor."},
        {Op::move_by_weeks, "52", 1, 1, "1440", ""},
        {Op::move_by_weeks, "-52", 1, 1, "1240", ""},
        {Op::move_by_weeks, "53", 1, 1, "1340", "Flytt kan göras högst ett år."},
        {Op::move_by_weeks, "65537", 1, 1, "1340", "Flytt kan göras högst ett år."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shift);
        t.lesson_count = 0;
        dialogs.clear();
        add(1, "001X", "001X", "001X", c.day, 97, "1340");
        BulkRequest request = by_subject(c.op, "MA");
        (c.op == Op::move_by_days ? request.day_shift : request.week_shift) = QString::fromLatin1(c.shift);
        run(request);
        EXPECT_EQ(t.lesson_table[1][col_day], c.new_day);
        EXPECT_EQ(t.lesson_weeks[1], c.weeks);
        // An empty message in the table means no dialog at all is expected.
        EXPECT_EQ(message_texts(), *c.message ? QStringList{QString::fromUtf8(c.message)} : QStringList{});
    }
}

// The first run has an empty day shift and the second a week shift of "0". Neither asks, copies or
// moves, yet both set modified and refresh, as displays == 2 shows.
TEST_F(BulkOperationsTest, AZeroShiftMovesNothingButRefreshes) {
    add(1, "001X", "001X", "001X", 1, 97, "1340");
    BulkRequest request = by_subject(Op::move_by_days, "MA");
    run(request);
    request.operation = Op::copy_by_weeks;
    request.week_shift = "0";
    run(request);
    EXPECT_TRUE(dialogs.shown.isEmpty());
    EXPECT_EQ(t.lesson_count, 1);
    EXPECT_EQ(t.lesson_weeks[1], "1340");
    EXPECT_TRUE(session.modified);
    EXPECT_EQ(displays, 2);
}

// The reference is the earliest placement: day 2 (tis) of week 1340. The new start, mån 1345, is
// five weeks later and one day earlier. So lesson 1 goes from day 2 to day 1 and its weeks from
// 1340 1342 to 1345 1347, and lesson 2 goes from day 4 to day 3 and from week 1341 to 1346.
TEST_F(BulkOperationsTest, ANewStartDayKeepsThePatternFromTheReference) {
    add(1, "001X", "001X", "001X", 2, 97, "1340 1342");
    add(1, "002X", "002X", "002X", 4, 97, "1341");
    BulkRequest request = by_subject(Op::new_start_day, "MA");
    request.start_week = "1345";
    request.start_day = "mån";
    run(request);
    EXPECT_EQ(questions(), QStringList{"Flytta:  2 lektioner har valts för flytt.\r\nNuvarande startdag är tis vecka "
                                       "1340.\r\nVill du fortsätta?"});
    EXPECT_EQ(t.lesson_table[1][col_day], 1);
    EXPECT_EQ(t.lesson_weeks[1], "1345 1347");
    EXPECT_EQ(t.lesson_table[2][col_day], 3);
    EXPECT_EQ(t.lesson_weeks[2], "1346");

    // The bad cases are week 1399, a blank week, an unknown day name, and LÖR, which lies past the
    // fifth day. Each is refused with a "Flytta" message, and lesson 2 keeps 1346, so nothing
    // moved.
    const struct {
        const char* week;
        const char* day;
        const char* message;
    } refused[] = {{"1399", "MÅN", "Ange giltig startvecka."},
                   {"", "MÅN", "Ange giltig startvecka."},
                   {"1345", "xyz", "Ange giltig startdag."},
                   {"1345", "LÖR", "Ange giltig startdag."}};
    for (const auto& c : refused) {
        dialogs.clear();
        request.start_week = QString::fromLatin1(c.week);
        request.start_day = QString::fromUtf8(c.day);
        run(request);
        EXPECT_EQ(message_texts(), QStringList{QString::fromUtf8(c.message)});
        EXPECT_EQ(dialogs.messages()[0].title, "Flytta");
        EXPECT_EQ(t.lesson_weeks[2], "1346");
    }
    // A typed day name counts by its first three letters.
    request.start_week = "1346";
    // After the first move the reference is mån 1345. Tisdag 1346 is one week and one day later,
    // so lesson 1 goes from day 1 to day 2 and its weeks from 1345 1347 to 1346 1348.
    request.start_day = "Tisdag";
    run(request);
    EXPECT_EQ(t.lesson_table[1][col_day], 2);
    EXPECT_EQ(t.lesson_weeks[1], "1346 1348");
}

TEST_F(BulkOperationsTest, ShiftsThatLeaveTheCalendarOrTheWeekAreRefused) {
    // Week 5010 plus 52 leaves the week calendar, so the move is refused before any question and
    // the week list stays as it was.
    add(1, "001X", "001X", "001X", 1, 97, "5010");
    BulkRequest request = by_subject(Op::move_by_weeks, "MA");
    request.week_shift = "52";
    run(request);
    EXPECT_EQ(message_texts(),
              QStringList{"Angiven flytt leder till veckor utanför veckokalendern och har inte utförts."});
    EXPECT_TRUE(questions().isEmpty());
    EXPECT_EQ(t.lesson_weeks[1], "5010");

    // The reference week is excluded: no lesson runs in it, the reference day stays 7.
    t.lesson_count = 0;
    dialogs.clear();
    s.excluded_weeks = " 1340 ";
    add(1, "001X", "001X", "001X", 1, 97, "1340 1341");
    // A new start day of mån 1345 is tried after week 1340 is excluded. Because the reference day
    // is 7, the shift would leave the week, and the lesson keeps day 1 and weeks 1340 1341.
    request = by_subject(Op::new_start_day, "MA");
    request.start_week = "1345";
    request.start_day = "MÅN";
    run(request);
    EXPECT_EQ(message_texts(), QStringList{"Angiven flytt leder till dagar utanför veckan och har inte utförts."});
    EXPECT_EQ(dialogs.messages()[0].title, "Flytta");
    EXPECT_EQ(t.lesson_table[1][col_day], 1);
    EXPECT_EQ(t.lesson_weeks[1], "1340 1341");
}

TEST_F(BulkOperationsTest, AnEmptyWeekListMovesThePeriodOrOnlyTheDay) {
    // The lesson has no week list, so it runs in the fixture's whole period 1334-1424. Moving it
    // one week writes the shifted period 1335-1425 out in full.
    add(1, "001X", "001X", "001X", 5);
    BulkRequest request = by_subject(Op::move_by_weeks, "MA");
    request.week_shift = "1";
    run(request);
    EXPECT_EQ(t.lesson_weeks[1], "1335-1425");

    // Without a period the lesson has no weeks: only its day moves.
    s.start_week = s.end_week = 0;
    t.lesson_weeks[1].clear();
    dialogs.clear();
    request.operation = Op::move_by_days;
    request.day_shift = "1";
    run(request);
    EXPECT_EQ(questions(), QStringList{"Flytta:  1 lektioner har valts för flytt.\r\nNuvarande startdag är fre vecka "
                                       "5000.\r\nVill du fortsätta?"});
    EXPECT_EQ(t.lesson_table[1][col_day], 1);
    EXPECT_EQ(t.lesson_weeks[1], "");
}

// The copy is appended as row 2 and takes the next id, 41, which also advances last_lesson_id.
// Every other column, the notes, the student lists and the classes come from the original. Only
// the copy's weeks shift (1340 to 1341), and the original stays put.
TEST_F(BulkOperationsTest, CopiesKeepEverythingButTheirIdAndAreTheOnesShifted) {
    const int row = add(1, "001X", "001X", "001X", 1, 97, "1340");
    t.lesson_notes[row] = "Prov";
    t.lesson_added_students[row] = "S001";
    t.lesson_removed_students[row] = "S002";
    t.lesson_table[row][col_group_code] = 1112;
    t.lesson_table[row][col_class_percent] = 50;
    s.last_lesson_id = 40;
    BulkRequest request = by_subject(Op::copy_by_weeks, "MA");
    request.week_shift = "1";
    run(request);
    EXPECT_EQ(questions(), QStringList{"Flytta:  1 lektioner har valts för flytt (kopior flyttas).\r\nNuvarande "
                                       "startdag är mån vecka 1340.\r\nVill du fortsätta?"});
    ASSERT_EQ(t.lesson_count, 2);
    EXPECT_EQ(t.lesson_weeks[1], "1340");
    EXPECT_EQ(t.lesson_weeks[2], "1341");
    LessonRow expected = t.lesson_table[1];
    expected[col_lesson_id] = 41;
    EXPECT_EQ(t.lesson_table[2], expected);
    EXPECT_EQ(s.last_lesson_id, 41);
    EXPECT_EQ(t.lesson_notes[2], "Prov");
    EXPECT_EQ(t.lesson_added_students[2], "S001");
    EXPECT_EQ(t.lesson_removed_students[2], "S002");
    EXPECT_EQ(t.lesson_classes[2], "001X");

    // No to the question still refreshes.
    dialogs.answers = {Answer::No};
    session.modified = false;
    run(request);
    EXPECT_EQ(t.lesson_count, 2);
    EXPECT_TRUE(session.modified);
}

TEST_F(BulkOperationsTest, CopiesBeyondFourThousandLessonsAreNotKept) {
    // Ten FY lessons are placed on day 2 of week 1340. Raising lesson_count to max_lessons - 5
    // leaves room for only five more rows, so the ten copies cannot all fit.
    for (int i = 0; i < 10; ++i) add(2, "002X", "002X", "002X", 2, 97 + 12 * i, "1340");
    t.lesson_count = max_lessons - 5;
    s.last_lesson_id = 40;
    const LessonStore before = t;
    BulkRequest request = by_subject(Op::copy_by_days, "FY");
    request.day_shift = "1";
    run(request);
    // The whole copy is refused with the limit message. The store equals its snapshot, and
    // last_lesson_id is back at 40.
    EXPECT_EQ(message_texts(), QStringList{"Programmet är dimensionerat för högst 4000 lektioner."});
    EXPECT_EQ(dialogs.messages()[0].title, "Kopiera lektioner");
    EXPECT_TRUE(static_cast<const LessonStore&>(t) == before);
    // The ids of the copies not kept are not used up.
    EXPECT_EQ(s.last_lesson_id, 40);
}

TEST_F(BulkOperationsTest, ACollisionUndoesTheWholeMoveOrCopy) {
    // Three MA lessons sit on day 1 of week 1340. FY lesson 4 sits at the same day and start in
    // week 1341 and shares coded entries with them, so moving or copying the MA lessons a week
    // forward collides with it.
    add(1, "001X", "001X", "001X", 1, 97, "1340");
    add(1, "002X", "002X", "002X", 1, 97, "1340");
    add(1, "003X", "000X", "000X", 1, 97, "1340");
    add(2, "002X", "000X", "000X", 1, 97, "1341");
    s.last_lesson_id = 40;
    const LessonStore before = t;
    for (Op op : {Op::move_by_weeks, Op::copy_by_weeks}) {
        dialogs.clear();
        BulkRequest request = by_subject(op, "MA");
        request.week_shift = "1";
        run(request);
        // Two messages follow: first the collision report, then the notice that the whole move was
        // cancelled. After them the store and last_lesson_id must match their state before the
        // run, for the copy as for the move.
        ASSERT_EQ(dialogs.messages().size(), 2);
        EXPECT_EQ(dialogs.messages()[0].title, "Kollision");
        EXPECT_EQ(dialogs.messages()[1].text, "Angiven flytt leder till kollisioner och har upphävts.");
        EXPECT_EQ(dialogs.messages()[1].title, "Flytta");
        EXPECT_TRUE(static_cast<const LessonStore&>(t) == before);
        EXPECT_EQ(s.last_lesson_id, 40);
    }
    // Without the colliding lesson every check runs.
    t.lesson_table[4][col_day] = 0;
    BulkRequest request = by_subject(Op::move_by_weeks, "MA");
    request.week_shift = "1";
    // move_or_copy_lessons is called directly so its return value can be checked. It reports 3,
    // the three MA lessons moved, and lesson 3 now runs in 1341.
    EXPECT_EQ(move_or_copy_lessons(session, request, selected_count), 3);
    EXPECT_EQ(t.lesson_weeks[3], "1341");
}

}  // namespace
