/*
 * Checks the lesson-row helpers, the undo store and the fixed name, phrase and colour tables, each
 * test on its own Timetable or TestSession. The designation lists read a lesson's class, staff or
 * room text as three-digit indices, each followed by X, and map every index to a name table.
 * push_undo and clear_undo keep a bounded undo table and report availability through the main
 * window's set_undo_available callback.
 */
#include "model/lessons.h"

#include "model/fixed_tables.h"
#include "placement_rules/undo_store.h"
#include "support/test_session.h"

#include <gtest/gtest.h>

namespace {

// Puts a non-zero value in columns 1 to 9 (10 to 90) and a non-empty value in every text, the
// collision reason and the listing mark, so a test can tell which of them clear_lesson resets.
void fill_lesson(Timetable& t, int lesson) {
    for (int column = 1; column <= 9; ++column) t.lesson_table[lesson][column] = static_cast<int16_t>(column * 10);
    t.lesson_classes[lesson] = "001X";
    t.lesson_staff[lesson] = "002X";
    t.lesson_rooms[lesson] = "003X";
    t.lesson_notes[lesson] = "Lab";
    t.lesson_weeks[lesson] = "2334";
    t.lesson_added_students[lesson] = "ABCD";
    t.lesson_removed_students[lesson] = "EFGH";
    t.collision_reasons[lesson] = "*";
    t.listing_marks[lesson] = 3;
}

}  // namespace

// Plain and as-written lists read separate tables: staff 2 has only a signature, so its as-written
// list is "-", and room 1 has only an as-written form, so its plain list is "-".
TEST(Lessons, ListsDesignationsOfALesson) {
    Timetable t;
    t.class_designations[5] = "7A";
    t.class_designations[12] = "9C";
    t.class_designations_as_written[5] = "7a";
    t.class_designations_as_written[12] = "9c";
    t.staff_signatures[2] = "ABC";
    t.room_designations_as_written[1] = "Sal 1";

    // Traced: "005X012X" holds indices 5 and 12, so the list is "7A" and "9C" joined by a blank.
    t.lesson_classes[1] = "005X012X";
    EXPECT_EQ(list_lesson_classes(t, 1), "7A 9C");
    EXPECT_EQ(list_lesson_classes_as_written(t, 1), "7a 9c");
    t.lesson_classes[2] = "000X";
    // Index 0 has no designation and lesson 3 has no class text; both give "-".
    EXPECT_EQ(list_lesson_classes(t, 2), "-");
    EXPECT_EQ(list_lesson_classes(t, 3), "-");
    t.lesson_staff[1] = "002X";
    EXPECT_EQ(list_lesson_staff(t, 1), "ABC");
    EXPECT_EQ(list_lesson_staff_as_written(t, 1), "-");
    t.lesson_rooms[1] = "001X";
    EXPECT_EQ(list_lesson_rooms_as_written(t, 1), "Sal 1");
    EXPECT_EQ(list_lesson_rooms(t, 1), "-");
}

TEST(Lessons, ClearLessonEmptiesTheRowOnly) {
    Timetable t;
    t.lesson_count = 2;
    fill_lesson(t, 2);
    // Column 0 is set apart from fill_lesson, so its surviving value shows the clear begins at
    // column 1.
    t.lesson_table[2][0] = 7;
    clear_lesson(t, 2);
    EXPECT_EQ(t.lesson_count, 2);
    EXPECT_EQ(t.lesson_table[2][col_subject], 0);
    for (int column = 1; column <= 9; ++column) EXPECT_EQ(t.lesson_table[2][column], 0);
    EXPECT_EQ(t.lesson_table[2][0], 7);
    for (const auto* texts : {&t.lesson_classes, &t.lesson_staff, &t.lesson_rooms, &t.lesson_notes,
                              &t.lesson_weeks, &t.lesson_added_students, &t.lesson_removed_students})
        EXPECT_TRUE((*texts)[2].isEmpty());
    EXPECT_EQ(t.collision_reasons[2], "*");
    EXPECT_EQ(t.listing_marks[2], 3);
}

