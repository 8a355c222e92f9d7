/*
 * Checks the mode_vocabulary functions, which turn settings into the words, menu captions and
 * control states the main window shows. apply_mode_vocabulary covers staff-only versus school
 * mode, apply_weekly_mode_controls covers weekly scheduling, and fill_view_list builds the view
 * list's entries and text. Each of the three returns its result and also hands it to a main_window
 * hook, which these tests replace to record it. The fixture fills classes and staff with numbered
 * designations.
 */
#include "settings/mode_vocabulary.h"
#include "support/test_session.h"

#include <gtest/gtest.h>

namespace {

// A session whose main window hooks record what they were handed.
struct ModeVocabularyTest : ::testing::Test {
    TestSession t;
    Session& session = t.session;
    Settings& settings = session.settings;
    // The timetable seen as EntityLists, which the two helpers fill.
    EntityLists& lists = session.timetable;

    // Writes K1..Kcount and sets class_count; entries above a smaller new count are left in place,
    // and only class_count bounds them.
    void add_classes(int count) {
        for (int i = 1; i <= count; ++i) lists.class_designations[i] = QStringLiteral("K%1").arg(i);
        lists.class_count = static_cast<int16_t>(count);
    }
    void add_staff(int count) {
        for (int i = 1; i <= count; ++i) lists.staff_signatures[i] = QStringLiteral("P%1").arg(i);
        lists.staff_count = static_cast<int16_t>(count);
    }
};

TEST_F(ModeVocabularyTest, StaffOnlyModeTurnsTheWordsAndControls) {
    ModeVocabulary shown;
    session.main_window.show_mode_vocabulary = [&](const ModeVocabulary& v) { shown = v; };
    // Staff-only mode resets alt_options[11] and unplaced_sort_order to 0, while school mode
    // leaves them as they are, as the second half shows.
    settings.alt_options[11] = 2;
    session.unplaced_sort_order = 3;

    // Any value other than 0 is staff-only mode, also the direct-shift value 9.
    settings.staff_only_mode = 9;
    const ModeVocabulary staff = apply_mode_vocabulary(session);
    EXPECT_EQ(shown, staff);
    EXPECT_EQ(session.rooms_word, "Platser");
    EXPECT_EQ(session.items_word, "pass");
    EXPECT_EQ(staff.list_kind_items,
              QStringList({"Alla pass", "Ej utlagda", "Vald verksamhet", "Vald personal", "Vald plats"}));
    EXPECT_EQ(staff.list_kind_text, "Alla pass");
    EXPECT_EQ(staff.subject_label_caption, "Verksamhet");
    EXPECT_EQ(staff.subjects_item_caption, "Verksamheter");
    EXPECT_EQ(staff.subject_colours_item_caption, "Verksamhetsfärger");
    EXPECT_EQ(staff.lessons_menu_caption, "Arbetspass");
    EXPECT_EQ(staff.change_room_item_caption, "Byt plats");
    EXPECT_EQ(staff.match_panels_item_caption, "Sätt delat veckoschema/tvärschema efter draget pass");
    EXPECT_EQ(staff.entity_overview_item_caption, "Visa översikt över personal/salar");
    EXPECT_EQ(staff.lesson_button_tooltip, "Skapa/redigera arbetspass");
    EXPECT_EQ(staff.rooms_item_caption, "Platser");
    EXPECT_EQ(staff.free_rooms_item_caption, "Kolla lediga platser");
    EXPECT_FALSE(staff.classes_item_visible);
    EXPECT_FALSE(staff.cross_of_dragged_item_visible);
    EXPECT_FALSE(staff.recent_classes_visible);
    EXPECT_FALSE(staff.placement_buttons_enabled);
    EXPECT_EQ(settings.alt_options[11], 0);
    EXPECT_EQ(session.unplaced_sort_order, 0);

    // Back to school mode: every word and control returns, the options stay.
    settings.alt_options[11] = 2;
    session.unplaced_sort_order = 3;
    settings.staff_only_mode = 0;
    const ModeVocabulary school = apply_mode_vocabulary(session);
    EXPECT_EQ(session.rooms_word, "Salar");
    EXPECT_EQ(session.items_word, "lektioner");
    EXPECT_EQ(school.list_kind_items,
              QStringList({"Alla lektioner", "Ej utlagda", "Valt ämne", "Vald klass", "Vald personal", "Vald sal"}));
    EXPECT_EQ(school.list_kind_text, "Alla lektioner");
    EXPECT_EQ(school.subject_label_caption, "Ämne");
    EXPECT_EQ(school.subjects_item_caption, "Ämnen");
    EXPECT_EQ(school.subject_colours_item_caption, "Ämnesfärger");
    EXPECT_EQ(school.lessons_menu_caption, "Lektioner");
    EXPECT_EQ(school.change_room_item_caption, "Byt sal");
    EXPECT_EQ(school.match_panels_item_caption, "Sätt delat veckoschema/tvärschema efter dragen lektion");
    EXPECT_EQ(school.entity_overview_item_caption, "Visa översikt över klasser/personal/salar");
    EXPECT_EQ(school.lesson_button_tooltip, "Skapa/redigera lektioner");
    EXPECT_EQ(school.rooms_item_caption, "Salar");
    EXPECT_EQ(school.free_rooms_item_caption, "Kolla lediga salar");
    EXPECT_TRUE(school.classes_item_visible);
    EXPECT_TRUE(school.cross_of_dragged_item_visible);
    EXPECT_TRUE(school.recent_classes_visible);
    EXPECT_TRUE(school.placement_buttons_enabled);
    EXPECT_EQ(settings.alt_options[11], 2);
    EXPECT_EQ(session.unplaced_sort_order, 3);
}

TEST_F(ModeVocabularyTest, WeeklyControlsFollowWeeklyMode) {
    WeeklyModeControls shown;
    session.main_window.show_weekly_mode_controls = [&](const WeeklyModeControls& c) { shown = c; };
    // weekly_mode 1 and -1 both count as on; only 0 gives {false, true}.
    for (const int16_t mode : {1, -1}) {
        settings.weekly_mode = mode;
        EXPECT_EQ(apply_weekly_mode_controls(session), (WeeklyModeControls{true, false})) << mode;
        EXPECT_EQ(shown, (WeeklyModeControls{true, false}));
    }
    settings.weekly_mode = 0;
    EXPECT_EQ(apply_weekly_mode_controls(session), (WeeklyModeControls{false, true}));
}

// With no classes, staff or rooms the list is the fixed kinds with Klasser as text; staff-only
// mode drops Klasser and shows Platser in place of Salar.
TEST_F(ModeVocabularyTest, ViewListWithoutEntriesOffersTheFixedKinds) {
    EXPECT_EQ(fill_view_list(session), (ViewList{{"Klasser", "Personal", "Salar"}, "Klasser"}));

    settings.staff_only_mode = 1;
    // Run first so that the list is built with the staff-only words.
    apply_mode_vocabulary(session);
    ViewList shown;
    session.main_window.show_view_list = [&](const ViewList& list) { shown = list; };
    EXPECT_EQ(fill_view_list(session), (ViewList{{"Personal", "Platser"}, "Personal"}));
    EXPECT_EQ(shown, (ViewList{{"Personal", "Platser"}, "Personal"}));
}

// 25 classes give one entry of K1..K24 and one of K25; 48 classes give exactly two full groups of
// 24.
TEST_F(ModeVocabularyTest, ViewListGroupsClassesByTwentyFour) {
    const QString first_24 = QStringLiteral(
        "K1 K2 K3 K4 K5 K6 K7 K8 K9 K10 K11 K12 K13 K14 K15 K16 K17 K18 K19 "
        "K20 K21 K22 K23 K24");
    add_classes(25);
    EXPECT_EQ(fill_view_list(session).entries, QStringList({"Klasser", "Personal", "Salar", first_24, "K25"}));

    add_classes(48);
    const QStringList entries = fill_view_list(session).entries;
    ASSERT_EQ(entries.size(), 5);
    EXPECT_EQ(entries[3], first_24);
    EXPECT_TRUE(entries[4].startsWith(QLatin1String("K25 "))) << entries[4].toStdString();
    EXPECT_TRUE(entries[4].endsWith(QLatin1String(" K48"))) << entries[4].toStdString();
}

TEST_F(ModeVocabularyTest, SavedCrossTimetablesReplaceTheClassGroups) {
    add_classes(30);
    // Saved cross timetables take the class groups' place, their text trimmed and upper-cased,
    // with commas kept.
    settings.cross_timetables[1] = QStringLiteral(" 7a 7b ");
    settings.cross_timetables[2] = QStringLiteral("8a,8b");
    settings.cross_timetable_count = 2;
    // Without a work group of the same classes an entry shows as its designations.
    EXPECT_EQ(fill_view_list(session).entries, QStringList({"Klasser", "Personal", "Salar", "7A 7B", "8A,8B"}));

    // A saved entry with a work unit's classes shows as the unit's name.
    settings.work_units[1] = {QStringLiteral("ÅK 7"), QStringLiteral("7A 7B")};
    // The unit's class text matches the trimmed, upper-cased first entry, which is why it is shown
    // by name.
    settings.work_unit_count = 1;
    EXPECT_EQ(fill_view_list(session).entries[3], "ÅK 7");
}

TEST_F(ModeVocabularyTest, ViewListKindsAndTextFollowModeAndLists) {
    // A nonzero student_count lets the students kind appear in the school-mode case.
    session.timetable.student_count = 12;
    add_staff(2);
    const struct {
        int16_t staff_only_mode;
        int classes;
        QStringList entries;
        QString text;
    } cases[] = {
        // Students are offered in school mode only.
        {0, 0, {"Klasser", "Personal", "Salar", "Elever"}, "Personal"},
        // Staff groups only in staff-only mode 1, not in the direct-shift mode 9.
        {1, 0, {"Personal", "Platser", "P1 P2"}, "Personal"},
        {9, 0, {"Personal", "Platser"}, "Personal"},
        // With classes the text is "Klasser", offered or not.
        {1, 1, {"Personal", "Platser", "K1"}, "Klasser"},
    };
    // The cases run in order on one session, so classes and mode carry over from case to case;
    // apply_mode_vocabulary refreshes the words each time.
    for (const auto& c : cases) {
        settings.staff_only_mode = c.staff_only_mode;
        add_classes(c.classes);
        apply_mode_vocabulary(session);
        EXPECT_EQ(fill_view_list(session), (ViewList{c.entries, c.text})) << c.staff_only_mode << " " << c.classes;
    }

    // With no classes or staff and one room, the list text falls to Salar.
    add_classes(0);
    add_staff(0);
    lists.room_count = 1;
    settings.staff_only_mode = 0;
    apply_mode_vocabulary(session);
    EXPECT_EQ(fill_view_list(session).text, "Salar");
}

}  // namespace
