/*
 * Builds the print/export dialog, wires each command to a rule from the export modules, and
 * mirrors the widgets to and from the session's ExportDialogState. Every command goes through run.
 * read_controls copies the widgets into state_, the rule works on the state, and show_state puts
 * the state back onto the widgets. Long outputs get callbacks from job_progress or run_controls.
 * These lock every enabled command but "Avbryt" through set_job_running and pump events so that
 * the cancel flag can be seen. All widgets must exist before connect_buttons, apply_option_set and
 * show_state, since these dereference the member pointers.
 */
#include "print_export/print_export_dialog.h"

#include "compressed/overview_commands.h"
#include "compressed/overview_preview_dialog.h"
#include "export_pages/html_timetable_export.h"
#include "export_pages/pdf_timetable_export.h"
#include "list_exports/clipboard_lists.h"
#include "list_exports/list_export_command.h"
#include "list_exports/printed_lists.h"
#include "output/export_dialog_setup.h"
#include "output/export_selection.h"
#include "output/export_set_commands.h"
#include "platform/text_fit_window.h"
#include "platform/twips.h"
#include "print_export/print_export_controls_dialog.h"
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

// activation_watch_ is constructed last among the members and calls activation(), which runs
// activate_export_dialog on the widgets' present values.
PrintExportDialog::PrintExportDialog(Session& session, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      session_(session),
      state_(session.export_dialog),
      activation_watch_(this, [this] { activation(); }) {
    setObjectName(QStringLiteral("PrintExportDialog"));
    setModal(true);
    setWindowTitle(QStringLiteral("Utskrift/export"));
    setFixedSize(twips_to_pixels(12345), twips_to_pixels(6780));

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    QWidget* left = build_left_side();
    tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("tabs"));
    // Narrow tabs, so that all eight captions fit in one row.
    tabs->setStyleSheet(QStringLiteral(
        "QTabBar::tab { padding: 3px 6px; margin-right: 1px; border: 1px solid #a0a0a0; border-bottom: none; "
        "border-top-left-radius: 3px; border-top-right-radius: 3px; background: #e4e4e4; }"
        "QTabBar::tab:selected { background: palette(window); }"));
    // The order of these tabs gives the indices that state_.current_tab stores, so inserting or
    // reordering a tab changes what a saved index shows.
    tabs->addTab(build_print_tab(), QStringLiteral("Skriv ut"));
    tabs->addTab(build_pdf_tab(), QStringLiteral("PDF"));
    tabs->addTab(build_html_tab(), QStringLiteral("HTML"));
    tabs->addTab(build_list_print_tab(), QStringLiteral("Listor utskrift"));
    tabs->addTab(build_list_export_tab(), QStringLiteral("Listor export"));
    tabs->addTab(build_table_tab(), QStringLiteral("Tabell"));
    tabs->addTab(build_overview_tab(), QStringLiteral("Över- sikter"));
    tabs->addTab(build_calendar_tab(), QStringLiteral("GCal"));
    layout->addWidget(left);
    layout->addWidget(tabs, 1);
    // The check boxes' captions with a broken word are joined where the laid
    // out box has room, as every other window shows them.
    layout->activate();
    fit_broken_caption(print_duty_times_check);
    fit_broken_caption(pdf_duty_times_check);
    // This comes after every build_*_tab call, because it reads the button pointers those calls
    // set.
    connect_buttons();
    // Loading puts the current export settings set into the controls.
    apply_option_set(session_);
    // Runs after loading, so the widgets show the loaded set rather than their defaults.
    show_state();
}

