#include "editing/allocation_comparison.h"
#include "allocation_fixture.h"
#include "editing/lesson_dialog_state.h"
#include "grid/list_boxes.h"
#include "model/lesson_table.h"
#include "model/text_helpers.h"

namespace {

QString codes(std::initializer_list<int> indexes) {
    QString text;
    for (int index : indexes) text += make_entity_code(index);
    return text.isEmpty() ? QStringLiteral("000X") : text;
}

}  // namespace

// The small allocation school (subjects MA, SV, MENT <EU>, RAST <AT>;
// classes 7A, 7B, 8A; staff AB Anna Berg, CD, EF) with lessons added.
struct AllocationComparisonTest : AllocationFixture {
    LessonDialogState dialog;

    AllocationComparisonTest() { t.current_subject = 1; }

    int add_lesson(int subject, std::initializer_list<int> classes, std::initializer_list<int> staff, int length,
                   int class_percent = 100, int staff_percent = 100) {
        const int row = ++t.lesson_count;
        LessonRow& lesson = t.lesson_table[row];
        lesson[col_subject] = static_cast<int16_t>(subject);
        lesson[col_length] = static_cast<int16_t>(length);
        lesson[col_class_percent] = static_cast<int16_t>(class_percent);
        lesson[col_staff_percent] = static_cast<int16_t>(staff_percent);
        t.lesson_classes[row] = codes(classes);
        t.lesson_staff[row] = codes(staff);
        t.lesson_rooms[row] = QStringLiteral("000X");
        return row;
    }
    void post(const QString& subject, const QString& display, const QString& planned, const QString& staff,
              const QString& class_key, const QString& note = {}) {
        t.subject_posts.add_row(QStringList{"", subject, display, planned, staff, "", "", note, class_key, subject});
    }
    QString panel(int step = 0) {
        show_allocation_comparison(session, dialog, step);
        return dialog.fields.comparison_text;
    }
    // Eight classes K1..K8 instead of the three, for the aggregate rules.
    void eight_classes() {
        set_list_texts(session, "MA\r\n", "K1\r\nK2\r\nK3\r\nK4\r\nK5\r\nK6\r\nK7\r\nK8\r\n", "AB\r\n", "");
    }
};

TEST_F(AllocationComparisonTest, ThePanelOfAWorkUnitPost) {
    post("MA", "AK7", "120", "AB CD", "7A 7B", "Delad");
    add_staff_post("AB", "MA", "7A 7B", "60");
    add_staff_post("CD", "MA", "7A 7B", "60");
    add_detail("AB", "100", "7A");
    add_lesson(1, {1, 2}, {1}, 60);
    add_lesson(1, {3}, {2}, 40);  // 8A is not one of the post's classes
    EXPECT_EQ(panel(),
              "AK7\r\nElevtid:  120\r\nFattas:  60\r\n\r\nAB (7A) CD \r\n\r\nCD: 60 fattas\r\n\r\nNot: Delad");
    EXPECT_EQ(dialog.allocation_row, 1);

    // A member without a staff post ends the staff part where it stands.
    t.staff_posts.clear_posts();
    add_staff_post("AB", "MA", "7A 7B", "60");
    t.subject_posts.set_cell(1, subject_post_staff_list, QStringLiteral("EF*2 AB(50) CD"));
    EXPECT_EQ(panel(), "AK7\r\nElevtid:  120\r\nFattas:  60\r\n\r\nAB (7A) CD Not: Delad");

    // A staff list of 48 characters or more shows no class-teacher texts; time sums off, no differences.
    t.subject_posts.set_cell(1, subject_post_staff_list, QStringLiteral("AB ") + QString(45, QLatin1Char('x')));
    s.sum_times = 0;
    EXPECT_EQ(panel(), "AK7\r\nElevtid:  120\r\nAB \r\n\r\n\r\nNot: Delad");

    t.current_subject = 3;  // MENT, not teaching
    post("MENT", "7A", "30", "", "7A");
    EXPECT_EQ(panel(), "7A\r\nEj undervisning\r\n\r\n\r\n\r\n");
}

TEST_F(AllocationComparisonTest, ClassDifferenceLines) {
    // Two minutes count as none; three are listed.
    post("MA", "7A 7B", "60", "", "7A 7B");
    add_lesson(1, {1}, {}, 57);
    add_lesson(1, {2}, {}, 58);
    EXPECT_EQ(panel(), "7A 7B\r\nElevtid:  60\r\n7A: 3 fattas\r\n\r\n\r\n\r\n\r\n");
    add_lesson(1, {1}, {}, 10);
    EXPECT_EQ(panel(), "7A 7B\r\nElevtid:  60\r\n7A: 7 överutlagt\r\n\r\n\r\n\r\n\r\n");

    // The aggregate rules, by the lengths given to the classes K1..K8 of an 8-class list.
    const struct {
        int classes_in_post;
        std::vector<int> lengths;  // per class of the post
        const char* line;
    } cases[] = {
        {3, {20, 20, 20}, "Fattas:  20"},
        {3, {50, 50, 50}, "Överutlagt:  10"},
        {7, {1, 2, 3, 4, 5, 6, 7}, "Alla klassernas tider i skapade lektioner skiljer från tjänstefördelningen"},
        {8, {1, 2, 3, 4, 5, 6, 7, 40}, "7 klassers tider i skapade lektioner skiljer från tjänstefördelningen"},
        {6, {1, 2, 3, 4, 5, 6}, "K1: 39 fattas\r\nK2: 38 fattas\r\nK3: 37 fattas\r\nK4: 36 fattas\r\nK5: 35 fattas\r\nK6: 34 fattas"},
    };
    for (const auto& c : cases) {
        eight_classes();
        t.lesson_count = 0;
        t.subject_posts.clear_posts();
        QStringList key;
        for (int k = 1; k <= c.classes_in_post; ++k) key << QStringLiteral("K%1").arg(k);
        post("MA", "X", "40", "", key.join(QLatin1Char(' ')));
        for (int k = 1; k <= c.classes_in_post; ++k) add_lesson(1, {k}, {}, c.lengths[k - 1]);
        EXPECT_EQ(panel(), QStringLiteral("X\r\nElevtid:  40\r\n") + QString::fromUtf8(c.line) + "\r\n\r\n\r\n\r\n\r\n")
            << c.line;
    }
}

