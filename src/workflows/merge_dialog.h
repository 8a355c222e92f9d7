#pragma once

#include "session/session.h"

#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;

// The merge dialog "Lägg till scheman", where the list of timetables
// to add to the open one is edited, saved with it, and the merge started.
class MergeTimetablesDialog : public QDialog {
    Q_OBJECT
public:
    explicit MergeTimetablesDialog(Session& session, QWidget* parent = nullptr);

    // "Avbryt", the close box and Escape: no merge.
    void reject() override;

    QLabel* heading_label;
    QPlainTextEdit* merge_list_box;
    QPushButton* browse_button;  // "Bläddra"
    QPushButton* save_button;    // "Spara"
    QPushButton* merge_button;   // "Slå ihop"
    QPushButton* cancel_button;  // "Avbryt"
    QPushButton* help_button;    // "Hjälp"

protected:
    // The activation: the heading and the list from the settings.
    void showEvent(QShowEvent* event) override;

private:
    void show_merge_list();

    Session& session_;
};
