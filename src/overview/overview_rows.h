#pragma once

#include "model/text_helpers.h"
#include "session/overview_state.h"

#include <QString>
#include <array>
#include <cstdint>
#include <unordered_map>
#include <vector>

struct Session;

// What the lesson rows of one rebuild share, each worked out once:
// lesson_week_count of the listed lessons (none an empty row) per week text,
// a designation followed by "...", and each distinct minutes column. Rows
// share these texts instead of each making its own copy.
class WeekCounts {
public:
    int of(const Session& session, int lesson);
    // The designation of index followed by "..." (index within designations).
    const QString& with_more(std::vector<QString>& made, const QString& designation, std::size_t index);
    // The minutes column kept under a key of what it shows; null when none is.
    const QString* minutes(uint64_t key);
    void keep_minutes(uint64_t key, const QString& text);

    std::vector<QString> more_classes;
    std::vector<QString> more_staff;

private:
    std::unordered_map<QString, int, TextHash, std::equal_to<>> counts_;
    // The last lesson asked about and its week text's entry: the list asks
    // for a lesson's count twice in a row, and neighbouring lessons mostly
    // share their week text.
    int last_lesson_ = 0;
    const std::pair<const QString, int>* last_ = nullptr;
    std::unordered_map<uint64_t, QString> minutes_;
    // The columns last found, each in a place given by bits of its key, in
    // front of the map: a list holds few distinct columns.
    struct FoundMinutes {
        uint64_t key = 0;
        const QString* text = nullptr;
    };
    std::array<FoundMinutes, 64> found_minutes_{};
};

// What decides how a lesson row of the list reads.
struct LessonRowStyle {
    // The list of unplaced lessons: the day column shows the weekday mask and
    // the extra column what the sort order gives.
    bool unplaced_list = false;
    int sort_order = 0;
    // The staff placement figure of each lesson under sort order 3.
    const std::vector<int16_t>* staff_figures = nullptr;
    // A requested listing: the extra column shows the collision reason of mark 2.
    bool requested_listing = false;
    // col_class_percent or col_staff_percent when the minutes are weighted; 0 when not.
    int weighting_column = 0;
};

// The row of a listed lesson: number, first class and staff member (with
// "..." when there are more), minutes with their marks, day, extra value.
OverviewRow lesson_row(const Session& session, int lesson, const LessonRowStyle& style, WeekCounts& weeks);
// The same row written over row.
void fill_lesson_row(OverviewRow& row, const Session& session, int lesson, const LessonRowStyle& style,
                     WeekCounts& weeks);

// The minutes column: the length (weighted, with "*"), in weekly
// scheduling preceded by the number of weeks and "*", then "/" for a
// division of classes or staff, parentheses for a subject that is not
// teaching, and " E" for a lesson that adds or removes students.
QString minutes_text(const Session& session, int lesson, int weighting_column, WeekCounts& weeks);

// Monday to Friday as "mtotf", a day without a lesson as "-".
QString weekday_mask_text(int16_t mask);
