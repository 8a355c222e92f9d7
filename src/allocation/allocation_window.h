#pragma once

#include "allocation/allocation_details.h"
#include "allocation/allocation_posts.h"
#include "platform/activation_window.h"

#include <QDialog>
#include <QLabel>
#include <array>
#include <functional>

class QComboBox;
class QFrame;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableWidget;
struct Session;

// A label of the quick-pick rows, which puts its minutes into a time box
// when clicked.
class QuickPickLabel : public QLabel {
public:
    using QLabel::QLabel;
    std::function<void()> clicked;

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};

// Form8, "Tjänstefördelning": the staff allocation window. The tab
// "Personal" keeps one staff member's service percent, class-teacher text,
// wishes and staff posts with the time sums of all staff; the tab "Ämnen"
// keeps the subject posts with their sums. The window shows the allocation
// of the timetable and is only hidden, never unloaded.
class Form8 : public QDialog {
public:
    // The load step: lays out both tabs and rebuilds the allocation.
    explicit Form8(Session& session, QWidget* parent = nullptr);
    // The program's refresh of the allocation no longer reaches the window.
    ~Form8() override;

    // Shows the window modally; its showing refreshes it.
    void show_modally();
    // The activation: refills the pickers and lists from the current lists
    // and rebuilds the grids; in staff-only mode only the staff tab is used.
    // The program's refresh_staff_allocation(Session&) runs it too.
    void refresh_staff_allocation();
    // What New (reset false) and the reset before opening (true) empty.
    void clear_allocation_window(bool reset);

    // The pickers and their arrows.
    void choose_staff();
    void previous_staff();
    void next_staff();
    void choose_subject();
    void previous_subject();
    void next_subject();

    // Grid clicks and selection changes.
    void staff_grid_click();
    void staff_grid_selection_changed();
    void subject_grid_click();
    void subject_grid_selection_changed();
    void staff_sums_click();
    void staff_sums_selection_changed();

    // The buttons' operations.
    void add_staff_post();
    void remove_staff_post();
    void add_subject_post();
    void remove_subject_post();
    void copy_condition_phrases();
    void pick_staff();
    void close_window();

    // Set while the window itself fills a tab, so that the change and
    // selection events this raises are ignored.
    bool staff_tab_filling = false;
    bool subject_tab_filling = false;
    // Set by "Visa" before the pick list is shown, so that the activation
    // after it refreshes nothing.
    bool returning_from_pick_list = false;

    QTabWidget* SSTab1;

    // The tab "Personal".
    QLabel* Label5;
    QPushButton* Command1;  // "<"
    QComboBox* Combo1;
    QPushButton* Command2;  // ">"
    QLabel* Label1;         // "Tjänstgöring %"
    QLineEdit* Text3;
    QLabel* Label2;  // "Klassföreståndare"
    QLineEdit* Text10;
    QLabel* Label4;  // "Önskemål"
    QPlainTextEdit* Text4;
    QPushButton* Command17;  // "<-"
    QListWidget* List6;
    QPushButton* Command10;  // "Lägg till"
    QPushButton* Command11;  // "Ta bort"
    QPushButton* Command16;  // "Skriv ut"
    QPushButton* Command7;   // "Stäng"
    QPushButton* Command8;   // "Hjälp"
    QLabel* Label20;         // "Klasser"
    QListWidget* List2;
    QTableWidget* Grid;
    QLabel* Label22;  // "Ämnnen"
    QListWidget* List1;
    QLabel* Label7;  // "Tidssummor"
    QTableWidget* Grid4;
    QWidget* Frame2;
    QRadioButton* Option3;  // "h"
    QRadioButton* Option4;  // "min"
    QLabel* Label21;        // "Tid "
    QLineEdit* Text5;
    QFrame* Picture1;
    QFrame* Picture2;
    std::array<QuickPickLabel*, 24> Label6{};
    QLabel* Label3;  // "Not"
    QLineEdit* Text2;
    QPushButton* Command9;  // "X"

    // The tab "Ämnen".
    QLabel* Label9;         // "Ämne"
    QPushButton* Command4;  // "<"
    QComboBox* Combo2;
    QPushButton* Command12;  // ">"
    QPushButton* Command15;  // "Lägg till"
    QPushButton* Command24;  // "Ta bort"
    QPushButton* Command14;  // "Skriv ut"
    QPushButton* Command23;  // "Stäng"
    QPushButton* Command19;  // "Hjälp"
    QLabel* Label18;         // "Klasser"
    QListWidget* List5;
    QTableWidget* Grid2;
    QLabel* Label17;        // "Tidssummor"
    QRadioButton* Option1;  // "Klasser"
    QRadioButton* Option2;  // "Ämnen"
    QTableWidget* Grid3;
    QLabel* Label16;  // the totals line
    QLabel* Label14;  // "Tid"
    QLineEdit* Text1;
    QFrame* Picture3;
    QFrame* Picture4;
    std::array<QuickPickLabel*, 24> Label11{};
    QLabel* Label13;  // "Personal "
    QLineEdit* Text9;
    QPushButton* Command3;  // "Visa"
    QPushButton* Command5;  // "X"
    QLabel* Label10;        // "Not"
    QLineEdit* Text7;
    QPushButton* Command6;  // "X"

protected:
    // Escape and the window system's close hide it as "Stäng" does.
    void reject() override;

private:
    void create_staff_tab(QWidget* tab);
    void create_staff_tab_lists(QWidget* tab);
    void create_staff_tab_fields(QWidget* tab);
    void create_subject_tab(QWidget* tab);
    void create_subject_tab_fields(QWidget* tab);
    void create_quick_picks(QFrame* upper, QFrame* lower, std::array<QuickPickLabel*, 24>& labels, QLineEdit* box);
    void set_up_grids();
    void connect_staff_tab();
    void connect_subject_tab();
    void connect_details();

    // What the window shows of the allocation after a rebuild or a change.
    void show_staff_sums(const StaffSumSelection& selection);
    void show_staff_grid(const StaffGridOutcome& outcome);
    void show_subject_grid(const SubjectGridOutcome& outcome, int current_row);
    void show_rebuild(const AllocationRebuild& rebuild);
    void show_change(const PostChange& change);
    void show_staff_post(const StaffPostShown& shown);
    void show_subject_post(const SubjectPostShown& shown);
    void show_staff_details(const StaffDetailsShown& details);
    void fill_class_list(QListWidget* list, const QList<ClassListEntry>& entries);
    void step_staff(int step);
    void step_subject(int step);
    void set_staff_picker_text(const QString& text);
    void set_subject_picker_text(const QString& text);
    void enable_staff_only_controls(bool enabled);

    // The change handlers of the detail boxes, and Enter in a time box.
    void service_percent_changed();
    void class_teacher_text_changed();
    void wish_text_changed();
    bool store_detail(StaffDetailField field, const QString& text);
    void time_box_entered(QLineEdit* box);

    AllocationChoices choices() const;
    AllocationView view() const;
    bool staff_only() const;

    Session& session_;
    // The staff member whose details found no room, reported once.
    int detail_limit_reported_ = 0;
    // The percent box's last accepted text, put back after a refusal.
    QString service_percent_shown_;
    ActivationWatch activation_watch_;
};
