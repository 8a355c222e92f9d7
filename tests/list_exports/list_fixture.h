#pragma once

#include "grid/list_boxes.h"
#include "model/timetable.h"
#include "support/test_session.h"

#include <QString>

// A small school for the text lists: classes 7A, 7B and "8_C", staff AB, CD,
// EF (no name) and GH, rooms A1, B2, C3, students Eva (7A) and Olle (7B), in
// weekly scheduling with 20-22 August 2018 (week 1834) and the next week.
// Lesson 1 is the lone lesson of the worked example: MA 8.00-9.00 on Monday
// for 7A with AB in A1, in week 1834 only.
struct ListFixture : TestSession {
    Timetable& t = session.timetable;
    Settings& settings = session.settings;
    ExportDialogState& state = session.export_dialog;

    enum Subject { MA = 1, SV = 2, EN = 3, IDH = 4 };

    ListFixture() {
        t.subject_list_text = QStringLiteral("MA Matematik\r\nSV Svenska\r\nEN\r\nIDH Idrott och hälsa");
        t.class_list_text = QStringLiteral("7A Ek\r\n7B\r\n8_C");
        t.staff_list_text = QStringLiteral("AB Anna Berg\r\nCD Carl Dahl, lektor\r\nEF\r\nGH Gun Holm");
        t.room_list_text = QStringLiteral("A1\r\nB2\r\nC3");
        parse_subject_list(session);
        parse_class_list(session);
        parse_staff_list(session);
        parse_room_list(session);
        t.subject_no_collision_check[IDH] = 1;
        t.student_table[1] = {QStringLiteral("Eva Ek"), QStringLiteral("k001"), QStringLiteral("7A")};
        t.student_table[2] = {QStringLiteral("Olle Ny"), QStringLiteral("k002"), QStringLiteral("7B")};
        t.student_count = 2;

        settings.school_name = QStringLiteral("Ruvuzove");
        settings.school_year = QStringLiteral("lå 18/19");
        settings.weekly_mode = 1;
        settings.special_days[1] = QStringLiteral("180822 Studiedag");
        settings.special_day_count = 1;

        // lesson: subject, minutes, day, start, group code, classes, staff, rooms, note, weeks
        add(MA, 60, 1, 97, 0, "001X", "001X", "001X", "", "1834");
        add(SV, 42, 1, 97, 11, "001X002X", "002X", "002X", "Ta med bok", "");
        add(EN, 40, 2, 121, 0, "002X", "003X001X", "", ".", "");
        add(IDH, 60, 3, 97, 0, "002X", "004X", "003X", "", "");
        add(MA, 60, 1, 109, 111, "003X", "001X", "001X", "", "1835");
        add(MA, 60, 0, 0, 0, "001X", "001X", "", "", "");
        add(SV, 50, 1, 97, 0, "001X", "004X", "001X", "", "1835");
        t.lesson_added_students[5] = QStringLiteral("k001");
        t.lesson_removed_students[7] = QStringLiteral("k001");
        t.lesson_removed_students[2] = QStringLiteral("k002");

        // The weeks 1834-1835; nothing chosen yet.
        state.weeks_edit = QStringLiteral("1834-1835");
    }

    void add(int subject, int minutes, int day, int start, int group_code, const char* classes, const char* staff,
             const char* rooms, const char* note, const char* weeks) {
        const int lesson = ++t.lesson_count;
        LessonRow& row = t.lesson_table[lesson];
        row[col_subject] = static_cast<int16_t>(subject);
        row[col_length] = static_cast<int16_t>(minutes);
        row[col_day] = static_cast<int16_t>(day);
        row[col_start] = static_cast<int16_t>(start);
        row[col_group_code] = static_cast<int16_t>(group_code);
        t.lesson_classes[lesson] = QString::fromUtf8(classes);
        t.lesson_staff[lesson] = QString::fromUtf8(staff);
        t.lesson_rooms[lesson] = QString::fromUtf8(rooms);
        t.lesson_notes[lesson] = QString::fromUtf8(note);
        t.lesson_weeks[lesson] = QString::fromUtf8(weeks);
    }

    void choose(const char* classes, const char* staff = "", const char* rooms = "") {
        state.selection_edits[row_classes] = QString::fromUtf8(classes);
        state.selection_edits[row_staff] = QString::fromUtf8(staff);
        state.selection_edits[row_rooms] = QString::fromUtf8(rooms);
    }
};

// Lines joined with CR LF after each, as the lists write them.
inline QString crlf_lines(std::initializer_list<const char*> lines) {
    QString text;
    for (const char* line : lines) text += QString::fromUtf8(line) + QStringLiteral("\r\n");
    return text;
}
