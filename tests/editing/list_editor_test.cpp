/*
 * Tests the widget-free list editor functions that act on a ListEditorState and a Session: the
 * pure line sort, then opening, activating, switching, applying and closing a list, loading a list
 * file, and printing. The fixture opens the class list and then activates it, which is also the
 * order the tests assume: opening loads the caption and text, and activation fills the combo
 * entries. ScriptedDialogs hands out scripted answers and file names in order and records every
 * question and message. ScriptedWindows records printouts and can be told to make the printer
 * fail. Until an apply or a Yes on a question, edits live only in the state and never in the
 * timetable.
 */
#include "editing/list_editor.h"

#include "grid/list_boxes.h"
#include "model/entity_lists.h"
#include "placement_rules/undo_store.h"
#include "support/files.h"
#include "support/test_session.h"

#include <QPdfWriter>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The subject line carries text after its code, to show that whole lines are stored and reloaded
// as they stand.
const QString subjects_text = "MA Matematik\r\nSV\r\n";
const QString classes_text = "7A\r\n7B\r\n";
const QString staff_text = "AB\r\nCD\r\n";
const QString rooms_text = "R1\r\n";

// The four lists and one lesson of MA for 7A with AB in R1.
struct ListEditorTest : TestSession, ::testing::Test {
    Timetable& t = session.timetable;
    ListEditorState editor;

    ListEditorTest() {
        set_list_texts(session, subjects_text, classes_text, staff_text, rooms_text);
        t.lesson_count = 1;
        t.lesson_table[1][col_subject] = 1;
        // The fixture's lesson strings mark the first class, teacher and room as in use, which is
        // why dropping 7A is refused further down.
        t.lesson_classes[1] = "001X";
        t.lesson_staff[1] = "001X";
        t.lesson_rooms[1] = "001X";
        open_list_editor(session, editor, list_kind_classes);
        activate_list_editor(session, editor);
    }
    // Returns only the question texts, in the order they were asked, and skips any messages and
    // file dialogs.
    QStringList questions() const {
        QStringList texts;
        for (const ScriptedDialogs::Shown& shown : dialogs.shown)
            if (shown.kind == ScriptedDialogs::Shown::Kind::Question) texts << shown.text;
        return texts;
    }
};

