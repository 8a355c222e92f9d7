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
#include <QTimer>

#include <memory>

namespace {

// Form8 offscreen on the allocation fixture: AB has MA 7A (60) and SV 8A
// (1000), CD has MENT 7A (90), non-teaching; AB has a wish text.
struct Form8Test : AllocationFixture {
    std::unique_ptr<Form8> form;

    Form8Test() {
        add_staff_post("AB", "MA", "7A", "60");
        add_staff_post("AB", "SV", "8A", "1000");
        add_staff_post("CD", "MENT", "7A", "90");
        add_subject_post("MA", "7A", "60");
        add_detail("AB", "100", "7A", "EJ MÅN");
        t.current_staff = 1;
    }
    void open() {
        form = std::make_unique<Form8>(session);
        form->refresh_staff_allocation();
    }
    static void press_enter(QWidget* box) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(box, &press);
    }
    static void select(QListWidget* list, const QString& text) {
        list->clearSelection();
        list->findItems(text, Qt::MatchExactly).first()->setSelected(true);
    }
    QStringList column(QTableWidget* grid, int c) const {
        QStringList cells;
        for (int row = 0; row < grid->rowCount(); ++row) cells << grid->item(row, c)->text();
        return cells;
    }
};

TEST_F(Form8Test, RefreshShowsTheAllocation) {
    open();
    EXPECT_EQ(form->windowTitle(), "Tjänstefördelning");
    EXPECT_EQ(form->SSTab1->currentIndex(), 1);
    EXPECT_EQ(form->SSTab1->tabText(0), "Personal");
    EXPECT_EQ(form->Label22->text(), "Ämnnen");
    EXPECT_EQ(form->Combo1->currentText(), "AB Anna Berg");
    EXPECT_EQ(form->Combo2->currentText(), "MA");
    EXPECT_EQ(column(form->Grid, staff_post_subject), (QStringList{"MA", "SV", "MENT"}));
    EXPECT_EQ(column(form->Grid4, 1), (QStringList{"1060", "", "(90)", ""}));
    EXPECT_EQ(form->Text4->toPlainText(), "EJ MÅN");
    EXPECT_EQ(form->Text1->text(), "60");
    EXPECT_EQ(form->List6->count(), fixed_tables().condition_phrase_count + 1);
    EXPECT_EQ(form->List6->item(0)->text(), "OBS");
    EXPECT_EQ(form->List5->item(1)->text(), "AK7");
    // Hidden columns have no width.
    EXPECT_EQ(form->Grid->columnWidth(0), 0);
    for (const int c : {0, 5, 8, 9}) EXPECT_EQ(form->Grid2->columnWidth(c), 0) << c;
    EXPECT_EQ(form->Grid4->columnWidth(4), 0);

    // Every refresh brings "Ämnen" to the front.
    form->SSTab1->setCurrentIndex(0);
    form->refresh_staff_allocation();
    EXPECT_EQ(form->SSTab1->currentIndex(), 1);
}

TEST_F(Form8Test, ShowingAMemberWhoseTextsTheBoxesTidyChangesNothing) {
    // Blanks around the stored texts, which the boxes would store trimmed.
    add_detail("CD", " 50", "8A ", " EJ FRE");
    t.current_staff = 2;
    session.modified = false;
    open();
    EXPECT_EQ(form->Text10->text(), "8A ");
    EXPECT_FALSE(session.modified);
    EXPECT_EQ(t.staff_details[2].class_teacher_text, "8A ");

    form->Text10->setText("8B");
    EXPECT_TRUE(session.modified);
    EXPECT_EQ(t.staff_details[2].class_teacher_text, "8B");
}

