#include "editing/list_changes.h"
#include "grid/navigation.h"
#include "grid/recent_lists.h"
#include "grid/list_boxes.h"
#include "mainwindow/main_window.h"
#include "model/entity_lists.h"
#include "model/lessons.h"
#include "overview/overview_list.h"
#include "placement_rules/collision_check.h"
#include "placement_rules/undo_store.h"
#include "support/test_session.h"

#include <QComboBox>
#include <QStringList>
#include <gtest/gtest.h>
#include <algorithm>

namespace {

const QString subject_lines = "MA Matematik\r\nFY\r\nSV\r\nEN\r\nMENT  <EU>\r\n";
const QString class_lines = "6A\r\n7A\r\n7B\r\n8A\r\n";
const QString staff_lines = "AB\r\nBB\r\nCD\r\nEF\r\n";
const QString room_lines = "R1\r\nR2\r\nR3\r\nR4\r\n";

QString lines(const QStringList& entries) { return entries.join("\r\n") + "\r\n"; }

// Lists with an unused entry each (FY, 6A, BB, R4), five lessons (one a
// block) and the work unit AK7 of 7A and 7B.
struct ListChangeTest : ::testing::Test {
    TestSession ts;
    Session& session = ts.session;
    Timetable& t = session.timetable;
    Settings& s = session.settings;
    QStringList headings;
    QStringList view_hooks;

    ListChangeTest() {
        set_list_texts(session, subject_lines, class_lines, staff_lines, room_lines);
        t.subject_designations[block_subject] = "SPÄRR";
        s.work_units[1] = {"AK7", "7A 7B"};
        s.work_unit_count = 1;
        add_lesson(1, "002X003X", "001X", "001X");  // MA 7A 7B AB R1
        add_lesson(3, "004X", "003X004X", "003X");  // SV 8A CD EF R3
        add_lesson(4, "003X", "004X", "000X");      // EN 7B EF
        add_lesson(block_subject, "000X", "000X", "000X");
        add_lesson(1, "000X", "001X", "002X");  // MA AB R2
        session.overview.show_overview_list = [this] { headings << session.overview_list.heading; };
        session.main_window.end_split_view = [this] { view_hooks << "end_split_view"; };
        session.main_window.set_view_kind_text = [this](const QString& text) { view_hooks << text; };
    }

    void add_lesson(int subject, const char* classes, const char* staff, const char* rooms) {
        const int n = ++t.lesson_count;
        t.lesson_table[n][col_subject] = static_cast<int16_t>(subject);
        t.lesson_classes[n] = classes;
        t.lesson_staff[n] = staff;
        t.lesson_rooms[n] = rooms;
    }

    // Every lesson by the designations it names.
    QStringList named_lessons() const {
        QStringList named;
        for (int i = 1; i <= t.lesson_count; ++i)
            named << t.subject_designations[t.lesson_table[i][col_subject]] + " | " + list_lesson_classes(t, i) +
                         " | " + list_lesson_staff(t, i) + " | " + list_lesson_rooms(t, i);
        return named;
    }
    QList<int> marked_lessons() const {
        QList<int> marked;
        for (int i = 1; i <= t.lesson_count; ++i)
            if (t.listing_marks[i] == 4) marked << i;
        return marked;
    }

