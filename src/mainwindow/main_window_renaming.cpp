#include "editing/renaming.h"
#include "mainwindow/main_window.h"

#include <QComboBox>

void MainWindow::connect_renaming_hooks() {
    MainWindowHooks& h = session_.main_window;
    // The first three entries name the kinds of timetable, the rest cross
    // timetables and groups of classes. The logic keeps the box's change
    // handling off meanwhile (skip_view_kind_change).
    h.rename_view_entries = [this](const QString& old_name, const QString& new_name) {
        for (int i = 3; i < view_kind_box->count(); ++i)
            view_kind_box->setItemText(i, replace_whole_word(view_kind_box->itemText(i), old_name, new_name));
    };
    h.rename_column_headings = [this](const QString& old_name, const QString& new_name) {
        for (auto* headings : {&upper_headers, &lower_headers})
            for (TaggedLabel* label : *headings)
                if (label->text() == old_name) label->setText(new_name);
    };
}
