/*
 * Drives the staff allocation window offscreen against the allocation fixture and checks what
 * refreshes show, what typing stores and what buttons change. Each test builds the window through
 * open(), which constructs it and then calls refresh_staff_allocation() directly, so contents are
 * checked without showing it. Edits go through the widgets' own signals or synthetic key events,
 * and the tests then read the timetable `t`, the settings `s` and `session.modified`. Dialogs,
 * printouts and pick lists are recorded by `ts` and inspected afterwards.
 */
#include "allocation/allocation_window.h"

#include "allocation/allocation_refresh.h"

#include "allocation_fixture.h"
#include "editing/scripted_pick_list.h"
#include "grid/list_boxes.h"
#include "model/fixed_tables.h"
#include "workflows/file_set.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextCursor>
#include <QTimer>

#include <memory>

namespace {

// StaffAllocationWindow offscreen on the allocation fixture: AB has MA 7A (60) and SV 8A
// (1000), CD has MENT 7A (90), non-teaching; AB has a wish text.
struct StaffAllocationWindowTest : AllocationFixture {
    // The window under test; open() creates it, and TheProgramsRefresh destroys it to check the
    // refresh without a window.
    std::unique_ptr<StaffAllocationWindow> form;

    // AB gets two posts and CD one, so both members appear; current_staff 1 picks AB, the member
    // whose detail row staff_details[1] holds.
    StaffAllocationWindowTest() {
        add_staff_post("AB", "MA", "7A", "60");
        add_staff_post("AB", "SV", "8A", "1000");
        add_staff_post("CD", "MENT", "7A", "90");
        add_subject_post("MA", "7A", "60");
        add_detail("AB", "100", "7A", "EJ MÅN");
        t.current_staff = 1;
    }
    // Refresh is called explicitly because constructing the window alone does not fill it;
    // ShowingRefreshes covers the path through showing.
    void open() {
        form = std::make_unique<StaffAllocationWindow>(session);
        form->refresh_staff_allocation();
    }
    // sendEvent delivers the press synchronously, so the box's Enter handling has already
    // rewritten its text when the next assertion runs. No release event is sent.
    static void press_enter(QWidget* box) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(box, &press);
    }
    // Clearing first leaves exactly one item selected. first() assumes the text is in the list.
    static void select(QListWidget* list, const QString& text) {
        list->clearSelection();
        list->findItems(text, Qt::MatchExactly).first()->setSelected(true);
    }
    // Every cell of column c must hold an item, since each is dereferenced without a check.
    QStringList column(QTableWidget* grid, int c) const {
        QStringList cells;
        for (int row = 0; row < grid->rowCount(); ++row) cells << grid->item(row, c)->text();
        return cells;
    }
};

TEST_F(StaffAllocationWindowTest, RefreshShowsTheAllocation) {
    open();
    EXPECT_EQ(form->windowTitle(), "Tjänstefördelning");
    // Index 1 is the subjects tab; tab 0 is the staff tab.
    EXPECT_EQ(form->tabs->currentIndex(), 1);
    EXPECT_EQ(form->tabs->tabText(0), "Personal");
    EXPECT_EQ(form->subjects_label->text(), "Ämnnen");
    EXPECT_EQ(form->staff_picker->currentText(), "AB Anna Berg");
    EXPECT_EQ(form->subject_picker->currentText(), "MA");
    // AB's two posts come before CD's one.
    EXPECT_EQ(column(form->staff_post_grid, staff_post_subject), (QStringList{"MA", "SV", "MENT"}));
    // 1060 is AB's 60 + 1000 minutes; CD's 90 minutes are non-teaching and shown in parentheses.
    EXPECT_EQ(column(form->staff_sum_grid, 1), (QStringList{"1060", "", "(90)", ""}));
    EXPECT_EQ(form->wishes_box->toPlainText(), "EJ MÅN");
    // The planned minutes come from the fixture's single subject post, MA 7A 60.
    EXPECT_EQ(form->planned_minutes_box->text(), "60");
    // The phrase list holds the fixed table's phrases plus one more entry, which is "OBS" at the
    // top.
    EXPECT_EQ(form->condition_phrase_list->count(), fixed_tables().condition_phrase_count + 1);
    EXPECT_EQ(form->condition_phrase_list->item(0)->text(), "OBS");
    EXPECT_EQ(form->subject_class_list->item(1)->text(), "AK7");
    // Hidden columns have no width.
    EXPECT_EQ(form->staff_post_grid->columnWidth(0), 0);
    // Streaming c into the message names the column that failed.
    for (const int c : {0, 5, 8, 9}) EXPECT_EQ(form->subject_post_grid->columnWidth(c), 0) << c;
    EXPECT_EQ(form->staff_sum_grid->columnWidth(4), 0);

    // Every refresh brings "Ämnen" to the front.
    form->tabs->setCurrentIndex(0);
    form->refresh_staff_allocation();
    EXPECT_EQ(form->tabs->currentIndex(), 1);
}