TEST_F(Form8Test, StaffOnlyModeKeepsToTheStaffTab) {
    s.staff_only_mode = 9;
    open();
    EXPECT_EQ(form->SSTab1->currentIndex(), 1);
    EXPECT_TRUE(form->Grid->isEnabled());

    s.staff_only_mode = 1;
    form->refresh_staff_allocation();
    EXPECT_EQ(form->SSTab1->currentIndex(), 0);
    form->SSTab1->setCurrentIndex(1);
    EXPECT_EQ(form->SSTab1->currentIndex(), 0);
    for (QWidget* off : std::initializer_list<QWidget*>{form->Grid, form->Grid4, form->Text3, form->Command10})
        EXPECT_FALSE(off->isEnabled());
    EXPECT_TRUE(form->Text4->isEnabled());
    EXPECT_TRUE(form->Command17->isEnabled());

    // Choosing a member shows the member's details, and wishes go to that member.
    add_detail("CD", "50", "", "EJ FM");
    form->Combo1->setEditText("cd");
    EXPECT_EQ(t.current_staff, 2);
    EXPECT_EQ(form->Text4->toPlainText(), "EJ FM");
    form->Text4->setPlainText("EJ EM");
    EXPECT_EQ(t.staff_details[2].wish_text, "EJ EM");
}

TEST_F(Form8Test, QuickPicksAndTimeBoxes) {
    open();
    form->Label6[8]->clicked();
    EXPECT_EQ(form->Text5->text(), "90");
    form->Label11[23]->clicked();
    EXPECT_EQ(form->Text1->text(), "240");

    form->Text5->setText("1h15");
    press_enter(form->Text5);
    EXPECT_EQ(form->Text5->text(), " 75");
    form->Text1->setText("75");
    press_enter(form->Text1);
    EXPECT_EQ(form->Text1->text(), "75");
}

TEST_F(Form8Test, ServicePercentAndUnits) {
    open();
    session.modified = false;
    form->Text3->setText("15");
    EXPECT_EQ(t.staff_details[1].service_percent, "15");
    EXPECT_TRUE(session.modified);
    // What the file cannot keep is refused, and the box keeps its earlier value.
    session.modified = false;
    for (const char* refused : {"250", "200", "-5", "abc", "15x"}) {
        ts.dialogs.clear();
        form->Text3->setText(refused);
        EXPECT_EQ(form->Text3->text(), "15") << refused;
        ASSERT_EQ(ts.dialogs.shown.size(), 1) << refused;
        EXPECT_EQ(ts.dialogs.shown[0].text, "Ange Tjänstgöring % som ett tal från 0 till 199.");
        EXPECT_EQ(ts.dialogs.shown[0].title, "Tjänstefördelning");
    }
    EXPECT_EQ(t.staff_details[1].service_percent, "15");
    EXPECT_FALSE(session.modified);
    form->Text3->setText("150");
    EXPECT_EQ(t.staff_details[1].service_percent, "150");
    // 1500 minutes of teaching are expected, 1060 given.
    EXPECT_EQ(form->Grid4->item(0, 2)->text(), "-440");
    EXPECT_EQ(form->Grid4->currentRow(), 0);

    form->Option3->click();
    EXPECT_EQ(column(form->Grid4, 1), (QStringList{"17h40", "", "(1h30)", ""}));
    form->Option4->click();
    EXPECT_EQ(column(form->Grid4, 1), (QStringList{"1060", "", "(90)", ""}));

    form->Option1->click();
    EXPECT_EQ(column(form->Grid3, 0), (QStringList{"7A", "7B", "8A"}));
}

// The sum grid's second row of a member (non-teaching time) chooses that member too.
TEST_F(Form8Test, StaffSumsChooseTheMember) {
    open();
    form->Grid4->setCurrentCell(2, 1);
    EXPECT_EQ(t.current_staff, 2);
    EXPECT_EQ(form->Combo1->currentText(), "CD");
    EXPECT_EQ(form->Text5->text(), "90");
    EXPECT_EQ(form->List1->selectedItems().first()->text(), "MENT");
}

TEST_F(Form8Test, OnePostNeedsAClickTwoFollowTheSelection) {
    t.staff_posts.set_row_count(2);
    t.subject_posts.set_row_count(1);
    open();
    form->Grid->setCurrentCell(-1, -1);
    form->Text5->clear();
    form->Grid->setCurrentCell(0, 1);
    EXPECT_EQ(form->Text5->text(), "");
    form->staff_grid_click();
    EXPECT_EQ(form->Text5->text(), "60");

    add_staff_post("CD", "SV", "7B", "30");
    form->refresh_staff_allocation();
    form->Grid->setCurrentCell(1, 1);
    EXPECT_EQ(form->Text5->text(), "30");
    EXPECT_EQ(form->Combo1->currentText(), "CD");
}

