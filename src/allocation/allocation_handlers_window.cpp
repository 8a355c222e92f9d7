/*
 * Handlers of the staff allocation window: its signals are wired to methods that turn picker
 * choices, grid clicks and button presses into the timetable's current staff member or subject,
 * and into posts and sums built by the free functions of the same names. The flags
 * staff_tab_filling and subject_tab_filling are shared state: while the window fills a tab itself,
 * most handlers return early or only note what is shown. service_percent_shown_ keeps the last
 * accepted percent, so a refused entry can be put back. Closing, by button or by reject, compiles
 * the staff conditions before the window hides.
 */
#include "allocation/allocation_files.h"
#include "allocation/allocation_printouts.h"
#include "allocation/allocation_window.h"

#include "model/entity_lists.h"
#include "model/staff_conditions.h"
#include "model/text_helpers.h"
#include "model/text_rules.h"
#include "model/time_of_day.h"
#include "session/session.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTextCursor>
#include <QTableWidget>

#include <algorithm>

namespace {

// The first selected item, or nullptr when nothing is selected, so callers leave the matching
// input field unset.
QListWidgetItem* selected_entry(const QListWidget* list) {
    const QList<QListWidgetItem*> selected = list->selectedItems();
    return selected.isEmpty() ? nullptr : selected.first();
}

// All item texts in picker order, so entry n of the timetable is entries[n - 1].
QStringList picker_entries(const QComboBox* picker) {
    QStringList entries;
    for (int i = 0; i < picker->count(); ++i) entries << picker->itemText(i);
    return entries;
}

// The wish text as the allocation keeps it, with CR LF between the lines.
QString wish_text_of(const QPlainTextEdit* box) { return box->toPlainText().replace(u'\n', QStringLiteral("\r\n")); }

}  // namespace

AllocationChoices StaffAllocationWindow::choices() const {
    return {sums_per_class_option->isChecked(), staff_sums_in_hours_option->isChecked()};
}

// Grid rows are 0-based and currentRow() is -1 without a current cell, so the post rows passed on
// are 1-based and 0 means no post.
AllocationView StaffAllocationWindow::view() const {
    return {choices(), {staff_post_grid->currentRow() + 1, subject_post_grid->currentRow() + 1}};
}

// Staff-only mode is the setting's value 1; any other value counts as the full mode.
bool StaffAllocationWindow::staff_only() const { return session_.settings.staff_only_mode == 1; }

void StaffAllocationWindow::connect_staff_tab() {
    // Typing and choosing from the list both run choose_staff, so a typed signature shows its
    // member as soon as it matches an entry.
    connect(staff_picker, &QComboBox::editTextChanged, this, [this] { choose_staff(); });
    connect(staff_picker, &QComboBox::activated, this, [this] { choose_staff(); });
    connect(previous_staff_button, &QPushButton::clicked, this, [this] { previous_staff(); });
    connect(next_staff_button, &QPushButton::clicked, this, [this] { next_staff(); });
    connect(staff_post_grid, &QTableWidget::cellClicked, this, [this] { staff_grid_click(); });
    connect(staff_post_grid, &QTableWidget::currentCellChanged, this, [this] { staff_grid_selection_changed(); });
    connect(staff_sum_grid, &QTableWidget::cellClicked, this, [this] { staff_sums_click(); });
    connect(staff_sum_grid, &QTableWidget::currentCellChanged, this, [this] { staff_sums_selection_changed(); });
    connect(add_staff_post_button, &QPushButton::clicked, this, [this] { add_staff_post(); });
    connect(remove_staff_post_button, &QPushButton::clicked, this, [this] { remove_staff_post(); });
    connect(add_conditions_button, &QPushButton::clicked, this, [this] { copy_condition_phrases(); });
    connect(condition_phrase_list, &QListWidget::itemDoubleClicked, this, [this] { copy_condition_phrases(); });
    connect(clear_staff_note_button, &QPushButton::clicked, staff_note_box, &QLineEdit::clear);
    connect(print_by_staff_button, &QPushButton::clicked, this, [this] { print_allocation_by_staff(session_); });
    connect(staff_close_button, &QPushButton::clicked, this, [this] { close_window(); });
    connect(staff_help_button, &QPushButton::clicked, this, [this] {
        session_.windows.show_manual_section(QStringLiteral("3.3 Personal"), QStringLiteral("4. Skapa"), 1);
    });
    // Both unit options rebuild the sums from choices() at the time of the click, so the option
    // just clicked is already the checked one.
    const auto rebuild_sums = [this] {
        show_staff_sums(rebuild_staff_sums(session_.timetable, session_.settings, choices().sums_in_hours, 0));
    };
    connect(staff_sums_in_hours_option, &QRadioButton::clicked, this, rebuild_sums);
    connect(staff_sums_in_minutes_option, &QRadioButton::clicked, this, rebuild_sums);
    connect(staff_minutes_box, &QLineEdit::returnPressed, this, [this] { time_box_entered(staff_minutes_box); });
    // In staff-only mode the tab "Personal" cannot be left.
    connect(tabs, &QTabWidget::currentChanged, this, [this] {
        if (staff_only()) tabs->setCurrentIndex(0);
    });
}

