#pragma once

#include "grid/list_boxes.h"
#include "model/entity_lists.h"
#include "support/test_session.h"

// Classes 7A 7B; rooms B12 (Labb MAX 30), B14 (max 24), B1 (max 5) and A1
// (Aula, no capacity); subject MA. Thirty students K001..K030, odd numbers in
// 7A and even in 7B, named so that list order is not name order: student 1
// is "Örjan 01", 2 "Åsa 02", 3 "Ärla 03", then "Elev NN". Lesson 1 is MA
// for 7A in B12 and B14.
struct StudentSchool : TestSession {
    Timetable& t = session.timetable;

    StudentSchool() {
        set_list_texts(session, "MA\r\n", "7A\r\n7B\r\n", "AB\r\n",
                       "B12 Labb MAX 30\r\nB14 max 24\r\nB1 max 5\r\nA1 Aula\r\n");
        const char* first_names[] = {"Örjan", "Åsa", "Ärla"};
        for (int s = 1; s <= 30; ++s) {
            StudentRecord& student = t.student_table[s];
            student.name = (s <= 3 ? QString::fromUtf8(first_names[s - 1]) : QStringLiteral("Elev")) +
                           QStringLiteral(" %1").arg(s, 2, 10, QLatin1Char('0'));
            student.key = key(s);
            student.class_designation = s % 2 == 1 ? QStringLiteral("7A") : QStringLiteral("7B");
        }
        t.student_count = 30;
        t.lesson_count = 1;
        t.lesson_table[1][col_subject] = 1;
        t.lesson_classes[1] = QStringLiteral("001X");
        t.lesson_rooms[1] = QStringLiteral("001X002X");
        session.current_lesson = 1;
    }
    static QString key(int student) { return QStringLiteral("K%1").arg(student, 3, 10, QLatin1Char('0')); }
    static QString keys(std::initializer_list<int> students) {
        QString text;
        for (const int s : students) text += key(s);
        return text;
    }
};
