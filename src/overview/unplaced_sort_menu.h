#pragma once

#include <QMenu>

class QAction;
struct Session;

// The popup menu of the sort orders of "Ej utlagda". An
// item only sets unplaced_sort_order; the toolbar that pops the menu up
// stores the order and rebuilds the list.
class UnplacedSortMenu : public QMenu {
    Q_OBJECT
public:
    UnplacedSortMenu(Session& session, QWidget* parent = nullptr);

    QAction* by_subject_item = nullptr;
    QAction* by_staff_count_item = nullptr;
    QAction* by_collisions_item = nullptr;
    QAction* by_staff_placement_item = nullptr;
    QAction* by_free_positions_item = nullptr;
    QAction* help_item = nullptr;
};
