/*
 * Fills a TestSession's timetable with five classes, three staff and two rooms, some named like
 * classes, and can store a list of cross timetables.
 */
#pragma once

#include "session/session.h"
#include "support/test_session.h"

#include <QStringList>

// Classes 1A 1B 2A 3A 3B, staff AB CD and 1A, rooms 101 and 1B.
struct SchoolSession : TestSession {
    SchoolSession() {
        EntityLists& lists = session.timetable;
        set(lists.class_designations, lists.class_count, {"1A", "1B", "2A", "3A", "3B"});
        set(lists.staff_signatures, lists.staff_count, {"AB", "CD", "1A"});
        set(lists.room_designations, lists.room_count, {"101", "1B"});
    }
    // Both set and save_cross_timetables fill the arrays from index 1 and leave index 0 untouched,
    // while the count takes the number of names.
    template <typename Array>
    static void set(Array& designations, int16_t& count, const QStringList& names) {
        count = static_cast<int16_t>(names.size());
        for (int i = 0; i < names.size(); ++i) designations[i + 1] = names[i];
    }
    void save_cross_timetables(const QStringList& lists) {
        Settings& s = session.settings;
        s.cross_timetable_count = static_cast<int16_t>(lists.size());
        for (int i = 0; i < lists.size(); ++i) s.cross_timetables[i + 1] = lists[i];
    }
};

