#include "allocation/allocation_window.h"
#include "allocation/allocation_printouts.h"

#include "model/staff_conditions.h"
#include "model/entity_lists.h"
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
#include <QTableWidget>

#include <algorithm>

namespace {

QListWidgetItem* selected_entry(const QListWidget* list) {
    const QList<QListWidgetItem*> selected = list->selectedItems();
    return selected.isEmpty() ? nullptr : selected.first();
}

QStringList picker_entries(const QComboBox* picker) {
    QStringList entries;
    for (int i = 0; i < picker->count(); ++i) entries << picker->itemText(i);
    return entries;
}

// The wish text as the allocation keeps it, with CR LF between the lines.
QString wish_text_of(const QPlainTextEdit* box) { return box->toPlainText().replace(u'\n', QStringLiteral("\r\n")); }

}  // namespace

AllocationChoices Form8::choices() const { return {Option1->isChecked(), Option3->isChecked()}; }

AllocationView Form8::view() const { return {choices(), {Grid->currentRow() + 1, Grid2->currentRow() + 1}}; }

bool Form8::staff_only() const { return session_.settings.staff_only_mode == 1; }

void Form8::connect_staff_tab() {
    connect(Combo1, &QComboBox::editTextChanged, this, [this] { choose_staff(); });
    connect(Combo1, &QComboBox::activated, this, [this] { choose_staff(); });
    connect(Command1, &QPushButton::clicked, this, [this] { previous_staff(); });
    connect(Command2, &QPushButton::clicked, this, [this] { next_staff(); });
    connect(Grid, &QTableWidget::cellClicked, this, [this] { staff_grid_click(); });
    connect(Grid, &QTableWidget::currentCellChanged, this, [this] { staff_grid_selection_changed(); });
    connect(Grid4, &QTableWidget::cellClicked, this, [this] { staff_sums_click(); });
    connect(Grid4, &QTableWidget::currentCellChanged, this, [this] { staff_sums_selection_changed(); });
    connect(Command10, &QPushButton::clicked, this, [this] { add_staff_post(); });
    connect(Command11, &QPushButton::clicked, this, [this] { remove_staff_post(); });
    connect(Command17, &QPushButton::clicked, this, [this] { copy_condition_phrases(); });
    connect(List6, &QListWidget::itemDoubleClicked, this, [this] { copy_condition_phrases(); });
    connect(Command9, &QPushButton::clicked, Text2, &QLineEdit::clear);
    connect(Command16, &QPushButton::clicked, this, [this] { print_allocation_by_staff(session_); });
    connect(Command7, &QPushButton::clicked, this, [this] { close_window(); });
    connect(Command8, &QPushButton::clicked, this, [this] {
        session_.windows.show_manual_section(QStringLiteral("3.3 Personal"), QStringLiteral("4. Skapa"), 1);
    });
    const auto rebuild_sums = [this] {
        show_staff_sums(rebuild_staff_sums(session_.timetable, session_.settings, choices().sums_in_hours, 0));
    };
    connect(Option3, &QRadioButton::clicked, this, rebuild_sums);
    connect(Option4, &QRadioButton::clicked, this, rebuild_sums);
    connect(Text5, &QLineEdit::returnPressed, this, [this] { time_box_entered(Text5); });
    // In staff-only mode the tab "Personal" cannot be left.
    connect(SSTab1, &QTabWidget::currentChanged, this, [this] {
        if (staff_only()) SSTab1->setCurrentIndex(0);
    });
}

void Form8::connect_subject_tab() {
    connect(Combo2, &QComboBox::editTextChanged, this, [this] { choose_subject(); });
    connect(Combo2, &QComboBox::activated, this, [this] { choose_subject(); });
    connect(Command4, &QPushButton::clicked, this, [this] { previous_subject(); });
    connect(Command12, &QPushButton::clicked, this, [this] { next_subject(); });
    connect(Grid2, &QTableWidget::cellClicked, this, [this] { subject_grid_click(); });
    connect(Grid2, &QTableWidget::currentCellChanged, this, [this] { subject_grid_selection_changed(); });
    connect(Command15, &QPushButton::clicked, this, [this] { add_subject_post(); });
    connect(Command24, &QPushButton::clicked, this, [this] { remove_subject_post(); });
    connect(Command3, &QPushButton::clicked, this, [this] { pick_staff(); });
    connect(Command5, &QPushButton::clicked, Text9, &QLineEdit::clear);
    connect(Command6, &QPushButton::clicked, Text7, &QLineEdit::clear);
    connect(Command14, &QPushButton::clicked, this, [this] { print_allocation_by_subject(session_); });
    connect(Command23, &QPushButton::clicked, this, [this] { close_window(); });
    connect(Command19, &QPushButton::clicked, this, [this] {
        session_.windows.show_manual_section(QStringLiteral("3.2 Ämnen"), QStringLiteral("3.3 Personal"), 1);
    });
    const auto rebuild_subjects = [this] {
        const int row = Grid2->currentRow() + 1;
        show_subject_grid(rebuild_subject_grid(session_.timetable, session_.settings, choices(), row), row);
    };
    connect(Option1, &QRadioButton::clicked, this, rebuild_subjects);
    connect(Option2, &QRadioButton::clicked, this, rebuild_subjects);
    connect(Text1, &QLineEdit::returnPressed, this, [this] { time_box_entered(Text1); });
}

