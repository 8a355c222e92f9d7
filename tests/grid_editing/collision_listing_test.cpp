#include "grid_editing/collision_listing.h"
#include "overview/overview_list.h"

#include "grid/list_boxes.h"
#include "grid_editing/collision_dialog.h"
#include "model/entity_lists.h"
#include "placement_rules/collision_check.h"
#include "placement_rules/undo_store.h"
#include "support/test_session.h"
#include "support/time_codes.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Classes 7A 7B, staff ABC DEF, rooms A1 B2; lessons 1 and 2 of 7A collide
// on Tuesday at 8.00, lesson 3 stands alone.
struct CollisionListingTest : ::testing::Test {
    TestSession ts;
    Session& s = ts.session;
    Timetable& t = s.timetable;
    QStringList calls;

    CollisionListingTest() {
        set_list_texts(s, "MA\r\n", "7A\r\n7B\r\n", "ABC\r\nDEF\r\n", "A1\r\nB2\r\n");
        add("001X", "002X", "000X", 2);
        add("001X", "001X", "002X", 2);
        add("002X", "002X", "001X", 3);
        s.overview.show_overview_list_kind = [this] {
            calls << "kind " + s.view.overview_list_kind + (s.suppress_overview_refresh ? " (still)" : "");
        };
        s.overview.show_overview_list = [this] { calls << "list " + s.overview_list.heading; };
    }
    void add(const char* classes, const char* staff, const char* rooms, int day) {
        const int row = ++t.lesson_count;
        t.lesson_table[row][col_subject] = 1;
        t.lesson_table[row][col_day] = static_cast<int16_t>(day);
        t.lesson_table[row][col_start] = static_cast<int16_t>(at(8, 0));
        t.lesson_table[row][col_length] = 60;
        t.lesson_classes[row] = QString::fromLatin1(classes);
        t.lesson_staff[row] = QString::fromLatin1(staff);
        t.lesson_rooms[row] = QString::fromLatin1(rooms);
    }
    // Lesson 2 dropped onto lesson 1: the check lists lesson 1 with its reason.
    void drop() {
        s.view.overview_list_kind = QStringLiteral("Ej utlagda");
        ts.windows.on_collision_dialog = [](const QString&, bool) {};
        ASSERT_EQ(check_placed_lesson(s, 2).status_word, 1);
        calls.clear();
    }
};

TEST_F(CollisionListingTest, TheChoicesOfTheCollisionDialog) {
    drop();
    EXPECT_FALSE(carry_out_collision_choice(s, QStringLiteral("Ej utlagda"), CollisionChoice::Keep, false));
    EXPECT_TRUE(s.suppress_overview_refresh);  // until the next activation
    EXPECT_TRUE(calls.isEmpty());
    EXPECT_EQ(s.view.overview_list_kind, requested_listing_kind);

    drop();
    s.suppress_overview_refresh = false;
    carry_out_collision_choice(s, QStringLiteral("Ej utlagda"), CollisionChoice::Previous, false);
    EXPECT_EQ(calls, QStringList{"kind Ej utlagda (still)"});
    EXPECT_FALSE(s.suppress_overview_refresh);
    EXPECT_EQ(t.lesson_table[1][col_day], 2);

    // The recall unplaces the colliders with an undo entry each; the dropped lesson stays.
    drop();
    s.status_word = 1;
    carry_out_collision_choice(s, QStringLiteral("Ej utlagda"), CollisionChoice::Recall, false);
    EXPECT_EQ(s.status_word, 0);
    EXPECT_EQ(t.lesson_table[1][col_day], 0);
    EXPECT_EQ(t.lesson_table[1][col_start], 0);
    EXPECT_EQ(t.lesson_table[2][col_day], 2);
    EXPECT_EQ(undo_entry_count(t), 1);
    EXPECT_EQ(t.undo_texts[1], undo_recalled);
    EXPECT_EQ(t.undo_table[1][col_day], 2);
    EXPECT_EQ(t.last_undo_lesson, 1);
    EXPECT_EQ(calls, QStringList{"kind Ej utlagda (still)"});
}

TEST_F(CollisionListingTest, AfterARequestedListingTheRecallGoesBackToTheListKindBeforeIt) {
    // The overview shows a requested listing; before it, the unplaced lessons.
    s.overview_list.saved_lesson_filter = QStringLiteral("Ej utlagda");
    s.view.overview_list_kind = requested_listing_kind;
    QString handed_over;
    bool no_offered = true;
    ts.windows.on_collision_dialog = [&](const QString& saved, bool no_enabled) {
        handed_over = saved;
        no_offered = no_enabled;
        carry_out_collision_choice(s, saved, CollisionChoice::Recall, false);
    };
    check_placed_lesson(s, 2);
    EXPECT_EQ(handed_over, "Ej utlagda");
    EXPECT_FALSE(no_offered);
    EXPECT_EQ(t.lesson_table[1][col_day], 0);
    EXPECT_EQ(s.view.overview_list_kind, "Ej utlagda");
}

