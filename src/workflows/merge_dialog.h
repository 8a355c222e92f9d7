#pragma once

#include "session/session.h"

#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;

// Form17: the merge dialog "Lägg till scheman", where the list of timetables
// to add to the open one is edited, saved with it, and the merge started.
class Form17 : public QDialog {
    Q_OBJECT
public:
    explicit Form17(Session& session, QWidget* parent = nullptr);

    // "Avbryt", the close box and Escape: no merge.
    void reject() override;

    QLabel* Label1;
    QPlainTextEdit* Text1;
    QPushButton* Command1;  // "Bläddra"
    QPushButton* Command2;  // "Spara"
    QPushButton* Command3;  // "Slå ihop"
    QPushButton* Command5;  // "Avbryt"
    QPushButton* Command4;  // "Hjälp"

protected:
    // The activation: the heading and the list from the settings.
    void showEvent(QShowEvent* event) override;

private:
    void show_merge_list();

    Session& session_;
};