// The detail boxes store every change of their text; the percent box not
// while the window itself fills the staff tab.
void Form8::connect_details() {
    connect(Text3, &QLineEdit::textChanged, this, [this] { service_percent_changed(); });
    connect(Text10, &QLineEdit::textChanged, this, [this] { class_teacher_text_changed(); });
    connect(Text4, &QPlainTextEdit::textChanged, this, [this] { wish_text_changed(); });
}

void Form8::choose_staff() {
    Timetable& t = session_.timetable;
    const QStringList entries = picker_entries(Combo1);
    const int entry = find_staff_picker_entry(entries, Combo1->currentText());
    const auto make_current = [&] {
        const QSignalBlocker blocker(Combo1);
        Combo1->setEditText(entries[entry - 1]);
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
    if (staff_tab_filling) return;
    int row = 0;
    if (entry > 0) {
        make_current();
        row = first_post_row(t.staff_posts, staff_post_signature, t.staff_signatures[entry]);
        if (row > 0) Grid->scrollToItem(Grid->item(row - 1, 1), QAbstractItemView::PositionAtTop);
    }
    show_staff_post(::show_staff_post(t, session_.settings, row));
}

void Form8::previous_staff() { step_staff(-1); }

void Form8::next_staff() { step_staff(1); }

// The arrows put the staff member before or after the current one into the
// picker, whose choosing shows the member.
void Form8::step_staff(int step) {
    Timetable& t = session_.timetable;
    if (t.staff_count == 0 || Combo1->count() < t.staff_count) return;
    t.current_staff = static_cast<int16_t>(std::clamp(t.current_staff + step, 1, static_cast<int>(t.staff_count)));
    set_staff_picker_text(Combo1->itemText(t.current_staff - 1));
}

void Form8::choose_subject() {
    if (subject_tab_filling) return;
    Timetable& t = session_.timetable;
    const int entry = Combo2->findText(normalize_designation(Combo2->currentText())) + 1;
    if (entry == 0) {
        show_subject_post(::show_subject_post(t, session_.settings, 0));
        return;
    }
    t.current_subject = static_cast<int16_t>(entry);
    const int row = first_post_row(t.subject_posts, subject_post_subject, Combo2->itemText(entry - 1));
    if (row > 0) {
        Grid2->scrollToItem(Grid2->item(row - 1, 1), QAbstractItemView::PositionAtTop);
        show_subject_post(::show_subject_post(t, session_.settings, row));
    } else if (t.subject_posts.has_posts()) {
        show_subject_post(::show_subject_post(t, session_.settings, 0));
    }
}

void Form8::previous_subject() { step_subject(-1); }

void Form8::next_subject() { step_subject(1); }

void Form8::step_subject(int step) {
    Timetable& t = session_.timetable;
    if (t.subject_count == 0) return;
    t.current_subject =
        static_cast<int16_t>(std::clamp(t.current_subject + step, 1, static_cast<int>(t.subject_count)));
    set_subject_picker_text(t.subject_designations[t.current_subject]);
}

void Form8::staff_grid_click() {
    const int row = Grid->currentRow() + 1;
    if (session_.timetable.staff_posts.has_posts() && row > 0)
        show_staff_post(::show_staff_post(session_.timetable, session_.settings, row));
}

void Form8::staff_grid_selection_changed() {
    if (staff_tab_filling || session_.timetable.staff_posts.row_count() < 3) return;
    staff_grid_click();
}

void Form8::subject_grid_click() {
    const int row = Grid2->currentRow() + 1;
    if (session_.timetable.subject_posts.has_posts() && row > 0)
        show_subject_post(::show_subject_post(session_.timetable, session_.settings, row));
}

void Form8::subject_grid_selection_changed() {
    if (subject_tab_filling || session_.timetable.subject_posts.row_count() < 3) return;
    subject_grid_click();
}

void Form8::staff_sums_click() {
    if (staff_tab_filling || Grid4->rowCount() == 0) return;
    Timetable& t = session_.timetable;
    const int row = Grid4->currentRow();
    if (row < 0 || row >= t.staff_sums.row_count()) return;
    const int staff = to_int(numeric_value(t.staff_sums.cell(row, 4)));
    if (staff <= 0 || staff > Combo1->count()) return;
    t.current_staff = static_cast<int16_t>(staff);
    set_staff_picker_text(Combo1->itemText(staff - 1));
}

void Form8::staff_sums_selection_changed() {
    if (staff_tab_filling || Grid4->rowCount() < 2) return;
    staff_sums_click();
}

void Form8::add_staff_post() {
    StaffPostInput input;
    if (const QListWidgetItem* subject = selected_entry(List1)) input.subject = subject->text();
    if (const QListWidgetItem* entry = selected_entry(List2)) input.class_code = entry->data(Qt::UserRole).toInt();
    input.minutes = Text5->text();
    input.note = Text2->text();
    const StaffPostAdded added = ::add_staff_post(session_, view(), input);
    if (Text5->text() != added.minutes_text) Text5->setText(added.minutes_text);
    show_change(added);
}

void Form8::remove_staff_post() { show_change(::remove_staff_post(session_, view(), Combo1->currentText())); }

void Form8::add_subject_post() {
    SubjectPostInput input;
    if (const QListWidgetItem* entry = selected_entry(List5)) input.class_code = entry->data(Qt::UserRole).toInt();
    input.planned = Text1->text();
    input.staff_entry = Text9->text();
    input.note = Text7->text();
    const SubjectPostAdded added = ::add_subject_post(session_, view(), input);
    if (Text1->text() != added.planned_text) Text1->setText(added.planned_text);
    show_change(added);
}

void Form8::remove_subject_post() { show_change(::remove_subject_post(session_, view(), Combo2->currentText())); }

void Form8::copy_condition_phrases() {
    QStringList phrases;
    for (int i = 0; i < List6->count(); ++i)
        if (List6->item(i)->isSelected()) phrases << List6->item(i)->text();
    const QString wishes = wish_text_of(Text4);
    const QString added = add_condition_phrases(wishes, phrases);
    if (added != wishes) Text4->setPlainText(QString(added).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

void Form8::pick_staff() {
    const Timetable& t = session_.timetable;
    if (t.staff_count == 0) return;
    const PickListRequest request = staff_pick_request(t, Text9->text());
    returning_from_pick_list = true;
    Text9->setText(show_pick_list(session_, request));
}

void Form8::close_window() {
    compile_staff_conditions(session_.timetable);
    hide();
}

void Form8::reject() { close_window(); }

void Form8::time_box_entered(QLineEdit* box) {
    const QString lower = box->text().toLower();
    if (lower.contains(u'h')) box->setText(sign_form(parse_minutes(lower)));
}

void Form8::service_percent_changed() {
    if (staff_tab_filling) {
        service_percent_shown_ = Text3->text();
        return;
    }
    // What the file cannot keep is refused, and the box shows its earlier value.
    if (!is_storable_service_percent(Text3->text())) {
        {
            const QSignalBlocker blocker(Text3);
            Text3->setText(service_percent_shown_);
        }
        session_.dialogs.message(service_percent_refusal(), QStringLiteral("Tjänstefördelning"),
                                 MessageIcon::Exclamation);
        return;
    }
    service_percent_shown_ = Text3->text();
    if (!store_detail(StaffDetailField::service_percent, Text3->text())) return;
    Timetable& t = session_.timetable;
    show_staff_sums(rebuild_staff_sums(t, session_.settings, choices().sums_in_hours, t.current_staff));
}

void Form8::class_teacher_text_changed() {
    if (!staff_tab_filling) store_detail(StaffDetailField::class_teacher_text, Text10->text());
}

void Form8::wish_text_changed() {
    if (!staff_tab_filling) store_detail(StaffDetailField::wish_text, wish_text_of(Text4));
}

bool Form8::store_detail(StaffDetailField field, const QString& text) {
    if (store_staff_detail(session_, field, text)) return true;
    const Timetable& t = session_.timetable;
    if (detail_limit_reported_ != t.current_staff) {
        detail_limit_reported_ = t.current_staff;
        session_.dialogs.message(staff_detail_limit_message(t), QStringLiteral("Tjänstefördelning"),
                                 MessageIcon::Exclamation);
    }
    return false;
}
