/*
 * Tests the student choice dialog and offered_students on a StudentSchool fixture.
 * offered_students collects the students of lesson additions, lesson removals and class group
 * lists in ascending order. activation fills the list from them and preselects those whose keys
 * stand in session.selected_students. Ok writes back the keys of the selected items in list order
 * and drops keys that were not offered, while cancel leaves the choice as it was.
 */
#include "editing/student_choice_dialog.h"

#include "editing/student_choice.h"
#include "editing/student_school.h"

#include <QListWidget>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// Offered: 2 and 5 from lesson 1, 9 from a group list of 7A, 12 from
// lesson 2's removed students. Student 3 stands only in the student list.
struct StudentChoiceTest : StudentSchool, ::testing::Test {
    // Built on the fixture's session, so activation and the buttons read and write
    // session.selected_students.
    StudentChoiceDialog form{session};

    StudentChoiceTest() {
        t.lesson_count = 2;
        // Keys are given as 5 then 2, yet they are offered as 2 then 5.
        t.lesson_added_students[1] = StudentSchool::keys({5, 2}) + "ZZZZ";
        t.lesson_removed_students[2] = StudentSchool::keys({12});
        t.class_group_lists[1] = "7A//" + StudentSchool::keys({9});
        // Past the first empty entry nothing counts.
        t.class_group_lists[3] = "7B//" + StudentSchool::keys({3});
    }
    // Sorted because selectedItems need not follow list order.
    QStringList selected_texts() const {
        QStringList texts;
        for (const QListWidgetItem* item : form.student_list->selectedItems()) texts << item->text();
        texts.sort();
        return texts;
    }
};

TEST_F(StudentChoiceTest, OffersTheStudentsOfLessonsAndGroupListsInListOrder) {
    EXPECT_EQ(offered_students(t), (QList<int>{2, 5, 9, 12}));
    session.selected_students = StudentSchool::keys({12, 3, 2});
    form.activation();
    ASSERT_EQ(form.student_list->count(), 4);
    EXPECT_EQ(form.student_list->item(0)->text(), "7B Åsa 02");
    // Each item stores its student number under Qt::UserRole.
    EXPECT_EQ(form.student_list->item(3)->data(Qt::UserRole).toInt(), 12);
    // Key 3 is selected but not offered, so it has no item to select.
    EXPECT_EQ(selected_texts(), (QStringList{"7B Elev 12", "7B Åsa 02"}));
}

TEST_F(StudentChoiceTest, OkHandsBackTheSelectedKeysInListOrder) {
    session.selected_students = StudentSchool::keys({3});
    form.activation();
    // Selected in reverse, yet the keys come back in list order, 2 then 12.
    form.student_list->item(3)->setSelected(true);
    form.student_list->item(0)->setSelected(true);
    form.ok_button->click();
    // The key of the student not offered is gone.
    EXPECT_EQ(session.selected_students, StudentSchool::keys({2, 12}));

    form.activation();
    // Clearing the selection makes ok write an empty choice.
    form.clear_button->click();
    form.ok_button->click();
    EXPECT_EQ(session.selected_students, "");
}

TEST_F(StudentChoiceTest, CancelAfterSelectingAllKeepsTheChoice) {
    session.selected_students = StudentSchool::keys({9});
    form.activation();
    form.select_all_button->click();
    // Select all marks all four offered students, and cancel then discards that selection.
    EXPECT_EQ(form.student_list->selectedItems().size(), 4);
    form.cancel_button->click();
    EXPECT_EQ(session.selected_students, StudentSchool::keys({9}));
}

}  // namespace
