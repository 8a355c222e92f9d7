/*
 * Puts the staff allocation window's contents on screen from the session's timetable.
 * refresh_staff_allocation refills the pickers and lists, makes sure a valid staff member and
 * subject are current, then passes the rebuilt grids to show_rebuild, which shows the class lists,
 * then the staff grid, then the subject grid. Tables are filled through fill_table, which keeps
 * existing items and rewrites only changed texts. While a tab's grids or fields are being filled,
 * staff_tab_filling or subject_tab_filling is set through Filling, and pickers are changed with
 * their signals blocked.
 */
#include "allocation/allocation_window.h"

#include "session/session.h"

#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTableWidget>

namespace {

// Sets a flag for one step and gives it back its value afterwards.
class Filling {
public:
    // The earlier value is restored rather than false, so a Filling inside another, as
    // show_staff_post inside show_staff_grid, leaves the flag set until the outer one ends.
    explicit Filling(bool& flag) : flag_(flag), was_(flag) { flag_ = true; }
    ~Filling() { flag_ = was_; }
    Filling(const Filling&) = delete;
    Filling& operator=(const Filling&) = delete;

private:
    bool& flag_;
    bool was_;
};

// The table shows the grid's rows; a grid's header row is the table's header.
void fill_table(QTableWidget* table, const TextGrid& grid) {
    // Grid rows from header_rows() on become table rows from 0: with one header row, grid row 1
    // fills table row 0. setRowCount drops table rows beyond the grid's.
    const int first = grid.header_rows();
    table->setRowCount(grid.row_count() - first);
    for (int row = first; row < grid.row_count(); ++row) {
        for (int c = 0; c < grid.columns(); ++c) {
            // An existing item is kept and gets a new text only when its text differs; a missing
            // item is created.
            QTableWidgetItem* item = table->item(row - first, c);
            if (!item)
                table->setItem(row - first, c, new QTableWidgetItem(grid.cell(row, c)));
            else if (item->text() != grid.cell(row, c))
                item->setText(grid.cell(row, c));
        }
    }
}

// Makes a table row current and selected; none for a row below 0.
void select_table_row(QTableWidget* table, int row) {
    // Callers pass 0-based rows, often a 1-based post row minus one, so post row 0 becomes -1 and
    // clears both the selection and the current item.
    if (row < 0 || row >= table->rowCount()) {
        table->clearSelection();
        table->setCurrentItem(nullptr);
        return;
    }
    table->setCurrentCell(row, 0);
}

// Positions are 1-based: position 3 selects item 2. Positions outside 1..count are passed over,
// and every entry not listed ends deselected.
void select_list_entries(QListWidget* list, const QList<int>& positions) {
    list->clearSelection();
    for (const int p : positions) {
        if (p < 1 || p > list->count()) continue;
        list->item(p - 1)->setSelected(true);
    }
}

void set_line(QLineEdit* box, const QString& text) {
    // The box is left untouched when it already shows the text.
    if (box->text() != text) box->setText(text);
}

void set_picker_entry(QComboBox* picker, int entry) {
    // The entry is 1-based; 0, or one past the list, leaves the picker's text as it is. Signals
    // are blocked, so the new text reaches no picker handler.
    if (entry < 1 || entry > picker->count()) return;
    const QSignalBlocker blocker(picker);
    picker->setEditText(picker->itemText(entry - 1));
}

}  // namespace

void StaffAllocationWindow::show_modally() {
    // A showing always refreshes, also when the pick list's return never came.
    returning_from_pick_list = false;
    exec();
}

