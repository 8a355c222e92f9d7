#include "grid/list_boxes.h"
#include "placement_rules/collision_check.h"
#include "maximal_school.h"
#include "model/collision_index.h"
#include "model/option_arrays.h"
#include "model/staff_conditions.h"
#include "model/students.h"
#include "model/text_helpers.h"
#include "model/text_rules.h"
#include "model/week_calendar.h"
#include "overview/free_position_keys.h"
#include "overview/unplaced_order.h"
#include "support/test_session.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <random>
#include <set>

namespace {

// A small school whose lessons are drawn at random, with what makes the
// check's text rules awkward: blanks, "000X", a code that only appears
// across two codes of another list, a code text that is not whole codes,
// blocks, working time, untested subjects, divided lessons, weeks, added
// students and group lists (one of them malformed when asked for).
struct RandomSchool {
    TestSession ts;
    Session& s = ts.session;
    Timetable& t = s.timetable;
    std::mt19937 random{4711};

    int number(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); }
    QString pick(const QStringList& from) { return from[number(0, static_cast<int>(from.size()) - 1)]; }

    explicit RandomSchool(int lessons, bool malformed_group_list = false) {
        set_list_texts(s, "MA\r\nSV\r\nEN\r\nARB <AT>\r\nRAST <EK>\r\n", "7A\r\n7B\r\n8A\r\n8B\r\n",
                       "ABC\r\nDEF\r\nGHI\r\nJKL\r\n", "A1\r\nB2\r\nC3\r\n");
        const QStringList keys{"KEY1", "KEY2", "KEY3", "KEY4", "KEY5"};
        for (int i = 1; i <= 5; ++i)
            t.student_table[i] = {QStringLiteral("Elev %1").arg(i), keys[i - 1], i <= 3 ? "7A" : "8A"};
        t.student_count = 5;
        t.class_group_lists[1] = QStringLiteral("7A//KEY1KEY2");
        t.class_group_lists[2] = malformed_group_list ? QStringLiteral("8A//KEY4KE") : QStringLiteral("8A//KEY4KEY5");
        for (int n = 0; n < lessons; ++n) add_random();
    }

    QString codes() {
        return pick({"001X", "002X", "003X", "004X", "001X002X", "002X004X", "000X", "", " 001X", "001X ", "01X0",
                     "01X", "1X00", "003X001X"});
    }

    int add_random() {
        const int row = ++t.lesson_count;
        auto& r = t.lesson_table[row];
        r[col_subject] = static_cast<int16_t>(pick({"1", "2", "3", "1", "4", "5", "500", "2"}).toInt());
        r[col_day] = static_cast<int16_t>(number(0, 3));
        r[col_start] = static_cast<int16_t>(97 + 3 * number(0, 30));
        r[col_length] = static_cast<int16_t>(15 * number(1, 6));
        r[col_group_code] = static_cast<int16_t>(pick({"0", "0", "11", "12", "111", "112", "1101", "1102"}).toInt());
        t.lesson_classes[row] = codes();
        t.lesson_staff[row] = codes();
        t.lesson_rooms[row] = codes();
        t.lesson_weeks[row] = pick({"", "", "1834", "1835", "1830-1840"});
        t.lesson_added_students[row] = pick({"", "", "KEY1", "XXXXKEY3", "KEY5"});
        return row;
    }

