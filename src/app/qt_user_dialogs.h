/*
 * Declares the Qt side of the dialogs seam: each box is parented to one widget, which may be given
 * after construction.
 */
#pragma once

#include "platform/user_dialogs.h"

#include <QLineEdit>

class QWidget;

// The dialogs seam shown as Qt message boxes, input dialogs and file dialogs.
class QtUserDialogs : public UserDialogs {
public:
    // The parent may be null at first; main() creates this before the main window and sets it
    // afterwards with set_parent.
    explicit QtUserDialogs(QWidget* parent = nullptr) : parent_(parent) {}
    void set_parent(QWidget* parent) { parent_ = parent; }

    void message(const QString& text, const QString& title, MessageIcon icon = MessageIcon::Question) override;
    Answer question(const QString& text, const QString& title, QuestionButtons buttons,
                    MessageIcon icon = MessageIcon::Question) override;
    QString input(const QString& prompt, const QString& title, const QString& default_text) override;
    QString password(const QString& prompt, const QString& title) override;
    QString open_file_name(const FileDialogRequest& request) override;
    QString save_file_name(const FileDialogRequest& request) override;
    QString choose_folder(const FileDialogRequest& request) override;

private:
    QString text_input(const QString& prompt, const QString& title, const QString& default_text,
                       QLineEdit::EchoMode echo);
    // Not owned: the widget is only borrowed as every dialog's parent.
    QWidget* parent_;
};
