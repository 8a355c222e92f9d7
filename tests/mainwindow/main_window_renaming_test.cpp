#include "mainwindow/main_window.h"
#include "mainwindow/school_session.h"
#include "settings/mode_vocabulary.h"

#include <QComboBox>
#include <gtest/gtest.h>

namespace {

// A class rename reaches the view-kind list from its fourth entry on and the
// column headings of both panels that name the class alone.
TEST(MainWindowRenamingTest, TheViewListAndTheHeadingsFollowAClassRename) {
    SchoolSession ts;
    MainWindow window(ts.session, QSizeF(15360, 11520));
    MainWindowHooks& hooks = ts.session.main_window;
    hooks.show_view_list(ViewList{{"Klasser", "1A", "Salar", "Elever", "1A 1B", "3A 1A"}, "1A 1B"});
    window.upper_headers[0]->setText("1A");
    window.upper_headers[1]->setText("1AB");
    window.lower_headers[2]->setText("1A");

    hooks.rename_view_entries("1A", "1X");
    hooks.rename_column_headings("1A", "1X");

    QStringList entries;
    for (int i = 0; i < window.view_kind_box->count(); ++i) entries << window.view_kind_box->itemText(i);
    EXPECT_EQ(entries, (QStringList{"Klasser", "1A", "Salar", "Elever", "1X 1B", "3A 1X"}));
    EXPECT_EQ(window.upper_headers[0]->text(), "1X");
    EXPECT_EQ(window.upper_headers[1]->text(), "1AB");
    EXPECT_EQ(window.lower_headers[2]->text(), "1X");
}

}  // namespace
