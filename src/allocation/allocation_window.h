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

// The class teacher box's caption when the settings name none ("KLASSFÖRESTÅNDARE:").
inline const QString class_teacher_caption = QStringLiteral("Klassföreståndare");

// A label of the quick-pick rows, which puts its minutes into a time box
// when clicked.
class QuickPickLabel : public QLabel {
public:
    using QLabel::QLabel;
    std::function<void()> clicked;

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};

// "Tjänstefördelning": the staff allocation window. The tab
// "Personal" keeps one staff member's service percent, class-teacher text,
// wishes and staff posts with the time sums of all staff; the tab "Ämnen"
// keeps the subject posts with their sums. The window shows the allocation
// of the timetable and is only hidden, never unloaded.
class StaffAllocationWindow : public QDialog {
public:
    // The load step: lays out both tabs and rebuilds the allocation.
    explicit StaffAllocationWindow(Session& session, QWidget* parent = nullptr);
    // The program's refresh of the allocation no longer reaches the window.
    ~StaffAllocationWindow() override;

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

    // The grids' clicks and selection changes.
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

    QTabWidget* tabs;

    // The tab "Personal".
    QLabel* staff_label;
    QPushButton* previous_staff_button;  // "<"
    QComboBox* staff_picker;
    QPushButton* next_staff_button;  // ">"
    QLabel* service_percent_label;   // "Tjänstgöring %"
    QLineEdit* service_percent_box;
    QLabel* class_teacher_label;  // "Klassföreståndare"
    QLineEdit* class_teacher_box;
    QLabel* wishes_label;  // "Önskemål"
    QPlainTextEdit* wishes_box;
    QPushButton* add_conditions_button;  // "<-"
    QListWidget* condition_phrase_list;
    QPushButton* add_staff_post_button;     // "Lägg till"
    QPushButton* remove_staff_post_button;  // "Ta bort"
    QPushButton* print_by_staff_button;     // "Skriv ut"
    QPushButton* staff_close_button;        // "Stäng"
    QPushButton* staff_help_button;         // "Hjälp"
    QLabel* staff_classes_label;            // "Klasser"
    QListWidget* staff_class_list;
    QTableWidget* staff_post_grid;
    QLabel* subjects_label;  // "Ämnnen"
    QListWidget* subject_list;
    QLabel* staff_sums_label;  // "Tidssummor"
    QTableWidget* staff_sum_grid;
    QWidget* staff_sum_unit_frame;
    QRadioButton* staff_sums_in_hours_option;    // "h"
    QRadioButton* staff_sums_in_minutes_option;  // "min"
    QLabel* staff_time_label;                    // "Tid "
    QLineEdit* staff_minutes_box;
    QFrame* staff_quick_picks_upper;
    QFrame* staff_quick_picks_lower;
    std::array<QuickPickLabel*, 24> staff_quick_pick_labels{};
    QLabel* staff_note_label;  // "Not"
    QLineEdit* staff_note_box;
    QPushButton* clear_staff_note_button;  // "X"

    // The tab "Ämnen".
    QLabel* subject_label;                 // "Ämne"
    QPushButton* previous_subject_button;  // "<"
    QComboBox* subject_picker;
    QPushButton* next_subject_button;         // ">"
    QPushButton* add_subject_post_button;     // "Lägg till"
    QPushButton* remove_subject_post_button;  // "Ta bort"
    QPushButton* print_by_subject_button;     // "Skriv ut"
    QPushButton* subject_close_button;        // "Stäng"
    QPushButton* subject_help_button;         // "Hjälp"
    QLabel* subject_classes_label;            // "Klasser"
    QListWidget* subject_class_list;
    QTableWidget* subject_post_grid;
    QLabel* planned_sums_label;             // "Tidssummor"
    QRadioButton* sums_per_class_option;    // "Klasser"
    QRadioButton* sums_per_subject_option;  // "Ämnen"
    QTableWidget* planned_sum_grid;
    QLabel* totals_label;        // the totals line
    QLabel* subject_time_label;  // "Tid"
    QLineEdit* planned_minutes_box;
    QFrame* subject_quick_picks_upper;
    QFrame* subject_quick_picks_lower;
    std::array<QuickPickLabel*, 24> subject_quick_pick_labels{};
    QLabel* subject_staff_label;  // "Personal "
    QLineEdit* subject_staff_box;
    QPushButton* pick_staff_button;           // "Visa"
    QPushButton* clear_subject_staff_button;  // "X"
    QLabel* subject_note_label;               // "Not"
    QLineEdit* subject_note_box;
    QPushButton* clear_subject_note_button;  // "X"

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
