/*
 * Counts, per staff index, the qualifying lessons and how many of them are placed. It then
 * searches for combinations of candidate lessons, one per class position, that share no class,
 * staff or room index. The constructor turns each candidate into index lists and notes which
 * positions its classes cover. step() moves a depth-first search one choice forward or back, and
 * keeps the per-position candidate numbers and use flags between calls. When every position is
 * filled or covered, score() measures how far each staff member falls behind an even share of
 * placed lessons and keeps the lowest combination.
 */
#include "overview/class_cross_search.h"

#include "model/text_helpers.h"
#include "model/timetable.h"

#include <algorithm>

namespace {

constexpr int code_limit = 1000;  // an entity code names an index below this

// The indexes that a code list names, code 0 left out.
std::vector<int16_t> code_indexes(const QString& codes) {
    std::vector<int16_t> indexes;
    // Steps four characters at a time; a trailing piece shorter than four is ignored.
    for (qsizetype i = 0; i + 4 <= codes.size(); i += 4) {
        const int index = entity_code_index(codes.mid(i, 4));
        // Only indexes 1..999 are kept, so each one can address the code_limit-sized use vectors
        // directly.
        if (index > 0 && index < code_limit) indexes.push_back(static_cast<int16_t>(index));
    }
    return indexes;
}

bool any_in_use(const std::vector<int16_t>& indexes, const std::vector<uint8_t>& use) {
    // A nonzero flag at any of the indexes means an already chosen lesson holds that index.
    return std::any_of(indexes.begin(), indexes.end(), [&](int16_t i) { return use[i] != 0; });
}

void mark(const std::vector<int16_t>& indexes, std::vector<uint8_t>& use, uint8_t value) {
    for (const int16_t i : indexes) use[i] = value;
}

}  // namespace

StaffFigures count_staff_figures(const Timetable& t) {
    StaffFigures f;
    for (int lesson = 1; lesson <= t.lesson_count; ++lesson) {
        const LessonRow& row = t.lesson_table[lesson];
        // Lessons without a subject, or whose class or staff text yields no positive index, count
        // for nobody.
        if (row[col_subject] < 1 || entity_code_index(t.lesson_classes[lesson]) <= 0 ||
            entity_code_index(t.lesson_staff[lesson]) <= 0)
            continue;
        const QString& staff = t.lesson_staff[lesson];
        for (qsizetype i = 0; i + 4 <= staff.size(); i += 4) {
            const int s = entity_code_index(staff.mid(i, 4));
            // Indexes 0..200 fit the 201-entry arrays; index 0 is counted here, but score() starts
            // at 1.
            if (s < 0 || s > 200) continue;
            // Example: a lesson taught by staff 3 and 5 and placed on day 2 adds 1 to total and to
            // placed for both members, and 2 to T and to P.
            ++f.total[s];
            ++f.T;
            if (row[col_day] > 0) {
                ++f.placed[s];
                ++f.P;
            }
        }
    }
    return f;
}

ClassCrossSearch::ClassCrossSearch(const Timetable& t, const StaffFigures& figures,
                                   const std::vector<int16_t>& classes,
                                   const std::vector<std::vector<int16_t>>& candidates)
    : figures_(figures), staff_count_(std::min<int>(t.staff_count, 200)), lists_(classes.size()),
      number_(classes.size(), 1), chosen_(classes.size(), 0), class_use_(code_limit), staff_use_(code_limit),
      room_use_(code_limit) {
    // Candidate lists beyond the number of classes are ignored; a position without a list keeps an
    // empty one, so the search always backs up there.
    for (std::size_t p = 0; p < candidates.size() && p < classes.size(); ++p) {
        for (const int16_t lesson : candidates[p]) {
            Candidate c;
            c.lesson = lesson;
            c.classes = code_indexes(t.lesson_classes[lesson]);
            c.staff = code_indexes(t.lesson_staff[lesson]);
            c.rooms = code_indexes(t.lesson_rooms[lesson]);
            c.staff_code_count = std::max<int32_t>(1, static_cast<int32_t>(t.lesson_staff[lesson].size() / 4));
            // The positions include p itself and every other position whose class the lesson also
            // holds; choose() uses them to cover the later ones.
            for (std::size_t q = 0; q < classes.size(); ++q)
                if (std::find(c.classes.begin(), c.classes.end(), classes[q]) != c.classes.end())
                    c.positions.push_back(static_cast<int>(q));
            lists_[p].push_back(static_cast<int>(entries_.size()));
            entries_.push_back(std::move(c));
        }
    }
    // With no classes, or no candidate for the first position, there is no round to run.
    complete_ = classes.empty() || lists_[0].empty();
}

bool ClassCrossSearch::run(const std::function<bool()>& cancelled) {
    while (!complete_) {
        // The callback is asked before each step, so after a cancel the search can be resumed by
        // another run or step.
        if (cancelled && cancelled()) return true;
        step();
    }
    return false;
}

