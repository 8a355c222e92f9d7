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

// Form3, "Skapa/redigera lektioner": creates and edits the lessons of the
// current subject one by one, with the comparison of lessons and staff
// allocation on its right. Its steps work on `state` (lesson_dialog_steps.h);
// the window shows the state and writes the user's edits back. Hidden by
// "Stäng" and by its title bar, it keeps its state; the program deletes it
// to unload it.
class Form3 : public QDialog {
    Q_OBJECT
public:
    // The load step: place, lay out, fill the subject and split-type boxes.
    explicit Form3(Session& session, QWidget* parent = nullptr);
    // Unloading ends a marking on the grid and a drag in the week overview chart.
    ~Form3() override;

    LessonDialogState state;

    // Shows the dialog modally; the marking's fields, when given, are filled
    // in first. Every showing runs the activation.
    void show_modally(const MarkedLessonFields* marked);

    // The activation and showing the position, on the window.
    void refresh_lesson_dialog();
    void show_dialog_position();
    // Puts the state on the controls.
    void show_state();

    QLabel* Label6;
    QPushButton* Command14;  // "<" subject
    QComboBox* Combo1;
    QPushButton* Command13;  // ">" subject
    QPushButton* Command20;  // "Elev"
    std::array<QLabel*, 9> Label2{};
    std::array<QLineEdit*, lesson_field_count> Text1{};
    QPushButton* Command15;  // "Visa" classes
    QPushButton* Command16;  // "Visa" staff
    QPushButton* Command17;  // "Visa" rooms
    QComboBox* Combo2;
    QCheckBox* Check2;  // "Klass"
    QCheckBox* Check3;  // "Personal"
    QCheckBox* Check4;  // "Sal"
    QLabel* Label7;     // the length sum
    QLabel* Label8;     // "personal"
    QCheckBox* Check6;  // "Separera veckor"
    QLabel* Label3;     // "Bevara innehåll"
    std::array<QCheckBox*, keep_box_count> Check1{};
    QCheckBox* Check5;       // "Alla"
    QPushButton* Command19;  // "Töm" of the keep boxes
    QPushButton* Command7;   // "|<"
    QPushButton* Command2;   // "<"
    QPushButton* Command3;   // ">"
    QPushButton* Command8;   // ">|"
    QPushButton* Command4;   // "Töm"
    QPushButton* Command5;   // "Ta bort"
    QPushButton* Command18;  // "För markering"
    QCheckBox* Check7;       // "Bekräfta ändringar"
    QPushButton* Command6;   // "OK"
    QPushButton* Command1;   // "Stäng"
    QPushButton* Command9;   // "Hjälp"

    // The comparison panel, laid out here and filled by the allocation comparison.
    QLabel* Label5;          // "Tjänstefördelning"
    QLabel* Label4;          // the subject post
    QPushButton* Command10;  // "<"
    QPushButton* Command11;  // ">"
    QPushButton* Command12;  // "<---"
    QLabel* Label1;          // "- fattas/+ överutlagt"
    QTableWidget* Grid;
    QGroupBox* Frame1;       // tim/min
    QRadioButton* Option1;   // "Klasser"
    QRadioButton* Option2;   // "Personal"
    QRadioButton* Option3;   // "tim"
    QRadioButton* Option4;   // "min"
    QLabel* Label9;          // the whole name of a grid row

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