// Fills a grid of four columns. Selection row k has its label on row 2k and its edit, "Alla",
// "Visa" and "x" on row 2k+1; for staff, k = 1 gives rows 2 and 3. Rows 6 to 11 hold weeks, period
// and note, rows 12 and 13 the button bars, row 14 the sets frame, and row 16 the bottom buttons.
QWidget* PrintExportDialog::build_left_side() {
    auto* left = new QWidget(this);
    left->setFixedWidth(twips_to_pixels(3900));
    auto* grid = new QGridLayout(left);
    grid->setContentsMargins(0, 0, 0, 0);
    const char* const row_captions[] = {"Klasser", "Personal", "Salar"};
    // These are pointers to the member pointers, so the loop can assign the three separately named
    // "Visa" members.
    const std::array<QPushButton**, 3> show_buttons{&show_classes_button, &show_staff_button, &show_rooms_button};
    const char* const show_names[] = {"show_classes_button", "show_staff_button", "show_rooms_button"};
    for (int k = 0; k < 3; ++k) {
        row_labels[k] = export_controls::label(left, indexed("row_labels", k), row_captions[k]);
        selection_edits[k] = export_controls::line(left, indexed("selection_edits", k));
        checks[k] = export_controls::check(left, indexed("checks", k), "Alla");
        *show_buttons[k] = export_controls::button(left, QString::fromLatin1(show_names[k]), "Visa");
        (*show_buttons[k])->setFixedWidth(50);
        clear_row_buttons[k] = export_controls::button(left, indexed("clear_row_buttons", k), "x");
        clear_row_buttons[k]->setFixedWidth(22);
        // The label spans three columns; the period and note edits below span all four.
        grid->addWidget(row_labels[k], 2 * k, 0, 1, 3);
        grid->addWidget(selection_edits[k], 2 * k + 1, 0);
        grid->addWidget(checks[k], 2 * k + 1, 1);
        grid->addWidget(*show_buttons[k], 2 * k + 1, 2);
        grid->addWidget(clear_row_buttons[k], 2 * k + 1, 3);
    }
    weeks_label = export_controls::label(left, "weeks_label", "Veckor");
    weeks_edit = export_controls::line(left, "weeks_edit");
    all_weeks_check = export_controls::check(left, "all_weeks_check", "Alla");
    period_label = export_controls::label(left, "period_label", "Periodbeteckning");
    period_edit = export_controls::line(left, "period_edit");
    general_note_label = export_controls::label(left, "general_note_label", "Allmän not");
    general_note_edit = export_controls::line(left, "general_note_edit");
    grid->addWidget(weeks_label, 6, 0);
    grid->addWidget(weeks_edit, 7, 0);
    grid->addWidget(all_weeks_check, 7, 1);
    grid->addWidget(period_label, 8, 0);
    grid->addWidget(period_edit, 9, 0, 1, 4);
    grid->addWidget(general_note_label, 10, 0);
    grid->addWidget(general_note_edit, 11, 0, 1, 4);

    append_subject_list_check = export_controls::check(left, "append_subject_list_check", "Bif. ämneslista");
    append_staff_list_check = export_controls::check(left, "append_staff_list_check", "Bif. personallista");
    students_button =
        export_controls::button(left, "students_button", "Elever", "Välj elevscheman för utskrift/export");
    students_chosen_label = export_controls::label(left, "students_chosen_label", "*");
    students_chosen_label->setToolTip(QStringLiteral("Elevscheman är valda för utskrift/export"));
    student_overview_button = export_controls::button(left, "student_overview_button", "Översikt",
                                                      "Översikt över schemaläggning av enskilda elever");
    clear_selection_button = export_controls::button(left, "clear_selection_button", "Töm", "Töm ovanstående rutor");
    auto* appended = new QHBoxLayout;
    appended->addWidget(append_subject_list_check);
    appended->addWidget(append_staff_list_check);
    grid->addLayout(appended, 12, 0, 1, 4);
    auto* students = new QHBoxLayout;
    students->addWidget(students_button);
    students->addWidget(students_chosen_label);
    students->addWidget(student_overview_button);
    students->addStretch();
    students->addWidget(clear_selection_button);
    grid->addLayout(students, 13, 0, 1, 4);
    sets_frame = build_sets_frame(left);
    grid->addWidget(sets_frame, 14, 0, 1, 4);
    // The stretch on the empty row 15 takes the spare height, which keeps the bottom buttons at
    // the foot.
    grid->setRowStretch(15, 1);

    cancel_button = export_controls::button(left, "cancel_button", "Avbryt", "Avbryt utskrift/skrivning/uppladdning");
    close_button = export_controls::button(left, "close_button", "Stäng");
    help_button = export_controls::button(left, "help_button", "Hjälp");
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(cancel_button);
    bottom->addWidget(close_button);
    bottom->addWidget(help_button);
    grid->addLayout(bottom, 16, 0, 1, 4);
    return left;
}

