/*
 * Builds the entry texts of the appended subject and staff lists and tests whether they fit a
 * column width.
 */
#include "output/appended_list_entries.h"

#include "model/timetable.h"
#include "platform/text_measurer.h"

#include <algorithm>

QStringList subject_list_entries(const Timetable& timetable, const ListedSubjects& listed) {
    QStringList entries;
    for (int s = 1; s <= timetable.subject_count; ++s) {
        const QString& full_name = timetable.subject_full_names[s];
        // Only marked subjects (flag 1) whose full name is set and differs from the designation
        // get an entry, so a subject "MA" named "MA" is left out.
        if (listed[s] == 1 && !full_name.isEmpty() && full_name != timetable.subject_designations[s])
            entries << timetable.subject_designations[s] + u' ' + full_name;
    }
    return entries;
}

QList<int> staff_list_members(const Timetable& timetable, const ListedStaff& listed) {
    QList<int> members;
    for (int p = 1; p <= timetable.staff_count; ++p) {
        const QString& name = timetable.staff_names[p];
        if (listed[p] == 1 && !name.isEmpty() && name != timetable.staff_signatures[p]) members << p;
    }
    return members;
}

// Built from staff_list_members, so the entries and the member list keep the same rule and order.
QStringList staff_list_entries(const Timetable& timetable, const ListedStaff& listed) {
    QStringList entries;
    for (const int p : staff_list_members(timetable, listed))
        entries << timetable.staff_signatures[p] + u' ' + timetable.staff_names[p];
    return entries;
}

bool entries_fit(const TextMeasurer& measurer, const QStringList& entries, double width) {
    // An empty list counts as fitting.
    return std::all_of(entries.begin(), entries.end(),
                       [&](const QString& entry) { return measurer.text_width(entry) <= width; });
}
