/*
 * Tests the helpers behind the view kind and object boxes. They read the view kind text and build
 * the cross timetable's columns from a list of designations. They fill the object box for each
 * view kind, find an entry by its text and decide which list choices rebuild the overview.
 * SchoolSession supplies the classes, staff and rooms named above the tests. Several helpers also
 * set the current class, day or student as they fill a box.
 */
#include "grid/view_kind.h"
#include "mainwindow/school_session.h"

#include <gtest/gtest.h>

namespace {

// Keeps only the captions, so a whole column list compares in one expectation.
QStringList captions(const std::vector<HeaderColumn>& columns) {
    QStringList result;
    for (const HeaderColumn& c : columns) result << c.caption;
    return result;
}

// The count is raised first, so students fill rows from 1. The fields are name, key and class
// designation.
void add_student(Timetable& t, const char* name, const char* key, const char* class_designation) {
    t.student_table[++t.student_count] = {QString::fromUtf8(name), QString::fromLatin1(key),
                                          QString::fromLatin1(class_designation)};
}

}  // namespace

TEST(ViewKind, TextsOfTheViewKindBox) {
    struct Case {
        const char* text;
        const char* rooms_word;
        ViewKindText kind;
    } const cases[] = {
        {"klasser", "Salar", ViewKindText::Classes},  {"Klasser", "Salar", ViewKindText::Classes},
        {"KLASSER", "Salar", ViewKindText::Classes},  {"Klasser ", "Salar", ViewKindText::Cross},
        {"Personal", "Salar", ViewKindText::Staff},   {"salar", "Salar", ViewKindText::Rooms},
        {"Platser", "Platser", ViewKindText::Rooms},  {"Platser", "Salar", ViewKindText::Cross},
        {"Elever", "Salar", ViewKindText::Students},  {"Klass,er", "Salar", ViewKindText::Cross},
        {"", "Salar", ViewKindText::Cross},
    };
    // Matching ignores case but not spaces or extra characters. The rooms word comes from the
    // caller, so "Platser" means rooms only when that is the rooms word. Any text that matches
    // nothing, the empty one included, reads as Cross.
    for (const Case& c : cases)
        EXPECT_EQ(read_view_kind_text(QString::fromLatin1(c.text), QString::fromLatin1(c.rooms_word)), c.kind)
            << c.text;
}

// Classes 1A 1B 2A 3A 3B, staff AB CD 1A, rooms 101 1B.
TEST(ViewKind, CrossTimetableColumnsComeInListOrder) {
    SchoolSession ts;
    const Session& s = ts.session;
    // Columns follow the lists, not the text: classes first, then staff, then rooms. So "101 CD 3B
    // 2A" gives 2A, 3B, CD, 101.
    EXPECT_EQ(captions(cross_timetable_columns_of_text(s, QStringLiteral("101 CD 3B 2A"))),
              (QStringList{"2A", "3B", "CD", "101"}));
    // A designation that is a class, a staff member and a room takes a column of each.
    const auto columns = cross_timetable_columns_of_text(s, QStringLiteral("1B 1A"));
    EXPECT_EQ(captions(columns), (QStringList{"1A", "1B", "1A", "1B"}));
    // A tag is the entry's three-digit list index, then X and a letter for its list. 1A is third
    // in the staff list (003XP) and 1B second among the rooms (002XS).
    EXPECT_EQ(columns[2].tag, "003XP");
    EXPECT_EQ(columns[3].tag, "002XS");
    // Only whole designations count, so "3" matches no class.
    EXPECT_TRUE(cross_timetable_columns_of_text(s, QStringLiteral("3")).empty());
}

TEST(ViewKind, CrossTimetableOfWorkUnitsAndAtMost24Columns) {
    SchoolSession ts;
    Session& s = ts.session;
    s.settings.work_unit_count = 1;
    s.settings.work_units[1] = {QStringLiteral("ÅK3"), QStringLiteral("3A 3B")};
    // A work unit's name stands for the designations it lists.
    EXPECT_EQ(captions(cross_timetable_columns_of_text(s, QStringLiteral("ÅK3"))), (QStringList{"3A", "3B"}));

    QStringList names;
    for (int i = 1; i <= 30; ++i) names << QStringLiteral("K%1").arg(i);
    SchoolSession::set(s.timetable.class_designations, s.timetable.class_count, names);
    const auto columns = cross_timetable_columns_of_text(s, names.join(u' '));
    // With 30 classes only the first 24 get columns; the last is K24 with tag 024XK.
    ASSERT_EQ(columns.size(), 24u);
    EXPECT_EQ(columns[23].caption, "K24");
    EXPECT_EQ(columns[23].tag, "024XK");
}

