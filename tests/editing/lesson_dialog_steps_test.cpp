/*
 * Drives the lesson dialog's step functions on a widget-free LessonDialogState, using
 * LessonFixture's small timetable of three lessons. The fixture's windows seam stands in for
 * showing the dialog. It fills in a marking's fields when given and then refreshes the state,
 * which runs the activation. Each test calls openers, navigation, subject choice, deletion, pick
 * lists, the students subdialog or storing. It then checks the caption, field texts, layout,
 * recorded hooks, and the timetable and session state left behind. Scripted answers and a
 * pick-list reaction replace the user's choices.
 */
#include "editing/lesson_dialog_steps.h"

#include "editing/lesson_dialog_openers.h"
#include "grid/list_boxes.h"
#include "placement_rules/undo_store.h"
#include "lesson_fixture.h"

#include <gtest/gtest.h>

namespace {

// The fixture with the windows seam standing in for the lesson dialog:
// showing the dialog fills in a marking's fields and runs the activation.
struct LessonDialogTest : LessonFixture, ::testing::Test {
    LessonDialogTest() {
        windows.on_lesson_dialog = [this](const MarkedLessonFields* marked) {
            if (marked) fill_marked_fields(dialog, *marked);
            refresh_lesson_dialog(session, dialog);
        };
    }
    // The overview list opener makes the lesson's subject current but leaves
    // session.current_lesson alone.
    void open_on(int lesson) {
        open_lesson_dialog(session, LessonDialogOpener::overview_list, lesson);
        // Clears the hooks the activation recorded, so a test sees only what its later steps
        // record.
        hooks.clear();
    }
    // Sets the subject text and then runs choose_subject, as typing in the subject box does.
    void type_subject(const QString& text) {
        dialog.fields.subject = text;
        choose_subject(session, dialog);
    }
    // Builds a row as wide as the table with only the subject and class key filled. Rows are
    // appended, so on an empty table the first post added is row 1.
    void add_subject_post(const QString& subject, const QString& class_key) {
        QStringList cells(t.subject_posts.columns());
        cells[subject_post_subject] = subject;
        cells[subject_post_class_key] = class_key;
        t.subject_posts.add_row(cells);
    }
};

TEST_F(LessonDialogTest, TheFourOpeners) {
    // "Skapa/redigera": the new-lesson position of the current subject.
    open_lesson_dialog(session, LessonDialogOpener::lessons_menu);
    // MA has lessons 1 and 3, and row 4 is the free row. So the new-lesson position is 3, and the
    // caption numbers the free row, 4.
    EXPECT_EQ(caption(), "Skapa lektion nr 4");
    EXPECT_EQ(dialog.subject_lesson_rows, (std::vector<int>{0, 1, 3, 4}));
    EXPECT_EQ(dialog.lesson_dialog_position, 3);
    EXPECT_EQ(hooks, QStringList({"subject box MA"}));
    EXPECT_EQ(dialog.allocation_row, 0);  // no subject posts

    // A double click on a label: that lesson, and no current lesson.
    session.current_lesson = 3;
    // The label opener clears both the current lesson and lesson_to_edit.
    open_lesson_dialog(session, LessonDialogOpener::lesson_label, 3);
    EXPECT_EQ(caption(), "Redigera lektion nr 3");
    EXPECT_EQ(dialog.lesson_dialog_position, 2);
    EXPECT_EQ(session.current_lesson, 0);
    EXPECT_EQ(session.lesson_to_edit, 0);

    // The overview list: a lesson of another subject makes that subject current.
    session.current_lesson = 1;
    // Lesson 2 belongs to SV, so subject 2 becomes current while current lesson 1 is kept.
    open_lesson_dialog(session, LessonDialogOpener::overview_list, 2);
    EXPECT_EQ(caption(), "Redigera lektion nr 2");
    EXPECT_EQ(t.current_subject, 2);
    EXPECT_EQ(dialog.fields.subject, "SV");
    EXPECT_EQ(session.current_lesson, 1);
    EXPECT_EQ(session.lesson_to_edit, 0);

    // "Redigera": the current lesson, which is then no longer current.
    open_lesson_dialog(session, LessonDialogOpener::context_menu_edit);
    EXPECT_EQ(caption(), "Redigera lektion nr 1");
    EXPECT_EQ(field(field_classes), "7A 7B");
    EXPECT_EQ(session.current_lesson, 0);
    EXPECT_EQ(session.lesson_to_edit, 0);

    // Without classes in the timetable a new lesson's class is its subject.
    session.settings.no_classes = 1;
    open_lesson_dialog(session, LessonDialogOpener::lessons_menu);
    EXPECT_EQ(field(field_classes), "MA");

    // A row that holds no lesson opens the new-lesson position.
    t.lesson_table[3][col_subject] = 0;
    open_lesson_dialog(session, LessonDialogOpener::overview_list, 3);
    EXPECT_EQ(caption(), "Skapa lektion nr 4");

    // A block's label opens nothing.
    t.lesson_table[2][col_subject] = block_subject;
    // Clears the seam's log, so any attempt to show the dialog would be seen.
    windows.calls.clear();
    open_lesson_dialog(session, LessonDialogOpener::lesson_label, 2);
    EXPECT_TRUE(windows.calls.isEmpty());
}

TEST_F(LessonDialogTest, SkapaLektionHarKeepsTheFieldsTheMarkingFilledIn) {
    // Fixed times of another length do not replace the marked length either.
    session.settings.fixed_times_on = 1;
    session.settings.fixed_time_count = 1;
    session.settings.fixed_times[1] = {"8.00", "8.40"};
    // The marked length 60 stays even though the only fixed interval lasts 40.
    open_lesson_dialog_on_marking(session, {"7B", "CD", "B2", "60", "ONS 10.00", ""});
    EXPECT_EQ(caption(), "Skapa lektion nr 4");
    EXPECT_EQ(field(field_classes), "7B");
    EXPECT_EQ(field(field_staff), "CD");
    EXPECT_EQ(field(field_rooms), "B2");
    EXPECT_EQ(field(field_lengths), "60");
    EXPECT_EQ(field(field_day_time), "ONS 10.00");
    // No split type was marked, so the staff percent is the default " 100".
    EXPECT_EQ(field(field_staff_percent), " 100");
    lesson_dialog_deactivated(session);

    // After a lesson with a note was shown, nothing of it stays beside the marking's fields.
    open_on(1);
    // Lesson 1 carries the note, which the next marking must not inherit.
    ASSERT_EQ(field(field_note), "Prov");
    lesson_dialog_deactivated(session);
    open_lesson_dialog_on_marking(session, {"7B", "", "", "30", "TIS  9.00", ""});
    EXPECT_EQ(field(field_classes), "7B");
    EXPECT_EQ(field(field_staff), "");
    EXPECT_EQ(field(field_note), "");
    EXPECT_EQ(field(field_staff_percent), " 100");

    // Once the dialog is deactivated the marking is over.
    lesson_dialog_deactivated(session);
    EXPECT_EQ(session.view.day_column_mouse_mode, 0);
    // With the marking over, moving to the new-lesson position clears the fields, so the marked
    // classes are gone.
    go_to_first_lesson(session, dialog);
    go_to_new_lesson(session, dialog);
    EXPECT_EQ(field(field_classes), "");
}

TEST_F(LessonDialogTest, TheFieldsOfALesson) {
    open_on(1);
    EXPECT_EQ(field(field_classes), "7A 7B");
    EXPECT_EQ(field(field_staff), "AB");
    EXPECT_EQ(field(field_rooms), "A1");
    EXPECT_EQ(field(field_lengths), "60");
    EXPECT_EQ(field(field_day_time), "MÅN  8.00");
    EXPECT_EQ(dialog.fields.split_type, "2 AV 2");
    EXPECT_TRUE(dialog.fields.divided_classes && dialog.fields.divided_staff && dialog.fields.divided_rooms);
    EXPECT_EQ(field(field_note), "Prov");
    // With "2 AV 2" and all categories ticked, both percents are 50.
    EXPECT_EQ(field(field_staff_percent), " 50");
    EXPECT_EQ(field(field_class_percent), " 50");
    EXPECT_EQ(field(field_weeks), "2435-2440");
    EXPECT_EQ(field(field_hidden), "");
    EXPECT_EQ(dialog.dialog_added_students, "KEY1");

    // After lesson 1, MA's list goes to lesson 3, which has no split type and only the classes
    // tick.
    go_to_next_lesson(session, dialog);
    EXPECT_EQ(caption(), "Redigera lektion nr 3");
    EXPECT_EQ(field(field_day_time), "TIS  9.00");
    EXPECT_EQ(field(field_rooms), "-");
    EXPECT_EQ(dialog.fields.split_type, "");
    EXPECT_TRUE(dialog.fields.divided_classes);
    EXPECT_FALSE(dialog.fields.divided_staff || dialog.fields.divided_rooms);
    EXPECT_EQ(field(field_weeks), "");
    EXPECT_EQ(dialog.dialog_added_students, "");

    // With "Visa ae-beteckningar" ticked, classes show as their work unit.
    session.view.work_unit_names_ticked = true;
    // Work unit 1, SJU, holds exactly lesson 1's classes 7A 7B.
    session.settings.work_units[1] = {"SJU", "7A 7B"};
    session.settings.work_unit_count = 1;
    go_to_first_lesson(session, dialog);
    EXPECT_EQ(field(field_classes), "SJU");
}

TEST_F(LessonDialogTest, TheSubjectPostThatSharesAClassElseTheSubjectsFirst) {
    open_on(1);
    EXPECT_FALSE(dialog.layout.wide);
    // With no subject posts the layout is narrow.
    EXPECT_EQ(lesson_dialog_width(dialog.layout), 5940);

    add_subject_post("SV", "7A");
    add_subject_post("MA", "7C");
    add_subject_post("MA", "7B 7A");
    open_on(1);
    // After the posts are added, the layout turns wide.
    EXPECT_TRUE(dialog.layout.wide);
    EXPECT_NEAR(lesson_dialog_width(dialog.layout), 11488.68, 1e-6);
    // Runs a step and returns the allocation row the step chose.
    const auto post_after = [this](void (*step)(Session&, LessonDialogState&)) {
        step(session, dialog);
        return dialog.allocation_row;
    };
    EXPECT_EQ(post_after(go_to_first_lesson), 3);  // 7A 7B shares 7A with "7B 7A"
    EXPECT_EQ(post_after(go_to_next_lesson), 2);   // 7C
    // Lesson 3 now shares 7B with post 3, so post 3 is chosen for both lessons.
    t.lesson_classes[3] = QStringLiteral("002X");  // 7B
    EXPECT_EQ(post_after(go_to_first_lesson), 3);
    EXPECT_EQ(post_after(go_to_next_lesson), 3);
    EXPECT_EQ(post_after(go_to_new_lesson), 3);    // the panel stays
    t.lesson_classes[3] = QStringLiteral("000X");
    // Previous from the new-lesson position lands on lesson 3. Its classes share none with any MA
    // post, so the subject's first MA post, row 2, is chosen.
    EXPECT_EQ(post_after(go_to_previous_lesson), 2);  // no class in common: the subject's first post
}

TEST_F(LessonDialogTest, CaptionsAndLayoutInBothModes) {
    open_on(1);
    EXPECT_EQ(caption(), "Redigera lektion nr 1");
    // Editing in the default mode leaves every layout value at its default.
    EXPECT_EQ(dialog.layout, LessonDialogLayout{});
    go_to_new_lesson(session, dialog);
    EXPECT_EQ(caption(), "Skapa lektion nr 4");

    // Staff-only mode speaks of shifts; ">|" leaves out "nr", ">" does not.
    session.settings.staff_only_mode = 1;
    // A marking's classes are not kept: the classes field is empty.
    open_lesson_dialog_on_marking(session, {"7A", "CD", "", "40", "", ""});
    // The marked staff are still kept.
    EXPECT_EQ(field(field_classes), "");
    EXPECT_EQ(field(field_staff), "CD");
    lesson_dialog_deactivated(session);
    open_on(1);
    EXPECT_EQ(caption(), "Redigera pass nr 1");
    EXPECT_FALSE(dialog.layout.classes_enabled);
    EXPECT_FALSE(dialog.layout.class_percent_visible);
    EXPECT_EQ(dialog.layout.subject_caption, "Verksam- het");
    EXPECT_EQ(dialog.layout.rooms_caption, "Plats(er)");
    EXPECT_EQ(dialog.layout.percent_caption, "Procentuell snittid");
    EXPECT_EQ(dialog.layout.divided_rooms_caption, "Plats");
    go_to_new_lesson(session, dialog);
    EXPECT_EQ(caption(), "Skapa pass 4");
    go_to_first_lesson(session, dialog);
    go_to_next_lesson(session, dialog);
    go_to_next_lesson(session, dialog);
    // Reaching the same position with two ">" steps from the first lesson gives the caption with
    // "nr".
    EXPECT_EQ(caption(), "Skapa pass nr 4");

    // The value 9 speaks of shifts but lays out the classes.
    session.settings.staff_only_mode = 9;
    open_on(1);
    EXPECT_EQ(caption(), "Redigera pass nr 1");
    EXPECT_TRUE(dialog.layout.classes_enabled);
}

TEST_F(LessonDialogTest, TheActivationEmptiesUndoAndLaysOutWeeksAndStudents) {
    // Plants an undo entry so the activation can be seen emptying the undo table.
    t.undo_table[1][0] = 1;
    dialog.fields.separate_weeks = true;
    open_on(1);
    // In daily mode the weeks are hidden and separate_weeks is reset. With no students the
    // students part is hidden.
    EXPECT_EQ(undo_entry_count(t), 0);
    EXPECT_FALSE(dialog.layout.weeks_visible);
    EXPECT_FALSE(dialog.fields.separate_weeks);
    EXPECT_FALSE(dialog.layout.students_visible);

    session.settings.weekly_mode = 1;
    t.student_count = 1;
    dialog.fields.separate_weeks = true;
    open_on(1);
    // Weekly mode and one student show both parts and leave separate_weeks as set.
    EXPECT_TRUE(dialog.layout.weeks_visible);
    EXPECT_TRUE(dialog.fields.separate_weeks);
    EXPECT_TRUE(dialog.layout.students_visible);
}

TEST_F(LessonDialogTest, NavigationAtBothEnds) {
    open_on(1);
    // Previous on the first lesson stays at position 1 and refreshes nothing.
    go_to_previous_lesson(session, dialog);
    EXPECT_EQ(dialog.lesson_dialog_position, 1);
    EXPECT_TRUE(hooks.isEmpty());  // nothing was shown again

    go_to_next_lesson(session, dialog);
    EXPECT_EQ(caption(), "Redigera lektion nr 3");
    dialog.fields.keep[field_note] = true;
    go_to_next_lesson(session, dialog);
    EXPECT_EQ(caption(), "Skapa lektion nr 4");
    EXPECT_EQ(dialog.lesson_dialog_position, 3);
    // Keeping the note does not keep the unticked classes or lengths.
    EXPECT_EQ(field(field_classes), "");
    EXPECT_EQ(field(field_lengths), "");

    // On the new-lesson position ">" clears for a new lesson again.
    set_field(dialog, field_lengths, QStringLiteral("40 40"));
    set_field(dialog, field_note, QStringLiteral("kvar"));
    // set_field keeps the sum up to date: 40 + 40 = 80.
    EXPECT_EQ(dialog.fields.length_sum_text, "=  80");
    // Next on the new-lesson position stays there. It clears the unticked lengths and their sum
    // and keeps the ticked note.
    go_to_next_lesson(session, dialog);
    EXPECT_EQ(dialog.lesson_dialog_position, 3);
    EXPECT_EQ(field(field_lengths), "");
    EXPECT_EQ(dialog.fields.length_sum_text, "");
    EXPECT_EQ(field(field_note), "kvar");

    go_to_first_lesson(session, dialog);
    EXPECT_EQ(caption(), "Redigera lektion nr 1");

    // ">|" with the staff and length rows kept.
    dialog.fields.keep = {false, true, false, false, true, false, false};
    go_to_new_lesson(session, dialog);
    EXPECT_EQ(caption(), "Skapa lektion nr 4");
    EXPECT_EQ(field(field_staff), "AB");
    EXPECT_EQ(field(field_lengths), "60");
    for (int i : {field_classes, field_rooms, field_day_time, field_note, field_weeks}) EXPECT_EQ(field(i), "") << i;
    EXPECT_EQ(dialog.fields.split_type, "");
    // The split type and its ticks go, so both percents return to " 100".
    EXPECT_EQ(field(field_staff_percent), " 100");
    EXPECT_EQ(field(field_class_percent), " 100");
    EXPECT_EQ(dialog.dialog_added_students, "");
}

TEST_F(LessonDialogTest, ASubjectChosenWhileTyping) {
    open_on(1);
    // Part of a designation leaves the fields as they are.
    type_subject("S");
    // A partial designation matches no subject, so current_subject becomes 0 while the shown
    // lesson stays.
    EXPECT_EQ(t.current_subject, 0);
    EXPECT_EQ(caption(), "Redigera lektion nr 1");
    EXPECT_EQ(field(field_classes), "7A 7B");
    EXPECT_TRUE(dialogs.shown.isEmpty());

    // No: the lesson keeps its subject; the dialog goes to SV's new lesson.
    dialogs.answers = {Answer::No};
    type_subject("SV");
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_EQ(dialogs.shown[0].text, "Vill du ändra ämnet MA för lektion 1 till SV?\r\nDenna ändring genomförs genast.");
    EXPECT_EQ(dialogs.shown[0].title, "Ämnesbyte");
    EXPECT_EQ(dialogs.shown[0].buttons, QuestionButtons::YesNo);
    EXPECT_EQ(dialogs.shown[0].icon, MessageIcon::Question);
    // After No, lesson 1 keeps subject 1 and the session is not marked modified.
    EXPECT_EQ(t.lesson_table[1][col_subject], 1);
    EXPECT_FALSE(session.modified);
    EXPECT_EQ(t.current_subject, 2);
    EXPECT_EQ(caption(), "Skapa lektion nr 4");
    // The first hook after the refusal shows the subject box switched to SV.
    EXPECT_EQ(hooks.first(), "subject box SV");

    // Yes: the lesson changes subject at once and stays shown in SV's list.
    open_on(1);
    dialogs.answers = {Answer::Yes};
    // The lower-case "sv" still matches, and the field is rewritten as "SV".
    type_subject("sv");
    EXPECT_EQ(t.lesson_table[1][col_subject], 2);
    EXPECT_TRUE(session.modified);
    EXPECT_EQ(dialog.fields.subject, "SV");
    // Lesson 1 now sits in SV's list beside SV's lesson 2, before the free row 4.
    EXPECT_EQ(dialog.subject_lesson_rows, (std::vector<int>{0, 1, 2, 4}));
    EXPECT_EQ(caption(), "Redigera lektion nr 1");
    EXPECT_EQ(field(field_classes), "7A 7B");
    EXPECT_EQ(session.lesson_to_edit, 0);

    // On the new-lesson position there is nothing to ask.
    dialogs.clear();
    go_to_new_lesson(session, dialog);
    type_subject("MA");
    EXPECT_TRUE(dialogs.shown.isEmpty());
    // MA's list now holds only lesson 3 and the free row 4.
    EXPECT_EQ(dialog.subject_lesson_rows, (std::vector<int>{0, 3, 4}));

    // The arrows beside the box step through the subjects and stop at the ends.
    step_subject(session, dialog, -1);
    EXPECT_EQ(dialog.fields.subject, "MA");
    step_subject(session, dialog, 1);
    step_subject(session, dialog, 1);
    step_subject(session, dialog, 1);
    EXPECT_EQ(dialog.fields.subject, "RAST");
    EXPECT_EQ(t.current_subject, 3);
    EXPECT_EQ(field(field_classes), "-");  // a working-time subject
}

TEST_F(LessonDialogTest, TaBortOnALessonAndOnTheNewLessonPosition) {
    open_on(3);
    session.current_lesson = 3;
    dialogs.answers = {Answer::No};
    delete_shown_lesson(session, dialog);
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_EQ(dialogs.shown[0].text, "Vill du ta bort lektion nr 3?");
    EXPECT_EQ(dialogs.shown[0].title, "Ta bort lektion");
    // After No, lesson 3 and its fields stay as they were.
    EXPECT_EQ(t.lesson_table[3][col_subject], 1);
    EXPECT_EQ(field(field_classes), "7C");

    // The deletion is a change to save; the row stays in the list, empty.
    delete_shown_lesson(session, dialog);
    EXPECT_EQ(t.lesson_table[3], LessonRow{});
    EXPECT_EQ(t.lesson_classes[3], "");
    EXPECT_TRUE(session.modified);
    // Deleting clears current_lesson, but lesson_count stays 3.
    EXPECT_EQ(session.current_lesson, 0);
    EXPECT_EQ(t.lesson_count, 3);
    EXPECT_EQ(field(field_classes), "");
    // Stepping back onto row 3 shows it as an edited lesson with every field up to the note empty.
    go_to_first_lesson(session, dialog);
    go_to_next_lesson(session, dialog);
    EXPECT_EQ(caption(), "Redigera lektion nr 3");
    for (int i = 0; i <= field_note; ++i) EXPECT_EQ(field(i), "") << i;

    // On the new-lesson position nothing is asked; the free row is emptied.
    session.modified = false;
    dialogs.clear();
    go_to_new_lesson(session, dialog);
    set_field(dialog, field_staff, QStringLiteral("AB"));
    // A length written into the free row is cleared by the delete, without a question and without
    // marking the session modified.
    t.lesson_table[4][col_length] = 40;
    delete_shown_lesson(session, dialog);
    EXPECT_TRUE(dialogs.shown.isEmpty());
    EXPECT_EQ(field(field_staff), "");
    EXPECT_EQ(t.lesson_table[4][col_length], 0);
    EXPECT_FALSE(session.modified);
}

TEST_F(LessonDialogTest, VisaOffersTheListAndMergesTheChoiceIntoTheField) {
    open_on(1);
    // A field holding "-" closed by "Stäng" is left empty.
    set_field(dialog, field_rooms, QStringLiteral("-"));
    pick_for_field(session, dialog, field_rooms);
    ASSERT_EQ(pick_list.requests.size(), 1);
    const PickListRequest rooms = pick_list.requests[0];
    EXPECT_EQ(rooms.caption, "Salar");
    EXPECT_EQ(rooms.dialog_text, "");
    // Each entry pairs a code and name with its number.
    EXPECT_EQ(rooms.entries, (QList<PickListEntry>{{"A1   Aula", 1}, {"B2   ", 2}}));
    EXPECT_EQ(field(field_rooms), "");
    // The flag makes the next refresh skip the activation.
    EXPECT_TRUE(dialog.returning_from_subdialog);

    // The return from the pick list does not run the activation.
    refresh_lesson_dialog(session, dialog);
    EXPECT_FALSE(dialog.returning_from_subdialog);
    EXPECT_TRUE(hooks.isEmpty());

    // Selects every entry and merges. The typed text comes first, uppercased, followed by the
    // other entries, so "cd" becomes "CD AB".
    pick_list.reaction = [this](PickListRequest request) {
        for (PickListEntry& entry : request.entries) entry.selected = true;
        return merge_pick_list_selection(session, request);
    };
    set_field(dialog, field_staff, QStringLiteral("cd"));
    pick_for_field(session, dialog, field_staff);
    EXPECT_EQ(pick_list.requests[1].caption, "Personal");
    EXPECT_EQ(pick_list.requests[1].dialog_text, "cd");
    EXPECT_EQ(pick_list.requests[1].entries, (QList<PickListEntry>{{"AB   Anna Berg", 1}, {"CD", 2}}));
    EXPECT_EQ(field(field_staff), "CD AB");
    pick_for_field(session, dialog, field_classes);
    EXPECT_EQ(pick_list.requests[2].caption, "Klasser");
    EXPECT_EQ(field(field_classes), "7A 7B 7C");
    // The merged classes are also left in session.dialog_text.
    EXPECT_EQ(session.dialog_text, "7A 7B 7C");

    // An empty list offers nothing.
    set_list_texts(session, "MA\r\n", "", "AB\r\n", "");
    // After set_list_texts, no request is made for the classes field, so the count stays 3.
    pick_for_field(session, dialog, field_classes);
    EXPECT_EQ(pick_list.requests.size(), 3);
}

TEST_F(LessonDialogTest, ElevEditsTheStudentsUntilOK) {
    open_on(1);
    session.current_lesson = 2;
    set_field(dialog, field_rooms, QStringLiteral("A1 B2"));
    QStringList seen;
    windows.on_students_dialog = [&] {
        seen << session.dialog_text << QString::number(session.current_lesson) << t.lesson_added_students[1];
        t.lesson_added_students[1] += QStringLiteral("KEY2");
        t.lesson_removed_students[1] = QStringLiteral("KEY3");
    };
    bool view_applied = false;
    session.main_window.apply_view_kind = [&] { view_applied = true; };
    edit_lesson_students(session, dialog);
    // Each call writes the dialog's lists into lesson 1 and makes it current, with the rooms as
    // dialog_text. Afterwards it moves the lists back into the dialog and restores lesson 1's own
    // lists and current lesson 2.
    edit_lesson_students(session, dialog);
    // The second showing starts from what the first left in the dialog.
    EXPECT_EQ(seen, QStringList({"A1 B2", "1", "KEY1", "A1 B2", "1", "KEY1KEY2"}));
    EXPECT_EQ(dialog.dialog_added_students, "KEY1KEY2KEY2");
    EXPECT_EQ(dialog.dialog_removed_students, "KEY3");
    EXPECT_EQ(t.lesson_added_students[1], "KEY1");
    EXPECT_EQ(t.lesson_removed_students[1], "");
    EXPECT_EQ(session.current_lesson, 2);
    EXPECT_TRUE(view_applied);
    EXPECT_TRUE(dialog.returning_from_subdialog);

    // On the new-lesson position the free row stands for the lesson.
    go_to_new_lesson(session, dialog);
    seen.clear();
    edit_lesson_students(session, dialog);
    // On the new-lesson position the free row 4 is made current during the subdialog.
    EXPECT_EQ(seen[1], "4");
}

TEST_F(LessonDialogTest, HjalpShowsTheManualSectionAndTheReturnChangesNothing) {
    open_on(1);
    QStringList section;
    windows.on_manual_section = [&](const QString& from, const QString& to, int show) {
        section << from << to << QString::number(show);
    };
    show_lesson_dialog_help(session, dialog);
    // The help opens the manual at the section range shown, with show flag 1.
    EXPECT_EQ(section, QStringList({"4.1 Dialogrutan Skapa/redigera", "4.2 Skapa", "1"}));
    set_field(dialog, field_note, QStringLiteral("ändrad"));
    // The first refresh after help is a return from a subdialog and keeps the edit. The second is
    // a full activation and empties the note field.
    refresh_lesson_dialog(session, dialog);
    EXPECT_EQ(field(field_note), "ändrad");
    refresh_lesson_dialog(session, dialog);
    EXPECT_EQ(field(field_note), "");
}

TEST_F(LessonDialogTest, OkStoresTheLessonAndForMarkeringTheTemplate) {
    open_on(3);
    set_field(dialog, field_note, QStringLiteral("mall"));
    // With true, the fields go into the marking template, lesson 3 is left alone and the flag is
    // reset. With false, the note is stored on lesson 3.
    store_from_lesson_dialog(session, dialog, true);
    EXPECT_EQ(session.marking.marking_template_note, "mall");
    EXPECT_EQ(t.lesson_notes[3], "");
    EXPECT_FALSE(dialog.storing_marking_template);

    store_from_lesson_dialog(session, dialog, false);
    EXPECT_EQ(t.lesson_notes[3], "mall");
}

TEST_F(LessonDialogTest, DeactivationEndsMarkingAndOverviewDrag) {
    session.view.day_column_mouse_mode = 2;
    session.overview_drag_active = true;
    // Deactivation resets the day-column mouse mode to 0 and ends any overview drag.
    lesson_dialog_deactivated(session);
    EXPECT_EQ(session.view.day_column_mouse_mode, 0);
    EXPECT_FALSE(session.overview_drag_active);
}

TEST_F(LessonDialogTest, AnExistingLessonKeepsItsOwnLengthWithFixedTimes) {
    Settings& s = session.settings;
    s.fixed_times_on = 1;
    s.fixed_time_count = 2;
    s.fixed_times[1] = {"8.00", "8.40"};
    s.fixed_times[2] = {"9.00", "9.40"};
    open_on(1);
    // An existing lesson keeps its own 60 against fixed intervals of 40.
    EXPECT_EQ(field(field_lengths), "60");
    open_lesson_dialog(session, LessonDialogOpener::lessons_menu);
    // A new lesson gets the fixed length, written with a leading space.
    EXPECT_EQ(field(field_lengths), " 40");
}

TEST_F(LessonDialogTest, AFullTableHasNoFreeRowAndNothingIsWrittenPastIt) {
    for (int row = 4; row <= max_lessons; ++row) add(2, "003X", "002X", "000X", 40, 0, 0, 0);
    ASSERT_EQ(t.lesson_count, max_lessons);
    open_lesson_dialog(session, LessonDialogOpener::lessons_menu);
    // With the table full, the new-lesson position is captioned one past the last row, and the
    // table keeps exactly max_lessons + 1 entries.
    EXPECT_EQ(caption(), "Skapa lektion nr 4001");
    EXPECT_EQ(t.lesson_table.size(), static_cast<size_t>(max_lessons + 1));

    // Delete and the students step on that position write nothing and show nothing.
    delete_shown_lesson(session, dialog);
    windows.calls.clear();
    edit_lesson_students(session, dialog);
    EXPECT_TRUE(windows.calls.isEmpty());
    EXPECT_TRUE(dialogs.shown.isEmpty());
}

TEST_F(LessonDialogTest, ASubjectMayHaveMoreThanAThousandLessons) {
    for (int row = 4; row <= 1300; ++row) add(1, "001X", "001X", "001X", 40, 0, 0, 0);
    open_on(1250);
    // MA has lessons 1 and 3 plus rows 4 to 1300, 1299 in all. Row 2 is not MA's, so lesson 1250
    // sits at position 1249.
    EXPECT_EQ(dialog.subject_lesson_count, 1299);
    EXPECT_EQ(dialog.lesson_dialog_position, 1249);
    EXPECT_EQ(caption(), "Redigera lektion nr 1250");
    go_to_new_lesson(session, dialog);
    // The new-lesson caption numbers the free row after 1300.
    EXPECT_EQ(caption(), "Skapa lektion nr 1301");
}

}  // namespace
