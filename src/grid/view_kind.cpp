/*
 * Fills the object box for each view kind and maps texts of the view-kind box and the object box
 * to kinds, indexes and cross-timetable columns. choose_object_box_entries builds the entries and
 * may move a current index, find_object_entry maps a typed text back to an index, and
 * shown_object_entry gives the text for what is current. For classes, staff, rooms and days, all
 * three read the same designation arrays from index 1. Students are listed only when a lesson or a
 * class group list refers to their key.
 */
#include "grid/view_kind.h"

#include "grid/layout.h"
#include "grid/navigation.h"
#include "model/fixed_tables.h"
#include "model/students.h"
#include "model/text_helpers.h"
#include "model/text_rules.h"
#include "model/work_groups.h"
#include "session/session.h"

#include <QHash>
#include <algorithm>

namespace {

// Keys in the lesson and group lists are read at four-character steps.
constexpr int key_length = 4;

template <typename Designations>
ObjectBoxEntries designation_entries(const Designations& designations, int count, int16_t& current) {
    // Entries are designations 1..count, each with item data 0.
    ObjectBoxEntries box;
    for (int i = 1; i <= count; ++i) {
        box.entries << designations[i];
        box.item_data << 0;
    }
    // A current index of 0 becomes 1 when there is an entry. The text then reads the clamped
    // index, so with no entries and index 0 it is designations[0].
    if (count > 0 && current == 0) current = 1;
    box.text = designations[std::clamp<int>(current, 0, static_cast<int>(designations.size()) - 1)];
    return box;
}

template <typename Designations>
int find_designation(const Designations& designations, int count, const QString& text) {
    for (int i = 1; i <= count; ++i)
        if (designations[i] == text) return i;
    return 0;
}

}  // namespace

ViewKindText read_view_kind_text(const QString& text, const QString& rooms_word) {
    const QString t = normalize_designation(text);
    if (t == QLatin1String("KLASSER")) return ViewKindText::Classes;
    if (t == QLatin1String("ELEVER")) return ViewKindText::Students;
    if (t == QLatin1String("PERSONAL")) return ViewKindText::Staff;
    if (t == upper_case(rooms_word)) return ViewKindText::Rooms;
    return ViewKindText::Cross;
}

std::vector<int> students_to_list(const Timetable& t) {
    QHash<QString, int> first_with_key;
    // insert overwrites an existing key, so walking from last to first leaves the lowest-numbered
    // student. If students 3 and 7 share a key, the key maps to 3.
    for (int i = t.student_count; i >= 1; --i) first_with_key.insert(t.student_table[i].key, i);
    std::vector<bool> marked(t.student_count + 1, false);
    auto mark_keys = [&](const QString& keys) {
        for (qsizetype at = 0; at + key_length <= keys.size(); at += key_length) {
            const int student = first_with_key.value(keys.mid(at, key_length), 0);
            if (student > 0) marked[student] = true;
        }
    };
    for (int lesson = 1; lesson <= t.lesson_count; ++lesson) {
        mark_keys(t.lesson_added_students[lesson]);
        mark_keys(t.lesson_removed_students[lesson]);
    }
    // The scan stops at the first empty list. Only the text after "//" is read as members, so a
    // list without "//" marks nobody.
    for (int i = 1; i <= max_class_group_lists && !t.class_group_lists[i].isEmpty(); ++i) {
        const QString& list = t.class_group_lists[i];
        const qsizetype members = list.indexOf(QLatin1String("//"));
        if (members >= 0) mark_keys(list.mid(members + 2));
    }
    std::vector<int> students;
    for (int i = 1; i <= t.student_count; ++i)
        if (marked[i]) students.push_back(i);
    return students;
}

QString student_entry(const Timetable& t, int student) {
    const StudentRecord& record = t.student_table[student];
    return record.class_designation + u' ' + record.name;
}

ObjectBoxEntries choose_object_box_entries(Session& session, int kind) {
    Timetable& t = session.timetable;
    ViewState& view = session.view;
    switch (kind) {
    case view_class: return designation_entries(t.class_designations, t.class_count, t.current_class);
    case view_staff: return designation_entries(t.staff_signatures, t.staff_count, t.current_staff);
    case view_room: return designation_entries(t.room_designations, t.room_count, t.current_room);
    case view_cross: {
        // The day count is clamped to 0..7 before it is used as an entry count.
        const int days = std::clamp<int>(session.settings.days_per_week, 0, 7);
        return designation_entries(fixed_tables().day_abbreviations, days, view.current_day);
    }
    case view_student: {
        ObjectBoxEntries box;
        for (int student : students_to_list(t)) {
            box.entries << student_entry(t, student);
            box.item_data << student;
        }
        if (box.entries.isEmpty()) {
            view.current_student = 0;
        } else {
            // The first listed student becomes current, and the current class follows that
            // student's class.
            view.current_student = static_cast<int16_t>(box.item_data.front());
            t.current_class = static_cast<int16_t>(find_student_class(t, view.current_student));
            box.text = box.entries.front();
        }
        return box;
    }
    default: return {};
    }
}

