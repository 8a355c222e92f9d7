#include "grid_editing/drop_routing.h"

#include <array>
#include <utility>

namespace {

const std::array<std::pair<QStringView, DropRoute>, 14> routes{{
    {u"Label2", DropRoute::upper_column},
    {u"Label8", DropRoute::lower_column},
    {u"Label1", DropRoute::lesson_label},
    {u"Grid", DropRoute::overview_list},
    {u"Picture1", DropRoute::cancel},
    {u"Picture2", DropRoute::cancel},
    {u"Picture4", DropRoute::cancel},
    {u"Picture6", DropRoute::cancel},
    {u"Picture7", DropRoute::cancel},
    {u"Picture8", DropRoute::cancel},
    {u"Picture9", DropRoute::cancel},
    {u"Picture10", DropRoute::cancel},
    {u"Text2", DropRoute::cancel},
    {u"VScroll1", DropRoute::cancel},
}};

}  // namespace

DropTarget route_drop(const QString& object_name) {
    const qsizetype underscore = object_name.lastIndexOf(u'_');
    bool numbered = false;
    const int index = underscore > 0 ? object_name.mid(underscore + 1).toInt(&numbered) : -1;
    const QStringView name = numbered ? QStringView(object_name).left(underscore) : QStringView(object_name);
    for (const auto& [control, route] : routes)
        if (name == control) return {route, numbered ? index : -1};
    return {};
}