void StaffAllocationWindow::connect_subject_tab() {
    connect(subject_picker, &QComboBox::editTextChanged, this, [this] { choose_subject(); });
    connect(subject_picker, &QComboBox::activated, this, [this] { choose_subject(); });
    connect(previous_subject_button, &QPushButton::clicked, this, [this] { previous_subject(); });
    connect(next_subject_button, &QPushButton::clicked, this, [this] { next_subject(); });
    connect(subject_post_grid, &QTableWidget::cellClicked, this, [this] { subject_grid_click(); });
    connect(subject_post_grid, &QTableWidget::currentCellChanged, this, [this] { subject_grid_selection_changed(); });
    connect(add_subject_post_button, &QPushButton::clicked, this, [this] { add_subject_post(); });
    connect(remove_subject_post_button, &QPushButton::clicked, this, [this] { remove_subject_post(); });
    connect(pick_staff_button, &QPushButton::clicked, this, [this] { pick_staff(); });
    connect(clear_subject_staff_button, &QPushButton::clicked, subject_staff_box, &QLineEdit::clear);
    connect(clear_subject_note_button, &QPushButton::clicked, subject_note_box, &QLineEdit::clear);
    connect(print_by_subject_button, &QPushButton::clicked, this, [this] { print_allocation_by_subject(session_); });
    connect(subject_close_button, &QPushButton::clicked, this, [this] { close_window(); });
    connect(subject_help_button, &QPushButton::clicked, this, [this] {
        session_.windows.show_manual_section(QStringLiteral("3.2 Ämnen"), QStringLiteral("3.3 Personal"), 1);
    });
    // The current post row (1-based, 0 when none) is passed in and back, so the rebuilt grid keeps
    // showing the same post when the sums change between class and subject.
    const auto rebuild_subjects = [this] {
        const int row = subject_post_grid->currentRow() + 1;
        show_subject_grid(rebuild_subject_grid(session_.timetable, session_.settings, choices(), row), row);
    };
    connect(sums_per_class_option, &QRadioButton::clicked, this, rebuild_subjects);
    connect(sums_per_subject_option, &QRadioButton::clicked, this, rebuild_subjects);
    connect(planned_minutes_box, &QLineEdit::returnPressed, this, [this] { time_box_entered(planned_minutes_box); });
}

// The detail boxes store every change of their text; the percent box not
// while the window itself fills the staff tab.
void StaffAllocationWindow::connect_details() {
    connect(service_percent_box, &QLineEdit::textChanged, this, [this] { service_percent_changed(); });
    connect(class_teacher_box, &QLineEdit::textChanged, this, [this] { class_teacher_text_changed(); });
    connect(wishes_box, &QPlainTextEdit::textChanged, this, [this] { wish_text_changed(); });
}

