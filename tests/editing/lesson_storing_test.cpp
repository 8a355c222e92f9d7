/*
 * Drives store_lesson and store_from_lesson_dialog through the lesson dialog's state, with no
 * window, and checks what reaches the timetable, the marking template and the scripted message
 * boxes. Each test puts the dialog on a row through lesson_to_edit and refresh_lesson_dialog,
 * fills fields with set_field, and then stores, while the scripted dialogs record the boxes shown
 * and take their answers from a list filled beforehand. Table tests build a fresh LessonFixture
 * for each case, so every case starts from the same three lessons, whereas the StoreLessonTest
 * helpers reuse one fixture across several stores. Refusals are checked by their message and by
 * the lesson store still equalling a snapshot taken before the store.
 */
#include "editing/lesson_storing.h"

#include "editing/lesson_dialog_steps.h"
#include "grid/list_boxes.h"
#include "lesson_fixture.h"

#include <gtest/gtest.h>

namespace {

// The fixture's timetable with the lesson dialog on the subject MA: on the
// new-lesson position (row 4) or on one of MA's lessons (rows 1 and 3).
struct StoreLessonTest : LessonFixture, ::testing::Test {
    // Row 0 is the new-lesson position; any other value puts the dialog on that existing lesson.
    // Hooks and shown dialogs are cleared after the refresh, so later assertions see only what the
    // store itself produced.
    void open_on(int row) {
        session.lesson_to_edit = static_cast<int16_t>(row);
        refresh_lesson_dialog(session, dialog);
        hooks.clear();
        dialogs.clear();
    }
    // Rooms are set to "-", which stores no rooms (the rows below expect "000X"), so a new lesson
    // needs no room from the fixture's list.
    void open_new(const QString& classes, const QString& staff, const QString& lengths, const QString& day_time = {}) {
        open_on(0);
        set_field(dialog, field_classes, classes);
        set_field(dialog, field_staff, staff);
        set_field(dialog, field_rooms, QStringLiteral("-"));
        set_field(dialog, field_lengths, lengths);
        set_field(dialog, field_day_time, day_time);
    }
    // Only the message texts, in the order shown, so one comparison covers both the count and the
    // wording of the boxes.
    QStringList texts() const {
        QStringList shown;
        for (const auto& s : dialogs.shown) shown << s.text;
        return shown;
    }
    // Copies the LessonStore part of the timetable; comparing two such snapshots catches any
    // change a refused store might have left in the lesson rows.
    LessonStore lessons() const { return t; }
};

// Shared by every case in which a single length falls outside the accepted range.
const QString refused_length = QStringLiteral("Felaktig längd.");

// A fresh fixture's dialog on the row (0: the new-lesson position) with
// classes and lengths filled in.
void open_with(LessonFixture& f, int row, const char* classes, const char* lengths) {
    // Works on a fixture built inside a loop, so each case begins from the fixture's three lessons
    // and not from what an earlier case stored.
    f.session.lesson_to_edit = static_cast<int16_t>(row);
    refresh_lesson_dialog(f.session, f.dialog);
    set_field(f.dialog, field_classes, classes);
    set_field(f.dialog, field_lengths, lengths);
}

TEST_F(StoreLessonTest, SeveralLengthsMakeUnplacedLessonsWithConsecutiveIds) {
    // The new ids continue from this counter: rows 4, 5 and 6 get 21, 22 and 23, which is the 17 +
    // row checked below.
    session.settings.last_lesson_id = 20;
    // "7a,7b" gives 001X002X because 7A and 7B are the first two entries of the class list; a
    // comma separates words as a blank does, and lower case finds the upper-case entries. "1h30"
    // becomes the third lesson's 90 minutes.
    open_new("7a,7b", "ab", "40 40 1h30");
    // The blanks around the note are trimmed before it is stored.
    set_field(dialog, field_note, QStringLiteral(" Grupp "));
    store_lesson(session, dialog);

    EXPECT_EQ(t.lesson_count, 6);
    for (int row = 4; row <= 6; ++row) {
        EXPECT_EQ(t.lesson_table[row][col_subject], 1);
        EXPECT_EQ(t.lesson_table[row][col_day], 0);
        EXPECT_EQ(t.lesson_table[row][col_lesson_id], 17 + row);
        EXPECT_EQ(t.lesson_classes[row], "001X002X");
        EXPECT_EQ(t.lesson_staff[row], "001X");
        EXPECT_EQ(t.lesson_rooms[row], "000X");
        EXPECT_EQ(t.lesson_notes[row], "Grupp");
    }
    EXPECT_EQ(t.lesson_table[6][col_length], 90);
    EXPECT_EQ(texts(), QStringList{" 3 lektion(er) skapad(e)."});
    EXPECT_EQ(dialogs.shown[0].title, "Skapa lektioner");
    // The caption moves to the next free row, 7, and MA's lesson count grows from the fixture's 2
    // (rows 1 and 3) to 5.
    EXPECT_EQ(caption(), "Skapa lektion nr 7");
    EXPECT_EQ(dialog.subject_lesson_count, 5);
    EXPECT_EQ(shown_row(dialog), 7);
    EXPECT_EQ(field(field_lengths), "");  // cleared for the next lesson
    EXPECT_TRUE(session.modified);
    // A store in which every lesson was created leaves the cancel flag down; the collision tests
    // further down expect it raised.
    EXPECT_FALSE(session.cancel_flag);
    EXPECT_TRUE(hooks.isEmpty());
}

// Each case has its own fixture and stores once onto the new-lesson position, so lesson_count is 3
// plus the lessons the case created.
TEST_F(StoreLessonTest, LengthsAreCheckedBeforeEachLesson) {
    struct Case {
        const char* lengths;
        const char* day_time;
        int created;
        QStringList shown;
    };
    // In "40 3" the 40 is stored before the 3 is refused, so one lesson is made and the summary
    // follows the refusal. A length of 720 is accepted while 725 and 3 are refused, and a word
    // with no digits before its "h" counts as missing.
    const Case cases[] = {
        {"40 60", "MÅN 13.00", 0, {"Dag/tid kan ej anges vid skapandet av flera lektioner"}},
        {"3", "", 0, {refused_length}},
        {"725", "", 0, {refused_length}},
        {"720", "", 1, {" 1 lektion(er) skapad(e)."}},
        {"40 3", "", 1, {refused_length, " 1 lektion(er) skapad(e)."}},
        {"h30", "", 0, {"Längd saknas."}},
        {"", "", 0, {"Längd saknas."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lengths);
        LessonFixture f;
        f.session.lesson_to_edit = 0;
        refresh_lesson_dialog(f.session, f.dialog);
        set_field(f.dialog, field_classes, "7C");
        set_field(f.dialog, field_lengths, c.lengths);
        set_field(f.dialog, field_day_time, c.day_time);
        f.dialogs.clear();
        store_lesson(f.session, f.dialog);
        QStringList shown;
        for (const auto& s : f.dialogs.shown) shown << s.text;
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(f.t.lesson_count, 3 + c.created);
        // Lessons created before a stop are kept and must reach the file.
        EXPECT_EQ(f.session.modified, c.created > 0);
        // A stopped run keeps what the user typed.
        if (c.shown.last() != " 1 lektion(er) skapad(e).") {
            EXPECT_EQ(f.field(field_lengths), c.lengths);
        }
    }
}

TEST_F(StoreLessonTest, EditingTakesOneLengthWithoutHours) {
    // Turning confirm_changes off removes the "Redigera lektion nr 3?" question, so only the
    // refusal is shown.
    session.settings.confirm_changes = 0;
    const QString several =
        QStringLiteral("Felaktig längdangivelse. Nya lektioner kan ej skapas vid redigering av befintlig lektion.");
    // While a lesson is being edited, several lengths get their own message and "1h30" gets the
    // plain length refusal. Both leave the lesson store unchanged.
    for (const auto& [lengths, refusal] : {std::pair{"40 40", several}, std::pair{"1h30", refused_length}}) {
        open_on(3);
        set_field(dialog, field_lengths, lengths);
        const LessonStore before = lessons();
        store_lesson(session, dialog);
        EXPECT_EQ(lessons(), before) << lengths;
        EXPECT_EQ(texts(), QStringList{refusal});
    }

    // The day/time is emptied along with the new length, so the same store also tests unplacing.
    set_field(dialog, field_lengths, "50");
    set_field(dialog, field_day_time, "");
    store_lesson(session, dialog);
    EXPECT_EQ(t.lesson_table[3][col_length], 50);
    EXPECT_EQ(t.lesson_table[3][col_day], 0);  // an empty day/time unplaces it
    // An edit keeps the lesson's id and row and adds no row.
    EXPECT_EQ(t.lesson_table[3][col_lesson_id], 3);
    EXPECT_EQ(t.lesson_count, 3);
    EXPECT_EQ(caption(), "Redigera lektion nr 3");
}

TEST_F(StoreLessonTest, ConfirmChangesAsksBeforeEditingAndReportsCreation) {
    open_on(3);
    set_field(dialog, field_note, "ny");
    // With confirm_changes at its fixture value the edit is asked first; the No answer stops the
    // store before the note is written.
    dialogs.answers.push_back(Answer::No);
    store_lesson(session, dialog);
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_EQ(dialogs.shown[0].text, "Redigera lektion nr 3?");
    EXPECT_EQ(dialogs.shown[0].title, "");
    EXPECT_EQ(t.lesson_notes[3], "");

    // No answer is queued for this second store, and the note is expected to be written.
    store_lesson(session, dialog);
    EXPECT_EQ(t.lesson_notes[3], "ny");

    // Without confirmation, neither the edit nor the creation below shows any box, not even the
    // count of created lessons.
    session.settings.confirm_changes = 0;
    dialogs.clear();
    set_field(dialog, field_note, "igen");
    store_lesson(session, dialog);
    open_new("7C", "CD", "40");
    store_lesson(session, dialog);
    EXPECT_TRUE(dialogs.shown.isEmpty());
    EXPECT_EQ(t.lesson_notes[3], "igen");
    EXPECT_EQ(t.lesson_count, 4);
}

TEST_F(StoreLessonTest, MissingDesignationsAreAddedAfterTheQuestion) {
    struct Case {
        int field;
        const char* word;
        QString question;
        // A pointer to member lets the one loop read whichever list text its case concerns.
        QString EntityLists::*list;
        // The code is the entry's place in its list: 7X becomes the fourth class (004X), and EF
        // and C3 become the third staff member and room (003X).
        const char* code;  // the new last entry's
    };
    const Case cases[] = {
        {field_classes, "7x", "Klassbeteckning 7X saknas i klasslistan.\r\nVill du lägga till 7X?",
         &EntityLists::class_list_text, "004X"},
        {field_staff, "ef", "Signatur EF saknas i personallistan.\r\nVill du lägga till EF?",
         &EntityLists::staff_list_text, "003X"},
        {field_rooms, "c3", "Beteckning C3 saknas i listan på salar.\r\nVill du lägga till C3?",
         &EntityLists::room_list_text, "003X"},
    };
    for (const Case& c : cases) {
        // Both answers run on fresh fixtures: No leaves the list and the lessons as they were, Yes
        // appends the upper-case word and stores the lesson with the new code.
        for (const Answer answer : {Answer::No, Answer::Yes}) {
            LessonFixture f;
            f.session.lesson_to_edit = 0;
            refresh_lesson_dialog(f.session, f.dialog);
            set_field(f.dialog, field_classes, "7A");
            set_field(f.dialog, field_lengths, "40");
            set_field(f.dialog, c.field, c.word);
            const QString list_before = f.t.*c.list;
            f.dialogs.clear();
            f.dialogs.answers.push_back(answer);
            store_lesson(f.session, f.dialog);
            ASSERT_FALSE(f.dialogs.shown.isEmpty());
            EXPECT_EQ(f.dialogs.shown[0].text, c.question);
            if (answer == Answer::No) {
                EXPECT_EQ(f.t.*c.list, list_before);
                EXPECT_EQ(f.t.lesson_count, 3);
            } else {
                // The new entry is appended at the end of the list text in upper case, followed by
                // CRLF.
                EXPECT_TRUE((f.t.*c.list).endsWith(QString(c.word).toUpper() + "\r\n")) << (f.t.*c.list).toStdString();
                EXPECT_EQ(f.t.lesson_count, 4);
                const QString codes = c.field == field_classes ? f.t.lesson_classes[4]
                                      : c.field == field_staff ? f.t.lesson_staff[4]
                                                               : f.t.lesson_rooms[4];
                EXPECT_EQ(codes, c.code) << c.word;
            }
        }
    }
}

// A designation that another list holds would be reported at every opening.
TEST_F(StoreLessonTest, ADesignationOfAnotherListIsNotAdded) {
    const struct {
        int field;
        const char* word;
        const char* message;
    } cases[] = {
        {field_classes, "ab", "Klasslistan:\r\nBeteckningen AB är redan använd för en signatur."},
        {field_staff, "7a", "Personallistan:\r\nBeteckningen 7A är redan använd för en klass."},
        {field_rooms, "cd", "Salslistan:\r\nBeteckningen CD är redan använd för en signatur."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.word);
        LessonFixture f;
        open_with(f, 0, "7A", "40");
        set_field(f.dialog, c.field, c.word);
        // A second untouched fixture serves as the reference for the three list texts, because f
        // is changed by the store.
        const LessonFixture before;
        f.dialogs.clear();
        store_lesson(f.session, f.dialog);
        ASSERT_EQ(f.dialogs.shown.size(), 1);
        EXPECT_EQ(f.dialogs.shown[0].text, QString::fromUtf8(c.message));
        EXPECT_EQ(f.dialogs.shown[0].title, "Dubbel användning av beteckning");
        EXPECT_EQ(f.t.class_list_text, before.t.class_list_text);
        EXPECT_EQ(f.t.staff_list_text, before.t.staff_list_text);
        EXPECT_EQ(f.t.room_list_text, before.t.room_list_text);
        // The refusal ends the store: no question about adding the word is shown, and no lesson is
        // created.
        EXPECT_EQ(f.t.lesson_count, 3);
    }
}

// A designation with a character that the timetable's files have no byte for
// is refused before the question: saved as "?", it could read back as another.
TEST_F(StoreLessonTest, ADesignationTheFilesCannotHoldIsNotAdded) {
    const struct {
        int field;
        const char* word;
        const char* message;
    } cases[] = {
        {field_classes, "7ł", "Beteckningen 7ł har tecken som inte kan sparas i schemats filer: ł"},
        {field_staff, "ŁK", "Beteckningen ŁK har tecken som inte kan sparas i schemats filer: Ł"},
        {field_rooms, "A\U0001F600", "Beteckningen A\U0001F600 har tecken som inte kan sparas i schemats filer: \U0001F600"},
        {-1, "Łac", "Beteckningen ŁAC har tecken som inte kan sparas i schemats filer: Ł"},
        // The lesson file names blocks by it: such a subject's lessons would come back as blocks.
        {-1, "spärr", "Beteckningen SPÄRR står för en spärr i schemafilen och kan inte användas för ett ämne."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.word);
        LessonFixture f;
        open_with(f, 0, "7A", "40");
        // A negative field stands for the subject: the typed subject is set directly and
        // current_subject is cleared, so the store has to look it up or add it.
        if (c.field < 0) {
            f.dialog.fields.subject = QString::fromUtf8(c.word);
            f.t.current_subject = 0;
        } else {
            set_field(f.dialog, c.field, QString::fromUtf8(c.word));
        }
        const LessonFixture before;
        f.dialogs.clear();
        store_lesson(f.session, f.dialog);
        ASSERT_EQ(f.dialogs.shown.size(), 1);
        // Every refusal of this kind ends with the same request to choose another designation,
        // under an exclamation icon.
        EXPECT_EQ(f.dialogs.shown[0].text, QString::fromUtf8(c.message) + "\r\nVälj en annan beteckning.");
        EXPECT_EQ(f.dialogs.shown[0].icon, MessageIcon::Exclamation);
        EXPECT_EQ(f.t.subject_list_text, before.t.subject_list_text);
        EXPECT_EQ(f.t.class_list_text, before.t.class_list_text);
        EXPECT_EQ(f.t.staff_list_text, before.t.staff_list_text);
        EXPECT_EQ(f.t.room_list_text, before.t.room_list_text);
        EXPECT_EQ(f.t.lesson_count, 3);
    }
}

TEST_F(StoreLessonTest, AFullListIsNotOffered) {
    QString classes;
    // Fills the class list up to max_classes, so any new class name would go past the limit.
    for (int i = 1; i <= max_classes; ++i) classes += QStringLiteral("K%1\r\n").arg(i);
    t.class_list_text = classes;
    parse_class_list(session);
    // K1 is listed, so only 7X is missing; a full list refuses it without asking to add it.
    open_new("K1 7X", "AB", "40");
    const QString list_before = t.class_list_text;
    store_lesson(session, dialog);
    EXPECT_EQ(texts(), QStringList{"Programmet är dimensionerat för högst 100 klasser."});
    EXPECT_EQ(t.class_list_text, list_before);
    EXPECT_EQ(t.lesson_count, 3);
}

TEST_F(StoreLessonTest, AMissingSubjectIsAddedAndTheDialogStartsAfresh) {
    open_new("7A", "AB", "40");
    // A subject not in the list, with no subject chosen, leads to the question about adding it.
    dialog.fields.subject = "fy";
    t.current_subject = 0;
    dialogs.answers.push_back(Answer::Yes);
    store_lesson(session, dialog);
    EXPECT_EQ(texts(),
              QStringList({"Ämnesbeteckning FY saknas i ämneslistan.\r\nVill du lägga till FY?",
                           "FY tillagt i ämneslistan. Ev. införda data för lektionen måste införas på nytt."}));
    EXPECT_TRUE(t.subject_list_text.endsWith("\r\nFY\r\n"));
    // FY is appended as the fourth subject and chosen, but no lesson is stored: the fields are
    // cleared and must be filled in again, as the second message says.
    EXPECT_EQ(t.current_subject, 4);
    EXPECT_EQ(t.lesson_count, 3);
    EXPECT_EQ(field(field_classes), "");

    // No subject, also one past a subject list emptied since it was chosen.
    for (const int16_t subject : {int16_t(0), int16_t(t.subject_count + 1)}) {
        dialogs.clear();
        dialog.fields.subject = " ";
        t.current_subject = subject;
        store_lesson(session, dialog);
        EXPECT_EQ(texts(), QStringList{"Ämne ej angivet."}) << subject;
        EXPECT_EQ(t.lesson_count, 3) << subject;
    }
}

// A subject of the list typed with a blank or comma after it, which the
// subject box's lookup does not find, is chosen rather than added again.
TEST_F(StoreLessonTest, AListedSubjectWithABlankAfterItIsChosenNotAddedAgain) {
    // Each spelling differs from the list entry only by case, blanks or a trailing comma, so the
    // expected subject is the one found after trimming, upper-casing and removing the comma.
    for (const char* typed : {"MA ", "ma,", " sv "}) {
        SCOPED_TRACE(typed);
        const QString list_before = t.subject_list_text;
        const int count_before = t.lesson_count;
        open_new("7A", "AB", "40");
        dialog.fields.subject = QString::fromUtf8(typed);
        t.current_subject = 0;
        store_lesson(session, dialog);
        EXPECT_EQ(t.subject_list_text, list_before);
        EXPECT_EQ(t.subject_count, 3);
        ASSERT_EQ(t.lesson_count, count_before + 1);
        EXPECT_EQ(t.lesson_table[t.lesson_count][col_subject],
                  find_subject(t, QString::fromUtf8(typed).trimmed().toUpper().remove(u',')));
    }
}

TEST_F(StoreLessonTest, DashDotAndCaseInTheEntityFields) {
    // "." stores no classes, as an empty rooms field stores no rooms; "cd" finds the second staff
    // entry, 002X.
    open_new(".", "cd", "40");
    set_field(dialog, field_rooms, "");
    store_lesson(session, dialog);
    EXPECT_EQ(t.lesson_classes[4], "000X");
    EXPECT_EQ(t.lesson_staff[4], "002X");
    EXPECT_EQ(t.lesson_rooms[4], "000X");

    // A "-" leaves the class and staff fields empty (000X). The rooms keep the order typed, B2
    // before A1, which gives 002X001X.
    open_new("7b 7a,7B - 7C", "cd - ab", "40");
    set_field(dialog, field_rooms, "b2 a1");
    store_lesson(session, dialog);
    EXPECT_EQ(t.lesson_classes[5], "000X");  // "-" drops what came before
    EXPECT_EQ(t.lesson_staff[5], "000X");
    EXPECT_EQ(t.lesson_rooms[5], "002X001X");
}

TEST_F(StoreLessonTest, WorkUnitsAndWorkTeamsStandForTheirMembers) {
    Settings& s = session.settings;
    // A work unit or work team typed in a field stands for the designations listed in its member
    // text.
    s.work_units[1] = {QStringLiteral("ÅK7"), QStringLiteral("7C 7A")};
    s.work_unit_count = 1;
    s.work_teams[1] = {QStringLiteral("LAG1"), QStringLiteral("CD AB")};
    s.work_team_count = 1;
    // "åk7" matches ÅK7 in spite of the case. Its members 7C 7A are stored in class-list order,
    // 001X before 003X, and not in the order of the member text.
    open_new("åk7", "lag1", "40");
    store_lesson(session, dialog);
    EXPECT_EQ(t.lesson_classes[4], "001X003X");  // in class-list order
    EXPECT_EQ(t.lesson_staff[4], "001X002X");
    EXPECT_EQ(t.lesson_count, 4);
}

TEST_F(StoreLessonTest, StaffOnlyModeSpeaksOfPass) {
    // In staff-only mode, items_word goes into the messages and captions in place of "lektion",
    // and an empty classes field is accepted.
    session.settings.staff_only_mode = 1;
    session.items_word = QStringLiteral("pass");
    open_new("", "CD", "40 40");
    store_lesson(session, dialog);
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_EQ(dialogs.shown[0].text, " 2 pass skapat.");
    EXPECT_EQ(dialogs.shown[0].title, "Skapa pass");
    EXPECT_EQ(t.lesson_classes[4], "000X");
    // Rows 4 and 5 were just created, so the next new position is 6.
    EXPECT_EQ(caption(), "Skapa pass nr 6");

    open_new("", "CD", "40 40", "MÅN 9.00");
    store_lesson(session, dialog);
    EXPECT_EQ(dialogs.shown[0].text, "Dag/tid kan ej anges vid skapandet av flera pass");
    EXPECT_EQ(dialogs.shown[0].title, "Skapa pass");

    // Confirmation is on here, so the edit question comes before the refusal of several lengths.
    open_on(3);
    set_field(dialog, field_lengths, "40 40");
    store_lesson(session, dialog);
    EXPECT_EQ(texts(),
              QStringList({"Redigera pass nr 3?",
                           "Felaktig längdangivelse. Nya pass kan ej skapas vid redigering av befintligt pass."}));
    EXPECT_EQ(dialogs.shown[1].title, "Redigera pass");

    // A length of 2 is refused under the shared "Skapa/redigera" title instead of the "Skapa pass"
    // one.
    open_new("", "CD", "2");
    store_lesson(session, dialog);
    EXPECT_EQ(dialogs.shown[0].title, "Skapa/redigera pass");
}

TEST_F(StoreLessonTest, ANewRowStartsEmpty) {
    // What a deleted lesson left in the free row does not reach the new one.
    t.lesson_table[4][col_display_marks] = 2;
    // Leftovers of an earlier lesson in the free row: a display mark, an id and a collision
    // reason.
    t.lesson_table[4][col_lesson_id] = 99;
    t.collision_reasons[4] = QStringLiteral("*");
    open_new("7C", "CD", "40");
    store_lesson(session, dialog);
    EXPECT_EQ(t.lesson_table[4][col_display_marks], 0);
    // The id comes from the lesson id counter, not from the 99 left in the row.
    EXPECT_EQ(t.lesson_table[4][col_lesson_id], 1);
}

TEST_F(StoreLessonTest, SplitTypeAndCategories) {
    struct Case {
        const char* split_type;
        bool classes, staff, rooms;
        int group_code;  // -1 refused
        const char* refusal;
    };
    // The expected group codes are taken as given: "1 av 2" on classes and rooms gives 1011, "2 AV
    // 2" on staff gives 102, "1  AV  3" on classes gives 13, and an empty or "Ingen" type gives 0
    // whatever is ticked. A type with no ticked category, or one that does not have the full "k AV
    // n" form, is refused.
    const Case cases[] = {
        {"1 av 2", true, false, true, 1011, ""},
        {"2 AV 2", false, true, false, 102, ""},
        {"", true, true, true, 0, ""},
        {"Ingen", false, false, true, 0, ""},
        {"1 av 2", false, false, false, -1, "Markera kategori/er för vilk/en/a lektionsrutor ska delas."},
        {"halva", true, false, false, -1, "Felaktig form på Typ."},
        {"1 AV 7", true, false, false, -1, "Felaktig form på Typ."},
        {" AV 2", true, false, false, -1, "Felaktig form på Typ."},
        // The whole type counts, not its first and last characters.
        {"12 AV 2", true, false, false, -1, "Felaktig form på Typ."},
        {"1 AV 24", true, false, false, -1, "Felaktig form på Typ."},
        {"1  AV  3", true, false, false, 13, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.split_type);
        LessonFixture f;
        f.session.lesson_to_edit = 0;
        refresh_lesson_dialog(f.session, f.dialog);
        set_field(f.dialog, field_classes, "7C");
        set_field(f.dialog, field_lengths, "40");
        f.dialog.fields.split_type = c.split_type;
        f.dialog.fields.divided_classes = c.classes;
        f.dialog.fields.divided_staff = c.staff;
        f.dialog.fields.divided_rooms = c.rooms;
        f.dialogs.clear();
        store_lesson(f.session, f.dialog);
        if (c.group_code < 0) {
            EXPECT_EQ(f.t.lesson_count, 3);
            ASSERT_EQ(f.dialogs.shown.size(), 1);
            EXPECT_EQ(f.dialogs.shown[0].text, c.refusal);
            EXPECT_EQ(f.dialogs.shown[0].title, "Skapa/redigera lektioner");
            EXPECT_EQ(f.dialogs.shown[0].icon, MessageIcon::Exclamation);
        } else {
            EXPECT_EQ(f.t.lesson_count, 4);
            EXPECT_EQ(f.t.lesson_table[4][col_group_code], c.group_code);
        }
    }
}

TEST_F(StoreLessonTest, Percentages) {
    struct Case {
        const char* staff;
        const char* classes;
        int staff_percent, class_percent;  // -1 refused
        const char* refusal;
    };
    // The expectations round halves to the even neighbour: 33.5 gives 34 and 32.5 gives 32. Values
    // from 0 up to 32767 pass, while -5, 40000 and 99999 are refused, and a "%" sign makes the
    // text invalid.
    const Case cases[] = {
        {"50", "33.5", 50, 34, ""},
        {"32.5", "", 32, 0, ""},
        {"abc", "100", -1, -1, "Felaktig procentuell angivelse av tjänstgöring."},
        {"100", "5%", -1, -1, "Felaktig procentuell angivelse av elev tid."},
        {"32767", "100", 32767, 100, ""},
        {"-5", "100", -1, -1, "Felaktig procentuell angivelse av tjänstgöring."},
        {"40000", "100", -1, -1, "Felaktig procentuell angivelse av tjänstgöring."},
        {"100", "-1", -1, -1, "Felaktig procentuell angivelse av elev tid."},
        {"100", "99999", -1, -1, "Felaktig procentuell angivelse av elev tid."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.staff) + " " + c.classes);
        LessonFixture f;
        f.session.lesson_to_edit = 0;
        refresh_lesson_dialog(f.session, f.dialog);
        set_field(f.dialog, field_classes, "7C");
        set_field(f.dialog, field_lengths, "40");
        set_field(f.dialog, field_staff_percent, c.staff);
        set_field(f.dialog, field_class_percent, c.classes);
        f.dialogs.clear();
        store_lesson(f.session, f.dialog);
        if (c.staff_percent < 0) {
            EXPECT_EQ(f.t.lesson_count, 3);
            EXPECT_EQ(f.dialogs.count(c.refusal), 1);
            // After a refusal the staff percentage field still holds what was typed.
            EXPECT_EQ(f.field(field_staff_percent), c.staff);
        } else {
            EXPECT_EQ(f.t.lesson_table[4][col_staff_percent], c.staff_percent);
            EXPECT_EQ(f.t.lesson_table[4][col_class_percent], c.class_percent);
        }
    }
}

// A note's "%%" would start the percentages when the file is read again.
TEST_F(StoreLessonTest, ANoteWithPercentMarksIsRefusedOnEveryStore) {
    // Both store paths and both a new and an existing row reject the note. Each combination gets a
    // fresh fixture.
    for (const bool marking : {false, true}) {
        SCOPED_TRACE(marking ? "För markering" : "OK");
        for (const int row : {0, 1}) {
            LessonFixture f;
            open_with(f, row, "7C", "40");
            // XY is not in the staff list, so a question about adding it would come first if the
            // note were checked later; exactly one message means the note check runs before it.
            set_field(f.dialog, field_staff, "XY");  // a missing signature is not even offered
            set_field(f.dialog, field_note, "Prov 50%% av gruppen");
            f.dialog.storing_marking_template = marking;
            f.dialogs.clear();
            const LessonStore before = f.t;
            const QString staff_list = f.t.staff_list_text;
            store_lesson(f.session, f.dialog);
            ASSERT_EQ(f.dialogs.messages().size(), 1);
            EXPECT_EQ(f.dialogs.messages()[0].text, "Not får ej innehålla %%.");
            EXPECT_EQ(f.dialogs.messages()[0].title, "Skapa/redigera " + f.session.items_word);
            EXPECT_EQ(static_cast<const LessonStore&>(f.t), before);
            EXPECT_EQ(f.t.staff_list_text, staff_list);
            // The marking path leaves the template note empty as well as the lesson rows
            // unchanged.
            EXPECT_TRUE(f.session.marking.marking_template_note.isEmpty());
            EXPECT_FALSE(f.session.modified);
        }
    }
}

// A weeks text that names no week of the period would make a lesson that runs in no week.
TEST_F(StoreLessonTest, WeeksMustNameAWeekOfThePeriod) {
    // The period runs from 2435 to 2525. A text passes when at least one week it names lies in the
    // period: "2401 2436" passes because of 2436, and an empty text passes, while 2801, 9999 and
    // unreadable text are refused.
    const struct {
        const char* weeks;
        bool stored;
    } cases[] = {{"9999", false}, {"2801", false}, {"60", false},       {"abc", false},
                 {"2436", true},  {"", true},      {"2520-2530", true}, {"2401 2436", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.weeks);
        LessonFixture f;
        f.session.settings.weekly_mode = 1;
        f.session.settings.start_week = 2435;
        f.session.settings.end_week = 2525;
        open_with(f, 0, "7C", "40");
        set_field(f.dialog, field_weeks, c.weeks);
        f.dialogs.clear();
        store_lesson(f.session, f.dialog);
        EXPECT_EQ(f.t.lesson_count, c.stored ? 4 : 3);
        if (!c.stored) {
            ASSERT_EQ(f.dialogs.shown.size(), 1);
            EXPECT_EQ(f.dialogs.shown[0].text,
                      "Veckor anger ingen vecka mellan startvecka och slutvecka. Ange tex 2435 eller 2435-2440.");
            EXPECT_EQ(f.dialogs.shown[0].title, "Skapa/redigera " + f.session.items_word);
        }
    }
}

// Digit runs beyond 32 bits are read wide and meet the field's range check.
TEST_F(StoreLessonTest, LongDigitRunsGetTheFieldsMessage) {
    const struct {
        int row;
        const char* lengths;
        const char* weeks;
        const char* message;
    } cases[] = {
        {0, "12345678901", "", "Felaktig längd."},
        {0, "40 99999999999", "", "Felaktig längd."},
        {1, "12345678901", "", "Felaktig längd."},
        {0, "40", "12345678901",
         "Veckor anger ingen vecka mellan startvecka och slutvecka. Ange tex 2435 eller 2435-2440."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.lengths) + " / " + c.weeks);
        LessonFixture f;
        f.session.settings.weekly_mode = 1;
        f.session.settings.school_year = QStringLiteral("lå 24/25");
        open_with(f, c.row, "7C", c.lengths);
        set_field(f.dialog, field_weeks, c.weeks);
        f.dialogs.clear();
        store_lesson(f.session, f.dialog);
        EXPECT_EQ(f.dialogs.count(c.message), 1);
        // Lesson 1 keeps its 60 minutes even when it is the edited row and the long length is
        // refused.
        EXPECT_EQ(f.t.lesson_table[1][col_length], 60);
    }
}

