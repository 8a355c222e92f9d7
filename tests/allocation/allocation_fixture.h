#pragma once

#include "grid/list_boxes.h"
#include "model/entity_lists.h"
#include "support/test_session.h"

#include <QStringList>
#include <gtest/gtest.h>

// A small school for the staff allocation: subjects MA, SV, MENT (not
// teaching) and RAST (working time); classes 7A, 7B, 8A; staff AB (Anna
// Berg), CD, EF; the work unit AK7 of 7A and 7B.
struct AllocationFixture : ::testing::Test {
    TestSession ts;
    Session& session = ts.session;
    Timetable& t = session.timetable;
    Settings& s = session.settings;

    AllocationFixture() {
        set_list_texts(session, "MA\r\nSV\r\nMENT  <EU>\r\nRAST  <AT>\r\n", "7A\r\n7B\r\n8A\r\n",
                       "AB Anna Berg\r\nCD\r\nEF\r\n", "");
        s.work_units[1] = {"AK7", "7A 7B"};
        s.work_unit_count = 1;
    }

    void add_staff_post(const QString& signature, const QString& subject, const QString& class_key,
                        const QString& minutes, const QString& note = {}) {
        t.staff_posts.add_row(QStringList{"", signature, subject, class_key, minutes, note, class_key, signature});
    }
    void add_subject_post(const QString& subject, const QString& class_key, const QString& planned,
                          const QString& note = {}) {
        t.subject_posts.add_row(QStringList{"", subject, class_key, planned, "", "", "", note, class_key, subject});
    }
    void add_detail(const QString& signature, const QString& percent, const QString& class_teacher = {},
                    const QString& wishes = {}) {
        t.staff_details[++t.staff_detail_count] = {signature, percent, class_teacher, wishes};
    }

    // One column of a grid's posts (or of all rows of a grid without header).
    static QStringList column(const TextGrid& grid, int c) {
        QStringList cells;
        for (int row = grid.header_rows(); row < grid.row_count(); ++row) cells << grid.cell(row, c);
        return cells;
    }
};
