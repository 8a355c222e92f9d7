/*
 * Tests route_drop, which maps the object name of the control under a released drag to a handler
 * and an index. For the column and label controls, the number after the exact base name and an
 * underscore becomes the index. Other names cancel the drop or get none, with index -1.
 */
#include "grid_editing/drop_routing.h"

#include <gtest/gtest.h>

TEST(DropRouting, EachControlSendsTheReleaseToItsHandlerACancelOrNothing) {
    const struct {
        const char* name;
        DropRoute route;
        int index;
    } cases[] = {
        {"upper_columns_0", DropRoute::upper_column, 0},
        {"lower_columns_23", DropRoute::lower_column, 23},
        {"lesson_labels_399", DropRoute::lesson_label, 399},
        {"overview_grid", DropRoute::overview_list, -1},
        {"upper_time_ruler", DropRoute::cancel, -1},
        {"strip_picture", DropRoute::cancel, -1},
        {"miniature_scroll", DropRoute::cancel, -1},
        {"lower_headers_3", DropRoute::none, -1},  // a column header takes no drop
        {"overview_panel", DropRoute::none, -1},
        {"lesson_labels2", DropRoute::none, -1},          // not lesson_labels
        {"", DropRoute::none, -1},
    };
    for (const auto& c : cases) {
        const DropTarget target = route_drop(QString::fromLatin1(c.name));
        EXPECT_EQ(target.route, c.route) << c.name;
        EXPECT_EQ(target.index, c.index) << c.name;
    }
}
