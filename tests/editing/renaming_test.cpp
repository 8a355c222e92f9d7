/*
 * Tests the commands that rename a subject, a class, a staff member or a room, and the command
 * that changes the classes of a work unit. Every test works on the small school that RenameSchool
 * builds. Each test queues typed answers, runs a command on the session, and then checks the list
 * texts, the lesson codes, the allocation posts, the messages shown and the window hooks that ran.
 * A refused answer must leave the timetable equal to a copy taken beforehand. An accepted rename
 * must empty the undo store, call display, mark the session modified and keep current_staff. The
 * helpers find_line_start and replace_whole_word are checked on their own examples.
 */
#include "editing/renaming.h"

#include "editing/scripted_pick_list.h"
#include "grid/list_boxes.h"
#include "model/entity_lists.h"
#include "model/students.h"
#include "model/text_rules.h"
#include "placement_rules/undo_store.h"
#include "settings/work_group_fields.h"
#include "support/test_session.h"

#include <gtest/gtest.h>

namespace {

// Subjects MA (Matematik) and SV, classes 7A 7B 7AB, staff AB CD, rooms A1 B2;
// three lessons: 1 MA 7A AB A1, 2 SV 7B 7A CD A1 B2, 3 MA 7AB CD B2. One
// staff post and one subject post of MA for 7A by AB.
struct RenameSchool : TestSession {
    // Shorthands into the session, so the tests read and edit the same timetable and settings that
    // the commands see.
    Timetable& t = session.timetable;
    Settings& s = session.settings;
    // Installed as the pick list window in the constructor; its reaction decides what a pick
    // returns.
    ScriptedPickList pick_list;
    // Records, in call order, which window callbacks a command triggered.
    QStringList hooks;