// The cases show the sort's rules: lines are trimmed, blank lines are dropped, and the output is
// joined by CRLF with no trailing line end. Case is ignored and equal keys keep their input order.
// A leading Å, Ä or Ö sorts after the ASCII letters in that order. So "ab" comes before "Åk",
// "Ärm" and "Ök".
TEST(ListEditorSort, SortsTrimmedLinesByKeyWithTheFirstCharacterRule) {
    const struct {
        QString text;
        QString sorted;
    } cases[] = {
        {"Ärm\r\nÅk\r\nÖk\r\nab", "ab\r\nÅk\r\nÄrm\r\nÖk"},
        // Only the first character follows the rule; after it plain codes put Ä first.
        {"BÅ\r\nBÄ", "BÄ\r\nBÅ"},
        {"BÄ\r\nBÅ", "BÄ\r\nBÅ"},
        // Equal keys keep their order; a comma counts as a blank.
        {"ab\r\nAB\r\nAb\r\nA,C\r\nA B", "A B\r\nA,C\r\nab\r\nAB\r\nAb"},
        {"  7B  \r\n\r\n   \r\n 7A\r\n", "7A\r\n7B"},
        {"", ""},
        {"\r\n\r\n", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(sort_list_lines(c.text), c.sorted) << c.text.toStdString();
}

// The input holds 700 lines in reverse order. Zero padding to four digits, for example i = 7
// giving "L0007", makes plain std::sort order agree with the editor's key order, so the two
// results can be compared directly.
TEST(ListEditorSort, SortsMoreLinesThanTheOldTableHeld) {
    QStringList lines;
    for (int i = 700; i >= 1; --i) lines << QStringLiteral("L%1").arg(i, 4, 10, QChar(u'0'));
    QStringList sorted = lines;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sort_list_lines(lines.join("\r\n") + "\r\n"), sorted.join("\r\n"));
}

TEST_F(ListEditorTest, SortingAsksFirstAndMarksTheListChanged) {
    editor.text = "7B\r\n7A\r\n";
    // The first call gets No and leaves both the text and the flag untouched. The second gets Yes,
    // sorts, and drops the trailing CRLF.
    dialogs.answers = {Answer::No, Answer::Yes};
    sort_list_text(session, editor);
    EXPECT_EQ(editor.text, "7B\r\n7A\r\n");
    EXPECT_FALSE(editor.list_editor_changed);
    sort_list_text(session, editor);
    EXPECT_EQ(editor.text, "7A\r\n7B");
    EXPECT_TRUE(editor.list_editor_changed);
    EXPECT_EQ(questions(), QStringList(2, "Vill du sortera visad lista i bokstavsordning?"));
    EXPECT_EQ(dialogs.shown[0].title, "Sortera lista");
    // Only OK stores it.
    EXPECT_EQ(t.class_list_text, classes_text);
}

TEST_F(ListEditorTest, OpensOnTheCaptionOfTheListAndTheMode) {
    const struct {
        int kind;
        int16_t staff_only;
        const char* rooms_word;
        const char* caption;
        const QString* text;
    } cases[] = {
        {list_kind_subjects, 0, "Salar", "Ämneslista", &subjects_text},
        {list_kind_subjects, 1, "Platser", "Verksamhetslista", &subjects_text},
        {list_kind_classes, 0, "Salar", "Klasslista", &classes_text},
        {list_kind_staff, 1, "Platser", "Personallista", &staff_text},
        {list_kind_rooms, 0, "Salar", "Salslista", &rooms_text},
        {list_kind_rooms, 1, "Platser", "Platslista", &rooms_text},
    };
    // staff_only_mode and rooms_word pick the caption. In staff-only mode, subjects become
    // "Verksamhetslista". With rooms_word "Platser", rooms become "Platslista". The flag is set
    // beforehand so that opening is seen to clear it. Activation keeps the caption and lists three
    // entries in staff-only mode, against four otherwise.
    for (const auto& c : cases) {
        session.settings.staff_only_mode = c.staff_only;
        session.rooms_word = c.rooms_word;
        ListEditorState state;
        state.list_editor_changed = true;
        open_list_editor(session, state, c.kind);
        EXPECT_EQ(state.caption, c.caption);
        EXPECT_EQ(state.text, *c.text);
        EXPECT_FALSE(state.list_editor_changed);
        activate_list_editor(session, state);
        EXPECT_EQ(state.caption, c.caption);
        EXPECT_EQ(state.combo_items.size(), c.staff_only ? 3 : 4);
    }
    EXPECT_TRUE(dialogs.shown.isEmpty());
}

TEST_F(ListEditorTest, ActivationFillsTheEntriesOfTheModeAndRereadsTheList) {
    EXPECT_EQ(editor.combo_items, (QStringList{"Ämnen", "Klasser", "Personal", "Salar"}));
    EXPECT_EQ(editor.combo_text, "Klasser");
    EXPECT_FALSE(editor.open_enabled);

    // These settings are changed before the second activation. Afterwards the mark in
    // marking_template[1] is cleared, the template's class text is left alone, and the open button
    // becomes enabled.
    session.marking.marking_template[1] = 3;
    session.marking.marking_template_classes = "7A";
    t.lesson_count = 0;
    session.settings.staff_only_mode = 1;
    // Activation chooses which list to reread from the caption, so setting the caption by hand
    // switches to the staff list.
    editor.caption = "Personallista";
    activate_list_editor(session, editor);
    EXPECT_EQ(editor.combo_items, (QStringList{"Verksamheter", "Personal", "Platser"}));
    EXPECT_EQ(editor.combo_text, "Personal");
    EXPECT_EQ(editor.text, staff_text);
    EXPECT_TRUE(editor.open_enabled);
    EXPECT_EQ(session.marking.marking_template[1], 0);
    EXPECT_EQ(session.marking.marking_template_classes, "7A");

    // Back from the help with changes: the question, and No rereads the list.
    edit_list_text(editor, "AB\r\n");
    dialogs.answers = {Answer::No};
    activate_list_editor(session, editor);
    EXPECT_EQ(questions(), QStringList{"Vill du behålla ändringarna i Personallista?"});
    EXPECT_EQ(editor.text, staff_text);
    EXPECT_FALSE(editor.list_editor_changed);
}

TEST_F(ListEditorTest, ASwitchAsksAboutChangesAndShowsTheOtherList) {
    // No: the edits are lost.
    edit_list_text(editor, "7A\r\n7B\r\n7C\r\n");
    dialogs.answers = {Answer::No};
    // The entry is matched without regard to case, so the lowercase "salar" below finds "Salar".
    // Answering No drops the edits and leaves the stored list as it was.
    switch_list(session, editor, "Personal");
    EXPECT_EQ(editor.caption, "Personallista");
    EXPECT_EQ(editor.text, staff_text);
    EXPECT_EQ(t.class_list_text, classes_text);
    // Yes: the edited list is applied before the switch.
    edit_list_text(editor, "AB\r\nCD\r\nEF\r\n");
    // Yes applies the edited list first, so the staff count becomes 3 before the rooms are shown.
    dialogs.answers = {Answer::Yes};
    switch_list(session, editor, "salar");
    EXPECT_EQ(t.staff_list_text, "AB\r\nCD\r\nEF\r\n");
    EXPECT_EQ(t.staff_count, 3);
    EXPECT_EQ(editor.caption, "Salslista");
    EXPECT_EQ(editor.text, rooms_text);
    EXPECT_FALSE(editor.list_editor_changed);
    EXPECT_EQ(questions(), (QStringList{"Vill du behålla ändringarna i Klasslista?",
                                        "Vill du behålla ändringarna i Personallista?"}));
    EXPECT_EQ(dialogs.shown[0].title, "Listorna");
    EXPECT_EQ(dialogs.shown[0].buttons, QuestionButtons::YesNo);
}

TEST_F(ListEditorTest, TypingAsksAtTheFirstKeystrokeAndSwitchesOnAWholeEntry) {
    edit_list_text(editor, "7A\r\n");
    dialogs.answers = {Answer::No};
    // Only the first prefix asks. Its No clears the flag but leaves the typed text in place until
    // a whole entry switches the list. Because the flag is then false, "personal" switches without
    // a second question.
    for (const char* typed : {"p", "pe", "per", "pers", "perso", "person", "persona"}) {
        switch_list(session, editor, typed);
        EXPECT_EQ(editor.caption, "Klasslista");
        EXPECT_EQ(editor.text, "7A\r\n");
    }
    EXPECT_FALSE(editor.list_editor_changed);
    switch_list(session, editor, "personal");
    EXPECT_EQ(editor.caption, "Personallista");
    EXPECT_EQ(editor.text, staff_text);
    EXPECT_EQ(questions().size(), 1);
}

TEST_F(ListEditorTest, ApplyingARefusedListPutsTheStoredOneBack) {
    // Dropping 7A, which the lesson uses, is refused. The editor gets the stored list back and the
    // flag is cleared.
    edit_list_text(editor, "7B\r\n");
    apply_list_editor(session, editor);
    EXPECT_EQ(editor.text, classes_text);
    EXPECT_FALSE(editor.list_editor_changed);
    EXPECT_EQ(t.class_list_text, classes_text);
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages()[0].text.startsWith("Använd klassbeteckning 7A har tagits bort!"));
}

