/*
 * Tests the help popup: how a selection becomes a word, how that word finds keyword entries or a
 * section number, and the popup widget that shows them. follow_selection adds entries to a list
 * that always starts with two fixed ones, the whole manual and the help button's section, and
 * tells whether to show an entry or that no help exists. find_entry_section turns an entry's
 * anchors into a part of the manual held by the store. The fixture opens the popup on section 5.3
 * the way a help button would, with show 1, and then drives it through text selections, mouse
 * events, minimising and reopening.
 */
#include "help/help_popup.h"

#include "help/help_popup_dialog.h"
#include "help/help_text_panel.h"
#include "help_fixture.h"

#include <QApplication>
#include <QDir>
#include <QListWidget>
#include <QMouseEvent>
#include <QTextCursor>
#include <gtest/gtest.h>

namespace {

QStringList texts(const QList<PopupEntry>& entries) {
    QStringList result;
    for (const PopupEntry& entry : entries) result << entry.text;
    return result;
}

// The word is the first whitespace-separated field, with closing brackets, commas, full stops and
// line ends cut from its end. A selection of only spaces gives an empty word.
TEST(HelpPopup, TheWordIsTheFirstFieldWithItsEndCleaned) {
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("5.9), och mer"), QStringLiteral("5.9")},
        {QStringLiteral("  Export, automatisk"), QStringLiteral("Export")},
        {QStringLiteral("5.9.\r\n"), QStringLiteral("5.9")},
        {QStringLiteral("lunch).\n"), QStringLiteral("lunch")},
        {QStringLiteral("5.10 Utläggning"), QStringLiteral("5.10")},
        {QStringLiteral(" "), QString()},
    };
    for (const auto& [selection, word] : cases) EXPECT_EQ(selected_help_word(selection), word) << selection.toStdString();

    // From these cases, a section number is one digit from 1 to 9 before the dot and one or two
    // digits after it. "0.5" is accepted but "0.0" is not; a missing fraction, three digits after
    // the dot, two before it, letters or a comma are refused.
    for (const char* number : {"5.9", "5.10", "0.5", "9.99"}) EXPECT_TRUE(is_section_number(QString::fromUtf8(number)));
    for (const char* other : {"5.100", "10.1", "0.0", "5.", "a.bc", "5,9"})
        EXPECT_FALSE(is_section_number(QString::fromUtf8(other))) << other;
}

// The keyword search with the Part's words, through the fixture's index.
TEST(HelpPopup, ASelectedWordAddsTheKeywordsItBegins) {
    TestSession ts;
    load_fixture_manual(ts.session);
    const ManualStore& store = manual_store(ts.session);
    struct Case {
        QString selection;
        QStringList added;
    };
    const Case cases[] = {
        {QStringLiteral("lunch"),
         {QStringLiteral("Lunch, Planora.ini"), QStringLiteral("Lunch, kontroll av personals"),
          QStringLiteral("Lunch, matsalsschema"), QStringLiteral("Lunch, utskrift av schema")}},
        {QStringLiteral("Tjänstgöringstider"),
         {QStringLiteral("Tjänstgöringsscheman, Planora.ini"), QStringLiteral("Tjänstgöringstid, ange"),
          QStringLiteral("Tjänstgöringstider, utskrift"), QStringLiteral("Tjänstgöringsscheman")}},
        {QStringLiteral("Lektion"),
         {QStringLiteral("Lektion, dela"), QStringLiteral("Lektion, kopiera"), QStringLiteral("Lektion, separera"),
          QStringLiteral("Lektion, skapa genom markering"), QStringLiteral("Lektion, ta bort")}},
        {QStringLiteral("  Export, automatisk"),
         {QStringLiteral("Export"), QStringLiteral("Export, inställningar i Planora.ini"),
          QStringLiteral("Export, automatisk")}},
        {QStringLiteral("5.9"), {QStringLiteral("5.9")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.selection.toStdString());
        // A new list holds only the two fixed entries, so keyword entries start at index 2. The
        // outcome points at the first entry found for the word.
        QList<PopupEntry> entries = initial_popup_entries(QStringLiteral("5.3 Inforutan"), QStringLiteral("5.4"));
        const SelectionOutcome outcome = follow_selection(entries, store, c.selection);
        EXPECT_EQ(outcome.kind, SelectionOutcome::Kind::ShowEntry);
        EXPECT_EQ(outcome.entry, 2);
        EXPECT_EQ(texts(entries).mid(2), c.added);
        // A second time the same entries are found again, none added.
        EXPECT_EQ(follow_selection(entries, store, c.selection).entry, 2);
        EXPECT_EQ(entries.size(), 2 + c.added.size());
    }
    QList<PopupEntry> entries = initial_popup_entries(QStringLiteral("5.3 Inforutan"), QStringLiteral("5.4"));
    follow_selection(entries, store, QStringLiteral("lunch"));
    // The entries carry the anchors their sections are cut by: lunch's first row runs from a
    // phrase in the text up to three line ends.
    EXPECT_EQ(entries[2].section_from, QStringLiteral("Dagens start- och sluttid anger"));
    EXPECT_EQ(entries[2].section_to, QStringLiteral("\r\n\r\n\r\n"));
    follow_selection(entries, store, QStringLiteral("5.9"));
    // The four lunch entries fill indexes 2 to 5, so 5.9 lands at 6. Its start anchor includes the
    // line end before the number, so a mention of 5.9 inside running text does not match.
    EXPECT_EQ(entries[6].section_from, QStringLiteral("\r\n5.9"));
    EXPECT_EQ(entries[6].section_to, QStringLiteral("\r\n\r\n\r\n"));
}

// A word that begins no keyword, including a number refused as a section number, gives NoHelp with
// an upper-cased key and leaves the list at its two fixed entries.
TEST(HelpPopup, AWordThatBeginsNoKeywordGivesItsKey) {
    TestSession ts;
    load_fixture_manual(ts.session);
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("rum"), QStringLiteral("RUM ")},
        {QStringLiteral("5.100"), QStringLiteral("5.100 ")},
        {QStringLiteral("10.1"), QStringLiteral("10.1 ")},
        {QStringLiteral("Lunchschemat"), QStringLiteral("LUNCHSCHEMAT")},
    };
    for (const auto& [selection, key] : cases) {
        QList<PopupEntry> entries = initial_popup_entries(QStringLiteral("5.3 Inforutan"), QStringLiteral("5.4"));
        const SelectionOutcome outcome = follow_selection(entries, manual_store(ts.session), selection);
        EXPECT_EQ(outcome.kind, SelectionOutcome::Kind::NoHelp) << selection.toStdString();
        EXPECT_EQ(outcome.key, key);
        EXPECT_EQ(entries.size(), 2);
    }
}

