#include <QApplication>
#include <gtest/gtest.h>

// Runs the tests inside a QApplication, so that fonts, painting, the clipboard
// and widgets work (on the offscreen platform).
int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
