#pragma once

#include "editing/lesson_dialog_state.h"
#include "platform/activation_window.h"

#include <QDialog>
#include <array>
#include <functional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;
struct MarkedLessonFields;
struct Session;

// "Skapa/redigera lektioner": creates and edits the lessons of the current
// subject one by one, with the comparison of lessons and staff allocation on
// its right. Its steps work on `state` (lesson_dialog_steps.h); the window
// shows the state and writes the user's edits back. Hidden by "Stäng" and by
// its title bar, it keeps its state; the program deletes it to unload it.
class LessonDialog : public QDialog {
    Q_OBJECT
public:
    // The load step: place, lay out, fill the subject and split-type boxes.
    explicit LessonDialog(Session& session, QWidget* parent = nullptr);
    // Unloading ends a marking on the grid and a drag in the week overview chart.
    ~LessonDialog() override;

    LessonDialogState state;

    // Shows the dialog modally; the marking's fields, when given, are filled
    // in first. Every showing runs the activation.
    void show_modally(const MarkedLessonFields* marked);

    // The activation and showing the position, on the window.
    void refresh_lesson_dialog();
    void show_dialog_position();
    // Puts the state on the controls.
    void show_state();

    QLabel* subject_label;
    QPushButton* previous_subject_button;  // "<"
    QComboBox* subject_combo;
    QPushButton* next_subject_button;  // ">"
    QPushButton* students_button;      // "Elev"
    // The captions and text fields of the rows, indexed by LessonField.
    std::array<QLabel*, 9> field_labels{};
    std::array<QLineEdit*, lesson_field_count> field_edits{};
    // "Visa" beside the classes, staff and rooms fields.
    QPushButton* show_classes_button;
    QPushButton* show_staff_button;
    QPushButton* show_rooms_button;
    QComboBox* split_type_combo;
    QCheckBox* divided_classes_check;  // "Klass"
    QCheckBox* divided_staff_check;    // "Personal"
    QCheckBox* divided_rooms_check;    // "Sal"
    QLabel* length_sum_label;
    QLabel* staff_percent_label;      // "personal"
    QCheckBox* separate_weeks_check;  // "Separera veckor"
    QLabel* keep_label;               // "Bevara innehåll"
    std::array<QCheckBox*, keep_box_count> keep_checks{};
    QCheckBox* keep_all_check;            // "Alla"
    QPushButton* clear_keep_button;       // "Töm" of the keep boxes
    QPushButton* first_lesson_button;     // "|<"
    QPushButton* previous_lesson_button;  // "<"
    QPushButton* next_lesson_button;      // ">"
    QPushButton* new_lesson_button;       // ">|"
    QPushButton* clear_button;            // "Töm"
    QPushButton* delete_button;           // "Ta bort"
    QPushButton* for_marking_button;      // "För markering"
    QCheckBox* confirm_changes_check;     // "Bekräfta ändringar"
    QPushButton* ok_button;
    QPushButton* close_button;  // "Stäng"
    QPushButton* help_button;   // "Hjälp"

    // The comparison panel, laid out here and filled by the allocation comparison.
    QLabel* allocation_label;           // "Tjänstefördelning"
    QLabel* comparison_text_label;      // the subject post
    QPushButton* previous_post_button;  // "<"
    QPushButton* next_post_button;      // ">"
    QPushButton* copy_post_button;      // "<---"
    QLabel* difference_legend_label;    // "- fattas/+ överutlagt"
    QTableWidget* difference_grid;
    QGroupBox* unit_frame;           // tim/min
    QRadioButton* per_class_option;  // "Klasser"
    QRadioButton* per_staff_option;  // "Personal"
    QRadioButton* hours_option;      // "tim"
    QRadioButton* minutes_option;    // "min"
    QLabel* row_name_label;          // the whole name of a grid row

private:
    void create_controls();
    void create_field_rows();
    void create_keep_boxes();
    void create_buttons();
    void create_comparison_panel();
    void align_rows();
    void connect_buttons();
    void connect_comparison();
    void connect_edits();
    void show_layout();
    void show_comparison_grid();
    int grid_share_width(int column) const;
    // Runs a step on the state and shows the state afterwards.
    void run(const std::function<void()>& step);

    Session& session_;
    ActivationWatch activation_watch_;
};