    // A random change of the kind a command makes to one lesson.
    void change_one() {
        const int lesson = number(1, t.lesson_count);
        auto& r = t.lesson_table[lesson];
        switch (number(0, 12)) {
        case 0: r[col_day] = static_cast<int16_t>(number(0, 3)); break;
        case 1: r[col_start] = static_cast<int16_t>(97 + 3 * number(0, 30)); break;
        case 2: r[col_length] = static_cast<int16_t>(15 * number(1, 6)); break;
        case 3: t.lesson_staff[lesson] = codes(); break;
        case 4: t.lesson_classes[lesson] += QStringLiteral("004X"); break;
        case 5: t.lesson_rooms[lesson] = codes(); break;
        case 6: t.lesson_added_students[lesson] = pick({"", "KEY2", "KEY4"}); break;
        case 7: t.lesson_weeks[lesson] = pick({"", "1836"}); break;
        case 8: r[col_subject] = static_cast<int16_t>(pick({"1", "500", "5"}).toInt()); break;
        case 9: r[col_group_code] = static_cast<int16_t>(number(0, 1) * 12); break;
        // A column the index does not read, and an equal text in storage of its own.
        case 10: r[col_lesson_id] = static_cast<int16_t>(r[col_lesson_id] + 1); break;
        case 11: t.lesson_staff[lesson] = QString(t.lesson_staff[lesson].constData(), t.lesson_staff[lesson].size()); break;
        default:
            if (t.lesson_count > 5 && number(0, 1) == 0) --t.lesson_count;
            else add_random();
        }
    }
};

QStringList texts_shown(ScriptedDialogs& dialogs) {
    QStringList texts;
    for (const auto& shown : dialogs.shown) texts << shown.text;
    dialogs.clear();
    return texts;
}

// The check with and without the index, for one placement of the lesson:
// the same status, suggested start, listed reasons and messages.
void expect_same_check(TestSession& ts, int lesson, int flags, const char* where) {
    Session& s = ts.session;
    ts.dialogs.clear();
    const PlacementCheck walked = check_placement_by_walk(s, lesson, flags);
    const std::vector<QString> walked_reasons = s.timetable.collision_reasons;
    const QStringList walked_messages = texts_shown(ts.dialogs);
    const PlacementCheck indexed = check_placement(s, lesson, flags);
    const LessonRow& row = s.timetable.lesson_table[lesson];
    const std::string place = QStringLiteral("%1: lesson %2 day %3 start %4 flags %5")
                                  .arg(where)
                                  .arg(lesson)
                                  .arg(row[col_day])
                                  .arg(row[col_start])
                                  .arg(flags)
                                  .toStdString();
    ASSERT_EQ(indexed.status_word, walked.status_word) << place;
    ASSERT_EQ(indexed.suggested_start, walked.suggested_start) << place;
    ASSERT_EQ(texts_shown(ts.dialogs), walked_messages) << place;
    if (flags & placement_listing) {
        ASSERT_EQ(s.timetable.collision_reasons, walked_reasons) << place;
    }
}

// The scan after opening marks the lessons that a check of each lesson by
// the walk finds in the way.
void expect_scan_as_walk(TestSession& ts, const char* where) {
    Session& s = ts.session;
    const std::vector<bool> found = scan_colliding_lessons(s, 0).colliding;
    int colliding = 0;
    for (int i = 1; i <= s.timetable.lesson_count; ++i) {
        const bool walked =
            s.timetable.lesson_table[i][col_day] != 0 && check_placement_by_walk(s, i, 0).status_word > 0;
        ASSERT_EQ(found[i], walked) << where << " lesson " << i;
        colliding += walked ? 1 : 0;
    }
    EXPECT_GT(colliding, 0) << where;
    ts.dialogs.clear();
}

TEST(CollisionIndexTest, TheIndexedCheckAgreesWithTheWalkOnTheMaximalSchool) {
    QTemporaryDir dir;
    TestSession ts;
    Session& s = ts.session;
    make_maximal_school(s, dir.path());
    compile_staff_conditions(s.timetable);
    Timetable& t = s.timetable;
    std::mt19937 random(99);
    auto number = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    for (const int weekly : {0, 1}) {
        s.settings.weekly_mode = static_cast<int16_t>(weekly);
        for (int n = 0; n < 1500; ++n) {
            const int lesson = number(1, t.lesson_count);
            LessonRow& row = t.lesson_table[lesson];
            const LessonRow before = row;
            row[col_day] = static_cast<int16_t>(number(1, 5));
            row[col_start] = static_cast<int16_t>(number(s.settings.day_start, s.settings.day_end - 6));
            expect_same_check(ts, lesson, n % 2 == 0 ? 0 : placement_staff_rules, "maximal school");
            row = before;
        }
        expect_scan_as_walk(ts, "maximal school");
    }
}

