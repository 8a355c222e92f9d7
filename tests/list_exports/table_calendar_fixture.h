#pragma once

#include "model/text_helpers.h"
#include "support/files.h"
#include "support/test_session.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QStringList>

// A small school: subjects MA and SV_A, classes 7A and 7B, staff AB, CD and
// Mr_X, room A1, students Anna (7A) and Bo (7B), and lessons
//   1 MA 7A 7B / AB, Monday 8.10, 45 min, note "Lab", id 7
//   2 SV_A 7A, not placed, no staff, 40 min
//   3 a block
//   4 MA 7B / Mr_X CD / A1, Tuesday 13.10, 40 min, divided 1112
struct SmallSchool : TestSession {
    Timetable& t = session.timetable;
    Settings& s() { return session.settings; }

    SmallSchool() {
        t.subject_count = 2;
        set(t.subject_designations, t.subject_designations_as_written, 1, "MA", "Ma");
        set(t.subject_designations, t.subject_designations_as_written, 2, "SV_A", "SV_A");
        t.class_count = 2;
        set(t.class_designations, t.class_designations_as_written, 1, "7A", "7A");
        set(t.class_designations, t.class_designations_as_written, 2, "7B", "7B");
        t.staff_count = 3;
        set(t.staff_signatures, t.staff_signatures_as_written, 1, "AB", "AB");
        set(t.staff_signatures, t.staff_signatures_as_written, 2, "CD", "CD");
        set(t.staff_signatures, t.staff_signatures_as_written, 3, "MR_X", "Mr_X");
        t.room_count = 1;
        set(t.room_designations, t.room_designations_as_written, 1, "A1", "A1");
        t.student_count = 2;
        t.student_table[1] = {QStringLiteral("Anna"), QStringLiteral("AAAA"), QStringLiteral("7A")};
        t.student_table[2] = {QStringLiteral("Bo"), QStringLiteral("BBBB"), QStringLiteral("7B")};
        t.lesson_count = 4;
        lesson(1, 1, 45, 1, 99, {1, 2}, {1}, {});
        t.lesson_notes[1] = QStringLiteral("Lab");
        t.lesson_table[1][col_lesson_id] = 7;
        lesson(2, 2, 40, 0, 0, {1}, {}, {});
        t.lesson_table[3][col_subject] = 500;
        lesson(4, 1, 40, 2, 159, {2}, {3, 2}, {1});
        t.lesson_table[4][col_group_code] = 1112;
    }

    template <typename Names>
    static void set(Names& keys, Names& written, int i, const char* key, const char* as_written) {
        keys[i] = QString::fromUtf8(key);
        written[i] = QString::fromUtf8(as_written);
    }
    static QString codes(std::initializer_list<int> items) {
        QString text;
        for (int i : items) text += make_entity_code(i);
        return text;
    }
    void lesson(int l, int subject, int length, int day, int start, std::initializer_list<int> classes,
                std::initializer_list<int> staff, std::initializer_list<int> rooms) {
        LessonRow& row = t.lesson_table[l];
        row[col_subject] = int16_t(subject);
        row[col_length] = int16_t(length);
        row[col_day] = int16_t(day);
        row[col_start] = int16_t(start);
        t.lesson_classes[l] = codes(classes);
        t.lesson_staff[l] = codes(staff);
        t.lesson_rooms[l] = codes(rooms);
    }
};

// The rows of a file as Python's csv module reads them: with a TAB dialect
// for the lesson table, the standard dialect for the calendar files.
inline QList<QStringList> python_csv_rows(const QString& path, bool tabs) {
    const QString script = QStringLiteral(
        "import csv, json, sys\n"
        "with open(sys.argv[1], newline='', encoding='cp1252') as f:\n"
        "    rows = list(csv.reader(f, delimiter='\\t' if sys.argv[2] == '1' else ',', quoting=%1))\n"
        "print(json.dumps(rows))\n")
                               .arg(tabs ? QStringLiteral("csv.QUOTE_NONE") : QStringLiteral("csv.QUOTE_MINIMAL"));
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral("-c"), script, path, tabs ? QStringLiteral("1") : QStringLiteral("0")});
    python.waitForFinished(30000);
    QList<QStringList> rows;
    for (const QJsonValue& row : QJsonDocument::fromJson(python.readAllStandardOutput()).array()) {
        QStringList fields;
        for (const QJsonValue& field : row.toArray()) fields << field.toString();
        rows << fields;
    }
    return rows;
}
