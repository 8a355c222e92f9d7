#include "compressed/overview_engine.h"

#include "overview_fixture.h"

namespace {

using Engine = OverviewFixture;

QStringList labels(const RecordingOverviewOutput& out) {
    QStringList result;
    for (const RecordedRow& row : out.rows) result.append(QStringLiteral("%1:%2").arg(row.row).arg(row.label));
    return result;
}

TEST_F(Engine, ActivityFilterInBothLayouts) {
    add(MA, 1, at(8, 0), 60, code(1));
    add(MA, 2, at(9, 0), 60, code(3));
    choices.selection.classes = QStringLiteral("ALLA");

    // Outside weekly scheduling: one sheet titled "Översikt ", one row per class.
    RecordingOverviewOutput all = run();
    EXPECT_EQ(all.titles, QStringList{QStringLiteral("Översikt ")});
    EXPECT_EQ(labels(all), (QStringList{"1:7A", "2:7B", "3:7C"}));
    ASSERT_EQ(all.grids.size(), 1);
    EXPECT_EQ(all.grids[0].rows, 3);
    EXPECT_EQ(all.grids[0].header.day_headings[1], QStringLiteral("Måndag"));
    EXPECT_FALSE(all.grids[0].header.week_heading);
    choices.only_active = true;
    EXPECT_EQ(labels(run()), (QStringList{"1:7A", "2:7C"}));

    // PerEntity over three weeks, lessons in weeks 1334 and 1336 only.
    weeks(1334, 1336);
    t.lesson_weeks[1] = QStringLiteral("1334 1336");
    t.lesson_weeks[2] = QStringLiteral("1335");
    choices.layout = OverviewLayout::PerEntity;
    choices.selection.classes = QStringLiteral(" 7A 7B ");
    RecordingOverviewOutput active = run();
    EXPECT_EQ(active.titles, QStringList{QStringLiteral("7A")});  // 7B has nothing: no sheet
    EXPECT_EQ(labels(active), (QStringList{"1:34", "2:36"}));
    EXPECT_TRUE(active.grids[0].header.week_heading);
    EXPECT_EQ(active.grids[0].header.day_headings[1], QStringLiteral("Måndag"));  // no dates per entity
    choices.only_active = false;
    RecordingOverviewOutput every = run();
    EXPECT_EQ(every.titles, (QStringList{"7A", "7B"}));
    EXPECT_EQ(labels(every), (QStringList{"1:34", "2:35", "3:36", "1:34", "2:35", "3:36"}));
    EXPECT_EQ(every.notes.size(), 2);
}

TEST_F(Engine, FullSheetsBreakAndNotesFollowTheLastGrid) {
    QString classes;
    for (int j = 1; j <= 20; ++j) classes += QStringLiteral("K%1\r\n").arg(j, 2, 10, QChar(u'0'));
    lists(classes, "AB\r\n", "A1\r\n");
    weeks(1334, 1334);
    add(MA, 1, at(8, 0), 130, code(1), {}, {}, QStringLiteral("Prov"));
    add(MA, 1, at(8, 0), 130, code(19), {}, {}, QStringLiteral("Prov"));
    add(MA, 2, at(8, 0), 130, code(19), {}, {}, QStringLiteral("Utflykt"));

    // Nineteen classes: 18 rows and a grid, then a second sheet with one row;
    // the notes are numbered in one sequence and printed once, at the end.
    choices.selection.classes.clear();
    for (int j = 1; j <= 19; ++j) choices.selection.classes += QStringLiteral(" K%1").arg(j, 2, 10, QChar(u'0'));
    choices.selection.classes += u' ';
    RecordingOverviewOutput out = run();
    EXPECT_EQ(out.titles, (QStringList{"Översikt v 34", "Översikt v 34 sida 2"}));
    EXPECT_EQ(out.steps.filter(QStringLiteral("grid")), (QStringList{"grid 18", "grid 1"}));
    ASSERT_EQ(out.notes.size(), 1);
    EXPECT_EQ(out.notes[0].sheet, 2);
    EXPECT_EQ(out.notes[0].notes, (QStringList{"Prov", "Utflykt"}));
    EXPECT_EQ(out.boxes[0].line4, QStringLiteral("1)"));
    EXPECT_EQ(out.boxes[1].line4, QStringLiteral("1)"));  // the shared note keeps its number
    EXPECT_EQ(out.boxes[2].line4, QStringLiteral("2)"));
    // Dated day headings in PerWeek: week 1334 begins on 19 August 2013.
    EXPECT_EQ(out.grids[0].header.day_headings[1], QStringLiteral("Måndag 19 aug"));

    // The 18th row is the last chosen class while others follow in the list:
    // a sheet with its heading alone follows, and carries the notes; a notes
    // list that breaks again continues with the next sheet number.
    choices.selection.classes = choices.selection.classes.replace(QStringLiteral(" K19 "), QStringLiteral(" "));
    RecordingOverviewOutput last = run(false, true);
    EXPECT_EQ(last.titles, (QStringList{"Översikt v 34", "Översikt v 34 sida 2", "Översikt v 34 sida 3"}));
    EXPECT_EQ(last.steps.filter(QStringLiteral("grid")), QStringList{"grid 18"});
    EXPECT_EQ(last.notes[0].sheet, 3);

    // Staff come after the classes and number their notes from 1 again.
    choices.selection.staff = QStringLiteral("ALLA");
    t.lesson_staff[3] = code(1);
    RecordingOverviewOutput both = run();
    EXPECT_EQ(both.titles.last(), QStringLiteral("Översikt v 34"));
    EXPECT_EQ(both.boxes.last().line4, QStringLiteral("1)"));
}

TEST_F(Engine, BoxesFollowTheSchoolDay) {
    settings.day_start = static_cast<int16_t>(at(8, 0));
    settings.day_end = static_cast<int16_t>(at(16, 0));
    const int whole = add(MA, 2, at(8, 0), 480, code(1));
    add(MA, 2, at(7, 55), 60, code(1));  // starts a slot early: not drawn, not counted
    add(MA, 6, at(9, 0), 60, code(1));    // Saturday in a five-day week: not drawn on Friday, not counted
    const int half = add(MA, 3, at(9, 0), 45, code(1));
    t.lesson_table[half][col_class_percent] = 50;
    choices.selection.classes = QStringLiteral(" 7A ");
    RecordingOverviewOutput out = run();
    ASSERT_EQ(out.boxes.size(), 2);
    const OverviewGeometry& g = out.geometry();
    EXPECT_EQ(out.boxes[0].lesson, whole);
    EXPECT_DOUBLE_EQ(out.boxes[0].left, g.column_x[2]);
    EXPECT_DOUBLE_EQ(out.boxes[0].right, g.column_x[3]);
    EXPECT_DOUBLE_EQ(out.boxes[0].top, g.row_y[1]);
    EXPECT_DOUBLE_EQ(out.boxes[0].bottom, g.row_y[1] + g.row_pitch);
    EXPECT_EQ(out.rows[0].load, 480 + 22);  // 22.5 rounds to the even 22

    // A day without length draws the label and grid but no box.
    settings.day_end = settings.day_start;
    RecordingOverviewOutput empty = run();
    EXPECT_TRUE(empty.boxes.isEmpty());
    EXPECT_EQ(empty.steps, (QStringList{"sheet Översikt ", "row 1 7A", "grid 1", "notes 0"}));
}

TEST_F(Engine, TimesOfTheThreeOutputs) {
    // Widths as the recording output measures: 6 × points per character.
    const auto width_at = [](const QString& text, double points) { return text.size() * 6.0 * points; };
    const QString s5 = QStringLiteral(" 8.00"), e5 = QStringLiteral(" 8.40");
    struct Case {
        const char* name;
        int length;
        double width;
        bool note;
        QString line3, line4;
        bool to_notes;
    };
    const Case printed[] = {
        {"start does not fit, short", 40, 100, false, "", "", true},
        {"start fits, range does not, no note", 40, 200, false, "8.00", "8.40", false},
        {"start fits, range does not, a note", 40, 200, true, "8.00", "", true},
        {"both fit", 40, 400, false, "8.00-8.40", "", false},
        {"long lesson in a narrow column", 130, 10, false, "8.00-8.40", "", false},
        {"an hour: the start whatever its width", 60, 10, false, "8.00", "8.40", false},
    };
    for (const Case& c : printed) {
        const BoxTimes times = printed_box_times(width_at, c.length, s5, e5, c.width, c.note);
        EXPECT_EQ(times.line3_start + times.line3_end, c.line3) << c.name;
        EXPECT_EQ(times.line4_end, c.line4) << c.name;
        EXPECT_EQ(times.to_notes, c.to_notes) << c.name;
    }
    const Case pdf[] = {
        {"120 minutes in a narrow column", 120, 10, false, "8.00-8.40", "", false},
        {"50 minutes, start does not fit", 50, 100, false, "", "", true},
        {"70 minutes, range does not fit, no note", 70, 200, false, "8.00", "8.40", false},
        {"70 minutes, range does not fit, a note", 70, 200, true, "8.00", "", true},
        {"range fits at 7 points", 40, 9 * 42, false, "8.00-8.40", "", false},
    };
    for (const Case& c : pdf) {
        const BoxTimes times = pdf_box_times(width_at, c.length, s5, e5, c.width, c.note);
        EXPECT_EQ(times.line3_start + times.line3_end, c.line3) << c.name;
        EXPECT_EQ(times.line4_end, c.line4) << c.name;
        EXPECT_EQ(times.to_notes, c.to_notes) << c.name;
    }
    const Case preview[] = {
        {"45 minutes narrower than 00.00, no note", 45, 100, false, "", "", false},
        {"45 minutes narrower than 00.00, a note", 45, 100, true, "", "", true},
        {"90 minutes, range does not fit, no note", 90, 300, false, "8.00", "8.40", false},
        {"90 minutes, range does not fit, a note", 90, 300, true, "8.00", "", true},
    };
    for (const Case& c : preview) {
        const BoxTimes times = preview_box_times(width_at, c.length, s5, e5, c.width, c.note);
        EXPECT_EQ(times.line3_start + times.line3_end, c.line3) << c.name;
        EXPECT_EQ(times.line4_end, c.line4) << c.name;
        EXPECT_EQ(times.to_notes, c.to_notes) << c.name;
    }
}

TEST_F(Engine, NoteEntriesCarryTheTimesThatDoNotFit) {
    settings.days_per_week = 7;  // narrow columns
    add(MA, 1, at(8, 0), 10, code(1), {}, {}, QStringLiteral(" Prov "));
    add(MA, 2, at(8, 0), 10, code(1));
    add(MA, 3, at(8, 0), 60, code(1), {}, {}, QStringLiteral("Prov"));
    add(MA, 4, at(8, 0), 130, code(1), {}, {}, QStringLiteral("Prov"));
    choices.selection.classes = QStringLiteral(" 7A ");
    RecordingOverviewOutput out = run();
    // The start fits an hour's box but the range does not: the times go with the note.
    EXPECT_EQ(out.notes[0].notes, (QStringList{"8.00- 8.10   Prov", "8.00- 8.10", "8.00- 9.00  Prov", "Prov"}));
    EXPECT_EQ(out.boxes[2].line3_start, QStringLiteral("8.00"));
    EXPECT_EQ(out.boxes[1].line4, QStringLiteral("2)"));
    EXPECT_EQ(out.geometry().right_edge(), out.geometry().column_x[8]);

    // The notes list has no fixed limit.
    t.lesson_count = 0;
    for (int i = 0; i < 1100; ++i) add(MA, 1 + i % 5, at(8, 0), 60, code(1), {}, {}, QString::number(i));
    EXPECT_EQ(run().notes[0].notes.size(), 1100);
}

TEST_F(Engine, FillsAndLightening) {
    t.subject_colours[MA] = 200 | (100 << 8) | (20 << 16);
    t.chosen_subject_greys[MA] = 120;
    settings.shade_level = 230;
    add(MA, 1, at(8, 0), 60, code(1));
    add(SV, 1, at(10, 0), 60, code(1));
    choices.selection.classes = QStringLiteral("ALLA");
    struct Case {
        int fill;
        const char* percent;
        QColor ma;
    } cases[] = {
        {1, "", QColor(230, 230, 230)},   {2, "", QColor(120, 120, 120)},
        {3, "", QColor(200, 100, 20)},    {3, "50", QColor(255, 150, 30)},
        {3, "250", QColor(200, 100, 20)}, {3, "-5", QColor(200, 100, 20)},
        {3, "25", QColor(250, 125, 25)},
    };
    for (const Case& c : cases) {
        choices.fill = c.fill;
        choices.lighter_percent = QString::fromLatin1(c.percent);
        const RecordingOverviewOutput out = run();
        // SV is drawn first (not collision-checked), MA over it.
        ASSERT_EQ(out.boxes.size(), 2);
        EXPECT_EQ(out.boxes[1].fill, c.ma) << c.fill << " " << c.percent;
        if (c.fill == 2) {
            EXPECT_EQ(out.boxes[0].fill, QColor(230, 230, 230));
        }
    }
    // The preview does not lighten.
    choices.lighter_percent = QStringLiteral("50");
    EXPECT_EQ(run(true).boxes[1].fill, QColor(200, 100, 20));
    // Hidden lessons not collision-checked are left out.
    choices.hide_unchecked = true;
    EXPECT_EQ(run().boxes.size(), 1);
}

TEST_F(Engine, StaffChoiceLessonsAndLoad) {
    // Staff AB, ABC, CD: a selection names whole signatures.
    add(MA, 1, at(8, 0), 60, {}, code(1) + code(2));
    add(MA, 2, at(8, 0), 60, {}, code(2));
    add(MA, 3, at(8, 0), 60, {}, code(3));
    const struct {
        const char* selection;
        QStringList rows;
    } choices_of[] = {
        {" AB ", {"1:AB"}},
        {" AB CD ", {"1:AB", "2:CD"}},
        {" NN ", {}},
        {"ALLA", {"1:AB", "2:ABC", "3:CD"}},
    };
    for (const auto& c : choices_of) {
        choices.selection.staff = QString::fromUtf8(c.selection);
        EXPECT_EQ(labels(run()), c.rows) << c.selection;
    }
    // Nothing known: PerWeek still begins its sheet; PerEntity draws nothing.
    choices.selection.staff = QStringLiteral(" NN ");
    EXPECT_EQ(run().titles.size(), 1);
    choices.layout = OverviewLayout::PerEntity;
    EXPECT_TRUE(run().titles.isEmpty());
    choices.layout = OverviewLayout::PerWeek;

    // Working time first, then not collision-checked, then the rest; the load
    // counts working time through what the other lessons leave.
    t.lesson_count = 0;
    const int ordinary = add(MA, 1, at(9, 0), 60, {}, code(1));
    const int unchecked = add(SV, 1, at(10, 0), 60, {}, code(1));
    const int work = add(ARB, 1, at(8, 0), 240, {}, code(1));
    const int half = add(EU, 2, at(8, 0), 60, {}, code(1));
    t.lesson_table[half][col_staff_percent] = 50;
    choices.selection.staff = QStringLiteral(" AB ");
    RecordingOverviewOutput out = run();
    ASSERT_EQ(out.boxes.size(), 4);
    EXPECT_EQ(out.boxes[0].lesson, work);
    EXPECT_EQ(out.boxes[1].lesson, unchecked);
    EXPECT_EQ(out.boxes[2].lesson, ordinary);
    EXPECT_EQ(out.rows[0].load, (240 - 60 - 60) + 60 + 60 + 30);
    // In weekly scheduling working time counts nothing.
    weeks(1334, 1334);
    EXPECT_EQ(run().rows[0].load, 60 + 60 + 30);
    // Classes draw a working-time subject by its own flag, in pass 0.
    t.lesson_classes[work] = code(1);
    t.lesson_classes[ordinary] = code(1);
    choices.selection.staff.clear();
    choices.selection.classes = QStringLiteral(" 7A ");
    const RecordingOverviewOutput classes = run();
    EXPECT_EQ(classes.boxes[0].lesson, ordinary);
    // The preview takes working time first in class rows too.
    EXPECT_EQ(run(true).boxes[0].lesson, work);
}

TEST_F(Engine, RoomRows) {
    // Rooms A1, A12, A2; staff AB, ABC, CD.
    add(MA, 1, at(9, 0), 130, {}, code(3) + code(1), code(1), QStringLiteral("Sist"));
    add(ARB, 1, at(8, 0), 240, {}, {}, code(1) + code(2), QStringLiteral("Först"));
    choices.selection.rooms = QStringLiteral(" A1 ");
    RecordingOverviewOutput out = run();
    EXPECT_EQ(labels(out), QStringList{"1:A1"});
    ASSERT_EQ(out.boxes.size(), 2);
    EXPECT_EQ(out.boxes[0].second_line, QString());  // no staff
    EXPECT_EQ(out.boxes[1].second_line, QStringLiteral("CD"));  // the first staff member
    EXPECT_EQ(out.notes[0].notes, (QStringList{"Först", "Sist"}));
    EXPECT_EQ(out.rows[0].load, 0);
    choices.selection.rooms = QStringLiteral(" A1 A2 A12 ");
    EXPECT_EQ(labels(run()), (QStringList{"1:A1", "2:A12", "3:A2"}));
}

TEST_F(Engine, PreviewIsOneSurfaceOfTheFirstWeek) {
    add(MA, 1, at(8, 0), 130, code(1), code(1), code(1), QStringLiteral("Not"));
    weeks(1334, 1336);
    choices.layout = OverviewLayout::PerEntity;
    choices.selection.classes = QStringLiteral(" 7A 7B ");
    choices.selection.staff = QStringLiteral(" AB ");
    choices.selection.rooms = QStringLiteral(" A1 ");
    RecordingOverviewOutput out = run(true);
    EXPECT_TRUE(out.titles.isEmpty());
    EXPECT_EQ(labels(out), (QStringList{"1:7A", "2:7B", "3:AB", "4:A1"}));
    EXPECT_EQ(out.steps.filter(QStringLiteral("grid")), QStringList{"grid 4"});
    ASSERT_EQ(out.notes.size(), 1);
    EXPECT_EQ(out.notes[0].notes, QStringList{"Not"});
    EXPECT_EQ(out.grids[0].header.day_headings[1], QStringLiteral("Måndag 19 aug"));
    choices.only_active = true;
    EXPECT_EQ(labels(run(true)), (QStringList{"1:7A", "2:AB", "3:A1"}));

    // No fixed row limit: 150 rows all laid out.
    QString classes;
    for (int j = 1; j <= 100; ++j) classes += QStringLiteral("K%1\r\n").arg(j);
    QString staff;
    for (int j = 1; j <= 50; ++j) staff += QStringLiteral("S%1\r\n").arg(j);
    lists(classes, staff, "A1\r\n");
    choices.only_active = false;
    choices.selection = {QStringLiteral("ALLA"), QStringLiteral("ALLA"), {}, {}, 1, 1, {}, {}};
    settings.weekly_mode = 0;
    RecordingOverviewOutput many = run(true);
    EXPECT_EQ(many.rows.size(), 150);
    EXPECT_EQ(many.grids[0].rows, 150);
}

}  // namespace