    RenameSchool() {
        // The lowercase "ma" and "7a" in the list texts show that typed designations match list
        // lines whatever their case.
        set_list_texts(session, "ma Matematik\r\nSV\r\n", "7a  Klass 7a\r\n7B\r\n7AB\r\n", "AB\r\nCD\r\n",
                       "A1\r\nB2\r\n");
        // The codes name list entries by position, as the comment above maps them, so "002X001X"
        // is 7B then 7A.
        add("001X", "001X", "001X");
        add("002X001X", "002X", "001X002X");
        add("003X", "002X", "002X");
        t.staff_posts.add_row(QStringList{"", "AB", "MA", "7A", "60", "", "7A 7B", "AB"});
        t.subject_posts.add_row(QStringList{"", "MA", "7A", "60", "AB", "", "", "", "7A", "MA"});
        // Set to 2 so that expect_finished can see whether the command undid the allocation hook's
        // reset to 0.
        t.current_staff = 2;
        windows.pick_list_window = &pick_list;
        // One undo entry, so a finished rename can be seen to empty the store, while the work unit
        // command keeps it at 1.
        push_undo(session, 1, undo_moved, 1);
        session.main_window.display = [this] { hooks << "display"; };
        session.allocation_window.refresh_staff_allocation = [this] {
            hooks << "allocation";
            t.current_staff = 0;
        };
    }
    void add(const char* classes, const char* staff, const char* rooms) {
        // Pre-increment makes lesson rows 1-based; row 2 gets subject 2 (SV), the others subject 1
        // (MA), each 40 long.
        const int row = ++t.lesson_count;
        t.lesson_table[row][col_subject] = static_cast<int16_t>(row == 2 ? 2 : 1);
        t.lesson_table[row][col_length] = 40;
        t.lesson_classes[row] = QString::fromLatin1(classes);
        t.lesson_staff[row] = QString::fromLatin1(staff);
        t.lesson_rooms[row] = QString::fromLatin1(rooms);
    }
    // Queues the text that the next input dialog returns.
    void answer(const QString& text) { dialogs.inputs.push_back(text); }
    QStringList message_texts() const {
        QStringList texts;
        for (const auto& shown : dialogs.messages()) texts << shown.text;
        return texts;
    }
    // The closing steps of a rename that went through.
    void expect_finished() const {
        EXPECT_EQ(undo_entry_count(t), 0);
        EXPECT_TRUE(hooks.contains("display"));
        EXPECT_TRUE(session.modified);
        // The refresh hook zeroes current_staff, so this passes only if the command restores it
        // after the refresh.
        EXPECT_EQ(t.current_staff, 2);
    }
};

struct RenamingTest : RenameSchool, ::testing::Test {};

TEST_F(RenamingTest, AnswersThatEndTheCommandChangeNothing) {
    // Each case has a command, the typed answer, the expected messages joined by "|" (empty for
    // none) and the title of the first message.
    const struct {
        void (*command)(Session&);
        const char* answer;
        const char* warning;
        const char* title;
    } cases[] = {
        {rename_subject, "", "", ""},
        {rename_subject, "MA", "Skriv gamla och nya beteckningen skilda med mellanslag.", "Byt ämnesbeteckning"},
        {rename_subject, "MA ", "Skriv gamla och nya beteckningen skilda med mellanslag.", "Byt ämnesbeteckning"},
        {rename_subject, "MA NY X", "Skriv gamla och nya beteckningen skilda med mellanslag.", "Byt ämnesbeteckning"},
        {rename_subject, "ma ma", "", ""},
        {rename_subject, "FY NY", "FY finns inte i ämneslistan.", "Byt ämnesbeteckning"},
        {rename_subject, "MA sv",
         "Beteckningen SV finns redan i ämneslistan. Ta först bort beteckningen för att genomföra bytet.",
         "Byt ämnesbeteckning"},
        {rename_class, "7A", "Skriv gamla och nya beteckningen skilda med mellanslag.", "Byt klassbeteckning"},
        {rename_class, "9C 9D", "9C finns inte i klasslistan.", "Byt klassbeteckning"},
        {rename_class, "7A ab", "Byte av klassbeteckning:\r\nBeteckningen AB är redan använd för en signatur.",
         "Dubbel användning av beteckning"},
        {transfer_staff, "AB", "Skriv de båda signaturerna skilda med mellanslag.", "Byt personal"},
        {transfer_staff, "XY AB", "Signaturen XY finns inte i signaturlistan.", "Byt personal"},
        {transfer_staff, "AB 7B", "Personalbyte:\r\nBeteckningen 7B är redan använd för en klass.",
         "Dubbel användning av beteckning"},
        {transfer_room, "A1", "Skriv de båda beteckningarna skilda med mellanslag.", "Byt sal"},
        {transfer_room, "C3 A1", "C3 finns inte i listan på salar.", "Byt sal"},
        {transfer_room, "A1 CD", "Salsbyte:\r\nBeteckningen CD är redan använd för en signatur.",
         "Dubbel användning av beteckning"},
        // Saved as "?", a new designation could read back as another one.
        {rename_subject, "MA Łac",
         "Beteckningen ŁAC har tecken som inte kan sparas i schemats filer: Ł\r\nVälj en annan beteckning.",
         "Byt ämnesbeteckning"},
        {rename_class, "7A 7Ł", "Beteckningen 7Ł har tecken som inte kan sparas i schemats filer: Ł\r\nVälj en annan beteckning.",
         "Byt klassbeteckning"},
        {transfer_staff, "AB ŁŃ", "Beteckningen ŁŃ har tecken som inte kan sparas i schemats filer: Ł Ń\r\nVälj en annan beteckning.",
         "Byt personal"},
        // The lesson file names blocks by it.
        {rename_subject, "MA spärr",
         "Beteckningen SPÄRR står för en spärr i schemafilen och kan inte användas för ett ämne.\r\nVälj en annan "
         "beteckning.",
         "Byt ämnesbeteckning"},
    };
    // A fresh RenameSchool per case keeps one case's edits from reaching the next; the test's own
    // fixture is used only after the loop.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        RenameSchool f;
        const Timetable before = f.t;
        f.answer(QString::fromUtf8(c.answer));
        c.command(f.session);
        // Joining all messages makes an extra or missing message fail the case, not just a wrong
        // first one.
        EXPECT_EQ(f.message_texts().join("|"), QString::fromUtf8(c.warning));
        // The title is read only when a warning is expected, because messages()[0] does not exist
        // otherwise.
        if (*c.warning) {
            EXPECT_EQ(f.dialogs.messages()[0].title, QString::fromUtf8(c.title));
        }
        // Comparing whole timetables catches any partial edit made before the refusal.
        EXPECT_TRUE(f.t == before);
        EXPECT_FALSE(f.session.modified);
        // Ending the command through a refused or empty answer must not raise the cancel flag.
        EXPECT_FALSE(f.session.cancel_flag);
    }
    // Without lessons none of the four renames asks anything.
    t.lesson_count = 0;
    // With lesson_count at 0 each command returns before its first dialog.
    for (auto command : {rename_subject, rename_class, transfer_staff, transfer_room}) command(session);
    EXPECT_TRUE(dialogs.shown.isEmpty());
}

