/*
 * Builds the popup menu of the unplaced-lesson sort orders: each of the five order items, made by
 * one helper, writes its order into session.unplaced_sort_order when triggered, and a last help
 * item opens a manual section.
 */
#include "overview/unplaced_sort_menu.h"

#include "overview/unplaced_order.h"
#include "session/session.h"

UnplacedSortMenu::UnplacedSortMenu(Session& session, QWidget* parent) : QMenu(parent) {
    setObjectName(QStringLiteral("unplaced_sort_menu"));
    // The triggered handlers hold the session by reference, so the session must outlive this menu;
    // each connection uses the menu as its context, so it ends with the menu.
    auto item = [this, &session](const char* name, const char* caption, int order) {
        QAction* action = addAction(QString::fromUtf8(caption));
        action->setObjectName(QLatin1String(name));
        connect(action, &QAction::triggered, this,
                [&session, order] { session.unplaced_sort_order = static_cast<int16_t>(order); });
        return action;
    };
    by_subject_item = item("by_subject_item", "Ämne", sort_by_subject);
    by_staff_count_item = item("by_staff_count_item", "Antal personal", sort_by_staff_count);
    by_collisions_item = item("by_collisions_item", "Möjliga kollisioner", sort_by_collisions);
    by_staff_placement_item = item("by_staff_placement_item", "Personals utläggning", sort_by_staff_placement);
    by_free_positions_item = item("by_free_positions_item", "Möjliga positioner", sort_by_free_positions);
    // Only without weekly scheduling.
    by_staff_placement_item->setEnabled(session.settings.weekly_mode == 0);
    // Added outside the item helper, so choosing help leaves the sort order unchanged.
    help_item = addAction(QStringLiteral("Hjälp"));
    help_item->setObjectName(QStringLiteral("help_item"));
    connect(help_item, &QAction::triggered, this, [&session] {
        session.windows.show_manual_section(QStringLiteral("Ämne: Sortera ämnesvis."),
                                            QStringLiteral("En utläggningsmetod är att lägga lektioner"), 1);
    });
}
