/*
 * Shows the dialogs seam as modal Qt boxes over parent_, with Swedish button texts. Each call maps
 * the seam's icons and buttons onto Qt's, runs the box to its end and turns the clicked button's
 * role back into an Answer. A text prompt or file dialog gives an empty string when cancelled.
 */
#include "app/qt_user_dialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

namespace {

// Every icon not listed, None included, shows no icon.
QMessageBox::Icon qt_icon(MessageIcon icon) {
    switch (icon) {
    case MessageIcon::Information: return QMessageBox::Information;
    case MessageIcon::Exclamation: return QMessageBox::Warning;
    case MessageIcon::Critical: return QMessageBox::Critical;
    case MessageIcon::Question: return QMessageBox::Question;
    case MessageIcon::None: break;
    }
    return QMessageBox::NoIcon;
}

// Folder "/x" and name "a.tpl" give "/x/a.tpl"; with one of them empty the other stands alone, and
// with both empty the result is empty.
QString start_path(const FileDialogRequest& request) {
    if (request.initial_name.isEmpty()) return request.initial_folder;
    if (request.initial_folder.isEmpty()) return request.initial_name;
    return QDir(request.initial_folder).filePath(request.initial_name);
}

}  // namespace

void QtUserDialogs::message(const QString& text, const QString& title, MessageIcon icon) {
    QMessageBox box(qt_icon(icon), title, text, QMessageBox::NoButton, parent_);
    // Escape counts as the one OK button.
    box.setEscapeButton(box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole));
    box.exec();
}

Answer QtUserDialogs::question(const QString& text, const QString& title, QuestionButtons buttons,
                               MessageIcon icon) {
    QMessageBox box(qt_icon(icon), title, text, QMessageBox::NoButton, parent_);
    switch (buttons) {
    case QuestionButtons::YesNo:
        box.addButton(QStringLiteral("&Ja"), QMessageBox::YesRole);
        box.addButton(QStringLiteral("&Nej"), QMessageBox::NoRole);
        break;
    case QuestionButtons::YesNoCancel:
        box.addButton(QStringLiteral("&Ja"), QMessageBox::YesRole);
        box.addButton(QStringLiteral("&Nej"), QMessageBox::NoRole);
        box.setEscapeButton(box.addButton(QStringLiteral("Avbryt"), QMessageBox::RejectRole));
        break;
    case QuestionButtons::OkCancel:
        box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
        box.setEscapeButton(box.addButton(QStringLiteral("Avbryt"), QMessageBox::RejectRole));
        break;
    }
    box.exec();
    // A box closed without Yes, No or OK, such as by "Avbryt", falls to the default: No for a
    // yes/no question, Cancel for the others.
    switch (box.buttonRole(box.clickedButton())) {
    case QMessageBox::YesRole: return Answer::Yes;
    case QMessageBox::NoRole: return Answer::No;
    case QMessageBox::AcceptRole: return Answer::Ok;
    default: return buttons == QuestionButtons::YesNo ? Answer::No : Answer::Cancel;
    }
}

QString QtUserDialogs::input(const QString& prompt, const QString& title, const QString& default_text) {
    return text_input(prompt, title, default_text, QLineEdit::Normal);
}

QString QtUserDialogs::password(const QString& prompt, const QString& title) {
    // A password starts empty and is not shown as typed.
    return text_input(prompt, title, QString(), QLineEdit::Password);
}

// Both input and password go through here; only the echo mode and the starting text differ.
QString QtUserDialogs::text_input(const QString& prompt, const QString& title, const QString& default_text,
                                  QLineEdit::EchoMode echo) {
    QInputDialog dialog(parent_);
    dialog.setWindowTitle(title);
    dialog.setLabelText(prompt);
    // A long prompt wraps in a dialog of reading width instead of running off the screen.
    if (auto* label = dialog.findChild<QLabel*>()) {
        label->setWordWrap(true);
        dialog.setMinimumWidth(480);
    }
    dialog.setTextEchoMode(echo);
    dialog.setTextValue(default_text);
    dialog.setOkButtonText(QStringLiteral("OK"));
    dialog.setCancelButtonText(QStringLiteral("Avbryt"));
    // Cancel returns an empty string, the same as an accepted empty entry.
    if (dialog.exec() != QDialog::Accepted) return {};
    return dialog.textValue();
}

QString QtUserDialogs::open_file_name(const FileDialogRequest& request) {
    return QFileDialog::getOpenFileName(parent_, request.title, start_path(request), request.filter);
}

QString QtUserDialogs::save_file_name(const FileDialogRequest& request) {
    // The caller asks its own replace question, so the dialog does not.
    return QFileDialog::getSaveFileName(parent_, request.title, start_path(request), request.filter,
                                        nullptr, QFileDialog::DontConfirmOverwrite);
}

// Only the folder is used; initial_name and the filter are ignored here.
QString QtUserDialogs::choose_folder(const FileDialogRequest& request) {
    return QFileDialog::getExistingDirectory(parent_, request.title, request.initial_folder);
}
