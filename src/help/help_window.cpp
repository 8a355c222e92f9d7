/*
 * Builds and runs the modeless help window: a chapter list and an alphabetical keyword index on
 * the left, and the manual text in a white sunken panel on the right, all laid out in twips.
 * Picking a chapter shows the stretch from its heading to the next chapter's heading, or to the
 * end marker. Picking a keyword shows the whole manual and selects the keyword's anchor. Each
 * choice silently clears the other list's selection, so a click on the same item again still fires
 * a change. When the manual cannot be loaded, only the chapter headings are filled in.
 */
#include "help/help_window.h"

#include "help/context_help.h"
#include "help/help_text_panel.h"
#include "platform/twips.h"
#include "session/session.h"

#include <QCollator>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTextCursor>
#include <QTextDocument>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// The row of " Alla avsnitt" in chapter_items; it shows the stretch from chapter 1's heading to
// the end marker.
constexpr int whole_manual_item = 10;

// The chapter headings, each item with one leading blank.
const QStringList chapter_items = {
    QString(),
    QStringLiteral(" 1. Översikt"),
    QStringLiteral(" 2. Listorna"),
    QStringLiteral(" 3. Tjänstefördelning"),
    QStringLiteral(" 4. Skapa lektioner"),
    QStringLiteral(" 5. Lägg ut lektionerna"),
    QStringLiteral(" 6. Redigera lektioner"),
    QStringLiteral(" 7. Spara"),
    QStringLiteral(" 8. Utskrift och export"),
    QStringLiteral(" 9. Speciella schematyper"),
    QStringLiteral(" Alla avsnitt"),
};

// The end anchor of the last chapter and of the whole manual.
const QString manual_end_marker = QStringLiteral("---");

}  // namespace

HelpWindow::HelpWindow(Session& session, QWidget* parent, bool read_manual)
    : QWidget(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      session_(session) {
    setObjectName(QStringLiteral("HelpWindow"));
    setWindowTitle(QStringLiteral("Hjälp"));
    // The close box deletes the window, while close_button only hides it.
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(twips_to_pixels(12600), twips_to_pixels(8100));

    chapter_list = new QListWidget(this);
    chapter_list->setObjectName(QStringLiteral("chapter_list"));
    chapter_list->setGeometry(twips_to_pixels(TwipsRect{90, 90, 3600, 3000}));
    QFont chapter_font = chapter_list->font();
    chapter_font.setPointSizeF(9.75);
    chapter_font.setBold(true);
    chapter_list->setFont(chapter_font);
    note_label = new QLabel(QStringLiteral("Dessa hjälpavsnitt är identiska med dialogrutornas hjälptexter."), this);
    note_label->setObjectName(QStringLiteral("note_label"));
    note_label->setWordWrap(true);
    note_label->setGeometry(twips_to_pixels(TwipsRect{90, 3150, 3600, 480}));
    index_label = new QLabel(QStringLiteral("Index"), this);
    index_label->setObjectName(QStringLiteral("index_label"));
    index_label->setGeometry(twips_to_pixels(TwipsRect{90, 3660, 3600, 240}));
    keyword_list = new QListWidget(this);
    keyword_list->setObjectName(QStringLiteral("keyword_list"));
    keyword_list->setGeometry(twips_to_pixels(TwipsRect{90, 3900, 3600, 3480}));
    close_button = new QPushButton(QStringLiteral("Stäng"), this);
    close_button->setObjectName(QStringLiteral("close_button"));
    close_button->setGeometry(twips_to_pixels(TwipsRect{90, 7560, 1215, 375}));

    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("manual_frame"));
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setAutoFillBackground(true);
    QPalette white = panel->palette();
    white.setColor(QPalette::Window, Qt::white);
    panel->setPalette(white);
    panel->setGeometry(twips_to_pixels(TwipsRect{3780, 90, 8730, 7920}));
    manual_text = new HelpTextBox(panel);
    manual_text->setObjectName(QStringLiteral("manual_text"));
    manual_text->setFrameStyle(QFrame::NoFrame);
    // The text box fills the panel inside a 6-pixel margin, so the sunken frame shows around it.
    auto* panel_layout = new QVBoxLayout(panel);
    panel_layout->setContentsMargins(6, 6, 6, 6);
    panel_layout->addWidget(manual_text);

    connect(chapter_list, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0) choose_chapter(row);
    });
    connect(keyword_list, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* item) {
        if (item) choose_keyword(item);
    });
    connect(close_button, &QPushButton::clicked, this, &QWidget::hide);

    load(read_manual);
}

