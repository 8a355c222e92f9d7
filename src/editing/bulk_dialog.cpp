/*
 * Builds and runs the non-modal tool window that moves, copies, recalls or deletes many lessons at
 * once. The constructor places every control at fixed twip positions, sets the fonts and wires the
 * signals. On each activation the window relabels itself and refills its subject and day lists
 * from the session's settings, unless a pick list or the manual has just been shown. Choosing an
 * operation clears the shift fields that belong to other operations and enables the
 * removal-alternative buttons only for permanent deletion. OK gathers the controls into a
 * BulkRequest for run_bulk_operation; every way of closing hides the window and calls on_unload.
 */
#include "editing/bulk_dialog.h"

#include "editing/bulk_operations.h"
#include "model/fixed_tables.h"
#include "platform/twips.h"
#include "session/session.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

namespace {

// The window's size in twips; the left position in place_beside_main_window subtracts the same
// width.
constexpr double dialog_width = 3825;
constexpr double dialog_height = 8715;

// The helpers give each kind of control a fixed height in twips: options 255, labels 225, text
// boxes 285 and buttons 315.
QRadioButton* option(QWidget* parent, const char* name, const char* caption, double left, double top, double width) {
    return place_in_twips(new QRadioButton(QString::fromUtf8(caption), parent), name, left, top, width, 255);
}

QLabel* label(QWidget* parent, const char* name, const char* caption, double left, double top, double width) {
    return place_in_twips(new QLabel(QString::fromUtf8(caption), parent), name, left, top, width, 225);
}

QLineEdit* text_box(QWidget* parent, const char* name, double left, double top, double width) {
    return place_in_twips(new QLineEdit(parent), name, left, top, width, 285);
}

QPushButton* button(QWidget* parent, const char* name, const char* caption, double left, double top, double width) {
    auto* b = place_in_twips(new QPushButton(QString::fromUtf8(caption), parent), name, left, top, width, 315);
    // No button becomes the dialog's default when it takes focus, so Enter in a field presses none
    // of them.
    b->setAutoDefault(false);
    return b;
}

}  // namespace

