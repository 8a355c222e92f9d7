#pragma once

#include "editing/lesson_dialog_state.h"
#include "editing/scripted_pick_list.h"
#include "grid/list_boxes.h"
#include "model/entity_lists.h"
#include "support/test_session.h"

#include <QStringList>

// Subjects MA, SV and the working-time subject RAST; classes 7A 7B 7C;
// staff AB (Anna Berg) and CD; rooms A1 (Aula) and B2. Lessons 1 and 3 are
// MA's, lesson 2 is SV's:
//   1  MA  7A 7B  AB  A1  60 min  MÅN 8.00  2 AV 2 of classes, staff and
//      rooms (1112), 50/50 %, note, weeks and an added student
//   2  SV  7C     CD  B2  40 min  not placed
//   3  MA  7C     CD  -   40 min  TIS 9.00  classes divided, no split type (10)
struct LessonFixture : TestSession {
    Timetable& t = session.timetable;
    ScriptedPickList pick_list;
    LessonDialogState dialog;
    QStringList hooks;

    LessonFixture() {
        set_list_texts(session, "MA\r\nSV\r\nRAST <AT>\r\n", "7A\r\n7B\r\n7C\r\n", "AB Anna Berg\r\nCD\r\n",
                       "A1 Aula\r\nB2\r\n");
        add(1, "001X002X", "001X", "001X", 60, 1, 97, 1112);
        t.lesson_table[1][col_class_percent] = 50;
        t.lesson_table[1][col_staff_percent] = 50;
        t.lesson_notes[1] = QStringLiteral("Prov");
        t.lesson_weeks[1] = QStringLiteral("2435-2440");
        t.lesson_added_students[1] = QStringLiteral("KEY1");
        add(2, "003X", "002X", "002X", 40, 0, 0, 0);
        add(1, "003X", "002X", "000X", 40, 2, 109, 10);
        t.current_subject = 1;
        windows.pick_list_window = &pick_list;
        session.main_window.set_subject_filter = [this](const QString& s) { hooks << "subject box " + s; };
        load_lesson_dialog(session, dialog);
    }
    void add(int subject, const char* classes, const char* staff, const char* rooms, int length, int day, int start,
             int group_code) {
        const int row = ++t.lesson_count;
        LessonRow& lesson = t.lesson_table[row];
        lesson[col_subject] = static_cast<int16_t>(subject);
        lesson[col_length] = static_cast<int16_t>(length);
        lesson[col_day] = static_cast<int16_t>(day);
        lesson[col_start] = static_cast<int16_t>(start);
        lesson[col_group_code] = static_cast<int16_t>(group_code);
        lesson[col_class_percent] = lesson[col_staff_percent] = 100;
        lesson[col_lesson_id] = static_cast<int16_t>(row);
        t.lesson_classes[row] = QString::fromLatin1(classes);
        t.lesson_staff[row] = QString::fromLatin1(staff);
        t.lesson_rooms[row] = QString::fromLatin1(rooms);
    }
    const QString& field(int i) const { return dialog.fields.texts[i]; }
    const QString& caption() const { return dialog.fields.caption; }
};