// The window is kept for the whole run: the class teacher box is captioned
// by the settings of the timetable now open, and by its own caption when
// they name none.
TEST_F(StaffAllocationWindowTest, TheClassTeacherCaptionFollowsTheSettings) {
    s.class_teacher_label = QStringLiteral("Mentor");
    open();
    EXPECT_EQ(form->class_teacher_label->text(), "Mentor");
    s.class_teacher_label.clear();
    // The caption is read from the settings again on each refresh, so the window never needs
    // reopening.
    form->refresh_staff_allocation();
    EXPECT_EQ(form->class_teacher_label->text(), "Klassföreståndare");
}

TEST_F(StaffAllocationWindowTest, ShowingAMemberWhoseTextsTheBoxesTidyChangesNothing) {
    // Blanks around the stored texts, which the boxes would store trimmed.
    add_detail("CD", " 50", "8A ", " EJ FRE");
    // CD's detail row is the second one, holding texts with blanks at either end.
    t.current_staff = 2;
    // Clearing the flag first shows that opening the window does not set it.
    session.modified = false;
    open();
    EXPECT_EQ(form->class_teacher_box->text(), "8A ");
    EXPECT_FALSE(session.modified);
    EXPECT_EQ(t.staff_details[2].class_teacher_text, "8A ");

    // Only a real edit stores the text and marks the timetable changed.
    form->class_teacher_box->setText("8B");
    EXPECT_TRUE(session.modified);
    EXPECT_EQ(t.staff_details[2].class_teacher_text, "8B");
}

TEST_F(StaffAllocationWindowTest, StaffOnlyModeKeepsToTheStaffTab) {
    // With 9 the window behaves as usual; the restriction is checked with 1 below.
    s.staff_only_mode = 9;
    open();
    EXPECT_EQ(form->tabs->currentIndex(), 1);
    EXPECT_TRUE(form->staff_post_grid->isEnabled());

    s.staff_only_mode = 1;
    form->refresh_staff_allocation();
    EXPECT_EQ(form->tabs->currentIndex(), 0);
    // Selecting the subjects tab is undone while the mode is on.
    form->tabs->setCurrentIndex(1);
    EXPECT_EQ(form->tabs->currentIndex(), 0);
    for (QWidget* off : std::initializer_list<QWidget*>{form->staff_post_grid, form->staff_sum_grid,
                                                        form->service_percent_box, form->add_staff_post_button})
        EXPECT_FALSE(off->isEnabled());
    EXPECT_TRUE(form->wishes_box->isEnabled());
    EXPECT_TRUE(form->add_conditions_button->isEnabled());

    // Choosing a member shows the member's details, and wishes go to that member.
    add_detail("CD", "50", "", "EJ FM");
    // The lower-case text still selects CD, member 2, and refills the boxes from CD's detail row.
    form->staff_picker->setEditText("cd");
    EXPECT_EQ(t.current_staff, 2);
    EXPECT_EQ(form->wishes_box->toPlainText(), "EJ FM");
    form->wishes_box->setPlainText("EJ EM");
    EXPECT_EQ(t.staff_details[2].wish_text, "EJ EM");
}

