#include "overview/unplaced_sort_menu.h"

#include "overview/unplaced_order.h"
#include "session/session.h"

UnplacedSortMenu::UnplacedSortMenu(Session& session, QWidget* parent) : QMenu(parent) {
    setObjectName(QStringLiteral("utl_sortering"));
    auto item = [this, &session](const char* name, const char* caption, int order) {
        QAction* action = addAction(QString::fromUtf8(caption));
        action->setObjectName(QLatin1String(name));
        connect(action, &QAction::triggered, this,
                [&session, order] { session.unplaced_sort_order = static_cast<int16_t>(order); });
        return action;
    };
    utl_amne = item("utl_amne", "Ämne", sort_by_subject);
    utl_pers = item("utl_pers", "Antal personal", sort_by_staff_count);
    utl_kolli = item("utl_kolli", "Möjliga kollisioner", sort_by_collisions);
    utl_laggar = item("utl_laggar", "Personals utläggning", sort_by_staff_placement);
    utl_positioner = item("utl_positioner", "Möjliga positioner", sort_by_free_positions);
    // Only without weekly scheduling.
    utl_laggar->setEnabled(session.settings.weekly_mode == 0);
    utl_help = addAction(QStringLiteral("Hjälp"));
    utl_help->setObjectName(QStringLiteral("utl_help"));
    connect(utl_help, &QAction::triggered, this, [&session] {
        session.windows.show_manual_section(QStringLiteral("Ämne: Sortera ämnesvis."),
                                            QStringLiteral("En utläggningsmetod är att lägga lektioner"), 1);
    });
}
