#include "mainwindow/main_window.h"
#include "model/file_set.h"
#include "model/merge.h"

#include <QAction>
#include <QKeySequence>

void Form1::connect_file_commands() {
    const struct {
        QAction* item;
        QKeySequence::StandardKey keys;
        void (*command)(Session&);
    } commands[] = {
        {Arkivnytt, QKeySequence::New, new_timetable},
        {Arkivopen, QKeySequence::Open, open_timetable},
        {ArkivSave, QKeySequence::Save, [](Session& s) { save_timetable(s); }},
        {arkivSaveas, QKeySequence::SaveAs, [](Session& s) { save_timetable_as(s); }},
    };
    for (const auto& c : commands) {
        c.item->setShortcut(c.keys);
        connect(c.item, &QAction::triggered, this, [this, command = c.command] { command(session_); });
    }
    arkivavsluta->setShortcut(QKeySequence::Quit);
    connect(arkivavsluta, &QAction::triggered, this, &QWidget::close);

    connect(Arkiv_Merge, &QAction::triggered, this, [this] { merge_timetables(session_); });

    hooks.toolbar_action = [this](int index) {
        if (index == 1) open_timetable(session_);
        if (index == 2) save_timetable(session_);
    };
}
