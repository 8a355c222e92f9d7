#include "mainwindow/main_window.h"
#include "support/test_session.h"

#include <gtest/gtest.h>

TEST(MainWindow, OpensWithTheProgramsCaption) {
    TestSession ts;
    Form1 window(ts.session);
    window.show();
    EXPECT_EQ(window.objectName(), "Form1");
    EXPECT_EQ(window.windowTitle(), "Planora");
    EXPECT_TRUE(window.isVisible());
}