TEST_F(StoreLessonTest, DayAndTimeWithinTheSchoolDay) {
    struct Case {
        const char* day_time;
        int length;
        int day, start;  // day -1 refused
        const char* refusal;
    };
    const QString outside = QStringLiteral("Lektionen ryms ej inom valda start- och sluttider för dagen.");
    // The start is counted in five-minute steps from midnight, plus one: 9.00 gives 9*60/5 + 1 =
    // 109 and 16.00 gives 193. The fixture's school day takes 16.00 to 17.00 but not 16.30 to
    // 17.30 or a start at 7.55. A time needs the "9.00" form, and a day must be a weekday
    // abbreviation.
    const Case cases[] = {
        {"mån 9.00", 40, 1, 109, ""},
        {"FRE 16.00", 60, 5, 193, ""},
        {"FRE 16.30", 60, -1, 0, "Lektionen ryms ej inom valda start- och sluttider för dagen."},
        {"FRE 7.55", 40, -1, 0, "Lektionen ryms ej inom valda start- och sluttider för dagen."},
        {"MÅNDAG 9.00", 40, -1, 0, "Ange Dag/tid i formen MÅN 9.00."},
        {"LÖR 9.00", 40, -1, 0, "Ange Dag/tid i formen MÅN 9.00."},
        {"TIS 9", 40, -1, 0, "Ange tiden i formen 9.00."},
        {"MÅN 9.3x", 40, -1, 0, "Ange Dag/tid i formen MÅN 9.00."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.day_time);
        LessonFixture f;
        f.session.lesson_to_edit = 0;
        refresh_lesson_dialog(f.session, f.dialog);
        set_field(f.dialog, field_classes, "7C");
        set_field(f.dialog, field_lengths, QString::number(c.length));
        set_field(f.dialog, field_day_time, c.day_time);
        f.dialogs.clear();
        store_lesson(f.session, f.dialog);
        if (c.day < 0) {
            EXPECT_EQ(f.t.lesson_count, 3);
            EXPECT_EQ(f.dialogs.count(c.refusal), 1);
        } else {
            EXPECT_EQ(f.t.lesson_table[4][col_day], c.day);
            EXPECT_EQ(f.t.lesson_table[4][col_start], c.start);
        }
    }
}