// The entry found is 1-based and 0 when the text names no one; staff_signatures and current_staff
// use the same numbering.
void StaffAllocationWindow::choose_staff() {
    Timetable& t = session_.timetable;
    const QStringList entries = picker_entries(staff_picker);
    const int entry = find_staff_picker_entry(entries, staff_picker->currentText());
    const auto make_current = [&] {
        // Blocking the picker keeps setEditText from firing editTextChanged and running
        // choose_staff again while the full entry text replaces what was typed.
        const QSignalBlocker blocker(staff_picker);
        staff_picker->setEditText(entries[entry - 1]);
        t.current_staff = static_cast<int16_t>(entry);
    };
    if (staff_only()) {
        if (entry > 0) make_current();
        // Only the details are in use; the percent box is not stored again.
        const bool was_filling = staff_tab_filling;
        staff_tab_filling = true;
        show_staff_details(::show_staff_details(t));
        staff_tab_filling = was_filling;
        return;
    }
    // While the window fills the staff tab, the picker text it sets must not show another post.
    if (staff_tab_filling) return;
    int row = 0;
    if (entry > 0) {
        make_current();
        // Row is 0 when the member has no post; the call below then shows no post.
        row = first_post_row(t.staff_posts, staff_post_signature, t.staff_signatures[entry]);
        // The post row is 1-based and the widget row 0-based, so post 3 is widget row 2; column 1
        // is scrolled to so the post lands at the top.
        if (row > 0) staff_post_grid->scrollToItem(staff_post_grid->item(row - 1, 1), QAbstractItemView::PositionAtTop);
    }
    show_staff_post(::show_staff_post(t, session_.settings, row));
}

void StaffAllocationWindow::previous_staff() { step_staff(-1); }

void StaffAllocationWindow::next_staff() { step_staff(1); }

// The arrows put the staff member before or after the current one into the
// picker, whose choosing shows the member.
void StaffAllocationWindow::step_staff(int step) {
    Timetable& t = session_.timetable;
    // Nothing is done before the picker holds an entry for every staff member, since the entry for
    // current_staff is read from it.
    if (t.staff_count == 0 || staff_picker->count() < t.staff_count) return;
    // At either end the member stays: with current_staff 1, a step of -1 gives clamp(0, 1, n) = 1.
    t.current_staff = static_cast<int16_t>(std::clamp(t.current_staff + step, 1, static_cast<int>(t.staff_count)));
    set_staff_picker_text(staff_picker->itemText(t.current_staff - 1));
}

void StaffAllocationWindow::choose_subject() {
    if (subject_tab_filling) return;
    Timetable& t = session_.timetable;
    // findText gives -1 when the normalized text is not listed, so entry is 0 then and otherwise
    // 1-based.
    const int entry = subject_picker->findText(normalize_designation(subject_picker->currentText())) + 1;
    if (entry == 0) {
        show_subject_post(::show_subject_post(t, session_.settings, 0));
        return;
    }
    t.current_subject = static_cast<int16_t>(entry);
    const int row = first_post_row(t.subject_posts, subject_post_subject, subject_picker->itemText(entry - 1));
    if (row > 0) {
        subject_post_grid->scrollToItem(subject_post_grid->item(row - 1, 1), QAbstractItemView::PositionAtTop);
        show_subject_post(::show_subject_post(t, session_.settings, row));
    } else if (t.subject_posts.has_posts()) {
        show_subject_post(::show_subject_post(t, session_.settings, 0));
    }
}

void StaffAllocationWindow::previous_subject() { step_subject(-1); }

void StaffAllocationWindow::next_subject() { step_subject(1); }

void StaffAllocationWindow::step_subject(int step) {
    Timetable& t = session_.timetable;
    if (t.subject_count == 0) return;
    t.current_subject =
        static_cast<int16_t>(std::clamp(t.current_subject + step, 1, static_cast<int>(t.subject_count)));
    // Unlike step_staff, the picker text comes from the designations, which are 1-based like
    // current_subject.
    set_subject_picker_text(t.subject_designations[t.current_subject]);
}

void StaffAllocationWindow::staff_grid_click() {
    const int row = staff_post_grid->currentRow() + 1;
    if (session_.timetable.staff_posts.has_posts() && row > 0)
        show_staff_post(::show_staff_post(session_.timetable, session_.settings, row));
}

void StaffAllocationWindow::staff_grid_selection_changed() {
    // Posts start at row 1, so with fewer than three rows there is at most one post and only a
    // click shows it; moving the current cell while the tab fills shows nothing.
    if (staff_tab_filling || session_.timetable.staff_posts.row_count() < 3) return;
    staff_grid_click();
}

void StaffAllocationWindow::subject_grid_click() {
    const int row = subject_post_grid->currentRow() + 1;
    if (session_.timetable.subject_posts.has_posts() && row > 0)
        show_subject_post(::show_subject_post(session_.timetable, session_.settings, row));
}

void StaffAllocationWindow::subject_grid_selection_changed() {
    if (subject_tab_filling || session_.timetable.subject_posts.row_count() < 3) return;
    subject_grid_click();
}

