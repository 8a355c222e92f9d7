/*
 * Checks how select_bulk_lessons turns a BulkRequest into marked rows, using the fixture's school.
 * Subject, staff, class, room and week criteria are checked, along with work teams, work units,
 * unplaced and empty rows, and the messages for empty criteria or an empty result. Deletions can
 * instead queue partial removals of named classes, staff, rooms or weeks. These change nothing
 * until apply_partial_removals writes them, and ask_removal_option sets which removal applies. The
 * fixture's select() returns {-1} when the selection fails outright; an empty list means the
 * selection ran but marked nothing.
 */
#include "editing/bulk_selection.h"

#include "bulk_fixture.h"

namespace {

using Op = BulkOperation;

// The valid texts are one week, or a range whose end is not earlier in calendar order. Surrounding
// spaces are trimmed, and 1352-1401 runs across the turn of the numbering. A reversed range, five
// digits, spaces around the dash, week 60, an over-long end, blank text and letters are all
// refused.
TEST(WeekRangeFilter, ReadsOneWeekOrARangeInCalendarOrder) {
    Settings settings;
    const struct {
        const char* text;
        int first;  // 0: invalid
        int last;
    } cases[] = {
        {"1340", 1340, 1340},
        {" 1340-1352 ", 1340, 1352},
        {"1352-1401", 1352, 1401},
        {"1352-1340", 0, 0},
        {"13401", 0, 0},
        {"1340 - 1352", 0, 0},
        {"1360", 0, 0},
        {"1340-1360", 0, 0},
        {"", 0, 0},
        {"1340-99999", 0, 0},
        {"abc", 0, 0},
    };
    for (const auto& c : cases) {
        const std::optional<WeekRange> range = read_week_range_filter(settings, QString::fromLatin1(c.text));
        SCOPED_TRACE(c.text);
        ASSERT_EQ(range.has_value(), c.first != 0);
        if (!range) continue;
        EXPECT_EQ(range->first, c.first);
        EXPECT_EQ(range->last, c.last);
    }
}

// The reversed range fails the selection: it returns no marks, sets cancel_flag, shows one
// warning, and leaves selected_count at the 7 set beforehand.
TEST_F(BulkFixture, AnInvalidWeekRangeFailsTheSelectionAndKeepsTheCount) {
    add(1, "001X", "001X", "001X", 1);
    selected_count = 7;
    BulkRequest request = bulk_request(Op::recall_placements);
    request.all_lessons = true;
    request.weeks = "1352-1340";
    EXPECT_EQ(select(request), QList<int>{-1});
    EXPECT_TRUE(session.cancel_flag);
    EXPECT_EQ(selected_count, 7);
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages()[0].text, "Ange giltiga veckor, tex 1340 eller 1340-1352.");
    EXPECT_EQ(dialogs.messages()[0].title, "Flytta/återkalla/ta bort");
    EXPECT_EQ(dialogs.messages()[0].icon, MessageIcon::Exclamation);

    // Without the week frame the range is not read.
    request.weeks_shown = false;
    // With weeks_shown false the same text is ignored. The selection succeeds, clears cancel_flag
    // and sets the count to the one lesson marked.
    EXPECT_EQ(select(request), QList<int>{1});
    EXPECT_FALSE(session.cancel_flag);
    EXPECT_EQ(selected_count, 1);
}

// Lesson 2 is unplaced (day 0), and lesson 3 has subject 0 and no lists. Every non-deleting
// operation marks only the placed lesson 1.
TEST_F(BulkFixture, UnplacedLessonsAndEmptyRowsQualifyOnlyForDeletion) {
    add(1, "001X", "001X", "001X", 1);
    add(2, "002X", "002X", "002X", 0);
    add(0, "", "", "", 0);
    for (Op op : {Op::recall_placements, Op::recall_rooms, Op::recall_staff, Op::remove_students, Op::move_by_days}) {
        BulkRequest request = bulk_request(op);
        request.all_lessons = true;
        EXPECT_EQ(select(request), QList<int>{1});
    }
    BulkRequest request = bulk_request(Op::delete_permanently);
    request.all_lessons = true;
    // A deletion also takes the unplaced lesson 2 but never the empty row 3, and selected_count
    // follows the marks.
    EXPECT_EQ(select(request), (QList<int>{1, 2}));
    EXPECT_EQ(selected_count, 2);
    request.all_lessons = false;
    request.classes = "7B";
    EXPECT_EQ(select(request), QList<int>{2});
}