TEST_F(StoreLessonTest, ARefusedCheckPutsTheRowBackAsItWas) {
    session.settings.confirm_changes = 0;
    open_on(3);
    // Moving lesson 3 to 7A on Monday at 8.00 lands on lesson 1 (7A, Monday 8.00, 60 minutes). The
    // collision check refuses it and sets status_word.
    set_field(dialog, field_classes, "7A");
    set_field(dialog, field_day_time, "MÅN 8.00");
    // Students picked in the dialog are dropped along with the other changes when the check
    // refuses.
    dialog.dialog_added_students = "NEW1";
    const LessonStore before = lessons();
    store_lesson(session, dialog);
    EXPECT_NE(session.status_word, 0);
    EXPECT_EQ(lessons(), before);
    // The dialog keeps the typed day/time, so the user can correct it.
    EXPECT_EQ(field(field_day_time), "MÅN 8.00");
    EXPECT_FALSE(session.modified);

    // 7B at 8.20 falls inside lesson 1 (8.00 to 9.00, 7A 7B). The new row is not kept, the dialog
    // stays on position 4, and the cancel flag is raised.
    open_new("7B", "CD", "40", "MÅN 8.20");
    store_lesson(session, dialog);
    EXPECT_EQ(lessons(), before);
    EXPECT_EQ(shown_row(dialog), 4);
    EXPECT_TRUE(session.cancel_flag);
}

