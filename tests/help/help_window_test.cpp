/*
 * Drives HelpWindow against the fixture manual loaded into a TestSession, reading back what the
 * window shows through its manual_text document and its two lists. Choosing a chapter row shows
 * that chapter, the last row shows every chapter, and choosing a keyword shows the whole manual
 * with the keyword's anchor line selected. A choice in one list leaves the other list with no
 * current row. The Stäng button only hides the window, while the close box deletes it, so a
 * HelpWindow built later reads the manual file again.
 */
#include "help/help_window.h"

#include "help/help_text_panel.h"
#include "help_fixture.h"
#include "support/files.h"

#include <QApplication>
#include <QDir>
#include <QListWidget>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextCursor>
#include <gtest/gtest.h>

namespace {

// Gives the plain text of the document in the window's text panel, so tests compare the shown text
// without its formatting.
QString shown(const HelpWindow& window) { return window.manual_text->document()->toPlainText(); }

// Returns the keyword row whose text matches exactly, or null when the list holds no such keyword.
QListWidgetItem* keyword_item(const HelpWindow& window, const QString& keyword) {
    const auto found = window.keyword_list->findItems(keyword, Qt::MatchExactly);
    return found.isEmpty() ? nullptr : found.first();
}

// The whole plain text of chapter 1 in the fixture manual; its last line is the anchor line that
// three keywords select.
const QString chapter_1 = QStringLiteral(
    "1. Översikt\nPlanora lägger scheman för hela skolan.\n"
    "Du kan välja visning av två scheman samtidigt: ett aktivt och ett passivt.");

TEST(HelpWindow, LoadsOnChapterOneAndChoosesChapters) {
    TestSession ts;
    load_fixture_manual(ts.session);
    HelpWindow window(ts.session, nullptr, false);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Hjälp"));
    // Eleven rows: an empty row 0, chapter rows up to row 9, and row 10 'Alla avsnitt' that shows
    // every chapter.
    ASSERT_EQ(window.chapter_list->count(), 11);
    EXPECT_EQ(window.chapter_list->item(0)->text(), QString());
    // The chapter rows begin with a space before the number.
    EXPECT_EQ(window.chapter_list->item(9)->text(), QStringLiteral(" 9. Speciella schematyper"));
    EXPECT_EQ(window.chapter_list->item(10)->text(), QStringLiteral(" Alla avsnitt"));
    EXPECT_TRUE(window.chapter_list->font().bold());
    // The empty first line shows chapter 1 and moves the selection there.
    EXPECT_EQ(window.chapter_list->currentRow(), 1);
    EXPECT_EQ(shown(window), chapter_1);

    window.chapter_list->setCurrentRow(9);
    EXPECT_EQ(shown(window), QStringLiteral("9. Speciella schematyper\nSista kapitlet."));
    // Choosing the empty row 0 again is sent on to row 1, just as at load, and shows chapter 1.
    window.chapter_list->setCurrentRow(0);
    EXPECT_EQ(window.chapter_list->currentRow(), 1);
    EXPECT_EQ(shown(window), chapter_1);
    // Row 10 shows the whole manual, from chapter 1's opening to the last chapter's final line.
    window.chapter_list->setCurrentRow(10);
    EXPECT_TRUE(shown(window).startsWith(chapter_1));
    EXPECT_TRUE(shown(window).endsWith(QStringLiteral("\nSista kapitlet.")));
    // Chapter 2 ends with its own last line, so a chapter's text stops before the next chapter's
    // heading.
    window.chapter_list->setCurrentRow(2);
    EXPECT_TRUE(shown(window).startsWith(QStringLiteral("2. Listorna\n")));
    EXPECT_TRUE(shown(window).endsWith(QStringLiteral("Linjebredd: anges i punkter.")));
    EXPECT_TRUE(ts.dialogs.messages().isEmpty());

    // A picture of the window is saved only when PLANORA_SCREENSHOTS names a folder; otherwise
    // nothing is grabbed.
    const QString folder = qEnvironmentVariable("PLANORA_SCREENSHOTS");
    if (!folder.isEmpty()) {
        EXPECT_TRUE(window.grab().save(QDir(folder).filePath(QStringLiteral("help_window.png"))));
    }
}

// The keywords stand in Swedish alphabetical order regardless of case, each
// with its index row.
TEST(HelpWindow, TheKeywordsAreSortedTheSwedishWay) {
    TestSession ts;
    load_fixture_manual(ts.session);
    HelpWindow window(ts.session, nullptr, false);
    // The fixture index holds 106 keywords, the same count the manual store reports for this
    // fixture.
    ASSERT_EQ(window.keyword_list->count(), 106);
    QStringList keywords;
    for (int i = 0; i < window.keyword_list->count(); ++i) keywords << window.keyword_list->item(i)->text();
    // The first nine show that case is ignored: lower-case 'aspx' sorts between 'Arbetstid,
    // utläggning' and 'Associera'.
    EXPECT_EQ(keywords.mid(0, 9),
              (QStringList{QStringLiteral("Aktivt schema"), QStringLiteral("Arbetsenheter, ange"),
                           QStringLiteral("Arbetslag, ange"), QStringLiteral("Arbetstid, ange 'ämne'"),
                           QStringLiteral("Arbetstid, utläggning"), QStringLiteral("aspx"),
                           QStringLiteral("Associera schemafil med planora"),
                           QStringLiteral("Automatisk utläggning i tvärschema"),
                           QStringLiteral("Automatisk utläggning i veckoschema")}));
    // The last six show Å, Ä and Ö sorting after Z and in that order, as Swedish collation places
    // them.
    EXPECT_EQ(keywords.mid(100),
              (QStringList{QStringLiteral("Återkalla utläggningar"), QStringLiteral("Ämnesfärger, dialogrutan"),
                           QStringLiteral("Ämnesfärger, popup-meny"), QStringLiteral("Ämneslistan"),
                           QStringLiteral("Översikten"), QStringLiteral("Översikten, sorteringsordning")}));
    // 'aspx' stands at list row 5 but holds index row 105 in its UserRole data, so a list position
    // and its index row differ after sorting.
    EXPECT_EQ(window.keyword_list->item(5)->data(Qt::UserRole).toInt(), 105);  // "aspx"
}

// A keyword shows the whole manual with its anchor's line selected; keywords
// that share an anchor show the same place.
TEST(HelpWindow, AKeywordShowsTheWholeManualAtItsAnchor) {
    TestSession ts;
    load_fixture_manual(ts.session);
    HelpWindow window(ts.session, nullptr, false);
    // These three keywords share one anchor, so each shows chapter 1 with the same line selected.
    for (const char* keyword : {"Aktivt schema", "Delad visning", "Passivt schema"}) {
        window.keyword_list->setCurrentItem(keyword_item(window, QString::fromUtf8(keyword)));
        EXPECT_TRUE(shown(window).startsWith(chapter_1)) << keyword;
        EXPECT_EQ(window.manual_text->textCursor().selectedText(),
                  QStringLiteral("Du kan välja visning av två scheman samtidigt: ett aktivt och ett passivt."));
    }
    // This anchor lies in chapter 2, yet the text shown still opens with chapter 1, because a
    // keyword shows the whole manual.
    window.keyword_list->setCurrentItem(keyword_item(window, QStringLiteral("Linjebredd, ange")));
    EXPECT_EQ(window.manual_text->textCursor().selectedText(), QStringLiteral("Linjebredd: anges i punkter."));
    // An anchor the manual lacks leaves the manual at its top.
    window.keyword_list->setCurrentItem(keyword_item(window, QStringLiteral("Spärr")));
    EXPECT_FALSE(window.manual_text->textCursor().hasSelection());
    EXPECT_EQ(window.manual_text->textCursor().position(), 0);
    EXPECT_TRUE(ts.dialogs.messages().isEmpty());
}

// A click on a chapter after a keyword, or on a keyword after a chapter,
// shows it, also the one chosen before: the list whose choice is not shown
// marks none.
TEST(HelpWindow, EachClickShowsItsChapterOrKeyword) {
    TestSession ts;
    load_fixture_manual(ts.session);
    HelpWindow window(ts.session, nullptr, false);
    // The window is shown so the lists lay out their items and the synthetic clicks have
    // rectangles to hit.
    window.show();
    // Sends a press and a release at the item's centre to the list's viewport, so the list reacts
    // as it does to a user's click rather than to setCurrentRow.
    const auto click = [](QListWidget* list, QListWidgetItem* item) {
        list->scrollToItem(item);
        const QPoint at = list->visualItemRect(item).center();
        for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent event(type, at, list->viewport()->mapToGlobal(at), Qt::LeftButton,
                              type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(list->viewport(), &event);
        }
    };
    QListWidgetItem* keyword = keyword_item(window, QStringLiteral("Linjebredd, ange"));
    // Two rounds check that the chapter and the keyword chosen in the first round show again when
    // clicked a second time.
    for (int round = 0; round < 2; ++round) {
        click(window.chapter_list, window.chapter_list->item(2));
        EXPECT_TRUE(shown(window).startsWith(QStringLiteral("2. Listorna\n"))) << round;
        // Showing a chapter leaves the keyword list with no current row, and showing a keyword
        // does the same to the chapter list.
        EXPECT_EQ(window.keyword_list->currentRow(), -1);
        click(window.keyword_list, keyword);
        EXPECT_TRUE(shown(window).startsWith(chapter_1)) << round;
        EXPECT_EQ(window.manual_text->textCursor().selectedText(), QStringLiteral("Linjebredd: anges i punkter."));
        EXPECT_EQ(window.chapter_list->currentRow(), -1);
    }
    EXPECT_TRUE(ts.dialogs.messages().isEmpty());
}

// "Stäng" hides the window as it was; the close box unloads it, and the
// next load reads the manual from its file again.
TEST(HelpWindow, StangHidesTheCloseBoxUnloads) {
    // The manual is copied to a temporary folder so the test can rewrite and delete it without
    // touching the fixture.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("planora.rtf"));
    const QByteArray manual = file_bytes(QStringLiteral(PLANORA_FIXTURES "/planora.rtf"));
    ASSERT_TRUE(write_file_bytes(path, manual));
    TestSession ts;
    // The temporary folder is the session's only data folder, so the store loads the copy.
    ts.session.data_folders = {dir.path()};
    ASSERT_TRUE(load_manual_store(ts.session));

    // Built on the heap and watched by a QPointer, because the close box deletes the window and
    // the pointer then turns null.
    QPointer<HelpWindow> window = new HelpWindow(ts.session, nullptr, false);
    window->show();
    window->chapter_list->setCurrentRow(9);
    // Stäng only hides: the chosen chapter and its text are still there when the window is shown
    // again.
    window->close_button->click();
    EXPECT_TRUE(window->isHidden());
    window->show();
    EXPECT_EQ(window->chapter_list->currentRow(), 9);
    EXPECT_EQ(shown(*window), QStringLiteral("9. Speciella schematyper\nSista kapitlet."));

    // The file changes while the window is still open; the new text is expected only from a window
    // built after the close box has deleted this one.
    QByteArray changed = manual;
    changed.replace("Sista kapitlet.", "Nytt sista kapitel.");
    ASSERT_TRUE(write_file_bytes(path, changed));
    window->close();
    // Deletion after the close box is deferred; sending the posted DeferredDelete events makes it
    // happen before the null check.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());

    // The changed last line of chapter 9 and the full 106 keywords show that the new window read
    // the rewritten file.
    HelpWindow reloaded(ts.session, nullptr, true);
    reloaded.chapter_list->setCurrentRow(9);
    EXPECT_EQ(shown(reloaded), QStringLiteral("9. Speciella schematyper\nNytt sista kapitel."));
    EXPECT_EQ(reloaded.keyword_list->count(), 106);

    // A manual gone by then leaves the chapter list alone.
    QFile::remove(path);
    HelpWindow without(ts.session, nullptr, true);
    EXPECT_EQ(without.chapter_list->count(), 11);
    EXPECT_EQ(without.keyword_list->count(), 0);
    EXPECT_TRUE(shown(without).isEmpty());
}

}  // namespace
