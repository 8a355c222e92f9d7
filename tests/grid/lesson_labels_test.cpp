#include "grid/lesson_labels.h"
#include "mainwindow/school_session.h"
#include "model/fixed_tables.h"
#include "model/text_helpers.h"
#include "model/text_slab.h"

#include <gtest/gtest.h>

namespace {

constexpr int monday = 1;
constexpr int tuesday = 2;
constexpr int eight = 97;  // 8.00
constexpr int ten = 121;   // 10.00
constexpr double slot = 8865.0f / 108;

// Columns of a five-day week on a window 15360 twips wide, as the window
// reports them in whole pixels: 1260 wide, column 0 at 915, column 1 at 2250.
constexpr double day_width = 1260;
constexpr double monday_left = 915;
constexpr double tuesday_left = 2250;
constexpr double grid_top = 870;

// The school of SchoolSession with the subjects MA, SV and IDH, a day from
// 8.00 to 17.00 and the grid of a 1024 x 768 screen; one panel, a class
// timetable of 1A.
class DrawingTest : public ::testing::Test {
protected:
    DrawingTest() {
        Timetable& t = s.timetable;
        SchoolSession::set(t.subject_designations, t.subject_count, {"MA", "SV", "IDH"});
        t.subject_designations[block_subject] = QStringLiteral("SPÄRR");
        t.subject_colours[1] = colour_value(255, 0, 0);
        ViewState& v = s.view;
        v.layout_width = 15360;
        v.upper_grid_height = 8865;
        v.slot_height = static_cast<float>(slot);
        v.current_week = 2436;
        for (int i = 0; i < 5; ++i) input.upper.visible[i] = true;
        input.upper.top = grid_top;
        show(view_class, 1);
    }

    // The upper panel's selection, as display takes it from the view state.
    void show(int kind, int index, int day = monday) {
        ViewSelection& u = s.view.upper;
        u = {};
        u.view_kind = static_cast<int16_t>(kind);
        u.day = static_cast<int16_t>(day);
        if (kind == view_class) u.class_ = static_cast<int16_t>(index);
        if (kind == view_staff) u.staff = static_cast<int16_t>(index);
        if (kind == view_room) u.room = static_cast<int16_t>(index);
        s.view.view_kind = static_cast<int16_t>(kind);
    }

    // Cross-timetable columns tagged with TaggedEntityCodes.
    void cross_columns(PanelColumns& columns, const QStringList& tags) {
        for (int i = 0; i < day_column_count; ++i) {
            columns.visible[i] = i < tags.size();
            columns.header_tags[i] = i < tags.size() ? tags[i] : QString();
        }
    }

    int add(int subject, const char* classes, const char* staff, const char* rooms, int length, int day, int start,
            int group_code = 0) {
        Timetable& t = s.timetable;
        const int n = ++t.lesson_count;
        t.lesson_table[n][col_subject] = static_cast<int16_t>(subject);
        t.lesson_table[n][col_length] = static_cast<int16_t>(length);
        t.lesson_table[n][col_day] = static_cast<int16_t>(day);
        t.lesson_table[n][col_start] = static_cast<int16_t>(start);
        t.lesson_table[n][col_group_code] = static_cast<int16_t>(group_code);
        t.lesson_classes[n] = QString::fromLatin1(classes);
        t.lesson_staff[n] = QString::fromLatin1(staff);
        t.lesson_rooms[n] = QString::fromLatin1(rooms);
        return n;
    }
    int add_block(int day, int start, const char* weeks = "") {
        const int n = add(block_subject, "", "", "", 60, day, start);
        s.timetable.lesson_weeks[n] = QString::fromLatin1(weeks);
        return n;
    }

    GridDrawing draw() { return compute_grid_drawing(s, input); }

    static QStringList tags(const GridDrawing& drawing) {
        QStringList result;
        for (const LessonLabel& label : drawing.labels) result << label.Tag;
        return result;
    }

