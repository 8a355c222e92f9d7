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

const QString manual_end_marker = QStringLiteral("---");

}  // namespace

planorahelp::planorahelp(Session& session, QWidget* parent, bool read_manual)
    : QWidget(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      session_(session) {
    setObjectName(QStringLiteral("planorahelp"));
    setWindowTitle(QStringLiteral("Hjälp"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(twips_to_pixels(12600), twips_to_pixels(8100));

    List1 = new QListWidget(this);
    List1->setObjectName(QStringLiteral("List1"));
    List1->setGeometry(twips_to_pixels(TwipsRect{90, 90, 3600, 3000}));
    QFont chapter_font = List1->font();
    chapter_font.setPointSizeF(9.75);
    chapter_font.setBold(true);
    List1->setFont(chapter_font);
    Label1 = new QLabel(QStringLiteral("Dessa hjälpavsnitt är identiska med dialogrutornas hjälptexter."), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setWordWrap(true);
    Label1->setGeometry(twips_to_pixels(TwipsRect{90, 3150, 3600, 480}));
    Label2 = new QLabel(QStringLiteral("Index"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setGeometry(twips_to_pixels(TwipsRect{90, 3660, 3600, 240}));
    List2 = new QListWidget(this);
    List2->setObjectName(QStringLiteral("List2"));
    List2->setGeometry(twips_to_pixels(TwipsRect{90, 3900, 3600, 3480}));
    Command3 = new QPushButton(QStringLiteral("Stäng"), this);
    Command3->setObjectName(QStringLiteral("Command3"));
    Command3->setGeometry(twips_to_pixels(TwipsRect{90, 7560, 1215, 375}));

    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("Frame1"));
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setAutoFillBackground(true);
    QPalette white = panel->palette();
    white.setColor(QPalette::Window, Qt::white);
    panel->setPalette(white);
    panel->setGeometry(twips_to_pixels(TwipsRect{3780, 90, 8730, 7920}));
    RTF2 = new HelpTextBox(panel);
    RTF2->setObjectName(QStringLiteral("RTF2"));
    RTF2->setFrameStyle(QFrame::NoFrame);
    auto* panel_layout = new QVBoxLayout(panel);
    panel_layout->setContentsMargins(6, 6, 6, 6);
    panel_layout->addWidget(RTF2);

    connect(List1, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0) choose_chapter(row);
    });
    connect(List2, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* item) {
        if (item) choose_keyword(item);
    });
    connect(Command3, &QPushButton::clicked, this, &QWidget::hide);

    load(read_manual);
}

void planorahelp::load(bool read_manual) {
    List1->addItems(chapter_items);
    ManualStore& store = manual_store(session_);
    const bool loaded = read_manual ? store.load(find_manual(session_.data_folders)) : store.loaded();
    // Without the manual the rest is left out; the lists stay as they are.
    if (!loaded) return;
    select_silently(List1, 0);
    choose_chapter(0);
    fill_keyword_list();
}

void planorahelp::fill_keyword_list() {
    const ManualStore& store = manual_store(session_);
    QList<int> rows;
    for (int row = 1; row <= store.help_index_count; ++row) rows.append(row);
    QCollator collator{QLocale(QLocale::Swedish, QLocale::Sweden)};
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(rows.begin(), rows.end(), [&](int a, int b) {
        return collator.compare(store.help_index[a].keyword, store.help_index[b].keyword) < 0;
    });
    const QSignalBlocker blocker(List2);
    List2->clear();
    for (int row : rows) {
        auto* item = new QListWidgetItem(store.help_index[row].keyword, List2);
        item->setData(Qt::UserRole, row);
    }
}

void planorahelp::select_silently(QListWidget* list, int row) {
    const QSignalBlocker blocker(list);
    list->setCurrentRow(row);
}

void planorahelp::choose_chapter(int i) {
    if (i == 0) {
        i = 1;
        select_silently(List1, 1);
    }
    const QString from = List1->item(i == whole_manual_item ? 1 : i)->text().trimmed();
    const QString to = i < 9 ? List1->item(i + 1)->text().trimmed() : manual_end_marker;
    const auto section = select_manual_section(session_, from, to, 0);
    if (section) RTF2->show_fragment(manual_store(session_).fragment(*section));
}

void planorahelp::choose_keyword(QListWidgetItem* item) {
    const int row = item->data(Qt::UserRole).toInt();
    const auto section = select_manual_section(session_, List1->item(1)->text().trimmed(), manual_end_marker, 0);
    if (!section) return;
    ManualStore& store = manual_store(session_);
    RTF2->show_fragment(store.fragment(*section));
    RTF2->setFocus();
    const QString text = RTF2->document()->toPlainText();
    const int at = find_anchor(text, store.help_index[row].anchor, 0);
    // An anchor that is not there leaves the manual shown from its top.
    if (at < 0) return;
    // The anchor selected up to the end of its line.
    qsizetype line_end = text.indexOf(u'\n', at);
    if (line_end < 0) line_end = text.size();
    QTextCursor cursor = RTF2->textCursor();
    cursor.setPosition(at);
    cursor.setPosition(static_cast<int>(line_end), QTextCursor::KeepAnchor);
    RTF2->setTextCursor(cursor);
    RTF2->ensureCursorVisible();
}