QGroupBox* PrintExportDialog::build_sets_frame(QWidget* parent) {
    QGroupBox* box =
        export_controls::frame(parent, QStringLiteral("sets_frame"), QStringLiteral("Spara inställningar"));
    set_name_combo = export_controls::named(new QComboBox(box), QStringLiteral("set_name_combo"));
    set_name_combo->setEditable(true);
    // Typing a name neither completes it from the list nor adds it there:
    // only a name chosen from the list changes the current set.
    set_name_combo->setCompleter(nullptr);
    set_name_combo->setInsertPolicy(QComboBox::NoInsert);
    previous_set_button = export_controls::button(box, "previous_set_button", "<");
    next_set_button = export_controls::button(box, "next_set_button", ">");
    add_set_button = export_controls::button(box, "add_set_button", "Lägg till",
                                             "Lägg till uppsättning inställningar (alla flikar)");
    change_set_button = export_controls::button(box, "change_set_button", "Ändra",
                                                "Ändra vald uppsättning  inställningar (alla flikar)");
    delete_set_button = export_controls::button(box, "delete_set_button", "Ta bort",
                                                "Ta bort vald uppsättning  inställningar (alla flikar)");
    for (QPushButton* step : {previous_set_button, next_set_button}) step->setFixedWidth(22);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(set_name_combo);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(2);
    for (QPushButton* command :
         {previous_set_button, next_set_button, add_set_button, change_set_button, delete_set_button})
        buttons->addWidget(command);
    layout->addLayout(buttons);
    return box;
}

// Refills the combo only when its items differ from state_.set_name_list, so most show_state calls
// leave the list alone. The blocker keeps the combo's signals quiet while the state is shown.
void PrintExportDialog::show_sets_frame() {
    sets_frame->setTitle(state_.sets_frame_caption);
    QStringList shown;
    for (int k = 0; k < set_name_combo->count(); ++k) shown.append(set_name_combo->itemText(k));
    if (shown != state_.set_name_list) {
        const QSignalBlocker quiet(set_name_combo);
        set_name_combo->clear();
        set_name_combo->addItems(state_.set_name_list);
    }
    // This restores the name after a refill, or after a rule changed state_.set_name_combo, for
    // example on stepping to the next set.
    if (set_name_combo->currentText() != state_.set_name_combo) {
        const QSignalBlocker quiet(set_name_combo);
        set_name_combo->setEditText(state_.set_name_combo);
    }
}

