#include "editing/pick_list.h"

#include "lesson_fixture.h"

#include <gtest/gtest.h>

namespace {

struct MergeCase {
    const char* what;
    QString dialog_text;
    QString caption;
    QList<PickListEntry> entries;
    QString merged;
};

// Entries 7A, 7B, 7C of the class list, selected where the flag says.
QList<PickListEntry> classes(bool a, bool b, bool c) {
    return {{"7A", 1, a}, {"7B", 2, b}, {"7C", 3, c}};
}

TEST(PickListMerge, NamesJoinTheCallersTextOnceEachInListOrder) {
    LessonFixture f;
    const QList<MergeCase> cases = {
        // Field editing: the field's text comes in and goes back.
        {"nothing chosen only normalises", "1a,2b ", "Klasser", classes(false, false, false), "1A 2B"},
        {"present names stay first", "7B 7A", "Klasser", classes(true, true, true), "7B 7A 7C"},
        {"the field is upper-cased before the test", "7a", "Klasser", classes(true, true, true), "7A 7B 7C"},
        {"only a whole word counts as present", "7AB", "Klasser", classes(true, false, false), "7AB 7A"},
        {"other text of the field stays, blanks inside too", "x,,y  z", "Klasser", classes(false, false, true),
         "X  Y  Z 7C"},
        {"a name chosen twice stands once", "", "Klasser", {{"7A", 1, true}, {"7A", 1, true}}, "7A"},
        // Choice: an empty text comes in; only the chosen names go back.
        {"choice with a selection", "", "Klasser", classes(false, true, true), "7B 7C"},
        {"choice without a selection", "", "Klasser", classes(false, false, false), ""},
        // The caption decides the name: display texts that differ from names.
        {"Personal takes the signature of the item data", "", "Personal",
         {{"AB   Anna Berg", 1, true}, {"CD", 2, true}}, "AB CD"},
        {"the rooms word takes the room designation", "B2", "Salar", {{"A1   Aula", 1, true}, {"B2   ", 2, true}},
         "B2 A1"},
        {"any other caption takes the display text", "", "Välj klasser till ae HÖG",
         {{"AB   Anna Berg", 1, true}}, "AB   Anna Berg"},
        {"an item beyond the list names nothing", "7A", "Personal", {{"XX", 9, true}}, "7A"},
    };
    for (const MergeCase& c : cases) {
        const PickListRequest request{c.entries, c.caption, c.dialog_text};
        EXPECT_EQ(merge_pick_list_selection(f.session, request), c.merged) << c.what;
    }

    // In staff-only mode the rooms word is "Platser", and "Salar" is just a caption.
    f.session.rooms_word = QStringLiteral("Platser");
    const QList<PickListEntry> rooms = {{"A1   Aula", 1, true}};
    EXPECT_EQ(merge_pick_list_selection(f.session, {rooms, "Platser", ""}), "A1");
    EXPECT_EQ(merge_pick_list_selection(f.session, {rooms, "Salar", ""}), "A1   Aula");
}

TEST(PickListMerge, WithoutAWindowTheTextComesBackAsAfterStang) {
    LessonFixture f;
    f.windows.pick_list_window = nullptr;
    EXPECT_EQ(show_pick_list(f.session, {classes(true, false, false), "Klasser", "7a,7b"}), "7a,7b");
    EXPECT_EQ(f.session.dialog_text, "7a,7b");
}

TEST(PickListPlacement, BesideTheLessonDialogElseTheBulkDialogElseWhereItStood) {
    const QRect lesson(100, 50, 500, 400);
    const QRect bulk(20, 30, 300, 200);
    EXPECT_EQ(pick_list_position(lesson, bulk), QPoint(500, 50));
    EXPECT_EQ(pick_list_position(lesson, std::nullopt), QPoint(500, 50));
    EXPECT_EQ(pick_list_position(std::nullopt, bulk), QPoint(290, 30));
    EXPECT_EQ(pick_list_position(std::nullopt, std::nullopt), std::nullopt);
}

}  // namespace
