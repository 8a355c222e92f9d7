#include "grid_editing/collision_listing.h"

#include "model/fixed_tables.h"
#include "model/text_helpers.h"
#include "overview/overview_list.h"
#include "placement_rules/collision_check.h"
#include "placement_rules/undo_store.h"
#include "session/session.h"

#include <algorithm>
#include <utility>

namespace {

// Marks the colliding lessons and the lesson itself, shows them in the
// overview list as a requested listing and opens the collision dialog.
void show_listing(Session& session, int lesson) {
    LessonStore& t = session.timetable;
    std::fill(t.listing_marks.begin(), t.listing_marks.end(), int16_t{0});
    for (std::size_t i = 1; i < t.collision_reasons.size(); ++i)
        if (!t.collision_reasons[i].isEmpty()) t.listing_marks[i] = 2;
    t.collision_reasons[lesson] = QStringLiteral("*");
    t.listing_marks[lesson] = 2;

    // "Nej" and the recall go back to the list kind shown before; after a
    // requested listing, to the last kind that was not one.
    const QString shown = session.view.overview_list_kind;
    const bool after_listing = shown == requested_listing_kind;
    const QString& saved = session.overview_list.saved_lesson_filter;
    const QString previous = after_listing && !saved.isEmpty() ? saved : shown;
    request_listing(session, QStringLiteral("Kolliderande (orsak t.h., *=släppt lektion)"));
    session.windows.show_collision_dialog(previous, !after_listing);
}


// Shows a list kind in the overview's box without the box rebuilding the list.
void show_list_kind(Session& session, const QString& kind) {
    session.suppress_overview_refresh = true;
    session.view.overview_list_kind = kind;
    call_hook(session.overview.show_overview_list_kind);
    session.suppress_overview_refresh = false;
}

// The designations of one kind whose codes stand in the joined code lists, in list order.
template <std::size_t N>
void append_named(QStringList& names, const std::array<QString, N>& designations, int count, const QString& codes) {
    for (int i = 1; i <= count && i < static_cast<int>(N); ++i)
        if (codes.contains(make_entity_code(i))) names << designations[i];
}

std::optional<InvolvedCrossTimetable> involved_cross_timetable(const Timetable& t) {
    QString classes, staff, rooms;
    int day = 0;
    // Every row the check listed: a lesson drawn on the grid stands in the
    // row above the table until it is kept.
    for (std::size_t i = 1; i < t.collision_reasons.size(); ++i) {
        if (t.collision_reasons[i].isEmpty()) continue;
        classes += t.lesson_classes[i];
        staff += t.lesson_staff[i];
        rooms += t.lesson_rooms[i];
        if (t.collision_reasons[i] != QLatin1String("*")) day = t.lesson_table[i][col_day];
    }
    QStringList names;
    append_named(names, t.class_designations, t.class_count, classes);
    append_named(names, t.staff_signatures, t.staff_count, staff);
    append_named(names, t.room_designations, t.room_count, rooms);
    if (names.isEmpty()) return std::nullopt;
    return InvolvedCrossTimetable{names.join(u' '), day};
}

}  // namespace

CollisionDialogTexts collision_dialog_texts(bool staff_only) {
    if (staff_only)
        return {QStringLiteral("Passet kolliderar med de(t) pass som listas i Översikten. Kollisionsorsaken anges "
                               "längst till höger"),
                QStringLiteral("Återkalla utläggningen av passen"), false};
    return {QStringLiteral("Lektionen kolliderar med de(n) lektion(er) som listas i Översikten. Kollisionsorsaken "
                           "anges längst till höger"),
            QStringLiteral("Återkalla utläggningen av lektionerna"), true};
}

std::optional<InvolvedCrossTimetable> carry_out_collision_choice(Session& session, const QString& saved_lesson_filter,
                                                                 CollisionChoice choice, bool show_cross_timetable) {
    Timetable& t = session.timetable;
    // The cross timetable is of the lessons as they stood when the collision was found.
    const auto involved = show_cross_timetable ? involved_cross_timetable(t) : std::nullopt;
    switch (choice) {
    case CollisionChoice::Keep:
        // The listing stays until the main window's next activation.
        session.suppress_overview_refresh = true;
        break;
    case CollisionChoice::Recall: {
        int first = 0;
        int recalled = 0;
        for (int i = 1; i <= t.lesson_count; ++i) {
            const QString& reason = t.collision_reasons[i];
            if (reason.isEmpty() || reason == QLatin1String("*")) continue;
            push_undo(session, i, undo_recalled, 1);
            t.lesson_table[i][col_day] = 0;
            t.lesson_table[i][col_start] = 0;
            if (first == 0) first = i;
            ++recalled;
        }
        session.status_word = 0;
        // More recalls than the store holds go back as far as it reaches.
        t.last_undo_lesson = undo_reach(t, static_cast<int16_t>(first), recalled);
        show_list_kind(session, saved_lesson_filter);
        break;
    }
    case CollisionChoice::Previous: show_list_kind(session, saved_lesson_filter); break;
    }
    return involved;
}

bool scan_all_collisions(Session& session) {
    Timetable& t = session.timetable;
    if (t.lesson_count <= 0) return false;
    std::fill(t.listing_marks.begin(), t.listing_marks.end(), int16_t{0});
    // Read through const access, so that the rows are not marked as written.
    const auto& rows = std::as_const(t).lesson_table;
    int last_placed = t.lesson_count;
    while (last_placed > 0 && rows[last_placed][col_day] == 0) --last_placed;
    const CollisionScan scan = scan_colliding_lessons(session, last_placed);
    bool found = false;
    for (int i = 1; i <= t.lesson_count; ++i) {
        if (rows[i][col_day] != 0 && scan.colliding[i]) {
            t.listing_marks[i] = 1;
            found = true;
        }
    }
    // The status of the last lesson tested, as a test of each lesson in turn leaves it.
    if (last_placed > 0) session.status_word = scan.status_word;
    if (!found) return false;
    request_listing(session, QStringLiteral("Kolliderande lektioner"));
    session.dialogs.message(QStringLiteral("KOLLIDERANDE LEKTIONER PÅTRÄFFADE!\r\nSE ÖVERSIKTEN."),
                            QStringLiteral("Kollisionskoll"), MessageIcon::Exclamation);
    return true;
}

PlacementCheck check_placed_lesson(Session& session, int lesson) {
    PlacementCheck result = check_placement(session, lesson, placement_staff_rules | placement_ask | placement_listing);
    if (result.collisions_marked) {
        show_listing(session, lesson);
        result.status_word = session.status_word;
    }
    return result;
}
