#include "printing/page_lessons.h"

#include "grid/list_boxes.h"
#include "model/students.h"
#include "model/text_helpers.h"
#include "model/timetable.h"
#include "support/test_session.h"

#include <gtest/gtest.h>
#include <random>

namespace {

// A school of eight classes, six staff and five rooms whose lessons name
// them in every way a text can: several codes, a code twice, none ("000X"),
// a code of no entity, a text that is not whole codes. Its students belong
// to listed classes, to a class written in lower case and to no listed
// class; the group lists mix students of several classes, and one names a
// key that no student has. A page's list must hold exactly the lessons the
// page's rule finds among all lessons of the school.
struct PageLessonsTest : TestSession, ::testing::Test {
    Timetable& t = session.timetable;
    PageLessons lists;

    PageLessonsTest() {
        set_list_texts(session, "MA\r\nSV\r\n", "7A\r\n7B\r\n7C\r\n7D\r\n7E\r\n7F\r\n7G\r\n7H\r\n",
                       "AB\r\nCD\r\nEF\r\nGH\r\nIJ\r\nKL\r\n", "R1\r\nR2\r\nR3\r\nR4\r\nR5\r\n");
        const char* classes[] = {"7A", "7B", "7b", "7C", "9Q", "7D", "7E", "7A", "7H", "7G"};
        t.student_count = 10;
        for (int s = 1; s <= t.student_count; ++s)
            t.student_table[size_t(s)] = {QStringLiteral("Elev %1").arg(s), key(s), QString::fromLatin1(classes[s - 1])};
        t.class_group_lists[1] = QStringLiteral("7A//") + key(1) + key(2) + key(8);
        t.class_group_lists[2] = QStringLiteral("7C//") + key(4) + key(5) + QStringLiteral("9999");
        t.class_group_lists[3] = QStringLiteral("7E//") + key(7) + key(3);

        std::mt19937 random(2027);
        const auto pick = [&](int from, int to) { return std::uniform_int_distribution<int>(from, to)(random); };
        const auto codes = [&](int most) {
            switch (pick(0, 9)) {
            case 0: return QStringLiteral("000X");
            case 1: return make_entity_code(pick(1, most)) + QStringLiteral("01X");
            case 2: return make_entity_code(most + 1);
            case 3: return QString();
            default: {
                QString text;
                for (int n = pick(1, 3); n > 0; --n) text += make_entity_code(pick(1, most));
                return text;
            }
            }
        };
        const auto keys = [&] {
            QString text;
            for (int n = pick(0, 2); n > 0; --n) text += pick(0, 6) == 0 ? QStringLiteral("8888") : key(pick(1, 10));
            return text;
        };
        t.lesson_count = 160;
        for (int lesson = 1; lesson <= t.lesson_count; ++lesson) {
            t.lesson_table[size_t(lesson)][col_subject] = static_cast<int16_t>(pick(1, 2));
            t.lesson_classes[size_t(lesson)] = codes(8);
            t.lesson_staff[size_t(lesson)] = codes(6);
            t.lesson_rooms[size_t(lesson)] = codes(5);
            if (pick(0, 2) == 0) t.lesson_added_students[size_t(lesson)] = keys();
        }
    }

    static QString key(int student) { return QStringLiteral("K%1").arg(student, 3, 10, QLatin1Char('0')); }

    // Where the lesson stands in the list, or nothing.
    template <typename List>
    static const PageLesson* find(const List& list, int lesson) {
        for (const PageLesson& listed : list)
            if (listed.lesson == lesson) return &listed;
        return nullptr;
    }

    template <typename List>
    static bool in_lesson_order(const List& list) {
        for (size_t at = 1; at < list.size(); ++at)
            if (list[at - 1].lesson >= list[at].lesson) return false;
        return true;
    }