void PrintExportDialog::connect_buttons() {
    // The row values index the three-element arrays. They must be 0, 1 and 2 in the order classes,
    // staff, rooms to match show_buttons and clear_row_buttons.
    const std::array<SelectionRow, 3> rows{row_classes, row_staff, row_rooms};
    const std::array<QPushButton*, 3> show_buttons{show_classes_button, show_staff_button, show_rooms_button};
    for (const SelectionRow row : rows) {
        on_click(show_buttons[row], [this, row] { pick_selection_row(session_, row); });
        on_click(clear_row_buttons[row], [this, row] { clear_selection_row(state_, row); });
    }
    on_click(clear_selection_button, [this] { clear_export_selection(session_); });
    on_click(all_weeks_check, [this] { weeks_all_clicked(session_); });
    on_click(students_button, [this] { session_.windows.show_student_choice(); });
    on_click(cancel_button, [this] { cancel_export(session_); });
    on_click(print_button, [this] { print_timetables_clicked(); });
    // The list printout gets job_progress, which has no status line, while the file exports below
    // get run_controls with their tab's status label.
    on_click(list_print_button, [this] { print_timetable_lists(session_, job_progress()); });
    on_click(list_clipboard_button, [this] { copy_lists_to_clipboard(session_); });
    on_click(pdf_export_button, [this] { export_pdf_timetables_clicked(); });
    on_click(list_export_button, [this] { export_lists(session_, run_controls(list_status_label)); });
    on_click(html_export_button, [this] { export_html_timetables_clicked(); });
    on_click(overview_print_button, [this] { print_overviews(session_); });
    on_click(overview_pdf_button, [this] { export_overviews_pdf(session_); });
    on_click(overview_preview_button, [this] { show_overview_preview(session_, this); });
    // "Mappar" of the PDF, HTML, list and overview tabs open the settings
    // on the tab of the export folders.
    for (QPushButton* folders : {pdf_folders_button, html_folders_button, list_folders_button, overview_folders_button})
        on_click(folders, [this] { session_.windows.show_settings_dialog(7); });
    // Stopping any export before hiding keeps nothing running behind a hidden dialog. Hiding keeps
    // the widgets and state for the next showing, and show_modally then reports a normal close.
    on_click(close_button, [this] {
        cancel_export(session_);
        hide();
    });
    for (QPushButton* help : {help_button, print_help_button, pdf_help_button, html_help_button, list_print_help_button,
                              list_export_help_button, table_help_button, overview_help_button, calendar_help_button})
        on_click(help, [this, help] { export_dialog_help(session_, help->objectName()); });

    on_click(print_duty_times_check, [this] { print_duty_times_clicked(session_); });
    on_click(pdf_duty_times_check, [this] { pdf_duty_times_clicked(session_); });
    on_click(pdf_cross_timetables_check, [this] { pdf_cross_timetables_clicked(state_); });
    on_click(list_link_page_check, [this] { list_link_page_clicked(state_); });
    on_click(merge_pdf_files_check, [this] { merge_pdf_files_clicked(state_); });
    on_click(schoolsoft_check, [this] { schoolsoft_preset_clicked(session_); });

    // The frame of the saved export settings sets.
    on_click(add_set_button, [this] { store_option_set(session_, StoreMode::add); });
    on_click(change_set_button, [this] { store_option_set(session_, StoreMode::change); });
    on_click(previous_set_button, [this] { previous_option_set(session_); });
    on_click(next_set_button, [this] { next_option_set(session_); });
    on_click(delete_set_button, [this] { delete_option_set(session_); });
    // activated passes the index of a list item, so the rule gets that item's text, not whatever
    // is typed. run reads the other widgets first.
    connect(set_name_combo, &QComboBox::activated, this, [this](int index) {
        run([this, index] { option_set_chosen(session_, set_name_combo->itemText(index)); });
    });
    // The writer of "Listor export" greys or enables "Slå ihop pdf-filer".
    for (QRadioButton* writer : {list_html_option, list_pdf_option})
        connect(writer, &QRadioButton::clicked, this, [this] { run([] {}); });
    // The option buttons whose rules belong to the overview exports.
    const ExportOptionHooks& options = session_.export_options;
    // The hooks are kept as pointers to the session's std::function members and are read at click
    // time, so a hook set after construction is still called. An empty hook does nothing.
    for (const auto& option : {std::pair{per_week_option, &options.per_week_option_clicked},
                               std::pair{per_entity_option, &options.per_entity_option_clicked}}) {
        const auto* hook = option.second;
        connect(option.first, &QRadioButton::clicked, this, [this, hook] {
            run([hook] {
                if (*hook) (*hook)();
            });
        });
    }

    // The outputs behind the tabs.
    const ExportHooks& exports = session_.exports;
    const PrintDialogHooks& outputs = session_.print_dialog;
    const std::pair<QPushButton*, const std::function<void()>*> output_buttons[] = {
        {table_export_button, &exports.export_lesson_table},
        {clear_columns_button, &outputs.clear_table_columns},
        {calendar_export_button, &outputs.export_calendar},
        {student_overview_button, &outputs.print_student_changes},
    };
    // These buttons go through on_click too, so each hook sees the widgets' values copied into the
    // state and its results shown afterwards.
    for (const auto& [button, hook] : output_buttons)
        on_click(button, [hook] {
            if (*hook) (*hook)();
        });
}

