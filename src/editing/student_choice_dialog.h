#pragma once

#include <QDialog>

class QListWidget;
class QPushButton;
struct Session;

// "Skriv ut/exportera elevscheman": the students named in lessons or group
// lists, of whom the user chooses those whose own timetables are
// printed or exported. "OK" hands the choice back in selected_students.
class StudentChoiceDialog : public QDialog {
    Q_OBJECT
public:
    explicit StudentChoiceDialog(Session& session, QWidget* parent = nullptr);

    // Fills the list afresh and shows the dialog modally. False when it was
    // closed by its title bar: the caller unloads it then.
    bool show_modally();
    // The students offered, with the present choice selected.
    void activation();

    QListWidget* student_list;
    QPushButton* select_all_button;  // "Välj alla"
    QPushButton* clear_button;       // "Töm"
    QPushButton* ok_button;
    QPushButton* cancel_button;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void ok_clicked();

    Session& session_;
    bool closed_by_title_bar_ = false;
};