// activation() is run through activation_watch_, which is given this window and a lambda that
// calls it.
BulkDialog::BulkDialog(Session& session, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      session_(session),
      activation_watch_(this, [this] { activation(); }) {
    setObjectName(QStringLiteral("BulkDialog"));
    setWindowTitle(QStringLiteral("Flytta/kopiera/återkalla/ta bort"));
    setModal(false);
    setFixedSize(twips_to_pixels(dialog_width), twips_to_pixels(dialog_height));
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSizeF(8.25);
    // Set outright, so that the window's bold font does not reach the controls.
    font.setBold(false);
    create_operations();
    create_criteria();
    // Each control already created gets the non-bold font outright, so the bold window font set
    // next does not reach it; a control created after this loop would inherit the bold font.
    for (QWidget* control : findChildren<QWidget*>()) control->setFont(font);
    font.setBold(true);
    setFont(font);
    connect_controls();
    place_beside_main_window();
}

void BulkDialog::create_operations() {
    // The numbers are left, top and width in twips, relative to the dialog.
    move_days_option = option(this, "move_days_option", "Flytta", 60, 60, 900);
    copy_days_option = option(this, "copy_days_option", "Kopiera", 960, 60, 1020);
    day_shift_edit = text_box(this, "day_shift_edit", 2040, 45, 510);
    day_shift_label = label(this, "day_shift_label", "dagar, -1=bakåt en dag", 180, 360, 3500);
    move_weeks_option = option(this, "move_weeks_option", "Flytta", 60, 660, 900);
    copy_weeks_option = option(this, "copy_weeks_option", "Kopiera", 960, 660, 1020);
    week_shift_edit = text_box(this, "week_shift_edit", 2040, 645, 510);
    week_shift_label = label(this, "week_shift_label", "veckor, -1=bakåt en vecka", 180, 960, 3500);
    start_week_label = label(this, "start_week_label", "Vecka", 1860, 1260, 700);
    start_day_label = label(this, "start_day_label", "Dag", 2640, 1260, 700);
    new_start_day_option = option(this, "new_start_day_option", "Sätt ny startdag", 60, 1515, 1740);
    start_week_edit = text_box(this, "start_week_edit", 1860, 1500, 700);
    // Editable with NoInsert: the user may type a day, but the typed text is not added to the
    // list.
    start_day_combo = place_in_twips(new QComboBox(this), "start_day_combo", 2640, 1500, 1080, 300);
    start_day_combo->setEditable(true);
    start_day_combo->setInsertPolicy(QComboBox::NoInsert);
    recall_placements_option = option(this, "recall_placements_option", "Återkalla utläggningar", 60, 1920, 3600);
    // Recalling placements is the preselected operation.
    recall_placements_option->setChecked(true);
    recall_rooms_option = option(this, "recall_rooms_option", "Återkalla salstilldelning", 60, 2220, 3600);
    recall_staff_option = option(this, "recall_staff_option", "Återkalla personal", 60, 2520, 3600);
    delete_permanently_option = option(this, "delete_permanently_option", "Ta bort permanent", 60, 2820, 2100);
    part_removal_button = button(this, "part_removal_button", "Alternativ", 2400, 2790, 1320);
    part_removal_button->setToolTip(QStringLiteral("Alternativ för borttagning av lektioner"));
    // Enabled only while permanent deletion is chosen (see set_alternatives).
    part_removal_button->setEnabled(false);
    remove_students_option = option(this, "remove_students_option", "Ta bort elever", 60, 3120, 3600);
    operations_line = place_in_twips(new QFrame(this), "operations_line", 60, 3450, 3660, 30);
    operations_line->setFrameShape(QFrame::HLine);
}

void BulkDialog::create_criteria() {
    // The caption is replaced on each activation with the session's items word.
    all_lessons_check = place_in_twips(new QCheckBox(QStringLiteral("Alla  lektioner"), this), "all_lessons_check", 60,
                                       3570, 3600, 255);
    subject_label = label(this, "subject_label", "Alla lektioner i ämnet", 60, 3900, 3600);
    subject_combo = place_in_twips(new QComboBox(this), "subject_combo", 60, 4125, 3660, 300);
    subject_combo->setEditable(true);
    subject_combo->setInsertPolicy(QComboBox::NoInsert);
    classes_label = label(this, "classes_label", "Lektioner med klasserna / arbetsenheterna", 60, 4500, 3660);
    classes_edit = text_box(this, "classes_edit", 60, 4725, 2820);
    show_classes_button = button(this, "show_classes_button", "Visa", 2940, 4710, 780);
    staff_label = label(this, "staff_label", "Lektioner med signaturer / arbetslag", 60, 5100, 3660);
    staff_edit = text_box(this, "staff_edit", 60, 5325, 2820);
    show_staff_button = button(this, "show_staff_button", "Visa", 2940, 5310, 780);
    rooms_label = label(this, "rooms_label", "Lektioner i salarna", 60, 5700, 3660);
    rooms_edit = text_box(this, "rooms_edit", 60, 5925, 2820);
    show_rooms_button = button(this, "show_rooms_button", "Visa", 2940, 5910, 780);
    weeks_frame = place_in_twips(new QGroupBox(QStringLiteral("Veckor"), this), "weeks_frame", 60, 6360, 3660, 1140);
    // These positions are relative to the Veckor group box, so the options form their own
    // exclusive pair apart from the operations.
    weeks_and_option = option(weeks_frame, "weeks_and_option", "och", 120, 300, 720);
    // "och" is the preselected way of combining weeks.
    weeks_and_option->setChecked(true);
    weeks_or_option = option(weeks_frame, "weeks_or_option", "eller", 900, 300, 900);
    week_removal_button = button(weeks_frame, "week_removal_button", "Alternativ", 2220, 270, 1320);
    week_removal_button->setToolTip(QStringLiteral("Alternativ för borttagning av veckor"));
    week_removal_button->setEnabled(false);
    weeks_edit = text_box(weeks_frame, "weeks_edit", 120, 720, 3420);
    ok_button = button(this, "ok_button", "OK", 60, 7800, 1170);
    close_button = button(this, "close_button", "Stäng", 1305, 7800, 1170);
    help_button = button(this, "help_button", "Hjälp", 2550, 7800, 1170);
}

void BulkDialog::connect_controls() {
    // Typing a day shift chooses move by days unless a day operation is already chosen; checking
    // the button runs its handler, which clears the week and start fields but not this one.
    connect(day_shift_edit, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (!text.isEmpty() && !copy_days_option->isChecked() && !move_days_option->isChecked())
            move_days_option->setChecked(true);
    });
    connect(week_shift_edit, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (!text.isEmpty() && !copy_weeks_option->isChecked() && !move_weeks_option->isChecked())
            move_weeks_option->setChecked(true);
    });
    // Typing a start week or a start day chooses the new-start-day operation.
    connect(start_week_edit, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (!text.isEmpty()) new_start_day_option->setChecked(true);
    });
    connect(start_day_combo, &QComboBox::currentTextChanged, this, [this](const QString& text) {
        if (!text.isEmpty()) new_start_day_option->setChecked(true);
    });
    // A choice runs its handler whether the user or a field made it.
    const auto chosen = [this](QRadioButton* button, const std::function<void()>& handler) {
        connect(button, &QRadioButton::toggled, this, [handler](bool on) {
            if (on) handler();
        });
    };
    // Each operation with a shift field clears the fields of the other shift operations and keeps
    // the alternatives off.
    chosen(move_days_option, [this] {
        empty_shift_fields(false, true, true);
        set_alternatives(false);
    });
    chosen(move_weeks_option, [this] {
        empty_shift_fields(true, false, true);
        set_alternatives(false);
    });
    chosen(new_start_day_option, [this] {
        empty_shift_fields(true, true, false);
        set_alternatives(false);
    });
    // Recalling placements clears every shift field.
    chosen(recall_placements_option, [this] {
        empty_shift_fields(true, true, true);
        set_alternatives(false);
    });
    for (QRadioButton* other :
         {recall_rooms_option, copy_days_option, copy_weeks_option, remove_students_option, recall_staff_option})
        chosen(other, [this] { set_alternatives(false); });
    // Only permanent deletion enables the removal-alternative buttons.
    chosen(delete_permanently_option, [this] { set_alternatives(true); });
    // The week-removal button follows "och" together with permanent deletion; "eller" always
    // disables it.
    chosen(weeks_and_option, [this] { week_removal_button->setEnabled(delete_permanently_option->isChecked()); });
    chosen(weeks_or_option, [this] { week_removal_button->setEnabled(false); });
    // Kinds 1, 2 and 3 are classes, staff and rooms, matching the fields chosen in pick.
    connect(show_classes_button, &QPushButton::clicked, this, [this] { pick(1); });
    connect(show_staff_button, &QPushButton::clicked, this, [this] { pick(2); });
    connect(show_rooms_button, &QPushButton::clicked, this, [this] { pick(3); });
    connect(part_removal_button, &QPushButton::clicked, this,
            [this] { ask_removal_option(session_, part_removal_option, false); });
    connect(week_removal_button, &QPushButton::clicked, this,
            [this] { ask_removal_option(session_, week_removal_option, true); });
    connect(ok_button, &QPushButton::clicked, this, [this] { ok_clicked(); });
    connect(close_button, &QPushButton::clicked, this, [this] { close_clicked(); });
    connect(help_button, &QPushButton::clicked, this, [this] { help_clicked(); });
}