TEST_F(ListEditorTest, ClosingAsksOnlyWithChanges) {
    const struct {
        bool close_box;
        Answer answer;
        bool closes;
        bool applied;
    } cases[] = {
        {false, Answer::Yes, true, true}, {false, Answer::No, true, false}, {true, Answer::Yes, true, true},
        {true, Answer::No, true, false},  {true, Answer::Cancel, false, false},
    };
    // The lists and dialog records are reset for each case. The menu close offers only Yes and No
    // and always closes. The close box adds Cancel, which keeps the editor open with its change
    // flag still set. Yes applies the three classes; No keeps the stored two.
    for (const auto& c : cases) {
        set_list_texts(session, subjects_text, classes_text, staff_text, rooms_text);
        dialogs.clear();
        open_list_editor(session, editor, list_kind_classes);
        edit_list_text(editor, "7A\r\n7B\r\n7C\r\n");
        dialogs.answers = {c.answer};
        bool closes = true;
        if (c.close_box)
            closes = close_box_list_editor(session, editor);
        else
            close_list_editor(session, editor);
        EXPECT_EQ(closes, c.closes);
        EXPECT_EQ(t.class_count, c.applied ? 3 : 2);
        EXPECT_EQ(editor.list_editor_changed, !c.closes);
        EXPECT_EQ(dialogs.shown.last().buttons, c.close_box ? QuestionButtons::YesNoCancel : QuestionButtons::YesNo);
    }
    // With no changes, neither way of closing asks anything.
    dialogs.clear();
    open_list_editor(session, editor, list_kind_classes);
    EXPECT_TRUE(close_box_list_editor(session, editor));
    close_list_editor(session, editor);
    EXPECT_TRUE(dialogs.shown.isEmpty());
}