void HelpWindow::load(bool read_manual) {
    // The headings go in first, so the chapter list is filled even when the manual is missing.
    chapter_list->addItems(chapter_items);
    const bool loaded = read_manual ? load_manual_store(session_) : !manual_missing(session_);
    // Without the manual the rest is left out; the lists stay as they are.
    if (!loaded) return;
    // Row 0 is the empty line; choose_chapter moves the selection to chapter 1.
    select_silently(chapter_list, 0);
    choose_chapter(0);
    fill_keyword_list();
}

void HelpWindow::fill_keyword_list() {
    const ManualStore& store = manual_store(session_);
    QList<int> rows;
    // Index rows start at 1. stable_sort keeps equal keywords in index order, and each item stores
    // its row in Qt::UserRole, so choose_keyword does not depend on the sorted position.
    for (int row = 1; row <= store.help_index_count; ++row) rows.append(row);
    QCollator collator{QLocale(QLocale::Swedish, QLocale::Sweden)};
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(rows.begin(), rows.end(), [&](int a, int b) {
        return collator.compare(store.help_index[a].keyword, store.help_index[b].keyword) < 0;
    });
    // Blocked so that clearing and refilling the list does not run choose_keyword.
    const QSignalBlocker blocker(keyword_list);
    keyword_list->clear();
    for (int row : rows) {
        auto* item = new QListWidgetItem(store.help_index[row].keyword, keyword_list);
        item->setData(Qt::UserRole, row);
    }
}

void HelpWindow::select_silently(QListWidget* list, int row) {
    const QSignalBlocker blocker(list);
    list->setCurrentRow(row);
}

void HelpWindow::choose_chapter(int i) {
    if (i == 0) {
        i = 1;
        select_silently(chapter_list, 1);
    }
    const QString from = chapter_list->item(i == whole_manual_item ? 1 : i)->text().trimmed();
    // Example: i = 3 gives "3. Tjänstefördelning" to "4. Skapa lektioner". Both i = 9 and i = 10
    // end at "---", and 10 starts from chapter 1's heading, so it spans every chapter.
    const QString to = i < 9 ? chapter_list->item(i + 1)->text().trimmed() : manual_end_marker;
    const auto section = select_manual_section(session_, from, to, 0);
    // When no section is found, the shown text and the keyword selection stay as they were.
    if (!section) return;
    manual_text->show_fragment(manual_store(session_).fragment(*section));
    // No keyword stays marked, so that a click on the one shown before shows it again.
    select_silently(keyword_list, -1);
}

void HelpWindow::choose_keyword(QListWidgetItem* item) {
    const int row = item->data(Qt::UserRole).toInt();
    const auto section = select_manual_section(session_, chapter_list->item(1)->text().trimmed(), manual_end_marker, 0);
    if (!section) return;
    ManualStore& store = manual_store(session_);
    manual_text->show_fragment(store.fragment(*section));
    // No chapter stays marked, so that a click on the one shown before shows it again.
    select_silently(chapter_list, -1);
    manual_text->setFocus();
    // The anchor is searched for in the shown stretch's plain text, not the store's, so its index
    // is relative to the text box, whose stretch begins at chapter 1's heading. toPlainText gives
    // one '\n' per paragraph break, which keeps that index a valid cursor position.
    const QString text = manual_text->document()->toPlainText();
    const int at = find_anchor(text, store.help_index[row].anchor, 0);
    // An anchor that is not there leaves the manual shown from its top.
    if (at < 0) return;
    // The anchor selected up to the end of its line.
    qsizetype line_end = text.indexOf(u'\n', at);
    if (line_end < 0) line_end = text.size();
    QTextCursor cursor = manual_text->textCursor();
    cursor.setPosition(at);
    cursor.setPosition(static_cast<int>(line_end), QTextCursor::KeepAnchor);
    manual_text->setTextCursor(cursor);
    manual_text->ensureCursorVisible();
}
