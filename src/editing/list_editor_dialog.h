#pragma once

#include "editing/list_editor.h"
#include "platform/activation_window.h"

#include <QDialog>
#include <functional>

class QComboBox;
class QPlainTextEdit;
class QPushButton;
struct Session;

// The list editor: a modal tool window that shows one of the four base lists
// as text, switches between them, sorts, opens, prints and applies the shown
// list. Its steps work on `state` (list_editor.h); the
// window shows the state and writes the user's edits back. "Stäng" hides it;
// closing it by its close box unloads it, which its owner does after
// show_list returns.
class ListEditorDialog : public QDialog {
    Q_OBJECT
public:
    explicit ListEditorDialog(Session& session, QWidget* parent = nullptr);

    ListEditorState state;

    // Opens the editor modally on a list kind (ListEditorKind). False when
    // it was closed by its close box, so that its owner unloads it.
    bool show_list(int list_kind);

    // The window's handlers, run as the user's actions run them.
    void activation();
    void list_combo_changed(const QString& text);
    void sort_clicked();   // "Sortera"
    void open_clicked();   // "Öppna"
    void print_clicked();  // "Skriv ut"
    void ok_clicked();     // "OK"
    void close_clicked();  // "Stäng"

    // Puts the state on the controls.
    void show_state();

    QPlainTextEdit* list_text_edit;
    QComboBox* list_combo;
    QPushButton* open_button;
    QPushButton* print_button;
    QPushButton* sort_button;
    QPushButton* ok_button;
    QPushButton* close_button;
    QPushButton* help_button;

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
