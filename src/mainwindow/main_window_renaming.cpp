#include "editing/renaming.h"
#include "mainwindow/main_window.h"

#include <QComboBox>
#include <QLabel>
#include <utility>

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
        // A panel showing the class's timetable names it in its caption, which
        // the passive panel keeps until it is shown again.
        ViewState& view = session_.view;
        for (auto [selection, caption] : {std::pair{&view.upper, upper_caption}, std::pair{&view.lower, lower_caption}}) {
            if (selection->view_kind != view_class || selection->object_text != old_name) continue;
            selection->object_text = new_name;
            caption->setText(new_name);
        }
    };
}
