#pragma once

#include "grid/list_boxes.h"
#include "model/entity_lists.h"
#include "model/text_helpers.h"
#include "session/session.h"
#include "support/test_session.h"
#include "support/time_codes.h"

#include <QString>

// Subjects MA, SV, RAST (never collision-checked) and ARB (working time);
// classes 7A 7B 7C, staff AB CD EF, rooms R1 R2 R3; day 8.00-17.00.
struct MenuSchool : TestSession {
    Session& s = session;
    Timetable& t = session.timetable;

    MenuSchool() {
        set_list_texts(s, "MA\r\nSV\r\nRAST <EK>\r\nARB <AT>\r\n", "7A\r\n7B\r\n7C\r\n", "AB\r\nCD\r\nEF\r\n",
                       "R1\r\nR2\r\nR3\r\n");
    }

    // A lesson; the code lists are written as indexes "12" for 001X002X.
    int add(int subject, const char* classes, const char* staff, const char* rooms, int day, int start, int length) {
        const int row = ++t.lesson_count;
        LessonRow& r = t.lesson_table[row];
        r[col_subject] = static_cast<int16_t>(subject);
        r[col_day] = static_cast<int16_t>(day);
        r[col_start] = static_cast<int16_t>(start);
        r[col_length] = static_cast<int16_t>(length);
        r[col_lesson_id] = static_cast<int16_t>(row);
        t.lesson_classes[row] = codes(classes);
        t.lesson_staff[row] = codes(staff);
        t.lesson_rooms[row] = codes(rooms);
        s.settings.last_lesson_id = static_cast<int16_t>(row);
        return row;
    }

    static QString codes(const char* indexes) {
        QString list;
        for (const char* c = indexes; *c; ++c) list += make_entity_code(*c - '0');
        return list;
    }

    int start(int lesson) const { return t.lesson_table[lesson][col_start]; }
    int length(int lesson) const { return t.lesson_table[lesson][col_length]; }
    int day(int lesson) const { return t.lesson_table[lesson][col_day]; }
};
