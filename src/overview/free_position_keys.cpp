/*
 * Keeps each lesson's free-position key across rebuilds and drops only the keys that a change
 * could affect. begin() compares a snapshot of the settings, entity lists, student data and
 * collision switches with the session. It then replays the collision index's change log since the
 * generation it last saw, and key() computes any missing key on demand. begin() has to run before
 * key() in each rebuild, so that stale keys are cleared first.
 */
#include "overview/free_position_keys.h"

#include "model/collision_index.h"
#include "overview/unplaced_order.h"
#include "placement_rules/collision_check.h"
#include "session/session.h"

#include <algorithm>
#include <map>

namespace {

// Marks a lesson whose key must be computed; kept keys are never below 0.
constexpr int16_t unknown = -1;

}  // namespace

// What the keys depend on besides the lessons.
struct FreePositionKeys::State {
    Settings settings;
    EntityLists lists;
    StudentData students;
    bool collision_check_disabled, room_collisions_unchecked, student_collisions_unchecked;

    // Copies what, besides the lessons, decides the keys, so that holds_for() can later tell
    // whether any of it changed.
    explicit State(const Session& s)
        : settings(s.settings),
          lists(s.timetable),
          students(s.timetable),
          collision_check_disabled(s.view.collision_check_disabled),
          room_collisions_unchecked(s.view.room_collisions_unchecked),
          student_collisions_unchecked(s.view.student_collisions_unchecked) {}

    bool holds_for(const Session& s) const {
        return collision_check_disabled == s.view.collision_check_disabled &&
               room_collisions_unchecked == s.view.room_collisions_unchecked &&
               student_collisions_unchecked == s.view.student_collisions_unchecked && settings == s.settings &&
               lists == static_cast<const EntityLists&>(s.timetable) &&
               students == static_cast<const StudentData&>(s.timetable);
    }
};

// One slot per lesson number up to max_lessons, so lessons index it directly.
FreePositionKeys::FreePositionKeys() : kept_(max_lessons + 1, unknown) {}

FreePositionKeys::~FreePositionKeys() = default;

void FreePositionKeys::forget_all() { std::fill(kept_.begin(), kept_.end(), unknown); }

void FreePositionKeys::begin(Session& session) {
    const CollisionIndex& index = collision_index(session);
    const Timetable& t = session.timetable;
    // Every key is dropped when there is no snapshot, when the snapshot no longer matches, or when
    // the index's floor lies past the generation last seen.
    if (!state_ || !state_->holds_for(session) || index.floor() > generation_) {
        forget_all();
        state_ = std::make_unique<State>(session);
    } else {
        // A lesson tried at many places is logged at each; its codes and
        // students, which decide whom it can meet, are tested once.
        std::map<int, std::vector<CollisionIndex::Lesson>> tested;
        for (const CollisionIndex::Change& change : index.changes()) {
            if (change.generation <= generation_) continue;
            const int changed = change.lesson;
            // A block lesson, before or after the change, makes every key suspect.
            if (change.was_block || (changed <= t.lesson_count && t.lesson_table[changed][col_subject] == block_subject)) {
                forget_all();
                break;
            }
            kept_[changed] = unknown;
            auto& seen = tested[changed];
            // A lesson's present form is tested once per begin, however many changes it logged.
            if (seen.empty()) {
                seen.push_back(index.lesson(changed));
                forget_related(index, seen.back());
            }
            const CollisionIndex::Lesson before = change.before;
            // Earlier forms that were already tested are skipped.
            if (std::any_of(seen.begin(), seen.end(), [&](const auto& l) { return l == before; })) continue;
            seen.push_back(before);
            forget_related(index, before);
        }
    }
    // Later calls read only the changes newer than this generation.
    generation_ = index.generation();
}

void FreePositionKeys::forget_related(const CollisionIndex& index, const CollisionIndex::Lesson& changed) {
    for (int lesson = 1; lesson < static_cast<int>(kept_.size()); ++lesson)
        if (kept_[lesson] != unknown && CollisionIndex::related(index.lesson(lesson), changed)) kept_[lesson] = unknown;
}

int16_t FreePositionKeys::key(Session& session, int lesson, int32_t& checks) {
    int16_t& kept = kept_[lesson];
    // checks grows only when the key is computed.
    if (kept == unknown) kept = free_position_key(session, lesson, checks);
    return kept;
}

FreePositionKeys& free_position_keys(Session& session) {
    if (!session.free_position_keys) session.free_position_keys = std::make_shared<FreePositionKeys>();
    return *session.free_position_keys;
}