// Showing a member stores the texts on screen for that member: one without
// a detail row gets one, and the timetable counts as changed.
TEST_F(Form8Test, DetailTextsAreStoredWhenTypedNotWhenShown) {
    open();
    session.modified = false;
    form->Combo1->setEditText("EF");
    EXPECT_EQ(t.staff_detail_count, 1);
    EXPECT_FALSE(session.modified);

    form->Text10->setText(" 8A ");
    EXPECT_EQ(t.staff_detail_count, 2);
    EXPECT_EQ(t.staff_details[2], (StaffDetailRecord{"EF", "", "8A", ""}));
    EXPECT_TRUE(session.modified);
    form->Command1->click();
    EXPECT_EQ(form->Combo1->currentText(), "CD");
    EXPECT_EQ(t.staff_detail_count, 2);
    form->Command12->click();
    EXPECT_EQ(form->Combo2->currentText(), "SV");
    EXPECT_EQ(t.current_subject, 2);
}

TEST_F(Form8Test, AFullDetailTableStoresNothingAndSaysSoOnce) {
    for (int i = 2; i <= max_staff_details; ++i) add_detail(QStringLiteral("X%1").arg(i), "");
    open();
    form->Combo1->setEditText("EF");
    form->Text4->setPlainText("EJ FM");
    form->Text10->setText("8A");
    EXPECT_EQ(t.staff_detail_count, max_staff_details);
    EXPECT_EQ(find_staff_detail_row(t, "EF"), 0);
    ASSERT_EQ(ts.dialogs.messages().size(), 1);
    EXPECT_EQ(ts.dialogs.messages().first().title, "Tjänstefördelning");
}

TEST_F(Form8Test, ButtonsAddAndRemovePosts) {
    open();
    // "Skriv ut" on each tab prints on the current printer.
    ts.session.current_printer = QStringLiteral("Kontoret");
    form->Command16->click();
    form->Command14->click();
    ASSERT_EQ(ts.windows.printouts.size(), 2);
    EXPECT_EQ(ts.windows.printouts[0]->document_name, "Utskrift av tjänstefördelning, personal");
    EXPECT_EQ(ts.windows.printouts[1]->document_name, "Utskrift av tjänstefördelning, ämnen");
    EXPECT_EQ(ts.windows.printouts[1]->printer_name, "Kontoret");
    EXPECT_TRUE(ts.windows.printouts[0]->ended);
    ts.windows.printouts.clear();

    session.modified = false;
    form->List1->clearSelection();
    form->Command10->click();
    ASSERT_EQ(ts.dialogs.messages().size(), 1);
    EXPECT_EQ(ts.dialogs.messages().last().text, "Välj ämne.");
    EXPECT_FALSE(session.modified);

    select(form->List1, "SV");
    select(form->List2, "7B");
    form->Text5->setText("2h");
    form->Command10->click();
    EXPECT_TRUE(session.modified);
    EXPECT_EQ(form->Text5->text(), "120");
    EXPECT_EQ(form->Grid->currentRow(), 1);
    EXPECT_EQ(column(form->Grid, staff_post_class_key), (QStringList{"7A", "7B", "8A", "7A"}));

    form->Command11->click();
    EXPECT_EQ(column(form->Grid, staff_post_class_key), (QStringList{"7A", "8A", "7A"}));
    EXPECT_EQ(form->Grid->currentRow(), -1);

    // The subject tab: the staff entry through the pick list.
    ScriptedPickList pick_list;
    pick_list.reaction = [](const PickListRequest&) { return QStringLiteral("AB CD"); };
    ts.windows.pick_list_window = &pick_list;
    form->Combo2->setEditText("sv");
    form->Text9->setText("-");
    form->Command3->click();
    ASSERT_EQ(pick_list.requests.size(), 1);
    EXPECT_EQ(pick_list.requests[0].caption, "Personal");
    EXPECT_EQ(pick_list.requests[0].dialog_text, "");
    EXPECT_EQ(pick_list.requests[0].entries.first(), (PickListEntry{"AB   Anna Berg", 1}));
    EXPECT_EQ(form->Text9->text(), "AB CD");
    EXPECT_TRUE(form->returning_from_pick_list);
    form->refresh_staff_allocation();
    EXPECT_FALSE(form->returning_from_pick_list);
    EXPECT_EQ(form->Text9->text(), "AB CD");

    // The staff post added above left a subject post of SV 7B, which the entry now changes.
    EXPECT_EQ(form->Grid2->currentRow(), 1);
    select(form->List5, "7B");
    form->Text1->setText("45");
    form->Command15->click();
    EXPECT_EQ(ts.dialogs.shown.last().text, "Vill du ändra data för SV, 7B?");
    EXPECT_EQ(column(form->Grid2, subject_post_staff_list), (QStringList{"AB", "AB CD"}));
    EXPECT_EQ(form->Text9->text(), "AB CD");
    form->Command24->click();
    EXPECT_EQ(column(form->Grid2, subject_post_subject), (QStringList{"MA"}));
}