// The indexed check gives the walk's status, suggested start and listed
// reasons under every switch, also when a group list is malformed and the
// check shows its message; so does the scan.
TEST(CollisionIndexTest, TheIndexedCheckAgreesWithTheWalkOnAwkwardTexts) {
    for (const bool malformed : {false, true}) {
        RandomSchool school(160, malformed);
        Session& s = school.s;
        for (const int weekly : {0, 1})
            for (const bool rooms_off : {false, true})
                for (const bool students_off : {false, true}) {
                    s.settings.weekly_mode = static_cast<int16_t>(weekly);
                    s.view.room_collisions_unchecked = rooms_off;
                    s.view.student_collisions_unchecked = students_off;
                    for (int lesson = 1; lesson <= school.t.lesson_count; ++lesson)
                        expect_same_check(school.ts, lesson, lesson % 3 == 0 ? placement_listing : 0,
                                          "random school");
                    expect_scan_as_walk(school.ts, malformed ? "scan, malformed group list" : "scan");
                }
    }
}

// One checker kept for a lesson while it is tried at place after place, as
// the searches for free places use it, gives at each place what a check by
// the walk made afresh there gives: status, suggested start, listed reasons
// and, while no group list is malformed, the messages.
void expect_kept_checker_as_walk(TestSession& ts, int lesson, int flags, const char* where) {
    Session& s = ts.session;
    LessonRow& row = s.timetable.lesson_table[lesson];
    const LessonRow before = row;
    const bool messages_compared = collision_index(s).all_students_known();
    PlacementChecker kept(s, lesson);
    for (int day = 1; day <= 5; ++day)
        for (int start = s.settings.day_start; start + row[col_length] / 5.0 <= s.settings.day_end; start += 2) {
            row[col_day] = static_cast<int16_t>(day);
            row[col_start] = static_cast<int16_t>(start);
            ts.dialogs.clear();
            const PlacementCheck walked = check_placement_by_walk(s, lesson, flags);
            const std::vector<QString> walked_reasons = s.timetable.collision_reasons;
            const QStringList walked_messages = texts_shown(ts.dialogs);
            const PlacementCheck found = kept.check(flags);
            const std::string place =
                QStringLiteral("%1: lesson %2 day %3 start %4").arg(where).arg(lesson).arg(day).arg(start).toStdString();
            ASSERT_EQ(found.status_word, walked.status_word) << place;
            ASSERT_EQ(found.suggested_start, walked.suggested_start) << place;
            if (messages_compared) {
                ASSERT_EQ(texts_shown(ts.dialogs), walked_messages) << place;
            }
            if (flags & placement_listing) {
                ASSERT_EQ(s.timetable.collision_reasons, walked_reasons) << place;
            }
        }
    row = before;
    ts.dialogs.clear();
}

TEST(CollisionIndexTest, AKeptCheckerAgreesWithTheWalkAtEveryPlace) {
    for (const bool malformed : {false, true}) {
        RandomSchool school(160, malformed);
        Session& s = school.s;
        for (const bool rooms_off : {false, true})
            for (const bool students_off : {false, true}) {
                s.view.room_collisions_unchecked = rooms_off;
                s.view.student_collisions_unchecked = students_off;
                s.settings.weekly_mode = rooms_off ? 1 : 0;
                for (int lesson = 1; lesson <= school.t.lesson_count; lesson += 3) {
                    const int flags = std::array<int, 4>{0, placement_staff_rules, placement_ask, placement_listing}[lesson % 4];
                    expect_kept_checker_as_walk(school.ts, lesson, flags, "random school");
                }
            }
    }
    QTemporaryDir dir;
    TestSession ts;
    Session& s = ts.session;
    make_maximal_school(s, dir.path());
    compile_staff_conditions(s.timetable);
    for (int lesson = 7; lesson <= s.timetable.lesson_count; lesson += 97)
        expect_kept_checker_as_walk(ts, lesson, placement_staff_rules, "maximal school");
}