TEST(ViewKind, ObjectBoxEntriesByKind) {
    SchoolSession ts;
    Session& s = ts.session;
    Timetable& t = s.timetable;

    ObjectBoxEntries box = choose_object_box_entries(s, view_class);
    EXPECT_EQ(box.entries, (QStringList{"1A", "1B", "2A", "3A", "3B"}));
    EXPECT_EQ(box.text, "1A");
    EXPECT_EQ(t.current_class, 1);
    t.current_staff = 2;
    EXPECT_EQ(choose_object_box_entries(s, view_staff).text, "CD");
    s.view.current_day = 0;
    s.settings.days_per_week = 7;
    box = choose_object_box_entries(s, view_cross);
    EXPECT_EQ(box.entries.size(), 7);
    EXPECT_EQ(box.text, "MÅN");
    // The cross view lists days_per_week day names and lifts a current day of 0 to 1, shown as
    // MÅN.
    EXPECT_EQ(s.view.current_day, 1);

    // Students named in lessons or group lists are listed, in student order.
    add_student(t, "Anna Berg", "AAAA", "3a");
    add_student(t, "Bo Ek", "BBBB", "1A");
    add_student(t, "Cecilia Ek", "CCCC", "1B");
    add_student(t, "Anna Berg", "DDDD", "3a");
    EXPECT_TRUE(choose_object_box_entries(s, view_student).entries.isEmpty());
    // With no lesson or group list naming a student, the list is empty and no student is current.
    EXPECT_EQ(s.view.current_student, 0);
    t.lesson_count = 2;
    t.lesson_removed_students[2] = QStringLiteral("DDDD");
    t.class_group_lists[1] = QStringLiteral("1B//CCCCAAAA");
    // Lesson 2 names DDDD and class 1's group list names CCCC and AAAA. The list of class 3 comes
    // after the empty entry of class 2 and is not read, so BBBB stays out. Entries keep student
    // order 1, 3, 4, and the two Anna Berg rows are told apart by item_data. The first student
    // becomes current, and its class 3a selects class 4, 3A, regardless of case.
    t.class_group_lists[3] = QStringLiteral("1A//BBBB");  // after an empty entry: not read
    box = choose_object_box_entries(s, view_student);
    EXPECT_EQ(box.entries, (QStringList{"3a Anna Berg", "1B Cecilia Ek", "3a Anna Berg"}));
    EXPECT_EQ(box.item_data, (QList<int>{1, 3, 4}));
    EXPECT_EQ(box.text, "3a Anna Berg");
    EXPECT_EQ(s.view.current_student, 1);
    EXPECT_EQ(t.current_class, 4);
}

TEST(ViewKind, ObjectBoxTextsFindTheirEntry) {
    SchoolSession ts;
    Session& s = ts.session;
    add_student(s.timetable, "Anna Berg", "AAAA", "3a");
    struct Case {
        int kind;
        const char* text;
        int index;
    } const cases[] = {
        {view_class, "3b", 5}, {view_class, "3", 0},    {view_staff, "cd", 2},  {view_room, "1B", 2},
        {view_cross, "tis", 2}, {view_cross, "LÖR", 0}, {view_student, "3A ANNA BERG", 1},
        {view_student, "3a Anna", 0}, {view_none, "1A", 0},
    };
    // Indexes count from 1 and ignore case. 0 means no whole match, so "3", "3a Anna" and LÖR find
    // nothing, and view_none finds nothing at all.
    for (const Case& c : cases)
        EXPECT_EQ(find_object_entry(s, c.kind, QString::fromUtf8(c.text)), c.index) << c.kind << " " << c.text;
}

TEST(ViewKind, ChoicesThatRebuildTheOverview) {
    struct Case {
        int kind;
        const char* list_kind;
        bool only_active;
        bool rebuilds;
    } const cases[] = {
        {view_class, "Vald klass", false, true},      {view_class, "Vald personal", false, false},
        {view_class, "Ej utlagda", false, false},     {view_class, "Ej utlagda", true, true},
        {view_staff, "Vald personal", false, true},   {view_room, "Vald plats", false, true},
        {view_cross, "Ej utlagda", false, true},      {view_cross, "Vald klass", true, false},
        {view_student, "Alla lektioner", false, true}, {view_student, "Alla pass", false, false},
    };
    // Only the listed pairs are pinned; for classes, "Ej utlagda" rebuilds only when only_active
    // is set.
    for (const Case& c : cases)
        EXPECT_EQ(object_choice_rebuilds_overview(c.kind, QString::fromUtf8(c.list_kind), c.only_active), c.rebuilds)
            << c.kind << " " << c.list_kind;
}
