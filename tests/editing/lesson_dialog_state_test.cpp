/*
 * Tests the widget-free state functions behind the lesson dialog. They turn a stored group code
 * into a split type and category ticks, derive default percentages from a split type, and sum
 * several lengths. They also clear fields on reset or for a new lesson, drive the keep boxes, and
 * find a fixed lesson length from the fixed times. Most tests build a bare LessonDialogState.
 * Those that need settings, the marking template or the current subject use LessonFixture.
 */
#include "editing/lesson_dialog_state.h"

#include "lesson_fixture.h"

#include <gtest/gtest.h>

namespace {

TEST(LessonDialogFields, GroupCodesShowTheirSplitTypeAndCategories) {
    struct Case {
        int group_code;
        GroupCodeFields shown;
    };
    // Zero and negative codes show nothing. A code whose split type would read "1 AV 1" leaves the
    // text empty while its tick still shows.
    const QList<Case> cases = {
        {0, {"", false, false, false}},
        {1112, {"2 AV 2", true, true, true}},
        {10, {"", true, false, false}},
        {1011, {"1 AV 2", true, false, true}},
        {109, {"4 AV 4", false, true, false}},
        {1000, {"", false, false, true}},  // "1 AV 1" never shows
        {-5, {"", false, false, false}},   // a damaged code shows nothing
    };
    for (const Case& c : cases) EXPECT_EQ(decode_group_code(c.group_code), c.shown) << c.group_code;
}

TEST(LessonDialogFields, PercentagesFollowTheSplitTypeForTheTickedCategories) {
    struct Case {
        const char* split_type;
        bool classes, staff;
        Percentages percentages;  // staff, class
    };
    // Percentages lists staff first, then class. A ticked category gets 100 divided by the split's
    // second number, truncated, so any "x AV 3" gives 33. An unticked category keeps 100. "2 av 3"
    // is trimmed and matched regardless of case. Empty, unknown and "1 AV 1" split types leave
    // both at 100.
    const QList<Case> cases = {
        {"1 AV 2", true, false, {100, 50}},  {"2 AV 2", false, true, {50, 100}},
        {" 2 av 3 ", true, true, {33, 33}},  {"3 AV 3", true, false, {100, 33}},
        {"1 AV 4", false, true, {25, 100}},  {"4 AV 4", true, true, {25, 25}},
        {"1 AV 1", true, true, {100, 100}},  {"", true, true, {100, 100}},
        {"INGEN", true, true, {100, 100}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(default_percentages(c.split_type, c.classes, c.staff), c.percentages) << c.split_type;

    // With only staff ticked under "1 AV 3", staff reads " 33". Class stays " 100". Both are
    // written with a leading space.
    LessonDialogState dialog;
    dialog.fields.split_type = QStringLiteral("1 AV 3");
    dialog.fields.divided_staff = true;
    set_default_percentages(dialog);
    EXPECT_EQ(dialog.fields.texts[field_staff_percent], " 33");
    EXPECT_EQ(dialog.fields.texts[field_class_percent], " 100");
}

TEST(LessonDialogFields, TheLengthSumOfSeveralLengthsOnTheNewLessonPositionOnly) {
    // Spaces or commas may separate lengths, and decimals are summed. A single length, a zero
    // total or non-numeric text gives no sum. In "1h30 40" only the leading 1 of the first token
    // counts, so the sum is 41.
    const QList<std::pair<QString, QString>> cases = {
        {"40 40 40", "=  120"}, {"40,40", "=  80"},  {" 40 , 60 ", "=  100"}, {"1h30 40", "=  41"},
        {"45.5 45", "=  90.5"}, {"40", ""},          {"0 0", ""},             {"", ""},
        {"x y", ""},
    };
    for (const auto& [lengths, sum] : cases) EXPECT_EQ(length_sum(lengths), sum) << lengths.toStdString();

    LessonDialogState dialog;
    // Index 0 is unused, row 7 is the subject's one lesson, and row 9 is the free row. So position
    // 2, which is count + 1, is the new-lesson position and the only one that shows a sum.
    dialog.subject_lesson_rows = {0, 7, 9};
    dialog.subject_lesson_count = 1;
    dialog.lesson_dialog_position = 1;
    set_field(dialog, field_lengths, QStringLiteral("40 40"));
    EXPECT_EQ(dialog.fields.length_sum_text, "");
    dialog.lesson_dialog_position = 2;
    set_field(dialog, field_lengths, QStringLiteral("40 50"));
    EXPECT_EQ(dialog.fields.length_sum_text, "=  90");
}

TEST(LessonDialogFields, ClearingEmptiesTheFieldsExceptWhileAMarkingFillsThem) {
    LessonFixture f;
    LessonDialogFields& fields = f.dialog.fields;
    // Sets every text, the split type and ticks, the sum and comparison texts, the added students
    // and the marking template, so each clear can be seen.
    const auto fill = [&] {
        for (int i = 0; i < lesson_field_count; ++i) fields.texts[i] = QStringLiteral("x");
        fields.split_type = QStringLiteral("1 AV 2");
        fields.divided_classes = fields.divided_rooms = true;
        fields.length_sum_text = fields.comparison_text = QStringLiteral("x");
        f.dialog.dialog_added_students = QStringLiteral("KEY1");
        f.session.marking.marking_template[1] = 1;
        f.session.marking.marking_template_note = QStringLiteral("x");
    };
    // Covers everything except the texts, whose expected values differ between the cases below.
    const auto cleared_apart_from_fields = [&] {
        EXPECT_EQ(fields.split_type, "");
        EXPECT_FALSE(fields.divided_classes || fields.divided_staff || fields.divided_rooms);
        EXPECT_EQ(fields.texts[field_staff_percent], " 100");
        EXPECT_EQ(fields.texts[field_class_percent], " 100");
        EXPECT_EQ(fields.length_sum_text, "");
        EXPECT_EQ(fields.comparison_text, "");
        EXPECT_EQ(f.dialog.dialog_added_students, "");
        EXPECT_EQ(f.session.marking, MarkingTemplate{});
    };

    fill();
    clear_all_fields(f.session, f.dialog);
    cleared_apart_from_fields();
    // field_class_percent comes after field_weeks, since it holds " 100". So the loop stops at
    // field_weeks and skips only field_staff_percent.
    for (int i = 0; i <= field_weeks; ++i) {
        if (i != field_staff_percent) {
            EXPECT_EQ(fields.texts[i], "") << i;
        }
    }

    // A working-time subject has no classes, staff or rooms by default.
    f.t.current_subject = 3;
    clear_all_fields(f.session, f.dialog);
    EXPECT_EQ(fields.texts[field_classes], "-");
    EXPECT_EQ(fields.texts[field_staff], "-");
    EXPECT_EQ(fields.texts[field_rooms], "-");
    EXPECT_EQ(fields.texts[field_note], "");

    // While a time range is being marked, or a drag runs in the week
    // overview chart, the fields stay; the rest is cleared all the same.
    for (const auto& marking : {std::pair{1, false}, std::pair{0, true}}) {
        // The first pass sets only the mouse mode and the second only the drag flag. Each
        // condition on its own must keep the day-and-time field as filled.
        f.session.view.day_column_mouse_mode = static_cast<int16_t>(marking.first);
        f.session.overview_drag_active = marking.second;
        fill();
        clear_all_fields(f.session, f.dialog);
        cleared_apart_from_fields();
        EXPECT_EQ(fields.texts[field_day_time], "x");
    }
}

TEST(LessonDialogFields, ANewLessonKeepsTheTickedFieldsOnly) {
    LessonDialogState dialog;
    LessonDialogFields& fields = dialog.fields;
    for (int i = 0; i < lesson_field_count; ++i) fields.texts[i] = QStringLiteral("x%1").arg(i);
    fields.split_type = QStringLiteral("1 AV 2");
    fields.divided_classes = fields.divided_staff = true;
    dialog.dialog_removed_students = QStringLiteral("KEY1");
    // Only the staff and lengths keep boxes are ticked, so only x1 and x4 survive. The removed
    // students go too.
    fields.keep[field_staff] = fields.keep[field_lengths] = true;
    clear_for_new_lesson(dialog);
    // The two percent fields return to " 100" because the split type and its ticks are cleared.
    const QStringList kept = {"", "x1", "", "", "x4", "", "", " 100", "", " 100"};
    for (int i = 0; i < lesson_field_count; ++i) EXPECT_EQ(fields.texts[i], kept[i]) << i;
    EXPECT_EQ(fields.split_type, "");
    EXPECT_FALSE(fields.divided_classes || fields.divided_staff);
    EXPECT_EQ(dialog.dialog_removed_students, "");

    // The split type's box keeps the split type, its ticks and so its percentages.
    fields.split_type = QStringLiteral("1 AV 2");
    fields.divided_classes = true;
    fields.keep[field_hidden] = true;
    clear_for_new_lesson(dialog);
    EXPECT_EQ(fields.split_type, "1 AV 2");
    EXPECT_TRUE(fields.divided_classes);
    // 100 divided by 2 for the ticked classes, so the percentages are recomputed from the kept
    // split.
    EXPECT_EQ(fields.texts[field_class_percent], " 50");
}

TEST(LessonDialogFields, KeepBoxesAndAlla) {
    LessonDialogState dialog;
    LessonDialogFields& fields = dialog.fields;
    fields.keep_all = true;
    // keep_all_clicked copies keep_all into all seven keep boxes.
    keep_all_clicked(dialog);
    EXPECT_EQ(fields.keep, (std::array<bool, 7>{true, true, true, true, true, true, true}));
    fields.keep[2] = false;
    // Unticking any one box untick keep_all.
    keep_box_clicked(dialog, 2);
    EXPECT_FALSE(fields.keep_all);
    fields.keep_all = true;
    keep_all_clicked(dialog);
    // Clears every box and keep_all as well.
    clear_keep_boxes(dialog);
    EXPECT_EQ(fields.keep, (std::array<bool, 7>{}));
    EXPECT_FALSE(fields.keep_all);
}

TEST(LessonDialogFields, TheFixedLengthWhenAllFixedIntervalsAreEqual) {
    LessonFixture f;
    Settings& s = f.session.settings;
    // Writes the intervals into fixed_times from index 1 upward and returns the derived length.
    const auto fixed = [&](QList<std::pair<QString, QString>> times) {
        s.fixed_time_count = static_cast<int16_t>(times.size());
        for (int j = 0; j < times.size(); ++j) s.fixed_times[j + 1] = {times[j].first, times[j].second};
        return fixed_lesson_length(f.session);
    };
    s.fixed_times_on = 1;
    // Both intervals last 40 minutes, so 40 is the length.
    EXPECT_EQ(fixed({{"8.00", "8.40"}, {"9.00", "9.40"}}), 40);
    // Unequal intervals, a zero-length interval, an unparseable end or no intervals give no
    // length. So do fixed times switched off.
    EXPECT_EQ(fixed({{"8.00", "8.40"}, {"9.00", "10.00"}}), std::nullopt);
    EXPECT_EQ(fixed({{"8.00", "8.00"}}), std::nullopt);
    EXPECT_EQ(fixed({{"8.00", "x"}}), std::nullopt);
    EXPECT_EQ(fixed({}), std::nullopt);
    s.fixed_times_on = 0;
    EXPECT_EQ(fixed({{"8.00", "8.40"}}), std::nullopt);
    // None of these cases shows a message.
    EXPECT_TRUE(f.dialogs.shown.isEmpty());
}

}  // namespace
