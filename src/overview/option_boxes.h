#pragma once

#include "model/option_arrays.h"

#include <QString>
#include <array>
#include <cstdint>

// What the two option panels under the overview list hold, as data: the
// panels show and edit these, and the copying to and from the option arrays
// works on them.

// The check boxes of the list-options panel, in their order; check k
// stands for alt_options[k + 1].
enum ListOptionCheck : int {
    only_shown_timetable_check = alt_only_shown_timetable - 1,
    only_staff_with_conditions_check = alt_only_staff_with_conditions - 1,
    leave_out_divided_check = alt_leave_out_divided - 1,
    cross_subject_on_day_check = alt_cross_subject_on_day - 1,
    cross_not_two_days_running_check = alt_cross_not_two_days_running - 1,
    cross_not_three_days_running_check = alt_cross_not_three_days_running - 1,
    interval_staff_conditions_check = alt_interval_staff_conditions - 1,
    interval_staff_lunch_check = alt_interval_staff_lunch - 1,
    list_option_check_count = alt_interval_staff_lunch
};

// The list-options panel.
struct ListOptionBoxes {
    // 1 ticked, 0 not.
    std::array<int16_t, list_option_check_count> option_checks{};
    QString longest_lesson_edit;  // "Max lektionslängd (min)"
    QString longest_gap_edit;     // "Max hål före (min)"
    // Set by fill_list_option_boxes: the caption and visibility of the staff-lunch
    // option, and which options are enabled: the cross-timetable options
    // (cross_subject_on_day_check .. cross_not_three_days_running_check), the
    // interval options (interval_staff_conditions_check, longest_gap_edit and
    // its label) and the staff-lunch option, an interval option that only
    // works without weekly scheduling.
    QString staff_lunch_check_caption;
    bool staff_lunch_check_visible = true;
    bool cross_options_enabled = false;
    bool interval_options_enabled = false;
    bool staff_lunch_check_enabled = false;
};

// The automatic-placement panel. together_subjects_edit keeps its lines
// ended by CR LF.
struct PlacementConditionBoxes {
    QString earliest_start_edit;            // "Lägg mellan" start
    QString latest_end_edit;                // ... and end
    QString class_lunch_start_edit;         // class lunch window start
    QString class_lunch_end_edit;           // ... and end
    QString class_lunch_minutes_edit;       // "Elevlunch, minst" minutes
    QString longest_class_gap_edit;         // "Max hål (min)"
    QString least_break_edit;               // "Min rast (min)"
    QString together_subjects_edit;         // the subjects to place together, one line each
    int16_t no_divided_lessons_check = 0;   // "Lägg ej delade lektioner"
    int16_t subject_once_a_day_check = 0;   // "Lägg ej ämne flera ggr samma dag"
    int16_t whole_subject_check = 0;        // "Lägg alla lekt i ämne/t/na"
    int16_t no_consecutive_days_check = 0;  // "Lägg ej alla dagar i följd"
    int16_t place_together_check = 0;       // "Lägg följande ämnen tillsammans"
    int16_t advanced_search_check = 0;      // "Avancerad sökning"
};
