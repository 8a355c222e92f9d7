#include "mainwindow/commands.h"
#include "mainwindow/main_window.h"
#include "mainwindow/menu_mnemonics.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

namespace {

QAction* add_item(QWidget* menu, const char* name, const char* caption) {
    auto* item = new QAction(QString::fromUtf8(caption), menu);
    item->setObjectName(QLatin1String(name));
    menu->addAction(item);
    return item;
}

QMenu* add_menu(QMenuBar* bar, const char* name, const char* caption) {
    QMenu* menu = bar->addMenu(QString::fromUtf8(caption));
    menu->setObjectName(QLatin1String(name));
    return menu;
}

}  // namespace

void Form1::create_command_menus() {
    QMenuBar* bar = menuBar();
    Listor = add_menu(bar, "Listor", "Listor");
    listsubjects = add_item(Listor, "listsubjects", "Ämnen");
    listclasses = add_item(Listor, "listclasses", "Klasser");
    add_item(Listor, "listteachers", "Personal");
    listrooms = add_item(Listor, "listrooms", "Salar");
    listgroups = add_item(Listor, "listgroups", "Grupper");
    farger = add_item(Listor, "farger", "Ämnesfärger");
    add_item(Listor, "planoraini", "Planora.ini");

    Tjanstefordelning = add_item(bar, "Tjanstefordelning", "Tjänstefördelning");

    Lektioner = add_menu(bar, "Lektioner", "Lektioner");
    add_item(Lektioner, "lektioner_edit", "Skapa/redigera");
    add_item(Lektioner, "lektioner_aterkalla", "Flytta/kopiera/återkalla/ta bort");
    Lektioner->addSeparator();
    lektioner_bytamne = add_item(Lektioner, "lektioner_bytamne", "Byt ämnesbeteckning");
    add_item(Lektioner, "lektioner_bytklass", "Byt klassbeteckning");
    add_item(Lektioner, "lektioner_bytsig", "Byt personal");
    lektioner_bytsal = add_item(Lektioner, "lektioner_bytsal", "Byt sal");
    add_item(Lektioner, "Lektioner_redae", "Ändra klasser i arbetsenhet");
    Lektioner->addSeparator();
    add_item(Lektioner, "lektioner_kollkoll", "Kollisionskoll avaktiverad");
    lektioner_kollisalar = add_item(Lektioner, "lektioner_kollisalar", "Kollisionskolla ej salar");
    add_item(Lektioner, "lektioner_kollielever", "Kolliskonskolla ej elever");
    lektioner_visaejkolli = add_item(Lektioner, "lektioner_visaejkolli", "Göm ej kollisionskollade ämnen");
    Lektioner->addSeparator();
    Lektioner_matcha =
        add_item(Lektioner, "Lektioner_matcha", "Sätt delat veckoschema/tvärschema efter dragen lektion");
    lektioner_tvardragen = add_item(Lektioner, "lektioner_tvardragen",
                                    "Sätt aktivt tvärschema med klasser/personal/salar för vald lektion");
    Lektioner_veckooversikt =
        add_item(Lektioner, "Lektioner_veckooversikt", "Visa översikt över alla veckor vid delad visning");
    Lektioner_veckooversikt->setVisible(false);
    Lektioner_oversiktallaklasser =
        add_item(Lektioner, "Lektioner_oversiktallaklasser", "Visa översikt över klasser/personal/salar");
    Lektioner_allamini = add_item(Lektioner, "Lektioner_allamini", "Visa miniatyrer av alla personalscheman");
    Lektioner_visagrupperiklasschema =
        add_item(Lektioner, "Lektioner_visagrupperiklasschema", "Visa grupper i klasschema");
    Lektioner_visaleleviklasschema =
        add_item(Lektioner, "Lektioner_visaleleviklasschema", "Visa tillagda elever i klasschema");
    Lektioner_visaae = add_item(Lektioner, "Lektioner_visaae", "Visa ae-beteckningar");
    Lektioner_summor = add_item(Lektioner, "Lektioner_summor", "Visa personals dagssummor och avvikelser");
    Lektioner_summor->setVisible(false);

    meny_angra = add_item(bar, "meny_angra", "Ångra");
    meny_angra->setEnabled(false);

    Help = add_menu(bar, "Help", "Hjälp");
    add_item(Help, "Helpomprg", "Om programmet");
    add_item(Help, "Helphelp", "Hjälpavsnitt");
    add_item(Help, "Help_guide", "Komma igång-guider");
    mark_menu_mnemonics();
}

void Form1::mark_menu_mnemonics() {
    const QList<QAction*> entries = menuBar()->actions();
    QStringList captions;
    for (const QAction* entry : entries) captions << without_mnemonic(entry->text());
    const QStringList marked = with_mnemonics(captions);
    for (qsizetype i = 0; i < entries.size(); ++i) entries[i]->setText(marked[i]);
}

// F10 opens the menu bar's first menu, as on other desktop programs.
void Form1::open_menu_bar() {
    if (!menuBar()->actions().isEmpty()) menuBar()->setActiveAction(menuBar()->actions().first());
}

// Every menu item with a row in the command table runs it; a switch's item
// carries the check mark of its view state.
void Form1::connect_commands() {
    for (QAction* item : findChildren<QAction*>()) {
        const CommandRow* row = find_command(item->objectName());
        if (!row) continue;
        if (row->shortcut) item->setShortcut(QKeySequence(QLatin1String(row->shortcut)));
        item->setCheckable(row->check != nullptr);
        connect(item, &QAction::triggered, this, [this, row] {
            run_command(session_, *row);
            show_check_marks();
        });
    }
    for (QMenu* menu : {Listor, Lektioner, Help})
        connect(menu, &QMenu::aboutToShow, this, [this, menu] { prepare_menu(menu); });
    show_check_marks();
}

void Form1::prepare_menu(QMenu* menu) {
    for (QAction* item : menu->actions()) {
        const CommandRow* row = find_command(item->objectName());
        if (!row) continue;
        item->setEnabled(command_enabled(session_, *row));
        const QString caption = opened_menu_caption(session_, item->objectName());
        if (!caption.isEmpty()) item->setText(caption);
    }
    show_check_marks();
}

void Form1::show_check_marks() {
    for (QAction* item : findChildren<QAction*>()) {
        const CommandRow* row = find_command(item->objectName());
        if (row && row->check) item->setChecked(session_.view.*row->check);
    }
}
