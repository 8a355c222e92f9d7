/*
 * Tests StudentsDialog on the StudentSchool data, in two modes chosen by session.dialog_text: room
 * designations give lesson mode on session.current_lesson, and texts starting with "Grupp" give
 * group mode on the class group lists. Each test seeds the timetable strings, calls open() and
 * then drives the dialog by selecting rows and clicking its buttons. It then checks the widget
 * texts, the stored key strings, session.modified and what TestSession recorded as messages,
 * printouts, clipboard text and manual sections. One form serves the whole test, so later open()
 * calls also check what stays from an earlier activation.
 */
#include "editing/students_dialog.h"

#include "editing/student_school.h"
#include "grid/list_boxes.h"

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

#include <memory>

namespace {

// The form is built once per test on the fixture's session and reopened by open(), never rebuilt.
struct StudentsDialogTest : StudentSchool, ::testing::Test {
    std::unique_ptr<StudentsDialog> form = std::make_unique<StudentsDialog>(session);

    void open(const QString& dialog_text) {
        // activation() reads dialog_text to choose the mode and the rooms or class, so the text
        // must be set first.
        session.dialog_text = dialog_text;
        form->activation();
    }
    // Selects exactly these students (1-based) in all_students_list.
    void choose(std::initializer_list<int> students) {
        // Clearing first keeps selections from an earlier choose() from adding up; row s - 1
        // relies on all_students_list holding the students in table order, and s must lie within
        // the list, since item() gives null past its end.
        form->all_students_list->clearSelection();
        for (const int s : students) form->all_students_list->item(s - 1)->setSelected(true);
    }
    void choose_in(QListWidget* list, int row) {
        list->clearSelection();
        list->item(row)->setSelected(true);
    }
    QStringList texts(const QListWidget* list) const {
        QStringList result;
        // Rows are read in display order, so each comparison also checks the sort, such as "7A
        // Elev 05" before "7A Ärla 03".
        for (int row = 0; row < list->count(); ++row) result << list->item(row)->text();
        return result;
    }
    QStringList message_texts() const {
        QStringList result;
        // A message with an empty title shows as a leading "|".
        for (const auto& m : dialogs.messages()) result << m.title + "|" + m.text;
        return result;
    }
};

// Lesson mode

TEST_F(StudentsDialogTest, LessonModeShowsTheStoredListsAndStoresThemInListOrder) {
    // "ZZZZ" is four characters like a key but names no student: it is not shown, and after OK the
    // stored list holds only real keys.
    t.lesson_added_students[1] = StudentSchool::keys({5}) + "ZZZZ";
    t.lesson_removed_students[1] = StudentSchool::keys({7});
    // Of B12 (max 30) and B14 (max 24) the label and the capacity show the smaller room, 24.
    open("B12 B14");
    EXPECT_EQ(form->windowTitle(), "MA 1   7A");
    EXPECT_EQ(form->capacity_label->text(), "B14 max 24");
    EXPECT_EQ(form->lesson_room_capacity(), 24);
    EXPECT_EQ(texts(form->added_list), QStringList{"7A Elev 05"});
    EXPECT_EQ(texts(form->removed_list), QStringList{"7A Elev 07"});
    EXPECT_EQ(form->added_count_label->text(), " 1 st");
    EXPECT_TRUE(form->class_combo->isHidden());
    EXPECT_TRUE(form->print_button->isHidden());
    EXPECT_EQ(form->close_button->text(), "Avbryt");

    // Chosen as 1, 3, 2, the list still shows them sorted by text, and OK stores the keys in that
    // shown order: 5, 3, 1, 2.
    choose({1, 3, 2});
    form->add_to_added_button->click();
    EXPECT_EQ(texts(form->added_list), (QStringList{"7A Elev 05", "7A Ärla 03", "7A Örjan 01", "7B Åsa 02"}));
    EXPECT_EQ(form->added_count_label->text(), " 4 st");
    // Cleared so that only OK can set it again.
    session.modified = false;
    form->ok_button->click();
    EXPECT_EQ(t.lesson_added_students[1], StudentSchool::keys({5, 3, 1, 2}));
    EXPECT_EQ(t.lesson_removed_students[1], StudentSchool::keys({7}));
    EXPECT_TRUE(session.modified);

    // OK with nothing changed leaves the timetable unchanged.
    open("B12 B14");
    // Reopening reloads the stored lists; OK with them unchanged must not mark the session
    // modified.
    session.modified = false;
    form->ok_button->click();
    EXPECT_FALSE(session.modified);
}

TEST_F(StudentsDialogTest, AStudentInTheOtherListIsRefused) {
    t.lesson_added_students[1] = StudentSchool::keys({2});
    t.lesson_removed_students[1] = StudentSchool::keys({1});
    open("B12");
    // Student 1 is already in the removed list, so only 3 is added and 1 gives a message; then 2,
    // already added, is refused for the removed list while 5 goes in.
    choose({1, 3});
    form->add_to_added_button->click();
    choose({2, 5});
    form->add_to_removed_button->click();
    EXPECT_EQ(message_texts(), (QStringList{"|7A Örjan 01 är tillagd till den undre listan.",
                                            "|7B Åsa 02 är tillagd till den övre listan."}));
    EXPECT_EQ(texts(form->added_list), (QStringList{"7A Ärla 03", "7B Åsa 02"}));
    EXPECT_EQ(texts(form->removed_list), (QStringList{"7A Elev 05", "7A Örjan 01"}));

    // Taking out of either list and storing.
    choose_in(form->removed_list, 1);
    form->take_from_removed_button->click();
    choose_in(form->added_list, 0);
    form->take_from_added_button->click();
    form->ok_button->click();
    EXPECT_EQ(t.lesson_added_students[1], StudentSchool::keys({2}));
    EXPECT_EQ(t.lesson_removed_students[1], StudentSchool::keys({5}));
}

TEST_F(StudentsDialogTest, TheCapacityWarningComesPastTheSmallestRoom) {
    QString added;
    // 23 students already added: the 24th reaches B14's 24 with no warning, the 25th passes it and
    // warns once.
    for (int s = 1; s <= 23; ++s) added += StudentSchool::key(s);
    t.lesson_added_students[1] = added;
    open("B12 B14");
    choose({24});
    form->add_to_added_button->click();
    EXPECT_TRUE(dialogs.messages().isEmpty());
    choose({25});
    form->add_to_added_button->click();
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages()[0].text, " Observera B14 max 24");
    EXPECT_EQ(dialogs.messages()[0].title, "För många elever");
    EXPECT_EQ(dialogs.messages()[0].icon, MessageIcon::Exclamation);

