#include "platform/qt_translation.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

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
    };
    for (const auto& c : cases) EXPECT_EQ(QCoreApplication::translate(c.context, c.source), c.swedish) << c.source;
    QCoreApplication::removeTranslator(&texts);
}
