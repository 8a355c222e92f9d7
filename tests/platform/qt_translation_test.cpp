#include "platform/qt_translation.h"

#include <QAction>
#include <QCoreApplication>
#include <QFileDialog>
#include <QHeaderView>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTreeView>
#include <gtest/gtest.h>

#include <memory>

TEST(QtTranslation, QtsOwnDialogTextsTurnSwedish) {
    SwedishQtTexts texts;
    ASSERT_TRUE(install_swedish_qt_texts(*QCoreApplication::instance(), texts));
    const struct {
        const char* context;
        const char* source;
        const char* swedish;
    } cases[] = {
        {"QFileDialog", "Look in:", "Leta i:"},     {"QFileDialog", "File &name:", "Fil&namn:"},
        {"QFileDialog", "&Open", "&Öppna"},         {"QPlatformTheme", "Cancel", "Avbryt"},
        {"QPlatformTheme", "&Yes", "&Ja"},          {"QPlatformTheme", "Open", "Öppna"},
        // The question and title before the file dialog deletes a file, and
        // the heading of the recent folders in its "Leta i" list.
        {"QFileDialog", "Delete", "Ta bort"},
        {"QFileDialog", "Are you sure you want to delete '%1'?", "Vill du verkligen ta bort \"%1\"?"},
        {"QFileDialog", "Recent Places", "Senaste platser"},
    };
    for (const auto& c : cases) EXPECT_EQ(QCoreApplication::translate(c.context, c.source), c.swedish) << c.source;
    QCoreApplication::removeTranslator(&texts);
}

// The file dialog's menu on its column headings names each column in Swedish
// from beginning to end.
TEST(QtTranslation, TheFileDialogsColumnMenuIsSwedish) {
    SwedishQtTexts texts;
    ASSERT_TRUE(install_swedish_qt_texts(*QCoreApplication::instance(), texts));
    QFileDialog dialog(nullptr, QStringLiteral("Öppna schema"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    auto* files = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    ASSERT_NE(files, nullptr);
    const QList<QAction*> columns = files->header()->actions();
    ASSERT_FALSE(columns.isEmpty());
    for (const QAction* column : columns)
        EXPECT_TRUE(column->text().startsWith(QStringLiteral("Visa "))) << column->text().toStdString();
    QCoreApplication::removeTranslator(&texts);
}

// The menu of a text box of several lines (the list editor's, the settings'
// boxes) is in Swedish as a one-line box's is.
TEST(QtTranslation, TheTextBoxMenuIsSwedish) {
    SwedishQtTexts texts;
    ASSERT_TRUE(install_swedish_qt_texts(*QCoreApplication::instance(), texts));
    QPlainTextEdit box(QStringLiteral("7A\n7B"));
    box.selectAll();
    const std::unique_ptr<QMenu> menu(box.createStandardContextMenu());
    QStringList items;
    for (const QAction* action : menu->actions())
        if (!action->isSeparator()) items << action->text().section(u'\t', 0, 0);
    EXPECT_EQ(items,
              (QStringList{"&Ångra", "&Gör om", "Klipp u&t", "&Kopiera", "Klistra &in", "Ta bort", "Markera alla"}));
    QCoreApplication::removeTranslator(&texts);
}
