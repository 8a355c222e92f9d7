#include "mainwindow/main_window.h"

#include <QAction>
#include <QKeySequence>

void Form1::connect_file_commands() {
    const struct {
        QAction* item;
        QKeySequence::StandardKey keys;
    } commands[] = {
        {Arkivnytt, QKeySequence::New},
        {Arkivopen, QKeySequence::Open},
        {ArkivSave, QKeySequence::Save},
        {arkivSaveas, QKeySequence::SaveAs},
    };
    for (const auto& c : commands) c.item->setShortcut(c.keys);
    arkivavsluta->setShortcut(QKeySequence::Quit);
    connect(arkivavsluta, &QAction::triggered, this, &QWidget::close);
}