    void add_staff_post(const QString& signature, const QString& subject, const QString& class_key) {
        t.staff_posts.add_row(QStringList{"", signature, subject, class_key, "40", "", class_key, signature});
    }
    void add_subject_post(const QString& subject, const QString& class_key) {
        t.subject_posts.add_row(QStringList{"", subject, class_key, "40", "", "", "", "", class_key, subject});
    }
};

TEST_F(ListChangeTest, ReorderingKeepsEveryLessonsDesignations) {
    const struct {
        const char* caption;
        QString EntityLists::*text;
    } kinds[] = {
        {"Ämneslista", &EntityLists::subject_list_text},
        {"Klasslista", &EntityLists::class_list_text},
        {"Personallista", &EntityLists::staff_list_text},
        {"Salslista", &EntityLists::room_list_text},
    };
    QStringList redrawn;
    const QStringList before = named_lessons();
    for (const auto& kind : kinds) {
        session.main_window.display = [&redrawn, &kind] { redrawn << kind.caption; };
        QStringList entries = (t.*kind.text).split("\r\n", Qt::SkipEmptyParts);
        std::reverse(entries.begin(), entries.end());
        const QString reversed = lines(entries);
        EXPECT_EQ(apply_list_changes(session, kind.caption, reversed), (ListChangeOutcome{reversed, false}));
        EXPECT_EQ(t.*kind.text, reversed) << kind.caption;
        EXPECT_EQ(named_lessons(), before) << kind.caption;
    }
    EXPECT_TRUE(ts.dialogs.shown.isEmpty());
    EXPECT_TRUE(session.modified);
    // Of the four, only a staff list change redraws the main window.
    EXPECT_EQ(redrawn, QStringList{"Personallista"});
    // The indexes did change: MA is now subject 5, and 7A 7B are classes 3 and 2.
    EXPECT_EQ(t.lesson_table[1][col_subject], 5);
    EXPECT_EQ(t.lesson_classes[1], "003X002X");
    EXPECT_EQ(t.lesson_table[4][col_subject], block_subject);
    EXPECT_EQ(t.lesson_classes[4], "000X");
}

// What the editor holds is stored as the list file gives it back, and the
// allocation's posts follow a new order at once, so that the first save is
// like every later one.
TEST_F(ListChangeTest, TheListIsStoredAsItReadsBackAndThePostsFollowItsOrder) {
    add_subject_post("SV", "8A");
    add_subject_post("MA", "7A");
    add_staff_post("AB", "SV", "8A");
    add_staff_post("AB", "MA", "7A");
    const QString typed = "  SV \r\n\r\nMA Matematik\r\n   \r\nFY\r\nEN\r\nMENT  <EU>";
    const QString stored = "SV\r\nMA Matematik\r\nFY\r\nEN\r\nMENT  <EU>\r\n";
    EXPECT_EQ(apply_list_changes(session, "Ämneslista", typed), (ListChangeOutcome{stored, false}));
    EXPECT_EQ(t.subject_list_text, stored);
    EXPECT_EQ(t.subject_posts.cell(1, subject_post_subject), "SV");
    EXPECT_EQ(t.subject_posts.cell(2, subject_post_subject), "MA");
    EXPECT_EQ(t.staff_posts.cell(1, staff_post_subject), "SV");

    // Back in the old order, the posts follow again.
    apply_list_changes(session, "Ämneslista", subject_lines);
    EXPECT_EQ(t.subject_posts.cell(1, subject_post_subject), "MA");
    EXPECT_EQ(t.staff_posts.cell(1, staff_post_subject), "MA");
}

// A changed case or a comma for a blank changes no key; an unused entry may
// go or be renamed, and the entries after it move up.
TEST_F(ListChangeTest, UnusedRemovalsRemapTheLaterIndexes) {
    const QStringList before = named_lessons();
    const struct {
        const char* caption;
        QString edited;
    } cases[] = {
        {"Ämneslista", "ma,Matematik\r\nfy\r\nsv\r\nen\r\nment  <EU>\r\n"},
        {"Ämneslista", "MA\r\nSV\r\nEN\r\nMENT  <EU>\r\n"},
        {"Klasslista", "7A\r\n7B\r\n8A\r\n"},
        {"Personallista", "AB\r\nBX\r\nCD\r\nEF\r\n"},
        {"Salslista", "R1\r\nR2\r\nR3\r\n"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(apply_list_changes(session, c.caption, c.edited).text, c.edited);
        EXPECT_EQ(named_lessons(), before) << c.edited.toStdString();
    }
    EXPECT_TRUE(ts.dialogs.shown.isEmpty());
    EXPECT_EQ(t.lesson_table[2][col_subject], 2);  // SV was 3
    EXPECT_EQ(t.lesson_classes[1], "001X002X");     // 7A 7B were 2 and 3
}

TEST_F(ListChangeTest, ADuplicateLineIsReportedAndLessonsTakeTheFirst) {
    apply_list_changes(session, "Ämneslista", subject_lines + "MA\r\n");
    EXPECT_EQ(ts.dialogs.count("Beteckningen MA är använd flera gånger i ämneslistan."), 1);
    t.lesson_table[5][col_subject] = 6;  // the second MA
    apply_list_changes(session, "Ämneslista", "SV\r\nMA\r\nEN\r\nFY\r\nMENT\r\nMA\r\n");
    EXPECT_EQ(t.lesson_table[1][col_subject], 2);
    EXPECT_EQ(t.lesson_table[5][col_subject], 2);
}

// A designation with a character that the timetable's files have no byte for
// would be saved as "?" and could read back as another one, and a subject
// named "SPÄRR", the lesson file's word for a block, would come back as
// blocks: the change is refused and the editor keeps the text to be put
// right. Such a character in the text after the designation is saved as "?"
// and said so when saving; "SPÄRR" names any other entry freely.
TEST_F(ListChangeTest, ADesignationTheFilesCannotHoldIsRefused) {
    const QString unstorable =
        "Beteckningen 7Ł har tecken som inte kan sparas i schemats filer: Ł\r\nVälj en annan beteckning.";
    const QString block_word =
        "Beteckningen SPÄRR står för en spärr i schemafilen och kan inte användas för ett ämne.\r\nVälj en annan "
        "beteckning.";
    const struct {
        const char* caption;
        QString list;
        QString line;
        QString message;
        const char* title;
    } cases[] = {
        {"Klasslista", class_lines, "7Ł Klass", unstorable, "Redigera klasslista"},
        {"Klasslista", class_lines, "7Ł,Klass", unstorable, "Redigera klasslista"},
        {"Klasslista", class_lines, "7Ł\tKlass", unstorable, "Redigera klasslista"},
        {"Ämneslista", subject_lines, "SPÄRR Spärrtid", block_word, "Redigera ämneslista"},
        {"Ämneslista", subject_lines, "spärr", block_word, "Redigera ämneslista"},
        {"Ämneslista", subject_lines, "Spärr,x", block_word, "Redigera ämneslista"},
    };
    const Timetable before = t;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line.toStdString());
        ts.dialogs.clear();
        const QString edited = c.list + c.line + "\r\n";
        EXPECT_EQ(apply_list_changes(session, c.caption, edited), (ListChangeOutcome{edited, true}));
        ASSERT_EQ(ts.dialogs.shown.size(), 1);
        EXPECT_EQ(ts.dialogs.shown[0].text, c.message);
        EXPECT_EQ(ts.dialogs.shown[0].title, c.title);
        EXPECT_TRUE(t == before);
    }
    ts.dialogs.clear();
    EXPECT_FALSE(apply_list_changes(session, "Klasslista", class_lines + "9A Łódź-resan\r\nSPÄRR\r\n").changed);
    EXPECT_TRUE(ts.dialogs.shown.isEmpty());
    EXPECT_EQ(t.class_count, 6);
}

