#pragma once

#include "mainwindow/school_session.h"

// SchoolSession with the subjects MA (Matematik) and EN (Engelska) and the
// students Anna Berg (1A, key "A001") and Bo Ek (1B, key "B002").
struct DescriptionSchool : SchoolSession {
    DescriptionSchool() {
        Timetable& t = session.timetable;
        t.subject_count = 2;
        t.subject_designations[1] = "MA";
        t.subject_full_names[1] = "Matematik";
        t.subject_designations[2] = "EN";
        t.subject_full_names[2] = "Engelska";
        t.subject_designations[block_subject] = "SPÄRR";
        t.student_count = 2;
        t.student_table[1] = {"Anna Berg", "A001", "1A"};
        t.student_table[2] = {"Bo Ek", "B002", "1B"};
    }

    // A lesson of the subject for the classes, staff and rooms (code lists),
    // placed on the day at the time code when day > 0.
    int add_lesson(int subject, const QString& classes, const QString& staff, const QString& rooms, int day = 0,
                   int start = 0, int length = 60) {
        Timetable& t = session.timetable;
        const int i = ++t.lesson_count;
        t.lesson_table[i][col_subject] = static_cast<int16_t>(subject);
        t.lesson_table[i][col_length] = static_cast<int16_t>(length);
        t.lesson_table[i][col_day] = static_cast<int16_t>(day);
        t.lesson_table[i][col_start] = static_cast<int16_t>(start);
        t.lesson_table[i][col_class_percent] = 100;
        t.lesson_table[i][col_staff_percent] = 100;
        t.lesson_classes[i] = classes;
        t.lesson_staff[i] = staff;
        t.lesson_rooms[i] = rooms;
        return i;
    }
};