// The order matters. Without the read, a rule would act on stale state and miss what was just
// typed. Without the show, its changes would not reach the widgets.
void PrintExportDialog::run(const std::function<void()>& rule) {
    read_controls();
    rule();
    show_state();
}

void PrintExportDialog::on_click(QPushButton* button, const std::function<void()>& rule) {
    // clicked, unlike toggled, does not fire for setChecked or similar calls from show_state, so
    // showing the state never reruns a rule.
    connect(button, &QPushButton::clicked, this, [this, rule] { run(rule); });
}

void PrintExportDialog::on_click(QCheckBox* box, const std::function<void()>& rule) {
    connect(box, &QCheckBox::clicked, this, [this, rule] { run(rule); });
}

PrintJobProgress PrintExportDialog::job_progress() {
    PrintJobProgress progress;
    progress.set_running = [this](bool on) { set_job_running(on); };
    // The yield returns the cancel flag as it stands after pending events, including an "Avbryt"
    // click, have run.
    progress.yield = [this] { return yield_to_events(); };
    return progress;
}

void PrintExportDialog::print_timetables_clicked() { print_timetables(session_, job_progress()); }

void PrintExportDialog::export_pdf_timetables_clicked() {
    export_pdf_timetables(session_, run_controls(pdf_status_label));
}

ExportRunControls PrintExportDialog::run_controls(QLabel* status_line) {
    ExportRunControls controls;
    controls.set_running = [this](bool on) { set_job_running(on); };
    // The label is captured by pointer. It is a child of this dialog and lives as long as the
    // callback can run from it.
    controls.show_status = [status_line](const QString& text) { status_line->setText(text); };
    controls.yield = [this] { return yield_to_events(); };
    return controls;
}

void PrintExportDialog::export_html_timetables_clicked() {
    export_html_timetables(session_, run_controls(html_status_label));
}

bool PrintExportDialog::yield_to_events() {
    // This is what lets "Avbryt" be clicked at all during a job that runs on the event thread.
    QCoreApplication::processEvents();
    return session_.cancel_flag;
}

void PrintExportDialog::set_job_running(bool on) {
    job_running_ = on;
    if (on) {
        lock_commands();
    } else {
        // Only the controls recorded by lock_commands are enabled again, so controls the state had
        // disabled stay disabled. QPointer skips any control destroyed during the job.
        for (const QPointer<QWidget>& control : locked_)
            if (control) control->setEnabled(true);
        locked_.clear();
    }
    // "Avbryt" is the one command left usable during a job, and it is disabled once the job ends.
    cancel_button->setEnabled(on);
}

void PrintExportDialog::lock_commands() {
    // findChildren searches recursively, so it reaches the controls on every tab as well as the
    // left side.
    const QList<QWidget*> controls = findChildren<QWidget*>();
    for (QWidget* control : controls) {
        // The settings sets' box too: a set picked while a job runs would
        // be put back to the job's own at its end.
        const bool command = qobject_cast<QAbstractButton*>(control) || qobject_cast<QLineEdit*>(control) ||
                             qobject_cast<QTabBar*>(control) || qobject_cast<QComboBox*>(control);
        // Skipping controls that are already disabled keeps locked_ free of duplicates when
        // lock_commands runs again from show_state. It also keeps unlocking from enabling controls
        // that were off before the job.
        if (!command || control == cancel_button || !control->isEnabled()) continue;
        control->setEnabled(false);
        locked_.append(control);
    }
}