// A line that begins with a comma names no designation: its entry, chosen in
// the main window, would give lessons that a lesson file cannot name (a
// subject's file no longer opens, a class is left out). The change is refused.
TEST_F(ListChangeTest, ALineWithoutADesignationIsRefused) {
    const Timetable before = t;
    for (const char* caption : {"Ämneslista", "Klasslista", "Personallista", "Salslista"}) {
        ts.dialogs.clear();
        const QString edited = QStringLiteral("MA\r\n, Extra\r\n");
        EXPECT_EQ(apply_list_changes(session, caption, edited), (ListChangeOutcome{edited, true})) << caption;
        ASSERT_EQ(ts.dialogs.shown.size(), 1) << caption;
        EXPECT_EQ(ts.dialogs.shown[0].text,
                  "Raden , Extra saknar beteckning. Skriv beteckningen först på raden, följd av ett mellanslag.");
        EXPECT_TRUE(t == before) << caption;
    }
}

// The lessons that use a removed (or renamed) designation are listed under
// the kind's heading; the list and the lessons stay as they were.
TEST_F(ListChangeTest, ARemovalInUseIsRefused) {
    const struct {
        const char* caption;
        QString edited;
        QList<int> marked;
        const char* message;
        const char* title;
        const char* heading;
    } cases[] = {
        {"Ämneslista", "MA\r\nFY\r\nSVE\r\nEN\r\nMENT\r\n", {2},
         "Använd ämnesbeteckning SV har tagits bort!\r\nSe Översikten. Tidigare ämneslista återställs.\r\n"
         "Ändring av ämnesbeteckning görs genom högerklick på lektion.",
         "Redigera ämneslista", "Borttagna men återställda ämnesbeteckningar"},
        {"Verksamhetslista", "FY\r\nEN\r\nMENT\r\n", {1, 2, 5},
         "Använda ämnesbeteckningar MA... har tagits bort!\r\nSe Översikten. Tidigare ämneslista återställs.\r\n"
         "Ändring av ämnesbeteckning görs genom högerklick på lektion.",
         "Redigera ämneslista", "Borttagna men återställda ämnesbeteckningar"},
        {"Personallista", "AB\r\nBB\r\nCD\r\n", {2, 3},
         "Använd signatur EF har tagits bort!\r\nSe Översikten. Tidigare personallista återställs.",
         "Redigera personallista", "Borttagna men återställda signaturer"},
        {"Klasslista", "6A\r\n7A\r\n8A\r\n", {1, 3},
         "Använd klassbeteckning 7B har tagits bort!\r\nSe Översikten. Tidigare klasslista återställs.",
         "Redigera klasslista", "Borttagna men återställda klassbeteckningar"},
        {"Platslista", "R3\r\nR4\r\n", {1, 5},
         "Använda beteckningar R1... har tagits bort!\r\nSe Översikten. Tidigare lista återställs.",
         "Redigera salar/platser", "Borttagna men återställda sals-/platsbeteckningar"},
    };
    const Timetable before = t;
    for (const auto& c : cases) {
        ts.dialogs.clear();
        headings.clear();
        EXPECT_EQ(apply_list_changes(session, c.caption, c.edited).changed, false);
        EXPECT_EQ(marked_lessons(), c.marked) << c.caption;
        EXPECT_EQ(headings, QStringList{c.heading});
        EXPECT_EQ(session.view.overview_list_kind, requested_listing_kind);
        ASSERT_EQ(ts.dialogs.shown.size(), 1) << c.caption;
        EXPECT_EQ(ts.dialogs.shown[0].text, c.message);
        EXPECT_EQ(ts.dialogs.shown[0].title, c.title);
        EXPECT_EQ(ts.dialogs.shown[0].icon, MessageIcon::Exclamation);
        t.listing_marks = before.listing_marks;
        EXPECT_TRUE(t == before) << c.caption;
    }
    EXPECT_TRUE(ts.windows.calls.isEmpty());
    EXPECT_TRUE(session.modified);
}