void ClassCrossSearch::step() {
    if (complete_) return;
    const int n = static_cast<int>(lists_.size());
    // Positions covered by an earlier chosen lesson need no lesson of their own and are skipped;
    // each next position starts again from candidate 1.
    while (depth_ < n && chosen_[depth_] < 0) {
        ++depth_;
        if (depth_ < n) number_[depth_] = 1;
    }
    // Every position is filled or covered: score this combination, then back up to look for the
    // next one.
    if (depth_ >= n) {
        score();
        if (!complete_) back_up();
        return;
    }
    const std::vector<int>& list = lists_[depth_];
    for (;;) {
        const int number = number_[depth_];
        if (number > static_cast<int>(list.size())) {
            back_up();
            return;
        }
        // Candidate numbers count from 1.
        const Candidate& c = entries_[list[number - 1]];
        if (!conflicts(c)) {
            choose(depth_, c);
            ++depth_;
            if (depth_ < n) number_[depth_] = 1;
            return;
        }
        ++number_[depth_];
        // In round k no position goes past candidate k.
        if (number_[depth_] > static_cast<int>(list.size()) || number_[depth_] > k_) {
            back_up();
            return;
        }
    }
}

bool ClassCrossSearch::conflicts(const Candidate& c) const {
    return any_in_use(c.classes, class_use_) || any_in_use(c.staff, staff_use_) || any_in_use(c.rooms, room_use_);
}

void ClassCrossSearch::choose(int position, const Candidate& c) {
    // The entry index is recovered from c's address, so c must be an element of entries_; it is
    // stored plus 1 so that 0 can mean none.
    const int entry = static_cast<int>(&c - entries_.data());
    chosen_[position] = entry + 1;
    for (const int q : c.positions)
        if (q > position && chosen_[q] == 0) chosen_[q] = -(entry + 1);
    // These are flags, not counters: conflicts() keeps chosen lessons from sharing an index, so
    // release() can clear them outright.
    mark(c.classes, class_use_, 1);
    mark(c.staff, staff_use_, 1);
    mark(c.rooms, room_use_, 1);
    chosen_staff_codes_ += c.staff_code_count;
}

void ClassCrossSearch::release(int position) {
    const int entry = chosen_[position] - 1;
    const Candidate& c = entries_[entry];
    chosen_[position] = 0;
    for (const int q : c.positions)
        if (chosen_[q] == -(entry + 1)) chosen_[q] = 0;
    mark(c.classes, class_use_, 0);
    mark(c.staff, staff_use_, 0);
    mark(c.rooms, room_use_, 0);
    chosen_staff_codes_ -= c.staff_code_count;
}

// Backing up: from the first position the next round starts; from a deeper
// one the nearest position above that holds its own lesson releases it and
// tries its next candidate, as long as it has one within the round.
void ClassCrossSearch::back_up() {
    for (;;) {
        if (depth_ == 0) {
            restart_round();
            return;
        }
        int q = depth_ - 1;
        while (q > 0 && chosen_[q] <= 0) --q;
        depth_ = q;
        // Position 0 holds nothing, so the loop backs up again, which now restarts the round.
        if (chosen_[q] <= 0) continue;
        release(q);
        ++number_[q];
        // Example: in round 3, a position at candidate 3 moves to 4, which exceeds k, so the loop
        // backs up further. At position 0, number k always moves past k, so the round ends there.
        if (number_[q] <= static_cast<int>(lists_[q].size()) && number_[q] <= k_) return;
    }
}

void ClassCrossSearch::restart_round() {
    ++k_;
    // Rounds end once k exceeds the first position's list, that is, once every first-position
    // candidate has had its round.
    if (k_ > static_cast<int>(lists_[0].size())) {
        complete_ = true;
        return;
    }
    std::fill(chosen_.begin(), chosen_.end(), 0);
    std::fill(class_use_.begin(), class_use_.end(), 0);
    std::fill(staff_use_.begin(), staff_use_.end(), 0);
    std::fill(room_use_.begin(), room_use_.end(), 0);
    chosen_staff_codes_ = 0;
    // depth_ is 0 here; in this round the first position tries only candidate k.
    number_[0] = k_;
}

// The "utläggningsläge": for each staff member the share of the placed
// staff-lessons after this combination times their own lessons, less their
// placed and chosen lessons, summed where it exceeds 1. The sum stops once
// it reaches the best score; without staff-lessons at all the share is 0.
void ClassCrossSearch::score() {
    // The staff codes of the chosen lessons count as placed.
    const float P = static_cast<float>(figures_.P + chosen_staff_codes_);
    const float share = figures_.T > 0 ? P / static_cast<float>(figures_.T) : 0.0f;
    float sum = 0;
    for (int s = 1; s <= staff_count_; ++s) {
        // Example: T 100, P 40 and 4 chosen codes give a share of 0.44. A member with 10 lessons,
        // 2 placed and one chosen gets 4.4 − 3 = 1.4, which is added.
        const float g = share * static_cast<float>(figures_.total[s]) -
                        static_cast<float>(figures_.placed[s] + staff_use_[s]);
        if (g > 1) sum += g;
        // Once the partial sum reaches the best score, this combination cannot win.
        if (sum >= best_score_) return;
    }
    // This check is also needed when the loop never ran, as with no staff.
    if (sum >= best_score_) return;
    best_score_ = sum;
    best_combination_.clear();
    // Covered positions have no lesson of their own and are left out.
    for (const int chosen : chosen_)
        if (chosen > 0) best_combination_.push_back(entries_[chosen - 1].lesson);
    // No score is below 0: nothing better can be found.
    if (sum <= 0) complete_ = true;
    // Called after the best is stored, so best_combination() already returns the new combination.
    if (found_better) found_better(sum);
}