    SchoolSession ts;
    Session& s = ts.session;
    DisplayInput input;
};

TEST_F(DrawingTest, CaptionsByViewKind) {
    // Classes 3A, 1A and 1B; staff CD and AB; one room.
    add(1, "004X001X002X", "002X001X", "001X", 45, monday, eight);
    s.settings.work_unit_count = 1;
    s.settings.work_units[1] = {QStringLiteral("ÅK13"), QStringLiteral("1A 1B 3A")};
    bool& work_unit_names = s.view.work_unit_names_ticked;

    struct Case {
        int kind;
        int index;
        bool names;
        const char* caption;
    } const cases[] = {
        {view_class, 1, false, "MA\r\nCD..\r\n101"},
        {view_staff, 2, false, "MA\r\n3A..\r\n101"},
        {view_staff, 2, true, "MA\r\nÅK13\r\n101"},
        {view_room, 1, false, "MA\r\n3A..\r\nCD.."},
    };
    for (const Case& c : cases) {
        work_unit_names = c.names;
        show(c.kind, c.index);
        const GridDrawing drawing = draw();
        ASSERT_EQ(drawing.labels.size(), 1u) << c.caption;
        EXPECT_EQ(drawing.labels[0].caption, QString::fromUtf8(c.caption));
        EXPECT_EQ(drawing.labels[0].Tag, "1");
        EXPECT_EQ(drawing.labels[0].colour, colour_value(255, 0, 0));
    }
    EXPECT_EQ(s.view.labels_in_use, 1);
    EXPECT_EQ(s.timetable.lesson_table[1][col_display_marks], 1);

    // The same lesson is no member of class 2A's timetable, nor of the room 1B's.
    show(view_class, 3);
    EXPECT_TRUE(draw().labels.empty());
    show(view_room, 2);
    EXPECT_TRUE(draw().labels.empty());
    EXPECT_EQ(s.timetable.lesson_table[1][col_display_marks], 0);
}

// An opening gives the designations storage blocks that they share; a
// caption made from one has room for its own characters, not for the
// texts that stand before it in the block.
TEST_F(DrawingTest, ACaptionHasRoomForItsOwnCharactersOnly) {
    TextSlab slab;
    for (int n = 0; n < 1000; ++n) slab.add(u"IDH");
    s.timetable.subject_designations[1] = slab.add(u"MA");
    add(1, "001X", "001X", "001X", 45, monday, eight);
    for (const auto& [kind, index] : {std::pair{view_class, 1}, {view_staff, 1}, {view_room, 1}}) {
        show(kind, index);
        const GridDrawing drawing = draw();
        ASSERT_EQ(drawing.labels.size(), 1u) << kind;
        EXPECT_LT(drawing.labels[0].caption.capacity(), 64) << kind;
    }
}

TEST_F(DrawingTest, LabelsLieOverTheirDayAndTime) {
    add(1, "001X", "001X", "001X", 45, monday, eight);
    add(2, "001X", "001X", "001X", 42, tuesday, ten);
    const GridDrawing drawing = draw();
    ASSERT_EQ(drawing.labels.size(), 2u);
    EXPECT_EQ(drawing.labels[0].rect, (TwipsRect{monday_left, grid_top, day_width, 9 * slot}));
    EXPECT_EQ(drawing.labels[1].rect, (TwipsRect{tuesday_left, grid_top + 24 * slot, day_width, 8.4 * slot}));
    EXPECT_NEAR(drawing.upper.columns[1].left, 2242.56, 1e-3);
    EXPECT_EQ(drawing.upper.columns[1].top, grid_top);
    EXPECT_EQ(drawing.upper.columns[1].height, 8865);
}

TEST_F(DrawingTest, ColumnWidths) {
    struct Case {
        int kind;
        int days;
        int columns;
        double fraction;
    } const cases[] = {
        {view_class, 5, 5, 0.082},     {view_class, 7, 7, 0.43 / 7 - 0.004},
        {view_cross, 5, 3, 0.0562},    {view_cross, 5, 10, 0.0562},
        {view_cross, 5, 24, 0.602 / 24 - 0.004},
    };
    for (const Case& c : cases) {
        s.settings.days_per_week = static_cast<int16_t>(c.days);
        show(c.kind, 1);
        for (int i = 0; i < day_column_count; ++i) input.upper.visible[i] = i < c.columns;
        const GridDrawing drawing = draw();
        EXPECT_NEAR(drawing.upper.columns[0].width, c.fraction * 15360, 0.01) << c.kind << " " << c.columns;
        EXPECT_NEAR(drawing.upper.columns[2].left, (2 * (c.fraction + 0.004) + 0.06) * 15360, 0.01);
    }
}

TEST_F(DrawingTest, DividedLessonIsDrawnInItsSliceOnlyWhereItsScopeApplies) {
    // "2 AV 3" divided for staff only (group code 104).
    add(1, "001X", "001X", "001X", 60, monday, eight, 104);
    struct Case {
        int kind;
        double width;
        double left;
    } const cases[] = {
        {view_staff, day_width / 3, monday_left + day_width / 3},
        {view_class, day_width, monday_left},
        {view_room, day_width, monday_left},
    };
    for (const Case& c : cases) {
        show(c.kind, 1);
        const GridDrawing drawing = draw();
        ASSERT_EQ(drawing.labels.size(), 1u);
        EXPECT_NEAR(drawing.labels[0].rect.width, c.width, 1e-3) << c.kind;
        EXPECT_NEAR(drawing.labels[0].rect.left, c.left, 1e-3) << c.kind;
    }
    // In a cross timetable the column's kind decides: a staff column slices, a class column does not.
    show(view_cross, 0);
    cross_columns(input.upper, {"001XK", "001XP"});
    const GridDrawing cross = draw();
    ASSERT_EQ(cross.labels.size(), 2u);
    EXPECT_EQ(cross.labels[0].rect.width, 870);
    EXPECT_NEAR(cross.labels[1].rect.width, 870.0 / 3, 1e-3);
}

TEST_F(DrawingTest, LessonsOutsideTheDayAreReportedAfterOneQuestion) {
    add(1, "001X", "", "", 45, monday, 205 - 9);   // ends at 17.00: drawn
    add(2, "001X", "", "", 46, monday, 205 - 9);   // a minute later: reported
    add(1, "001X", "", "", 45, tuesday, 96);       // starts at 7.55: reported
    const QString question = QStringLiteral(
        "En eller flera lektioner ryms ej inom valda start- och sluttider för dagen. Vill du ha meddelande om varje "
        "sådan lektion?");
    const QString first = QStringLiteral("Lektion SV2 ryms ej inom valda start- och sluttider för dagen.");
    const QString second = QStringLiteral("Lektion MA3 ryms ej inom valda start- och sluttider för dagen.");

    ts.dialogs.answers = {Answer::Yes, Answer::Ok, Answer::Ok};
    EXPECT_EQ(tags(draw()), QStringList{"1"});
    ASSERT_EQ(ts.dialogs.shown.size(), 3);
    EXPECT_EQ(ts.dialogs.shown[0].text, question);
    EXPECT_EQ(ts.dialogs.shown[0].buttons, QuestionButtons::YesNo);
    EXPECT_EQ(ts.dialogs.shown[0].icon, MessageIcon::Exclamation);
    EXPECT_EQ(ts.dialogs.shown[0].title, "");
    EXPECT_EQ(ts.dialogs.shown[1].text, first);
    EXPECT_EQ(ts.dialogs.shown[1].buttons, QuestionButtons::OkCancel);
    EXPECT_EQ(ts.dialogs.shown[2].text, second);
    EXPECT_EQ(s.view.day_overflow_answer, 6);

    // The question is not asked again; Cancel ends the reports for the rest of the run.
    ts.dialogs.clear();
    ts.dialogs.answers = {Answer::Cancel};
    draw();
    EXPECT_EQ(ts.dialogs.shown.size(), 1);
    EXPECT_EQ(ts.dialogs.shown[0].text, first);
    ts.dialogs.clear();
    draw();
    EXPECT_TRUE(ts.dialogs.shown.isEmpty());
    EXPECT_EQ(s.view.day_overflow_answer, 2);

    // Answered No, nothing is reported, in either panel.
    s.view.day_overflow_answer = 0;
    ts.dialogs.answers = {Answer::No};
    s.view.split_view_state = 1;
    s.view.lower = s.view.upper;
    input.lower = input.upper;
    EXPECT_EQ(tags(draw()), (QStringList{"1", "U1"}));
    EXPECT_EQ(ts.dialogs.count(question), 1);
    EXPECT_EQ(ts.dialogs.shown.size(), 1);
    EXPECT_EQ(s.view.day_overflow_answer, 7);
}

TEST_F(DrawingTest, StudentTimetableWithAddedAndRemovedStudents) {
    Timetable& t = s.timetable;
    t.student_count = 2;
    t.student_table[1] = {QStringLiteral("Anna Berg"), QStringLiteral("AAAA"), QStringLiteral("1a")};
    t.student_table[2] = {QStringLiteral("Bo Ek"), QStringLiteral("BBBB"), QStringLiteral("9Z")};
    t.class_group_lists[1] = QStringLiteral("2A//CCCCAAAA");
    add(1, "001X", "", "", 45, monday, eight);                                     // 1A
    const int removed = add(1, "001X", "", "", 45, monday, ten);                   // 1A, Anna removed
    t.lesson_removed_students[removed] = QStringLiteral("AAAA");
    const int added = add(2, "004X", "", "", 45, tuesday, eight);                  // 3A, Anna and Bo added
    t.lesson_added_students[added] = QStringLiteral("BBBBAAAA");
    add(2, "003X", "", "", 45, tuesday, ten);                                      // 2A, Anna in its group list
    add(3, "005X", "", "", 45, tuesday, 145);                                      // 3B

    show(view_student, 0);
    s.view.current_student = 1;
    EXPECT_EQ(tags(draw()), (QStringList{"1", "3 ELEV", "4 ELEV"}));
    // Bo's class is not in the class list: he sees only the lesson he is added to.
    s.view.current_student = 2;
    EXPECT_EQ(tags(draw()), QStringList{"3 ELEV"});
    s.view.current_student = 0;
    EXPECT_TRUE(draw().labels.empty());

    // A class timetable shows the lessons its students are added to while that menu item is ticked.
    bool& added_ticked = s.view.added_students_ticked;
    show(view_class, 1);
    GridDrawing drawing = draw();
    EXPECT_EQ(tags(drawing), (QStringList{"1", "2"}));
    EXPECT_EQ(drawing.added_students_label, "");
    added_ticked = true;
    drawing = draw();
    EXPECT_EQ(tags(drawing), (QStringList{"1", "2", "3 ELEV"}));
    EXPECT_EQ(drawing.added_students_label, "E");
    EXPECT_EQ(drawing.group_lists_label, "");
}

TEST_F(DrawingTest, BlocksInWeekTimetables) {
    add(1, "001X", "001X", "001X", 45, monday, eight);
    const int block = add_block(tuesday, ten);
    add_block(0, ten);

    // Every week timetable shows the block, even a class timetable of no class.
    for (int kind : {view_class, view_staff, view_room}) {
        show(kind, 2);
        const GridDrawing drawing = draw();
        ASSERT_EQ(tags(drawing), QStringList{QString::number(block)}) << kind;
        EXPECT_EQ(drawing.labels[0].caption, "SPÄRR");
        EXPECT_EQ(drawing.labels[0].colour, colour_value(150, 150, 150));
        EXPECT_EQ(drawing.labels[0].rect, (TwipsRect{tuesday_left, grid_top + 24 * slot, day_width, 12 * slot}));
    }
    show(view_class, 0);
    EXPECT_EQ(draw().labels.size(), 1u);
    EXPECT_EQ(s.timetable.lesson_table[block][col_display_marks], 0);

    // In weekly scheduling a block stands in every week of its week text,
    // a period or a range as well as one week.
    Settings& st = s.settings;
    st.weekly_mode = 1;
    st.start_week = 2434;
    st.end_week = 2450;
    st.period_count = 1;
    st.periods[1] = QStringLiteral("HT = 2436-2440");
    const struct {
        const char* weeks;
        int week;
        bool drawn;
    } cases[] = {{"2437", 2436, false}, {"2437", 2437, true}, {"2436-2438", 2438, true},
                 {"HT", 2438, true},    {"HT", 2441, false}};
    for (const auto& c : cases) {
        s.timetable.lesson_weeks[block] = QString::fromLatin1(c.weeks);
        s.view.current_week = static_cast<int16_t>(c.week);
        EXPECT_EQ(draw().labels.size(), c.drawn ? 1u : 0u) << c.weeks << " " << c.week;
    }
}

TEST_F(DrawingTest, WeekTextsAndExcludedWeeks) {
    Settings& st = s.settings;
    st.start_week = 2434;
    st.end_week = 2450;
    const int weekly = add(1, "001X", "", "", 45, monday, eight);
    s.timetable.lesson_weeks[weekly] = QStringLiteral("2436-2438 2440");
    add(2, "001X", "", "", 45, monday, ten);
    add_block(tuesday, ten);

    struct Case {
        int weekly_mode;
        int week;
        const char* excluded;
        QStringList tags;
    } const cases[] = {
        {0, 2439, "", {"1", "2", "3"}},     // weeks count only in weekly scheduling
        {1, 2439, "", {"2", "3"}},
        {1, 2440, "", {"1", "2", "3"}},
        {1, 2440, " 2440 ", {"3"}},         // an excluded week holds no lesson, only blocks
        {0, 2440, " 2440 ", {"3"}},
    };
    for (const Case& c : cases) {
        st.weekly_mode = static_cast<int16_t>(c.weekly_mode);
        st.excluded_weeks = QString::fromLatin1(c.excluded);
        s.view.current_week = static_cast<int16_t>(c.week);
        EXPECT_EQ(tags(draw()), c.tags) << c.weekly_mode << " " << c.week << " " << c.excluded;
    }
}

TEST_F(DrawingTest, HiddenSubjectsAndLayers) {
    Timetable& t = s.timetable;
    t.subject_no_collision_check[2] = 1;
    t.subject_kinds[3] = -1;
    t.student_count = 1;
    t.student_table[1] = {QStringLiteral("Anna Berg"), QStringLiteral("AAAA"), QStringLiteral("1A")};
    s.view.added_students_ticked = true;
    add(1, "001X", "", "", 45, monday, eight);
    add(2, "001X", "", "", 45, monday, eight);
    add(3, "001X", "", "", 45, monday, eight);
    add(1, "001X", "", "", 45, monday, eight);
    const int with_student = add(2, "003X", "", "", 45, monday, eight);
    t.lesson_added_students[with_student] = QStringLiteral("AAAA");
    add(2, "001X", "", "", 45, monday, eight);

    // One panel: unchecked subjects behind, lessons shown for a student in front, "<AT" furthest back.
    GridDrawing drawing = draw();
    EXPECT_EQ(tags(drawing), (QStringList{"1", "2", "3", "4", "5 ELEV", "6"}));
    EXPECT_EQ(stacking_order(drawing.labels), (std::vector<int>{2, 5, 1, 0, 3, 4}));

    // While hide_unchecked_subjects is ticked the unchecked subjects are not drawn.
    input.hide_unchecked_subjects = true;
    EXPECT_EQ(tags(draw()), (QStringList{"1", "3", "4"}));
    input.hide_unchecked_subjects = false;

    // The split view sends both kinds behind, and the lower panel's own labels stay where they are.
    s.view.split_view_state = 1;
    s.view.lower = s.view.upper;
    input.lower = input.upper;
    drawing = draw();
    EXPECT_EQ(tags(drawing), (QStringList{"1", "2", "3", "4", "5 ELEV", "6", "U1", "U2", "U3", "U4", "U5", "U6"}));
    EXPECT_EQ(stacking_order(drawing.labels), (std::vector<int>{5, 4, 2, 1, 0, 3, 6, 7, 8, 9, 10, 11}));
}

TEST_F(DrawingTest, LowerPanelInTheSplitView) {
    add(1, "001X003X", "001X", "001X", 45, monday, eight);
    const int block = add_block(tuesday, ten);
    s.view.split_view_state = 2;
    show(view_staff, 1);
    s.view.lower = s.view.upper;
    show(view_class, 3);
    input.lower = input.upper;
    input.lower.top = 5000;
    input.lower.height = 4300;
    s.view.work_unit_names_ticked = true;
    s.settings.work_unit_count = 1;
    s.settings.work_units[1] = {QStringLiteral("ÅK12"), QStringLiteral("1A 2A")};

    const GridDrawing drawing = draw();
    ASSERT_TRUE(drawing.lower_drawn);
    EXPECT_EQ(tags(drawing), (QStringList{"1", "2", "U1", "2"}));
    EXPECT_EQ(drawing.labels[0].caption, "MA\r\nAB\r\n101");
    EXPECT_EQ(drawing.labels[2].caption, "MA\r\n1A..\r\n101");  // no work-unit name below
    EXPECT_EQ(drawing.labels[2].rect.top, 4995);
    EXPECT_EQ(drawing.labels[3].Tag, QString::number(block));
    EXPECT_NEAR(drawing.lower.columns[0].left, 921.6, 1e-9);
    EXPECT_NEAR(drawing.lower.columns[0].width, 1259.52, 1e-9);
    EXPECT_EQ(drawing.lower.columns[0].top, 5000);
    EXPECT_EQ(drawing.lower.columns[0].height, 4300);
    EXPECT_EQ(s.view.labels_in_use, 4);
    EXPECT_EQ(s.timetable.lesson_table[1][col_display_marks], 3);
    EXPECT_TRUE(drawing.added_students_label.isEmpty());

    // A student timetable is never drawn below; in weekly scheduling with the
    // all-weeks overview ticked the strip takes the lower panel's place.
    s.view.lower.view_kind = view_student;
    EXPECT_EQ(tags(draw()), (QStringList{"1", "2"}));
    s.view.split_view_state = 1;
    s.view.view_kind = view_class;
    s.settings.weekly_mode = 1;
    input.all_weeks_overview = true;
    const GridDrawing strip = draw();
    EXPECT_TRUE(strip.all_weeks_strip);
    EXPECT_FALSE(strip.lower_drawn);
}

TEST_F(DrawingTest, CrossTimetableColumns) {
    add(1, "001X", "002X", "002X", 45, monday, eight);  // class 1A, staff CD, room 1B
    add(2, "003X", "001X", "001X", 45, monday, ten);    // class 2A, staff AB, room 101
    add(3, "001X", "001X", "", 45, tuesday, eight);     // another day
    const int block = add_block(monday, 145);
    show(view_cross, 0, monday);
    cross_columns(input.upper, {"001XK", "001XP", "002XS"});

    const GridDrawing drawing = draw();
    const QString b = QString::number(block);
    EXPECT_EQ(tags(drawing), (QStringList{"1", b, "2", b, "1", b}));
    EXPECT_EQ(drawing.labels[0].caption, "MA\r\nCD\r\n1B");
    const double width = 870;  // 0.602 / 10 - 0.004 of the width, in whole pixels
    EXPECT_EQ(drawing.labels[2].rect.left, drawing.labels[3].rect.left);
    EXPECT_EQ(drawing.labels[2].rect.width, width);
    EXPECT_EQ(drawing.labels[4].rect.left, 2775);

    // A drawing begun with cancel_flag set shows the first column only, and clears the flag.
    s.cancel_flag = true;
    EXPECT_EQ(tags(draw()), (QStringList{"1", b}));
    EXPECT_FALSE(s.cancel_flag);

    // Headers of five or more characters are left-justified.
    input.upper.header_captions[1] = QStringLiteral("ABCDE");
    EXPECT_TRUE(draw().upper.header_left_aligned[1]);
    EXPECT_FALSE(draw().upper.header_left_aligned[0]);
}

TEST_F(DrawingTest, WeekCrossLayoutDrawsTheWholeWeekInDayBands) {
    Settings& st = s.settings;
    st.fixed_times_on = 1;
    s.view.week_cross_layout = 1;
    s.view.slot_height = static_cast<float>(slot / 5);
    s.view.marked_interval_start = 100;
    s.view.marked_interval_end = 120;
    add(1, "001X", "", "", 45, monday, eight);
    add(1, "001X", "", "", 45, tuesday, ten);
    show(view_cross, 0, monday);
    cross_columns(input.upper, {"001XK", "002XK"});

    const GridDrawing drawing = draw();
    ASSERT_EQ(tags(drawing), (QStringList{"1", "2"}));
    EXPECT_NEAR(drawing.labels[1].rect.top, grid_top + 24 * slot / 5 + 8865.0 / 5, 1e-3);
    ASSERT_EQ(drawing.upper.lines.size(), 10u);
    EXPECT_EQ(drawing.upper.lines[1].y, grid_top + 8865.0 / 5);
    EXPECT_TRUE(drawing.interval_cleared);
    EXPECT_EQ(s.view.marked_interval_start, 0);
}

TEST_F(DrawingTest, FixedTimeLinesStopAt240) {
    Settings& st = s.settings;
    st.fixed_times_on = 1;
    st.fixed_time_count = 40;
    for (int j = 1; j <= 40; ++j) st.fixed_times[j] = {QStringLiteral("8.00"), QStringLiteral("9.00")};
    st.fixed_times[1] = {QStringLiteral("8.20"), QStringLiteral("9.05")};
    GridDrawing drawing = draw();
    ASSERT_EQ(drawing.upper.lines.size(), 240u);  // 80 in each of the first three columns
    EXPECT_EQ(drawing.upper.lines[0], (FixedTimeLine{monday_left, monday_left + day_width, grid_top + 4 * slot}));
    EXPECT_EQ(drawing.upper.lines[1].y, grid_top + 13 * slot);
    EXPECT_EQ(drawing.upper.lines[239].x1, 3570);

    st.fixed_time_count = 1;
    input.upper.visible[1] = false;
    drawing = draw();
    EXPECT_EQ(drawing.upper.lines.size(), 8u);  // visible columns only
    EXPECT_TRUE(ts.dialogs.shown.isEmpty());
}

TEST_F(DrawingTest, LabelPoolLimit) {
    for (int i = 0; i < 401; ++i) add(1, "001X", "", "", 45, monday, eight);
    add_block(tuesday, ten);
    const QString lessons = QStringLiteral("Kan inte rita ut alla lektioner.");

    GridDrawing drawing = draw();
    EXPECT_EQ(drawing.labels.size(), 400u);
    EXPECT_EQ(s.view.labels_in_use, 400);
    ASSERT_EQ(ts.dialogs.messages().size(), 2);
    EXPECT_EQ(ts.dialogs.messages()[0].text, lessons);
    EXPECT_EQ(ts.dialogs.messages()[0].icon, MessageIcon::Exclamation);
    EXPECT_EQ(ts.dialogs.messages()[1].text, "Kan inte rita spärrmarkeringar.");

    // The cross timetable's message names the remedy and stops the column loop.
    ts.dialogs.clear();
    show(view_cross, 0, monday);
    cross_columns(input.upper, {"001XK", "002XK"});
    drawing = draw();
    EXPECT_EQ(drawing.labels.size(), 400u);
    ASSERT_EQ(ts.dialogs.messages().size(), 1);
    EXPECT_EQ(ts.dialogs.messages()[0].text,
              "Kan inte rita ut alla lektioner.\r\nMinska ev antalet klasser etc i tvärschemat.");
    EXPECT_EQ(ts.dialogs.messages()[0].title, "Visa tvärschema");
    EXPECT_FALSE(s.cancel_flag);

    // With the pool full from the upper panel the lower one reports at its first lesson and first block.
    ts.dialogs.clear();
    show(view_class, 1);
    s.view.split_view_state = 1;
    s.view.lower = s.view.upper;
    input.lower = input.upper;
    draw();
    EXPECT_EQ(ts.dialogs.count(lessons), 2);
    EXPECT_EQ(ts.dialogs.count(QStringLiteral("Kan inte rita ut alla spärrmarkeringar.")), 1);
}

TEST_F(DrawingTest, WithoutLessonsOnlyTheUpperColumnsAreLaidOut) {
    s.view.split_view_state = 1;
    s.view.labels_in_use = 7;
    const GridDrawing drawing = draw();
    EXPECT_FALSE(drawing.lessons_drawn);
    EXPECT_FALSE(drawing.lower_drawn);
    EXPECT_TRUE(drawing.labels.empty());
    EXPECT_EQ(drawing.upper.columns[4].width, 0.082f * 15360.0);
    EXPECT_EQ(s.view.labels_in_use, 0);
}

}  // namespace
