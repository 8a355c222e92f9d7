#pragma once

#include "model/collision_index.h"

#include <QString>
#include <array>
#include <cstdint>
#include <vector>

struct Session;

// The working tables of one automatic placement run: which days the subject
// set already uses, how busy each weekday is for the chosen lessons' classes
// and staff, which slots their classes and staff already hold, and the
// unplaced lessons with few places left.

// Days as bits: bit d for day d (1 Monday .. 7 Sunday); bit 0 marks an
// unplaced lesson and no test looks at it.
using DayMask = uint16_t;
constexpr int first_weekday = 1;
constexpr int last_weekday = 5;
constexpr int last_day = 7;
constexpr int no_penalty = 10000;

// Slot flags per entity (class or staff member), day 0..7 and time code 0..289.
class Occupancy {
public:
    explicit Occupancy(int last_entity);
    void flag(int entity, int day, int slot);
    // Flags the slots first..last; those outside the table are left out.
    void flag(int entity, int day, int first, int last);
    // Clears the slot's flag; outside the table nothing.
    void clear(int entity, int day, int slot);
    // False outside the table.
    bool flagged(int entity, int day, int slot) const;
    bool operator==(const Occupancy&) const = default;

private:
    static constexpr int slot_count = 290;
    // The slots of an entity's day as bits, 64 a word.
    static constexpr int words_per_day = (slot_count + 63) / 64;
    static std::size_t word_of(int entity, int day, int slot);
    int entities_;
    std::vector<uint64_t> flags_;
};

// An unplaced lesson with one to four free places, which the advanced
// search tries not to take away.
struct CriticalLesson {
    int lesson = 0;
    int count = 0;
    std::array<std::array<int16_t, 2>, 5> positions{};  // rows 1..count: day, start
};

// One chosen lesson and what the search keeps for it.
struct ChosenLesson {
    int lesson = 0;
    int16_t saved_day = 0;
    int16_t saved_start = 0;
    std::array<int, last_weekday + 1> first_start{};
    // The candidate start of each weekday, 0 none, and the best penalty found there.
    std::array<int, last_weekday + 1> candidate_start{};
    std::array<int, last_weekday + 1> best_penalty{};
    int candidate_count = 0;
};

struct AutoPlaceTables {
    // The subjects of the subject set.
    std::array<bool, 501> in_subject_set{};
    // Days used by the subject set for the chosen lessons' classes, in all and per subject.
    DayMask existing_days = 0;
    std::array<DayMask, 501> subject_days{};
    // Per weekday: positive when the day holds fewer than a fifth of the lessons.
    std::array<int, last_weekday + 1> class_balance{};
    std::array<int, last_weekday + 1> staff_balance{};
    std::vector<CriticalLesson> critical;
    // The slots held, those of the placement occupancy kept with the index
    // (set by fill_tables; it stays as it is while the run searches).
    const Occupancy* class_occupancy = nullptr;
    const Occupancy* staff_occupancy = nullptr;
    // The collision index (set by fill_tables); only days and starts of the
    // chosen lessons change while the run searches, so its code lists hold.
    const CollisionIndex* index = nullptr;
    // Whether the index was in step with the table, days included, when the
    // run began (not held by a caller), so that its placed lessons are the
    // table's.
    bool index_days_in_step = false;
};

// The slots that the placed lessons of tested subjects hold inside the
// placement's time window, for their classes and for their staff, as
// fill_tables used to flag them from the whole table. Kept between runs and
// brought in step through the collision index's change log: only the
// lessons changed since the last run are taken out and entered again.
class PlacementOccupancy {
public:
    // Brings the tables in step with the lesson table. The index is in step
    // with the table; a held one (that may lag it) starts the tables afresh.
    void update(const Session& session, const CollisionIndex& index);
    const Occupancy& classes() const { return class_flags_; }
    const Occupancy& staff() const { return staff_flags_; }
    // Whether the lesson's subject is tested and its class text reads as a
    // number above 0, as the table stood at the last update: the lessons
    // that fill_tables may count.
    bool countable(int lesson) const { return countable_[static_cast<std::size_t>(lesson)] != 0; }

private:
    // What one lesson holds: its day, first and last slot, classes and staff.
    struct Held {
        int day = 0;
        int first = 0;
        int last = -1;
        std::vector<int> classes;
        std::vector<int> staff;
    };
    Held held_by(const Session& session, int lesson) const;
    void enter(const Held& held, int sign);
    void start_afresh(const Session& session);
    void set_countable(const Timetable& t, int lesson);

