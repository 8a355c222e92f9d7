#pragma once

#include "model/week_calendar.h"
#include "output/link_files.h"
#include "platform/codepage.h"
#include "support/link_pages.h"
#include "support/test_session.h"

#include <QFile>
#include <QJsonArray>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// Link records of a small weekly school with classes 7A, 7B and 7C, written
// into a folder of the test: one week with one file per class, or weeks
// 1834 to 1836 with a file per week and class, the rows being the weeks and
// the columns the classes.
struct LinkFilesTest : TestSession, ::testing::Test {
    Timetable& t = session.timetable;
    Settings& s = session.settings;
    LinkRecords records;
    QTemporaryDir folder;
    int first_row = 0;
    int last_row = 0;

    LinkFilesTest() {
        s.weekly_mode = 1;
        s.school_name = QStringLiteral("Exempelskolan");
        s.school_year = QStringLiteral("lå 18/19");
        t.class_count = 3;
        for (int c = 1; c <= 3; ++c) t.class_designations[size_t(c)] = QStringLiteral("7%1").arg(QChar(u'A' + c - 1));
        first_row = last_row = find_calendar_row(s, 1834);
    }

    LinkFilesSource source() const { return {records, t, s, session.dialogs, first_row, last_row}; }
    QString path(const char* name) const { return folder.filePath(QString::fromUtf8(name)); }

    void start_kind(const char* title) {
        records.link_section_count = 1;
        records.link_section_title(1) = QString::fromUtf8(title);
        records.link_section = 1;
        records.export_kinds_mask = 1 | 2;
    }
    // One week: the names are the files' titles, one row.
    void one_week(const QStringList& names) {
        start_kind("01Klasser");
        records.link_cell(1, 0, 0) = 1;
        for (int c = 1; c <= names.size(); ++c)
            records.link_cell(1, 1, c) = records.add_file(names[c - 1] + QStringLiteral(".htm"), names[c - 1], 0);
    }
    // Weeks 1834 to 1836 of 7A and 7B.
    void several_weeks() {
        start_kind("01Klasser");
        last_row = first_row + 2;
        records.link_cell(1, 0, 0) = 3;
        records.link_column_name(1, 1) = QStringLiteral("7A");
        records.link_column_name(1, 2) = QStringLiteral("7B");
        for (int r = 1; r <= 3; ++r)
            for (int c = 1; c <= 2; ++c) {
                const QString title = QStringLiteral("%1-7%2").arg(1833 + r).arg(QChar(u'A' + c - 1));
                records.link_cell(1, r, c) = records.add_file(title + QStringLiteral(".htm"), title, 0);
            }
    }

    // The lines of a written file, decoded from the code page.
    QStringList lines(const QString& file) const {
        QFile f(file);
        if (!f.open(QIODevice::ReadOnly)) return {};
        const QByteArray bytes = f.readAll();
        EXPECT_TRUE(bytes.endsWith("\r\n"));
        EXPECT_EQ(bytes.count("\r\n"), bytes.count('\n'));
        return codepage::decode(bytes).split(QStringLiteral("\r\n"));
    }
};

inline QString json_text(const QJsonValue& value) { return value.toString(); }
