#pragma once

#include <QString>

// The one way logic talks to the user: message boxes, questions, input boxes
// and file dialogs. The program shows real dialogs; tests script the answers.

enum class MessageIcon { None, Information, Exclamation, Critical, Question };

enum class Answer { Ok, Yes, No, Cancel };

enum class QuestionButtons { YesNo, YesNoCancel, OkCancel };

struct FileDialogRequest {
    QString title;
    QString filter;           // "Schema (*.sca)"; several joined by ";;"
    QString initial_folder;
    QString initial_name;
};

class UserDialogs {
public:
    virtual ~UserDialogs() = default;

    // A message with an OK button.
    virtual void message(const QString& text, const QString& title, MessageIcon icon) = 0;
    // A question; returns the button pressed (closing the box counts as Cancel,
    // or No where there is no Cancel button).
    virtual Answer question(const QString& text, const QString& title, QuestionButtons buttons,
                            MessageIcon icon = MessageIcon::Question) = 0;
    // An input box; the text entered, or an empty text when cancelled.
    virtual QString input(const QString& prompt, const QString& title, const QString& default_text) = 0;
    // An input box that hides what is typed; the text entered, or an empty
    // text when cancelled. Nothing keeps or shows the answer.
    virtual QString password(const QString& prompt, const QString& title) = 0;
    // File dialogs; the chosen path, or an empty text when cancelled.
    virtual QString open_file_name(const FileDialogRequest& request) = 0;
    virtual QString save_file_name(const FileDialogRequest& request) = 0;
    // A folder chooser starting in the request's initial folder; the chosen
    // folder, or an empty text when cancelled (also where a seam has none).
    virtual QString choose_folder(const FileDialogRequest& request) {
        (void)request;
        return {};
    }
};
