#include "model/collision_index.h"
#include "model/timetable.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>

namespace {

// Four lessons sharing staff and classes, two days.
void fill_small(Timetable& t) {
    t.lesson_count = 4;
    for (int i = 1; i <= 4; ++i) {
        LessonRow& row = t.lesson_table[i];
        row[col_subject] = 1;
        row[col_length] = 40;
        row[col_day] = static_cast<int16_t>(i % 3);
        row[col_start] = static_cast<int16_t>(10 + i);
        t.lesson_classes[i] = QStringLiteral("0001");
        t.lesson_staff[i] = QStringLiteral("000%1").arg(i % 2 + 1);
        t.lesson_rooms[i] = QStringLiteral("000X");
    }
}

bool in_step(const CollisionIndex& kept, const Timetable& t) {
    CollisionIndex fresh;
    fresh.refresh(t);
    return kept.same_content(fresh);
}

bool touched(const CollisionIndex& index, uint64_t since, int lesson) {
    std::vector<int> lessons;
    return index.touched_since(since, lessons) && std::find(lessons.begin(), lessons.end(), lesson) != lessons.end();
}

// A reference taken before a check and written after it, the check having
// refreshed the index in between: the next refresh still finds the change,
// and logs the lesson as touched.
TEST(CollisionIndexMarks, AWriteThroughAReferenceKeptOverOneRefreshIsFollowed) {
    using Write = std::function<std::function<void()>(Timetable&)>;
    const std::vector<std::pair<const char*, Write>> cases = {
        {"row", [](Timetable& t) -> std::function<void()> {
             LessonRow& row = t.lesson_table[2];
             return [&r = row] { r[col_day] = 3; };
         }},
        {"cell", [](Timetable& t) -> std::function<void()> {
             int16_t& start = t.lesson_table[2][col_start];
             return [&r = start] { r = 30; };
         }},
        {"text", [](Timetable& t) -> std::function<void()> {
             QString& staff = t.lesson_staff[2];
             return [&r = staff] { r = QStringLiteral("0007"); };
         }},
        {"weeks", [](Timetable& t) -> std::function<void()> {
             QString& weeks = t.lesson_weeks[2];
             return [&r = weeks] { r = QStringLiteral("12"); };
         }},
    };
    for (const auto& [name, take] : cases) {
        Timetable t;
        fill_small(t);
        CollisionIndex index;
        index.refresh(t);
        index.refresh(t);
        const std::function<void()> write = take(t);
        index.refresh(t);  // the check between taking and writing
        const uint64_t before = index.touches();
        write();
        index.refresh(t);
        EXPECT_TRUE(in_step(index, t)) << name;
        EXPECT_TRUE(touched(index, before, 2)) << name;
        EXPECT_FALSE(touched(index, before, 1)) << name;
        // Re-taken after the check, the write is marked afresh.
        index.refresh(t);
        t.lesson_table[2][col_day] = 1;
        index.refresh(t);
        EXPECT_TRUE(in_step(index, t)) << name;
    }
}

// A replaced table or a column written whole is compared in full.
TEST(CollisionIndexMarks, WholeColumnChangesAreFollowed) {
    const std::vector<std::pair<const char*, std::function<void(Timetable&)>>> cases = {
        {"assigned", [](Timetable& t) {
             Timetable other;
             fill_small(other);
             other.lesson_table[1][col_day] = 2;
             other.lesson_staff[4] = QStringLiteral("0003");
             t = other;
         }},
        {"iterated", [](Timetable& t) {
             for (QString& rooms : t.lesson_rooms) rooms = QStringLiteral("0002");
         }},
        {"whole", [](Timetable& t) { t.lesson_table.whole()[3][col_start] = 2; }},
        {"lesson added", [](Timetable& t) {
             t.lesson_count = 5;
             t.lesson_table[5] = t.lesson_table[1];
             t.lesson_classes[5] = QStringLiteral("0001");
         }},
    };
    for (const auto& [name, change] : cases) {
        Timetable t;
        fill_small(t);
        CollisionIndex index;
        index.refresh(t);
        index.refresh(t);
        change(t);
        index.refresh(t);
        EXPECT_TRUE(in_step(index, t)) << name;
    }
}

// Texts written anew with equal characters throughout a column, as opening
// a set again writes them, change nothing the index read, and the index
// lets go of its copies of the texts they replace.
TEST(CollisionIndexMarks, EqualTextsWrittenWholeChangeNothingAndTheReplacedAreLetGo) {
    Timetable t;
    fill_small(t);
    auto anew = [](const QString& text) { return QString(text.constData(), text.size()); };
    for (int i = 1; i <= t.lesson_count; ++i) t.lesson_staff[i] = anew(std::as_const(t.lesson_staff)[i]);
    CollisionIndex index;
    index.refresh(t);
    index.refresh(t);
    std::vector<QString> replaced;
    for (int i = 1; i <= t.lesson_count; ++i) replaced.push_back(std::as_const(t.lesson_staff)[i]);
    const uint64_t generation = index.generation();
    for (QString& staff : t.lesson_staff)
        if (!staff.isEmpty()) staff = anew(staff);
    index.refresh(t);
    EXPECT_EQ(index.generation(), generation);
    EXPECT_TRUE(in_step(index, t));
    for (const QString& text : replaced) EXPECT_TRUE(text.isDetached()) << text.toStdString();
}

// What the checking mode asks after each refresh: a change no mark
// announced (a reference kept over two refreshes) is named by its lesson
// and column; once the row is marked the next refresh takes it.
TEST(CollisionIndexMarks, AChangeTheMarksMissedIsNamed) {
    struct Case {
        const char* column;
        std::function<std::function<void()>(Timetable&)> take;
    };
    const std::vector<Case> cases = {
        {"column 4", [](Timetable& t) -> std::function<void()> {
             LessonRow& row = t.lesson_table[3];
             return [&r = row] { r[col_day] = 2; };
         }},
        {"column 7", [](Timetable& t) -> std::function<void()> {
             int16_t& id = t.lesson_table[3][col_lesson_id];
             return [&r = id] { r = 9; };
         }},
        {"staff", [](Timetable& t) -> std::function<void()> {
             QString& staff = t.lesson_staff[3];
             return [&r = staff] { r = QStringLiteral("0009"); };
         }},
    };
    for (const Case& c : cases) {
        Timetable t;
        fill_small(t);
        CollisionIndex index;
        index.refresh(t);
        const std::function<void()> write = c.take(t);
        index.refresh(t);
        index.refresh(t);
        EXPECT_FALSE(index.unmarked_change(t)) << c.column;
        write();
        const std::optional<CollisionIndex::Unmarked> missed = index.unmarked_change(t);
        ASSERT_TRUE(missed) << c.column;
        EXPECT_EQ(missed->lesson, 3);
        EXPECT_EQ(missed->column, QString::fromLatin1(c.column));
        (void)t.lesson_table[3];
        (void)t.lesson_staff[3];
        index.refresh(t);
        EXPECT_FALSE(index.unmarked_change(t)) << c.column;
        EXPECT_TRUE(in_step(index, t)) << c.column;
    }
}

}  // namespace