// Left a third of the main window's width less its own width, top an eighth of its height.
void BulkDialog::place_beside_main_window() {
    const QWidget* main_window = parentWidget();
    if (!main_window) return;
    // Example: a main window 30000 twips wide and 16000 high puts the dialog at left 30000 / 3 -
    // 3825 = 6175 and top 2000 twips. Without a parent the position is left as it is.
    const double left = pixels_to_twips(main_window->width()) / 3 - dialog_width;
    const double top = pixels_to_twips(main_window->height()) / 8;
    move(twips_to_pixels(left), twips_to_pixels(top));
}

void BulkDialog::set_alternatives(bool enabled) {
    part_removal_button->setEnabled(enabled);
    week_removal_button->setEnabled(enabled);
}

// Each flag clears its own field; start clears both the start week and the start day text.
void BulkDialog::empty_shift_fields(bool day, bool week, bool start) {
    if (day) day_shift_edit->clear();
    if (week) week_shift_edit->clear();
    if (!start) return;
    start_week_edit->clear();
    start_day_combo->setEditText(QString());
}

void BulkDialog::activation() {
    // Set by pick and help_clicked, the flag skips one activation, so coming back from a pick list
    // or the manual keeps the fields and the subject text.
    if (keep_state_on_activate) {
        keep_state_on_activate = false;
        return;
    }
    const Settings& s = session_.settings;
    setWindowTitle(s.weekly_mode == 1 ? QStringLiteral("Flytta/återkalla/ta bort")
                                      : QStringLiteral("Återkalla/ta bort"));
    all_lessons_check->setText(QStringLiteral("Alla ") + session_.items_word);
    staff_label->setText(session_.items_word + QStringLiteral(" med signaturer/arbetslag"));
    // In staff-only mode the class criterion is emptied and hidden, so a stale class list cannot
    // narrow the request.
    const bool staff_only = s.staff_only_mode != 0;
    subject_label->setText(staff_only ? QStringLiteral("Alla pass för verksamheten")
                                      : QStringLiteral("Alla lektioner i ämnet"));
    rooms_label->setText(staff_only ? QStringLiteral("Pass för platserna") : QStringLiteral("Lektioner i salarna"));
    if (staff_only) classes_edit->clear();
    classes_label->setVisible(!staff_only);
    classes_edit->setVisible(!staff_only);
    show_weekly_controls(s.weekly_mode == 1);
    // The student option is shown only when a student list file is set.
    remove_students_option->setVisible(!s.student_list_file.isEmpty());
    // Signals are blocked while the list is refilled; ending at index -1 with empty text leaves no
    // subject chosen.
    const QSignalBlocker blocker(subject_combo);
    subject_combo->clear();
    for (int i = 1; i <= session_.timetable.subject_count; ++i)
        subject_combo->addItem(session_.timetable.subject_designations[i]);
    subject_combo->setCurrentIndex(-1);
    subject_combo->setEditText(QString());
}

