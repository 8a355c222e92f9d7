#pragma once

#include <QString>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class CollisionIndex;
struct Session;
struct Timetable;

// The one test of whether a lesson may stand at the day and start that its
// row of the lesson table holds: against blocks and the other lessons' staff,
// rooms, classes and students in common weeks, and, on request, against the
// staff lunch rule and the staff members' conditions.

// Bits of the flags argument.
enum PlacementFlags : int {
    // Apply the staff lunch rule and the staff conditions.
    placement_staff_rules = 1,
    // Ask before a staff rule is broken; without placement_listing, report a
    // collision in a message box.
    placement_ask = 2,
    // Give each colliding lesson its reason, for a listing of them.
    placement_listing = 4,
};

struct PlacementCheck {
    // 0 the lesson may stay; a lesson number > 0 it collides with that lesson
    // (the highest-numbered one, or a block it overlaps); -9 a staff rule is
    // broken and the breach was not accepted.
    int16_t status_word = 0;
    // The next start worth trying: 0 none, -1 nothing later on this day, else
    // a time code (the end of the colliding lesson, noon after a forenoon breach).
    int16_t suggested_start = 0;
    // With placement_listing: the colliding lessons carry their reasons in
    // collision_reasons, to be listed.
    bool collisions_marked = false;
};

// Tests the lesson with the flags; the caller has written its day, start and
// length into its row. The status is also left in session.status_word, where
// the collision dialog may clear it when it recalls the colliding lessons.
PlacementCheck check_placement(Session& session, int lesson, int flags);

// check_placement comparing the lesson with every lesson of its day by text,
// without the index: the plain form that the indexed check must agree with.
PlacementCheck check_placement_by_walk(Session& session, int lesson, int flags);

// The session's collision index, first brought in step with the lesson table.
CollisionIndex& collision_index(Session& session);

// The session's collision index as it stands, made when there is none yet.
CollisionIndex& index_as_it_stands(Session& session);

// check_placement of one lesson at many places in a row: what its day and
// start do not change is worked out once, at the first check. Valid while
// only the lesson's own day, start and length change between the checks.
class PlacementChecker {
public:
    // Without the index, every lesson of the day is compared by text. With
    // index_days_in_step the caller vouches that the index's placed lessons
    // are the table's, the lesson's own aside, even while a caller holds it;
    // the checker then finds the lessons in the lesson's way from the
    // index's lists of placed lessons. An index not held is brought in step
    // and read so in any case.
    PlacementChecker(Session& session, int lesson, bool indexed = true, bool index_days_in_step = false);
    ~PlacementChecker();
    PlacementChecker(const PlacementChecker&) = delete;
    PlacementChecker& operator=(const PlacementChecker&) = delete;

    PlacementCheck check(int flags);

private:
    struct Prepared;
    static std::vector<int> rule_staff(const Timetable& t, int lesson);
    Session& session_;
    int lesson_;
    bool indexed_;
    bool index_days_in_step_;
    std::optional<std::vector<int>> rule_staff_;
    std::unique_ptr<Prepared> prepared_;
};

// The scan after opening, which tests each placed lesson only against the
// lessons of its day that overlap it, and stops at the first.
struct CollisionScan {
    // For every lesson (by row, 0 unused), whether check_placement with
    // flags 0 would find it in another lesson's way.
    std::vector<bool> colliding;
    // The status word that check_placement with flags 0 gives the lesson
    // asked for.
    int16_t status_word = 0;
};
// The scan, with the status word of a check of status_lesson (none for 0).
CollisionScan scan_colliding_lessons(Session& session, int status_lesson);
