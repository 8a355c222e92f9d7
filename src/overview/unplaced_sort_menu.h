#pragma once

#include <QMenu>

class QAction;
struct Session;

// utl_sortering: the popup menu of the sort orders of "Ej utlagda". An
// item only sets unplaced_sort_order; the toolbar that pops the menu up
// stores the order and rebuilds the list.
class UnplacedSortMenu : public QMenu {
    Q_OBJECT
public:
    UnplacedSortMenu(Session& session, QWidget* parent = nullptr);

    QAction* utl_amne = nullptr;
    QAction* utl_pers = nullptr;
    QAction* utl_kolli = nullptr;
    QAction* utl_laggar = nullptr;
    QAction* utl_positioner = nullptr;
    QAction* utl_help = nullptr;
};
