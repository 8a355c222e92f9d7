/*
 * Test double for the dialogs seam: each call first appends a Shown entry to shown, then, when it
 * asks something, takes the next scripted answer from the front of its queue. Questions read
 * answers, input and password boxes share inputs, and the three file and folder choosers share
 * file_names through next_file_name, so a test queues answers in the order the code under test
 * asks.
 */
#include "platform/scripted_dialogs.h"

void ScriptedDialogs::message(const QString& text, const QString& title, MessageIcon icon) {
    shown.append({Shown::Kind::Message, text, title, icon});
    messages_.append(shown.last());
}

Answer ScriptedDialogs::question(const QString& text, const QString& title, QuestionButtons buttons,
                                 MessageIcon icon) {
    shown.append({Shown::Kind::Question, text, title, icon, buttons});
    // With no scripted answer, an OK/Cancel question answers Ok and every other button set answers
    // Yes.
    if (answers.empty()) return buttons == QuestionButtons::OkCancel ? Answer::Ok : Answer::Yes;
    const Answer answer = answers.front();
    answers.pop_front();
    return answer;
}

QString ScriptedDialogs::input(const QString& prompt, const QString& title, const QString& default_text) {
    shown.append({Shown::Kind::Input, prompt, title});
    if (inputs.empty()) return default_text;
    QString answer = inputs.front();
    inputs.pop_front();
    return answer;
}

QString ScriptedDialogs::password(const QString& prompt, const QString& title) {
    shown.append({Shown::Kind::Password, prompt, title});
    if (inputs.empty()) return {};
    QString answer = inputs.front();
    inputs.pop_front();
    return answer;
}

QString ScriptedDialogs::open_file_name(const FileDialogRequest& request) {
    // The filter, not the suggested name, is recorded as the text, so count() matches file dialogs
    // by their filter.
    shown.append({Shown::Kind::OpenFile, request.filter, request.title});
    return next_file_name();
}

QString ScriptedDialogs::save_file_name(const FileDialogRequest& request) {
    shown.append({Shown::Kind::SaveFile, request.filter, request.title});
    return next_file_name();
}

// A folder chooser is recorded with its initial folder.
QString ScriptedDialogs::choose_folder(const FileDialogRequest& request) {
    shown.append({Shown::Kind::Folder, request.initial_folder, request.title});
    return next_file_name();
}

QString ScriptedDialogs::next_file_name() {
    if (file_names.empty()) return {};
    QString answer = file_names.front();
    file_names.pop_front();
    return answer;
}


int ScriptedDialogs::count(const QString& text) const {
    int n = 0;
    for (const Shown& s : shown)
        if (s.text == text) ++n;
    return n;
}
