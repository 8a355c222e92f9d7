/*
 * Builds the marking menu's five commands from marking_menu_state, shows them as a modal QMenu at
 * the given point, and runs the chosen command before returning. The items' lambdas capture
 * session and range by reference, which holds because they run only inside this call.
 */
#include "grid_editing/marking_menu.h"

#include "grid_editing/marking.h"
#include "session/session.h"

#include <QMenu>
#include <functional>
#include <vector>

void show_marking_menu(Session& session, const MarkedRange& range, const QPoint& at, QWidget* parent) {
    const MarkingMenuState state = marking_menu_state(session);
    const struct {
        const char* name;
        QString caption;
        bool enabled;
        std::function<void()> run;
    } items[] = {
        {"create_lesson_item", state.create_caption, true, [&] { create_lesson_in_range(session, range); }},
        {"list_unplaced_item", state.list_unplaced_caption, state.listing_enabled,
         [&] { list_lessons_for_range(session, range, false); }},
        {"list_placed_item", state.list_placed_caption, state.listing_enabled,
         [&] { list_lessons_for_range(session, range, true); }},
        {"block_item", QStringLiteral("Lägg in spärr"), true, [&] { lay_block(session, range, false); }},
        {"block_all_weeks_item", QStringLiteral("Lägg in spärr för alla veckor"), state.all_weeks_enabled,
         [&] { lay_block(session, range, true); }},
    };
    QMenu menu(parent);
    menu.setObjectName(QStringLiteral("marking_menu"));
    std::vector<QAction*> actions;
    for (const auto& item : items) {
        QAction* action = menu.addAction(item.caption);
        // Object names let the menu and each action be found by name, for example with findChild.
        action->setObjectName(QLatin1String(item.name));
        action->setEnabled(item.enabled);
        actions.push_back(action);
    }
    // exec returns null when the menu is dismissed. No action then matches, and no command runs.
    const QAction* chosen = menu.exec(at);
    for (std::size_t i = 0; i < actions.size(); ++i)
        if (actions[i] == chosen) items[i].run();
}
