/*
 * Builds the menu bar with Swedish captions and keeps the actions other code needs in members.
 * connect_commands then ties each action whose object name has a row in the command table to
 * run_command. Matching is by objectName alone, so the names given here must match the table.
 * create_command_menus must run before connect_commands, which needs the menu pointers and
 * searches the built actions. Enabled states and some captions are recomputed when a menu opens,
 * and check marks are refreshed from the view state after each command and each menu opening.
 */
#include "mainwindow/commands.h"
#include "mainwindow/main_window.h"
#include "mainwindow/menu_mnemonics.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

namespace {

// The action is parented to the widget, so Qt deletes it along with that widget. Taking any
// QWidget lets an item sit directly on the menu bar, as the staff allocation and undo items do.
QAction* add_item(QWidget* menu, const char* name, const char* caption) {
    auto* item = new QAction(QString::fromUtf8(caption), menu);
    item->setObjectName(QLatin1String(name));
    menu->addAction(item);
    return item;
}

// The object name lets connect_commands pass over menus that have no command row.
QMenu* add_menu(QMenuBar* bar, const char* name, const char* caption) {
    QMenu* menu = bar->addMenu(QString::fromUtf8(caption));
    menu->setObjectName(QLatin1String(name));
    return menu;
}

}  // namespace

void MainWindow::create_command_menus() {
    QMenuBar* bar = menuBar();
    lists_menu = add_menu(bar, "lists_menu", "Listor");
    subjects_item = add_item(lists_menu, "subjects_item", "Ämnen");
    classes_item = add_item(lists_menu, "classes_item", "Klasser");
    add_item(lists_menu, "staff_item", "Personal");
    rooms_item = add_item(lists_menu, "rooms_item", "Salar");
    groups_item = add_item(lists_menu, "groups_item", "Grupper");
    subject_colours_item = add_item(lists_menu, "subject_colours_item", "Ämnesfärger");
    // Items not stored in a member, like this one, are reached only through their object name.
    add_item(lists_menu, "settings_item", "Planora.ini");

    // A top-level action with no menu of its own, so it runs its command straight from the bar.
    staff_allocation_item = add_item(bar, "staff_allocation_item", "Tjänstefördelning");

    lessons_menu = add_menu(bar, "lessons_menu", "Lektioner");
    add_item(lessons_menu, "edit_lessons_item", "Skapa/redigera");
    add_item(lessons_menu, "bulk_changes_item", "Flytta/kopiera/återkalla/ta bort");
    lessons_menu->addSeparator();
    change_subject_item = add_item(lessons_menu, "change_subject_item", "Byt ämnesbeteckning");
    add_item(lessons_menu, "change_class_item", "Byt klassbeteckning");
    add_item(lessons_menu, "transfer_staff_item", "Byt personal");
    change_room_item = add_item(lessons_menu, "change_room_item", "Byt sal");
    add_item(lessons_menu, "work_unit_classes_item", "Ändra klasser i arbetsenhet");
    lessons_menu->addSeparator();
    add_item(lessons_menu, "collision_check_off_item", "Kollisionskoll avaktiverad");
    room_collisions_item = add_item(lessons_menu, "room_collisions_item", "Kollisionskolla ej salar");
    add_item(lessons_menu, "student_collisions_item", "Kolliskonskolla ej elever");
    hide_unchecked_subjects_item = add_item(lessons_menu, "hide_unchecked_subjects_item", "Göm ej kollisionskollade ämnen");
    lessons_menu->addSeparator();
    match_panels_item =
        add_item(lessons_menu, "match_panels_item", "Sätt delat veckoschema/tvärschema efter dragen lektion");
    cross_of_dragged_item = add_item(lessons_menu, "cross_of_dragged_item",
                                     "Sätt aktivt tvärschema med klasser/personal/salar för vald lektion");
    week_overview_item =
        add_item(lessons_menu, "week_overview_item", "Visa översikt över alla veckor vid delad visning");
    // The item stays hidden but still exists, so connect_commands wires it like the others.
    week_overview_item->setVisible(false);
    entity_overview_item =
        add_item(lessons_menu, "entity_overview_item", "Visa översikt över klasser/personal/salar");
    all_miniatures_item = add_item(lessons_menu, "all_miniatures_item", "Visa miniatyrer av alla personalscheman");
    group_lists_item = add_item(lessons_menu, "group_lists_item", "Visa grupper i klasschema");
    added_students_item = add_item(lessons_menu, "added_students_item", "Visa tillagda elever i klasschema");
    work_unit_names_item = add_item(lessons_menu, "work_unit_names_item", "Visa ae-beteckningar");
    staff_day_sums_item = add_item(lessons_menu, "staff_day_sums_item", "Visa personals dagssummor och avvikelser");
    staff_day_sums_item->setVisible(false);

    undo_item = add_item(bar, "undo_item", "Ångra");
    // Undo sits on the bar rather than in a prepared menu, so prepare_menu never recomputes its
    // enabled state.
    undo_item->setEnabled(false);

    help_menu = add_menu(bar, "help_menu", "Hjälp");
    add_item(help_menu, "about_item", "Om programmet");
    add_item(help_menu, "manual_item", "Hjälpavsnitt");
    add_item(help_menu, "guides_item", "Komma igång-guider");
    // Mnemonics are assigned only after the bar holds all its entries, because with_mnemonics
    // receives every caption at once.
    mark_menu_mnemonics();
}