void StaffAllocationWindow::refresh_staff_allocation() {
    // The refresh that follows a return from the pick list is skipped once and the flag cleared,
    // so the next refresh runs in full.
    if (returning_from_pick_list) {
        returning_from_pick_list = false;
        return;
    }
    Timetable& t = session_.timetable;
    {
        // Refilled with signals blocked, so clearing and adding entries trigger no picker handler.
        const QSignalBlocker blocker(staff_picker);
        staff_picker->clear();
        staff_picker->addItems(staff_picker_entries(t));
    }
    // A current staff member outside 1..staff_count becomes the first; set_staff_picker_text then
    // calls choose_staff for it.
    if (t.current_staff <= 0 || t.current_staff > t.staff_count) t.current_staff = 1;
    set_staff_picker_text(t.staff_signatures[t.current_staff]);
    // With staff only, the first tab is shown and every staff-only control disabled; sums,
    // subjects and grids are not refilled.
    if (staff_only()) {
        tabs->setCurrentIndex(0);
        enable_staff_only_controls(false);
        return;
    }
    tabs->setCurrentIndex(1);
    enable_staff_only_controls(true);
    for (QFrame* row :
         {staff_quick_picks_upper, staff_quick_picks_lower, subject_quick_picks_upper, subject_quick_picks_lower})
        row->findChild<QFrame*>(QStringLiteral("divider"))->show();
    show_staff_sums(rebuild_staff_sums(t, session_.settings, choices().sums_in_hours, 0));

    QStringList subjects;
    // Designations 1..subject_count in order feed both the subject picker and subject_list, so a
    // subject's index is its entry position in each.
    for (int j = 1; j <= t.subject_count; ++j) subjects << t.subject_designations[j];
    {
        const QSignalBlocker blocker(subject_picker);
        subject_picker->clear();
        subject_picker->addItems(subjects);
    }
    // A current subject that is not listed becomes the first, or 0 when there are no subjects.
    if (!t.current_subject_listed()) t.current_subject = t.subject_count > 0 ? 1 : 0;
    set_subject_picker_text(t.subject_designations[t.current_subject]);
    subject_list->clear();
    subject_list->addItems(subjects);
    show_rebuild(fill_class_lists(t, session_.settings, choices(), view().rows));
    // The window outlives the timetable: a caption of one opened before does not stay.
    const QString& caption = session_.settings.class_teacher_label;
    class_teacher_label->setText(caption.isEmpty() ? class_teacher_caption : caption);
}

void StaffAllocationWindow::enable_staff_only_controls(bool enabled) {
    // Each control in this list follows the one flag; controls not listed keep their state.
    QWidget* const controls[] = {service_percent_label,
                                 class_teacher_label,
                                 staff_note_label,
                                 staff_sums_label,
                                 staff_classes_label,
                                 staff_time_label,
                                 subjects_label,
                                 add_staff_post_button,
                                 remove_staff_post_button,
                                 print_by_staff_button,
                                 subject_list,
                                 staff_class_list,
                                 staff_post_grid,
                                 staff_sum_grid,
                                 staff_quick_picks_upper,
                                 staff_quick_picks_lower,
                                 staff_note_box,
                                 service_percent_box,
                                 staff_minutes_box,
                                 class_teacher_box,
                                 staff_sums_in_hours_option,
                                 staff_sums_in_minutes_option};
    for (QWidget* control : controls) control->setEnabled(enabled);
}

// The text is set with signals blocked, and choose_staff is then called once directly instead of
// through the picker's signal.
void StaffAllocationWindow::set_staff_picker_text(const QString& text) {
    {
        const QSignalBlocker blocker(staff_picker);
        staff_picker->setEditText(text);
    }
    choose_staff();
}

void StaffAllocationWindow::set_subject_picker_text(const QString& text) {
    {
        const QSignalBlocker blocker(subject_picker);
        subject_picker->setEditText(text);
    }
    choose_subject();
}

void StaffAllocationWindow::show_staff_sums(const StaffSumSelection& selection) {
    // Held for the whole function, so the flag stays set while the table is filled and its row
    // selected.
    const Filling filling(staff_tab_filling);
    fill_table(staff_sum_grid, session_.timetable.staff_sums);
    // The selection's row is already a 0-based table row and is selected and scrolled to the top;
    // hidden without a row clears the selection; neither leaves it as it was.
    if (selection.row) {
        select_table_row(staff_sum_grid, *selection.row);
        staff_sum_grid->scrollToItem(staff_sum_grid->item(*selection.row, 0), QAbstractItemView::PositionAtTop);
    } else if (selection.hidden) {
        select_table_row(staff_sum_grid, -1);
    }
}

void StaffAllocationWindow::show_staff_grid(const StaffGridOutcome& outcome) {
    // The sums are shown first under their own Filling; this Filling then lasts through
    // show_staff_post, which nests its own.
    show_staff_sums(outcome.sums);
    const Filling filling(staff_tab_filling);
    fill_table(staff_post_grid, session_.timetable.staff_posts);
    // current_row and top_row are 1-based post rows, so 0 selects nothing and does not scroll;
    // scrolling targets column 1.
    select_table_row(staff_post_grid, outcome.current_row - 1);
    if (outcome.top_row > 0)
        staff_post_grid->scrollToItem(staff_post_grid->item(outcome.top_row - 1, 1), QAbstractItemView::PositionAtTop);
    if (outcome.shown) show_staff_post(*outcome.shown);
}