// Lessons standing on days outside the week (before it, after a weekend,
// far beyond) keep the kept checker's list of every day in day order, so
// that each day of the week still finds exactly its own lessons.
TEST(CollisionIndexTest, AKeptCheckerAgreesWithTheWalkWithLessonsOnOddDays) {
    for (const int16_t odd_day : {-3, 9, 16, 300}) {
        RandomSchool school(160);
        for (int lesson = 4; lesson <= school.t.lesson_count; lesson += 7)
            school.t.lesson_table[lesson][col_day] = lesson % 2 == 0 ? odd_day : int16_t{7};
        for (int lesson = 1; lesson <= school.t.lesson_count; lesson += 5)
            expect_kept_checker_as_walk(school.ts, lesson, placement_listing, "odd days");
    }
}

// Where the first code two lessons share names no class, staff member or
// room, or the lessons are parts of one division, sharing a code is no
// collision: the kept checker, which takes lessons found through named
// codes as colliding without reading them, still agrees with the walk.
TEST(CollisionIndexTest, AKeptCheckerAgreesWithTheWalkWhereSharedCodesNameNothing) {
    RandomSchool school(160);
    Timetable& t = school.t;
    // 005X names no entity of any kind, 004X no room.
    const QStringList codes{"005X001X", "001X005X", "005X", "002X005X001X", "004X002X", "002X004X", "004X"};
    for (int lesson = 1; lesson <= t.lesson_count; ++lesson) {
        if (lesson % 3 == 0) t.lesson_classes[lesson] = school.pick(codes);
        if (lesson % 3 == 1) t.lesson_staff[lesson] = school.pick(codes);
        if (lesson % 2 == 0) t.lesson_rooms[lesson] = school.pick(codes);
    }
    for (const bool rooms_off : {false, true}) {
        school.s.view.room_collisions_unchecked = rooms_off;
        for (int lesson = 1; lesson <= t.lesson_count; lesson += 3)
            expect_kept_checker_as_walk(school.ts, lesson, lesson % 2 == 1 ? placement_listing : 0, "unnamed codes");
    }
}

// The shared-code test on the codes agrees with the text rule for every pair
// of awkward code texts, and leaves only texts that are not whole codes to it.
TEST(CollisionIndexTest, CommonCodeOnTheCodesAgreesWithTheTextRule) {
    const QStringList texts{"001X", "002X", "001X002X", "002X004X", "000X",  "",        " 001X", "001X ",
                            "01X0", "01X",  "1X00",     "003X001X", " 000X", "001X  ", "X001", "1X002X00",
                            "009X001X002X", "010X009X008X007X006X005X004X003X002X001X"};
    for (const QString& a : texts)
        for (const QString& b : texts) {
            const auto of = CollisionIndex::read_codes(a, CollisionIndex::classes);
            const auto in = CollisionIndex::read_codes(b, CollisionIndex::classes);
            const std::optional<bool> decided = CollisionIndex::common_code(of, in);
            EXPECT_EQ(decided.has_value(), !of.irregular) << "'" << a.toStdString() << "'";
            if (decided) {
                EXPECT_EQ(*decided, has_common_code(a, b)) << "'" << a.toStdString() << "' in '" << b.toStdString() << "'";
            }
        }
}

// The numbers the lunch checks compare are those of the general number rule
// for the three and the four characters at each code's place, of the text
// as written and trimmed, also where a code is not three digits and a letter.
TEST(CollisionIndexTest, CodeNumbersFollowTheNumberRule) {
    const QStringList texts{"005X", "0123",  "12.5", " 05X", "-05X",    "+12X", "1e5X", "ABCD",  "12",  "005X006",
                            "005X ", "  7", "99999", "0.5X", "1.2.005X", "",     "000X", "12345678901234567890",
                            "009X001X005X", "010X009X008X007X006X005X004X003X002X001X"};
    auto code_number = [](QStringView piece) {
        return static_cast<int>(std::clamp(numeric_value(piece), -1e6, 1e6));
    };
    for (const QString& text : texts) {
        std::vector<int> expected;
        for (const QString& form : {text, trim_blanks(text)})
            for (qsizetype i = 0; i + 3 <= form.size(); i += 4) {
                expected.push_back(code_number(QStringView(form).mid(i, 4)));
                expected.push_back(code_number(QStringView(form).mid(i, 3)));
            }
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(CollisionIndex::read_codes(text, CollisionIndex::classes).numbers, expected) << text.toStdString();
        EXPECT_TRUE(CollisionIndex::read_codes(text, CollisionIndex::rooms).numbers.empty()) << text.toStdString();
    }
}

