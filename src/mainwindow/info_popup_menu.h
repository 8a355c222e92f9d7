#pragma once

#include "mainwindow/info_box_selection.h"

#include <QMenu>

class QAction;
class MainWindow;

// description_menu: the popup menu of the description box, whose commands act
// on the name the user has selected in the box.
class InfoPopupMenu : public QMenu {
public:
    explicit InfoPopupMenu(MainWindow& window);

    // Enables the items for the selection, the help item always.
    void enable_items(const InfoMenuEnabling& enabling);

    QAction* info_tvarschema = nullptr;
    QAction* info_veckoschema = nullptr;
    QAction* info_veckoschema_p = nullptr;
    QAction* info_lektioner_alla = nullptr;
    QAction* info_lektioner = nullptr;
    QAction* info_help = nullptr;

private:
    // The selected text of description_box, as each command reads it when it runs.
    QString selection() const;
    void show_in_passive_panel();

    MainWindow& window_;
};
