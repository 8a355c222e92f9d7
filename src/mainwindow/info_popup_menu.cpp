/*
 * Builds the description box's popup menu in a fixed order and connects each item to a command
 * from info_box_selection. The commands act on the box's selected text, which they read only when
 * they run. enable_items sets the items from an InfoMenuEnabling that the caller computes. The
 * passive-panel item also sets a panel caption and lays that panel out through the window before
 * redrawing it.
 */
#include "mainwindow/info_popup_menu.h"

#include "mainwindow/main_window.h"

#include <QAction>
#include <QLabel>
#include <QPlainTextEdit>

InfoPopupMenu::InfoPopupMenu(MainWindow& window) : QMenu(&window), window_(window) {
    setObjectName(QStringLiteral("description_menu"));
    Session& session = window.session();
    // Each action gets an object name as well as its caption. It is connected with the menu as
    // context, so the connection ends when the menu is destroyed.
    auto item = [this](const char* name, const QString& caption, auto command) {
        QAction* action = addAction(caption);
        action->setObjectName(QLatin1String(name));
        connect(action, &QAction::triggered, this, command);
        return action;
    };
    add_to_cross_timetable_item = item("add_to_cross_timetable_item", QStringLiteral("Lägg till i tvärschema"),
                           [this, &session] { add_selection_to_cross_timetable(session, selection()); });
    show_week_timetable_item = item("show_week_timetable_item", QStringLiteral("Visa veckoschema"),
                            [this, &session] { show_selection_week_timetable(session, selection()); });
    show_in_passive_panel_item = item("show_in_passive_panel_item", QStringLiteral("Visa veckoschema (passivt)"),
                              [this] { show_in_passive_panel(); });
    list_all_lessons_item = item("list_all_lessons_item", QStringLiteral("Lista lektioner (alla)"),
                               [this, &session] { list_lessons_of_selection(session, selection()); });
    list_unplaced_item = item("list_unplaced_item", QStringLiteral("Lista ej utlagda (med gjorda val)"),
                          [this, &session] { list_unplaced_of_selection(session, selection()); });
    // The separator sets the help item apart from the commands and is named like the items.
    addSeparator()->setObjectName(QStringLiteral("help_separator"));
    help_item = item("help_item", QStringLiteral("Hjälp för Inforutan"), [&session] { show_info_box_help(session); });
}

void InfoPopupMenu::enable_items(const InfoMenuEnabling& e) {
    // help_item is not touched here, so it stays enabled as it was created.
    add_to_cross_timetable_item->setEnabled(e.add_to_cross_timetable);
    show_week_timetable_item->setEnabled(e.show_week_timetable);
    show_in_passive_panel_item->setEnabled(e.show_in_passive_panel);
    list_all_lessons_item->setEnabled(e.list_all_lessons);
    list_unplaced_item->setEnabled(e.list_unplaced);
}

QString InfoPopupMenu::selection() const { return window_.description_box->textCursor().selectedText(); }

void InfoPopupMenu::show_in_passive_panel() {
    Session& session = window_.session();
    const PassiveWeekTimetable choice = choose_passive_week_timetable(session, selection());
    if (choice.panel != 0) {
        (choice.panel == 1 ? window_.upper_caption : window_.lower_caption)->setText(choice.caption);
        window_.set_up_passive_panel(session.settings.days_per_week - 1, choice.kind);
    }
    window_.display();
}
