#pragma once

#include <QPoint>

class QWidget;
struct Session;

// The lesson context menu, opened by a right press on a
// lesson's label in the grid or on its row in the overview list: the lesson
// becomes current, the menu pops up at the global position with the items
// that apply to it, and the chosen command runs before the call returns.
void show_lesson_context_menu(Session& session, int lesson, const QPoint& at, QWidget* parent);