// Thirty pushes into a store holding 25: the newest push (lesson 30, length 40 + 30 = 70) is row
// 1, and the oldest kept is lesson 30 - 25 + 1 = 6 in row 25.
TEST(UndoStore, KeepsTheNewest25AndReportsToTheWindow) {
    TestSession ts;
    Session& s = ts.session;
    QList<bool> calls;
    s.main_window.set_undo_available = [&](bool on) { calls.append(on); };
    Timetable& t = s.timetable;
    for (int i = 1; i <= 30; ++i) {
        t.undo_before_length = static_cast<int16_t>(40 + i);
        t.undo_before_day = 2;
        t.undo_before_start = 97;
        push_undo(s, i, undo_moved, 0);
    }
    EXPECT_EQ(undo_entry_count(t), 25);
    EXPECT_EQ(t.undo_table[1][0], 30);
    EXPECT_EQ(t.undo_table[1][col_length], 70);
    EXPECT_EQ(t.undo_table[25][0], 6);
    EXPECT_EQ(t.undo_texts[25], "Flyttad");
    EXPECT_EQ(t.last_undo_lesson, 30);
    // Every push calls the window once, so there are 30 calls, the last reporting true.
    EXPECT_EQ(calls.size(), 30);
    EXPECT_TRUE(calls.back());

    // Clearing empties rows and texts, keeps last_undo_lesson and reports false to the window.
    clear_undo(s);
    EXPECT_EQ(undo_entry_count(t), 0);
    EXPECT_TRUE(t.undo_texts[1].isEmpty());
    EXPECT_EQ(t.last_undo_lesson, 30);
    EXPECT_FALSE(calls.back());
}

// Mode 1 takes length, day and start from the lesson's own row; undo_before_length is set to 1 to
// show it is not used.
TEST(UndoStore, ModeOneStoresTheLessonsPresentPlace) {
    TestSession ts;
    Timetable& t = ts.session.timetable;
    t.lesson_table[4][col_length] = 60;
    t.lesson_table[4][col_day] = 3;
    t.lesson_table[4][col_start] = 121;
    t.undo_before_length = 1;
    push_undo(ts.session, 4, undo_recalled, 1);
    EXPECT_EQ(t.undo_table[1][col_length], 60);
    EXPECT_EQ(t.undo_table[1][col_day], 3);
    EXPECT_EQ(t.undo_table[1][col_start], 121);
    EXPECT_EQ(t.undo_texts[1], "Utläggning återkallad");
}

TEST(FixedTables, NamesAndGroupParts) {
    const FixedTables& f = fixed_tables();
    EXPECT_EQ(f.month_names[9], "sep");
    EXPECT_EQ(f.day_abbreviations[6], "LÖR");
    EXPECT_EQ(f.day_names[1], "Måndag");
    EXPECT_EQ(f.day_names_upper[7], "SÖNDAG");
    // Entry 104 % 10 = 4 is the second of three parts, spanning offset 1/3 to 2/3.
    EXPECT_EQ(f.group_part_names[104 % 10], "2 AV 3");
    EXPECT_FLOAT_EQ(f.group_part_offsets[4], 1.0f / 3.0f);
    EXPECT_FLOAT_EQ(f.group_part_widths[4], 1.0f / 3.0f);
    EXPECT_EQ(f.group_part_names[9], "4 AV 4");
    // The last part of each division ends at the column's right edge.
    for (int last : {0, 2, 5, 9}) EXPECT_NEAR(f.group_part_offsets[last] + f.group_part_widths[last], 1.0f, 1e-6f);
}

TEST(FixedTables, ConditionPhrases) {
    const FixedTables& f = fixed_tables();
    // The count equals the last filled index: entry 27 is set and entry 28 is empty.
    EXPECT_EQ(f.condition_phrase_count, 27);
    EXPECT_EQ(f.condition_phrases[0], "OBS");
    EXPECT_EQ(f.condition_phrases[3 * 5], "EJ FRE EM");
    EXPECT_EQ(f.condition_phrases[19], "EJ SÖN");
    EXPECT_EQ(f.condition_phrases[22], "EJ FM");
    EXPECT_EQ(f.condition_phrases[27], "4 DAGAR");
    EXPECT_TRUE(f.condition_phrases[28].isEmpty());
}

TEST(FixedTables, Palette) {
    const auto& c = fixed_tables().default_subject_colours;
    const std::pair<int, int32_t> telling[] = {{0, 7577850},   {1, 7589325},  {2, 7589370},
                                               {42, 16448205}, {43, 7380471}, {472, 14474415},
                                               {473, 5406681}, {499, 11327871}};
    for (const auto& [entry, value] : telling) EXPECT_EQ(c[entry], value) << entry;
    EXPECT_EQ(c[500], 0);
    // A new timetable starts with the palette as its subject colours.
    Timetable t;
    EXPECT_EQ(t.subject_colours[499], 11327871);
}