void StaffAllocationWindow::staff_sums_click() {
    if (staff_tab_filling || staff_sum_grid->rowCount() == 0) return;
    Timetable& t = session_.timetable;
    // This row is used as it stands as a row of staff_sums, unlike the post grids, whose rows are
    // shifted by one.
    const int row = staff_sum_grid->currentRow();
    if (row < 0 || row >= t.staff_sums.row_count()) return;
    // Column 4 of a sum row holds the staff number; a row without a valid number in 1..picker
    // count is ignored.
    const int staff = to_int(numeric_value(t.staff_sums.cell(row, 4)));
    if (staff <= 0 || staff > staff_picker->count()) return;
    t.current_staff = static_cast<int16_t>(staff);
    set_staff_picker_text(staff_picker->itemText(staff - 1));
}

void StaffAllocationWindow::staff_sums_selection_changed() {
    // With fewer than two sum rows, moving the current cell shows nothing; a click still does.
    if (staff_tab_filling || staff_sum_grid->rowCount() < 2) return;
    staff_sums_click();
}

void StaffAllocationWindow::add_staff_post() {
    // A name typed into the picker that names no one leaves the member shown
    // before current: the post is not given to that member unseen.
    if (find_staff_picker_entry(picker_entries(staff_picker), staff_picker->currentText()) !=
        session_.timetable.current_staff) {
        session_.dialogs.message(QStringLiteral("Välj en person i listan."), QStringLiteral("Lägg till post"),
                                 MessageIcon::Exclamation);
        return;
    }
    StaffPostInput input;
    if (const QListWidgetItem* subject = selected_entry(subject_list)) input.subject = subject->text();
    // The class code is the item's Qt::UserRole data, not its text.
    if (const QListWidgetItem* entry = selected_entry(staff_class_list))
        input.class_code = entry->data(Qt::UserRole).toInt();
    input.minutes = staff_minutes_box->text();
    input.note = staff_note_box->text();
    const StaffPostAdded added = ::add_staff_post(session_, view(), input);
    // The box gets the text that add_staff_post made of it (a time written with "h" as minutes)
    // only when it differs, so an unchanged box emits no textChanged.
    if (staff_minutes_box->text() != added.minutes_text) staff_minutes_box->setText(added.minutes_text);
    show_change(added);
}

void StaffAllocationWindow::remove_staff_post() {
    // The picker text goes along so that only a post of the member shown is removed.
    show_change(::remove_staff_post(session_, view(), staff_picker->currentText()));
}

void StaffAllocationWindow::add_subject_post() {
    // The same check as in add_staff_post: findText gives -1 for an unlisted subject, so the sum
    // is 0 then and never equals a listed current_subject.
    if (subject_picker->findText(normalize_designation(subject_picker->currentText())) + 1 !=
        session_.timetable.current_subject) {
        session_.dialogs.message(QStringLiteral("Välj ett ämne i listan."),
                                 QStringLiteral("Tjänstefördelning, ämnen"), MessageIcon::Exclamation);
        return;
    }
    SubjectPostInput input;
    if (const QListWidgetItem* entry = selected_entry(subject_class_list))
        input.class_code = entry->data(Qt::UserRole).toInt();
    input.planned = planned_minutes_box->text();
    input.staff_entry = subject_staff_box->text();
    input.note = subject_note_box->text();
    const SubjectPostAdded added = ::add_subject_post(session_, view(), input);
    if (planned_minutes_box->text() != added.planned_text) planned_minutes_box->setText(added.planned_text);
    show_change(added);
}

void StaffAllocationWindow::remove_subject_post() {
    show_change(::remove_subject_post(session_, view(), subject_picker->currentText()));
}

