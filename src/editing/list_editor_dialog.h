#pragma once

#include "editing/list_editor.h"
#include "platform/activation_window.h"

#include <QDialog>
#include <functional>

class QComboBox;
class QPlainTextEdit;
class QPushButton;
struct Session;

// Form2, the list editor: a modal tool window that shows one of the four
// base lists as text, switches between them, sorts, opens, prints and
// applies the shown list. Its steps work on `state` (list_editor.h); the
// window shows the state and writes the user's edits back. "Stäng" hides it;
// closing it by its close box unloads it, which its owner does after
// show_list returns.
class Form2 : public QDialog {
    Q_OBJECT
public:
    explicit Form2(Session& session, QWidget* parent = nullptr);

    ListEditorState state;

    // Opens the editor modally on a list kind (ListEditorKind). False when
    // it was closed by its close box, so that its owner unloads it.
    bool show_list(int list_kind);

    // The window's handlers, run as the user's actions run them.
    void activation();
    void Combo1_change(const QString& text);
    void Command1_click();     // "Sortera"
    void ListOpen_click();     // "Öppna"
    void Listskrivut_click();  // "Skriv ut"
    void ListOK_click();       // "OK"
    void ListAvbryt_click();   // "Stäng"

    // Puts the state on the controls.
    void show_state();

    QPlainTextEdit* Text1;
    QComboBox* Combo1;
    QPushButton* ListOpen;
    QPushButton* Listskrivut;
    QPushButton* Command1;
    QPushButton* ListOK;
    QPushButton* ListAvbryt;
    QPushButton* Listhelp;

protected:
    void closeEvent(QCloseEvent* event) override;
    // Escape counts as the close box.
    void reject() override;

private:
    void create_controls();
    void connect_controls();
    // Runs a step on the state and shows the state afterwards.
    void run(const std::function<void()>& step);

    Session& session_;
    bool closed_by_close_box_ = false;
    ActivationWatch activation_watch_;
};
