/*
 * Builds a panel's pop-up menu as one fixed array of actions indexed by item number, each
 * reporting its own index through item_chosen; show_form then relabels the cross-timetable item
 * and sets which items are visible.
 */
#include "mainwindow/weekday_panel_menu.h"

#include "model/fixed_tables.h"

#include <QAction>

WeekdayPanelMenu::WeekdayPanelMenu(QWidget* parent) : QMenu(parent) {
    setObjectName(QStringLiteral("veckodagarna"));
    const char* const captions[] = {"Nästa", "Föregående", "Gå till bokmärke", "Sätt bokmärke"};
    for (int i = 0; i < panel_menu_item_count; ++i) {
        if (i == panel_separator) {
            items[i] = addSeparator();
        } else {
            // Items before panel_monday take the fixed captions by index, items up to the
            // separator take day abbreviations from 1 on, and later items stay blank until
            // show_form.
            const QString caption = i < panel_monday      ? QString::fromUtf8(captions[i])
                                    : i < panel_separator ? fixed_tables().day_abbreviations[i - panel_monday + 1]
                                                       : QString();
            items[i] = addAction(caption);
            connect(items[i], &QAction::triggered, this, [this, i] { emit item_chosen(i); });
        }
        items[i]->setObjectName(QStringLiteral("panel_menu_item_%1").arg(i));
    }
}

void WeekdayPanelMenu::show_form(const PanelMenuForm& form) {
    items[panel_cross_timetable]->setText(form.cross_caption);
    for (int i = 0; i < panel_menu_item_count; ++i) items[i]->setVisible(form.visible[i]);
}
