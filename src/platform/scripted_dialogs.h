#pragma once

#include "platform/user_dialogs.h"

#include <QList>
#include <QString>
#include <deque>

// A dialogs seam for tests: records every message, question and input box,
// and answers from queues filled beforehand. An empty queue answers the
// default: Yes to questions, the default text to input boxes, and an empty
// text (cancel) to file and folder dialogs, which answer from file_names.
class ScriptedDialogs : public UserDialogs {
public:
    struct Shown {
        enum class Kind { Message, Question, Input, Password, OpenFile, SaveFile, Folder };
        Kind kind;
        QString text;
        QString title;
        MessageIcon icon = MessageIcon::None;
        QuestionButtons buttons = QuestionButtons::YesNo;
    };

    void message(const QString& text, const QString& title, MessageIcon icon = MessageIcon::Question) override;
    Answer question(const QString& text, const QString& title, QuestionButtons buttons,
                    MessageIcon icon = MessageIcon::Question) override;
    QString input(const QString& prompt, const QString& title, const QString& default_text) override;
    // Answers from inputs like an input box; only the prompt is recorded.
    QString password(const QString& prompt, const QString& title) override;
    QString open_file_name(const FileDialogRequest& request) override;
    QString save_file_name(const FileDialogRequest& request) override;
    QString choose_folder(const FileDialogRequest& request) override;

    std::deque<Answer> answers;
    std::deque<QString> inputs;
    std::deque<QString> file_names;

    QList<Shown> shown;

    // The messages only (not questions or inputs), kept beside shown, so that
    // a reference into them stays valid while the dialogs live.
    const QList<Shown>& messages() const { return messages_; }
    // How many times anything with this text was shown.
    int count(const QString& text) const;
    void clear() {
        shown.clear();
        messages_.clear();
    }

private:
    QList<Shown> messages_;
    QString next_file_name();
};
