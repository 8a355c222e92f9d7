/*
 * Helpers of the students dialog that read what the opener's text asks for, show students as list
 * texts and sort keys, convert between 4-character key texts and student indexes, read the
 * smallest room capacity from room descriptions, and build the lesson-mode caption. Each reads the
 * Timetable it is given and changes nothing in it.
 */
#include "editing/lesson_students.h"

#include "model/lessons.h"
#include "model/students.h"
#include "model/text_helpers.h"
#include "model/text_rules.h"
#include "model/timetable.h"

#include <cmath>

StudentsDialogTask read_students_dialog_task(const QString& dialog_text) {
    if (!dialog_text.startsWith(QLatin1String("Grupp"))) return {};
    if (dialog_text.startsWith(QLatin1String("Grupp:")))
        return {true, to_int(numeric_value(QStringView(dialog_text).mid(6)))};
    return {true, 1};
}

QString student_entry_text(const Timetable& t, int student) {
    const StudentRecord& record = t.student_table[student];
    return record.class_designation + u' ' + record.name;
}

QString student_sort_key(const QString& text) {
    QString key = upper_case(text);
    // Plain character order puts Ä before Å; the alphabet has them the other way.
    for (QChar& c : key) {
        if (c == u'Å')
            c = u'Ä';
        else if (c == u'Ä')
            c = u'Å';
    }
    return key;
}

QStringList split_student_keys(const QString& keys) {
    // A tie rounds by the current floating-point mode, to even by default: 11 characters give
    // 2.75, so three items with a 3-character last one; 10 characters give 2.5, so only two.
    const auto count = static_cast<qsizetype>(std::nearbyint(keys.size() / 4.0));
    QStringList items;
    items.reserve(count);
    for (qsizetype k = 0; k < count; ++k) items.append(keys.mid(4 * k, 4));
    return items;
}

QList<int> students_of_keys(const Timetable& t, const QString& keys) {
    QList<int> students;
    for (const QString& key : split_student_keys(keys))
        if (const int s = find_student(t, key); s > 0) students.append(s);
    return students;
}

QString keys_of_students(const Timetable& t, const QList<int>& students) {
    QString keys;
    for (const int s : students) keys += t.student_table[s].key;
    return keys;
}

QString student_count_text(int count) { return sign_form(count) + QStringLiteral(" st"); }

namespace {

// The capacity that a room description gives: the number after its first
// " MAX", or, when it has none, after a MAX that begins it; 0 when there is
// none. A description such as "Maxisalen max 40" reads 40.
int description_capacity(const QString& description) {
    const QString upper = upper_case(description);
    const qsizetype p = upper.indexOf(QLatin1String(" MAX"));
    if (p >= 0) return to_int(numeric_value(QStringView(upper).mid(p + 4)));
    if (!upper.startsWith(QLatin1String("MAX"))) return 0;
    return to_int(numeric_value(QStringView(upper).mid(3)));
}

}  // namespace

RoomCapacity read_room_capacity(const Timetable& t, const QString& rooms_text) {
    const QString rooms = normalize_designation(rooms_text);
    RoomCapacity result;
    // Because best starts at 1000, a capacity of 1000 or more never counts; on a tie the room met
    // first in list order keeps the text.
    int best = 1000;
    for (int i = 1; i <= t.room_count; ++i) {
        // With rooms text "B14, C2", where B14 is described "Sal max 24" and C2 "Aula max 200",
        // the result is capacity 24 and the text "B14 max 24".
        if (!contains_word(rooms, t.room_designations[i])) continue;
        const int n = description_capacity(t.room_descriptions[i]);
        if (n > 0 && n < best) {
            best = n;
            result.text = t.room_designations[i] + QStringLiteral(" max") + sign_form(n);
        }
    }
    if (best < 1000) result.capacity = best;
    return result;
}

QString lesson_students_caption(const Timetable& t, int lesson) {
    return t.subject_designations[t.lesson_table[lesson][col_subject]] + sign_form(lesson) + QStringLiteral("   ") +
           list_lesson_classes(t, lesson);
}