// A student chosen with "Elev" in this dialog counts in the collision check
// as one stored with the lesson before does: lesson 1 has KEY1 on Monday.
TEST_F(StoreLessonTest, StudentsChosenInTheDialogAreCheckedForCollisions) {
    session.settings.confirm_changes = 0;
    t.student_table[1] = {QStringLiteral("Elev Ett"), QStringLiteral("KEY1"), QStringLiteral("7A")};
    t.student_count = 1;
    // With its weeks cleared, lesson 1 no longer restricts which weeks it runs in, so its Monday
    // 8.00 slot can meet lesson 3 through the student alone.
    t.lesson_weeks[1].clear();
    for (const bool stored_before : {true, false}) {
        SCOPED_TRACE(stored_before ? "stored with the lesson" : "chosen in the dialog");
        // Lesson 3 shares no class, staff member or room with lesson 1, so KEY1 is the only
        // possible cause of the collision in both passes.
        t.lesson_added_students[3] = stored_before ? QStringLiteral("KEY1") : QString();
        open_on(3);
        dialog.dialog_added_students = QStringLiteral("KEY1");
        set_field(dialog, field_day_time, "MÅN 8.00");
        const LessonStore before = lessons();
        store_lesson(session, dialog);
        EXPECT_NE(session.status_word, 0);
        EXPECT_EQ(lessons(), before);
    }
}

