#include "mainwindow/weekday_panel_menu.h"

#include "model/fixed_tables.h"

#include <QAction>

WeekdayPanelMenu::WeekdayPanelMenu(QWidget* parent) : QMenu(parent) {
    setObjectName(QStringLiteral("veckodagarna"));
    const char* const captions[] = {"Nästa", "Föregående", "Gå till bokmärke", "Sätt bokmärke"};
    for (int i = 0; i < panel_menu_item_count; ++i) {
        if (i == vd_separator) {
            vd[i] = addSeparator();
        } else {
            const QString caption = i < vd_monday      ? QString::fromUtf8(captions[i])
                                    : i < vd_separator ? fixed_tables().day_abbreviations[i - vd_monday + 1]
                                                       : QString();
            vd[i] = addAction(caption);
            connect(vd[i], &QAction::triggered, this, [this, i] { emit item_chosen(i); });
        }
        vd[i]->setObjectName(QStringLiteral("vd_%1").arg(i));
    }
}

void WeekdayPanelMenu::show_form(const PanelMenuForm& form) {
    vd[vd_cross_timetable]->setText(form.cross_caption);
    for (int i = 0; i < panel_menu_item_count; ++i) vd[i]->setVisible(form.visible[i]);
}