TEST_F(StaffAllocationWindowTest, QuickPicksAndTimeBoxes) {
    open();
    form->staff_quick_pick_labels[8]->clicked();
    EXPECT_EQ(form->staff_minutes_box->text(), "90");
    form->subject_quick_pick_labels[23]->clicked();
    EXPECT_EQ(form->planned_minutes_box->text(), "240");

    // "1h15" is 60 + 15 = 75 minutes; Enter rewrites it with a leading blank, while the planned
    // box keeps a plain "75" as typed.
    form->staff_minutes_box->setText("1h15");
    press_enter(form->staff_minutes_box);
    EXPECT_EQ(form->staff_minutes_box->text(), " 75");
    form->planned_minutes_box->setText("75");
    press_enter(form->planned_minutes_box);
    EXPECT_EQ(form->planned_minutes_box->text(), "75");
}

TEST_F(StaffAllocationWindowTest, ServicePercentAndUnits) {
    open();
    session.modified = false;
    // setText emits textChanged, so the value is stored and the timetable marked changed at once,
    // without Enter.
    form->service_percent_box->setText("15");
    EXPECT_EQ(t.staff_details[1].service_percent, "15");
    EXPECT_TRUE(session.modified);
    // What the file cannot keep is refused, and the box keeps its earlier value.
    session.modified = false;
    // 250 and 200 lie above 199, -5 below 0, and "abc" and "15x" are not whole numbers; each one
    // is refused.
    for (const char* refused : {"250", "200", "-5", "abc", "15x"}) {
        // Clearing the record on every pass makes the count of one dialog hold for each value
        // separately.
        ts.dialogs.clear();
        form->service_percent_box->setText(refused);
        EXPECT_EQ(form->service_percent_box->text(), "15") << refused;
        ASSERT_EQ(ts.dialogs.shown.size(), 1) << refused;
        EXPECT_EQ(ts.dialogs.shown[0].text, "Ange Tjänstgöring % som ett tal från 0 till 199.");
        EXPECT_EQ(ts.dialogs.shown[0].title, "Tjänstefördelning");
    }
    EXPECT_EQ(t.staff_details[1].service_percent, "15");
    EXPECT_FALSE(session.modified);
    form->service_percent_box->setText("150");
    EXPECT_EQ(t.staff_details[1].service_percent, "150");
    // 1500 minutes of teaching are expected, 1060 given.
    EXPECT_EQ(form->staff_sum_grid->item(0, 2)->text(), "-440");
    // After the sums are recomputed, AB's row stays current.
    EXPECT_EQ(form->staff_sum_grid->currentRow(), 0);

    // In hours, 1060 minutes is 17 × 60 + 40, shown as "17h40", and 90 is "1h30"; the minutes
    // option brings back the plain numbers.
    form->staff_sums_in_hours_option->click();
    EXPECT_EQ(column(form->staff_sum_grid, 1), (QStringList{"17h40", "", "(1h30)", ""}));
    form->staff_sums_in_minutes_option->click();
    EXPECT_EQ(column(form->staff_sum_grid, 1), (QStringList{"1060", "", "(90)", ""}));

    // The per-class option lists the classes of the planned posts in the first column.
    form->sums_per_class_option->click();
    EXPECT_EQ(column(form->planned_sum_grid, 0), (QStringList{"7A", "7B", "8A"}));
}

// The sum grid's second row of a member (non-teaching time) chooses that member too.
TEST_F(StaffAllocationWindowTest, StaffSumsChooseTheMember) {
    open();
    // Row 2 of the sum grid belongs to CD, so the picker switches to "CD", which has no name after
    // the signature. The minutes box and the subject list then show CD's MENT post.
    form->staff_sum_grid->setCurrentCell(2, 1);
    EXPECT_EQ(t.current_staff, 2);
    EXPECT_EQ(form->staff_picker->currentText(), "CD");
    EXPECT_EQ(form->staff_minutes_box->text(), "90");
    EXPECT_EQ(form->subject_list->selectedItems().first()->text(), "MENT");
}

