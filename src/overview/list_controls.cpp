/*
 * Handles the overview list's own controls by reading and writing the shared view and sort state
 * in the session, and calls hooks held in the session for anything the window must show. The
 * subject box resolves its text to a 1-based subject index and rebuilds the list only when the
 * current list kind is ordered by subject. The toolbar buttons switch the list to the unplaced
 * kind, pick an option panel and rebuild the list. Every panel change stores the panel number
 * before it calls its hook.
 */
#include "overview/list_controls.h"

#include "model/option_arrays.h"
#include "model/text_helpers.h"
#include "overview/overview_list.h"
#include "overview/unplaced_order.h"
#include "placement_rules/collision_check.h"
#include "session/session.h"

namespace {

// For the unplaced list this depends on the chosen sort order; the other four kinds named here
// list by subject whatever the order, and any other kind does not.
bool lists_by_subject(const Session& s) {
    const QString& kind = s.view.overview_list_kind;
    if (kind == list_unplaced) return s.unplaced_sort_order == sort_by_subject;
    return kind == list_all_lessons || kind == list_all_shifts || kind == list_subject || kind == list_activity;
}

// The list kind box shows "Ej utlagda"; its change handling rebuilds the list when the kind changes.
void show_unplaced(Session& s) {
    // Returning early when the kind is already shown keeps the hook, and so a rebuild, from
    // running twice.
    if (s.view.overview_list_kind == list_unplaced) return;
    s.view.overview_list_kind = list_unplaced;
    call_hook(s.overview.show_overview_list_kind);
}

void show_option_panel(Session& s, int panel) {
    s.view.option_panel = static_cast<int16_t>(panel);
    call_hook(s.overview.show_option_panel);
}

}  // namespace

std::optional<QString> subject_box_changed(Session& session, const QString& text) {
    Timetable& t = session.timetable;
    const QString key = normalize_designation(text);
    int subject = 0;
    // Subjects are numbered from 1, so 0 means no match. The loop stops at the first match, so
    // when two subjects share a designation the lower index wins.
    for (int j = 1; j <= t.subject_count && subject == 0; ++j)
        if (t.subject_designations[j] == key) subject = j;
    if (subject == 0) return std::nullopt;
    t.current_subject = static_cast<int16_t>(subject);
    session.view.overview_subject_text = key;
    // The selected lesson is cleared before the rebuild, and nothing is rebuilt while refreshes
    // are suppressed.
    if (!session.suppress_overview_refresh && lists_by_subject(session)) {
        session.current_lesson = 0;
        rebuild_overview_list(session);
    }
    return key;
}

bool list_kind_folds_option_area(const QString& kind) {
    // Only the unplaced kind is compared without regard to case, so "ej utlagda" also keeps the
    // area unfolded; requested_listing_kind must match exactly.
    return kind.toUpper() != list_unplaced.toUpper() && kind != requested_listing_kind;
}

void list_kind_changed(Session& session) {
    session.overview_list.overview_clicked_row = 0;
    if (session.timetable.lesson_count > 0 && !session.suppress_overview_refresh) rebuild_overview_list(session);
}

void overview_button_click(Session& session, int index) {
    OverviewHooks& hooks = session.overview;
    switch (index) {
    // Button 1 rebuilds the list even when the kind was already the unplaced one.
    case 1:
        set_overview_list_kind(session, list_unplaced);
        rebuild_overview_list(session);
        break;
    case 2:
        show_unplaced(session);
        show_option_panel(session, 1);
        break;
    case 3:
        show_unplaced(session);
        // The sort order is read after the menu hook and copied into alt_options, from which
        // fill_list_option_boxes reads it back.
        call_hook(hooks.pop_sort_menu);
        session.settings.alt_options[alt_unplaced_sort_order] = session.unplaced_sort_order;
        // Sorting by free positions also shows the automatic-placement panel and repaints the
        // option area before the rebuild.
        if (session.unplaced_sort_order == sort_by_free_positions) {
            show_option_panel(session, 2);
            call_hook(hooks.repaint_option_area);
        }
        rebuild_overview_list(session);
        break;
    case 4:
        show_unplaced(session);
        show_option_panel(session, 2);
        rebuild_overview_list(session);
        break;
    case 5:
        // Button 5 clears the run status before it shows panel 3, and it does not rebuild the
        // list.
        show_unplaced(session);
        call_hook(session.main_window.clear_run_status);
        show_option_panel(session, 3);
        break;
    case 6:
        session.windows.show_manual_section(QStringLiteral("5.4 Översikten"),
                                            QStringLiteral("5.5 Alternativ för Översikten"), 1);
        break;
    default: break;
    }
}
