/*
 * Checks the lesson-students helpers against a StudentSchool fixture: how the students dialog text
 * sets group mode and a class index, how the smallest capacity among a lesson's rooms is read from
 * room descriptions, and how four-character student keys are split, built and shown.
 */
#include "editing/lesson_students.h"

#include "editing/student_school.h"

#include <gtest/gtest.h>

// Group mode needs the case-sensitive prefix "Grupp". An integer after a colon becomes the class
// index, with any fraction dropped (2.5 gives 2). Without a colon the index is 1, so "Grupprum 4"
// still gives 1.
TEST(LessonStudents, TheTaskComesFromTheDialogText) {
    const struct {
        const char* text;
        bool group_mode;
        int class_index;
    } cases[] = {
        {"Grupp", true, 1},       {"Grupp: 2", true, 2},   {"Grupp:2.5", true, 2}, {"Grupp: 0", true, 0},
        {"Grupp:-3", true, -3},   {"Grupprum 4", true, 1}, {"grupp", false, 0},    {"B12 B14", false, 0},
        {"-", false, 0},          {"", false, 0},
    };
    for (const auto& c : cases) {
        const StudentsDialogTask task = read_students_dialog_task(QString::fromUtf8(c.text));
        EXPECT_EQ(task.group_mode, c.group_mode) << c.text;
        EXPECT_EQ(task.class_index, c.class_index) << c.text;
    }
}

TEST(LessonStudents, TheSmallestCapacityOfTheLessonsRoomsCounts) {
    StudentSchool school;
    Timetable& t = school.t;
    // Room index 4 is A1 here, so every case that names A1 is held to 18.
    t.room_descriptions[4] = QStringLiteral("MAX 18");  // a description that begins with MAX
    const struct {
        const char* descriptions;  // of B14, when changed
        const char* rooms;
        int capacity;
        const char* text;
    } cases[] = {
        {"", "B12", 30, "B12 max 30"},
        {"", "B12 B14", 24, "B14 max 24"},
        {"", "b12,b14", 24, "B14 max 24"},  // as typed in the lesson dialog
        {"", "B14 B12 A1", 18, "A1 max 18"},
        {"", "A1", 18, "A1 max 18"},
        {"Grupprum MAX30", "B14", 30, "B14 max 30"},
        {"Maxi 12", "B14", 0, ""},
        // A description that begins with MAX reads its capacity after the first " MAX" inside it.
        {"Maxisalen max 20", "B14", 20, "B14 max 20"},
        {"Grupprum max", "B14", 0, ""},
        {"max -4", "B14", 0, ""},
        {"", "B123 B", 0, ""},  // B1 and B12 are not the lesson's rooms
        {"", "-", 0, ""},
    };
    for (const auto& c : cases) {
        // Index 2 is B14, and an empty description in a case stands for "max 24".
        t.room_descriptions[2] = *c.descriptions ? QString::fromUtf8(c.descriptions) : QStringLiteral("max 24");
        // For B14 B12 A1 the result is A1's 18, the lowest of 24, 30 and 18.
        const RoomCapacity capacity = read_room_capacity(t, QString::fromUtf8(c.rooms));
        EXPECT_EQ(capacity.capacity, c.capacity) << c.rooms << " " << c.descriptions;
        EXPECT_EQ(capacity.text, QString::fromUtf8(c.text)) << c.rooms << " " << c.descriptions;
    }
}

TEST(LessonStudents, KeysNameStudentsOnFourCharacterBoundaries) {
    StudentSchool school;
    const Timetable& t = school.t;
    // "XXXX" names no student and "K00" is not a whole key, so only 3 and 1 come back, in key
    // order.
    EXPECT_EQ(students_of_keys(t, StudentSchool::keys({3, 1}) + "XXXX" + "K00"), (QList<int>{3, 1}));
    EXPECT_EQ(split_student_keys("K001K0"), (QStringList{"K001", "K0"}));
    EXPECT_EQ(split_student_keys("K001K"), (QStringList{"K001"}));
    EXPECT_EQ(keys_of_students(t, {2, 30}), "K002K030");
    EXPECT_EQ(student_entry_text(t, 2), "7B Åsa 02");
    EXPECT_LT(student_sort_key("7A Åsa"), student_sort_key("7A Ärla"));
    EXPECT_LT(student_sort_key("7A ärla"), student_sort_key("7A Örjan"));
    EXPECT_EQ(student_count_text(3), " 3 st");
    EXPECT_EQ(lesson_students_caption(t, 1), "MA 1   7A");
}
