#include "grid_editing/drop_routing.h"

#include <gtest/gtest.h>

TEST(DropRouting, EachControlSendsTheReleaseToItsHandlerACancelOrNothing) {
    const struct {
        const char* name;
        DropRoute route;
        int index;
    } cases[] = {
        {"Label2_0", DropRoute::upper_column, 0},
        {"Label8_23", DropRoute::lower_column, 23},
        {"Label1_399", DropRoute::lesson_label, 399},
        {"Grid", DropRoute::overview_list, -1},
        {"Picture1", DropRoute::cancel, -1},
        {"Picture10", DropRoute::cancel, -1},
        {"VScroll1", DropRoute::cancel, -1},
        {"Label12_3", DropRoute::none, -1},  // a column header takes no drop
        {"Picture3", DropRoute::none, -1},
        {"Label10", DropRoute::none, -1},    // not Label1
        {"", DropRoute::none, -1},
    };
    for (const auto& c : cases) {
        const DropTarget target = route_drop(QString::fromLatin1(c.name));
        EXPECT_EQ(target.route, c.route) << c.name;
        EXPECT_EQ(target.index, c.index) << c.name;
    }
}
