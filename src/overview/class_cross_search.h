#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

struct Timetable;

// The combination search of "Lägg ut": one lesson for every class of the
// run, such that the chosen lessons share no class, staff member or room,
// scored by how evenly the staff's lessons are then placed.

// Over every lesson with a subject, classes and staff: per staff index how
// many such lessons it teaches (total) and how many of them are placed, and
// their sums T and P (a lesson counts once per staff member).
struct StaffFigures {
    std::array<int32_t, 201> total{};
    std::array<int32_t, 201> placed{};
    int32_t T = 0;
    int32_t P = 0;
};
StaffFigures count_staff_figures(const Timetable& timetable);

// The search over the candidate lists of the run's classes (position 1 first).
// Position 1 tries its candidates one per round k; in round k every other
// position tries only its first k candidates. A lesson also covers the later
// positions of the other classes it holds. Every step is short, so that the
// caller can let the user interface run between steps.
class ClassCrossSearch {
public:
    ClassCrossSearch(const Timetable& timetable, const StaffFigures& figures, const std::vector<int16_t>& classes,
                     const std::vector<std::vector<int16_t>>& candidates);

    // One step; does nothing once the search is complete, which it also is
    // once a combination scores 0, the lowest score there is.
    void step();
    bool complete() const { return complete_; }
    // Runs steps until the search is complete or cancelled, which is asked
    // before every step; true when it was cancelled.
    bool run(const std::function<bool()>& cancelled);

    // Called with the score whenever a combination scores below the best so far.
    std::function<void(float score)> found_better;
    // The lessons of the best combination, in position order; empty while none is found.
    const std::vector<int16_t>& best_combination() const { return best_combination_; }
    float best_score() const { return best_score_; }

private:
    // A candidate lesson with its codes as indexes (code 0 left out).
    struct Candidate {
        int16_t lesson = 0;
        std::vector<int16_t> classes, staff, rooms;
        int32_t staff_code_count = 0;  // the codes of its staff text; the code for none counts one
        std::vector<int> positions;   // the positions of the classes it holds
    };
    bool conflicts(const Candidate& c) const;
    void choose(int position, const Candidate& c);
    void release(int position);
    void back_up();
    void restart_round();
    void score();

    const StaffFigures& figures_;
    int staff_count_ = 0;
    std::vector<Candidate> entries_;
    std::vector<std::vector<int>> lists_;  // per position: indexes into entries_
    std::vector<int> number_;              // per position: the candidate number tried, from 1
    std::vector<int> chosen_;              // per position: entry + 1 chosen here, -(entry + 1) covered, 0 none
    std::vector<uint8_t> class_use_, staff_use_, room_use_;
    int32_t chosen_staff_codes_ = 0;
    int depth_ = 0;  // the position being filled, from 0; the position count once all are filled
    int k_ = 1;
    bool complete_ = false;
    float best_score_ = 10000.0f;
    std::vector<int16_t> best_combination_;
};
