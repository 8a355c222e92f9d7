#pragma once

#include "settings/settings_dialog_model.h"

#include <QDialog>
#include <array>
#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
struct Session;

// Form5: "Planora.ini", the settings dialog with ten tabs. It is built and
// filled afresh for every showing and unloaded on every way of closing; its
// rules live in SettingsDialogModel, which it copies its controls to and from.
class Form5 : public QDialog {
    Q_OBJECT
public:
    // Builds the dialog and fills it from the settings (the load step).
    explicit Form5(Session& session, QWidget* parent = nullptr);

    // The controls' values as they stand, and the reverse.
    SettingsDialogModel model() const;
    void show_model(const SettingsDialogModel& model);

    QTabWidget* SSTab1;
    QPushButton* Command4;  // "OK"
    QPushButton* Command1;  // "Spara i planora.ini"
    QPushButton* Command2;  // "Avbryt"
    QPushButton* Command3;  // "Hjälp"
    std::array<QPushButton*, settings_tab_count> Command17{};  // "?" of each tab

    // Tab "Allmänt".
    QLineEdit *Text46, *Text3, *Text1, *Text4, *Text16, *Text17, *Text18, *Text31, *Text39;
    QPushButton* Command6;  // "Bläddra"
    QCheckBox *Check10, *Check7, *Check11;
    // Tab "Arbetsenheter".
    QPlainTextEdit *Text15, *Text32;
    QPushButton *Command18, *Command19;  // "Visa"
    // Tab "Tjänstgöring".
    QListWidget *List1, *List2;
    QPushButton *Command7, *Command8, *Command14, *Command12;
    QLabel *Label36, *Label23;
    QLineEdit *Text19, *Text20, *Text33;
    // Tab "Veckovis".
    QCheckBox *Check3, *Check6, *Check4, *Check16;
    QLineEdit *Text34, *Text35, *Text36;
    QPlainTextEdit *Text14, *Text21;
    // Tab "Tvärscheman".
    QPlainTextEdit* Text10;
    QPushButton *Command9, *Command10, *Command11;
    // Tab "Utskrifter".
    QLineEdit *Text2, *Text40, *Text5, *Text6, *Text7, *Text37, *Text42, *Text8, *Text9;
    QPushButton* Command5;  // "Bläddra"
    QPlainTextEdit* Text38;
    QCheckBox *Check12, *Check1, *Check2, *Check8, *Check14;
    // Tab "Export".
    QLineEdit *Text12, *Text11, *Text13, *Text27, *Text23, *Text24, *Text41;
    QCheckBox* Check5;
    QRadioButton *Option5, *Option6;
    QPushButton* Command15;  // "?" of the link box colour
    // Tab "Exportmappar": the local folders for PDF, HTML and lists, each
    // shown in a field and chosen with the button beside it.
    QLineEdit *Dir1, *Dir2, *Dir3;
    QPushButton *Dir1Button, *Dir2Button, *Dir3Button;
    QLineEdit *Text26, *Text25, *Text28, *Text29, *Text30, *Text22;
    QPushButton* Command13;  // "Samma"
    // Tab "Fasta tider".
    QPlainTextEdit* Text43;
    QCheckBox *Check9, *Check13;
    // Tab "Special".
    QLineEdit* Text44;
    QPlainTextEdit* Text45;
    QPushButton* Command16;  // "Förslag"
    QCheckBox* Check15;

private:
    void build_general_tab();
    void build_work_units_tab();
    void build_service_tab();
    void build_weekly_tab();
    void build_cross_tab();
    void build_printing_tab();
    void build_export_tab();
    void build_export_folders_tab();
    void build_fixed_times_tab();
    void build_special_tab();
    void build_buttons();
    void connect_handlers();
    void connect_editors();
    // Enabled and visible states that the model's handlers decide.
    void show_states(const SettingsDialogModel& model);
    // Runs a handler of the model on the controls as they stand and shows
    // what it changed; the other controls, and the box being typed in, are
    // left as they are.
    void run_handler(const std::function<void(SettingsDialogModel&)>& handler);
    // Shows the model's values in the controls: those that differ from the
    // model before, or all when there is none.
    void show_fields(const SettingsDialogModel* before, const SettingsDialogModel& model);
    // "Visa" of a work group box: the handler gets the box text and the selection in it.
    void pick_into(QPlainTextEdit* box, bool (*pick)(Session&, QString&, qsizetype, qsizetype));
    void ok_click();
    void save_click();

    Session& session_;
    // The labels that the interlocks enable with their boxes.
    QList<QWidget*> weekly_labels_;
    QList<QWidget*> working_time_labels_;
    // Captions written with a word broken at a line end.
    QList<QLabel*> broken_word_labels_;
    QLabel* work_units_label_ = nullptr;
    // The dialog's own members, which have no control.
    int16_t entered_full_time_teaching_ = 0;
    int16_t entered_full_time_other_ = 0;
};

// Shows the settings dialog modally over the parent on the given tab (the
// "Mappar" buttons of the print/export dialog open it on tab 7, "Exportmappar").
void show_settings_dialog(Session& session, QWidget* parent, int tab = tab_general);