// A numbered or keyword section starts at its heading or anchor and keeps
// its last character: the line ends around it are what is left out.
TEST(HelpPopup, AnEntrysSectionRunsFromItsHeadingToItsLastCharacter) {
    TestSession ts;
    load_fixture_manual(ts.session);
    const ManualStore& store = manual_store(ts.session);
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("5.9"),
         QStringLiteral("5.9 Schemaläggning av grupper med elevlistor\nGrupper med elevlistor läggs ut tillsammans.")},
        {QStringLiteral("5.10"), QStringLiteral("5.10 Utläggning av lärares arbetstid\nArbetstid läggs ut som lektioner.")},
        {QStringLiteral("Matsalsschema"),
         QStringLiteral("5.11 Matsalsschema\nLunch, Planora.ini: lunchtiderna står i inställningarna.")},
    };
    for (const auto& [selection, section] : cases) {
        QList<PopupEntry> entries = initial_popup_entries(QStringLiteral("5.3 Inforutan"), QStringLiteral("5.4"));
        const SelectionOutcome outcome = follow_selection(entries, store, selection);
        ASSERT_EQ(outcome.kind, SelectionOutcome::Kind::ShowEntry) << selection.toStdString();
        const SectionLookup lookup = find_entry_section(store, entries[outcome.entry]);
        ASSERT_TRUE(lookup.section) << lookup.error.toStdString();
        EXPECT_EQ(store.fragment(*lookup.section).toPlainText(), section);
    }
    // The two fixed entries keep the help buttons' rule.
    const QList<PopupEntry> fixed = initial_popup_entries(QStringLiteral("5.4 Översikten"), QStringLiteral("5.5"));
    // The fixed entry at index 1 is cut from its heading up to the next section's heading, as with
    // the help buttons.
    EXPECT_EQ(store.fragment(*find_entry_section(store, fixed[1]).section).toPlainText(),
              QStringLiteral("5.4 Översikten\nÖversikten listar lektioner."));
}

// The list grows past the 51 entries that a fixed list would hold.
TEST(HelpPopup, TheListGrowsAsNeeded) {
    // An empty store has no keywords, so only the section-number rule adds entries. Numbers 1.10
    // to 1.69 give 60 of them, plus the 2 fixed ones: 62.
    ManualStore store;
    QList<PopupEntry> entries = initial_popup_entries(QStringLiteral("5.3 Inforutan"), QStringLiteral("5.4"));
    for (int n = 10; n < 70; ++n) follow_selection(entries, store, QStringLiteral("1.%1").arg(n));
    EXPECT_EQ(entries.size(), 62);
    EXPECT_EQ(entries.last().text, QStringLiteral("1.69"));
}