// The allocation names a subject and a staff member where it shows them, on
// the first of their posts, and classes in its class keys; rooms never.
TEST_F(ListChangeTest, TheAllocationRefusesWhatItUses) {
    // A subject that only staff posts name may go (and come back).
    add_staff_post("BB", "FY", "8A");
    const QString without_fy = "MA\r\nSV\r\nEN\r\nMENT  <EU>\r\n";
    EXPECT_EQ(apply_list_changes(session, "Ämneslista", without_fy), (ListChangeOutcome{without_fy, false}));
    EXPECT_EQ(apply_list_changes(session, "Ämneslista", subject_lines).text, subject_lines);
    add_subject_post("EN", "6A 7A");
    add_subject_post("FY", "6A");

    const struct {
        const char* caption;
        QString EntityLists::*text;
        QString edited;
        const char* message;
        const char* title;
    } cases[] = {
        {"Ämneslista", &EntityLists::subject_list_text, "MA\r\nSV\r\nEN\r\nMENT\r\n",
         "I tjänstefördelningen använd ämnesbeteckning FY har tagits bort! Tidigare ämneslista återställs. "
         "Ändring av ämnesbeteckning görs genom högerklick på lektion.",
         "Redigera ämneslista"},
        {"Personallista", &EntityLists::staff_list_text, "AB\r\nCD\r\nEF\r\n",
         "I tjänstefördelningen använd signatur BB har tagits bort! Tidigare signaturlista återställs.",
         "Redigera signaturlista"},
        {"Klasslista", &EntityLists::class_list_text, "7A\r\n7B\r\n8A\r\n",
         "I tjänstefördelningen använd klassbeteckning 6A har tagits bort! Tidigare klasslista återställs.",
         "Redigera klasslista"},
    };
    for (const auto& c : cases) {
        ts.dialogs.clear();
        ts.windows.calls.clear();
        const Timetable before = t;
        const Settings settings_before = s;
        const QString stored = t.*c.text;
        // The editor gets the stored list back and counts it as changed.
        EXPECT_EQ(apply_list_changes(session, c.caption, c.edited), (ListChangeOutcome{stored, true}));
        ASSERT_EQ(ts.dialogs.messages().size(), 1) << c.caption;
        EXPECT_EQ(ts.dialogs.shown[0].text, c.message);
        EXPECT_EQ(ts.dialogs.shown[0].title, c.title);
        EXPECT_TRUE(t == before) << c.caption;
        EXPECT_TRUE(s == settings_before) << c.caption;
        EXPECT_TRUE(ts.windows.calls.isEmpty());
        // Applying that text again finds nothing changed.
        EXPECT_EQ(apply_list_changes(session, c.caption, stored), (ListChangeOutcome{stored, false}));
        EXPECT_EQ(ts.windows.calls.size(), 2);
    }

    // Rooms are never looked up in the allocation, not even where it shows one.
    add_subject_post("R4", "R4");
    add_staff_post("R4", "R4", "R4");
    const QString without_r4 = "R1\r\nR2\r\nR3\r\n";
    EXPECT_EQ(apply_list_changes(session, "Salslista", without_r4), (ListChangeOutcome{without_r4, false}));
}