void BulkDialog::show_weekly_controls(bool weekly) {
    // Outside weekly mode the move and start-day operations are disabled, so recall placements is
    // checked and its handler clears the shift fields; the weeks frame is hidden.
    if (!weekly) recall_placements_option->setChecked(true);
    for (QWidget* control : std::initializer_list<QWidget*>{
             move_days_option, move_weeks_option, new_start_day_option, start_week_edit, start_day_combo,
             day_shift_edit, week_shift_edit, start_week_label, start_day_label, day_shift_label, week_shift_label,
             weeks_and_option, weeks_or_option})
        control->setEnabled(weekly);
    weeks_frame->setVisible(weekly);
    if (weekly) {
        // In weekly mode the week-removal button follows permanent deletion, and the start week is
        // cleared before the day list is refilled.
        week_removal_button->setEnabled(delete_permanently_option->isChecked());
        start_week_edit->clear();
        refill_day_list();
        return;
    }
    empty_shift_fields(true, true, true);
}

void BulkDialog::refill_day_list() {
    // The blocker matters: adding the first item would change the current text, and the text
    // handler would then check new_start_day_option.
    const QSignalBlocker blocker(start_day_combo);
    start_day_combo->clear();
    // One abbreviation for each day from 1 to days_per_week.
    for (int day = 1; day <= session_.settings.days_per_week; ++day)
        start_day_combo->addItem(fixed_tables().day_abbreviations[day]);
    start_day_combo->setCurrentIndex(-1);
    start_day_combo->setEditText(QString());
}