TEST_F(StoreLessonTest, NoLessonBeyondTheTableLimit) {
    // The table is already at max_lessons, so the store refuses before creating a row.
    t.lesson_count = max_lessons;
    open_new("7C", "CD", "40");
    store_lesson(session, dialog);
    EXPECT_EQ(texts(), QStringList{"Programmet är dimensionerat för högst 4000 lektioner."});
    EXPECT_EQ(dialogs.shown[0].title, "Skapa lektion");
    EXPECT_EQ(t.lesson_count, max_lessons);
}

TEST_F(StoreLessonTest, ForMarkeringStoresTheTemplateOnly) {
    open_on(1);
    // Weekly mode is not turned on here; the weeks and the note are only trimmed, not rewritten
    // into week codes.
    set_field(dialog, field_weeks, " 35-40 ");
    set_field(dialog, field_note, " Prov ");
    dialog.storing_marking_template = true;
    const LessonStore before = lessons();
    store_lesson(session, dialog);
    EXPECT_TRUE(dialogs.shown.isEmpty());  // not even the question of editing
    EXPECT_EQ(lessons(), before);
    const MarkingTemplate& m = session.marking;
    EXPECT_EQ(m.marking_template[col_subject], 1);
    EXPECT_EQ(m.marking_template[col_group_code], 1112);
    EXPECT_EQ(m.marking_template[col_class_percent], 50);
    EXPECT_EQ(m.marking_template[col_staff_percent], 50);
    // The template takes no length, while the subject, group code, percentages and entity codes
    // are copied from lesson 1's fields.
    EXPECT_EQ(m.marking_template[col_length], 0);
    EXPECT_EQ(m.marking_template_classes, "001X002X");
    EXPECT_EQ(m.marking_template_staff, "001X");
    EXPECT_EQ(m.marking_template_rooms, "001X");
    EXPECT_EQ(m.marking_template_note, "Prov");
    EXPECT_EQ(m.marking_template_weeks, "35-40");
}