void MainWindow::mark_menu_mnemonics() {
    // Only the bar's top-level entries get mnemonics; items inside menus keep their captions.
    const QList<QAction*> entries = menuBar()->actions();
    QStringList captions;
    for (const QAction* entry : entries) captions << without_mnemonic(entry->text());
    const QStringList marked = with_mnemonics(captions);
    // The marked list is applied back by index, so with_mnemonics must return as many captions as
    // it was given, in the same order.
    for (qsizetype i = 0; i < entries.size(); ++i) entries[i]->setText(marked[i]);
}

// F10 opens the menu bar's first menu, as on other desktop programs.
void MainWindow::open_menu_bar() {
    // An empty bar has no first action, so nothing is activated.
    if (!menuBar()->actions().isEmpty()) menuBar()->setActiveAction(menuBar()->actions().first());
}

// Every menu item with a row in the command table runs it; a switch's item
// carries the check mark of its view state.
void MainWindow::connect_commands() {
    // findChildren searches recursively, so actions inside menus are found as well as those on the
    // bar.
    for (QAction* item : findChildren<QAction*>()) {
        const CommandRow* row = find_command(item->objectName());
        if (!row) continue;
        if (row->shortcut) item->setShortcut(QKeySequence(QLatin1String(row->shortcut)));
        // A row with a check member pointer makes its item a checkable switch.
        item->setCheckable(row->check != nullptr);
        // The lambda keeps a pointer to the row, so the command table must outlive the actions.
        connect(item, &QAction::triggered, this, [this, row] {
            run_command(session_, *row);
            // A command may flip a view field, so check marks are refreshed after every run.
            show_check_marks();
        });
    }
    // Only these three menus are refreshed when they open; top-level bar items are not.
    for (QMenu* menu : {lists_menu, lessons_menu, help_menu})
        connect(menu, &QMenu::aboutToShow, this, [this, menu] { prepare_menu(menu); });
    show_check_marks();
}

void MainWindow::prepare_menu(QMenu* menu) {
    for (QAction* item : menu->actions()) {
        const CommandRow* row = find_command(item->objectName());
        if (!row) continue;
        item->setEnabled(command_enabled(session_, *row));
        const QString caption = opened_menu_caption(session_, item->objectName());
        // An empty caption from opened_menu_caption leaves the item's current text in place.
        if (!caption.isEmpty()) item->setText(caption);
    }
    show_check_marks();
}

void MainWindow::show_check_marks() {
    for (QAction* item : findChildren<QAction*>()) {
        const CommandRow* row = find_command(item->objectName());
        // check is a pointer to a member of the view state, so session_.view.*row->check reads
        // that switch's current value.
        if (row && row->check) item->setChecked(session_.view.*row->check);
    }
}