TEST_F(RenamingTest, ASubjectIsRenamedAtItsLineStartAndInTheAllocation) {
    // A comma works as the separator, and the old designation is matched regardless of case while
    // the new one is stored as "NY".
    answer("ma,ny");
    // With these settings at 1 the closing message is expected to point to the class list and to
    // cross timetables.
    s.no_classes = 1;
    s.cross_timetable_count = 1;
    rename_subject(session);
    EXPECT_EQ(dialogs.shown[0].title, "Byt ämnesbeteckning");
    EXPECT_EQ(dialogs.shown[0].text, "Om en ämnesbeteckning ska ändras kan du här genomföra bytet. Skriv den gamla "
                                     "beteckningen (först) och den nya skilda med mellanslag. Den nya beteckningen "
                                     "ska inte redan finnas i ämneslistan.");
    // Only the designation at the line start changes; the rest of the line is kept.
    EXPECT_EQ(t.subject_list_text, "NY Matematik\r\nSV\r\n");
    EXPECT_EQ(t.subject_designations[1], "NY");
    EXPECT_EQ(t.subject_posts.cell(1, subject_post_subject), "NY");
    EXPECT_EQ(t.subject_posts.cell(1, subject_post_subject_display), "NY");
    EXPECT_EQ(t.staff_posts.cell(1, staff_post_subject), "NY");
    EXPECT_EQ(message_texts(), QStringList{"Beteckningen i klasslistan måste bytas separat. Även förekomst i "
                                           "tvärscheman redigeras separat."});
    // The allocation refresh comes before display.
    EXPECT_EQ(hooks, (QStringList{"allocation", "display"}));
    expect_finished();

    // find_line_start gives the index of the first line that begins with the designation in any
    // case followed by a blank or the text's end, else -1. In "MAX\r\nSV\r\nma\tX\r\nMA", MAX and
    // "ma" followed by a tab fail, so the result is 15, the final MA. In "SMA\r\nMA Mat" the MA
    // inside SMA is not at a line start, giving 5.
    const struct {
        const char* text;
        qsizetype place;
    } finds[] = {{"MA,Matematik\r\nSV", -1}, {" MA\r\nSV", -1}, {"MAX\r\nSV\r\nma\tX\r\nMA", 15},
                 {"SV\r\nma", 4}, {"SMA\r\nMA Mat", 5}};
    for (const auto& f : finds) EXPECT_EQ(find_line_start(QString::fromLatin1(f.text), "MA"), f.place) << f.text;
}

// A list line that does not begin with the designation and a blank (or its
// end) is not renamed, and the user is told why.
TEST_F(RenamingTest, ADesignationThatDoesNotBeginItsLineIsNotRenamedAndSaysSo) {
    // MA is followed by a comma here, so find_line_start returns -1 for it.
    set_list_texts(session, "MA,Matematik\r\nSV\r\n", "7a  Klass 7a\r\n7B\r\n7AB\r\n", "AB\r\nCD\r\n",
                   "A1\r\nB2\r\n");
    const Timetable before = t;
    answer("MA NY");
    rename_subject(session);
    EXPECT_EQ(message_texts(), QStringList{"Beteckningen MA kunde inte bytas. Skriv den först på sin rad i listan, "
                                           "följd av ett mellanslag."});
    EXPECT_EQ(dialogs.messages()[0].title, "Byt ämnesbeteckning");
    EXPECT_TRUE(t == before);
    EXPECT_FALSE(session.modified);
}