bool PrintExportDialog::show_modally() {
    // The flag is reset on each showing. Only closeEvent sets it, and hide() from "Stäng" never
    // reaches closeEvent, so that path returns true.
    closed_by_title_bar_ = false;
    show_state();
    // exec blocks until the dialog is hidden, either by "Stäng" or by the title bar's close.
    exec();
    return !closed_by_title_bar_;
}

void PrintExportDialog::activation() { run([this] { activate_export_dialog(session_); }); }

void PrintExportDialog::read_controls() {
    state_.current_tab = tabs->currentIndex();
    for (int k = 0; k < 3; ++k) state_.selection_edits[k] = selection_edits[k]->text();
    // All export_check_count boxes are read here, not just the three "Alla" boxes of the selection
    // rows. read_tabs then copies the tabs' widgets.
    for (size_t k = 0; k < checks.size(); ++k) state_.checks[k] = checks[k]->isChecked();
    state_.weeks_edit = weeks_edit->text();
    state_.all_weeks_check = all_weeks_check->isChecked();
    state_.period_edit = period_edit->text();
    state_.general_note_edit = general_note_edit->text();
    state_.append_subject_list_check = append_subject_list_check->isChecked();
    state_.append_staff_list_check = append_staff_list_check->isChecked();
    state_.set_name_combo = set_name_combo->currentText();
    read_tabs();
}

void PrintExportDialog::show_state() {
    tabs->setCurrentIndex(state_.current_tab);
    for (int k = 0; k < 3; ++k) set_text(selection_edits[k], state_.selection_edits[k]);
    for (size_t k = 0; k < checks.size(); ++k) {
        checks[k]->setChecked(state_.checks[k]);
        checks[k]->setEnabled(state_.checks_enabled[k]);
    }
    set_text(weeks_edit, state_.weeks_edit);
    all_weeks_check->setChecked(state_.all_weeks_check);
    set_text(period_edit, state_.period_edit);
    set_text(general_note_edit, state_.general_note_edit);
    append_subject_list_check->setChecked(state_.append_subject_list_check);
    append_staff_list_check->setChecked(state_.append_staff_list_check);
    // The rooms row's caption comes from the state, so a rule can rename it.
    row_labels[2]->setText(state_.rooms_row_caption);
    export_controls::set_visible({weeks_label, weeks_edit, period_label, period_edit, all_weeks_check},
                                 state_.weekly_controls_visible);
    // checks[all_classes_check] is the "Alla" box of the classes row, hidden with the rest of that
    // row.
    export_controls::set_visible(
        {show_classes_button, clear_row_buttons[0], checks[all_classes_check], row_labels[0], selection_edits[0]},
        state_.class_controls_visible);
    students_button->setVisible(state_.students_button_visible);
    student_overview_button->setVisible(state_.student_overview_button_visible);
    students_chosen_label->setVisible(state_.students_chosen_label_visible);
    cancel_button->setEnabled(state_.cancel_button_enabled);
    show_sets_frame();
    show_tabs();
    // "Avbryt" or Esc shows the state while the job is still ending (an
    // upload closing): the controls that enabled stay locked until its end.
    if (job_running_) lock_commands();
}

// While a job runs the dialog stays open, so that its progress and "Avbryt"
// stay in sight and the main window cannot change the timetable under the
// job: Esc and the title bar's close stop the job as "Avbryt" does. Otherwise
// Esc closes as "Stäng" does, keeping what was typed for the next showing.
void PrintExportDialog::reject() {
    (job_running_ ? cancel_button : close_button)->click();
}

void PrintExportDialog::closeEvent(QCloseEvent* event) {
    if (job_running_) {
        // Ignoring the event keeps the dialog open. Clicking "Avbryt" stops the job by the same
        // rule as the button.
        event->ignore();
        cancel_button->click();
        return;
    }
    // Only a close that is not refused sets the flag, so show_modally can tell the caller to
    // unload the dialog.
    closed_by_title_bar_ = true;
    QDialog::closeEvent(event);
}
