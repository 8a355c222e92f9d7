#pragma once

#include "grid/pick_list.h"
#include "model/lesson_table.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <vector>

struct Session;
struct Settings;

// The lesson selection of the bulk dialog: which lessons its criteria
// name, and, for a permanent deletion, which classes, staff, rooms or weeks
// it takes from lessons that keep others.

// The operation buttons of the dialog; exactly one is chosen.
enum class BulkOperation {
    move_by_days,        // "Flytta"
    copy_by_days,        // "Kopiera"
    move_by_weeks,       // "Flytta"
    copy_by_weeks,       // "Kopiera"
    new_start_day,       // "Sätt ny startdag"
    recall_placements,   // "Återkalla utläggningar"
    recall_rooms,        // "Återkalla salstilldelning"
    recall_staff,        // "Återkalla personal"
    delete_permanently,  // "Ta bort permanent"
    remove_students,     // "Ta bort elever"
};

// What the dialog's fields hold when "OK" is pressed.
struct BulkRequest {
    BulkOperation operation = BulkOperation::recall_placements;
    bool all_lessons = false;
    QString subjects;
    QString staff;             // signatures or work teams
    QString classes;           // classes or work units
    QString rooms;
    bool weeks_shown = false;  // the weeks frame is visible (weekly scheduling)
    QString weeks;             // a week range
    bool weeks_or = false;     // "eller" chosen instead of "och"
    // 1 delete the lesson anyway, 2 take the named parts from it, 3 leave it.
    int part_removal_option = 2;
    int week_removal_option = 2;
    QString day_shift;
    QString week_shift;
    QString start_week;
    QString start_day;     // the day box's text
    QStringList day_list;  // the day box's entries

    bool deleting() const { return operation == BulkOperation::delete_permanently; }
};

// A code list or week text that a deletion leaves a lesson that keeps the rest.
struct PartialRemoval {
    int row = 0;
    TrackedColumn<QString> LessonStore::*texts = nullptr;
    QString kept;
};

struct BulkSelection {
    // 1 for a selected row; rows 0..max_lessons, row 0 unused.
    std::vector<int16_t> selection_marks = std::vector<int16_t>(max_lessons + 1, 0);
    int16_t count = 0;
    // Waiting for the deletion's confirmation, in the order they were found.
    std::vector<PartialRemoval> partial_removals;
};

// A week range: one week code, or two joined by "-".
struct WeekRange {
    int first = 0;
    int last = 0;
};

// The range in the text after trimming; none when it is too long, names a
// week that the calendar does not hold, or runs backwards.
std::optional<WeekRange> read_week_range_filter(const Settings& settings, const QString& text);

// Runs the selection: the lessons that the request's criteria name, the
// summary messages, and cancel_flag (cleared at the start, set when the week
// range is invalid). Returns nothing when the selection failed; otherwise
// also sets selected_count.
std::optional<BulkSelection> select_bulk_lessons(Session& session, const BulkRequest& request, int16_t& selected_count);

// Makes the partial removals that a selection found.
void apply_partial_removals(Session& session, const BulkSelection& selection);

// "Alternativ": asks for a removal option (weeks: the week option) and sets
// it to an answer of 1, 2 or 3; 0 or nothing keeps it, another number is refused.
void ask_removal_option(Session& session, int& option, bool weeks);

// The pick list of a criterion field: 1 classes, 2 staff, 3 rooms; its
// entries are empty when the list is.
PickListRequest bulk_pick_request(const Session& session, int kind, const QString& field_text);