TEST_F(StaffAllocationWindowTest, OnePostNeedsAClickTwoFollowTheSelection) {
    // The grids count row 0, which is not a post, so two rows keep AB's MA 7A post and one row
    // keeps no subject post.
    t.staff_posts.set_row_count(2);
    t.subject_posts.set_row_count(1);
    open();
    // Clearing the current cell makes the move to row 0 a real change of cell.
    form->staff_post_grid->setCurrentCell(-1, -1);
    form->staff_minutes_box->clear();
    form->staff_post_grid->setCurrentCell(0, 1);
    EXPECT_EQ(form->staff_minutes_box->text(), "");
    // With a single post, selecting it fills nothing; the click handler, called directly here, is
    // needed.
    form->staff_grid_click();
    EXPECT_EQ(form->staff_minutes_box->text(), "60");

    // Once there are two posts, moving between them fills the boxes and follows the post's member.
    add_staff_post("CD", "SV", "7B", "30");
    form->refresh_staff_allocation();
    form->staff_post_grid->setCurrentCell(1, 1);
    EXPECT_EQ(form->staff_minutes_box->text(), "30");
    EXPECT_EQ(form->staff_picker->currentText(), "CD");
}

// Showing a member stores the texts on screen for that member: one without
// a detail row gets one, and the timetable counts as changed.
TEST_F(StaffAllocationWindowTest, DetailTextsAreStoredWhenTypedNotWhenShown) {
    open();
    session.modified = false;
    // EF has no detail row. Showing EF creates none and changes nothing.
    form->staff_picker->setEditText("EF");
    EXPECT_EQ(t.staff_detail_count, 1);
    EXPECT_FALSE(session.modified);

    // The blanks are trimmed, and a new detail row for EF is created as the second row.
    form->class_teacher_box->setText(" 8A ");
    EXPECT_EQ(t.staff_detail_count, 2);
    EXPECT_EQ(t.staff_details[2], (StaffDetailRecord{"EF", "", "8A", ""}));
    EXPECT_TRUE(session.modified);
    // Moving back to CD adds no further row.
    form->previous_staff_button->click();
    EXPECT_EQ(form->staff_picker->currentText(), "CD");
    EXPECT_EQ(t.staff_detail_count, 2);
    form->next_subject_button->click();
    EXPECT_EQ(form->subject_picker->currentText(), "SV");
    EXPECT_EQ(t.current_subject, 2);
}

// A wish line that the file would read as the end of the wishes is refused
// as it is typed: the box keeps the stored wishes, the cursor where it was.
TEST_F(StaffAllocationWindowTest, AWishLineThatWouldEndTheWishesIsRefused) {
    open();
    form->wishes_box->moveCursor(QTextCursor::End);
    // Each character is a separate key press. The line break is a Return with no text; the others
    // carry their character as text.
    for (const QChar c : QStringLiteral("\n//SLUT//x")) {
        QKeyEvent press(QEvent::KeyPress, c == u'\n' ? Qt::Key_Return : Qt::Key_unknown, Qt::NoModifier,
                        c == u'\n' ? QString() : QString(c));
        QApplication::sendEvent(form->wishes_box, &press);
    }
    // The second "/" of the end is refused; what is typed after it goes in.
    EXPECT_EQ(form->wishes_box->toPlainText(), "EJ MÅN\n//SLUT/x");
    // The stored wishes use CRLF line breaks, while the box uses a bare line feed.
    EXPECT_EQ(t.staff_details[1].wish_text, "EJ MÅN\r\n//SLUT/x");
    // "EJ MÅN" has 6 characters, the line break 1 and "//SLUT/x" 8, so position 15 is the end of
    // the text.
    EXPECT_EQ(form->wishes_box->textCursor().position(), 15);
    EXPECT_TRUE(session.modified);
    ASSERT_EQ(ts.dialogs.messages().size(), 1);
    EXPECT_EQ(ts.dialogs.messages().first().text,
              "En rad med bara //SLUT// avslutar önskemålen i tjänstefördelningsfilen och kan inte sparas bland "
              "önskemålen.");
    EXPECT_EQ(ts.dialogs.messages().first().title, "Tjänstefördelning");
    // Pasted whole, such a line leaves the wishes as they were stored.
    form->wishes_box->setPlainText("EJ FM\n //SLUT// ");
    EXPECT_EQ(t.staff_details[1].wish_text, "EJ MÅN\r\n//SLUT/x");
    EXPECT_EQ(form->wishes_box->toPlainText(), "EJ MÅN\n//SLUT/x");
    EXPECT_EQ(ts.dialogs.messages().size(), 2);
}