    // Rooms without a capacity show no label and warn for no number.
    open("A1");
    EXPECT_EQ(form->capacity_label->text(), "");
    choose({26, 27, 28});
    form->add_to_added_button->click();
    EXPECT_EQ(dialogs.messages().size(), 1);
}

TEST_F(StudentsDialogTest, CancelKeepsTheStoredLists) {
    t.lesson_added_students[1] = StudentSchool::keys({4});
    open("B12");
    choose({6});
    form->add_to_added_button->click();
    // In lesson mode the close button is "Avbryt", so student 6 is dropped and reopening shows
    // only student 4.
    form->close_button->click();
    EXPECT_EQ(t.lesson_added_students[1], StudentSchool::keys({4}));
    open("B12");
    EXPECT_EQ(texts(form->added_list), QStringList{"7B Elev 04"});
}

TEST_F(StudentsDialogTest, TheCustomerVariantHidesTheRemovedListButKeepsIt) {
    // With this special_use the removed list, its button and its caption are hidden and the added
    // list takes the full height; the stored removed list still refuses student 9 and is written
    // back unchanged on OK.
    session.settings.special_use = "VIBBLOSA";
    t.lesson_removed_students[1] = StudentSchool::keys({9});
    open("B12");
    EXPECT_TRUE(form->removed_list->isHidden());
    EXPECT_TRUE(form->add_to_removed_button->isHidden());
    EXPECT_TRUE(form->removed_caption->isHidden());
    EXPECT_FALSE(form->added_caption->isHidden());
    EXPECT_EQ(form->added_list->height(), form->all_students_list->height());
    choose({9});
    form->add_to_added_button->click();
    EXPECT_EQ(dialogs.count("7A Elev 09 är tillagd till den undre listan."), 1);
    form->ok_button->click();
    EXPECT_EQ(t.lesson_removed_students[1], StudentSchool::keys({9}));
}

// Group mode