void StaffAllocationWindow::copy_condition_phrases() {
    QStringList phrases;
    // Selected phrases are gathered in list order, not in the order they were selected.
    for (int i = 0; i < condition_phrase_list->count(); ++i)
        if (condition_phrase_list->item(i)->isSelected()) phrases << condition_phrase_list->item(i)->text();
    const QString wishes = wish_text_of(wishes_box);
    const QString added = add_condition_phrases(wishes, phrases);
    // The box is set only when phrases were added; its text changes back from CR LF to LF, and
    // setting it runs wish_text_changed, which stores the wishes.
    if (added != wishes) wishes_box->setPlainText(QString(added).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

void StaffAllocationWindow::pick_staff() {
    const Timetable& t = session_.timetable;
    if (t.staff_count == 0) return;
    const PickListRequest request = staff_pick_request(t, subject_staff_box->text());
    // The flag is set before setText, so the text change that the pick list causes happens with it
    // already set.
    returning_from_pick_list = true;
    subject_staff_box->setText(show_pick_list(session_, request));
}

void StaffAllocationWindow::close_window() {
    // Compiling before hiding means the conditions follow the wishes as they stand on every way
    // out, including reject.
    compile_staff_conditions(session_.timetable);
    hide();
}

// Escape and the window's close both go through close_window instead of the dialog's own reject.
void StaffAllocationWindow::reject() { close_window(); }

void StaffAllocationWindow::time_box_entered(QLineEdit* box) {
    const QString lower = box->text().toLower();
    // Only a text with "h" in either case is turned into minutes; plain numbers and other texts
    // stay as typed.
    if (lower.contains(u'h')) box->setText(sign_form(parse_minutes(lower)));
}

void StaffAllocationWindow::service_percent_changed() {
    // While the tab fills, the value is only remembered as the one to put back if a later entry is
    // refused.
    if (staff_tab_filling) {
        service_percent_shown_ = service_percent_box->text();
        return;
    }
    // What the file cannot keep is refused, and the box shows its earlier value.
    if (!is_storable_service_percent(service_percent_box->text())) {
        {
            // The blocker keeps setText from running this handler again with the old value.
            const QSignalBlocker blocker(service_percent_box);
            service_percent_box->setText(service_percent_shown_);
        }
        session_.dialogs.message(service_percent_refusal(), QStringLiteral("Tjänstefördelning"),
                                 MessageIcon::Exclamation);
        return;
    }
    service_percent_shown_ = service_percent_box->text();
    // When storing fails, store_detail has already told of it and the sums are not rebuilt.
    if (!store_detail(StaffDetailField::service_percent, service_percent_box->text())) return;
    Timetable& t = session_.timetable;
    show_staff_sums(rebuild_staff_sums(t, session_.settings, choices().sums_in_hours, t.current_staff));
}

// The text is stored on each change, except while the window fills the tab.
void StaffAllocationWindow::class_teacher_text_changed() {
    if (!staff_tab_filling) store_detail(StaffDetailField::class_teacher_text, class_teacher_box->text());
}

void StaffAllocationWindow::wish_text_changed() {
    if (staff_tab_filling) return;
    const QString wishes = wish_text_of(wishes_box);
    const Timetable& t = session_.timetable;
    // Without a staff member shown nothing is stored.
    if (is_writable_wish_text(wishes) || t.current_staff < 1 || t.current_staff > t.staff_count) {
        store_detail(StaffDetailField::wish_text, wishes);
        return;
    }
    // A line that the file would read as the end of the wishes is refused:
    // the box shows the wishes as they were stored, its cursor where it
    // stood before the change.
    const QString stored =
        QString(staff_wish_text(t, t.current_staff)).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    {
        const QSignalBlocker blocker(wishes_box);
        // Worked example: stored wishes of 10 characters, and a paste of 6 characters leaves 16 in
        // the box with the cursor at 14; changed_by is 6, the cursor goes back to 8, and the clamp
        // keeps it within 0..10.
        const int changed_by = static_cast<int>(wishes_box->toPlainText().size() - stored.size());
        const int cursor = wishes_box->textCursor().position() - changed_by;
        wishes_box->setPlainText(stored);
        QTextCursor at = wishes_box->textCursor();
        at.setPosition(std::clamp(cursor, 0, static_cast<int>(stored.size())));
        wishes_box->setTextCursor(at);
    }
    session_.dialogs.message(wish_text_refusal(), QStringLiteral("Tjänstefördelning"), MessageIcon::Exclamation);
}

// A refused detail is told of once per staff member: detail_limit_reported_ remembers the member
// last told, so every further keystroke for that member stays silent until another member's detail
// is refused.
bool StaffAllocationWindow::store_detail(StaffDetailField field, const QString& text) {
    if (store_staff_detail(session_, field, text)) return true;
    const Timetable& t = session_.timetable;
    if (detail_limit_reported_ != t.current_staff) {
        detail_limit_reported_ = t.current_staff;
        session_.dialogs.message(staff_detail_limit_message(t), QStringLiteral("Tjänstefördelning"),
                                 MessageIcon::Exclamation);
    }
    return false;
}
