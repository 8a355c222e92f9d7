#pragma once

#include "grid/pick_list.h"
#include "model/week_spec.h"

#include <QString>
#include <array>
#include <vector>

struct Session;

// The quick lesson dialog as logic: one class's lessons of the main
// window's subject on chosen days over a range of weeks, all at one start.
// The window shows and edits QuickLessonFields; everything it does with them
// is here.

// The indexes of the text fields.
enum QuickLessonField : int {
    quick_staff = 0,
    quick_rooms = 1,
    quick_length = 2,
    quick_weeks = 3,
    quick_note = 4,
    quick_time = 5,
};

// The rows of the day boxes: a box's index is its row's base plus its day
// (1 Monday .. 7 Sunday); the base itself is the row's "Alla" box.
constexpr int main_row = 0;
constexpr int first_week_row = 8;
constexpr int last_week_row = 16;

struct QuickLessonFields {
    std::array<QString, 6> texts{};
    std::array<bool, 24> chosen_days{};  // the day boxes, in the rows above
    bool keep_contents = false;          // "Bevara innehåll"
};

// A click on any day box: every row whose "Alla" box is checked gets all
// seven days checked.
void apply_all_boxes(QuickLessonFields& fields);

// The week overview chart's opening: empties the fields and boxes unless
// "Bevara innehåll" is ticked, then writes the weeks.
void prepare_quick_lesson_fields(QuickLessonFields& fields, const QString& weeks);

// One week group of an OK: the row whose boxes give its days and its week text.
struct QuickWeekGroup {
    int row_base = main_row;
    QString weeks;
    bool operator==(const QuickWeekGroup&) const = default;
};

// The first, middle and last week groups of the weeks (n at least 1),
// unchecking the first- or last-week row where it is not used, with the
// information messages of a row equal to the main row.
std::vector<QuickWeekGroup> quick_week_groups(Session& session, QuickLessonFields& fields, const WeekList& weeks);

// OK: validates the fields (messages in a fixed order), builds the week
// groups and creates the lessons for current_class, each tested by
// check_placement as it is written. A refusal of any lesson takes back every
// lesson of the run. Returns the number created (0 after any stop).
int create_quick_lessons(Session& session, QuickLessonFields& fields);

// "Visa lediga": the staff members (rooms with rooms set) that no lesson
// occupies at the fields' time on the chosen days of the chosen weeks, as
// pick-list entries in list order. week_tests counts the week tests made.
struct FreeEntities {
    bool weeks_given = false;  // false: no weeks, the pick list is not shown
    QList<PickListEntry> entries;
    long long week_tests = 0;
};
FreeEntities find_free_entities(Session& session, const QuickLessonFields& fields, bool rooms);

// Offers the free entries in the pick list and writes its answer back into
// the staff (rooms) field. Nothing happens without entries of that kind.
void offer_free_entities(Session& session, QuickLessonFields& fields, bool rooms);

// The class's lessons on the chosen days of the chosen weeks, as time-code
// intervals [start, start + length / 5); empty without weeks.
struct BusyInterval {
    double start = 0;
    double end = 0;
    bool operator==(const BusyInterval&) const = default;
};
std::vector<BusyInterval> class_busy_intervals(const Session& session, const QuickLessonFields& fields);

// The strip's scale: x of a time code on a strip of the width; the full
// hours between the day's start and end; a label's number; the time under x.
// A day without length has no ticks and maps everything to 0.
double strip_x(const Session& session, double time_code, double width);
std::vector<int> strip_hour_ticks(const Session& session);
QString strip_hour_label(int time_code);
QString strip_time_at(const Session& session, double x, double width);

// The caption "Skapa lektion för <class>, <subject>" for the current class and subject.
QString quick_lesson_caption(const Session& session);