    // Checks a page's list against its rule over every lesson: a lesson not
    // listed is not the page's and its check reports no group list; one
    // listed without asking is the page's and reports none; one listed to
    // ask is left to the check. Outside a command the report shows at once.
    // Counts how the lessons were found.
    struct Counts {
        int listed = 0;
        int asked = 0;
        int messages = 0;
    };
    template <typename List, typename Rule>
    void check_list(const List& list, Rule rule, Counts& counts) {
        EXPECT_TRUE(in_lesson_order(list));
        for (int lesson = 1; lesson <= t.lesson_count; ++lesson) {
            SCOPED_TRACE(lesson);
            const qsizetype shown = dialogs.messages().size();
            const bool belongs = rule(lesson);
            const bool message = dialogs.messages().size() > shown;
            counts.messages += message ? 1 : 0;
            const PageLesson* listed = find(list, lesson);
            if (!listed) {
                EXPECT_FALSE(belongs);
                EXPECT_FALSE(message);
            } else if (!listed->ask) {
                EXPECT_TRUE(belongs);
                EXPECT_FALSE(message);
                ++counts.listed;
            } else {
                ++counts.asked;
            }
        }
    }
};

TEST_F(PageLessonsTest, NamedListsHoldTheLessonsWhoseCodesNameTheEntity) {
    struct Case {
        PageLessons::Column column;
        const TrackedColumn<QString>& texts;
        int count;
    };
    const Case cases[] = {{PageLessons::classes, t.lesson_classes, 8},
                          {PageLessons::staff, t.lesson_staff, 6},
                          {PageLessons::rooms, t.lesson_rooms, 5}};
    for (const Case& test : cases) {
        for (int entity = 0; entity <= test.count + 1; ++entity) {
            SCOPED_TRACE(entity);
            std::vector<int> expected;
            for (int lesson = 1; lesson <= t.lesson_count; ++lesson)
                if (contains_code_item(test.texts[size_t(lesson)], make_entity_code(entity)) == 1)
                    expected.push_back(lesson);
            EXPECT_EQ(lists.named(t, test.column, entity), entity == 0 ? std::vector<int>{} : expected);
        }
    }
}

TEST_F(PageLessonsTest, ClassListsFollowTheSwitchesAndLeaveAMalformedGroupListToTheCheck) {
    for (const bool malformed : {false, true}) {
        if (malformed) t.class_group_lists[2] += QStringLiteral("12");
        for (const bool added : {false, true}) {
            for (const bool groups : {false, true}) {
                SCOPED_TRACE(testing::Message() << malformed << added << groups);
                lists = PageLessons();
                Counts counts;
                for (int c = 1; c <= t.class_count; ++c) {
                    const QString code = make_entity_code(c);
                    check_list(lists.of_class(t, added, groups, c), [&](int lesson) {
                        return contains_code_item(t.lesson_classes[size_t(lesson)], code) == 1 ||
                               has_class_students_in_lesson(t, session.group_lists, added, groups, c, lesson) == 1;
                    }, counts);
                }
                EXPECT_GT(counts.listed, 0);
                // Only a malformed list, while group lists are shown, leaves lessons to ask.
                EXPECT_EQ(counts.asked > 0, malformed && groups);
                EXPECT_EQ(counts.messages > 0, malformed && groups);
            }
        }
    }
}

TEST_F(PageLessonsTest, StudentListsHoldTheAddedLessonsAndThoseOfTheirGroups) {
    for (const bool malformed : {false, true}) {
        SCOPED_TRACE(malformed);
        if (malformed) t.class_group_lists[3] += QStringLiteral("1");
        lists = PageLessons();
        Counts counts;
        for (int s = 1; s <= t.student_count + 1; ++s) {
            const QString student = key(s);
            check_list(lists.with_student(t, student), [&](int lesson) {
                return contains_code_item(t.lesson_added_students[size_t(lesson)], student) == 1 ||
                       is_student_in_lesson_groups(t, session.group_lists, student, lesson) == 1;
            }, counts);
        }
        EXPECT_GT(counts.listed, 0);
        EXPECT_EQ(counts.asked > 0, malformed);
        EXPECT_EQ(counts.messages > 0, malformed);
    }
}

}  // namespace