// The lessons drawn from the template carry its weeks: they are read as OK
// reads them, so that no drawn lesson stands in no week of the period.
TEST_F(StoreLessonTest, ForMarkeringReadsTheWeeksAsOkDoes) {
    const struct {
        const char* weeks;
        const char* stored;  // nullptr: refused
    } cases[] = {{"35-40", "2435-2440"}, {"2436", "2436"}, {"", ""}, {"abc", nullptr}, {"2801", nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.weeks);
        LessonFixture f;
        f.session.settings.weekly_mode = 1;
        f.session.settings.school_year = QStringLiteral("lå 24/25");
        f.session.settings.start_week = 2435;
        f.session.settings.end_week = 2525;
        open_with(f, 0, "7C", "40");
        set_field(f.dialog, field_weeks, c.weeks);
        f.dialogs.clear();
        // On the marking path the template is filled and no lesson is added, which the
        // lesson_count check below confirms.
        store_from_lesson_dialog(f.session, f.dialog, true);
        if (c.stored) {
            EXPECT_TRUE(f.dialogs.shown.isEmpty());
            EXPECT_EQ(f.session.marking.marking_template[col_subject], 1);
            EXPECT_EQ(f.session.marking.marking_template_weeks, c.stored);
        } else {
            EXPECT_EQ(f.dialogs.count(
                          "Veckor anger ingen vecka mellan startvecka och slutvecka. Ange tex 2435 eller 2435-2440."),
                      1);
            EXPECT_EQ(f.session.marking.marking_template[col_subject], 0);
        }
        EXPECT_EQ(f.t.lesson_count, 3);
    }
}