// Removed classes leave the class keys that name other classes as well;
// a work unit asks first.
TEST_F(ListChangeTest, RemovedClassesLeaveUnitsAndKeys) {
    s.work_units[2] = {"U6", "6A,7A"};
    s.work_unit_count = 2;
    add_subject_post("MA", "6A 7A");
    add_staff_post("AB", "MA", "  7A 6A ");
    ts.dialogs.answers = {Answer::Ok};
    const QString without_6a = "7A\r\n7B\r\n8A\r\n";
    EXPECT_EQ(apply_list_changes(session, "Klasslista", without_6a), (ListChangeOutcome{without_6a, false}));
    ASSERT_EQ(ts.dialogs.shown.size(), 1);
    EXPECT_EQ(ts.dialogs.shown[0].text, "Borttagen klass 6A ingår i arbetsenhet U6. Vill du ta bort klassen?");
    EXPECT_EQ(ts.dialogs.shown[0].title, "Redigera klasslista");
    EXPECT_EQ(ts.dialogs.shown[0].buttons, QuestionButtons::OkCancel);
    EXPECT_EQ(ts.dialogs.shown[0].icon, MessageIcon::Exclamation);
    EXPECT_EQ(s.work_units[1].members, "7A 7B");
    EXPECT_EQ(s.work_units[2].members, "7A");
    EXPECT_EQ(t.subject_posts.cell(1, subject_post_class_key), "7A");
    EXPECT_EQ(t.staff_posts.cell(1, staff_post_class_key), "7A");
}

