/*
 * Builds the modal merge dialog: a bold heading, a text box with the merge list one entry a line,
 * and five buttons that hand the box's text or the session to the merge list functions. After
 * "Bläddra", a "Spara" whose list was cut, and every "Slå ihop", the box is filled again from the
 * settings, so it shows what was actually stored (trimmed, without repeats, at most 20 entries).
 * Only "Slå ihop" closes the dialog as accepted, and only when accept_merge_list says the merge
 * goes on. Each time the dialog is shown, the heading and the list are read again from the
 * session.
 */
#include "workflows/merge_dialog.h"

#include "workflows/file_set.h"
#include "workflows/merge.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QPushButton* make_button(QWidget* parent, const char* name, const QString& caption, const QString& tooltip) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setToolTip(tooltip);
    // With auto-default off, a button does not become the dialog's default when it gets focus, so
    // Enter does not press it.
    button->setAutoDefault(false);
    return button;
}

}  // namespace

MergeTimetablesDialog::MergeTimetablesDialog(Session& session, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      session_(session) {
    setObjectName(QStringLiteral("MergeTimetablesDialog"));
    setWindowTitle(QStringLiteral("Lägg till scheman"));
    setModal(true);

    heading_label = new QLabel(this);
    heading_label->setObjectName(QStringLiteral("heading_label"));
    QFont bold = heading_label->font();
    bold.setBold(true);
    heading_label->setFont(bold);
    heading_label->setWordWrap(true);

    merge_list_box = new QPlainTextEdit(this);
    merge_list_box->setObjectName(QStringLiteral("merge_list_box"));
    merge_list_box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    merge_list_box->setLineWrapMode(QPlainTextEdit::NoWrap);

    browse_button = make_button(this, "browse_button", QStringLiteral("Bläddra"),
                                QStringLiteral("Välj schema som skall läggas till"));
    save_button = make_button(this, "save_button", QStringLiteral("Spara"),
                              QStringLiteral("Spara grundschemat med ovanstående tilläggslista innan tilläggen görs"));
    merge_button = make_button(this, "merge_button", QStringLiteral("Slå ihop"),
                               QStringLiteral("Slå ihop listans schema(n) med grundschemat"));
    cancel_button = make_button(this, "cancel_button", QStringLiteral("Avbryt"), QString());
    help_button = make_button(this, "help_button", QStringLiteral("Hjälp"), QString());

    auto* buttons = new QHBoxLayout;
    for (QPushButton* button : {browse_button, save_button, merge_button, cancel_button, help_button})
        buttons->addWidget(button);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading_label);
    layout->addWidget(merge_list_box);
    layout->addLayout(buttons);
    resize(560, 300);
    // Fixing the size after the resize makes 560 by 300 the only size the dialog can have.
    setFixedSize(size());

    connect(browse_button, &QPushButton::clicked, this, [this] {
        if (browse_merge_list(session_)) show_merge_list();
    });
    connect(save_button, &QPushButton::clicked, this, [this] {
        // store_merge_list returns false only when lines beyond the 20 entries were dropped; the
        // box then shows the shortened list. The timetable is saved either way.
        if (!store_merge_list(session_, merge_list_box->toPlainText())) show_merge_list();
        save_timetable(session_);
    });
    connect(merge_button, &QPushButton::clicked, this, [this] {
        const bool go_on = accept_merge_list(session_, merge_list_box->toPlainText());
        // The box is filled again even when the dialog stays open, so a file picked inside
        // accept_merge_list shows up in the list.
        show_merge_list();
        if (go_on) accept();
    });
    connect(cancel_button, &QPushButton::clicked, this, &MergeTimetablesDialog::reject);
    connect(help_button, &QPushButton::clicked, this, [this] {
        session_.windows.show_manual_section(QStringLiteral("5.14 Slå ihop scheman"),
                                               QStringLiteral("6. Redigera lektioner"), 1);
    });
}

void MergeTimetablesDialog::reject() {
    // The flag is set before the dialog closes, so the session can tell this close from an
    // accepted one.
    session_.cancel_flag = true;
    QDialog::reject();
}

void MergeTimetablesDialog::showEvent(QShowEvent* event) {
    // Without a path, the open timetable has no file yet and the heading names no path.
    heading_label->setText(session_.timetable_path.isEmpty()
                               ? QStringLiteral("Slå ihop följande schema(n) med befintligt schema")
                               : QStringLiteral("Slå ihop följande schema(n) med ") + session_.timetable_path);
    show_merge_list();
    QDialog::showEvent(event);
}

void MergeTimetablesDialog::show_merge_list() { merge_list_box->setPlainText(merge_list_text(session_.settings)); }
