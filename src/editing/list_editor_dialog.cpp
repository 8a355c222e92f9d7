/*
 * Builds the list editor's fixed-size window from twip positions and ties each control to a step
 * from list_editor.h. Each user action runs one step on the shared state through run, and run then
 * calls show_state to put that state back on the controls. The text box's own edits flow the other
 * way, through edit_list_text, with line ends converted. show_state blocks signals while it
 * writes, so that showing the state does not re-enter the steps as if the user had typed.
 * show_list opens the state for a list kind and then blocks in exec until "Stäng" or the close box
 * ends the dialog.
 */
#include "editing/list_editor_dialog.h"

#include "platform/twips.h"
#include "session/session.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>

namespace {

// The list text with CR LF line ends, shown with the text box's own line ends.
QString shown_text(const QString& text) {
    QString shown = text;
    return shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

// The reverse of shown_text: "A\nB" becomes "A\r\nB", so show_state and edit_list_text compare and
// store CR LF text as the state holds it.
QString list_text(const QString& shown) {
    QString text = shown;
    return text.replace(u'\n', QStringLiteral("\r\n"));
}

// The row of the list box and the buttons, below the text.
constexpr double bottom_row_top = 4605;
// 4605 + 345 = 4950, which leaves 75 twips below the row in the 5025-twip window.
constexpr double bottom_row_height = 345;

}  // namespace

ListEditorDialog::ListEditorDialog(Session& session, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      session_(session),
      activation_watch_(this, [this] { activation(); }) {
    setObjectName(QStringLiteral("ListEditorDialog"));
    setModal(true);
    setFixedSize(twips_to_pixels(6495), twips_to_pixels(5025));
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSizeF(8.25);
    font.setBold(true);
    setFont(font);
    create_controls();
    connect_controls();
}

void ListEditorDialog::create_controls() {
    // The box ends at 60 + 4485 = 4545 twips, 60 above the bottom row.
    list_text_edit = place_in_twips(new QPlainTextEdit(this), "list_text_edit", 60, 60, 6345, 4485);
    list_text_edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // With wrapping off, each list entry stays on one visual line, as the list text has one entry
    // per line.
    list_text_edit->setLineWrapMode(QPlainTextEdit::NoWrap);
    QPalette white = list_text_edit->palette();
    white.setColor(QPalette::Base, Qt::white);
    list_text_edit->setPalette(white);
    list_combo = place_in_twips(new QComboBox(this), "list_combo", 60, bottom_row_top, 1500, bottom_row_height);
    list_combo->setEditable(true);
    // The combo is editable so that a list name can be typed, and NoInsert keeps typing from
    // adding items, so the items stay the ones the state gives.
    list_combo->setInsertPolicy(QComboBox::NoInsert);

    // Each button has its object name, caption and tooltip; "Stäng" and "Hjälp" get an empty
    // tooltip.
    const std::pair<QPushButton**, std::array<const char*, 3>> buttons[] = {
        {&open_button, {"open_button", "Öppna", "Öppna lista"}},
        {&print_button, {"print_button", "Skriv ut", "Skriv ut visad lista"}},
        {&sort_button, {"sort_button", "Sortera", "Sortera listan i bokstavsordning"}},
        {&ok_button, {"ok_button", "OK", "Klicka OK för varje lista som ändrats"}},
        {&close_button, {"close_button", "Stäng", ""}},
        {&help_button, {"help_button", "Hjälp", ""}},
    };
    // The first button starts right of the combo (60 + 1500 = 1560, plus a 60-twip gap). With a
    // step of 795, the sixth sits at 1620 + 5 × 795 = 5595 and ends at 6345.
    double left = 1620;
    for (const auto& [button, texts] : buttons) {
        *button = place_in_twips(new QPushButton(QString::fromUtf8(texts[1]), this), texts[0], left, bottom_row_top,
                                 750, bottom_row_height);
        (*button)->setToolTip(QString::fromUtf8(texts[2]));
        (*button)->setAutoDefault(false);
        left += 795;
    }
}

void ListEditorDialog::connect_controls() {
    // The text box's LF text is turned back into CR LF before it reaches the state. show_state's
    // blocker keeps its own setPlainText from landing here.
    connect(list_text_edit, &QPlainTextEdit::textChanged, this,
            [this] { edit_list_text(state, list_text(list_text_edit->toPlainText())); });
    // textEdited fires only for the user's typing, so setEditText in show_state does not re-enter
    // switch_list.
    connect(list_combo->lineEdit(), &QLineEdit::textEdited, this,
            [this](const QString& text) { list_combo_changed(text); });
    // Choosing an item goes the same way as typing, with that item's text.
    connect(list_combo, &QComboBox::activated, this,
            [this](int index) { list_combo_changed(list_combo->itemText(index)); });
    connect(sort_button, &QPushButton::clicked, this, [this] { sort_clicked(); });
    connect(open_button, &QPushButton::clicked, this, [this] { open_clicked(); });
    connect(print_button, &QPushButton::clicked, this, [this] { print_clicked(); });
    connect(ok_button, &QPushButton::clicked, this, [this] { ok_clicked(); });
    connect(close_button, &QPushButton::clicked, this, [this] { close_clicked(); });
    connect(help_button, &QPushButton::clicked, this, [this] { show_list_editor_help(session_); });
}

bool ListEditorDialog::show_list(int list_kind) {
    open_list_editor(session_, state, list_kind);
    // Reset before each showing, since the same dialog object may be shown again.
    closed_by_close_box_ = false;
    show_state();
    // Blocks until close_clicked or closeEvent calls done.
    exec();
    return !closed_by_close_box_;
}

void ListEditorDialog::activation() {
    run([this] { activate_list_editor(session_, state); });
}

void ListEditorDialog::list_combo_changed(const QString& text) {
    run([this, text] { switch_list(session_, state, text); });
}

void ListEditorDialog::sort_clicked() {
    run([this] { sort_list_text(session_, state); });
}

void ListEditorDialog::open_clicked() {
    run([this] { open_list_file(session_, state); });
}

// Printing leaves the state as it is, so it does not go through run.
void ListEditorDialog::print_clicked() { print_list_text(session_, state); }

void ListEditorDialog::ok_clicked() {
    run([this] { apply_list_editor(session_, state); });
}

void ListEditorDialog::close_clicked() {
    run([this] { close_list_editor(session_, state); });
    // The dialog ends whatever the answer to the question was, since "Stäng" offers only Yes and
    // No.
    done(QDialog::Accepted);
}

void ListEditorDialog::closeEvent(QCloseEvent* event) {
    bool closing = true;
    // close_box_list_editor gives false on Cancel. closing starts as true and keeps that value
    // only if the step does not set it.
    run([this, &closing] { closing = close_box_list_editor(session_, state); });
    if (!closing) {
        // Ignoring the event keeps the window open with its unapplied text.
        event->ignore();
        return;
    }
    // show_list reads this after exec returns and reports false, so that the owner unloads the
    // editor.
    closed_by_close_box_ = true;
    event->accept();
    done(QDialog::Rejected);
}

// QDialog's Escape handling calls reject; routing it to close sends it through closeEvent and its
// question.
void ListEditorDialog::reject() { close(); }

void ListEditorDialog::run(const std::function<void()>& step) {
    step();
    show_state();
}

void ListEditorDialog::show_state() {
    setWindowTitle(state.caption);
    // setPlainText would move the cursor to the start, so the box is rewritten only when its CR LF
    // text differs from the state. A keystroke that edit_list_text already stored leaves the box
    // untouched.
    if (list_text(list_text_edit->toPlainText()) != state.text) {
        const QSignalBlocker blocker(list_text_edit);
        list_text_edit->setPlainText(shown_text(state.text));
    }
    {
        // Blocked so that clearing and refilling the items does not emit the combo's signals back
        // into the steps.
        const QSignalBlocker blocker(list_combo);
        QStringList items;
        for (int i = 0; i < list_combo->count(); ++i) items << list_combo->itemText(i);
        // The items are rebuilt only when they differ, since clear also empties the edit text.
        if (items != state.combo_items) {
            list_combo->clear();
            list_combo->addItems(state.combo_items);
        }
        if (list_combo->currentText() != state.combo_text) list_combo->setEditText(state.combo_text);
    }
    open_button->setEnabled(state.open_enabled);
}