TEST_F(StaffAllocationWindowTest, AFullDetailTableStoresNothingAndSaysSoOnce) {
    // AB already holds row 1, so these rows fill the detail table to max_staff_details.
    for (int i = 2; i <= max_staff_details; ++i) add_detail(QStringLiteral("X%1").arg(i), "");
    open();
    // EF has no row, and the full table leaves no place for one. Both edits are dropped, but only
    // one message appears.
    form->staff_picker->setEditText("EF");
    form->wishes_box->setPlainText("EJ FM");
    form->class_teacher_box->setText("8A");
    EXPECT_EQ(t.staff_detail_count, max_staff_details);
    EXPECT_EQ(find_staff_detail_row(t, "EF"), 0);
    ASSERT_EQ(ts.dialogs.messages().size(), 1);
    EXPECT_EQ(ts.dialogs.messages().first().title, "Tjänstefördelning");
}

TEST_F(StaffAllocationWindowTest, ButtonsAddAndRemovePosts) {
    open();
    // "Skriv ut" on each tab prints on the current printer.
    ts.session.current_printer = QStringLiteral("Kontoret");
    form->print_by_staff_button->click();
    form->print_by_subject_button->click();
    // Each print button produces one printout, named after its tab and sent to the session's
    // current printer.
    ASSERT_EQ(ts.windows.printouts.size(), 2);
    EXPECT_EQ(ts.windows.printouts[0]->document_name, "Utskrift av tjänstefördelning, personal");
    EXPECT_EQ(ts.windows.printouts[1]->document_name, "Utskrift av tjänstefördelning, ämnen");
    EXPECT_EQ(ts.windows.printouts[1]->printer_name, "Kontoret");
    EXPECT_TRUE(ts.windows.printouts[0]->ended);
    ts.windows.printouts.clear();

    session.modified = false;
    // With no subject selected, the add is refused with a message and nothing is stored.
    form->subject_list->clearSelection();
    form->add_staff_post_button->click();
    ASSERT_EQ(ts.dialogs.messages().size(), 1);
    EXPECT_EQ(ts.dialogs.messages().last().text, "Välj ämne.");
    EXPECT_FALSE(session.modified);

    select(form->subject_list, "SV");
    select(form->staff_class_list, "7B");
    form->staff_minutes_box->setText("2h");
    // "2h" becomes 120 minutes and is written back to the box. AB's SV 7B post sorts between MA 7A
    // and SV 8A, at row 1, and becomes current.
    form->add_staff_post_button->click();
    EXPECT_TRUE(session.modified);
    EXPECT_EQ(form->staff_minutes_box->text(), "120");
    EXPECT_EQ(form->staff_post_grid->currentRow(), 1);
    EXPECT_EQ(column(form->staff_post_grid, staff_post_class_key), (QStringList{"7A", "7B", "8A", "7A"}));

    // Removing deletes the current post and leaves no row current.
    form->remove_staff_post_button->click();
    EXPECT_EQ(column(form->staff_post_grid, staff_post_class_key), (QStringList{"7A", "8A", "7A"}));
    EXPECT_EQ(form->staff_post_grid->currentRow(), -1);

    // The subject tab: the staff entry through the pick list.
    ScriptedPickList pick_list;
    // The scripted pick list returns "AB CD" for every request.
    pick_list.reaction = [](const PickListRequest&) { return QStringLiteral("AB CD"); };
    ts.windows.pick_list_window = &pick_list;
    form->subject_picker->setEditText("sv");
    form->subject_staff_box->setText("-");
    form->pick_staff_button->click();
    ASSERT_EQ(pick_list.requests.size(), 1);
    EXPECT_EQ(pick_list.requests[0].caption, "Personal");
    EXPECT_EQ(pick_list.requests[0].dialog_text, "");
    // The entries pad the signature before the name and carry the member number, 1 for AB.
    EXPECT_EQ(pick_list.requests[0].entries.first(), (PickListEntry{"AB   Anna Berg", 1}));
    EXPECT_EQ(form->subject_staff_box->text(), "AB CD");
    // The flag set on return from the pick list makes the next refresh keep the entry box's text;
    // that refresh then clears the flag.
    EXPECT_TRUE(form->returning_from_pick_list);
    form->refresh_staff_allocation();
    EXPECT_FALSE(form->returning_from_pick_list);
    EXPECT_EQ(form->subject_staff_box->text(), "AB CD");

    // The staff post added above left a subject post of SV 7B, which the entry now changes.
    EXPECT_EQ(form->subject_post_grid->currentRow(), 1);
    select(form->subject_class_list, "7B");
    form->planned_minutes_box->setText("45");
    // A post for SV 7B already exists, so the add asks whether to change it, and its staff list
    // becomes "AB CD".
    form->add_subject_post_button->click();
    EXPECT_EQ(ts.dialogs.shown.last().text, "Vill du ändra data för SV, 7B?");
    EXPECT_EQ(column(form->subject_post_grid, subject_post_staff_list), (QStringList{"AB", "AB CD"}));
    EXPECT_EQ(form->subject_staff_box->text(), "AB CD");
    // Removing the current subject post, SV 7B, leaves only MA.
    form->remove_subject_post_button->click();
    EXPECT_EQ(column(form->subject_post_grid, subject_post_subject), (QStringList{"MA"}));
}

