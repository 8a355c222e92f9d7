#include "print_export/print_export_dialog.h"

#include "compressed/overview_commands.h"
#include "compressed/overview_preview_dialog.h"
#include "export_pages/html_timetable_export.h"
#include "export_pages/pdf_timetable_export.h"
#include "list_exports/clipboard_lists.h"
#include "list_exports/list_export_command.h"
#include "list_exports/printed_lists.h"
#include "platform/text_fit_window.h"
#include "platform/twips.h"
#include "output/export_dialog_setup.h"
#include "print_export/print_export_controls_dialog.h"
#include "output/export_selection.h"
#include "output/export_set_commands.h"
#include "printing/timetable_print_job.h"
#include "session/session.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QCoreApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QSignalBlocker>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace export_controls;

Form4::Form4(Session& session, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      session_(session),
      state_(session.export_dialog),
      activation_watch_(this, [this] { activation(); }) {
    setObjectName(QStringLiteral("Form4"));
    setModal(true);
    setWindowTitle(QStringLiteral("Utskrift/export"));
    setFixedSize(twips_to_pixels(12345), twips_to_pixels(6780));

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    QWidget* left = build_left_side();
    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    // Narrow tabs, so that all eight captions fit in one row.
    SSTab1->setStyleSheet(QStringLiteral(
        "QTabBar::tab { padding: 3px 6px; margin-right: 1px; border: 1px solid #a0a0a0; border-bottom: none; "
        "border-top-left-radius: 3px; border-top-right-radius: 3px; background: #e4e4e4; }"
        "QTabBar::tab:selected { background: palette(window); }"));
    SSTab1->addTab(build_print_tab(), QStringLiteral("Skriv ut"));
    SSTab1->addTab(build_pdf_tab(), QStringLiteral("PDF"));
    SSTab1->addTab(build_html_tab(), QStringLiteral("HTML"));
    SSTab1->addTab(build_list_print_tab(), QStringLiteral("Listor utskrift"));
    SSTab1->addTab(build_list_export_tab(), QStringLiteral("Listor export"));
    SSTab1->addTab(build_table_tab(), QStringLiteral("Tabell"));
    SSTab1->addTab(build_overview_tab(), QStringLiteral("Över- sikter"));
    SSTab1->addTab(build_calendar_tab(), QStringLiteral("GCal"));
    layout->addWidget(left);
    layout->addWidget(SSTab1, 1);
    // The check boxes' captions with a broken word are joined where the laid
    // out box has room, as every other window shows them.
    layout->activate();
    fit_broken_caption(Check4);
    fit_broken_caption(Check7);
    connect_buttons();
    // Loading puts the current export settings set into the controls.
    apply_option_set(session_);
    show_state();
}

QWidget* Form4::build_left_side() {
    auto* left = new QWidget(this);
    left->setFixedWidth(twips_to_pixels(3900));
    auto* grid = new QGridLayout(left);
    grid->setContentsMargins(0, 0, 0, 0);
    const char* const row_captions[] = {"Klasser", "Personal", "Salar"};
    const std::array<QPushButton**, 3> show_buttons{&Command34, &Command35, &Command36};
    for (int k = 0; k < 3; ++k) {
        Label1[k + 1] = label(left, indexed("Label1", k + 1), row_captions[k]);
        Text1[k] = line(left, indexed("Text1", k));
        Check1[k] = check(left, indexed("Check1", k), "Alla");
        *show_buttons[k] = button(left, QStringLiteral("Command%1").arg(34 + k), "Visa");
        (*show_buttons[k])->setFixedWidth(50);
        Command39[k] = button(left, indexed("Command39", k), "x");
        Command39[k]->setFixedWidth(22);
        grid->addWidget(Label1[k + 1], 2 * k, 0, 1, 3);
        grid->addWidget(Text1[k], 2 * k + 1, 0);
        grid->addWidget(Check1[k], 2 * k + 1, 1);
        grid->addWidget(*show_buttons[k], 2 * k + 1, 2);
        grid->addWidget(Command39[k], 2 * k + 1, 3);
    }
    Label2 = label(left, "Label2", "Veckor");
    Text2 = line(left, "Text2");
    Check15 = check(left, "Check15", "Alla");
    Label3 = label(left, "Label3", "Periodbeteckning");
    Text3 = line(left, "Text3");
    Label21 = label(left, "Label21", "Allmän not");
    Text12 = line(left, "Text12");
    grid->addWidget(Label2, 6, 0);
    grid->addWidget(Text2, 7, 0);
    grid->addWidget(Check15, 7, 1);
    grid->addWidget(Label3, 8, 0);
    grid->addWidget(Text3, 9, 0, 1, 4);
    grid->addWidget(Label21, 10, 0);
    grid->addWidget(Text12, 11, 0, 1, 4);

    Check20 = check(left, "Check20", "Bif. ämneslista");
    Check21 = check(left, "Check21", "Bif. personallista");
    Command27 = button(left, "Command27", "Elever", "Välj elevscheman för utskrift/export");
    Label20 = label(left, "Label20", "*");
    Label20->setToolTip(QStringLiteral("Elevscheman är valda för utskrift/export"));
    Command28 = button(left, "Command28", "Översikt", "Översikt över schemaläggning av enskilda elever");
    Command4 = button(left, "Command4", "Töm", "Töm ovanstående rutor");
    auto* appended = new QHBoxLayout;
    appended->addWidget(Check20);
    appended->addWidget(Check21);
    grid->addLayout(appended, 12, 0, 1, 4);
    auto* students = new QHBoxLayout;
    students->addWidget(Command27);
    students->addWidget(Label20);
    students->addWidget(Command28);
    students->addStretch();
    students->addWidget(Command4);
    grid->addLayout(students, 13, 0, 1, 4);
    Frame6 = build_sets_frame(left);
    grid->addWidget(Frame6, 14, 0, 1, 4);
    grid->setRowStretch(15, 1);

    Command18 = button(left, "Command18", "Avbryt", "Avbryt utskrift/skrivning/uppladdning");
    Command2 = button(left, "Command2", "Stäng");
    Command3 = button(left, "Command3", "Hjälp");
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(Command18);
    bottom->addWidget(Command2);
    bottom->addWidget(Command3);
    grid->addLayout(bottom, 16, 0, 1, 4);
    return left;
}

QGroupBox* Form4::build_sets_frame(QWidget* parent) {
    QGroupBox* box = frame(parent, QStringLiteral("Frame6"), QStringLiteral("Spara inställningar"));
    Combo1 = named(new QComboBox(box), QStringLiteral("Combo1"));
    Combo1->setEditable(true);
    // Typing a name neither completes it from the list nor adds it there:
    // only a name chosen from the list changes the current set.
    Combo1->setCompleter(nullptr);
    Combo1->setInsertPolicy(QComboBox::NoInsert);
    Command23 = button(box, "Command23", "<");
    Command24 = button(box, "Command24", ">");
    Command22 = button(box, "Command22", "Lägg till", "Lägg till uppsättning inställningar (alla flikar)");
    Command26 = button(box, "Command26", "Ändra", "Ändra vald uppsättning  inställningar (alla flikar)");
    Command25 = button(box, "Command25", "Ta bort", "Ta bort vald uppsättning  inställningar (alla flikar)");
    for (QPushButton* step : {Command23, Command24}) step->setFixedWidth(22);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(Combo1);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(2);
    for (QPushButton* command : {Command23, Command24, Command22, Command26, Command25}) buttons->addWidget(command);
    layout->addLayout(buttons);
    return box;
}

void Form4::show_sets_frame() {
    Frame6->setTitle(state_.Frame6_caption);
    QStringList shown;
    for (int k = 0; k < Combo1->count(); ++k) shown.append(Combo1->itemText(k));
    if (shown != state_.Combo1_list) {
        const QSignalBlocker quiet(Combo1);
        Combo1->clear();
        Combo1->addItems(state_.Combo1_list);
    }
    if (Combo1->currentText() != state_.Combo1) {
        const QSignalBlocker quiet(Combo1);
        Combo1->setEditText(state_.Combo1);
    }
}

void Form4::connect_buttons() {
    const std::array<SelectionRow, 3> rows{row_classes, row_staff, row_rooms};
    const std::array<QPushButton*, 3> show_buttons{Command34, Command35, Command36};
    for (const SelectionRow row : rows) {
        on_click(show_buttons[row], [this, row] { pick_selection_row(session_, row); });
        on_click(Command39[row], [this, row] { clear_selection_row(state_, row); });
    }
    on_click(Command4, [this] { clear_export_selection(session_); });
    on_click(Check15, [this] { weeks_all_clicked(session_); });
    on_click(Command27, [this] { session_.windows.show_student_choice(); });
    on_click(Command18, [this] { cancel_export(session_); });
    on_click(Command1, [this] { print_timetables_clicked(); });
    on_click(Command6, [this] { print_timetable_lists(session_, job_progress()); });
    on_click(Command7, [this] { copy_lists_to_clipboard(session_); });
    on_click(Command13, [this] { export_pdf_timetables_clicked(); });
    on_click(Command8, [this] { export_lists(session_, run_controls(Label9)); });
    on_click(Command5, [this] { export_html_timetables_clicked(); });
    on_click(Command32, [this] { print_overviews(session_); });
    on_click(Command31, [this] { export_overviews_pdf(session_); });
    on_click(Command33, [this] { show_overview_preview(session_, this); });
    // "Mappar" of the PDF, HTML, list and overview tabs open the settings
    // on the tab of the export folders.
    for (QPushButton* folders : {Command15, Command16, Command17, Command29})
        on_click(folders, [this] { session_.windows.show_settings_dialog(7); });
    on_click(Command2, [this] {
        cancel_export(session_);
        hide();
    });
    for (QPushButton* help : {Command3, Command9, Command14, Command10, Command11, Command12, Command21, Command30,
                              Command38})
        on_click(help, [this, help] { export_dialog_help(session_, help->objectName()); });

    on_click(Check4, [this] { Check4_click(session_); });
    on_click(Check7, [this] { Check7_click(session_); });
    on_click(Check8, [this] { Check8_click(state_); });
    on_click(Check13, [this] { Check13_click(state_); });
    on_click(Check14, [this] { Check14_click(state_); });
    on_click(Check22, [this] { Check22_click(session_); });

    // The frame of the saved export settings sets.
    on_click(Command22, [this] { store_option_set(session_, StoreMode::add); });
    on_click(Command26, [this] { store_option_set(session_, StoreMode::change); });
    on_click(Command23, [this] { previous_option_set(session_); });
    on_click(Command24, [this] { next_option_set(session_); });
    on_click(Command25, [this] { delete_option_set(session_); });
    connect(Combo1, &QComboBox::activated, this,
            [this](int index) { run([this, index] { option_set_chosen(session_, Combo1->itemText(index)); }); });
    // The writer of "Listor export" greys or enables "Slå ihop pdf-filer".
    for (QRadioButton* writer : {Option5, Option6})
        connect(writer, &QRadioButton::clicked, this, [this] { run([] {}); });
    // The option buttons whose rules belong to the overview exports.
    const ExportOptionHooks& options = session_.export_options;
    for (const auto& [button, hook] : {std::pair{Option11, &options.Option11_click},
                                       std::pair{Option12, &options.Option12_click}})
        connect(button, &QRadioButton::clicked, this, [this, hook] {
            run([hook] {
                if (*hook) (*hook)();
            });
        });

    // The outputs behind the tabs.
    const ExportHooks& exports = session_.exports;
    const PrintDialogHooks& outputs = session_.print_dialog;
    const std::pair<QPushButton*, const std::function<void()>*> output_buttons[] = {
        {Command19, &exports.export_lesson_table},    {Command20, &outputs.clear_table_columns},
        {Command37, &outputs.export_calendar},
        {Command28, &outputs.print_student_changes},
    };
    for (const auto& [button, hook] : output_buttons)
        on_click(button, [hook] {
            if (*hook) (*hook)();
        });
}

void Form4::run(const std::function<void()>& rule) {
    read_controls();
    rule();
    show_state();
}

void Form4::on_click(QPushButton* button, const std::function<void()>& rule) {
    connect(button, &QPushButton::clicked, this, [this, rule] { run(rule); });
}

void Form4::on_click(QCheckBox* box, const std::function<void()>& rule) {
    connect(box, &QCheckBox::clicked, this, [this, rule] { run(rule); });
}

PrintJobProgress Form4::job_progress() {
    PrintJobProgress progress;
    progress.set_running = [this](bool on) { set_job_running(on); };
    progress.yield = [this] { return yield_to_events(); };
    return progress;
}

void Form4::print_timetables_clicked() { print_timetables(session_, job_progress()); }

void Form4::export_pdf_timetables_clicked() { export_pdf_timetables(session_, run_controls(Label12)); }

ExportRunControls Form4::run_controls(QLabel* status_line) {
    ExportRunControls controls;
    controls.set_running = [this](bool on) { set_job_running(on); };
    controls.show_status = [status_line](const QString& text) { status_line->setText(text); };
    controls.yield = [this] { return yield_to_events(); };
    return controls;
}

void Form4::export_html_timetables_clicked() { export_html_timetables(session_, run_controls(Label10)); }

bool Form4::yield_to_events() {
    QCoreApplication::processEvents();
    return session_.cancel_flag;
}

void Form4::set_job_running(bool on) {
    if (on) {
        const QList<QWidget*> controls = findChildren<QWidget*>();
        for (QWidget* control : controls) {
            const bool command = qobject_cast<QAbstractButton*>(control) || qobject_cast<QLineEdit*>(control) ||
                                 qobject_cast<QTabBar*>(control);
            if (!command || control == Command18 || !control->isEnabled()) continue;
            control->setEnabled(false);
            locked_.append(control);
        }
    } else {
        for (const QPointer<QWidget>& control : locked_)
            if (control) control->setEnabled(true);
        locked_.clear();
    }
    Command18->setEnabled(on);
}

bool Form4::show_modally() {
    closed_by_title_bar_ = false;
    show_state();
    exec();
    return !closed_by_title_bar_;
}

void Form4::activation() { run([this] { activate_export_dialog(session_); }); }

void Form4::read_controls() {
    state_.SSTab1 = SSTab1->currentIndex();
    for (int k = 0; k < 3; ++k) state_.Text1[k] = Text1[k]->text();
    for (size_t k = 0; k < Check1.size(); ++k) state_.Check1[k] = Check1[k]->isChecked();
    state_.Text2 = Text2->text();
    state_.Check15 = Check15->isChecked();
    state_.Text3 = Text3->text();
    state_.Text12 = Text12->text();
    state_.Check20 = Check20->isChecked();
    state_.Check21 = Check21->isChecked();
    state_.Combo1 = Combo1->currentText();
    read_tabs();
}

void Form4::show_state() {
    SSTab1->setCurrentIndex(state_.SSTab1);
    for (int k = 0; k < 3; ++k) set_text(Text1[k], state_.Text1[k]);
    for (size_t k = 0; k < Check1.size(); ++k) {
        Check1[k]->setChecked(state_.Check1[k]);
        Check1[k]->setEnabled(state_.Check1_enabled[k]);
    }
    set_text(Text2, state_.Text2);
    Check15->setChecked(state_.Check15);
    set_text(Text3, state_.Text3);
    set_text(Text12, state_.Text12);
    Check20->setChecked(state_.Check20);
    Check21->setChecked(state_.Check21);
    Label1[3]->setText(state_.Label1_3_caption);
    set_visible({Label2, Text2, Label3, Text3, Check15}, state_.weekly_controls_visible);
    set_visible({Command34, Command39[0], Check1[0], Label1[1], Text1[0]}, state_.class_controls_visible);
    Command27->setVisible(state_.Command27_visible);
    Command28->setVisible(state_.Command28_visible);
    Label20->setVisible(state_.Label20_visible);
    Command18->setEnabled(state_.Command18_enabled);
    show_sets_frame();
    show_tabs();
}

void Form4::closeEvent(QCloseEvent* event) {
    closed_by_title_bar_ = true;
    QDialog::closeEvent(event);
}
