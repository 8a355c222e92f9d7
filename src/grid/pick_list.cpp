/*
 * Runs the pick list through the session's window seam and merges the chosen entries into a
 * caller's text. Each selected entry becomes a name according to the caption; empty names and
 * names already present are skipped. The list is placed relative to whichever dialog is visible.
 */
#include "grid/pick_list.h"

#include "model/text_helpers.h"
#include "model/text_rules.h"
#include "session/session.h"

#include <cmath>

QString show_pick_list(Session& session, const PickListRequest& request) {
    PickList* window = session.windows.pick_list();
    // Without a window, the request's own text is stored and returned, as if the list had been
    // closed without a choice.
    session.dialog_text = window ? window->pick(request) : request.dialog_text;
    return session.dialog_text;
}

QString pick_list_name(const Session& session, const QString& caption, const PickListEntry& entry) {
    const EntityLists& lists = session.timetable;
    const int i = entry.item_data;
    if (caption == QLatin1String("Personal"))
        return i >= 1 && i <= lists.staff_count ? lists.staff_signatures[i] : QString();
    if (caption == session.rooms_word)
        return i >= 1 && i <= lists.room_count ? lists.room_designations[i] : QString();
    return entry.text;
}

QString merge_pick_list_selection(const Session& session, const PickListRequest& request) {
    QString text = normalize_designation(request.dialog_text);
    for (const PickListEntry& entry : request.entries) {
        if (!entry.selected) continue;
        const QString name = pick_list_name(session, request.caption, entry);
        // An entry beyond the caller's list names nothing.
        if (name.isEmpty()) continue;
        // A name already in the text is not added again, so each name appears once.
        if (!contains_word(text, name)) text += u' ' + name;
    }
    return trim_blanks(text);
}

std::optional<QPoint> pick_list_position(const std::optional<QRect>& lesson_dialog,
                                         const std::optional<QRect>& bulk_dialog) {
    const auto beside = [](const QRect& frame, double share) {
        // Only the left edge moves, by a share of the width: a 1000-pixel-wide lesson dialog at x
        // 200 puts the list at x 200 + 800 = 1000, at the same top.
        return QPoint(frame.left() + static_cast<int>(std::nearbyint(share * frame.width())), frame.top());
    };
    if (lesson_dialog) return beside(*lesson_dialog, 0.8);
    if (bulk_dialog) return beside(*bulk_dialog, 0.9);
    return std::nullopt;
}