// A class designation is replaced as a whole word in work units, cross timetables, group lists and
// posts, so 7AB stays untouched.
TEST_F(RenamingTest, AClassIsRenamedAsAWholeWordWhereverItIsNamed) {
    s.work_units[1] = {"AE", "7A 7B"};
    s.work_unit_count = 1;
    s.cross_timetables[1] = "7A 7AB";
    s.cross_timetables[2] = "7AB 7B";
    s.cross_timetable_count = 2;
    // A group list entry is written as the class designation, "//", then the keys.
    t.class_group_lists[1] = "7A//KEY1KEY2";
    t.class_group_lists[2] = "7AB//KEY3";
    session.main_window.rename_view_entries = [this](const QString& from, const QString& to) {
        // Records skip_view_kind_change at the moment of the call: it must be -1 during the view
        // rename and back to 0 afterwards.
        hooks << "view " + from + ">" + to + " " + QString::number(session.view.skip_view_kind_change);
    };
    session.main_window.rename_column_headings = [this](const QString& from, const QString& to) {
        hooks << "headings " + from + ">" + to;
    };
    answer("7a 7x");
    rename_class(session);
    EXPECT_TRUE(message_texts().isEmpty());
    EXPECT_EQ(t.class_list_text, "7X  Klass 7a\r\n7B\r\n7AB\r\n");
    EXPECT_EQ(t.class_designations[1], "7X");
    EXPECT_EQ(s.work_units[1].members, "7X 7B");
    EXPECT_EQ(s.cross_timetables[1], "7X 7AB");
    EXPECT_EQ(s.cross_timetables[2], "7AB 7B");
    EXPECT_EQ(t.class_group_lists[1], "7X//KEY1KEY2");
    EXPECT_EQ(t.class_group_lists[2], "7AB//KEY3");
    EXPECT_EQ(t.staff_posts.cell(1, staff_post_class_key), "7X 7B");
    EXPECT_EQ(t.subject_posts.cell(1, subject_post_class_key), "7X");
    EXPECT_EQ(session.view.skip_view_kind_change, 0);
    EXPECT_EQ(hooks, (QStringList{"view 7A>7X -1", "headings 7A>7X", "allocation", "display"}));
    expect_finished();

    // replace_whole_word replaces only the first whole-word match and trims surrounding blanks:
    // "7AB 7A 7A" becomes "7AB NY 7A", and " 7A " becomes "NY".
    for (const auto& [text, result] : std::vector<std::pair<QString, QString>>{
             {"7A", "NY"}, {"7AB 7A 7A", "7AB NY 7A"}, {"7AB", "7AB"}, {" 7A ", "NY"}, {"", ""}})
        EXPECT_EQ(replace_whole_word(text, "7A", "NY"), result) << text.toStdString();
}

// A list left by a removed class of the new name does not stand before the
// renamed class's own list, which would give the class other students.
TEST_F(RenamingTest, AClassTakesItsGroupListPastAnOldListOfTheNewName) {
    // A leftover 7X list stands first and 7A's own list second.
    t.class_group_lists[1] = "7X//OLD1";
    t.class_group_lists[2] = "7A//KEY1KEY2";
    t.class_group_lists[3] = "7B//KEY3";
    // A student count of 1 makes group lists available to get_class_group_students.
    t.student_count = 1;
    answer("7a 7x");
    rename_class(session);
    // After the rename, class 1 must read 7A's former keys and not OLD1.
    EXPECT_EQ(get_class_group_students(t, session.group_lists, 1).group_students, "KEY1KEY2");
    // The stale 7X list is dropped, the remaining lists move up one place, and the last slot is
    // emptied.
    EXPECT_EQ(t.class_group_lists[1], "7X//KEY1KEY2");
    EXPECT_EQ(t.class_group_lists[2], "7B//KEY3");
    EXPECT_TRUE(t.class_group_lists[3].isEmpty());

    // Without a list of its own the class keeps what its new name has.
    t.class_group_lists[1] = "7Y//OLD1";
    // Class 1 now has no list named 7X, so renaming it to 7Y keeps the existing 7Y list.
    answer("7x 7y");
    rename_class(session);
    EXPECT_EQ(t.class_group_lists[1], "7Y//OLD1");
}

// Transferring AB to an unknown signature asks to add it. No answer is queued for that question,
// and the test expects the signature to be added to the staff list.
TEST_F(RenamingTest, AStaffMemberHandsOverToANewSignature) {
    t.staff_details[1].signature = "AB";
    t.staff_detail_count = 1;
    answer("ab ny");
    transfer_staff(session);
    // The first dialog's title differs from the "Byt personal" title of the follow-up question.
    EXPECT_EQ(dialogs.shown[0].title, "Byt undervisande personal");
    EXPECT_EQ(dialogs.shown[1].text, "Signatur NY saknas i personallistan.\r\nVill du lägga till NY?");
    EXPECT_EQ(dialogs.shown[1].title, "Byt personal");
    EXPECT_EQ(t.staff_list_text, "AB\r\nCD\r\nNY\r\n");
    // AB's lesson now carries 003X, the code of NY as the new third entry in the staff list.
    EXPECT_EQ(t.lesson_staff[1], "003X");
    EXPECT_EQ(t.lesson_staff[2], "002X");
    EXPECT_EQ(t.staff_posts.cell(1, staff_post_signature), "NY");
    EXPECT_EQ(t.staff_posts.cell(1, staff_post_signature_display), "NY");
    // Staff details stay with AB; the final message says that only the allocation was transferred.
    EXPECT_EQ(t.staff_details[1].signature, "AB");
    EXPECT_EQ(message_texts(),
              QStringList{"Bytet genomfört. Granska personallistan och redigera vid behov. Berörda arbetslag och "
                          "angivelser av tvärscheman i Planora.ini måste också redigeras separat." +
                          crlf + crlf +
                          "Tjänstgöring som angivits i tjänstefördelningen är överförd, däremot inte önskemål m m "
                          "som registerats på AB."});
    expect_finished();
}

