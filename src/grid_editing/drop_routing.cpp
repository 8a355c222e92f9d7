/*
 * Routes the release of a dragged lesson by the control's object name. A trailing "_<number>" is
 * split off as the element index, and the rest is looked up in a fixed table of 14 names. A name
 * found nowhere gives the default target, which has route none and index -1.
 */
#include "grid_editing/drop_routing.h"

#include <array>
#include <utility>

namespace {

const std::array<std::pair<QStringView, DropRoute>, 14> routes{{
    {u"upper_columns", DropRoute::upper_column},
    {u"lower_columns", DropRoute::lower_column},
    {u"lesson_labels", DropRoute::lesson_label},
    {u"overview_grid", DropRoute::overview_list},
    {u"upper_time_ruler", DropRoute::cancel},
    {u"upper_staff_box", DropRoute::cancel},
    {u"lower_staff_box", DropRoute::cancel},
    {u"lower_time_ruler", DropRoute::cancel},
    {u"miniature_frame", DropRoute::cancel},
    {u"miniature_picture", DropRoute::cancel},
    {u"strip_frame", DropRoute::cancel},
    {u"strip_picture", DropRoute::cancel},
    {u"description_box", DropRoute::cancel},
    {u"miniature_scroll", DropRoute::cancel},
}};

}  // namespace

DropTarget route_drop(const QString& object_name) {
    const qsizetype underscore = object_name.lastIndexOf(u'_');
    bool numbered = false;
    // "upper_columns_3" gives index 3. In "lesson_labels" the tail "labels" is not a number, so
    // the whole name is looked up and the index stays -1. An underscore at position 0 is not taken
    // as a separator.
    const int index = underscore > 0 ? object_name.mid(underscore + 1).toInt(&numbered) : -1;
    const QStringView name = numbered ? QStringView(object_name).left(underscore) : QStringView(object_name);
    for (const auto& [control, route] : routes)
        if (name == control) return {route, numbered ? index : -1};
    return {};
}
