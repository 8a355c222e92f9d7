#pragma once

#include <QDialog>

class QLabel;
class QListWidget;
class QPushButton;
struct Session;

// The undo dialog "Ångra": the undo entries, newest first, of which the user marks a
// run from the top and takes it back with "Återställ". Hidden, not unloaded,
// when closed; every showing fills the list afresh.
class UndoDialog : public QDialog {
    Q_OBJECT
public:
    explicit UndoDialog(Session& session, QWidget* parent = nullptr);

    // Fills the list and shows the dialog modally; an empty store closes it at once.
    void show_modally();
    // The heading and the entries from the store; with none the dialog hides.
    void fill_undo_list();
    // "Återställ": takes back the selected run of entries.
    void restore_undo_entries();

    QListWidget* entry_list;
    QLabel* heading_label;
    QPushButton* restore_button;  // "Återställ"
    QPushButton* clear_button;    // "Töm"
    QPushButton* close_button;    // "Stäng"
    QPushButton* help_button;     // "Hjälp"

private:
    // Extends the selection from the newest entry down to the lowest selected one.
    void entry_selection_changed();
    void clear_clicked();
    // The heading, drawn in a wider font than the dialog was laid out for, gets
    // the width its text needs: the dialog and its list widen with it.
    void fit_heading();

    Session& session_;
};