TEST_F(ListEditorTest, OpeningAListFile) {
    QTemporaryDir folder;
    const QString good = folder.filePath("KLASSER.KLA");
    const QString empty = folder.filePath("tom.kla");
    ASSERT_TRUE(write_file_bytes(good, "  9A\r\n\r\n9B  \r\n"));
    ASSERT_TRUE(write_file_bytes(empty, "\r\n  \r\n"));
    // One undo entry is pushed so that a successful load can be seen to clear the undo store.
    push_undo(session, 1, "Flytta", 1);
    edit_list_text(editor, "7A\r\n");
    // The flag is reset so that the failed opens can be shown not to set it.
    editor.list_editor_changed = false;

    // Cancelled, unreadable and empty: the text stays.
    dialogs.file_names = {"", folder.filePath("saknas.kla"), empty, good};
    for (int i = 0; i < 3; ++i) open_list_file(session, editor);
    EXPECT_EQ(editor.text, "7A\r\n");
    EXPECT_FALSE(editor.list_editor_changed);
    EXPECT_EQ(undo_entry_count(t), 1);
    ASSERT_EQ(dialogs.messages().size(), 2);
    EXPECT_EQ(dialogs.messages()[1].text, empty + " kan ej öppnas eller filen är tom.");
    EXPECT_EQ(dialogs.messages()[1].title, "Öppna lista");
    EXPECT_EQ(dialogs.messages()[1].icon, MessageIcon::Exclamation);

    open_list_file(session, editor);
    // A load trims the lines, drops blank ones, ends each line with CRLF and marks the list
    // changed. It still leaves the stored class list alone.
    EXPECT_EQ(editor.text, "9A\r\n9B\r\n");
    EXPECT_TRUE(editor.list_editor_changed);
    EXPECT_EQ(undo_entry_count(t), 0);
    EXPECT_EQ(t.class_list_text, classes_text);
    EXPECT_EQ(dialogs.shown[0].title, "Öppna klasslista");
    EXPECT_EQ(dialogs.shown[0].text, "Klasslistor (*.kla *.KLA);;Alla filer (*)");
}