BulkRequest BulkDialog::request() const {
    BulkRequest r;
    const std::pair<QRadioButton*, BulkOperation> operations[] = {
        {move_days_option, BulkOperation::move_by_days},
        {copy_days_option, BulkOperation::copy_by_days},
        {move_weeks_option, BulkOperation::move_by_weeks},
        {copy_weeks_option, BulkOperation::copy_by_weeks},
        {new_start_day_option, BulkOperation::new_start_day},
        {recall_placements_option, BulkOperation::recall_placements},
        {recall_rooms_option, BulkOperation::recall_rooms},
        {recall_staff_option, BulkOperation::recall_staff},
        {delete_permanently_option, BulkOperation::delete_permanently},
        {remove_students_option, BulkOperation::remove_students},
    };
    // The last checked button in table order sets the operation; with none checked, the request's
    // default operation stays.
    for (const auto& [button, operation] : operations)
        if (button->isChecked()) r.operation = operation;
    r.all_lessons = all_lessons_check->isChecked();
    r.subjects = subject_combo->currentText();
    r.staff = staff_edit->text();
    r.classes = classes_edit->text();
    r.rooms = rooms_edit->text();
    // isVisibleTo reports whether the frame would be visible with the dialog, so the answer does
    // not depend on the dialog being on screen.
    r.weeks_shown = weeks_frame->isVisibleTo(this);
    r.weeks = weeks_edit->text();
    r.weeks_or = weeks_or_option->isChecked();
    r.part_removal_option = part_removal_option;
    r.week_removal_option = week_removal_option;
    r.day_shift = day_shift_edit->text();
    r.week_shift = week_shift_edit->text();
    r.start_week = start_week_edit->text();
    r.start_day = start_day_combo->currentText();
    // The whole day list is passed with the typed day text.
    for (int i = 0; i < start_day_combo->count(); ++i) r.day_list << start_day_combo->itemText(i);
    return r;
}

void BulkDialog::pick(int kind) {
    // Kind 1 picks classes, kind 2 staff and any other kind rooms.
    QLineEdit* field = kind == 1 ? classes_edit : kind == 2 ? staff_edit : rooms_edit;
    const PickListRequest request = bulk_pick_request(session_, kind, field->text());
    // An empty pick list leaves the field unchanged; otherwise the flag is set before the list is
    // shown, so the next activation leaves the dialog as it is.
    if (request.entries.isEmpty()) return;
    keep_state_on_activate = true;
    field->setText(show_pick_list(session_, request));
}

// The request is built from the controls at the moment OK is clicked, and selected_count is passed
// along with it.
void BulkDialog::ok_clicked() { run_bulk_operation(session_, request(), selected_count); }

void BulkDialog::close_clicked() {
    // The window is only hidden, so its fields keep their state until the next activation.
    hide();
    if (on_unload) on_unload();
}

void BulkDialog::help_clicked() {
    keep_state_on_activate = true;
    session_.windows.show_manual_section(QStringLiteral("Vill du backa i schemaläggningen"),
                                         QStringLiteral("Via menyn"), 1);
}

void BulkDialog::closeEvent(QCloseEvent* event) {
    // The close box and, through reject, the Escape key take the same path as the Stäng button, so
    // every way of closing hides the window and calls on_unload.
    event->accept();
    close_clicked();
}

void BulkDialog::reject() { close_clicked(); }
