#pragma once

#include "model/entity_lists.h"
#include "model/text_helpers.h"
#include "model/timetable.h"

#include <QString>
#include <algorithm>
#include <array>
#include <cstdint>
#include <initializer_list>

// The code list of the entities with these indexes, in their order; empty
// when there are none.
inline QString entity_codes(std::initializer_list<int> indexes) {
    QString text;
    for (const int i : indexes) text += make_entity_code(i);
    return text;
}

// The code list of the designations named by blank-separated words; "000X"
// when there are none. A word not in the list gets the code past its end.
template <std::size_t N>
QString designation_codes(const QString& words, const std::array<QString, N>& designations) {
    QString result;
    for (const QString& word : words.split(u' ', Qt::SkipEmptyParts)) {
        const auto found = std::find(designations.begin() + 1, designations.end(), word);
        result += make_entity_code(static_cast<int>(found - designations.begin()));
    }
    return result.isEmpty() ? QStringLiteral("000X") : result;
}

// Appends a lesson described by designations (subject "SPÄRR" for a block)
// and returns its row. `L` has subject, classes, staff, rooms, day, start,
// length, group and weeks.
template <class L>
int add_lesson_row(Timetable& t, const L& l) {
    const int row = ++t.lesson_count;
    auto& r = t.lesson_table[row];
    r[col_subject] = static_cast<int16_t>(l.subject == "SPÄRR" ? block_subject : find_subject(t, l.subject));
    r[col_day] = static_cast<int16_t>(l.day);
    r[col_start] = static_cast<int16_t>(l.start);
    r[col_length] = static_cast<int16_t>(l.length);
    r[col_group_code] = static_cast<int16_t>(l.group);
    t.lesson_classes[row] = designation_codes(l.classes, t.class_designations);
    t.lesson_staff[row] = designation_codes(l.staff, t.staff_signatures);
    t.lesson_rooms[row] = designation_codes(l.rooms, t.room_designations);
    t.lesson_weeks[row] = l.weeks;
    return row;
}
