#pragma once

#include "editing/bulk_selection.h"
#include "grid/list_boxes.h"
#include "model/entity_lists.h"
#include "support/test_session.h"

#include <gtest/gtest.h>

// A small school in weekly scheduling, five days, period 1334-1424:
// subjects MA, FY, SV; classes 7A 7B 7C with the work unit ÅK7 = 7A 7B;
// staff AB (Anna Berg) and CD with the work team LAG = AB CD; rooms A1 B2.
// Lessons are added by each test.
struct BulkFixture : TestSession, ::testing::Test {
    Timetable& t = session.timetable;
    Settings& s = session.settings;
    int16_t selected_count = 0;

    BulkFixture() {
        set_list_texts(session, "MA\r\nFY\r\nSV\r\n", "7A\r\n7B\r\n7C\r\n", "AB Anna Berg\r\nCD\r\n", "A1\r\nB2\r\n");
        t.subject_designations[block_subject] = QStringLiteral("SPÄRR");
        s.weekly_mode = 1;
        s.days_per_week = 5;
        s.start_week = 1334;
        s.end_week = 1424;
        s.work_unit_count = 1;
        s.work_units[1] = {QStringLiteral("ÅK7"), QStringLiteral("7A 7B")};
        s.work_team_count = 1;
        s.work_teams[1] = {QStringLiteral("LAG"), QStringLiteral("AB CD")};
        dialogs.clear();
    }

    // A lesson of 40 minutes; day 0 leaves it unplaced.
    int add(int subject, const char* classes, const char* staff, const char* rooms, int day, int start = 97,
            const char* weeks = "") {
        const int row = ++t.lesson_count;
        LessonRow& lesson = t.lesson_table[row];
        lesson[col_subject] = static_cast<int16_t>(subject);
        lesson[col_length] = 40;
        lesson[col_day] = static_cast<int16_t>(day);
        lesson[col_start] = static_cast<int16_t>(start);
        lesson[col_class_percent] = lesson[col_staff_percent] = 100;
        lesson[col_lesson_id] = static_cast<int16_t>(row);
        t.lesson_classes[row] = QString::fromLatin1(classes);
        t.lesson_staff[row] = QString::fromLatin1(staff);
        t.lesson_rooms[row] = QString::fromLatin1(rooms);
        t.lesson_weeks[row] = QString::fromLatin1(weeks);
        return row;
    }

    // The rows that a selection marked.
    QList<int> marked(const BulkSelection& selection) const {
        QList<int> rows;
        for (int row = 1; row <= t.lesson_count; ++row)
            if (selection.selection_marks[row]) rows << row;
        return rows;
    }

    QList<int> select(const BulkRequest& request) {
        const std::optional<BulkSelection> selection = select_bulk_lessons(session, request, selected_count);
        return selection ? marked(*selection) : QList<int>{-1};
    }

    QStringList message_texts() const {
        QStringList texts;
        for (const ScriptedDialogs::Shown& shown : dialogs.messages()) texts << shown.text;
        return texts;
    }
};

inline BulkRequest bulk_request(BulkOperation operation) {
    BulkRequest request;
    request.operation = operation;
    request.weeks_shown = true;
    return request;
}
