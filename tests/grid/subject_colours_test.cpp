/*
 * Tests the helpers that pack red, green and blue into one value and label them, and the
 * SubjectColoursDialog that edits a subject's screen colour and print grey. The fixture loads
 * three subjects whose <F:...> and <G:...> tags hold a colour and a grey level, then opens the
 * dialog with activation. Moving the bars only changes what the dialog shows. Only the OK buttons
 * write tags back into subject_list_text, set modified and ask the main window to redraw. Later
 * tests read the stored text back and check blocks, names that are no subject, and the staff-only
 * wording.
 */
#include "editing/subject_colours_dialog.h"

#include "grid/list_boxes.h"
#include "grid/subject_colours.h"
#include "model/entity_lists.h"
#include "support/test_session.h"

#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <gtest/gtest.h>

namespace {

// A swatch's colour is read from the Window role of its palette.
QColor shown(const QFrame* picture) { return picture->palette().color(QPalette::Window); }

TEST(SubjectColours, ValuesLabelsAndGreyPreview) {
    // Red is the lowest byte: {255, 255, 0} is 255 + 255 × 256 = 65535, and {0, 128, 0} is 128 ×
    // 256 = 32768.
    EXPECT_EQ(colour_value({255, 255, 0}), 65535);
    EXPECT_EQ(colour_value({0, 128, 0}), 32768);
    // colour_parts reverses the packing, so the low byte 0x56 comes out as red.
    const ColourParts parts = colour_parts(0x123456);
    EXPECT_EQ(parts.red, 0x56);
    EXPECT_EQ(parts.green, 0x34);
    EXPECT_EQ(parts.blue, 0x12);
    // The label is the name, the value, two spaces, then the value as two upper-case hex digits in
    // brackets, so 10 shows as 0A.
    EXPECT_EQ(colour_part_label("Rött", 255), "Rött 255  (FF)");
    EXPECT_EQ(colour_part_label("Blått", 10), "Blått 10  (0A)");
    EXPECT_EQ(grey_label(230), "230  (E6)");
    const struct {
        int level;
        int grey;
    } previews[] = {{230, 205}, {255, 255}, {128, 1}, {127, 0}, {0, 0}};
    for (const auto& p : previews) EXPECT_EQ(grey_preview(p.level), colour_value({p.grey, p.grey, p.grey})) << p.level;
}

// Subjects MA (blue), SV (no colour chosen), ID (grey 80).
struct SubjectColoursTest : TestSession, ::testing::Test {
    Timetable& t = session.timetable;
    std::unique_ptr<SubjectColoursDialog> form;