TEST_F(CollisionListingTest, TheCrossTimetableNamesEverythingInvolvedClassesFirst) {
    drop();
    const auto involved = carry_out_collision_choice(s, QStringLiteral("Ej utlagda"), CollisionChoice::Keep, true);
    ASSERT_TRUE(involved);
    EXPECT_EQ(involved->names, "7A ABC DEF B2");
    EXPECT_EQ(involved->day, 2);
}

TEST_F(CollisionListingTest, TheCrossTimetableNamesALessonDrawnAboveTheTable) {
    // A lesson of 7B drawn for DEF in room A1 meets lesson 1 through DEF; it is
    // checked in the row above the table before it is kept.
    add("002X", "002X", "001X", 2);
    t.lesson_count = 3;
    ts.windows.on_collision_dialog = [](const QString&, bool) {};
    ASSERT_EQ(check_placed_lesson(s, 4).status_word, 1);
    const auto involved = carry_out_collision_choice(s, QStringLiteral("Ej utlagda"), CollisionChoice::Keep, true);
    ASSERT_TRUE(involved);
    EXPECT_EQ(involved->names, "7A 7B DEF A1");
    EXPECT_EQ(involved->day, 2);
}

TEST_F(CollisionListingTest, TheScanListsBothPartnersOnce) {
    scan_all_collisions(s);
    EXPECT_EQ(t.listing_marks[1], 1);
    EXPECT_EQ(t.listing_marks[2], 1);
    EXPECT_EQ(t.listing_marks[3], 0);
    EXPECT_EQ(calls, QStringList({"kind Begärd listning (still)", "list Kolliderande lektioner"}));
    ASSERT_EQ(ts.dialogs.messages().size(), 1);
    EXPECT_EQ(ts.dialogs.messages()[0].text, "KOLLIDERANDE LEKTIONER PÅTRÄFFADE!\r\nSE ÖVERSIKTEN.");
    EXPECT_EQ(ts.dialogs.messages()[0].title, "Kollisionskoll");

    // Without collisions, or with the collision test off, nothing is said.
    ts.dialogs.clear();
    calls.clear();
    s.view.collision_check_disabled = true;
    scan_all_collisions(s);
    t.lesson_table[2][col_day] = 4;
    s.view.collision_check_disabled = false;
    scan_all_collisions(s);
    EXPECT_TRUE(ts.dialogs.shown.isEmpty());
    EXPECT_TRUE(calls.isEmpty());
    EXPECT_EQ(t.listing_marks[1], 0);
}

TEST_F(CollisionListingTest, CollisionDialogOffersItsChoicesAndKeepsThem) {
    drop();
    CollisionDialog dialog(s);
    // "Nej" is not offered after a requested listing; "OK" carries out "Ja".
    QTimer::singleShot(0, &dialog, [&] {
        // With PLANORA_SCREENSHOTS naming a folder, the dialog's picture is kept there.
        const QString folder = qEnvironmentVariable("PLANORA_SCREENSHOTS");
        if (!folder.isEmpty()) {
            EXPECT_TRUE(dialog.grab().save(QDir(folder).filePath("collision_dialog.png")));
        }
        EXPECT_FALSE(dialog.previous_option->isEnabled());
        EXPECT_TRUE(dialog.keep_option->isChecked());
        EXPECT_TRUE(dialog.cross_timetable_check->isVisible());
        dialog.recall_option->setChecked(true);
        dialog.ok_button->click();
    });
    EXPECT_TRUE(dialog.ask(requested_listing_kind, false));
    EXPECT_TRUE(dialog.previous_option->isEnabled());
    EXPECT_EQ(t.lesson_table[1][col_day], 0);  // recalled
    EXPECT_TRUE(dialog.recall_option->isChecked());  // offered again next time

    // Staff-only mode speaks of shifts and offers no cross timetable.
    s.settings.staff_only_mode = 1;
    QTimer::singleShot(0, &dialog, [&] {
        EXPECT_TRUE(dialog.question_label->text().startsWith("Passet kolliderar"));
        EXPECT_FALSE(dialog.cross_timetable_check->isVisible());
        dialog.reject();
    });
    EXPECT_FALSE(dialog.ask(QStringLiteral("Ej utlagda"), true));
}

}  // namespace