void StaffAllocationWindow::show_subject_grid(const SubjectGridOutcome& outcome, int current_row) {
    const Filling filling(subject_tab_filling);
    const Timetable& t = session_.timetable;
    fill_table(subject_post_grid, t.subject_posts);
    fill_table(planned_sum_grid, t.planned_sums);
    // The totals are kept with CR LF; the label gets LF.
    totals_label->setText(QString(t.totals_line).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    select_table_row(subject_post_grid, current_row - 1);
    if (outcome.top_row > 0)
        subject_post_grid->scrollToItem(subject_post_grid->item(outcome.top_row - 1, 1),
                                        QAbstractItemView::PositionAtTop);
    if (outcome.shown) show_subject_post(*outcome.shown);
}

void StaffAllocationWindow::show_rebuild(const AllocationRebuild& rebuild) {
    fill_class_list(staff_class_list, rebuild.class_list);
    fill_class_list(subject_class_list, rebuild.class_list);
    show_staff_grid(rebuild.staff);
    // The subject grid's selected row comes from the shown subject post, or 0 when there is none.
    show_subject_grid(rebuild.subjects, rebuild.subjects.shown ? rebuild.subjects.shown->row : 0);
}

void StaffAllocationWindow::show_change(const PostChange& change) {
    // An unchanged post leaves both grids as they are.
    if (!change.changed) return;
    show_staff_grid(change.staff);
    show_subject_grid(change.subjects, change.rows.subject_post_row);
}

void StaffAllocationWindow::fill_class_list(QListWidget* list, const QList<ClassListEntry>& entries) {
    list->clear();
    for (const ClassListEntry& entry : entries) {
        auto* item = new QListWidgetItem(entry.text, list);
        // Each item keeps its class code under Qt::UserRole beside its text.
        item->setData(Qt::UserRole, entry.code);
    }
}

void StaffAllocationWindow::show_staff_details(const StaffDetailsShown& details) {
    set_line(service_percent_box, details.service_percent);
    set_line(class_teacher_box, details.class_teacher_text);
    // Wishes are kept with CR LF; the text edit gets LF, and its text is replaced only when it
    // differs.
    const QString wishes = QString(details.wish_text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    if (wishes_box->toPlainText() != wishes) wishes_box->setPlainText(wishes);
}

void StaffAllocationWindow::show_staff_post(const StaffPostShown& shown) {
    {
        // The flag covers the details, both grid selections and the picker; the subject and class
        // lists and the minutes and note boxes are set after it is restored.
        const Filling filling(staff_tab_filling);
        show_staff_details(shown.details);
        if (shown.row > 0) select_table_row(staff_post_grid, shown.row - 1);
        if (shown.staff_sum_row) {
            select_table_row(staff_sum_grid, *shown.staff_sum_row);
            staff_sum_grid->scrollToItem(staff_sum_grid->item(*shown.staff_sum_row, 0),
                                         QAbstractItemView::PositionAtTop);
        }
        set_picker_entry(staff_picker, shown.picker_entry);
    }
    select_list_entries(subject_list, shown.subject_entries);
    select_list_entries(staff_class_list, shown.class_entries);
    set_line(staff_minutes_box, shown.minutes);
    set_line(staff_note_box, shown.note);
}

void StaffAllocationWindow::show_subject_post(const SubjectPostShown& shown) {
    // With row 0 the grid selection and the picker are left alone, but the class list and the
    // boxes are still set from the shown values, which empties them for a default
    // SubjectPostShown.
    if (shown.row > 0) {
        const Filling filling(subject_tab_filling);
        select_table_row(subject_post_grid, shown.row - 1);
        set_picker_entry(subject_picker, shown.picker_entry);
    }
    select_list_entries(subject_class_list, shown.class_entries);
    set_line(planned_minutes_box, shown.planned_minutes);
    set_line(subject_staff_box, shown.staff_list);
    set_line(subject_note_box, shown.note);
}
