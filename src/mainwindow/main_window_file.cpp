/*
 * Gives the file menu's four document commands the platform's standard shortcuts, then gives quit
 * its own shortcut and makes it close the main window.
 */
#include "mainwindow/main_window.h"

#include <QAction>
#include <QKeySequence>

void MainWindow::connect_file_commands() {
    const struct {
        QAction* item;
        QKeySequence::StandardKey keys;
    } commands[] = {
        {new_item, QKeySequence::New},
        {open_item, QKeySequence::Open},
        {save_item, QKeySequence::Save},
        {save_as_item, QKeySequence::SaveAs},
    };
    for (const auto& c : commands) c.item->setShortcut(c.keys);
    quit_item->setShortcut(QKeySequence::Quit);
    connect(quit_item, &QAction::triggered, this, &QWidget::close);
}