// Lesson 4 uses the blocking subject, whose designation SPÄRR the fixture sets.
TEST_F(BulkFixture, EachCriterionMarksTheLessonsItNames) {
    add(1, "001X", "001X", "001X", 1);  // MA 7A AB A1
    add(2, "002X", "002X", "002X", 2);  // FY 7B CD B2
    add(3, "003X", "002X", "000X", 3);  // SV 7C CD
    add(block_subject, "001X002X003X", "000X", "000X", 4);
    const struct {
        const char* field;
        const char* text;
        QList<int> rows;
    } cases[] = {
        {"subjects", "ma,fy", {1, 2}}, {"subjects", " SPÄRR ", {4}}, {"subjects", "M", {}},
        {"staff", "LAG", {1, 2, 3}},   {"staff", "ab", {1}},         {"staff", "XY", {}},
        {"classes", "ÅK7", {1, 2, 4}}, {"classes", "7c", {3, 4}},    {"rooms", "b2", {2}},
        {"rooms", "a1,B2", {1, 2}},
    };
    for (const auto& c : cases) {
        BulkRequest request = bulk_request(Op::recall_placements);
        const QString text = QString::fromUtf8(c.text);
        const QString field = QString::fromLatin1(c.field);
        (field == "subjects"  ? request.subjects
         : field == "staff"   ? request.staff
         : field == "classes" ? request.classes
                              : request.rooms) = text;
        SCOPED_TRACE(c.text);
        EXPECT_EQ(select(request), c.rows);
    }
}

TEST_F(BulkFixture, EmptyCriteriaAndSelectionsWithoutLessonsSaySo) {
    add(1, "001X", "001X", "001X", 1);
    BulkRequest request = bulk_request(Op::recall_placements);
    // Criteria made of blanks or a lone dash are not empty, yet hold no valid name. Each one gives
    // its own message, and the run still ends with "Inga lektioner valda." and a count of 0.
    request.staff = "   ";
    request.classes = " - ";
    EXPECT_EQ(select(request), QList<int>{});
    EXPECT_EQ(message_texts(), (QStringList{"Inga giltiga signaturer/arbetslag angivna.",
                                            "Inga giltiga klasser/arbetsenheter angivna.", "Inga lektioner valda."}));
    EXPECT_EQ(selected_count, 0);

    // A signature no list holds is no error; the other criteria still count.
    dialogs.clear();
    session.items_word = "pass";
    request.staff = "XY";
    request.classes.clear();
    request.rooms = "A1";
    EXPECT_EQ(select(request), QList<int>{1});
    EXPECT_TRUE(dialogs.messages().isEmpty());
    request.rooms.clear();
    // With only the unknown signature left nothing matches, and the closing message uses the
    // session's items_word instead of "lektioner".
    select(request);
    EXPECT_EQ(message_texts(), QStringList{"Inga pass valda."});
}

