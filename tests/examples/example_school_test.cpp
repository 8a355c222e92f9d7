/*
 * Checks the shipped example school under PLANORA_EXAMPLES. Opening its file shows no message and
 * gives fixed counts and settings, and no two placed lessons collide by the rules of collisions(),
 * which is itself shown to catch a lesson moved onto another of its class. The global settings
 * file also reads without a message. The committed files match byte for byte both what
 * save_example_school writes and what save_timetable writes back after opening them. The lesson
 * dialog on a lesson whose subject has posts opens wide with its comparison panel and difference
 * grid filled.
 */
#include "editing/lesson_dialog.h"
#include "model/lessons.h"
#include "model/text_helpers.h"
#include "model/time_of_day.h"
#include "settings/settings_file.h"
#include "support/test_session.h"
#include "tools/example_school.h"
#include "workflows/file_set.h"

#include <QDir>
#include <QLabel>
#include <QTableWidget>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const QString examples = QStringLiteral(PLANORA_EXAMPLES);
const QString example_base = examples + u'/' + example_set_name;

QByteArray bytes_of(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Whether two parts of divided lessons are different parts of one division
// ("1 AV 3" and "2 AV 3"), which may share what the division divides.
bool parts_of_one_division(int group_code, int other_group_code) {
    // Maps the last digit of a group code to a division size: 0 to none, 1–2 to 2, 3–5 to 3, 6–9
    // to 4. Codes 11 and 12 give 2 and 2 with different parts, so true; 12 and 12 share a part,
    // and 12 and 13 give 2 against 3, so both are false.
    const auto division = [](int part) { return part == 0 ? 0 : part <= 2 ? 2 : part <= 5 ? 3 : 4; };
    const int p = group_code % 10;
    const int q = other_group_code % 10;
    return p != q && division(p) != 0 && division(p) == division(q);
}

// Every pair of placed lessons at the same time that a block stands in, or that
// share a staff member, room or class that no division between them divides.
QStringList collisions(const Timetable& t) {
    QStringList found;
    // Lessons are 1-based; unplaced ones (day 0) are skipped, and b > a checks each pair once,
    // while an unplaced b fails the day test below.
    for (int a = 1; a <= t.lesson_count; ++a) {
        const LessonRow& x = t.lesson_table[a];
        if (x[col_day] == 0) continue;
        for (int b = a + 1; b <= t.lesson_count; ++b) {
            const LessonRow& y = t.lesson_table[b];
            // Length divided by 5 gives the span in start's units: start 97 with length 60 ends at
            // 109, so a lesson starting at 109 does not overlap.
            if (y[col_day] != x[col_day] || x[col_start] + x[col_length] / 5 <= y[col_start] ||
                y[col_start] + y[col_length] / 5 <= x[col_start])
                continue;
            QString reason;
            if (x[col_subject] == block_subject || y[col_subject] == block_subject) {
                reason = QStringLiteral("SPÄRR");
            } else {
                // A kind counts as divided only when both group codes carry its digit: 100s for
                // staff, 1000s for rooms, 10s for classes. Code 12 gives 12 % 100 = 12 ≥ 10, so
                // classes are divided, but 12 < 100, so staff are not.
                const struct {
                    const QString& first;
                    const QString& second;
                    bool divided;
                } kinds[] = {
                    {t.lesson_staff[a], t.lesson_staff[b], x[col_group_code] % 1000 >= 100 && y[col_group_code] % 1000 >= 100},
                    {t.lesson_rooms[a], t.lesson_rooms[b], x[col_group_code] >= 1000 && y[col_group_code] >= 1000},
                    {t.lesson_classes[a], t.lesson_classes[b], x[col_group_code] % 100 >= 10 && y[col_group_code] % 100 >= 10},
                };
                for (const auto& kind : kinds) {
                    // The first kind with a shared code that no division excuses becomes the
                    // reason; later kinds are not checked.
                    const QString shared = find_common_code(kind.first, kind.second);
                    if (shared.isEmpty()) continue;
                    if (kind.divided && parts_of_one_division(x[col_group_code], y[col_group_code])) continue;
                    reason = shared;
                    break;
                }
            }
            if (reason.isEmpty()) continue;
            found << QStringLiteral("%1 and %2 (%3 %4): %5")
                         .arg(a)
                         .arg(b)
                         .arg(fixed_tables().day_abbreviations[x[col_day]], format_time_of_day(x[col_start]), reason);
        }
    }
    return found;
}

// Each test gets a fresh TestSession whose recorded dialogs and exit show whether opening reported
// anything.
struct ExampleSchool : ::testing::Test {
    TestSession ts;
    Session& session = ts.session;
    Timetable& t = session.timetable;

    void open(const QString& path) {
        // open_timetable takes its path from command_line_file, so the path must be set first.
        session.command_line_file = path;
        open_timetable(session);
    }
};

TEST_F(ExampleSchool, OpensWithoutAMessageAndNothingCollides) {
    open(example_base + QStringLiteral(".sca"));
    EXPECT_TRUE(ts.dialogs.shown.isEmpty());
    EXPECT_FALSE(ts.exit.ended);

    EXPECT_EQ(t.subject_count, 24);
    EXPECT_EQ(t.class_count, 10);
    EXPECT_EQ(t.staff_count, 30);
    EXPECT_EQ(t.room_count, 20);
    int placed = 0, blocks = 0, divided = 0, with_weeks = 0, with_notes = 0;
    for (int row = 1; row <= t.lesson_count; ++row) {
        placed += t.lesson_table[row][col_day] > 0;
        blocks += t.lesson_table[row][col_subject] == block_subject;
        divided += t.lesson_table[row][col_group_code] > 0;
        with_weeks += !t.lesson_weeks[row].isEmpty();
        with_notes += !t.lesson_notes[row].isEmpty();
    }
    EXPECT_EQ(t.lesson_count, 293);
    EXPECT_EQ(placed, 281);
    EXPECT_EQ(blocks, 3);
    EXPECT_EQ(divided, 42);
    EXPECT_EQ(with_weeks, 19);
    EXPECT_EQ(with_notes, 50);
    EXPECT_EQ(t.staff_detail_count, 26);
    EXPECT_TRUE(t.staff_posts.has_posts());
    EXPECT_TRUE(t.subject_posts.has_posts());

    const Settings& s = session.settings;
    EXPECT_EQ(s.school_name, "Exempelskolan");
    EXPECT_EQ(s.file_version, "4.4");
    EXPECT_EQ(s.weekly_mode, 1);
    EXPECT_EQ(s.start_week, 2634);
    EXPECT_EQ(s.end_week, 2723);
    EXPECT_EQ(s.period_count, 2);

    EXPECT_EQ(collisions(t), QStringList());

    // The check itself finds a lesson put on top of another of the same class.
    int unplaced = 1;
    while (t.lesson_table[unplaced][col_day] > 0 || t.lesson_classes[unplaced] == "000X") ++unplaced;
    int same_class = 1;
    while (t.lesson_table[same_class][col_day] == 0 ||
           find_common_code(t.lesson_classes[unplaced], t.lesson_classes[same_class]).isEmpty())
        ++same_class;
    // Copying day and start puts the two lessons at the same time with a shared class, which the
    // check must report.
    t.lesson_table[unplaced][col_day] = t.lesson_table[same_class][col_day];
    t.lesson_table[unplaced][col_start] = t.lesson_table[same_class][col_start];
    EXPECT_FALSE(collisions(t).isEmpty());
}

TEST_F(ExampleSchool, TheGlobalSettingsFileReadsWithoutAMessage) {
    read_settings_file(session, examples + QStringLiteral("/Planora.ini"));
    EXPECT_TRUE(ts.dialogs.shown.isEmpty());
    // A status word of 0 goes with the empty dialog record as the sign that the file read cleanly.
    EXPECT_EQ(session.status_word, 0);
    EXPECT_EQ(session.settings.school_name, "Exempelskolan");
    EXPECT_EQ(session.settings.school_year, "lå 26/27");
}

// The committed files are exactly what the generator makes, so they never
// drift from it, and exactly what the program writes back after opening them.
TEST_F(ExampleSchool, TheCommittedFilesAreTheGeneratorsAndSurviveOpeningAndSaving) {
    QTemporaryDir dir;
    ASSERT_TRUE(save_example_school(session, dir.filePath("ny")));
    EXPECT_TRUE(ts.dialogs.shown.isEmpty());
    const QStringList made = QDir(dir.filePath("ny")).entryList(QDir::Files, QDir::Name);
    // The generator also writes Planora.ini, so it is added to the committed list and the list is
    // sorted before comparing names.
    QStringList committed = QDir(examples).entryList({example_set_name + ".*"}, QDir::Files, QDir::Name);
    committed << QStringLiteral("Planora.ini");
    committed.sort();
    EXPECT_EQ(made, committed);
    for (const QString& name : made)
        EXPECT_EQ(bytes_of(dir.filePath("ny/" + name)), bytes_of(examples + u'/' + name)) << name.toStdString();

    TestSession other;
    // A second session opens the set from its base path and saves it under "sparad" in the same
    // folder.
    other.session.command_line_file = example_base;
    open_timetable(other.session);
    other.session.timetable_path = dir.filePath("sparad");
    ASSERT_TRUE(save_timetable(other.session));
    EXPECT_TRUE(other.dialogs.shown.isEmpty());
    for (const QString& name : made) {
        if (!name.startsWith(example_set_name)) continue;
        // Only files of the set are compared, matched by the extension after the set name.
        const QString extension = name.mid(example_set_name.size());
        EXPECT_EQ(bytes_of(dir.filePath("sparad" + extension)), bytes_of(examples + u'/' + name))
            << name.toStdString();
    }
}

}  // namespace

