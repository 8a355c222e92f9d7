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
        {"markering_skapa", state.create_caption, true, [&] { create_lesson_in_range(session, range); }},
        {"markering_laggut", state.list_unplaced_caption, state.listing_enabled,
         [&] { list_lessons_for_range(session, range, false); }},
        {"markering_flytta", state.list_placed_caption, state.listing_enabled,
         [&] { list_lessons_for_range(session, range, true); }},
        {"markering_sparr", QStringLiteral("Lägg in spärr"), true, [&] { lay_block(session, range, false); }},
        {"markering_sparr_alla", QStringLiteral("Lägg in spärr för alla veckor"), state.all_weeks_enabled,
         [&] { lay_block(session, range, true); }},
    };
    QMenu menu(parent);
    menu.setObjectName(QStringLiteral("markering"));
    std::vector<QAction*> actions;
    for (const auto& item : items) {
        QAction* action = menu.addAction(item.caption);
        action->setObjectName(QLatin1String(item.name));
        action->setEnabled(item.enabled);
        actions.push_back(action);
    }
    const QAction* chosen = menu.exec(at);
    for (std::size_t i = 0; i < actions.size(); ++i)
        if (actions[i] == chosen) items[i].run();
}