// Each case gives the operation, the removal option, the classes named, the rows expected to be
// marked and, in kept, what lesson 2's class list must become. Option 2 marks lesson 1 and queues
// taking 7A off lesson 2, option 3 leaves lesson 2 whole, and option 1 deletes it anyway. Naming
// every class of lesson 2, directly or through ÅK7, deletes it outright. A recall never queues
// removals.
TEST_F(BulkFixture, ADeletionTakesNamedPartsFromLessonsThatKeepOthersByTheOption) {
    add(1, "001X", "001X", "001X", 1);          // 7A alone
    add(1, "001X002X", "001X002X", "001X", 2);  // 7A and 7B
    const struct {
        Op op;
        int option;
        const char* classes;
        QList<int> rows;
        const char* kept;  // the second lesson's classes after the removal; "" none waiting
    } cases[] = {
        {Op::delete_permanently, 2, "7A", {1}, "002X"}, {Op::delete_permanently, 3, "7A", {1}, ""},
        {Op::delete_permanently, 1, "7A", {1, 2}, ""},  {Op::delete_permanently, 2, "7A 7B", {1, 2}, ""},
        {Op::delete_permanently, 2, "ÅK7", {1, 2}, ""}, {Op::recall_placements, 2, "7A", {1, 2}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.classes) + std::to_string(c.option));
        BulkRequest request = bulk_request(c.op);
        request.part_removal_option = c.option;
        request.classes = QString::fromUtf8(c.classes);
        const std::optional<BulkSelection> selection = select_bulk_lessons(session, request, selected_count);
        ASSERT_TRUE(selection);
        EXPECT_EQ(marked(*selection), c.rows);
        // Nothing changes before the operation's confirmation.
        EXPECT_EQ(t.lesson_classes[2], "001X002X");
        const QString kept = QString::fromLatin1(c.kept);
        // The queue holds exactly one entry when a class list is to be kept, and none otherwise.
        ASSERT_EQ(selection->partial_removals.size(), kept.isEmpty() ? 0u : 1u);
        if (kept.isEmpty()) continue;
        EXPECT_EQ(selection->partial_removals[0].row, 2);
        // The list changes only here, after the selection has been checked, to the value in kept.
        apply_partial_removals(session, *selection);
        EXPECT_EQ(t.lesson_classes[2], kept);
        // Restores lesson 2's classes, because apply_partial_removals changed them and the next
        // case expects the original list.
        t.lesson_classes[2] = "001X002X";
    }
}