TEST_F(StudentsDialogTest, GroupModeOpensOnTheNamedClass) {
    // An entry is the class designation, "//" and the student keys; "Grupp: 2" opens class 2 of
    // the class list, 7B, whose group is found by its designation although it is stored at entry
    // 1.
    t.class_group_lists[1] = "7B//" + StudentSchool::keys({2, 4});
    open("Grupp: 2");
    EXPECT_TRUE(form->group_mode());
    EXPECT_EQ(form->windowTitle(), "Skapa grupplistor");
    EXPECT_EQ(form->close_button->text(), "Stäng");
    EXPECT_TRUE(form->removed_list->isHidden());
    EXPECT_TRUE(form->ok_button->isHidden());
    EXPECT_FALSE(form->class_combo->isHidden());
    EXPECT_EQ(form->class_combo->count(), 2);
    EXPECT_EQ(form->class_combo->currentText(), "7B");
    EXPECT_EQ(texts(form->added_list), (QStringList{"7B Elev 04", "7B Åsa 02"}));
    EXPECT_EQ(form->added_count_label->text(), " 2 st");

    // Below 1 no class is chosen, and nothing of the last task stays.
    open("Grupp: 0");
    EXPECT_EQ(form->class_combo->currentText(), "");
    EXPECT_EQ(form->added_list->count(), 0);
    open("Grupprum 3");
    EXPECT_TRUE(form->group_mode());
    EXPECT_EQ(form->class_combo->currentText(), "7A");

    // Another class chosen in the box shows its group.
    form->class_combo->setCurrentIndex(1);
    EXPECT_EQ(form->added_list->count(), 2);
}

TEST_F(StudentsDialogTest, EachGroupChangeIsStoredAtOnce) {
    t.class_group_lists[1] = "7A//" + StudentSchool::keys({1});
    open("Grupp: 2");
    EXPECT_EQ(form->added_list->count(), 0);
    // 7B has no entry yet, so the change creates one in the first free entry, 2, at once without
    // OK, with the keys in list order: 4 before 2.
    choose({2, 4});
    form->add_to_added_button->click();
    EXPECT_EQ(t.class_group_lists[2], "7B//" + StudentSchool::keys({4, 2}));
    EXPECT_TRUE(session.modified);

    // Removing the last member keeps the entry.
    open("Grupp");
    session.modified = false;
    choose_in(form->added_list, 0);
    form->take_from_added_button->click();
    EXPECT_EQ(t.class_group_lists[1], "7A//");
    EXPECT_TRUE(session.modified);
    EXPECT_EQ(t.class_group_lists[2], "7B//" + StudentSchool::keys({4, 2}));
}

TEST_F(StudentsDialogTest, AGroupNeedsAClassAndAFreeEntry) {
    open("Grupp");
    // 9C is not in the class list: a message is shown and nothing is stored, but the student still
    // shows in the list.
    form->class_combo->setEditText("9C");
    choose({1});
    form->add_to_added_button->click();
    EXPECT_EQ(form->added_list->count(), 1);  // the student stays in the list
    choose_in(form->added_list, 0);
    form->take_from_added_button->click();
    // A blank class gives the shorter message for taking out and "Välj grupp" for print and
    // clipboard, with nothing printed or copied.
    form->class_combo->setEditText(" ");
    form->print_button->click();
    form->clipboard_button->click();
    EXPECT_EQ(message_texts(),
              (QStringList{"Skapa grupplista|Välj först klass/grupp. Grupp ska vara tillagd i klasslistan.",
                           "Skapa grupplista|Välj först klass/grupp.", "Skriv ut grupplista|Välj grupp",
                           "Kopiera grupplista|Välj grupp"}));
    EXPECT_TRUE(t.class_group_lists[1].isEmpty());
    EXPECT_TRUE(windows.printouts.isEmpty());
    EXPECT_EQ(clipboard.text(), "");

    // With 100 groups of other classes, a new one is refused.
    dialogs.clear();
    // All 100 entries hold other classes, so a 7A group finds no free entry and entry 1 is left as
    // it was.
    for (int i = 1; i <= 100; ++i) t.class_group_lists[i] = QStringLiteral("G%1//").arg(i);
    open("Grupp");
    choose({1});
    form->add_to_added_button->click();
    EXPECT_EQ(message_texts(), QStringList{"Skapa grupplista|Max 100 klasser/grupper kan skapas."});
    EXPECT_EQ(t.class_group_lists[1], "G1//");
}

TEST_F(StudentsDialogTest, WithNoClassesEveryChangeAsksForAClass) {
    // An empty class list leaves the class box empty, so any add asks for a class and stores
    // nothing.
    set_list_texts(session, "MA\r\n", "", "AB\r\n", "B12\r\n");
    open("Grupp");
    EXPECT_EQ(form->class_combo->count(), 0);
    EXPECT_EQ(form->class_combo->currentText(), "");
    choose({1});
    form->add_to_added_button->click();
    EXPECT_EQ(dialogs.count("Välj först klass/grupp. Grupp ska vara tillagd i klasslistan."), 1);
    EXPECT_TRUE(t.class_group_lists[1].isEmpty());
}

