#include "help/manual_store.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const QString fixtures = QStringLiteral(PLANORA_FIXTURES);

// The manual is looked for in the installed data folder first, then beside
// the program; a sibling in another letter case counts.
TEST(ManualStore, TheManualIsFoundInTheFirstFolderThatHoldsIt) {
    QTemporaryDir dir;
    const QString data = dir.filePath(QStringLiteral("share/planora"));
    const QString build = dir.filePath(QStringLiteral("build"));
    QDir().mkpath(data);
    QDir().mkpath(build);
    EXPECT_EQ(find_manual({data, build}), QString());
    QFile::copy(fixtures + QStringLiteral("/planora.rtf"), QDir(build).filePath(QStringLiteral("Planora.rtf")));
    EXPECT_EQ(find_manual({data, build}), QDir(build).filePath(QStringLiteral("Planora.rtf")));
    QFile::copy(fixtures + QStringLiteral("/planora.rtf"), QDir(data).filePath(QStringLiteral("planora.rtf")));
    EXPECT_EQ(find_manual({data, build}), QDir(data).filePath(QStringLiteral("planora.rtf")));
    ManualStore store;
    EXPECT_TRUE(store.load(find_manual({data, build})));
}

// Positions are those of the document, one per line end, so that a
// stretch of the plain text is the same stretch of the document.
TEST(ManualStore, PlainTextPositionsAreTheDocumentsOwn) {
    ManualStore store;
    ASSERT_TRUE(store.load(fixtures + QStringLiteral("/planora.rtf")));
    const int start = store.find(QStringLiteral("2.8 Planora"), 0);
    ASSERT_GT(start, 0);
    EXPECT_EQ(store.find(QStringLiteral("2.8 Planora"), start + 1), -1);
    // A CR LF in an anchor is the one line end of the text.
    EXPECT_EQ(store.find(QStringLiteral("\r\n2.8 Planora"), 0), start - 1);
    const int end = store.find(QStringLiteral("Läsår:"), start);
    const QString stretch = store.fragment({start, end - start}).toPlainText();
    EXPECT_EQ(stretch, store.plain_text().mid(start, end - start));
    EXPECT_EQ(stretch,
              QStringLiteral("2.8 Planora\nYtterligare en lista är Planora.ini med programmets inställningar.\n"));
    // Finding is case-sensitive.
    EXPECT_EQ(store.find(QStringLiteral("2.8 planora"), 0), -1);
}

// A manual that cannot be read leaves an empty store and an empty index;
// the section last shown stays.
TEST(ManualStore, LoadingFillsTheIndexOrEmptiesTheStore) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("planora.rtf"));
    ManualStore store;
    ASSERT_TRUE(store.load(fixtures + QStringLiteral("/planora.rtf")));
    EXPECT_EQ(store.help_index_count, 106);
    EXPECT_EQ(store.help_index[1].keyword, QStringLiteral("Aktivt schema"));
    EXPECT_EQ(store.help_index[106].keyword, QStringLiteral("Google Calendar"));
    EXPECT_EQ(store.help_index[106].anchor, QStringLiteral("8.9 Google Calendar"));
    EXPECT_EQ(store.help_index[2].anchor, QStringLiteral("Med en arbetsenhet menas här"));
    EXPECT_TRUE(store.help_index[107].keyword.isEmpty());
    store.help_section_start = QStringLiteral("5.3 Inforutan");

    QFile broken(path);
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("{\\rtf1 Manual that breaks off");
    broken.close();
    EXPECT_FALSE(store.load(path));
    EXPECT_FALSE(store.loaded());
    EXPECT_TRUE(store.plain_text().isEmpty());
    EXPECT_EQ(store.help_index_count, 0);
    EXPECT_TRUE(store.help_index[1].keyword.isEmpty());
    EXPECT_EQ(store.help_section_start, QStringLiteral("5.3 Inforutan"));
}

}  // namespace
