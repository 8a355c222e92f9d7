#pragma once

#include <QDialog>

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
struct Session;

// "Elever": in lesson mode the students added to and removed from the
// current lesson, stored by "OK", with the room capacity; in group mode
// the class group lists, each change stored at once, printed and copied to
// the clipboard. The opener's dialog_text chooses the mode at each showing.
class StudentsDialog : public QDialog {
    Q_OBJECT
public:
    explicit StudentsDialog(Session& session, QWidget* parent = nullptr);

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

    QListWidget* all_students_list;
    QListWidget* added_list;  // the added students, or the group's members
    QListWidget* removed_list;
    QComboBox* class_combo;  // the class whose group is edited
    QLabel* added_count_label;
    QLabel* capacity_label;
    QLabel* removed_caption;
    QLabel* added_caption;
    QLabel* plus_label;
    QLabel* minus_label;
    // "-->" and "<--" beside the added and the removed students.
    QPushButton* add_to_added_button;
    QPushButton* take_from_added_button;
    QPushButton* add_to_removed_button;
    QPushButton* take_from_removed_button;
    QPushButton* ok_button;
    QPushButton* close_button;  // "Avbryt" / "Stäng"
    QPushButton* print_button;
    QPushButton* print_all_button;
    QPushButton* clipboard_button;  // "Till klippbordet"
    QPushButton* help_button;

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
    void add_to_added_clicked();
    void take_from_added_clicked();
    void add_to_removed_clicked();
    void ok_clicked();
    void help_clicked();
    void store_group(const QString& no_class_message);
    QStringList entry_texts(const QListWidget* list) const;

    Session& session_;
    bool group_mode_ = false;
    int lesson_room_capacity_ = 0;
    bool filling_ = false;
    bool closed_by_title_bar_ = false;
};