TEST_F(StoreLessonTest, SeparatedWeeksMakeOneLessonAWeekUntilACollision) {
    session.settings.weekly_mode = 1;
    session.settings.school_year = QStringLiteral("lå 24/25");
    // Makes a SV lesson in row 4 that only week 2436 of the new run can collide with.
    add(2, "001X", "002X", "000X", 40, 1, 121, 0);  // row 4: 7A MÅN 10.00 in week 2436
    t.lesson_weeks[4] = QStringLiteral("2436");
    open_new("7A", "CD", "40", "MÅN 10.00");
    ASSERT_TRUE(dialog.layout.weeks_visible);
    set_field(dialog, field_weeks, "35-37");
    dialog.fields.separate_weeks = true;
    // One lesson is stored for each week in turn. Week 2435 goes into row 5, and week 2436
    // collides with row 4, so row 6 stays empty and the run stops with the cancel flag raised. The
    // lesson already made is kept and reported.
    store_lesson(session, dialog);

    // The weeks field shows the rewritten form, "35-37" as 2435-2437.
    EXPECT_EQ(field(field_weeks), "2435-2437");
    EXPECT_EQ(t.lesson_count, 5);
    EXPECT_EQ(t.lesson_weeks[5], "2435");
    EXPECT_EQ(t.lesson_table[6], LessonRow{});
    EXPECT_TRUE(session.cancel_flag);
    EXPECT_TRUE(session.modified);
    EXPECT_EQ(dialogs.count(" 1 lektion(er) skapad(e)."), 1);

    // Without the collision every week gets its lesson.
    t.lesson_weeks[4] = QStringLiteral("2440");
    set_field(dialog, field_weeks, "2436-2437");
    store_lesson(session, dialog);
    EXPECT_EQ(t.lesson_count, 7);
    EXPECT_EQ(t.lesson_weeks[6], "2436");
    EXPECT_EQ(t.lesson_weeks[7], "2437");
}

