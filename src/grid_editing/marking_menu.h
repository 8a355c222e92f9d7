#pragma once

#include <QPoint>

class QWidget;
struct MarkedRange;
struct Session;

// The marking menu over a marked time range: create a lesson there,
// list the lessons that could be placed or moved into it, or lay a block
// over it for this week or all weeks. The chosen command runs before the
// call returns.
void show_marking_menu(Session& session, const MarkedRange& range, const QPoint& at, QWidget* parent);
