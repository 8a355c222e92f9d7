#pragma once

#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

struct Session;
struct Timetable;

// The sort orders of the list of unplaced lessons ("Ej utlagda"), chosen by
// unplaced_sort_order, and the default order of every other list.
enum UnplacedSortOrder : int {
    sort_by_subject = 0,          // "Ämne": the default order
    sort_by_staff_count = 1,      // "Antal personal"
    sort_by_collisions = 2,       // "Möjliga kollisioner"
    sort_by_staff_placement = 3,  // "Personals utläggning"
    sort_by_free_positions = 4,   // "Möjliga positioner"
};

// The heading's word for the order: "Sort: ämne" ("Sort: verksamhet" in
// staff-only mode), ...; empty for an order that is none of the five.
QString unplaced_sort_word(int order, bool staff_only);

// Fills unplaced_sort_keys for the order, all lessons at once; order 4's keys
// come lesson by lesson from free_position_key. Returns the staff placement
// figure of each lesson under order 3 (all 0 otherwise).
std::vector<int16_t> compute_unplaced_sort_keys(Session& session, int order);

// Order 2's key of one lesson, as compute_unplaced_sort_keys gives it: 0
// for a placed lesson or one without classes.
int16_t possible_collisions_key(const Timetable& t, int lesson);

// Order 4's key of an unplaced lesson: 6 minus its free positions (at most
// 6), for a lesson with a tested, not working-time subject and classes;
// otherwise 0. Adds the collision checks made to checks.
int16_t free_position_key(Session& session, int lesson, int32_t& checks);

// The number that a code list starts with when it is in the form a file
// gives it (three digits and "X"), as numeric_value reads it; nullopt for
// any other list, which numeric_value itself must read.
inline std::optional<int> file_code_number(const QString& codes) {
    const auto digit = [&](int i) { return codes[i] >= u'0' && codes[i] <= u'9'; };
    if (codes.size() >= 4 && codes[3] == u'X' && digit(0) && digit(1) && digit(2))
        return (codes[0].unicode() - u'0') * 100 + (codes[1].unicode() - u'0') * 10 + (codes[2].unicode() - u'0');
    return std::nullopt;
}

// The listed lessons, given in lesson order, put in the list's order: the
// default order (ascending by subject, first class, or first staff member in
// staff-only mode, and day) unless the list is "Ej utlagda" under orders 1
// to 4 (descending by key; under 3 and 4 more staff first within a key).
// Equal values keep lesson order, so the list stands ordered by value, then lesson.
void order_listed_lessons(const Session& session, std::vector<int>& lessons, int order);
// The value that order_listed_lessons sorts a listed lesson by.
double listed_order_value(const Session& session, int lesson, int order);
