#include "mainwindow/startup.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The manual is looked for in the installed data folder first, then beside
// the program; a sibling in another letter case counts.
TEST(Startup, TheManualIsFoundInTheFirstFolderThatHoldsIt) {
    QTemporaryDir dir;
    const QString data = dir.filePath(QStringLiteral("share/planora"));
    const QString build = dir.filePath(QStringLiteral("build"));
    QDir().mkpath(data);
    QDir().mkpath(build);
    auto write = [](const QString& path) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("{\\rtf1 Manual}");
    };
    EXPECT_EQ(find_manual({data, build}), QString());
    write(QDir(build).filePath(QStringLiteral("Planora.rtf")));
    EXPECT_EQ(find_manual({data, build}), QDir(build).filePath(QStringLiteral("Planora.rtf")));
    write(QDir(data).filePath(QStringLiteral("planora.rtf")));
    EXPECT_EQ(find_manual({data, build}), QDir(data).filePath(QStringLiteral("planora.rtf")));
    EXPECT_TRUE(manual_loadable(find_manual({data, build})));
}

}  // namespace