TEST_F(AllocationComparisonTest, StaffDifferencesCountWeightedLessonsOfThePostsClasses) {
    post("MA", "7A", "60", "AB CD", "7A");
    add_staff_post("AB", "MA", "7A", "60");
    add_staff_post("CD", "MA", "7A", "61");
    add_lesson(1, {1}, {1, 2}, 120, 50, 50);  // 60 minutes for the class and each member
    add_lesson(1, {2}, {1}, 40);              // another class
    EXPECT_EQ(panel(), "7A\r\nElevtid:  60\r\n\r\nAB CD \r\n\r\nCD: 1 fattas\r\n\r\n");
    // An empty class key counts every lesson of the subject.
    t.subject_posts.set_cell(1, subject_post_class_key, QString());
    t.staff_posts.set_cell(1, staff_post_class_key, QString());
    t.staff_posts.set_cell(2, staff_post_class_key, QString());
    EXPECT_EQ(panel(), "7A\r\nElevtid:  60\r\n\r\nAB CD \r\n\r\nAB: 40 överutlagt\r\nCD: 1 fattas\r\n\r\n");
}

TEST_F(AllocationComparisonTest, ChoosingThePost) {
    EXPECT_EQ(panel(0), "");  // no posts
    EXPECT_EQ(dialog.allocation_row, 0);
    post("MA", "7A", "10", "", "7A");
    post("SV", "7B", "10", "", "7B");
    post("MA", "7B", "10", "", "7B");
    EXPECT_TRUE(panel(0).startsWith("7A\r\n"));
    EXPECT_TRUE(panel(1).startsWith("7A\r\n"));  // "<" on the first post
    EXPECT_EQ(dialog.allocation_row, 1);
    EXPECT_TRUE(panel(2).startsWith("7B\r\n"));
    EXPECT_EQ(dialog.allocation_row, 3);
    EXPECT_TRUE(panel(2).startsWith("7B\r\n"));  // ">" on the last post
    dialog.allocation_row = 9;                   // beyond the grid
    EXPECT_TRUE(panel(3).startsWith("7A\r\n"));
    t.current_subject = 4;  // a subject without posts
    EXPECT_EQ(panel(0), "");
    EXPECT_EQ(dialog.allocation_row, 0);
}

TEST_F(AllocationComparisonTest, TheDifferenceGrid) {
    post("MA", "AK7", "120", "", "7A 7B");
    post("SV", "8A", "40000", "", "8A");
    add_lesson(1, {1}, {1}, 118);
    add_lesson(1, {2}, {1}, 200);
    using Rows = QList<QStringList>;
    EXPECT_EQ(allocation_difference_rows(session, true, false),
              (Rows{{"7A", "", ""}, {"7B", "+80", ""}, {"8A", "-40000", ""}}));
    EXPECT_EQ(allocation_difference_rows(session, true, true),
              (Rows{{"7A", "", ""}, {"7B", "+1h20", ""}, {"8A", "-666h40", ""}}));

    // Staff: teaching and other work apart; working time through the day's staff minutes.
    add_staff_post("AB", "MA", "7A", "300");
    add_staff_post("AB", "MENT", "7A", "60");
    add_staff_post("CD", "RAST", "7A", "100");
    add_staff_post("EF", "MA", "7A", "23");
    add_lesson(4, {}, {2}, 60);  // RAST for CD, placed on Monday at 10.00
    t.lesson_table[3][col_day] = 1;
    t.lesson_table[3][col_start] = 120;
    add_lesson(1, {1}, {3}, 45, 100, 50);  // 22.5 rounds to 22 for EF
    EXPECT_EQ(allocation_difference_rows(session, false, false),
              (Rows{{"AB", "+18", "(-60)"}, {"CD", "", "(-40)"}, {"EF", "", ""}}));
    EXPECT_EQ(allocation_difference_rows(session, false, true)[0], (QStringList{"AB", "+0h18", "(-1h00)"}));

    // The grid follows the dialog's choices; a click names the row.
    dialog.fields.per_class = false;
    fill_allocation_difference_grid(session, dialog);
    EXPECT_EQ(dialog.fields.difference_rows.size(), 3);
    EXPECT_EQ(difference_row_name(session, false, 0), "Anna Berg");
    EXPECT_EQ(difference_row_name(session, true, 2), "8A");
    s.sum_times = 0;
    fill_allocation_difference_grid(session, dialog);
    EXPECT_TRUE(dialog.fields.difference_rows.isEmpty());
}

TEST_F(AllocationComparisonTest, CopyingThePostIntoTheLesson) {
    copy_post_into_lesson(session, dialog);  // no post shown
    EXPECT_EQ(dialog.fields.texts[field_classes], "");
    post("MA", "AK7", "120", "EF AB(50) CD*2 ABC", "7A 7B");
    panel(0);
    copy_post_into_lesson(session, dialog);
    EXPECT_EQ(dialog.fields.texts[field_classes], "7A 7B");
    EXPECT_EQ(dialog.fields.texts[field_staff], "AB CD EF");  // staff-list order
}