// A post of several classes that would keep none of them refuses the change
// as a post of one removed class does, named by its first removed class.
TEST_F(ListChangeTest, APostThatWouldKeepNoneOfItsClassesRefusesTheChange) {
    // 6A and 9A: two classes that no lesson names.
    const QString with_9a = class_lines + "9A\r\n";
    ASSERT_EQ(apply_list_changes(session, "Klasslista", with_9a), (ListChangeOutcome{with_9a, false}));
    add_subject_post("MA", "6A 9A");
    add_staff_post("AB", "MA", "9A 6A");
    ts.dialogs.clear();
    const Timetable before = t;
    EXPECT_EQ(apply_list_changes(session, "Klasslista", "7A\r\n7B\r\n8A\r\n"), (ListChangeOutcome{with_9a, true}));
    ASSERT_EQ(ts.dialogs.shown.size(), 1);
    EXPECT_EQ(ts.dialogs.shown[0].text,
              "I tjänstefördelningen använd klassbeteckning 6A har tagits bort! Tidigare klasslista återställs.");
    EXPECT_TRUE(t == before);
}

// A refused class change leaves the work units and the posts as they were,
// also those rewritten before the refusal.
TEST_F(ListChangeTest, ARefusedClassChangeLeavesTheAllocationWhole) {
    s.work_units[2] = {"U6", "6A 7A"};
    s.work_unit_count = 2;
    add_subject_post("MA", "6A 7A");
    add_staff_post("AB", "MA", "6A 7A");
    add_staff_post("CD", "SV", "6A");
    const Timetable before = t;
    const Settings settings_before = s;
    const QString without_6a = "7A\r\n7B\r\n8A\r\n";

    // Cancel at the work unit.
    ts.dialogs.answers = {Answer::Cancel};
    EXPECT_EQ(apply_list_changes(session, "Klasslista", without_6a), (ListChangeOutcome{class_lines, true}));
    ASSERT_EQ(ts.dialogs.shown.size(), 2);
    EXPECT_EQ(ts.dialogs.shown[1].text, "Klasslistan, även ev. andra nu borttagna klasser, återställs.");
    EXPECT_EQ(ts.dialogs.shown[1].title, "Redigera klasslista");
    EXPECT_EQ(ts.dialogs.shown[1].icon, MessageIcon::Information);
    EXPECT_TRUE(t == before);
    EXPECT_TRUE(s == settings_before);

    // OK at the unit, then the staff post of 6A alone refuses.
    ts.dialogs.clear();
    ts.dialogs.answers = {Answer::Ok};
    EXPECT_EQ(apply_list_changes(session, "Klasslista", without_6a), (ListChangeOutcome{class_lines, true}));
    EXPECT_EQ(ts.dialogs.shown.last().text,
              "I tjänstefördelningen använd klassbeteckning 6A har tagits bort! Tidigare klasslista återställs.");
    EXPECT_TRUE(t == before);
    EXPECT_TRUE(s == settings_before);
    EXPECT_TRUE(ts.windows.calls.isEmpty());
}

TEST_F(ListChangeTest, AnUnchangedTextStillRunsTheClosingSteps) {
    bool undo_available = true;
    session.main_window.set_undo_available = [&undo_available](bool on) { undo_available = on; };
    push_undo(session, 1, undo_moved, 1);
    t.listing_marks[2] = 4;
    EXPECT_EQ(apply_list_changes(session, "Salslista", room_lines), (ListChangeOutcome{room_lines, false}));
    EXPECT_FALSE(session.modified);
    EXPECT_EQ(undo_entry_count(t), 0);
    EXPECT_FALSE(undo_available);
    EXPECT_EQ(t.listing_marks[2], 0);
    EXPECT_EQ(ts.windows.calls, (QStringList{"unload_lesson_dialog", "unload_bulk_dialog"}));

    // A cross timetable on screen gives way to the class timetables.
    const struct {
        int16_t upper, lower, split, active;
        QStringList hooks;
    } views[] = {
        {view_cross, view_none, 0, view_cross, {"Klasser"}},
        {view_class, view_cross, 2, view_cross, {"end_split_view", "Klasser"}},
        {view_cross, view_class, 2, view_class, {"end_split_view"}},
        {view_class, view_cross, 0, view_class, {}},
        {view_staff, view_class, 1, view_staff, {}},
    };
    for (const auto& v : views) {
        view_hooks.clear();
        session.view.upper.view_kind = v.upper;
        session.view.lower.view_kind = v.lower;
        session.view.split_view_state = v.split;
        session.view.view_kind = v.active;
        apply_list_changes(session, "Klasslista", class_lines);
        EXPECT_EQ(view_hooks, v.hooks) << v.upper << " " << v.lower << " " << v.split;
    }
}