    SubjectColoursTest() {
        // A tag holds the packed value in six hex digits, so FF0000 puts 0xFF in the blue byte and
        // MA shows as pure blue. <G:50> is the hex grey 0x50 = 80.
        set_list_texts(session, "MA  <F:FF0000>\r\nSV\r\nID  <G:50>\r\n", "7A\r\n", "AB\r\n", "B1\r\n");
        // The dialog opens on MA, the first subject.
        t.current_subject = 1;
        // Cleared so each test can see whether the dialog marks the timetable as changed.
        session.modified = false;
        form = std::make_unique<SubjectColoursDialog>(session);
        form->activation();
    }
};

TEST_F(SubjectColoursTest, ANewWindowOpensOnTheCurrentSubject) {
    t.current_subject = 2;
    // Construction alone leaves the current subject as it is; activation then shows it in the
    // combo.
    SubjectColoursDialog fresh(session);
    EXPECT_EQ(t.current_subject, 2);
    fresh.activation();
    EXPECT_EQ(fresh.subject_combo->currentText(), "SV");
    EXPECT_EQ(t.current_subject, 2);
}

TEST_F(SubjectColoursTest, TheBarsLabelsAndPicturesFollowTheSubject) {
    EXPECT_EQ(form->windowTitle(), "Ämnesfärger");
    EXPECT_EQ(form->subject_list_label->text(), "Ämnen");
    EXPECT_EQ(form->subject_combo->count(), 3);
    EXPECT_EQ(form->subject_combo->currentText(), "MA");
    EXPECT_EQ(form->red_bar->value(), 0);
    EXPECT_EQ(form->blue_bar->value(), 255);
    EXPECT_EQ(form->blue_label->text(), "Blått 255  (FF)");
    EXPECT_EQ(shown(form->subject_colour_swatch), QColor(0, 0, 255));
    EXPECT_EQ(shown(form->mixed_colour_swatch), QColor(0, 0, 255));
    // MA has no grey tag, so the bar and label show the default level 230, previewed as 205.
    EXPECT_EQ(form->default_grey_label->text(), "Förvalt 230");
    EXPECT_EQ(shown(form->default_grey_swatch), QColor(205, 205, 205));
    EXPECT_EQ(form->grey_bar->value(), 230);

    // Typing a subject's name into the combo selects it and makes it the current subject.
    form->subject_combo->setEditText("ID");
    EXPECT_EQ(t.current_subject, 3);
    EXPECT_EQ(form->grey_bar->value(), 0x50);
    EXPECT_EQ(form->grey_level_label->text(), "80  (50)");
    // Level 80 lies below 128, so the chosen grey previews as black.
    EXPECT_EQ(shown(form->chosen_grey_swatch), QColor(0, 0, 0));
    // ID has no colour tag, and the green bar shows whatever green is stored for it.
    const ColourParts parts = colour_parts(t.subject_colours[3]);
    EXPECT_EQ(form->green_bar->value(), parts.green);

    // A bar updates its label and the mixed swatch at once, but not the stored colour.
    form->red_bar->setValue(255);
    EXPECT_EQ(form->red_label->text(), "Rött 255  (FF)");
    EXPECT_EQ(shown(form->mixed_colour_swatch).red(), 255);
    // Nothing is stored without OK.
    EXPECT_FALSE(session.modified);
    // A name that is no subject leaves the current subject as it was.
    form->subject_combo->setEditText("XX");
    EXPECT_EQ(t.current_subject, 3);
}

TEST_F(SubjectColoursTest, OkStoresTheColourAndTheGreyAsTags) {
    int redraws = 0;
    // The main window's display hook counts redraws.
    session.main_window.display = [&] { ++redraws; };
    form->subject_combo->setEditText("SV");
    form->red_bar->setValue(255);
    form->green_bar->setValue(255);
    form->blue_bar->setValue(0);
    // Yellow, 65535, is written as <F:00FFFF> after two spaces at the end of SV's line.
    form->colour_ok_button->click();
    EXPECT_EQ(t.subject_colours[2], 65535);
    EXPECT_EQ(shown(form->subject_colour_swatch), QColor(255, 255, 0));
    EXPECT_EQ(t.subject_list_text, "MA  <F:FF0000>\r\nSV  <F:00FFFF>\r\nID  <G:50>\r\n");
    EXPECT_TRUE(session.modified);
    EXPECT_EQ(redraws, 1);  // the grid shows the colour at once

    form->grey_bar->setValue(0x1F);
    // The grey tag follows the colour tag on the same line, with its level in two hex digits.
    form->grey_ok_button->click();
    EXPECT_EQ(t.subject_list_text, "MA  <F:FF0000>\r\nSV  <F:00FFFF>  <G:1F>\r\nID  <G:50>\r\n");
}

TEST_F(SubjectColoursTest, BlackAndGreyZeroSurviveReading) {
    form->blue_bar->setValue(0);
    form->colour_ok_button->click();
    form->grey_bar->setValue(0);
    form->grey_ok_button->click();
    EXPECT_EQ(t.subject_list_text.section("\r\n", 0, 0), "MA  <F:000000>  <G:00>");

    // Reading the list back sets subject_has_colour and subject_has_grey, so a stored zero is told
    // apart from a missing tag.
    parse_subject_list(session);
    EXPECT_TRUE(t.subject_has_colour[1]);
    EXPECT_TRUE(t.subject_has_grey[1]);
    EXPECT_EQ(t.subject_colours[1], 0);
    EXPECT_EQ(subject_grey_level(t, session.settings, 1), 0);
    // SV has no grey tag, so it falls back to the default level 230 from the settings.
    EXPECT_EQ(subject_grey_level(t, session.settings, 2), 230);
    form->activation();
    EXPECT_EQ(form->grey_bar->value(), 0);
    EXPECT_EQ(shown(form->subject_colour_swatch), QColor(0, 0, 0));
}

TEST_F(SubjectColoursTest, TheArrowsStopAtBothEnds) {
    // The arrows stop at the first and last subject instead of wrapping.
    form->previous_subject_button->click();
    EXPECT_EQ(t.current_subject, 1);
    form->next_subject_button->click();
    form->next_subject_button->click();
    EXPECT_EQ(t.current_subject, 3);
    EXPECT_EQ(form->subject_combo->currentText(), "ID");
    EXPECT_EQ(form->grey_bar->value(), 0x50);
    form->next_subject_button->click();
    EXPECT_EQ(t.current_subject, 3);
    form->previous_subject_button->click();
    EXPECT_EQ(t.current_subject, 2);
    EXPECT_EQ(form->subject_combo->currentText(), "SV");
}

TEST_F(SubjectColoursTest, ABlockIsShownButNotStored) {
    // The block subject can be current and its colour is shown, 0x808080 giving 0x80 on the red
    // bar. Both OK buttons stay disabled until a subject from the list is chosen.
    t.subject_designations[block_subject] = "SPÄRR";
    t.subject_colours[block_subject] = 0x808080;
    t.current_subject = block_subject;
    form->activation();
    EXPECT_EQ(form->subject_combo->currentText(), "SPÄRR");
    EXPECT_EQ(form->red_bar->value(), 0x80);
    EXPECT_FALSE(form->colour_ok_button->isEnabled());
    EXPECT_FALSE(form->grey_ok_button->isEnabled());
    form->subject_combo->setEditText("SV");
    EXPECT_TRUE(form->colour_ok_button->isEnabled());
    EXPECT_TRUE(form->grey_ok_button->isEnabled());
}

TEST_F(SubjectColoursTest, StaffOnlyModeSpeaksOfActivities) {
    // The wording switches only on the next activation.
    session.settings.staff_only_mode = 1;
    form->activation();
    EXPECT_EQ(form->windowTitle(), "Verksamhetsfärger");
    EXPECT_EQ(form->subject_list_label->text(), "Verksamheter");
    EXPECT_EQ(form->colour_frame->title(), "Blanda en färg för vald verksamhet (skärm/utskrift)");
    EXPECT_EQ(form->grey_frame->title(), "Välj en gråskala för vald verksamhet (utskrift)");
}

}  // namespace

