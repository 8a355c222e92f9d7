#pragma once

#include <QString>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

// The figures of the staff reports, worked out without windows or printers:
// the staff duty of a chosen week, the printed lines of the overview list,
// the staff conditions with the pairs who share lessons, and the staff
// members' duty times by subject.

struct Session;
struct Settings;
struct Timetable;

// A figure of minutes as a cell shows it: empty for 0; in hours "2h05"
// ("-0h40"), otherwise the plain number.
QString duty_figure(int32_t minutes, bool hours);

// ---- The staff duty of the week the main window shows.

constexpr int duty_columns = 12;
using DutyRow = std::array<QString, duty_columns>;

struct StaffWeekDuty {
    QString caption;
    DutyRow headings;
    // staff_count rows: the listed staff members first, in list order, then empty rows.
    std::vector<DutyRow> rows;
    int listed = 0;
    long week_tests = 0;
};

// The table of every staff member's minutes per day of current_week, the
// week's sum and the deviations from the duty target, for the week and from
// start_week. Without a start or end week: the message, and no table.
std::optional<StaffWeekDuty> staff_week_duty(Session& session, bool hours);

// ---- The printed overview list.

// The unplaced list sorted by possible collisions: the question offers the first page only.
bool overview_list_asks_first_page(const Session& session);
// The unplaced list sorted by number of staff or possible collisions prints compactly.
bool overview_list_compact(const Session& session);
// The list kind, for the unplaced list with its sort order, and five blanks.
QString overview_list_heading(const Session& session);

struct OverviewPrintLine {
    enum class Format { compact, plain, lesson };
    Format format = Format::plain;
    // compact: the subject and first class; plain: the row's columns joined; lesson: its classes.
    QString first;
    // compact and lesson: the staff.
    QString staff;
    // lesson: the list's minutes and day texts.
    QString minutes;
    QString day;
};
// One line per row of the overview list as rebuild_overview_list left it; in the
// compact format rows without a lesson print nothing.
std::vector<OverviewPrintLine> overview_list_lines(const Session& session);

// ---- The staff conditions.

struct ConditionedStaff {
    int staff = 0;
    QString signature;
    // Per day 1..days_per_week (index d - 1): no work in the forenoon, in the afternoon.
    std::vector<std::array<bool, 2>> free_half_days;
    // The greatest number of working days, empty when it is 5.
    QString days_figure;
    // Flag k - 1 set when half-day k is a working one.
    uint16_t working_half_days = 0;
};

// A line under a conditioned staff member: another one who shares lessons,
// with the subjects' counts, and the warning when their half-days never meet.
struct SharedLessonsLine {
    int other = 0;
    QString text;
    bool impossible = false;
};

struct ConditionedPairs {
    int staff = 0;
    std::vector<SharedLessonsLine> lines;
};

struct StaffConditionsReport {
    std::vector<ConditionedStaff> staff;
    // Only the conditioned staff members who share lessons with another one.
    std::vector<ConditionedPairs> pairs;
    // Lessons read: each once, whatever the number of staff.
    long lesson_tests = 0;
};
StaffConditionsReport staff_conditions_report(const Settings& settings, const Timetable& timetable);

// ---- The staff duty times by subject.

struct DutySubjectLine {
    QString designation;  // at most 15 characters
    int32_t minutes = 0;
    bool other_work = false;
};

struct StaffDutyBlock {
    int staff = 0;
    QString signature;
    QString name;  // up to the first comma
    std::vector<DutySubjectLine> lines;
    int32_t teaching_total = 0;
    int32_t other_total = 0;
};

// One block per staff member in list order, without lines when none of its lessons counts.
std::vector<StaffDutyBlock> staff_duty_blocks(const Settings& settings, const Timetable& timetable);
