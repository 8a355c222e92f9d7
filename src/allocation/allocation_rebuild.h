#pragma once

#include "allocation/allocation_fields.h"
#include "allocation/class_lists.h"

#include <QList>
#include <cstdint>
#include <optional>

struct Settings;
struct Timetable;

// The rebuilds of the staff allocation: the derived columns and the order of
// both post grids, the staff lists and sums of the subject posts, the totals
// line, the planned sums (planned_sum_grid) and the staff sums with their deviations
// (staff_sum_grid). They read the current lists and work units, so the derived
// columns follow every change of the lists. What the window then shows comes
// back as an outcome for it to put on screen.

// The allocation window's choices for its sums.
struct AllocationChoices {
    // "Klasser": planned sums per class; else "Ämnen", per subject.
    bool sums_per_class = false;
    // "h": staff sums in hours and minutes; else "min".
    bool sums_in_hours = false;
};

// Where the cursor of the staff-sum grid goes.
struct StaffSumSelection {
    // The row to make current and bring to the top, selected over the
    // visible columns; none leaves the cursor.
    std::optional<int> row;
    // The cursor moves to the hidden column 4, so that no sum shows selected.
    bool hidden = false;
};

// Refills staff_sums: per staff member a row with the teaching sum and its
// deviation from the target, and a second row for non-teaching time when
// there is any. With a staff index, that member's first row is selected.
StaffSumSelection rebuild_staff_sums(Timetable& timetable, const Settings& settings, bool sums_in_hours,
                                     int staff_index);

// The first row of staff_sums that belongs to the staff member; none when
// the member has no row.
std::optional<int> select_staff_sum_row(const Timetable& timetable, int staff_index);

// What the staff tab shows after rebuild_staff_grid.
struct StaffGridOutcome {
    StaffSumSelection sums;
    // The staff-post grid's current row (0 = none) and the row to bring to
    // the top of its view (0 = the view stays).
    int current_row = 0;
    int top_row = 0;
    // The post at the current row in the fields, when there is one.
    std::optional<StaffPostShown> shown;
};

// Rebuilds the staff sums, then the staff-post grid: sort keys, the order
// by StaffPostKey (stable, so equal keys keep their order), the signature on
// the first post of each member, and the class display (the work unit whose
// classes are the key's words, else the key). current_row is the window's
// current row; a pending key makes the last post with that key current and
// brings it into view.
StaffGridOutcome rebuild_staff_grid(Timetable& timetable, const Settings& settings, AllocationChoices choices,
                                    int current_row, std::optional<StaffPostKey> pending = std::nullopt);

// What the subject tab shows after rebuild_subject_grid.
struct SubjectGridOutcome {
    // The row to bring to the top of the view (0 = the view stays); the
    // current row does not move.
    int top_row = 0;
    std::optional<SubjectPostShown> shown;
};

// Rebuilds the subject-post grid from the staff posts in their order (so
// rebuild_staff_grid runs first): sort keys and order, the subject on the
// first post of each subject, the class display, each post's staff list and
// staff sum, the totals line and the planned sums. Without subject posts the
// totals line and the planned sums are empty.
SubjectGridOutcome rebuild_subject_grid(Timetable& timetable, const Settings& settings, AllocationChoices choices,
                                        int current_row, std::optional<SubjectPostKey> pending = std::nullopt);

// The current rows of the window's two post grids, which a rebuild keeps.
struct PostGridRows {
    int staff_post_row = 0;
    int subject_post_row = 0;
};

// The whole allocation rebuilt: the class lists, then both grids.
struct AllocationRebuild {
    QList<ClassListEntry> class_list;
    StaffGridOutcome staff;
    SubjectGridOutcome subjects;
};
AllocationRebuild fill_class_lists(Timetable& timetable, const Settings& settings, AllocationChoices choices = {},
                                   PostGridRows rows = {});

// sign_form of a whole number, without working out its shortest decimals,
// written into a buffer with room for 12 characters; returns the end.
char16_t* put_whole_sign_form(char16_t* out, int32_t value);