    const CollisionIndex* index_ = nullptr;
    uint64_t generation_ = 0;
    int lesson_count_ = -1;
    int earliest_ = 0;
    int latest_ = 0;
    std::vector<int8_t> tested_;
    std::vector<Held> held_;
    std::vector<uint8_t> countable_;
    // Per entity, day and slot the number of lessons holding it; the flags mark those above 0.
    std::vector<uint16_t> class_counts_;
    std::vector<uint16_t> staff_counts_;
    Occupancy class_flags_{100};
    Occupancy staff_flags_{200};
};

// The placement occupancy kept with the session's collision index (in step
// with the table), brought in step with the lesson table.
const PlacementOccupancy& placement_occupancy(const Session& session, CollisionIndex& index);

// has_common_code of a lesson's codes of a kind and a text, from the codes
// the index read (in step with the table) wherever they decide it.
class SharesText {
public:
    SharesText(const CollisionIndex& index, CollisionIndex::Kind kind, const QString& text);
    const CollisionIndex::Codes& codes() const { return codes_; }
    CollisionIndex::Kind kind() const { return kind_; }
    // Whether the lesson's codes of the kind (its text given) share a code with the text.
    bool operator()(const QString& lesson_codes, int lesson) const;
    // operator() by the text rule alone.
    bool by_text(const QString& lesson_codes) const;
    // Whether the index read the lesson's codes of the kind as not whole items.
    bool irregular(int lesson) const;

    // Marks the lessons placed on a day (as the index read them) that may
    // share a code with the text, oring in `sure`, or `unsure` for those
    // whose codes of the kind are not whole items; newly as in
    // CollisionIndex::mark_sharing_placed.
    void mark_placed(int8_t sure, int8_t unsure, std::vector<int8_t>& marks, std::vector<int>& newly);
    // operator() of a lesson placed on a day, from the mark that mark_placed
    // gave it: every window of the text counts as sure, so that a lesson of
    // whole codes is marked exactly when one of them stands in the text, and
    // only the others are asked of the text.
    bool placed(const QString& lesson_codes, int8_t mark) const {
        if ((mark & unsure_) != 0) return by_text(lesson_codes);
        return (mark & sure_) != 0;
    }

private:
    const CollisionIndex& index_;
    CollisionIndex::Kind kind_;
    const QString& text_;
    CollisionIndex::Codes codes_;
    int8_t sure_ = 0;
    int8_t unsure_ = 0;
};

// The numbers of the entity codes of a code list, in their order.
std::vector<int> code_numbers(const QString& codes);
void code_numbers(const QString& codes, std::vector<int>& numbers);

// Whether the designation of the subject, blank-framed, occurs in the
// subjects text, compared without regard to case.
std::array<bool, 501> subject_set_of(const Session& session, const QString& subjects_text);

// The day masks, the balances and the critical lessons (advanced search
// only), from one look at every lesson; the occupancy is copied from the
// placement occupancy kept with the index, brought in step by
// placement_occupancy since the table last changed. The chosen lessons are
// unplaced while this runs.
// The index is in step with the table.
void fill_tables(Session& session, CollisionIndex& index, AutoPlaceTables& tables,
                 const std::vector<ChosenLesson>& chosen, const QString& classes_text, const QString& staff_text,
                 int32_t& checks);

// The first start tried on each weekday: the latest start at which the
// lesson with the least break ends before the day's first related lesson of
// its classes, staff or rooms, or at the lunch point when that lesson comes later.
// index_days_in_step as in AutoPlaceTables.
void set_first_starts(const Session& session, const CollisionIndex& index, bool index_days_in_step,
                      std::vector<ChosenLesson>& chosen);
