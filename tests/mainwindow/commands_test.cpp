/*
 * Tests the command table and its dispatch. Commands are looked up by name with find_command, run
 * with run_command and checked with command_enabled, all against a SchoolSession. The constructor
 * hooks the main window's display to count redraws, and the session's dialogs and windows record
 * every message box, input and window call. The cases cover menu enabling and captions, toggle
 * switches, the order of the staff allocation's refusals, which window each command opens, the
 * bulk command's emptying of the undo list, and the toolbar's mapping of buttons to rows.
 */
#include "mainwindow/commands.h"

#include "help/context_help.h"
#include "mainwindow/school_session.h"
#include "placement_rules/undo_store.h"

#include <gtest/gtest.h>

namespace {

// The school of SchoolSession (classes, staff and rooms, no subjects), with
// the main window's redraws and the windows recorded.
struct CommandsTest : ::testing::Test {
    SchoolSession ts;
    Session& s = ts.session;
    // Counts main-window redraws; a test resets it before measuring.
    int displays = 0;

    // Installed in the constructor, so every redraw in every test is counted.
    CommandsTest() { s.main_window.display = [this] { ++displays; }; }

    void run(const char* name) {
        const CommandRow* row = find_command(QString::fromLatin1(name));
        // In a void helper, ASSERT_NE returns only from run: the failure is recorded and the test
        // goes on with its next step.
        ASSERT_NE(row, nullptr) << name;
        run_command(s, *row);
    }
    // Dereferences find_command's result without a check, so it is only for names known to be in
    // the table.
    bool enabled(const char* name) const { return command_enabled(s, *find_command(QString::fromLatin1(name))); }
};

TEST_F(CommandsTest, TheMenusEnableTheirItemsByStudentsGroupListsAndWorkUnits) {
    const struct {
        bool student_list, group_lists;
        int students, work_units;
        // Expected enabling of the named items, in the order they are checked below.
        bool kollielever, grupper, elever, ae, groups_item;
    } cases[] = {
        {false, false, 0, 1, false, false, false, false, true},
        {true, false, 3, 1, true, false, true, false, true},
        {true, true, 3, 2, true, true, true, true, true},
        {false, true, 0, 2, false, false, false, true, true},
    };
    // Taken together, the cases show that student_collisions_item and added_students_item need the
    // student list file with students, that group_lists_item needs group lists as well, and that
    // both work-unit items need a work_unit_count of 2 (1 is not enough). groups_item is on in
    // every case.
    for (const auto& c : cases) {
        s.settings.student_list_file = c.student_list ? QStringLiteral("elever.txt") : QString();
        s.timetable.class_group_lists[1] = c.group_lists ? QStringLiteral("1A//AAAA") : QString();
        s.timetable.student_count = static_cast<int16_t>(c.students);
        s.settings.work_unit_count = static_cast<int16_t>(c.work_units);
        SCOPED_TRACE(testing::Message() << c.student_list << c.group_lists << c.work_units);
        EXPECT_EQ(enabled("student_collisions_item"), c.kollielever);
        EXPECT_EQ(enabled("group_lists_item"), c.grupper);
        EXPECT_EQ(enabled("added_students_item"), c.elever);
        EXPECT_EQ(enabled("work_unit_names_item"), c.ae);
        EXPECT_EQ(enabled("work_unit_classes_item"), c.ae);
        EXPECT_EQ(enabled("groups_item"), c.groups_item);
        EXPECT_TRUE(enabled("collision_check_off_item"));
    }
    // The caption follows staff_only_mode and rooms_word; an item with no alternative caption
    // gives an empty string.
    EXPECT_EQ(opened_menu_caption(s, u"room_collisions_item"), "Kollisionskolla ej Salar");
    EXPECT_EQ(opened_menu_caption(s, u"change_subject_item"), "Byt ämnesbeteckning");
    s.settings.staff_only_mode = 1;
    s.rooms_word = QStringLiteral("Platser");
    EXPECT_EQ(opened_menu_caption(s, u"room_collisions_item"), "Kollisionskolla ej Platser");
    EXPECT_EQ(opened_menu_caption(s, u"change_subject_item"), "Byt verksamhetsbeteckning");
    EXPECT_TRUE(opened_menu_caption(s, u"edit_lessons_item").isEmpty());
}

TEST_F(CommandsTest, EachSwitchInvertsItsStateAndRedrawsOrWarnsAsItShould) {
    const struct {
        const char* name;
        bool ViewState::*state;
        // Whether each of the item's two runs calls display.
        bool redraws;
    } switches[] = {
        {"collision_check_off_item", &ViewState::collision_check_disabled, false},
        {"room_collisions_item", &ViewState::room_collisions_unchecked, false},
        {"student_collisions_item", &ViewState::student_collisions_unchecked, false},
        {"hide_unchecked_subjects_item", &ViewState::hide_unchecked_subjects, true},
        {"cross_of_dragged_item", &ViewState::cross_of_dragged, false},
        {"week_overview_item", &ViewState::week_overview_in_split_view, true},
        {"all_miniatures_item", &ViewState::all_miniatures, true},
        {"group_lists_item", &ViewState::group_lists_ticked, true},
        {"added_students_item", &ViewState::added_students_ticked, true},
        {"work_unit_names_item", &ViewState::work_unit_names_ticked, false},
    };
    // These make the list-dependent switches enabled, as in the third enabling case above.
    s.settings.student_list_file = QStringLiteral("elever.txt");
    s.timetable.class_group_lists[1] = QStringLiteral("1A//AAAA");
    s.settings.work_unit_count = 2;
    for (const auto& sw : switches) {
        SCOPED_TRACE(sw.name);
        // Each table row's check member points at the same ViewState field the command flips.
        EXPECT_EQ(find_command(QString::fromLatin1(sw.name))->check, sw.state);
        displays = 0;
        run(sw.name);
        EXPECT_TRUE(s.view.*sw.state);
        run(sw.name);
        EXPECT_FALSE(s.view.*sw.state);
        // A redrawing switch calls display once per run, so two runs give 2; the others never
        // redraw.
        EXPECT_EQ(displays, sw.redraws ? 2 : 0);
    }
    // Only ticking "Kollisionskoll avaktiverad" warns.
    ASSERT_EQ(ts.dialogs.messages().size(), 1);
    EXPECT_EQ(ts.dialogs.messages()[0].title, "Avaktivera kollisionstester");
    EXPECT_EQ(ts.dialogs.messages()[0].icon, MessageIcon::Exclamation);
    EXPECT_TRUE(ts.dialogs.messages()[0].text.startsWith("Alla kollisionstester är avaktiverade."));
    // Shortcuts are plain strings in the command rows.
    EXPECT_STREQ(find_command(u"group_lists_item")->shortcut, "Ctrl+G");
}

TEST_F(CommandsTest, TheStaffAllocationRefusesWithoutItsListsInOrder) {
    Timetable& t = s.timetable;
    // Gives the first message text if a refusal was shown, else the window calls joined by commas,
    // so one comparison covers both outcomes.
    const auto refusal = [&] {
        ts.dialogs.clear();
        ts.windows.calls.clear();
        run("staff_allocation_item");
        return ts.dialogs.messages().isEmpty() ? ts.windows.calls.join(u',') : ts.dialogs.messages()[0].text;
    };
    // Saved so that each missing list can be restored in turn, exposing the next refusal: staff is
    // checked first, then classes, then subjects.
    const int16_t staff = t.staff_count, classes = t.class_count;
    t.staff_count = 0;
    t.class_count = 0;
    EXPECT_EQ(refusal(), "Du måste först ha skapat / öppnat en personallista.");
    EXPECT_EQ(ts.dialogs.messages()[0].title, "Tjänstefördelning");
    t.staff_count = staff;
    EXPECT_EQ(refusal(), "Du måste först ha skapat / öppnat en klasslista.");
    t.class_count = classes;
    EXPECT_EQ(refusal(), "Du måste först ha skapat / öppnat en ämneslista.");
    t.subject_count = 1;
    EXPECT_EQ(refusal(), "show_allocation_window");
    // Staff-only mode asks for staff only.
    s.settings.staff_only_mode = 1;
    t.class_count = 0;
    t.subject_count = 0;
    // In staff-only mode, missing classes and subjects no longer block the window.
    EXPECT_EQ(refusal(), "show_allocation_window");
}

TEST_F(CommandsTest, CommandsOpenTheirWindowsWithWhatTheyHandOver) {
    // The dialog hook changes current_student; the check below shows that edit_lessons_item gives
    // back the value it had before.
    ts.windows.on_lesson_dialog = [this](const MarkedLessonFields*) { s.view.current_student = 9; };
    s.view.current_student = 2;
    run("edit_lessons_item");
    EXPECT_EQ(s.view.current_student, 2);

    // Offered without students too: its own message says what is missing.
    run("groups_item");
    ASSERT_EQ(ts.dialogs.messages().size(), 1);
    EXPECT_EQ(ts.dialogs.messages().back().text, "Ange först elevlista i Planora.ini.");
    EXPECT_EQ(ts.dialogs.messages().back().title, "Skapa grupplistor");
    // With one student the dialog opens, and dialog_text is set to "Grupp".
    s.timetable.student_count = 1;
    run("groups_item");
    EXPECT_EQ(s.dialog_text, "Grupp");

    QList<int> lists;
    ts.windows.on_list_editor = [&](int kind) { lists << kind; };
    for (const char* name : {"subjects_item", "classes_item", "staff_item", "rooms_item"}) run(name);
    // The four list commands open the list editor with kinds 1 to 4, in table order.
    EXPECT_EQ(lists, (QList<int>{1, 2, 3, 4}));

    s.current_lesson = 4;
    s.view.undo_item_enabled = true;
    run("undo_item");
    // Undoing clears current_lesson.
    EXPECT_EQ(s.current_lesson, 0);

    run("entity_overview_item");
    // Without a manual, Hjälpavsnitt says so; with it, the help window opens.
    manual_store(s).load(QString());
    run("manual_item");
    EXPECT_EQ(ts.dialogs.messages().back().title, "Hjälptext saknas");
    // Loading the manual from the example folder lets manual_item open the help window.
    s.data_folders = {QStringLiteral(PLANORA_TESTS "/../examples")};
    load_manual_store(s);
    for (const char* name : {"manual_item", "guides_item", "staff_day_sums_item", "settings_item", "printer_item"}) run(name);
    // The first groups_item run and the first manual_item run showed only messages and add no call
    // here; every other command adds one, in run order.
    EXPECT_EQ(ts.windows.calls,
              (QStringList{"show_lesson_dialog", "show_students_dialog", "show_list_editor", "show_list_editor",
                           "show_list_editor", "show_list_editor", "show_undo_dialog", "show_overview_chart",
                           "show_help_window", "show_guides", "show_staff_duty_window", "show_settings_dialog",
                           "show_printer_choice"}));
    run("about_item");
    EXPECT_EQ(ts.dialogs.messages().back().text, "Planora 4.4");
    EXPECT_EQ(ts.dialogs.messages().back().icon, MessageIcon::Information);

    s.timetable.lesson_count = 1;
    // The queued empty string answers the input box that change_room_item opens once there is a
    // lesson.
    ts.dialogs.inputs.push_back(QString());
    run("change_room_item");
    EXPECT_EQ(ts.dialogs.shown.back().title, "Byt sal");
}

TEST_F(CommandsTest, TheBulkCommandEmptiesTheUndoListEvenWithoutLessons) {
    QList<bool> undo;
    s.main_window.set_undo_available = [&](bool on) { undo << on; };
    // One undo entry exists before the bulk command, so set_undo_available first reports true.
    push_undo(s, 1, undo_moved, 1);
    run("bulk_changes_item");
    EXPECT_EQ(undo_entry_count(s.timetable), 0);
    // The bulk command empties the undo list and reports false even though no lessons exist and no
    // window opens.
    EXPECT_EQ(undo, (QList<bool>{true, false}));
    EXPECT_FALSE(s.view.undo_item_enabled);
    EXPECT_TRUE(ts.windows.calls.isEmpty());
    // With a lesson, the bulk dialog opens.
    s.timetable.lesson_count = 1;
    run("bulk_changes_item");
    EXPECT_EQ(ts.windows.calls, QStringList{"show_bulk_dialog"});
}

TEST_F(CommandsTest, TheToolbarFindsItsButtonsRows) {
    int opened = 0;
    for (int button = 1; button <= 16; ++button) {
        const auto rows = command_table();
        // Each of the 16 toolbar buttons belongs to exactly one command row.
        EXPECT_EQ(std::count_if(rows.begin(), rows.end(), [&](const CommandRow& r) { return r.toolbar_button == button; }),
                  1)
            << button;
    }
    ts.windows.on_lesson_dialog = [&](const MarkedLessonFields*) { ++opened; };
    toolbar_action(s, 3);
    // Buttons 0 and 17 are outside 1 to 16 and do nothing, so only button 3 opens the lesson
    // dialog.
    toolbar_action(s, 0);
    toolbar_action(s, 17);
    EXPECT_EQ(opened, 1);

    // Printing hands over the shown timetable, only when there are lessons.
    s.view.view_kind_text = QStringLiteral("Klasser");
    s.view.object_box_text = QStringLiteral("7A");
    toolbar_action(s, 4);
    EXPECT_TRUE(s.print_preselection.isEmpty());
    s.timetable.lesson_count = 1;
    toolbar_action(s, 4);
    // The preselection is the view kind text and the object box text joined by "//".
    EXPECT_EQ(s.print_preselection, "Klasser//7A");
    EXPECT_EQ(ts.windows.calls.back(), "show_print_dialog");
}

}  // namespace
