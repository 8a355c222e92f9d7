#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

// The staff allocation of a timetable: staff posts, subject posts, their time
// sums, and per staff member a service percent, a class-teacher text and a
// wish text. The allocation window shows and edits this model.

// A grid of text cells with a fixed number of columns. Grids with a header
// keep it as row 0, so their posts are rows 1 .. row_count() - 1. The cells
// lie row after row in one block, so that a pass over the posts reads them
// in order. Rows taken away stay as storage, their cells empty, for the rows
// added next (a grid is emptied and filled again at every opening).
class TextGrid {
public:
    // The cells of one row, valid until rows are added or removed.
    using Row = std::span<const QString>;

    TextGrid(int columns, QStringList header = {});

    int columns() const { return columns_; }
    int row_count() const { return count_; }
    // Grows with empty rows or cuts down to n rows (1 keeps only a header).
    void set_row_count(int n);
    // The number of rows before the first post: 1 with a header, else 0.
    int header_rows() const { return has_header_ ? 1 : 0; }
    bool has_posts() const { return row_count() > header_rows(); }
    // Empties a grid down to its header row.
    void clear_posts() { set_row_count(header_rows()); }

    QString cell(int row, int column) const { return row_begin(row)[column]; }
    void set_cell(int row, int column, const QString& text) {
        QString& cell = edit_row(row)[column];
        // A cell that holds the text's own storage already is left alone.
        const QString::DataPointer& from = text.data_ptr();
        const QString::DataPointer& to = std::as_const(cell).data_ptr();
        if (to.d != from.d || to.ptr != from.ptr || to.size != from.size) cell = text;
    }
    Row row(int row) const { return Row(row_begin(row), static_cast<std::size_t>(columns_)); }
    // The cells of a row as a list of their own.
    QStringList row_texts(int row) const { return QStringList(row_begin(row), row_begin(row) + columns_); }
    // Adds a row given as one text with the columns separated by TAB characters.
    void add_row(const QString& tab_separated);
    void add_row(QStringList cells);
    // Adds a row of empty cells (null texts) and gives its cells to be filled.
    QString* add_empty_row();
    // The cells of a row to change in place, valid until rows are added or removed.
    QString* edit_row(int row) { return cells_.data() + cell_at(row); }
    void remove_row(int row);
    // Puts the rows from first on in a new order: row first + i takes what
    // row first + order[i] held.
    void reorder_rows(int first, const std::vector<int>& order);
    // Becomes equal to the other grid, of the same columns and header: a
    // cell that shares the other's storage already is left as it is.
    void copy_cells_from(const TextGrid& other);

    bool operator==(const TextGrid& other) const;

private:
    std::size_t cell_at(int row) const { return static_cast<std::size_t>(row) * static_cast<std::size_t>(columns_); }
    const QString* row_begin(int row) const { return cells_.data() + cell_at(row); }

    int columns_;
    bool has_header_;
    int count_ = 0;
    // Row after row; the rows from count_ on are kept storage of null cells.
    std::vector<QString> cells_;
};

// Columns of the staff-post grid.
enum StaffPostColumn : int {
    staff_post_sort_key = 0,
    staff_post_signature_display = 1,
    staff_post_subject = 2,
    staff_post_class_display = 3,
    staff_post_minutes = 4,
    staff_post_note = 5,
    staff_post_class_key = 6,
    staff_post_signature = 7,
};

// Columns of the subject-post grid.
enum SubjectPostColumn : int {
    subject_post_sort_key = 0,
    subject_post_subject_display = 1,
    subject_post_class_display = 2,
    subject_post_planned_minutes = 3,
    subject_post_staff_list = 4,
    subject_post_spare = 5,
    subject_post_staff_sum = 6,
    subject_post_note = 7,
    subject_post_class_key = 8,
    subject_post_subject = 9,
};

struct StaffDetailRecord {
    QString signature;
    QString service_percent;
    QString class_teacher_text;
    QString wish_text;  // lines separated by CR LF
    bool operator==(const StaffDetailRecord&) const = default;
};

constexpr int max_staff_details = 200;

struct StaffAllocation {
    TextGrid staff_posts{8, {"", "Signatur", "Ämne", "Klasser", "Tid", "Noter", "", ""}};
    TextGrid subject_posts{10, {"", "Ämne", "Klasser", "Tid", "Personal", "", "S:a", "Not", "", ""}};
    TextGrid planned_sums{3};
    TextGrid staff_sums{5};
    // The totals line of the subject tab: the planned time of all subject posts.
    QString totals_line;

    std::array<StaffDetailRecord, max_staff_details + 1> staff_details{};
    int16_t staff_detail_count = 0;

    bool operator==(const StaffAllocation&) const = default;
};

// Empties the allocation: no posts, no sums, no totals line, no staff details.
// The grids keep their rows' storage for the next allocation read.
void clear_staff_allocation(StaffAllocation& allocation);

// Makes the allocation equal to the other, each text a copy of the other's;
// a text that shares the other's storage already is left as it is.
void copy_staff_allocation(const StaffAllocation& from, StaffAllocation& into);

// The row 1..staff_detail_count whose signature equals the text; 0 when none.
int find_staff_detail_row(const StaffAllocation& allocation, const QString& signature);
