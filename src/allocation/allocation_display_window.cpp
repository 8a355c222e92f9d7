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
    const int first = grid.header_rows();
    table->setRowCount(grid.row_count() - first);
    for (int row = first; row < grid.row_count(); ++row) {
        for (int c = 0; c < grid.columns(); ++c) {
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
    if (row < 0 || row >= table->rowCount()) {
        table->clearSelection();
        table->setCurrentItem(nullptr);
        return;
    }
    table->setCurrentCell(row, 0);
}

void select_list_entries(QListWidget* list, const QList<int>& positions) {
    list->clearSelection();
    for (const int p : positions) {
        if (p < 1 || p > list->count()) continue;
        list->item(p - 1)->setSelected(true);
    }
}

void set_line(QLineEdit* box, const QString& text) {
    if (box->text() != text) box->setText(text);
}

void set_picker_entry(QComboBox* picker, int entry) {
    if (entry < 1 || entry > picker->count()) return;
    const QSignalBlocker blocker(picker);
    picker->setEditText(picker->itemText(entry - 1));
}

}  // namespace

void Form8::show_modally() {
    // A showing always refreshes, also when the pick list's return never came.
    returning_from_pick_list = false;
    exec();
}

void Form8::refresh_staff_allocation() {
    if (returning_from_pick_list) {
        returning_from_pick_list = false;
        return;
    }
    Timetable& t = session_.timetable;
    {
        const QSignalBlocker blocker(Combo1);
        Combo1->clear();
        Combo1->addItems(staff_picker_entries(t));
    }
    if (t.current_staff <= 0 || t.current_staff > t.staff_count) t.current_staff = 1;
    set_staff_picker_text(t.staff_signatures[t.current_staff]);
    if (staff_only()) {
        SSTab1->setCurrentIndex(0);
        enable_staff_only_controls(false);
        return;
    }
    SSTab1->setCurrentIndex(1);
    enable_staff_only_controls(true);
    for (QFrame* row : {Picture1, Picture2, Picture3, Picture4})
        row->findChild<QFrame*>(QStringLiteral("divider"))->show();
    show_staff_sums(rebuild_staff_sums(t, session_.settings, choices().sums_in_hours, 0));

    QStringList subjects;
    for (int j = 1; j <= t.subject_count; ++j) subjects << t.subject_designations[j];
    {
        const QSignalBlocker blocker(Combo2);
        Combo2->clear();
        Combo2->addItems(subjects);
    }
    if (t.current_subject <= 0 || t.current_subject > t.subject_count) t.current_subject = 1;
    set_subject_picker_text(t.subject_designations[t.current_subject]);
    List1->clear();
    List1->addItems(subjects);
    show_rebuild(fill_class_lists(t, session_.settings, choices(), view().rows));
    if (!session_.settings.class_teacher_label.isEmpty()) Label2->setText(session_.settings.class_teacher_label);
}

void Form8::enable_staff_only_controls(bool enabled) {
    QWidget* const controls[] = {Label1,    Label2,    Label3, Label7, Label20, Label21, Label22,  Command10,
                                 Command11, Command16, List1,  List2,  Grid,    Grid4,   Picture1, Picture2,
                                 Text2,     Text3,     Text5,  Text10, Option3, Option4};
    for (QWidget* control : controls) control->setEnabled(enabled);
}

void Form8::set_staff_picker_text(const QString& text) {
    {
        const QSignalBlocker blocker(Combo1);
        Combo1->setEditText(text);
    }
    choose_staff();
}

void Form8::set_subject_picker_text(const QString& text) {
    {
        const QSignalBlocker blocker(Combo2);
        Combo2->setEditText(text);
    }
    choose_subject();
}

void Form8::show_staff_sums(const StaffSumSelection& selection) {
    const Filling filling(staff_tab_filling);
    fill_table(Grid4, session_.timetable.staff_sums);
    if (selection.row) {
        select_table_row(Grid4, *selection.row);
        Grid4->scrollToItem(Grid4->item(*selection.row, 0), QAbstractItemView::PositionAtTop);
    } else if (selection.hidden) {
        select_table_row(Grid4, -1);
    }
}

void Form8::show_staff_grid(const StaffGridOutcome& outcome) {
    show_staff_sums(outcome.sums);
    const Filling filling(staff_tab_filling);
    fill_table(Grid, session_.timetable.staff_posts);
    select_table_row(Grid, outcome.current_row - 1);
    if (outcome.top_row > 0) Grid->scrollToItem(Grid->item(outcome.top_row - 1, 1), QAbstractItemView::PositionAtTop);
    if (outcome.shown) show_staff_post(*outcome.shown);
}

void Form8::show_subject_grid(const SubjectGridOutcome& outcome, int current_row) {
    const Filling filling(subject_tab_filling);
    const Timetable& t = session_.timetable;
    fill_table(Grid2, t.subject_posts);
    fill_table(Grid3, t.planned_sums);
    Label16->setText(QString(t.totals_line).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    select_table_row(Grid2, current_row - 1);
    if (outcome.top_row > 0) Grid2->scrollToItem(Grid2->item(outcome.top_row - 1, 1), QAbstractItemView::PositionAtTop);
    if (outcome.shown) show_subject_post(*outcome.shown);
}

void Form8::show_rebuild(const AllocationRebuild& rebuild) {
    fill_class_list(List2, rebuild.class_list);
    fill_class_list(List5, rebuild.class_list);
    show_staff_grid(rebuild.staff);
    show_subject_grid(rebuild.subjects, rebuild.subjects.shown ? rebuild.subjects.shown->row : 0);
}

void Form8::show_change(const PostChange& change) {
    if (!change.changed) return;
    show_staff_grid(change.staff);
    show_subject_grid(change.subjects, change.rows.subject_post_row);
}

void Form8::fill_class_list(QListWidget* list, const QList<ClassListEntry>& entries) {
    list->clear();
    for (const ClassListEntry& entry : entries) {
        auto* item = new QListWidgetItem(entry.text, list);
        item->setData(Qt::UserRole, entry.code);
    }
}

void Form8::show_staff_details(const StaffDetailsShown& details) {
    set_line(Text3, details.service_percent);
    set_line(Text10, details.class_teacher_text);
    const QString wishes = QString(details.wish_text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    if (Text4->toPlainText() != wishes) Text4->setPlainText(wishes);
}

void Form8::show_staff_post(const StaffPostShown& shown) {
    {
        const Filling filling(staff_tab_filling);
        show_staff_details(shown.details);
        if (shown.row > 0) select_table_row(Grid, shown.row - 1);
        if (shown.staff_sum_row) {
            select_table_row(Grid4, *shown.staff_sum_row);
            Grid4->scrollToItem(Grid4->item(*shown.staff_sum_row, 0), QAbstractItemView::PositionAtTop);
        }
        set_picker_entry(Combo1, shown.picker_entry);
    }
    select_list_entries(List1, shown.subject_entries);
    select_list_entries(List2, shown.class_entries);
    set_line(Text5, shown.minutes);
    set_line(Text2, shown.note);
}

void Form8::show_subject_post(const SubjectPostShown& shown) {
    if (shown.row > 0) {
        const Filling filling(subject_tab_filling);
        select_table_row(Grid2, shown.row - 1);
        set_picker_entry(Combo2, shown.picker_entry);
    }
    select_list_entries(List5, shown.class_entries);
    set_line(Text1, shown.planned_minutes);
    set_line(Text9, shown.staff_list);
    set_line(Text7, shown.note);
}
