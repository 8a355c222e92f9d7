#include "mainwindow/main_window.h"
#include "mainwindow/school_session.h"
#include "settings/mode_vocabulary.h"

#include <QComboBox>
#include <QLabel>
#include <gtest/gtest.h>

namespace {

// A class rename reaches the view-kind list from its fourth entry on, the
// column headings of both panels that name the class alone and the caption of
// a panel showing the class's timetable, not that of staff member 1A.
TEST(MainWindowRenamingTest, TheViewListAndTheHeadingsFollowAClassRename) {
    SchoolSession ts;
    MainWindow window(ts.session, QSizeF(15360, 11520));
    MainWindowHooks& hooks = ts.session.main_window;
    hooks.show_view_list(ViewList{{"Klasser", "1A", "Salar", "Elever", "1A 1B", "3A 1A"}, "1A 1B"});
    window.upper_headers[0]->setText("1A");
    window.upper_headers[1]->setText("1AB");
    window.lower_headers[2]->setText("1A");
    ViewState& view = ts.session.view;
    view.upper = {view_staff, 0, 0, 3, 0, "Personal", "1A"};
    view.lower = {view_class, 0, 1, 0, 0, "Klasser", "1A"};
    window.upper_caption->setText("1A");
    window.lower_caption->setText("1A");

    hooks.rename_view_entries("1A", "1X");
    hooks.rename_column_headings("1A", "1X");

    QStringList entries;
    for (int i = 0; i < window.view_kind_box->count(); ++i) entries << window.view_kind_box->itemText(i);
    EXPECT_EQ(entries, (QStringList{"Klasser", "1A", "Salar", "Elever", "1X 1B", "3A 1X"}));
    EXPECT_EQ(window.upper_headers[0]->text(), "1X");
    EXPECT_EQ(window.upper_headers[1]->text(), "1AB");
    EXPECT_EQ(window.lower_headers[2]->text(), "1X");
    EXPECT_EQ(view.lower.object_text, "1X");
    EXPECT_EQ(window.lower_caption->text(), "1X");
    EXPECT_EQ(view.upper.object_text, "1A");
    EXPECT_EQ(window.upper_caption->text(), "1A");
}

}  // namespace