TEST_F(Form8Test, WishPhrasesAndClosing) {
    open();
    const auto choose = [this](const QString& phrase) {
        form->List6->clearSelection();
        form->List6->findItems(phrase, Qt::MatchExactly).first()->setSelected(true);
        form->Command17->click();
    };
    form->Text4->setPlainText("EJ MÅN FM");
    choose("EJ MÅN");
    choose("OBS");
    choose("EJ MÅN");
    EXPECT_EQ(t.staff_details[1].wish_text, "EJ MÅN FM\r\nEJ MÅN\r\nOBS");

    form->Command8->click();
    EXPECT_EQ(ts.windows.calls, QStringList{"show_manual_section"});
    form->Command7->click();
    // The later phrase of the table, EJ MÅN FM, decides Monday.
    EXPECT_EQ(t.staff_conditions[1], "011111111111115");
    EXPECT_EQ(t.staff_conditions[2], "111111111111115");
    EXPECT_FALSE(form->isVisible());
}

// After a change of the lists the program's refresh reaches the window
// while it exists, and rebuilds the grids alone without it.
TEST_F(Form8Test, TheProgramsRefresh) {
    open();
    set_list_texts(session, t.subject_list_text, t.class_list_text, "AB Anna Berg\r\nCD\r\nEF\r\nGH\r\n", "");
    refresh_staff_allocation(session);
    EXPECT_EQ(form->Combo1->count(), 4);
    EXPECT_EQ(form->Grid4->rowCount(), 5);

    form.reset();
    t.staff_posts.set_cell(1, staff_post_sort_key, "");
    refresh_staff_allocation(session);
    EXPECT_EQ(t.staff_posts.cell(1, staff_post_sort_key), "50103");
}

// The program shows the window modally; its showing refreshes it.
TEST_F(Form8Test, ShowingRefreshes) {
    form = std::make_unique<Form8>(session);
    form->SSTab1->setCurrentIndex(0);
    QTimer::singleShot(0, form.get(), [this] {
        QApplication::processEvents();
        EXPECT_EQ(form->SSTab1->currentIndex(), 1);
        form->Command23->click();
    });
    form->show_modally();
    EXPECT_FALSE(form->isVisible());
}

}  // namespace

namespace {

// New empties the window's boxes and totals line; the reset before opening
// also its pickers and lists. The texts shown are not stored anywhere.
TEST_F(Form8Test, NewAndTheResetEmptyTheWindow) {
    open();
    ASSERT_GT(form->Combo1->count(), 0);
    ASSERT_GT(form->List2->count(), 0);
    form->Text5->setText("2h");
    form->Text2->setText("AB");
    session.modified = false;
    new_timetable(session);
    EXPECT_EQ(form->Text5->text(), "");
    EXPECT_EQ(form->Text2->text(), "");
    EXPECT_EQ(form->Text4->toPlainText(), "");
    EXPECT_EQ(form->Label16->text(), "");
    EXPECT_GT(form->Combo1->count(), 0);

    form->Text5->setText("2h");
    clear_timetable(session);
    EXPECT_EQ(form->Text5->text(), "");
    EXPECT_EQ(form->Combo1->count(), 0);
    EXPECT_EQ(form->Combo2->count(), 0);
    EXPECT_EQ(form->List1->count() + form->List2->count() + form->List5->count(), 0);
    EXPECT_EQ(t.staff_detail_count, 0);
}

}  // namespace