TEST_F(RenamingTest, ATransferToAUsedEntryAsksOnceAndKeepsOneCode) {
    // rooms_word replaces the word for rooms in the dialog title, the question and the closing
    // message.
    session.rooms_word = "Platser";
    answer("b2 a1");
    transfer_room(session);
    EXPECT_EQ(dialogs.shown[0].title, "Byt plats");
    EXPECT_EQ(dialogs.shown[0].text, "Om en plats byts ut eller får ny beteckning kan du här genomföra bytet. Skriv "
                                     "den gamla beteckningen (först) och den nya skilda med mellanslag.");
    // Two lessons use B2, but the question about A1 already being in use is asked only once.
    EXPECT_EQ(dialogs.count("platsen A1 används redan. Programmet kontrollerar inte kollisioner. Vill du ändå "
                            "fortsätta?"),
              1);
    EXPECT_EQ(t.lesson_rooms[1], "001X");
    // Lesson 2 had both A1 and B2; it ends with a single A1 code instead of a duplicate.
    EXPECT_EQ(t.lesson_rooms[2], "001X");
    EXPECT_EQ(t.lesson_rooms[3], "001X");
    EXPECT_EQ(message_texts(), QStringList{"Bytet genomfört. Granska listan på Platser och redigera vid behov. Är "
                                           "angivelser av tvärscheman berörda redigeras dessa separat."});
    expect_finished();

    // No to either question changes nothing.
    for (const char* reply : {"ab cd", "ab xy"}) {
        RenameSchool f;
        const Timetable before = f.t;
        f.answer(reply);
        f.dialogs.answers.push_back(Answer::No);
        transfer_staff(f.session);
        // Only the input and the question were shown before the refusal ended the command.
        EXPECT_EQ(f.dialogs.shown.size(), 2) << reply;
        EXPECT_TRUE(f.t == before) << reply;
        EXPECT_FALSE(f.session.modified);
    }
}

TEST_F(RenamingTest, AFullListIsRefusedBeforeTheQuestion) {
    QString rooms;
    // Fills the room list to max_rooms entries, so adding NY would exceed the limit.
    for (int i = 1; i <= max_rooms; ++i) rooms += QStringLiteral("R%1\r\n").arg(i);
    set_list_texts(session, t.subject_list_text, t.class_list_text, t.staff_list_text, rooms);
    const Timetable before = t;
    answer("R1 NY");
    transfer_room(session);
    // The input and the limit message are the only dialogs; no question about adding NY is asked.
    EXPECT_EQ(dialogs.shown.size(), 2);
    EXPECT_EQ(message_texts(), QStringList{"Programmet är dimensionerat för högst 100 salar."});
    EXPECT_TRUE(t == before);
}