TEST_F(ListEditorTest, PrintsThePathTheCaptionAndEveryLine) {
    session.timetable_path = "/skolor/ht26";
    session.current_printer = "Skrivare 2";
    // The blank line is skipped on paper, so 7B follows 7A directly.
    edit_list_text(editor, "7A\r\n\r\n7B\r\n");
    print_list_text(session, editor);
    ASSERT_EQ(windows.printouts.size(), 1);
    const PrintRecord& printed = *windows.printouts[0];
    EXPECT_EQ(printed.printer_name, "Skrivare 2");
    EXPECT_TRUE(printed.ended);
    // 12 points: lines of 240 twips; the left edge a tenth of 11,906 twips.
    QStringList lines;
    for (const PrintedText& text : printed.texts) {
        lines << text.text;
        EXPECT_EQ(text.x, 1191);
        EXPECT_EQ(text.font_name, "Times New Roman");
        EXPECT_EQ(text.font_size, 12);
        EXPECT_FALSE(text.bold);
    }
    EXPECT_EQ(lines, (QStringList{"/skolor/ht26", "Klasslista", "7A", "7B"}));
    // With 240 twips to a line, the path starts two lines down at 480. The list lines are 480
    // apart, so each one moves down two lines: 7A at 1200 and 7B at 1680. The x of 1191 is 11,906
    // / 10 = 1190.6 rounded.
    EXPECT_EQ(printed.texts[0].y, 480);
    EXPECT_EQ(printed.texts[2].y, 1200);
    EXPECT_EQ(printed.texts[3].y, 1680);
    EXPECT_TRUE(dialogs.shown.isEmpty());
}

TEST_F(ListEditorTest, APrinterFailureIsReportedAndEndsThePrintout) {
    // The first run fails partway into its printout, which is abandoned with no text. The second
    // fails on opening the printer, so no printout record is made. Each run reports its own
    // message.
    windows.fail_at_print = 2;
    print_list_text(session, editor);
    windows.fail_at_print = 0;
    windows.printer_fails = true;
    print_list_text(session, editor);
    ASSERT_EQ(windows.printouts.size(), 1);
    // The abandoned document is discarded: nothing of it is printed.
    EXPECT_EQ(windows.printouts[0]->abandoned_documents, 1);
    EXPECT_TRUE(windows.printouts[0]->texts.isEmpty());
    ASSERT_EQ(dialogs.messages().size(), 2);
    EXPECT_EQ(dialogs.messages()[0].text, "Fel vid utskrift.\r\nSkrivaren svarar inte.");
    EXPECT_EQ(dialogs.messages()[0].title, "Utskrift av lista");
    EXPECT_EQ(dialogs.messages()[0].icon, MessageIcon::Exclamation);
    EXPECT_TRUE(dialogs.messages()[1].text.startsWith("Fel vid utskrift.\r\n"));
}

// A printer that writes a PDF file.
struct PdfWindows : ScriptedWindows {
    QString path;
    // The writer is passed both by reference and as the shared pointer; the local pointer alone
    // would end with this function.
    std::unique_ptr<PageSurface> open_printer(const QString&, const QString&) override {
        auto writer = std::make_shared<QPdfWriter>(path);
        return std::make_unique<PainterPageSurface>(*writer, writer);
    }
};

// Builds its own Session with a PDF printer instead of the fixture's. It needs the pdftotext tool
// on the path and waits up to 30 seconds for it. Layout mode keeps one printed line per output
// line. Blank lines and form-feed lines are dropped before the comparison.
TEST(ListEditorPrint, PrintsTheListToAPdfFile) {
    QTemporaryDir folder;
    ScriptedDialogs dialogs;
    PdfWindows windows;
    windows.path = folder.filePath("lista.pdf");
    RecordingExit exit;
    MemoryClipboard clipboard;
    Session session(dialogs, windows, exit, clipboard);
    session.timetable_path = "/skolor/vt27";
    ListEditorState editor;
    editor.caption = "Salslista";
    editor.text = "Aula\r\nGympasal\r\n";
    print_list_text(session, editor);
    EXPECT_TRUE(dialogs.shown.isEmpty());
    QProcess pdftotext;
    pdftotext.start("pdftotext", {"-layout", windows.path, "-"});
    ASSERT_TRUE(pdftotext.waitForFinished(30000));
    const QStringList lines = QString::fromUtf8(pdftotext.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    QStringList trimmed;
    for (const QString& line : lines)
        if (!line.trimmed().isEmpty() && line.trimmed() != "\f") trimmed << line.trimmed();
    EXPECT_EQ(trimmed, (QStringList{"/skolor/vt27", "Salslista", "Aula", "Gympasal"}));
}

}  // namespace
