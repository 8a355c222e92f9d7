#pragma once

#include "grid/list_boxes.h"
#include "model/entity_lists.h"
#include "model/text_helpers.h"
#include "overview/overview_list.h"
#include "support/lesson_rows.h"
#include "support/test_session.h"
#include "support/time_codes.h"

#include <QStringList>
#include <algorithm>
#include <gtest/gtest.h>

struct Lesson {
    QString subject = QStringLiteral("MA");
    QString classes{};
    QString staff{};
    QString rooms{};
    int day = 0;
    int start = 0;
    int length = 60;
    int group = 0;
    QString weeks{};
    int class_percent = 100;
    int staff_percent = 100;
};

// A small school: classes 7A 7B 8A, staff ABC DEF GHI, rooms A1 B2, and the
// subjects MA, SV, EN, the not-teaching EU, the working-time ARB and the
// untested RAST. Lessons are added with designations.
struct OverviewSchool : ::testing::Test {
    TestSession ts;
    Session& s = ts.session;
    Timetable& t = s.timetable;
    OverviewList& list = s.overview_list;

    OverviewSchool() {
        set_list_texts(s, "MA\r\nSV\r\nEN\r\nEU <EU>\r\nARB <AT>\r\nRAST <EK>\r\n", "7A\r\n7B\r\n8A\r\n",
                       "ABC\r\nDEF\r\nGHI\r\n", "A1\r\nB2\r\n");
        for (int staff = 1; staff <= t.staff_count; ++staff) t.staff_conditions[staff] = "111111111111115";
        s.view.overview_list_kind = list_all_lessons;
    }

    int add(const Lesson& l) {
        const int row = add_lesson_row(t, l);
        auto& r = t.lesson_table[row];
        r[col_class_percent] = static_cast<int16_t>(l.class_percent);
        r[col_staff_percent] = static_cast<int16_t>(l.staff_percent);
        return row;
    }

    // The listed lessons in row order.
    QList<int> listed() {
        rebuild_overview_list(s);
        QList<int> lessons;
        for (int i = 1; i <= list.overview_row_count; ++i) lessons << list.overview_row_lessons[i];
        return lessons;
    }
    QList<int> listed(const QString& kind) {
        s.view.overview_list_kind = kind;
        return listed();
    }

    // Every row as its six texts joined by "|".
    QStringList rows() const {
        QStringList texts;
        for (const OverviewRow& row : list.rows) texts << QStringList(row.texts.begin(), row.texts.end()).join(u'|');
        return texts;
    }
    // The row of a lesson, or an empty text.
    QString row_of(int lesson) const {
        for (const OverviewRow& row : list.rows)
            if (row.lesson == lesson) return QStringList(row.texts.begin(), row.texts.end()).join(u'|');
        return {};
    }
};
