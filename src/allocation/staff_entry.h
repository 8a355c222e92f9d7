#pragma once

#include <QList>
#include <QString>

struct Settings;
struct Timetable;

// The staff entry of a subject post: blank-separated items, each naming one
// staff member by signature, alone (the planned minutes), with "*k" (|k|
// times the planned minutes) or with "(m)" (m minutes). An entry without
// "(" and "*" is read upper-cased, and a work team's name in it stands for
// all its members; items that name no staff member are left out.

struct ParsedStaffMember {
    int staff = 0;    // index in the staff list
    int minutes = 0;  // whole minutes, a half rounded to even
    bool operator==(const ParsedStaffMember&) const = default;
};

struct StaffEntryParse {
    // The staff members named, in staff-list order.
    QList<ParsedStaffMember> staff;
    // The message that refuses the entry; empty when it was read.
    QString error;
    bool operator==(const StaffEntryParse&) const = default;
};

// Reads the whole entry against the planned minutes of its post. It changes
// nothing, so a refused entry leaves the allocation as it was.
StaffEntryParse parse_staff_entry(const Timetable& timetable, const Settings& settings, const QString& entry,
                                  double planned_minutes);