// After a refresh that reads many lessons at once (another table taken
// whole, with and without other students), each lesson holds what its own
// texts give, though lessons with the same texts share the reading of their
// students and each lesson's storage is left from the table read before.
TEST(CollisionIndexTest, LessonsReadTogetherHoldWhatTheirOwnTextsGive) {
    RandomSchool school(400, true);
    Timetable& t = school.t;
    const Timetable first = t;
    auto expect_own_reading = [&](const char* where) {
        const CollisionIndex& index = collision_index(school.s);
        for (int i = 1; i <= t.lesson_count; ++i) {
            const CollisionIndex::Lesson& lesson = index.lesson(i);
            EXPECT_EQ(lesson.codes[CollisionIndex::staff], CollisionIndex::read_codes(t.lesson_staff[i], CollisionIndex::staff))
                << where << ", lesson " << i;
            EXPECT_EQ(lesson.codes[CollisionIndex::rooms], CollisionIndex::read_codes(t.lesson_rooms[i], CollisionIndex::rooms))
                << where << ", lesson " << i;
            EXPECT_EQ(lesson.codes[CollisionIndex::classes],
                      CollisionIndex::read_codes(t.lesson_classes[i], CollisionIndex::classes))
                << where << ", lesson " << i;
            const std::optional<QString> students = quiet_lesson_students(t, i);
            EXPECT_EQ(lesson.students_known, students.has_value()) << where << ", lesson " << i;
            EXPECT_EQ(lesson.students, students ? CollisionIndex::sorted_items(*students) : std::vector<uint64_t>{})
                << where << ", lesson " << i;
        }
        CollisionIndex fresh;
        fresh.refresh(t);
        EXPECT_TRUE(index.same_content(fresh)) << where;
    };
    expect_own_reading("first table");
    // Other lessons, fewer of them, and other group lists.
    t.lesson_count = 0;
    for (int n = 0; n < 350; ++n) school.add_random();
    t.class_group_lists[1] = QStringLiteral("7A//KEY3KEY5KEY1");
    expect_own_reading("other lessons and students");
    t.lesson_count = 0;
    for (int n = 0; n < 380; ++n) school.add_random();
    expect_own_reading("other lessons");
    t = first;
    expect_own_reading("first table again");
}

// What the index watches of each row up to rows: subject, length, day,
// start, group code and the texts of classes, staff, rooms, added students
// and weeks; a row past the table's end reads as an empty row.
std::vector<QStringList> watched_lessons(const Timetable& t, int rows) {
    std::vector<QStringList> lessons(static_cast<std::size_t>(rows) + 1);
    for (int i = 1; i <= rows; ++i) {
        const bool present = i <= t.lesson_count;
        const LessonRow r = present ? t.lesson_table[i] : LessonRow{};
        for (const int column : {col_subject, col_length, col_day, col_start, col_group_code})
            lessons[i] << QString::number(r[column]);
        for (const auto* texts : {&t.lesson_classes, &t.lesson_staff, &t.lesson_rooms, &t.lesson_added_students,
                                  &t.lesson_weeks})
            lessons[i] << (present ? (*texts)[i] : QString());
    }
    return lessons;
}