// A name typed into a picker that names no one: the member or subject shown
// before gets no post unseen.
TEST_F(StaffAllocationWindowTest, APickerNamingNoOneAddsNoPost) {
    open();
    const int staff_posts = t.staff_posts.row_count();
    const int subject_posts = t.subject_posts.row_count();
    // "XY" names no staff member, so the add is refused even though subject, class and minutes are
    // all set.
    form->staff_picker->setEditText("XY");
    select(form->subject_list, "SV");
    select(form->staff_class_list, "7B");
    form->staff_minutes_box->setText("45");
    form->add_staff_post_button->click();
    ASSERT_EQ(ts.dialogs.messages().size(), 1);
    EXPECT_EQ(ts.dialogs.messages().last().text, "Välj en person i listan.");

    // "TY" names no subject, so the subject post is refused in the same way.
    form->subject_picker->setEditText("TY");
    select(form->subject_class_list, "7B");
    form->planned_minutes_box->setText("30");
    form->add_subject_post_button->click();
    ASSERT_EQ(ts.dialogs.messages().size(), 2);
    EXPECT_EQ(ts.dialogs.messages().last().text, "Välj ett ämne i listan.");
    EXPECT_EQ(t.staff_posts.row_count(), staff_posts);
    EXPECT_EQ(t.subject_posts.row_count(), subject_posts);
    EXPECT_FALSE(session.modified);
}

