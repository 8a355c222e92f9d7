#include "mainwindow/main_window_stacking.h"

#include <QWidget>

namespace {

// Whether the parent's child widgets, read from one end, begin with the
// widgets in this order. Other children (a layout's animations) do not stack.
template <class Children, class Widgets>
bool stand_so(const Children& children, const Widgets& widgets) {
    auto widget = widgets.begin();
    for (const QObject* child : children) {
        if (widget == widgets.end()) return true;
        if (!child->isWidgetType()) continue;
        if (child != *widget) return false;
        ++widget;
    }
    return widget == widgets.end();
}

template <class Range>
struct Reversed {
    const Range& range;
    auto begin() const { return range.rbegin(); }
    auto end() const { return range.rend(); }
};

}  // namespace

void raise_in_turn(const std::vector<QWidget*>& widgets) {
    if (widgets.empty()) return;
    // Raised in turn, the widgets stand last in this order.
    if (stand_so(Reversed<QObjectList>{widgets.front()->parentWidget()->children()},
                 Reversed<std::vector<QWidget*>>{widgets}))
        return;
    for (QWidget* widget : widgets) widget->raise();
}

void lower_in_turn(const std::vector<QWidget*>& widgets) {
    if (widgets.empty()) return;
    // Lowered in turn, the widgets stand first in the reverse order.
    if (stand_so(widgets.front()->parentWidget()->children(), Reversed<std::vector<QWidget*>>{widgets})) return;
    for (QWidget* widget : widgets) widget->lower();
}