TEST_F(StudentsDialogTest, AGroupIsPrintedAndCopied) {
    t.class_group_lists[1] = "7A//" + StudentSchool::keys({3, 1});
    // "ZZZZ" in 7B's entry names no student; print-all below leaves it out of the lines and the
    // count.
    t.class_group_lists[2] = "7B//" + StudentSchool::keys({2}) + "ZZZZ" + StudentSchool::keys({4});
    open("Grupp");
    form->print_button->click();
    ASSERT_EQ(windows.printouts.size(), 1);
    const PrintRecord& one = *windows.printouts[0];
    EXPECT_TRUE(one.ended);
    ASSERT_EQ(one.texts.size(), 4);
    // The heading uses font 12 and the student lines font 10, followed by the count line.
    EXPECT_EQ(one.texts[0].text, "Grupplista 7A");
    EXPECT_EQ(one.texts[0].x, 1191);
    EXPECT_EQ(one.texts[0].y, 2 * 240);
    EXPECT_EQ(one.texts[0].font_size, 12);
    EXPECT_EQ(one.texts[1].text, "7A Ärla 03");
    EXPECT_EQ(one.texts[1].font_size, 10);
    EXPECT_EQ(one.texts[2].text, "7A Örjan 01");
    EXPECT_EQ(one.texts[3].text, "Antal:  2");

    form->clipboard_button->click();
    // The clipboard gets the class and then each student, each line ending in CRLF.
    EXPECT_EQ(clipboard.text(), "7A\r\n7A Ärla 03\r\n7A Örjan 01\r\n");

    // Every group, each a document; keys of no student are neither printed nor counted.
    windows.printouts.clear();
    // Print-all makes one document per group entry, in entry order.
    form->print_all_button->click();
    ASSERT_EQ(windows.printouts.size(), 2);
    QStringList second;
    for (const PrintedText& p : windows.printouts[1]->texts) second << p.text;
    EXPECT_EQ(second, (QStringList{"Grupplista 7B", "7B Åsa 02", "7B Elev 04", "Antal:  2"}));
}

TEST_F(StudentsDialogTest, APrintFailureIsReportedAndEndsPrintingAll) {
    t.class_group_lists[1] = "7A//" + StudentSchool::keys({1});
    t.class_group_lists[2] = "7B//" + StudentSchool::keys({2});
    // The recorded printer fails, so the first document is aborted, one message is shown and the
    // second group is never printed.
    windows.fail_at_print = 2;
    open("Grupp");
    form->print_all_button->click();
    EXPECT_EQ(windows.printouts.size(), 1);
    EXPECT_TRUE(windows.printouts[0]->aborted);
    EXPECT_EQ(message_texts(), QStringList{"Utskrift av lista|Fel vid utskrift.\r\nSkrivaren svarar inte."});

    // With no group lists nothing is printed.
    windows.printouts.clear();
    // With no entries, print-all starts no document.
    t.class_group_lists = {};
    form->print_all_button->click();
    EXPECT_TRUE(windows.printouts.isEmpty());
}

TEST_F(StudentsDialogTest, HelpFollowsTheMode) {
    QStringList sections;
    // The callback records the range of manual sections asked for; group mode and lesson mode open
    // different sections.
    windows.on_manual_section = [&sections](const QString& from, const QString& to, int) { sections << from + "|" + to; };
    open("Grupp");
    form->help_button->click();
    open("B12");
    form->help_button->click();
    EXPECT_EQ(sections, (QStringList{"5.9 Schemaläggning av grupper med elevlistor|5.10 Utläggning av lärares arbetstid",
                                     "5.8 Individuella elevscheman|5.9 Schemaläggning av grupper med elevlistor"}));
}

TEST_F(StudentsDialogTest, ShownModallyItIsKeptUnlessClosedByItsTitleBar) {
    session.dialog_text = "Grupp";
    // The zero-delay timer runs inside the modal loop: the close button makes show_modally()
    // return true, while close(), as from the title bar, makes it return false.
    QTimer::singleShot(0, form.get(), [this] { form->close_button->click(); });
    EXPECT_TRUE(form->show_modally());
    QTimer::singleShot(0, form.get(), [this] { form->close(); });
    EXPECT_FALSE(form->show_modally());
}

}  // namespace
