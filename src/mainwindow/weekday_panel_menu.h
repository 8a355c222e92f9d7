#pragma once

#include "grid/navigation.h"

#include <QMenu>
#include <array>

class QAction;

// panel_menu: the pop-up menu over a panel's caption: next and previous
// timetable, the bookmarks, the days and the first cross-timetable list.
class WeekdayPanelMenu : public QMenu {
    Q_OBJECT
public:
    explicit WeekdayPanelMenu(QWidget* parent = nullptr);

    // Shows the items of the form and gives item 12 its caption.
    void show_form(const PanelMenuForm& form);

    std::array<QAction*, panel_menu_item_count> items{};

signals:
    void item_chosen(int item);
};