TEST_F(RenamingTest, AWorkUnitsClassesChangeWithItsLessons) {
    s.work_units[1] = {"AE1", "7A 7B"};
    s.work_units[2] = {"AE2", "7B 7AB"};
    s.work_unit_count = 2;
    const QString title = "Ändra klasser i arbetsenhet";
    // Each case has the unit typed, the classes picked (empty ends the pick), the expected
    // message, lesson 1–3 class codes afterwards and the key of AE1's staff post.
    const struct {
        const char* unit;
        const char* chosen;
        const char* message;
        std::vector<QString> classes;
        const char* unit_post_key;  // of the posts of AE1's classes, "7A 7B"
    } cases[] = {
        {"ae9", "", "Ingen befintlig arbetsenhet angavs.", {"001X", "002X001X", "003X"}, "7A 7B"},
        {"ae1", "", "", {"001X", "002X001X", "003X"}, "7A 7B"},
        {"ae1", "7A 7B", "Angivna klasser är desamma som tidigare i AE1.", {"001X", "002X001X", "003X"}, "7A 7B"},
        {" Ae1 ", "7A 7AB",
         "Ändringen\r\nAE1 = 7A 7AB\r\när genomförd. Ändringen gjordes också i lektion  2\r\ndär AE1 var inlagd.",
         {"001X", "001X003X", "003X"}, "7A 7AB"},
        {"AE2", "7AB",
         "Ändringen\r\nAE2 = 7AB\r\när genomförd. Inga lektioner påträffades med tidigare AE2 inlagd.",
         {"001X", "002X001X", "003X"}, "7A 7B"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.unit);
        RenameSchool f;
        // Each fresh fixture takes the two work units set up above.
        f.s.work_units = s.work_units;
        f.s.work_unit_count = 2;
        // A second subject post keyed "7B 7A", the same class set as AE1, checks that posts follow
        // the unit's new classes.
        f.t.subject_posts.add_row(QStringList{"", "SV", "7B 7A", "40", "CD", "", "", "", "7B 7A", "SV"});
        f.pick_list.reaction = [&](const PickListRequest&) { return QString::fromUtf8(c.chosen); };
        f.answer(c.unit);
        change_work_unit_classes(f.session);
        EXPECT_EQ(f.message_texts().join("|"), QString::fromUtf8(c.message));
        for (int j = 1; j <= 3; ++j) EXPECT_EQ(f.t.lesson_classes[j], c.classes[j - 1]);
        // Unlike a rename, this command leaves the undo store at its single entry in every case.
        EXPECT_EQ(undo_entry_count(f.t), 1);
        if (!f.dialogs.messages().isEmpty()) {
            EXPECT_EQ(f.dialogs.messages()[0].title, title);
        }
        // The posts of the unit's classes follow them; the subject post of 7A stays.
        const bool posts_changed = std::string(c.unit_post_key) != "7A 7B";
        EXPECT_EQ(f.t.staff_posts.cell(1, staff_post_class_key), c.unit_post_key);
        EXPECT_EQ(f.t.subject_posts.cell(2, subject_post_class_key), posts_changed ? c.unit_post_key : "7B 7A");
        EXPECT_EQ(f.t.subject_posts.cell(1, subject_post_class_key), "7A");
        EXPECT_EQ(f.hooks, posts_changed ? QStringList{"allocation"} : QStringList{});
        // The settings' work units, as they now stand, still agree with the allocation.
        f.dialogs.clear();
        // Re-parsing the updated units must raise no dialog, so settings and allocation still
        // agree.
        EXPECT_TRUE(parse_work_units(f.session, "AE1 = " + f.s.work_units[1].members + "\r\nAE2 = 7B 7AB"));
        EXPECT_TRUE(f.dialogs.shown.isEmpty());
    }

    // Several lessons, found as the same set of classes in any order.
    t.lesson_classes[1] = "002X001X";
    t.lesson_classes[3] = "001X002X";
    pick_list.reaction = [](const PickListRequest& r) {
        EXPECT_EQ(r.caption, "Välj klasser till ae ae1");
        EXPECT_EQ(r.dialog_text, "");
        // The pick list is checked by AE1's current classes, 7A and 7B, and leaves 7AB unchecked.
        EXPECT_EQ(r.entries, (QList<PickListEntry>{{"7A", 1, true}, {"7B", 2, true}, {"7AB", 3, false}}));
        return QString("7B");
    };
    answer("ae1");
    change_work_unit_classes(session);
    EXPECT_EQ(message_texts(), QStringList{"Ändringen\r\nAE1 = 7B\r\när genomförd. Ändringen gjordes också i de\r\n3 "
                                           "lektioner där AE1 var inlagd."});
    EXPECT_EQ(s.work_units[1].members, "7B");
    // Every matched lesson, whatever its class order, becomes 7B alone.
    for (int j = 1; j <= 3; ++j) EXPECT_EQ(t.lesson_classes[j], "002X");
    EXPECT_TRUE(session.modified);
    // With no work units the command shows no dialog at all.
    s.work_unit_count = 0;
    dialogs.clear();
    change_work_unit_classes(session);
    EXPECT_TRUE(dialogs.shown.isEmpty());
}

}  // namespace
