/*
 * Parses the subject, class, staff and room lists and pushes them to the main window's subject
 * box, object box and all-miniatures menu item through its hooks. The text of the view-kind box
 * decides which list the object box holds. After parsing, a list refills the object box only when
 * its kind is shown; otherwise it just drops a current entry that no longer exists. set_list_texts
 * stores all four texts and then parses subjects, classes, staff and rooms in that order.
 */
#include "grid/list_boxes.h"

#include "model/text_helpers.h"
#include "model/text_rules.h"
#include "session/session.h"

#include <QStringList>

namespace {

QString view_kind_text(const Session& session) { return session.view.view_kind_text; }

// Which list the object box holds, by the text of the view-kind box.
bool classes_shown(const Session& session) { return upper_case(view_kind_text(session)) == QLatin1String("KLASSER"); }
bool staff_shown(const Session& session) { return upper_case(view_kind_text(session)) == QLatin1String("PERSONAL"); }
bool rooms_shown(const Session& session) {
    // Rooms are matched against the session's rooms word rather than a fixed text, and the
    // view-kind text is normalized as a designation first.
    return normalize_designation(view_kind_text(session)) == upper_case(session.rooms_word);
}

// Refills the object box with the keys and shows the current entry.
template <std::size_t N>
void show_object_box(Session& session, const std::array<QString, N>& keys, int count, int current) {
    QStringList items;
    // Entries are 1-based and keys[0] is never listed, yet keys[current] with current 0 still
    // gives the box a current text when the list is empty.
    for (int k = 1; k <= count; ++k) items.append(keys[k]);
    call_hook(session.main_window.refill_object_box, items, keys[current]);
}

// Makes the first entry (or none) the current one and refills the object box
// when the view-kind box shows this kind.
template <std::size_t N>
void refill_object_box(Session& session, bool kind_shown, const std::array<QString, N>& keys, int count,
                       int16_t& current) {
    if (!kind_shown) {
        // An entry removed from the list is current no longer.
        if (current > count) current = 0;
        return;
    }
    // Parsing a shown list resets the selection to its first entry; a count of 0 gives current 0.
    current = count > 0 ? 1 : 0;
    show_object_box(session, keys, count, current);
}

void show_subject_box(Session& session) {
    const Timetable& t = session.timetable;
    QStringList items;
    for (int k = 1; k <= t.subject_count; ++k) items.append(t.subject_designations[k]);
    // The box is refilled only when the hook is set.
    if (session.main_window.refill_subject_box)
        session.main_window.refill_subject_box(items, t.subject_designations[t.current_subject]);
}

// Miniatures of every staff timetable fit only for a small staff.
void show_all_miniatures_item(Session& session) {
    if (session.main_window.show_all_miniatures_item)
        session.main_window.show_all_miniatures_item(session.timetable.staff_count <= 12);
}

}  // namespace

void parse_subject_list(Session& session) {
    parse_subject_entries(session.timetable, session.dialogs);
    show_subject_box(session);
}

void set_list_texts(Session& session, const QString& subjects, const QString& classes, const QString& staff,
                    const QString& rooms) {
    Timetable& t = session.timetable;
    t.subject_list_text = subjects;
    t.class_list_text = classes;
    t.staff_list_text = staff;
    t.room_list_text = rooms;
    // All four texts are stored before any is parsed, so every parser sees the new texts of the
    // other lists.
    parse_subject_list(session);
    parse_class_list(session);
    parse_staff_list(session);
    parse_room_list(session);
}

void parse_class_list(Session& session) {
    Timetable& t = session.timetable;
    parse_class_entries(t, session.settings, session.dialogs, session.cancel_flag);
    refill_object_box(session, classes_shown(session), t.class_designations, t.class_count, t.current_class);
}

void parse_room_list(Session& session) {
    Timetable& t = session.timetable;
    parse_room_entries(t, session.settings, session.dialogs, session.cancel_flag);
    refill_object_box(session, rooms_shown(session), t.room_designations, t.room_count, t.current_room);
}

void parse_staff_list(Session& session) {
    Timetable& t = session.timetable;
    parse_staff_entries(t, session.settings, session.dialogs, session.cancel_flag);
    refill_object_box(session, staff_shown(session), t.staff_signatures, t.staff_count, t.current_staff);
    // Parsing the staff list changes staff_count, so the miniatures item is updated after it.
    show_all_miniatures_item(session);
}

void show_entity_lists(Session& session) {
    const Timetable& t = session.timetable;
    show_subject_box(session);
    // Unlike the parsers, this keeps the current entries and refills only the box of the kind
    // shown.
    if (classes_shown(session)) show_object_box(session, t.class_designations, t.class_count, t.current_class);
    if (staff_shown(session)) show_object_box(session, t.staff_signatures, t.staff_count, t.current_staff);
    if (rooms_shown(session)) show_object_box(session, t.room_designations, t.room_count, t.current_room);
    show_all_miniatures_item(session);
}