// Selects the first occurrence of the text in the popup's text box and
// releases the mouse over it.
void select_and_release(HelpPopup& popup, const QString& text) {
    // Selects the first occurrence in the shown text, so a test must pick text that does not
    // appear earlier.
    const int at = static_cast<int>(popup.section_text->document()->toPlainText().indexOf(text));
    ASSERT_GE(at, 0) << text.toStdString();
    QTextCursor cursor(popup.section_text->document());
    cursor.setPosition(at);
    cursor.setPosition(at + static_cast<int>(text.size()), QTextCursor::KeepAnchor);
    popup.section_text->setTextCursor(cursor);
    // The handler is called directly, so the test does not depend on where the text lies on
    // screen.
    popup.text_mouse_up();
}

// Presses, releases, double clicks and releases the left button at the point.
void double_click(QWidget* widget, const QPointF& point) {
    // The four events follow the order a window system sends for a double click. Releases carry no
    // held button.
    const QPointF global = widget->mapToGlobal(point);
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick,
                              QEvent::MouseButtonRelease}) {
        const bool down = type != QEvent::MouseButtonRelease;
        QMouseEvent event(type, point, global, Qt::LeftButton, down ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(widget, &event);
    }
}

struct PopupFixture : ::testing::Test {
    // Opening with show 1 makes 5.3 the section last shown, which the popup uses for its fixed
    // second entry.
    PopupFixture() {
        load_fixture_manual(ts.session);
        const auto section = select_manual_section(ts.session, QStringLiteral("5.3 Inforutan"),
                                                   QStringLiteral("5.4 Översikten"), 1);
        popup.set_section_text(manual_store(ts.session).fragment(*section));
        popup.show();
    }
    QString shown() const { return popup.section_text->document()->toPlainText(); }

    // ts is declared before popup because the popup is built from its session.
    TestSession ts;
    HelpPopup popup{ts.session};
};

TEST_F(PopupFixture, OpensOnTheButtonsSectionBesideTheWholeManual) {
    EXPECT_EQ(popup.windowTitle(), QStringLiteral("Hjälp"));
    EXPECT_EQ(texts(popup.entries()), (QStringList{QStringLiteral("Alla hjälpavsnitt"), QStringLiteral("5.3 Inforutan")}));
    EXPECT_EQ(popup.section_list->currentRow(), 1);
    EXPECT_EQ(shown(), QStringLiteral("5.3 Inforutan\nInforutan visar den valda lektionen (se 5.9), och mer i 5.10."));
    // A picture of the popup is saved only when the environment variable names a folder.
    const QString folder = qEnvironmentVariable("PLANORA_SCREENSHOTS");
    if (!folder.isEmpty()) {
        EXPECT_TRUE(popup.grab().save(QDir(folder).filePath(QStringLiteral("help_popup.png"))));
    }

    // Row 0 is the whole manual, from the first chapter to the last one's end.
    popup.section_list->setCurrentRow(0);
    EXPECT_TRUE(shown().startsWith(QStringLiteral("1. Översikt\n")));
    EXPECT_TRUE(shown().endsWith(QStringLiteral("Sista kapitlet.")));
}

// A section number opens its section, up to the two empty lines after it;
// the same number again selects the entry it made.
TEST_F(PopupFixture, ASectionNumberOpensItsSectionOnce) {
    // The selection keeps its trailing bracket and comma; cleaning it gives "5.9", which adds one
    // entry and selects it.
    select_and_release(popup, QStringLiteral("5.9), "));
    EXPECT_EQ(texts(popup.entries()).mid(2), QStringList{QStringLiteral("5.9")});
    EXPECT_EQ(popup.section_list->count(), 3);
    EXPECT_EQ(popup.section_list->currentRow(), 2);
    EXPECT_EQ(shown(),
              QStringLiteral("5.9 Schemaläggning av grupper med elevlistor\nGrupper med elevlistor läggs ut tillsammans."));
    select_and_release(popup, QStringLiteral("5.9"));
    EXPECT_EQ(popup.section_list->count(), 3);
    // Even with another row chosen, selecting the same number goes back to the row it made rather
    // than adding one.
    popup.section_list->setCurrentRow(1);
    select_and_release(popup, QStringLiteral("5.9"));
    EXPECT_EQ(popup.section_list->count(), 3);
    EXPECT_EQ(popup.section_list->currentRow(), 2);
    EXPECT_TRUE(ts.dialogs.messages().isEmpty());
}

// Minimising and restoring the popup is no new opening: the sections
// opened from it and the one shown stay.
TEST_F(PopupFixture, RestoringTheMinimisedPopupKeepsItsSections) {
    select_and_release(popup, QStringLiteral("5.10"));
    ASSERT_EQ(popup.section_list->count(), 3);
    // The state changes go through minimise and restore without a hide and show, so the list is
    // not rebuilt.
    popup.setWindowState(Qt::WindowMinimized);
    popup.setWindowState(Qt::WindowNoState);
    EXPECT_EQ(texts(popup.entries()).mid(2), QStringList{QStringLiteral("5.10")});
    EXPECT_EQ(popup.section_list->count(), 3);
    EXPECT_EQ(popup.section_list->currentRow(), 2);
    EXPECT_TRUE(shown().startsWith(QStringLiteral("5.10 ")));
}

