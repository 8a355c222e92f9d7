#pragma once

#include <QString>

// Where the release of a dragged lesson goes, by the object name of the
// control under the pointer ("upper_columns_3" for element 3 of upper_columns): one drop
// handler, a cancel, or nothing for a control that takes no drops.

enum class DropRoute {
    none,
    upper_column,   // a day column of the upper grid
    lower_column,   // a day column of the lower grid
    lesson_label,   // a lesson label on a grid
    overview_list,  // the overview list: the lesson's placement is recalled
    cancel,         // rulers, staff panels, miniatures, week strips, description box
};

struct DropTarget {
    DropRoute route = DropRoute::none;
    // The element of a control array; -1 for a single control.
    int index = -1;
};

DropTarget route_drop(const QString& object_name);