TEST_F(StoreLessonTest, SeparatedWeeksWithoutWeeksOrOnALesson) {
    session.settings.weekly_mode = 1;
    session.settings.confirm_changes = 0;
    open_new("7C", "CD", "40");
    dialog.fields.separate_weeks = true;
    // With no weeks typed, separating still creates a single lesson with empty weeks.
    store_lesson(session, dialog);
    EXPECT_EQ(t.lesson_count, 4);
    EXPECT_EQ(t.lesson_weeks[4], "");

    // On an existing lesson, separating weeks would need new lessons, so the store is refused and
    // the lesson store stays as it was.
    open_on(3);
    dialog.fields.separate_weeks = true;
    const LessonStore before = lessons();
    store_lesson(session, dialog);
    EXPECT_EQ(lessons(), before);
    EXPECT_EQ(
        texts(),
        QStringList{"Nya lektioner kan ej skapas vid redigering av befintlig lektion, avmarkera Separera veckor."});
    EXPECT_EQ(dialogs.shown[0].title, "Redigera lektion");
}

TEST_F(StoreLessonTest, OutsideWeeklyModeTheWeeksAreEmptied) {
    session.settings.confirm_changes = 0;
    open_on(1);
    // Weekly mode is off in the fixture, so the weeks field is hidden and storing lesson 1 clears
    // its stored weeks while keeping its added student.
    ASSERT_FALSE(dialog.layout.weeks_visible);
    store_lesson(session, dialog);
    EXPECT_EQ(t.lesson_weeks[1], "");
    EXPECT_EQ(t.lesson_added_students[1], "KEY1");
    EXPECT_TRUE(session.modified);
}

}  // namespace
