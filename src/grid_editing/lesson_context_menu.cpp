/*
 * Builds the lesson context menu from lesson_menu_items and runs the chosen command before
 * returning. An out-of-range lesson opens nothing. Separator items get no action. Each action
 * carries its item's index into the span, which maps the chosen action back to its command.
 */
#include "grid_editing/lesson_context_menu.h"

#include "grid_editing/lesson_commands.h"
#include "session/session.h"

#include <QMenu>

void show_lesson_context_menu(Session& session, int lesson, const QPoint& at, QWidget* parent) {
    if (lesson < 1 || lesson > session.timetable.lesson_count) return;
    prepare_lesson_menu(session, lesson);
    QMenu menu(parent);
    menu.setObjectName(QStringLiteral("lesson_context_menu"));
    const auto items = lesson_menu_items();
    for (const LessonMenuItem& item : items) {
        if (!item.run) {
            menu.addSeparator();
            continue;
        }
        QAction* action = menu.addAction(lesson_menu_caption(session, item));
        action->setObjectName(QLatin1String(item.name));
        action->setEnabled(item.enabled(session, lesson));
        action->setData(static_cast<int>(&item - items.data()));
    }
    const QAction* chosen = menu.exec(at);
    if (chosen) items[static_cast<std::size_t>(chosen->data().toInt())].run(session, lesson);
}
