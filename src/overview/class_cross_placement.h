#pragma once

#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <vector>

struct Session;
struct Timetable;

// "Lägg ut" of the run panel: places one unplaced lesson for every class of
// the class cross timetable shown, inside the placement interval of
// current_day, choosing the combination that leaves the staff's placed
// lessons most even. The lessons come from the overview list "Ej utlagda"
// with the starts that it found inside the interval.

// What the main window keeps between runs.
struct ClassCrossRunState {
    // Set while a run searches; a second press meanwhile is ignored.
    bool running = false;
    // Set by the run's "Avbryt" or by quitting while it searches; cleared as
    // a search begins. The window's other dialogs, used while the search
    // yields, cancel through cancel_flag, which does not stop the search.
    bool stop_requested = false;
    // The lessons of the last run's best combination, entries 1..best_combination_count.
    std::array<int16_t, 101> best_combination{};
    int16_t best_combination_count = 0;
};

// What a run reads of the window and how it reports there.
struct ClassCrossRunControls {
    // The Tag of the active grid's first column header ("K" marks a class).
    QString first_header_tag;
    // build_on_check "Bygg på": classes with lessons already in the interval take part.
    bool build_on = false;
    std::mt19937* generator = nullptr;
    // The status text run_status_label, shown at once (lines joined by CR LF).
    std::function<void(const QString&)> show_status;
    // Enables or disables cancel_run_button "Avbryt".
    std::function<void(bool)> enable_cancel;
    // Asked before every search step: lets the user interface run and tells
    // whether the run was asked to stop (stop_requested).
    std::function<bool()> cancelled;
};

void lay_out_class_cross(Session& session, ClassCrossRunState& state, const ClassCrossRunControls& controls);

// The parts of a run, in their order.

// The listed lessons that a run may place: those of "Ej utlagda", in list order.
std::vector<int16_t> listed_lessons_for_run(const Session& session);

// The classes of the run in list order: those of the cross timetable (the
// saved cross-timetable lists unless the list shows only the timetable shown)
// that have an unplaced lesson and, without build_on, no lesson of
// current_day in the interval beyond an overlap of less than 3 slots at an edge.
std::vector<int16_t> class_cross_classes(const Session& session, bool build_on);

// Shuffles the classes: for each position j in turn, with a first draw below
// 0.5 the class changes places with the one that a second draw picks.
void shuffle_class_order(std::vector<int16_t>& classes, const std::function<double()>& draw);

// The candidate lessons of each class, from the listed lessons: a lesson
// with the same classes, length, subject and staff as one listed before it
// counts once, and a lesson of several classes belongs to the first of them
// in the order. The class with the most candidates moves to the front first.
// Nothing when a class has no candidate at all.
std::optional<std::vector<std::vector<int16_t>>> class_cross_candidates(const Timetable& timetable,
                                                                        const std::vector<int16_t>& listed,
                                                                        std::vector<int16_t>& classes);

// "#0.0" with a decimal comma.
QString format_placement_score(float score);