// After every kind of change to the table, the index kept in step equals an
// index built afresh, its change log names every lesson whose watched row or
// texts changed, and the checks agree with the walk, also for a lesson being
// drawn after the last row.
TEST(CollisionIndexTest, TheIndexKeptInStepEqualsOneBuiltAfresh) {
    RandomSchool school(120);
    Session& s = school.s;
    std::vector<QStringList> before;
    uint64_t generation = 0;
    for (int step = 0; step < 400; ++step) {
        if (step % 50 == 49) {
            school.t.class_group_lists[1] = QStringLiteral("7A//KEY1KEY3");
        } else if (step % 50 == 24) {
            school.t.lesson_count = static_cast<int16_t>(school.t.lesson_count + 40);
        } else {
            const int changes = school.number(1, 3);
            for (int n = 0; n < changes; ++n) school.change_one();
        }
        const CollisionIndex& kept = collision_index(s);
        CollisionIndex fresh;
        fresh.refresh(school.t);
        ASSERT_TRUE(kept.same_content(fresh)) << step;
        const std::vector<QStringList> now = watched_lessons(school.t, max_lessons);
        if (step > 0 && kept.floor() <= generation) {
            std::set<int> logged;
            for (const CollisionIndex::Change& change : kept.changes())
                if (change.generation > generation) logged.insert(change.lesson);
            for (int i = 1; i <= max_lessons; ++i) {
                const QStringList& then = before[static_cast<std::size_t>(i)];
                if (then != now[i]) {
                    EXPECT_TRUE(logged.count(i)) << "step " << step << ", lesson " << i;
                }
            }
        }
        before = now;
        generation = kept.generation();
        const int lesson = school.number(1, school.t.lesson_count);
        expect_same_check(school.ts, lesson, 0, "after changes");
        // A lesson being drawn is checked in the row after the last before it counts.
        const int drawn = school.add_random();
        --school.t.lesson_count;
        school.t.lesson_table[drawn][col_day] = 1;
        expect_same_check(school.ts, drawn, 0, "drawn lesson");
    }
}

// A refresh of named lessons after the students changed still takes the new
// students for every lesson, not only for the named ones.
TEST(CollisionIndexTest, NamedLessonsRefreshAfterChangedStudentsEqualsOneBuiltAfresh) {
    RandomSchool school(60);
    CollisionIndex& kept = collision_index(school.s);
    school.t.class_group_lists[1] = QStringLiteral("7A//KEY1KEY3");
    const int lesson = school.number(1, school.t.lesson_count);
    school.t.lesson_table[lesson][col_day] = 2;
    kept.refresh_lessons(school.t, {lesson});
    CollisionIndex fresh;
    fresh.refresh(school.t);
    EXPECT_TRUE(kept.same_content(fresh));
}

// Students made ready ahead of a refresh, as opening does while the lessons
// are read, still reach every lesson at that refresh: also the lessons whose
// rows did not change, and with lessons changed meanwhile.
TEST(CollisionIndexTest, StudentsPreparedAheadReachEveryLessonAtTheNextRefresh) {
    for (const bool lessons_change : {false, true}) {
        SCOPED_TRACE(lessons_change);
        RandomSchool school(60);
        CollisionIndex& kept = collision_index(school.s);
        school.t.class_group_lists[1] = QStringLiteral("7A//KEY1KEY3");
        kept.prepare_students(school.t);
        if (lessons_change) school.change_one();
        kept.refresh(school.t);
        CollisionIndex fresh;
        fresh.refresh(school.t);
        EXPECT_TRUE(kept.same_content(fresh));
    }
}

