#pragma once

#include <QString>
#include <array>
#include <cstdint>

// The settings of the running program: global ones from Planora.ini and a
// timetable's own from its ".ini" file. Lists are used from entry 1 upward,
// each with its count.

struct WorkGroup {
    QString name;     // upper case
    QString members;  // designations separated by blanks, upper case
    bool operator==(const WorkGroup&) const = default;
};

struct Settings {
    // Days and times.
    int16_t days_per_week = 5;
    int16_t day_start = 97;   // time code of 8.00
    int16_t day_end = 205;    // time code of 17.00

    // Weekly scheduling: the scheduling period, excluded weeks, named periods
    // and special days.
    int16_t weekly_mode = 0;
    int16_t start_week = 0;
    int16_t end_week = 0;
    QString excluded_weeks;  // week codes, one blank before and after
    std::array<QString, 21> periods{};
    int16_t period_count = 0;
    std::array<QString, 101> special_days{};
    int16_t special_day_count = 0;
    int16_t print_year_week = 0;
    int16_t calendar_start_row = 0;

    // Named groups of classes and of staff.
    std::array<WorkGroup, 101> work_units{};
    int16_t work_unit_count = 0;
    std::array<WorkGroup, 101> work_teams{};
    int16_t work_team_count = 0;

    // The student list file ("ELEVLISTA:"); empty when there is none.
    QString student_list_file;

    bool operator==(const Settings&) const = default;
};
