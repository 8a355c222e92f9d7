#pragma once

#include "model/tracked_column.h"

#include <QString>
#include <array>
#include <cstdint>
#include <vector>

// The lessons of the open timetable: a table of 16-bit numbers, rows
// 1..lesson_count, columns 1..9 (row 0 and column 0 unused), and the texts of
// each lesson in arrays of the same index. The table and the texts mark what
// non-const access may have written, for the caches kept beside them.

constexpr int max_lessons = 4000;

enum LessonColumn : int {
    col_subject = 1,        // subject index 1..499; 500 a block; 0 an empty row
    col_display_marks = 2,  // run time only: 1 drawn in the upper grid, 2 in the lower
    col_length = 3,         // minutes
    col_day = 4,            // 1 = Monday; 0 = not placed
    col_start = 5,          // start time code
    col_group_code = 6,     // part and scope of a divided lesson; 0 = not divided
    col_lesson_id = 7,
    col_class_percent = 8,
    col_staff_percent = 9,
};

using LessonRow = std::array<int16_t, 10>;

// Where a placed lesson ends, as a fractional time code: start + length / 5.
inline double lesson_end(const LessonRow& row) { return row[col_start] + row[col_length] / 5.0; }

struct LessonStore {
    TrackedColumn<LessonRow> lesson_table = TrackedColumn<LessonRow>(max_lessons + 1, LessonRow{});
    int16_t lesson_count = 0;

    // Texts of each lesson, indexed by its row.
    TrackedColumn<QString> lesson_classes = TrackedColumn<QString>(max_lessons + 1);
    TrackedColumn<QString> lesson_staff = TrackedColumn<QString>(max_lessons + 1);
    TrackedColumn<QString> lesson_rooms = TrackedColumn<QString>(max_lessons + 1);
    TrackedColumn<QString> lesson_notes = TrackedColumn<QString>(max_lessons + 1);
    TrackedColumn<QString> lesson_weeks = TrackedColumn<QString>(max_lessons + 1);
    TrackedColumn<QString> lesson_added_students = TrackedColumn<QString>(max_lessons + 1);
    TrackedColumn<QString> lesson_removed_students = TrackedColumn<QString>(max_lessons + 1);

    // Run time only, never saved: why a lesson collides with the one being
    // placed ("*" for that lesson itself), and why it is in a requested listing.
    std::vector<QString> collision_reasons = std::vector<QString>(max_lessons + 1);
    std::vector<int16_t> listing_marks = std::vector<int16_t>(max_lessons + 1, 0);

    // The text columns above, in one order for passes over all of them.
    std::array<TrackedColumn<QString>*, 7> text_columns() {
        return {&lesson_classes, &lesson_staff,          &lesson_rooms,           &lesson_notes,
                &lesson_weeks,   &lesson_added_students, &lesson_removed_students};
    }
    std::array<const TrackedColumn<QString>*, 7> text_columns() const {
        return {&lesson_classes, &lesson_staff,          &lesson_rooms,           &lesson_notes,
                &lesson_weeks,   &lesson_added_students, &lesson_removed_students};
    }

    bool operator==(const LessonStore&) const = default;
};

// The undo store: 25 entries, row 1 the newest, packed from row 1 down; the
// first row whose lesson is 0 ends the list. The numbers sit in the lesson
// table's own column numbers (0 the lesson, 3 length, 4 day, 5 start), so an
// undo copies columns 3..5 straight back into its lesson's row.
constexpr int undo_capacity = 25;

struct UndoStore {
    std::array<std::array<int16_t, 10>, undo_capacity + 1> undo_table{};
    std::array<QString, undo_capacity + 1> undo_texts{};

    // The current lesson's length, day and start, captured before an action.
    int16_t undo_before_length = 0;
    int16_t undo_before_day = 0;
    int16_t undo_before_start = 0;
    // The lesson of the newest entry; 0 = none.
    int16_t last_undo_lesson = 0;
    // Entries pushed so far, to tell the ones an action pushed from older ones.
    int pushed_undo_entries = 0;

    bool operator==(const UndoStore&) const = default;
};
