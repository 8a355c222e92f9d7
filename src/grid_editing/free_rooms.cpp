/*
 * Offers the rooms in which a lesson could stand and applies the user's choice. Each room is first
 * tried alone through the placement check, and the lesson's own rooms are put back afterwards. The
 * typed answer is matched word by word against room designations. The result then goes through the
 * full placement check; a refusal puts the old rooms back.
 */
#include "editing/new_lesson_rows.h"
#include "grid_editing/collision_listing.h"
#include "grid_editing/lesson_commands.h"
#include "model/lessons.h"
#include "model/text_helpers.h"
#include "overview/overview_list.h"
#include "placement_rules/collision_check.h"
#include "placement_rules/undo_store.h"
#include "session/session.h"

namespace {

QString free_rooms_prompt(const Session& s, const QList<int>& rooms, int lesson) {
    const Timetable& t = s.timetable;
    QStringList names;
    for (int room : rooms) names.append(t.room_designations[room]);
    const bool staff_only = s.settings.staff_only_mode != 0;
    // "ny(a)" is added only when the lesson already has rooms; staff-only mode changes the closing
    // words.
    return names.join(u' ') + QStringLiteral("\r\n\r\nAnge om så önskas ") +
           (has_codes(t.lesson_rooms[lesson]) ? QStringLiteral("ny(a) ") : QString()) +
           (staff_only ? QStringLiteral("plats(er) för detta pass.") : QStringLiteral("sal(ar) för denna lektion."));
}

QString free_rooms_title(const Session& s, int lesson) {
    const QString start = s.settings.staff_only_mode != 0 ? QStringLiteral("Lediga platser för ")
                                                          : QStringLiteral("Lediga salar för ");
    return start + lesson_name(s.timetable, lesson);
}

}  // namespace

// Each room is tried as the lesson's only room, with flags 0 and no listing. A status of 0 counts
// the room as free. The saved rooms are restored before returning.
QList<int> free_rooms(Session& session, int lesson) {
    Timetable& t = session.timetable;
    const QString saved = t.lesson_rooms[lesson];
    QList<int> rooms;
    for (int room = 1; room <= t.room_count; ++room) {
        t.lesson_rooms[lesson] = make_entity_code(room);
        if (check_placement(session, lesson, 0).status_word == 0) rooms.append(room);
    }
    t.lesson_rooms[lesson] = saved;
    return rooms;
}

QString rooms_from_answer(const Timetable& t, const QString& answer) {
    // Padding both ends lets each designation match only as a whole word. In the answer "A1 B2", "
    // A1 " matches but " A " does not. Codes follow room order, not the order of the answer.
    const QString words = u' ' + normalize_designation(answer) + u' ';
    QString rooms;
    for (int room = 1; room <= t.room_count; ++room)
        if (words.contains(u' ' + t.room_designations[room] + u' ')) rooms += make_entity_code(room);
    return rooms;
}

void check_free_rooms(Session& session, int lesson) {
    Timetable& t = session.timetable;
    const QString saved = t.lesson_rooms[lesson];
    const QList<int> rooms = free_rooms(session, lesson);
    const QString answer = session.dialogs.input(free_rooms_prompt(session, rooms, lesson),
                                                 free_rooms_title(session, lesson), list_lesson_rooms(t, lesson));
    session.status_word = 0;
    // An empty answer leaves the rooms and the overview untouched, and the status has already been
    // cleared.
    if (answer.isEmpty()) return;
    const QString chosen = rooms_from_answer(t, answer);
    if (!has_codes(chosen)) {
        const QString word = session.rooms_word.toLower();
        session.dialogs.message(QStringLiteral("Inga giltiga beteckningar angivna. Tidigare ") + word +
                                    QStringLiteral(" återställda."),
                                QStringLiteral("Ange ") + word, MessageIcon::Exclamation);
        return;
    }
    t.lesson_rooms[lesson] = chosen;
    CheckRecalls recalls(t);
    check_placed_lesson(session, lesson);
    recalls.checked(t);
    // A refused choice puts the earlier rooms back without marking any change or redrawing.
    if (session.status_word != 0) {
        t.lesson_rooms[lesson] = saved;
        return;
    }
    // The timetable counts as changed when the rooms differ, or when the same rooms led the check
    // to recall other lessons.
    if (chosen != saved) {
        session.modified = true;
        // The lessons that the check recalled can still be put back.
        recalls.keep_only_recalls(session);
    } else if (recalls.recalled()) {
        // The same rooms, but the check recalled other lessons.
        session.modified = true;
    }
    call_hook(session.main_window.display);
    rebuild_overview_list(session);
}