// A double click on the first or last digit of a section number takes the
// whole number, even before a sentence's full stop, and the popup opens that
// section.
TEST_F(PopupFixture, ADoubleClickOnASectionNumberTakesTheWholeNumber) {
    for (const char* number : {"5.9", "5.10"}) {
        const QString wanted = QString::fromUtf8(number);
        for (int offset : {0, static_cast<int>(wanted.size()) - 1}) {
            SCOPED_TRACE(std::string(number) + " at " + std::to_string(offset));
            popup.section_list->setCurrentRow(1);
            // The number is found after a space, so a longer number that merely contains it is not
            // picked. The offset moves to its first or last digit.
            const int at = static_cast<int>(shown().indexOf(u' ' + wanted)) + 1 + offset;
            QTextCursor cursor(popup.section_text->document());
            cursor.setPosition(at);
            const QRect box = popup.section_text->cursorRect(cursor);
            // The cursor box marks the gap before the character, so 2 pixels to its right lands on
            // the character itself.
            double_click(popup.section_text->viewport(), QPointF(box.right() + 2, box.center().y()));
            EXPECT_TRUE(ts.dialogs.messages().isEmpty());
            ASSERT_GE(popup.section_list->currentRow(), 2);
            EXPECT_EQ(popup.section_list->currentItem()->text(), wanted);
            EXPECT_TRUE(shown().startsWith(wanted + u' '));
        }
    }
}

TEST_F(PopupFixture, NoHelpAndErrorsLeaveTheListAndTheText) {
    // "lektionen" begins no keyword, so the popup gives the no-help message and adds nothing.
    select_and_release(popup, QStringLiteral("lektionen"));
    ASSERT_EQ(ts.dialogs.messages().size(), 1);
    EXPECT_EQ(ts.dialogs.messages()[0].text, QStringLiteral("Ingen hjälp tillgänglig för LEKTIONEN ."));
    EXPECT_EQ(ts.dialogs.messages()[0].title, QStringLiteral("Hjälp"));
    EXPECT_EQ(ts.dialogs.messages()[0].icon, MessageIcon::Exclamation);
    EXPECT_EQ(popup.section_list->count(), 2);

    // "veckovis" finds the index rows of weekly scheduling, whose anchors
    // this manual lacks: the entries come, the text stays.
    popup.section_list->setCurrentRow(0);
    const QString before = shown();
    ts.dialogs.clear();
    // "veckovis" adds four entries (2 + 4 = 6) even though showing the first fails, so the error
    // leaves the text as it was.
    select_and_release(popup, QStringLiteral("veckovis"));
    EXPECT_EQ(popup.section_list->count(), 6);
    EXPECT_EQ(popup.section_list->item(2)->text(), QStringLiteral("Veckovis schemaläggning"));
    ASSERT_EQ(ts.dialogs.messages().size(), 1);
    EXPECT_EQ(ts.dialogs.messages()[0].text,
              QStringLiteral("Fel i hjälptext: Texten \"9.1 Veckovis schemaläggning\" finns inte i manualen."));
    EXPECT_EQ(ts.dialogs.messages()[0].title, QStringLiteral("Fel i hjälptext"));
    EXPECT_EQ(shown(), before);
}

// A plain click selects nothing and does nothing; every opening starts
// again from the two fixed entries.
TEST_F(PopupFixture, AClickWithoutSelectionDoesNothingAndReopeningStartsAfresh) {
    select_and_release(popup, QStringLiteral("5.10"));
    ASSERT_EQ(popup.section_list->count(), 3);
    const QString before = shown();
    QWidget* viewport = popup.section_text->viewport();
    const QPointF point(20, 20);
    // A press and a release at one point select nothing, so releasing over the text must not add
    // entries or change the text.
    QMouseEvent press(QEvent::MouseButtonPress, point, viewport->mapToGlobal(point), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, point, viewport->mapToGlobal(point), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &press);
    QApplication::sendEvent(viewport, &release);
    EXPECT_FALSE(popup.section_text->textCursor().hasSelection());
    EXPECT_EQ(popup.section_list->count(), 3);
    EXPECT_EQ(shown(), before);
    EXPECT_TRUE(ts.dialogs.messages().isEmpty());

    // Hiding and showing again counts as a new opening: the list goes back to the two fixed
    // entries with the button's section chosen.
    popup.hide();
    popup.show();
    EXPECT_EQ(popup.section_list->count(), 2);
    EXPECT_EQ(popup.section_list->currentRow(), 1);
}

}  // namespace