namespace {

// The window lasts the run: it offers the subjects as they stand, and a text
// that names no subject stores no colour on the subject shown before.
TEST_F(SubjectColoursTest, TheSubjectsAreThoseOfTheListAtEachActivation) {
    // Replacing the lists and activating again refills the combo from the new subject list, in its
    // order.
    set_list_texts(session, "MA  <F:FF0000>\r\nEN\r\nID  <G:50>\r\nFY\r\n", "7A\r\n", "AB\r\n", "B1\r\n");
    form->activation();
    QStringList offered;
    for (int i = 0; i < form->subject_combo->count(); ++i) offered << form->subject_combo->itemText(i);
    EXPECT_EQ(offered, (QStringList{"MA", "EN", "ID", "FY"}));

    const QString list = t.subject_list_text;
    // SV has left the list, so both OK buttons go disabled and a click leaves the text unchanged.
    form->subject_combo->setEditText("SV");
    EXPECT_FALSE(form->colour_ok_button->isEnabled());
    EXPECT_FALSE(form->grey_ok_button->isEnabled());
    form->colour_ok_button->click();
    EXPECT_EQ(t.subject_list_text, list);
    // Naming a listed subject enables storing again.
    form->subject_combo->setEditText("EN");
    EXPECT_TRUE(form->colour_ok_button->isEnabled());
}

TEST_F(SubjectColoursTest, ShownAgainItTakesUpTheCurrentSubject) {
    // A second show_window picks up the current subject that changed in between.
    form->show_window();
    t.current_subject = 2;
    form->show_window();
    EXPECT_EQ(form->subject_combo->currentText(), "SV");
    EXPECT_TRUE(form->isVisible());
    form->close_button->click();
    EXPECT_FALSE(form->isVisible());
}

}  // namespace
