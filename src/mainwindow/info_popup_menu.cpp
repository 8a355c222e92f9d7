#include "mainwindow/info_popup_menu.h"

#include "mainwindow/main_window.h"

#include <QAction>
#include <QLabel>
#include <QPlainTextEdit>

InfoPopupMenu::InfoPopupMenu(MainWindow& window) : QMenu(&window), window_(window) {
    setObjectName(QStringLiteral("inforutan"));
    Session& session = window.session();
    auto item = [this](const char* name, const QString& caption, auto command) {
        QAction* action = addAction(caption);
        action->setObjectName(QLatin1String(name));
        connect(action, &QAction::triggered, this, command);
        return action;
    };
    info_tvarschema = item("info_tvarschema", QStringLiteral("Lägg till i tvärschema"),
                           [this, &session] { add_selection_to_cross_timetable(session, selection()); });
    info_veckoschema = item("info_veckoschema", QStringLiteral("Visa veckoschema"),
                            [this, &session] { show_selection_week_timetable(session, selection()); });
    info_veckoschema_p = item("info_veckoschema_p", QStringLiteral("Visa veckoschema (passivt)"),
                              [this] { show_in_passive_panel(); });
    info_lektioner_alla = item("info_lektioner_alla", QStringLiteral("Lista lektioner (alla)"),
                               [this, &session] { list_lessons_of_selection(session, selection()); });
    info_lektioner = item("info_lektioner", QStringLiteral("Lista ej utlagda (med gjorda val)"),
                          [this, &session] { list_unplaced_of_selection(session, selection()); });
    addSeparator()->setObjectName(QStringLiteral("linje2"));
    info_help = item("info_help", QStringLiteral("Hjälp för Inforutan"), [&session] { show_info_box_help(session); });
}

void InfoPopupMenu::enable_items(const InfoMenuEnabling& e) {
    info_tvarschema->setEnabled(e.info_tvarschema);
    info_veckoschema->setEnabled(e.info_veckoschema);
    info_veckoschema_p->setEnabled(e.info_veckoschema_p);
    info_lektioner_alla->setEnabled(e.info_lektioner_alla);
    info_lektioner->setEnabled(e.info_lektioner);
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