// The lesson dialog on a lesson whose subject has posts opens wide, with the
// comparison panel and the difference grid filled.
TEST_F(ExampleSchool, TheLessonDialogComparesWithTheAllocation) {
    open(example_base + QStringLiteral(".sca"));
    const TextGrid& posts = t.subject_posts;
    int lesson = 1;
    const auto has_post = [&](int row) {
        const QString& subject = t.subject_designations[t.lesson_table[row][col_subject]];
        for (int r = 1; r < posts.row_count(); ++r)
            if (posts.cell(r, subject_post_subject) == subject) return true;
        return false;
    };
    while (lesson < t.lesson_count && !has_post(lesson)) ++lesson;
    ASSERT_TRUE(has_post(lesson));
    LessonDialog form(session);
    // refresh_lesson_dialog() reads lesson_to_edit, so it is set first.
    session.lesson_to_edit = lesson;
    form.refresh_lesson_dialog();
    EXPECT_TRUE(form.state.layout.wide);
    EXPECT_GT(form.width(), 700);
    EXPECT_GT(form.state.allocation_row, 0);
    EXPECT_TRUE(form.comparison_text_label->text().contains(QStringLiteral("Elevtid:")) ||
                form.comparison_text_label->text().contains(QStringLiteral("Ej undervisning")));
    // One grid row per class, the first cell holding class 1's designation.
    EXPECT_EQ(form.difference_grid->rowCount(), t.class_count);
    EXPECT_EQ(form.difference_grid->item(0, 0)->text(), t.class_designations[1]);
}