std::vector<HeaderColumn> cross_timetable_columns_of_text(const Session& session, const QString& text) {
    const Timetable& t = session.timetable;
    // Padding both sides with blanks makes each designation match only as a whole word: "7A" does
    // not match inside "7AB". The designations that collect_designations gives are searched
    // together with the text itself.
    const QString search = u' ' + collect_designations(t, session.settings, text) + u' ' + text + u' ';
    std::vector<HeaderColumn> columns;
    auto take = [&](const auto& designations, int count, QChar letter) {
        // The column cap is shared by all three kinds, so classes fill first, then staff, then
        // rooms. Each code gets the letter K, P or S.
        for (int i = 1; i <= count && columns.size() < day_column_count; ++i)
            if (search.contains(u' ' + designations[i] + u' '))
                columns.push_back({designations[i], make_entity_code(i) + letter});
    };
    take(t.class_designations, t.class_count, u'K');
    take(t.staff_signatures, t.staff_count, u'P');
    take(t.room_designations, t.room_count, u'S');
    return columns;
}

int saved_cross_timetable_position(const Session& session, const QString& text) {
    const Settings& s = session.settings;
    const QString wanted = trim_blanks(normalize_designation(text));
    // The setting's count is capped at max_cross_timetables.
    const int count = std::min<int>(s.cross_timetable_count, max_cross_timetables);
    for (int i = 1; i <= count; ++i)
        if (normalize_designation(get_view_entry_name(s, s.cross_timetables[i])) == wanted) return i;
    return 0;
}

int find_object_entry(const Session& session, int kind, const QString& text) {
    const Timetable& t = session.timetable;
    // The text is normalized once. Class, staff, room and day designations are compared as stored,
    // while student entries are normalized before the comparison.
    const QString wanted = normalize_designation(text);
    switch (kind) {
    case view_class: return find_designation(t.class_designations, t.class_count, wanted);
    case view_staff: return find_designation(t.staff_signatures, t.staff_count, wanted);
    case view_room: return find_designation(t.room_designations, t.room_count, wanted);
    case view_cross:
        return find_designation(fixed_tables().day_abbreviations, std::clamp<int>(session.settings.days_per_week, 0, 7),
                                wanted);
    case view_student:
        for (int i = 1; i <= t.student_count; ++i)
            if (normalize_designation(student_entry(t, i)) == wanted) return i;
        return 0;
    default: return 0;
    }
}

QString shown_object_entry(const Session& session, int kind) {
    const Timetable& t = session.timetable;
    const ViewState& view = session.view;
    switch (kind) {
    case view_class:
    case view_staff:
    case view_room: {
        // Picks the current index for the kind; an index of 0 or below gives an empty text.
        const int index = kind == view_class ? t.current_class : kind == view_staff ? t.current_staff : t.current_room;
        return index > 0 ? entity_designation(t, kind, index) : QString();
    }
    case view_cross: {
        const int days = std::clamp<int>(session.settings.days_per_week, 0, 7);
        // A week cross layout, or a day outside 1..days, shows no day.
        if (view.week_cross_layout != 0 || view.current_day < 1 || view.current_day > days) return {};
        return fixed_tables().day_abbreviations[view.current_day];
    }
    case view_student:
        if (view.current_student < 1 || view.current_student > t.student_count) return {};
        return student_entry(t, view.current_student);
    default: return {};
    }
}

bool object_choice_rebuilds_overview(int kind, const QString& list_kind, bool only_active_timetable) {
    // For the cross kind, the unplaced list rebuilds whatever only_active_timetable says.
    const bool unplaced = list_kind == QLatin1String("Ej utlagda");
    switch (kind) {
    case view_class: return list_kind == QLatin1String("Vald klass") || (unplaced && only_active_timetable);
    case view_staff: return list_kind == QLatin1String("Vald personal") || (unplaced && only_active_timetable);
    case view_room:
        return list_kind == QLatin1String("Vald sal") || list_kind == QLatin1String("Vald plats") ||
               (unplaced && only_active_timetable);
    case view_cross: return unplaced;
    case view_student: return list_kind == QLatin1String("Alla lektioner") || (unplaced && only_active_timetable);
    default: return false;
    }
}
