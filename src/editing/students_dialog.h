#pragma once

#include <QDialog>

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
struct Session;

// Form11, "Elever": in lesson mode the students added to and removed from
// the current lesson, stored by "OK", with the room capacity; in group mode
// the class group lists, each change stored at once, printed and copied to
// the clipboard. The opener's dialog_text chooses the mode at each showing.
class Form11 : public QDialog {
    Q_OBJECT
public:
    explicit Form11(Session& session, QWidget* parent = nullptr);

    // Sets the dialog up for dialog_text and shows it modally. False when it
    // was closed by its title bar: the caller unloads it then.
    bool show_modally();
    // Sets the dialog up afresh for the task in dialog_text.
    void activation();

    bool group_mode() const { return group_mode_; }
    // The smallest student capacity of the lesson's rooms; 0 when none.
    int lesson_room_capacity() const { return lesson_room_capacity_; }
    // The student indexes of a list, in its order.
    static QList<int> students_in(const QListWidget* list);

    QListWidget* List1;  // every student, in list order
    QListWidget* List2;  // the added students, or the group's members
    QListWidget* List3;  // the removed students
    QComboBox* Combo1;   // the class whose group is edited
    QLabel* Label1;      // the count of List2
    QLabel* Label2;      // the capacity text
    QLabel* Label3;
    QLabel* Label4;
    QLabel* Label5;
    QLabel* Label6;
    QPushButton* Command1;   // "-->" add to List2
    QPushButton* Command2;   // "<--" take out of List2
    QPushButton* Command6;   // "-->" add to List3
    QPushButton* Command5;   // "<--" take out of List3
    QPushButton* Command7;   // "OK"
    QPushButton* Command3;   // "Avbryt" / "Stäng"
    QPushButton* Command8;   // "Skriv ut"
    QPushButton* Command9;   // "Skriv ut alla"
    QPushButton* Command10;  // "Till klippbordet"
    QPushButton* Command4;   // "Hjälp"

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void build_controls();
    void connect_controls();
    void fill_student_list();
    void group_activation(int class_index);
    void lesson_activation();
    void show_lesson_controls(bool lesson_mode);
    void fill_from_keys(QListWidget* list, const QString& keys);
    void add_entry(QListWidget* list, int student);
    void show_count();

    void show_group();
    void Command1_click();
    void Command2_click();
    void Command6_click();
    void Command7_click();
    void Command4_click();
    void store_group(const QString& no_class_message);
    QStringList entry_texts(const QListWidget* list) const;

    Session& session_;
    bool group_mode_ = false;
    int lesson_room_capacity_ = 0;
    bool filling_ = false;
    bool closed_by_title_bar_ = false;
};
