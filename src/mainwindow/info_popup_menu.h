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

    QAction* add_to_cross_timetable_item = nullptr;
    QAction* show_week_timetable_item = nullptr;
    QAction* show_in_passive_panel_item = nullptr;
    QAction* list_all_lessons_item = nullptr;
    QAction* list_unplaced_item = nullptr;
    QAction* help_item = nullptr;

private:
    // The selected text of description_box, as each command reads it when it runs.
    QString selection() const;
    void show_in_passive_panel();

    MainWindow& window_;
};