// The keys of "Möjliga positioner" kept between rebuilds equal keys worked
// out afresh after each change, however the lessons moved or changed.
TEST(CollisionIndexTest, KeptFreePositionKeysEqualFreshOnes) {
    RandomSchool school(90);
    Session& s = school.s;
    Settings& settings = s.settings;
    // A short day, so that the lessons leave few places and keys differ.
    settings.days_per_week = 2;
    settings.auto_conditions[auto_earliest_start] = 97;
    settings.auto_conditions[auto_latest_end] = 133;
    settings.auto_conditions[auto_subject_once_a_day] = 1;
    std::set<int16_t> keys_seen;
    auto keys_agree = [&](int step) {
        FreePositionKeys& keys = free_position_keys(s);
        keys.begin(s);
        int32_t checks = 0;
        std::vector<int> unplaced;
        for (int lesson = 1; lesson <= school.t.lesson_count; ++lesson)
            if (school.t.lesson_table[lesson][col_day] == 0) unplaced.push_back(lesson);
        // Held as a rebuild holds it, so that trying lessons at places logs no changes.
        CollisionIndex::Hold hold(collision_index(s), school.t);
        std::vector<int16_t> kept;
        for (const int lesson : unplaced) kept.push_back(keys.key(s, lesson, checks));
        for (std::size_t k = 0; k < unplaced.size(); ++k) {
            ASSERT_EQ(kept[k], free_position_key(s, unplaced[k], checks)) << step << " lesson " << unplaced[k];
            keys_seen.insert(kept[k]);
        }
    };
    for (int step = 0; step < 120; ++step) {
        if (step == 60) settings.auto_conditions[auto_earliest_start] = 109;
        if (step == 90) s.view.room_collisions_unchecked = true;
        school.change_one();
        keys_agree(step);
    }
    EXPECT_GE(keys_seen.size(), 4u);
}

}  // namespace

namespace {

// The lessons of a day that overlap a time are those a walk over the table
// finds with the check's own arithmetic, for lengths that are not whole
// slots, long lessons, ends between slots and the lesson left out.
TEST(CollisionIndexTest, OverlappingFindsWhatTheWalkFindsForEveryTime) {
    Timetable t;
    const int lengths[] = {1, 4, 5, 6, 42, 43, 44, 45, 80, 179, 180, 181, 300};
    for (const int length : lengths)
        for (const int start : {100, 101, 103, 110}) {
            const int i = ++t.lesson_count;
            t.lesson_table[i][col_subject] = 1;
            t.lesson_table[i][col_day] = static_cast<int16_t>(i % 3 == 0 ? 2 : 1);
            t.lesson_table[i][col_start] = static_cast<int16_t>(start);
            t.lesson_table[i][col_length] = static_cast<int16_t>(length);
        }
    CollisionIndex index;
    index.refresh(t);
    std::vector<int> found;
    for (int start = 90; start <= 170; ++start)
        for (const double span : {0.2, 1.0, 8.4, 9.0, 36.2})
            for (const int skip : {0, 7}) {
                const double end = start + span;
                index.overlapping(1, start, end, skip, found);
                std::sort(found.begin(), found.end());
                std::vector<int> walked;
                for (int j = 1; j <= t.lesson_count; ++j) {
                    const LessonRow& row = t.lesson_table[j];
                    if (j != skip && row[col_day] == 1 && row[col_start] < end &&
                        row[col_start] + row[col_length] / 5.0 > start)
                        walked.push_back(j);
                }
                ASSERT_EQ(found, walked) << start << " to " << end << " without " << skip;
            }
}

}  // namespace

// The weeks of a text follow the school year: a week of an earlier year is
// not found once the calendar starts later, also for a text asked before.
TEST(WeekTextPairs, AnswersFollowTheCalendarStartOfTheSchoolYear) {
    Settings settings;
    settings.weekly_mode = 1;
    settings.start_week = 2301;
    settings.end_week = 2652;
    settings.calendar_start_row = 0;
    WeekTextPairs pairs;
    WeekTextPairs::Own& early = pairs.of(settings, QStringLiteral("2336"));
    EXPECT_EQ(early.weeks, std::vector<int>{2336});
    EXPECT_TRUE(pairs.shared(settings, early, QStringLiteral("2336")));
    settings.calendar_start_row = static_cast<int16_t>(find_calendar_row(settings, 2501));
    ASSERT_GT(settings.calendar_start_row, 0);
    WeekTextPairs::Own& later = pairs.of(settings, QStringLiteral("2336"));
    EXPECT_TRUE(later.weeks.empty());
    EXPECT_FALSE(pairs.shared(settings, later, QStringLiteral("2336")));
}
