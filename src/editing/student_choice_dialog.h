#pragma once

#include <QDialog>

class QListWidget;
class QPushButton;
struct Session;

// Form13, "Skriv ut/exportera elevscheman": the students named in lessons or
// group lists, of whom the user chooses those whose own timetables are
// printed or exported. "OK" hands the choice back in selected_students.
class Form13 : public QDialog {
    Q_OBJECT
public:
    explicit Form13(Session& session, QWidget* parent = nullptr);

    // Fills the list afresh and shows the dialog modally. False when it was
    // closed by its title bar: the caller unloads it then.
    bool show_modally();
    // The students offered, with the present choice selected.
    void activation();

    QListWidget* List1;
    QPushButton* Command1;  // "Välj alla"
    QPushButton* Command4;  // "Töm"
    QPushButton* Command3;  // "OK"
    QPushButton* Command2;  // "Avbryt"

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void Command3_click();

    Session& session_;
    bool closed_by_title_bar_ = false;
};
