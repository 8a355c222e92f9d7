#pragma once

// What each entry of the option arrays of the settings means. alt_options
// holds the overview list's options, auto_conditions the conditions of
// automatic placement, with subjects_together the subject lines to place
// together. A check-box option holds 1 (on) or 0 (off).

// alt_options: entries 0..11 are kept in the settings file as "ALT<n>:";
// every read first sets 0..12 to 0.
enum AltOption : int {
    alt_only_shown_timetable = 1,        // list only lessons of the timetable shown
    alt_only_staff_with_conditions = 2,  // list only lessons with a staff member who has conditions
    alt_leave_out_divided = 3,           // leave out divided lessons
    alt_cross_subject_on_day = 4,        // cross timetable: leave out a subject already on the day shown
    alt_cross_not_two_days_running = 5,  // cross timetable: two lessons a week not on two days in a row
    alt_cross_not_three_days_running = 6,  // three lessons a week not on three days in a row
    alt_interval_staff_conditions = 7,   // a start sought in the interval keeps the staff conditions
    alt_interval_staff_lunch = 8,        // ... and the staff lunch
    alt_longest_lesson = 9,              // minutes; 0 no limit
    alt_longest_gap = 10,                // minutes before a start found in the interval; 0 no limit
    alt_unplaced_sort_order = 11,        // a copy of unplaced_sort_order
    alt_last_kept = 11,
    alt_last_cleared = 12,
};

constexpr int alt_longest_gap_max = 300;
constexpr int alt_unplaced_sort_order_max = 4;

// auto_conditions: entries 1..14 but 10 are kept in the settings file as
// "AUTOVILLKOR<n>:", entry 10 counts the "LÄGG TILLSAMMANS:" lines. Every
// read first sets 6..14 to their defaults and keeps 1..5, which it then
// brings into line with the school day and the staff lunch.
enum AutoCondition : int {
    auto_earliest_start = 1,          // time code, not before day_start
    auto_latest_end = 2,              // time code, not after day_end
    auto_class_lunch_start = 3,       // time code of the students' lunch window
    auto_class_lunch_end = 4,         // time code; the window 30 minutes to 4 hours
    auto_class_lunch_minutes = 5,     // minutes, a multiple of 5; 0 no class lunch rule
    auto_subject_once_a_day = 6,      // a subject at most once a day for a common class (default 1)
    auto_longest_class_gap = 7,       // minutes before or after a new lesson; below 10 no limit
    auto_least_break = 8,             // 5-minute slots between a new lesson and the others (default 1)
    auto_place_whole_subject = 9,     // place all lessons of the chosen subjects
    auto_together_line_count = 10,    // lines in subjects_together
    auto_leave_out_divided = 11,      // leave divided lessons out
    auto_no_consecutive_days = 12,    // one subject's lessons not on exactly two or three days running
    auto_place_together = 13,         // place the subjects of a line of subjects_together together
    auto_advanced_search = 14,        // advanced search
    auto_last_kept = 14,
};

constexpr int auto_class_lunch_window_least = 30;   // minutes
constexpr int auto_class_lunch_window_most = 240;   // minutes
constexpr int auto_class_lunch_minutes_max = 240;
constexpr int auto_longest_class_gap_max = 1000;
constexpr int auto_longest_class_gap_no_limit_below = 10;
constexpr int auto_least_break_max = 12;