// The passive panel of the split view keeps the entry its caption names when
// the list moves it to another index, and the split view ends when it is gone.
TEST_F(ListChangeTest, ThePassivePanelKeepsItsEntryThroughAChangedList) {
    const struct {
        int16_t kind;
        int16_t ViewSelection::*index;
        const char* shown;
        int16_t before, after;
        const char* caption;
        QString edited;
        QStringList hooks;
    } cases[] = {
        {view_class, &ViewSelection::class_, "7B", 3, 2, "Klasslista", lines({"8A", "7B", "7A", "6A"}), {}},
        {view_staff, &ViewSelection::staff, "CD", 3, 2, "Personallista", lines({"AB", "CD", "EF"}), {}},
        {view_room, &ViewSelection::room, "R4", 4, 4, "Salslista", lines({"R1", "R2", "R3"}), {"end_split_view"}},
    };
    for (const auto& c : cases) {
        set_list_texts(session, subject_lines, class_lines, staff_lines, room_lines);
        view_hooks.clear();
        ViewState& view = session.view;
        view.split_view_state = 2;
        view.view_kind = view.lower.view_kind = view_class;
        view.upper = {};
        view.upper.view_kind = c.kind;
        view.upper.object_text = c.shown;
        view.upper.*c.index = c.before;
        apply_list_changes(session, c.caption, c.edited);
        EXPECT_EQ(view.upper.*c.index, c.after) << c.shown;
        EXPECT_EQ(view_hooks, c.hooks) << c.shown;
    }
}

// The recent classes and staff members are held by index: they follow their
// entries to a new index, and an entry gone from the list leaves them.
TEST_F(ListChangeTest, TheRecentListsKeepTheirEntriesThroughAChangedList) {
    const auto recent = [this](const QString& codes, int kind) {
        QStringList names;
        for (int k = 0; k < recent_code_limit && recent_code_entry(codes, k) > 0; ++k)
            names << entity_designation(t, kind, recent_code_entry(codes, k));
        return names;
    };
    ViewState& view = session.view;
    view.recent_class_codes = "001X004X003X";  // 6A 8A 7B
    view.recent_staff_codes = "002X003X";      // BB CD
    apply_list_changes(session, "Klasslista", lines({"7A", "7B", "7C", "8A"}));
    EXPECT_EQ(recent(view.recent_class_codes, view_class), (QStringList{"8A", "7B"}));
    apply_list_changes(session, "Personallista", lines({"CD", "AB", "BB", "EF"}));
    EXPECT_EQ(recent(view.recent_staff_codes, view_staff), (QStringList{"BB", "CD"}));
    // A refused change leaves them as they were.
    apply_list_changes(session, "Personallista", lines({"AB"}));
    EXPECT_EQ(recent(view.recent_staff_codes, view_staff), (QStringList{"BB", "CD"}));
    EXPECT_EQ(recent(view.recent_class_codes, view_class), (QStringList{"8A", "7B"}));
}

// The main window's own view-kind box takes the class timetables.
TEST(ListChangeWindowTest, ACrossTimetableGivesWayToTheClasses) {
    TestSession ts;
    set_list_texts(ts.session, "MA\r\n", "7A\r\n7B\r\n", "AB\r\n", "");
    MainWindow window(ts.session, QSizeF(15360, 11520));
    window.view_kind_box->setCurrentText("7A 7B");
    ASSERT_EQ(ts.session.view.view_kind, view_cross);
    apply_list_changes(ts.session, "Klasslista", ts.session.timetable.class_list_text);
    EXPECT_EQ(ts.session.view.view_kind, view_class);
    EXPECT_EQ(window.view_kind_box->currentText(), "Klasser");
}

}  // namespace