TEST_F(StaffAllocationWindowTest, WishPhrasesAndClosing) {
    open();
    // Selects exactly one phrase, then adds the selected phrases to the wishes.
    const auto choose = [this](const QString& phrase) {
        form->condition_phrase_list->clearSelection();
        form->condition_phrase_list->findItems(phrase, Qt::MatchExactly).first()->setSelected(true);
        form->add_conditions_button->click();
    };
    form->wishes_box->setPlainText("EJ MÅN FM");
    choose("EJ MÅN");
    choose("OBS");
    choose("EJ MÅN");
    // Each chosen phrase goes on a new line, in CRLF form. Choosing "EJ MÅN" a second time adds
    // nothing, because that line is already present.
    EXPECT_EQ(t.staff_details[1].wish_text, "EJ MÅN FM\r\nEJ MÅN\r\nOBS");

    form->staff_help_button->click();
    EXPECT_EQ(ts.windows.calls, QStringList{"show_manual_section"});
    // Closing turns each member's wishes into a condition string and hides the window.
    form->staff_close_button->click();
    // The later phrase of the table, EJ MÅN FM, decides Monday.
    EXPECT_EQ(t.staff_conditions[1], "011111111111115");
    EXPECT_EQ(t.staff_conditions[2], "111111111111115");
    EXPECT_FALSE(form->isVisible());
}

// After a change of the lists the program's refresh reaches the window
// while it exists, and rebuilds the grids alone without it.
TEST_F(StaffAllocationWindowTest, TheProgramsRefresh) {
    open();
    // Four staff members now replace two; the free refresh reaches the open window, filling the
    // picker with all four.
    set_list_texts(session, t.subject_list_text, t.class_list_text, "AB Anna Berg\r\nCD\r\nEF\r\nGH\r\n", "");
    refresh_staff_allocation(session);
    EXPECT_EQ(form->staff_picker->count(), 4);
    EXPECT_EQ(form->staff_sum_grid->rowCount(), 5);

    form.reset();
    // With no window, the free refresh still rebuilds the staff post grid, which writes the
    // blanked sort key again.
    t.staff_posts.set_cell(1, staff_post_sort_key, "");
    refresh_staff_allocation(session);
    EXPECT_EQ(t.staff_posts.cell(1, staff_post_sort_key), "50103");
}

// The program shows the window modally; its showing refreshes it.
TEST_F(StaffAllocationWindowTest, ShowingRefreshes) {
    form = std::make_unique<StaffAllocationWindow>(session);
    form->tabs->setCurrentIndex(0);
    // The zero-delay timer fires only once show_modally's event loop runs. processEvents lets the
    // refresh triggered by showing finish before the check, and the close button then ends the
    // loop.
    QTimer::singleShot(0, form.get(), [this] {
        QApplication::processEvents();
        EXPECT_EQ(form->tabs->currentIndex(), 1);
        form->subject_close_button->click();
    });
    form->show_modally();
    // show_modally returns only after the window is closed.
    EXPECT_FALSE(form->isVisible());
}

}  // namespace

namespace {

// New empties the window's boxes and totals line; the reset before opening
// also its pickers and lists. The texts shown are not stored anywhere.
TEST_F(StaffAllocationWindowTest, NewAndTheResetEmptyTheWindow) {
    open();
    ASSERT_GT(form->staff_picker->count(), 0);
    ASSERT_GT(form->staff_class_list->count(), 0);
    form->staff_minutes_box->setText("2h");
    form->staff_note_box->setText("AB");
    session.modified = false;
    // New keeps the pickers filled; only the boxes and the totals line are emptied.
    new_timetable(session);
    EXPECT_EQ(form->staff_minutes_box->text(), "");
    EXPECT_EQ(form->staff_note_box->text(), "");
    EXPECT_EQ(form->wishes_box->toPlainText(), "");
    EXPECT_EQ(form->totals_label->text(), "");
    EXPECT_GT(form->staff_picker->count(), 0);

    form->staff_minutes_box->setText("2h");
    // The reset also empties the pickers and lists and drops every detail row.
    clear_timetable(session);
    EXPECT_EQ(form->staff_minutes_box->text(), "");
    EXPECT_EQ(form->staff_picker->count(), 0);
    EXPECT_EQ(form->subject_picker->count(), 0);
    EXPECT_EQ(form->subject_list->count() + form->staff_class_list->count() + form->subject_class_list->count(), 0);
    EXPECT_EQ(t.staff_detail_count, 0);
}

}  // namespace