TEST_F(BulkFixture, TheSummaryNamesTheRemovedKinds) {
    // Lesson 1 has none of 7A. Lesson 2 has it together with 7B, so it only loses 7A: nothing is
    // marked and the summary names classes alone.
    add(1, "002X", "002X", "002X", 1);
    add(1, "001X002X", "001X002X", "001X002X", 2, 97, "1340-1345");
    BulkRequest request = bulk_request(Op::delete_permanently);
    request.classes = "7A";
    EXPECT_EQ(select(request), QList<int>{});
    EXPECT_EQ(message_texts(),
              QStringList{"Klasser är borttagna från vissa lektioner.\r\nInga lektioner tas bort.\r\n"});

    dialogs.clear();
    // Adding room B2 marks lesson 1. Lesson 2 now also loses B2, so rooms join the summary after
    // classes.
    request.rooms = "B2";
    EXPECT_EQ(select(request), QList<int>{1});
    EXPECT_EQ(message_texts(), QStringList{"Klasser, Salar är borttagna från vissa lektioner.\r\n"});

    dialogs.clear();
    request = bulk_request(Op::delete_permanently);
    request.all_lessons = true;
    request.staff = "AB";
    request.classes = "7A";
    request.rooms = "A1";
    request.weeks = "1340-1342";
    // Lesson 3 runs in the range alone and loses the named parts; 1 and 2
    // stay for other weeks with all of theirs.
    add(1, "001X002X", "001X002X", "001X002X", 3, 97, "1340-1342");
    // The summary lists its kinds in the order staff, classes, rooms, weeks.
    EXPECT_EQ(select(request), QList<int>{3});
    EXPECT_EQ(message_texts(), QStringList{"Personal, Klasser, Salar, Veckor är borttagna från vissa lektioner.\r\n"});

    // Marked lessons and nothing removed: no message.
    dialogs.clear();
    // A recall queues no removals, so the same three lessons are marked without any summary.
    request = bulk_request(Op::recall_placements);
    request.all_lessons = true;
    EXPECT_EQ(select(request), (QList<int>{1, 2, 3}));
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

TEST_F(BulkFixture, TheWeekRangeNarrowsWithOchAndWidensWithEller) {
    // Lesson 3 has an empty week list and so runs in the whole period 1334-1424.
    add(1, "001X", "001X", "001X", 1, 97, "1340-1342");
    add(1, "001X", "001X", "001X", 2, 97, "1340-1345");
    add(2, "002X", "002X", "002X", 3, 97, "");  // the whole period
    add(2, "002X", "002X", "002X", 4, 97, "1350");
    BulkRequest request = bulk_request(Op::recall_placements);
    request.weeks = "1340-1342";
    // The week range alone, joined with "och", marks nothing. With weeks_or, every lesson running
    // somewhere in 1340-1342 is marked, including lesson 3. After that, FY or week 1350 gives
    // lessons 3 and 4.
    EXPECT_EQ(select(request), QList<int>{});
    EXPECT_EQ(message_texts(), QStringList{"Inga lektioner valda."});
    request.weeks_or = true;
    EXPECT_EQ(select(request), (QList<int>{1, 2, 3}));
    request.subjects = "FY";
    request.weeks = "1350";
    EXPECT_EQ(select(request), (QList<int>{3, 4}));
    request.weeks_or = false;
    request.weeks = "1343-1345";
    request.subjects.clear();
    request.all_lessons = true;
    // With "och" and all_lessons, only lessons that run in 1343-1345 remain: lesson 2 and the
    // whole-period lesson 3.
    EXPECT_EQ(select(request), (QList<int>{2, 3}));

    // Deleting 1340-1342 from lessons that run in other weeks too.
    const struct {
        int option;
        QList<int> rows;
        int removals;
    } cases[] = {{1, {1, 2, 3}, 0}, {2, {1}, 2}, {3, {1}, 0}};
    for (const auto& c : cases) {
        request = bulk_request(Op::delete_permanently);
        request.all_lessons = true;
        request.weeks = "1340-1342";
        request.week_removal_option = c.option;
        const std::optional<BulkSelection> selection = select_bulk_lessons(session, request, selected_count);
        ASSERT_TRUE(selection);
        EXPECT_EQ(marked(*selection), c.rows);
        EXPECT_EQ(static_cast<int>(selection->partial_removals.size()), c.removals);
        if (c.option != 2) continue;
        apply_partial_removals(session, *selection);
        EXPECT_EQ(t.lesson_weeks[2], "1343-1345");
        // Cutting 1340-1342 out of the whole period splits it into two ranges, 1334-1339 and
        // 1343-1424.
        EXPECT_EQ(t.lesson_weeks[3], "1334-1339 1343-1424");
        EXPECT_EQ(dialogs.messages().back().text, "Veckor är borttagna från vissa lektioner.\r\n");
    }
}

// With "och" a lesson outside the weeks keeps the classes, staff and rooms
// that the criteria name: nothing of it is deleted.
TEST_F(BulkFixture, OchLeavesALessonOutsideTheWeeksWhole) {
    add(1, "001X002X", "001X", "001X", 1, 97, "1350");
    BulkRequest request = bulk_request(Op::delete_permanently);
    request.classes = "7A";
    request.weeks = "1340-1342";
    // The lesson runs only in week 1350, outside 1340-1342, so with "och" it is neither marked nor
    // queued for removal.
    const std::optional<BulkSelection> selection = select_bulk_lessons(session, request, selected_count);
    ASSERT_TRUE(selection);
    EXPECT_TRUE(marked(*selection).isEmpty());
    EXPECT_TRUE(selection->partial_removals.empty());
    EXPECT_EQ(message_texts(), QStringList{"Inga lektioner valda."});
}

// Deleting 7A in week 1340 from lessons that also run in later weeks: a
// lesson that stays for those weeks keeps 7A, unless the option deletes
// anyway; a lesson wholly in the week loses 7A.
TEST_F(BulkFixture, ALessonThatStaysForOtherWeeksKeepsTheNamedClasses) {
    // Lesson 1 has 7A and 7B in 1340-1345, lesson 2 has only 7A in 1340-1345, and lesson 3 has 7A
    // and 7B in 1340 only. Option 1 deletes lesson 2 and takes 7A off lesson 1. Option 2 marks
    // nothing and cuts week 1340 from lesson 2. Option 3 leaves both as they are. In every case
    // lesson 3 loses 7A and keeps 7B.
    const struct {
        int option;
        QList<int> rows;
        const char* shared_classes;  // of lesson 1, "7A 7B" in 1340-1345
        const char* alone_weeks;     // of lesson 2, "7A" in 1340-1345
    } cases[] = {
        {1, {2}, "002X", "1340-1345"},
        {2, {}, "001X002X", "1341-1345"},
        {3, {}, "001X002X", "1340-1345"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.option);
        // Resetting lesson_count lets each case re-add rows 1 to 3 over the previous case's
        // results.
        t.lesson_count = 0;
        add(1, "001X002X", "001X", "001X", 1, 97, "1340-1345");
        add(1, "001X", "002X", "002X", 2, 97, "1340-1345");
        add(1, "001X002X", "001X", "001X", 3, 97, "1340");
        BulkRequest request = bulk_request(Op::delete_permanently);
        request.classes = "7A";
        request.weeks = "1340";
        request.week_removal_option = c.option;
        const std::optional<BulkSelection> selection = select_bulk_lessons(session, request, selected_count);
        ASSERT_TRUE(selection);
        EXPECT_EQ(marked(*selection), c.rows);
        apply_partial_removals(session, *selection);
        EXPECT_EQ(t.lesson_classes[1], c.shared_classes);
        EXPECT_EQ(t.lesson_weeks[1], "1340-1345");
        EXPECT_EQ(t.lesson_weeks[2], c.alone_weeks);
        EXPECT_EQ(t.lesson_classes[3], "002X");
    }
}

// Each case is the text answered, the option afterwards and whether a refusal message follows. The
// option starts at 3 each time. "2.9" reads as 2. A blank answer or 0 keeps 3 without a message.
// Answers of 4, -1 or 70000 are refused and also keep 3.
TEST_F(BulkFixture, TheRemovalOptionIsAskedForAndChecked) {
    const struct {
        const char* answer;
        int option;
        bool refused;
    } cases[] = {{"1", 1, false}, {"3", 3, false}, {"2.9", 2, false}, {"", 3, false},
                 {"0", 3, false}, {"4", 3, true},  {"-1", 3, true},   {"70000", 3, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        int option = 3;
        dialogs.clear();
        dialogs.inputs.push_back(QString::fromLatin1(c.answer));
        ask_removal_option(session, option, false);
        EXPECT_EQ(option, c.option);
        EXPECT_EQ(message_texts(), c.refused ? QStringList{"Ej giltigt val."} : QStringList{});
    }
    EXPECT_EQ(dialogs.messages()[0].title, "Borttagning av lektioner");
    dialogs.clear();
    dialogs.inputs.push_back("1");
    int option = 2;
    // When the last argument is true, the prompt itself is checked: a single input dialog with its
    // own title and the three numbered choices.
    ask_removal_option(session, option, true);
    EXPECT_EQ(option, 1);
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_EQ(dialogs.shown[0].title, "Välj alternativ för borttagning av lektioner");
    EXPECT_EQ(dialogs.shown[0].text,
              "Om lektion lagts fler veckor än de(n) som angivits som kriterium för borttagning:\r\n\r\n"
              "1. Ta ändå bort lektionen\r\n2. Ta bort angiv/en/na veck/a/or etc från lektionen (förvalt)\r\n"
              "3. Låt lektionen kvarstå som den är\r\n\r\nSkriv 1, 2 eller 3:");
}

TEST_F(BulkFixture, ThePickListsOfferClassesStaffAndRooms) {
    // Kind 2 is the staff list. Its dialog text echoes the text passed in, and each entry pairs
    // the signature, padded before the full name, with its position counted from 1.
    const PickListRequest staff = bulk_pick_request(session, 2, "AB");
    EXPECT_EQ(staff.caption, "Personal");
    EXPECT_EQ(staff.dialog_text, "AB");
    EXPECT_EQ(staff.entries, (QList<PickListEntry>{{"AB   Anna Berg", 1}, {"CD", 2}}));
    // The room list's caption follows the session's rooms_word.
    session.rooms_word = "Platser";
    const PickListRequest rooms = bulk_pick_request(session, 3, "");
    EXPECT_EQ(rooms.caption, "Platser");
    EXPECT_EQ(rooms.entries, (QList<PickListEntry>{{"A1", 1}, {"B2", 2}}));
    // With class_count at 0, the class list has no entries.
    t.class_count = 0;
    EXPECT_TRUE(bulk_pick_request(session, 1, "").entries.isEmpty());
}

}  // namespace
