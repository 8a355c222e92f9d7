#include "model/tracked_column.h"

#include <QApplication>
#include <QStandardPaths>
#include <gtest/gtest.h>

// Runs the tests inside a QApplication, so that fonts, painting, the clipboard
// and widgets work (on the offscreen platform). The standard folders are the
// test folders of Qt, so that nothing reaches the user's own settings; the
// tests set the session's folders themselves. The lesson table's marks are
// checked throughout.
int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    // Each refresh of a cache over the lesson table proves the table's marks.
    ColumnMarks::checking() = true;
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
