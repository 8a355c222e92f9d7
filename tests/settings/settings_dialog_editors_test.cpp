/*
 * Tests the buttons inside the settings dialog that act before OK. Subject-kind moves and the
 * working-time buttons rewrite both the model's lists and the timetable's subject kinds and list
 * text, and they mark the session modified. The other buttons only edit model text: adding whole
 * lists to the cross timetables, copying one site folder to all three, colour help and the file
 * and folder choosers. The fixture fills the lists and the model and then clears the modified flag
 * and the messages, so each test sees only its own effects.
 */
#include "settings/settings_dialog_model.h"

#include "grid/list_boxes.h"
#include "support/test_session.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Four subjects: MA and SV teaching, EU other work, ARB the working time.
struct EditorsTest : ::testing::Test {
    // Subject kinds as the tests read them: 0 is teaching, 1 is other work and -1 is working time,
    // indexed from 1 in list order.
    TestSession t;
    Session& session = t.session;
    Timetable& tt = session.timetable;
    SettingsDialogModel m;

    EditorsTest() {
        set_list_texts(session, "MA\r\nSV\r\nEU <EU>\r\nARB <AT>\r\n", "7A\r\n7B\r\n", "ABC\r\nDEF\r\n",
                       "A1\r\nB2\r\n");
        fill_settings_dialog(session, m);
        // Filling the lists marks the session modified, so the flag is reset here for the tests
        // that check it.
        session.modified = false;
        t.dialogs.clear();
    }

    // Compares lists by designation only, in their shown order.
    static QStringList names(const QList<SubjectKindItem>& list) {
        QStringList shown;
        for (const auto& item : list) shown << item.designation;
        return shown;
    }

    // Marks every item with the designation; the button calls then act on all marked items.
    void select(QList<SubjectKindItem>& list, const QString& designation) {
        for (auto& item : list)
            if (item.designation == designation) item.selected = true;
    }

    // Joins title and text so that a test can check both. Clearing afterwards lets the next call
    // return only newer messages.
    QStringList take_messages() {
        QStringList shown;
        for (const auto& message : t.dialogs.messages()) shown << message.title + ": " + message.text;
        t.dialogs.clear();
        return shown;
    }
};

// A move changes the timetable at once, before OK: SV (index 2) gets kind 1. Every other-work or
// working-time line in the list text is rewritten with two spaces before its tag.
TEST_F(EditorsTest, SubjectKindButtonsChangeTheSubjectsAtOnce) {
    EXPECT_EQ(names(m.teaching_subjects), QStringList({"MA", "SV"}));
    EXPECT_EQ(names(m.other_work_subjects), QStringList({"EU"}));
    EXPECT_EQ(m.other_work_subjects[0].subject, 3);
    EXPECT_EQ(m.working_time_subject, "ARB");

    select(m.teaching_subjects, "SV");
    move_to_other_work(session, m);
    EXPECT_EQ(names(m.teaching_subjects), QStringList({"MA"}));
    EXPECT_EQ(names(m.other_work_subjects), QStringList({"SV", "EU"}));
    // SV goes in front of EU because the moved items keep list order, not order of selection.
    EXPECT_EQ(tt.subject_kinds[2], 1);
    EXPECT_EQ(tt.subject_list_text, "MA\r\nSV  <EU>\r\nEU  <EU>\r\nARB  <AT>\r\n");
    EXPECT_TRUE(session.modified);

    select(m.other_work_subjects, "EU");
    select(m.other_work_subjects, "SV");
    move_to_teaching(session, m);
    EXPECT_EQ(names(m.teaching_subjects), QStringList({"MA", "SV", "EU"}));
    EXPECT_TRUE(m.other_work_subjects.isEmpty());
}

// Only one working-time subject may exist. With nothing selected, the button asks for a selection.
// With one selected while ARB still holds working time, it refuses and leaves MA's kind at 0.
TEST_F(EditorsTest, OneWorkingTimeSubject) {
    set_working_time(session, m);
    select(m.teaching_subjects, "MA");
    set_working_time(session, m);
    EXPECT_EQ(take_messages(),
              QStringList({"Sätt arbetstid: Markera önskad arbetstid.",
                           "Sätt arbetstid: Ta bort befintlig 'arbetstid' innan ny arbetstid sätts."}));
    EXPECT_EQ(tt.subject_kinds[1], 0);

    // Clearing returns ARB (index 4) to teaching, at its place in list order.
    clear_working_time(session, m);
    EXPECT_EQ(m.working_time_subject, "");
    EXPECT_EQ(tt.subject_kinds[4], 0);
    EXPECT_EQ(names(m.teaching_subjects), QStringList({"MA", "SV", "ARB"}));

    select(m.teaching_subjects, "SV");
    select(m.teaching_subjects, "MA");
    set_working_time(session, m);  // the first selected in list order
    EXPECT_EQ(m.working_time_subject, "MA");
    EXPECT_EQ(tt.subject_kinds[1], -1);
    EXPECT_EQ(tt.subject_kinds[2], 0);
    EXPECT_TRUE(take_messages().isEmpty());
}

// A second clear finds no working time and must leave the list text and the modified flag as they
// were.
TEST_F(EditorsTest, RemovingAnEmptyWorkingTimeDoesNothing) {
    clear_working_time(session, m);
    session.modified = false;
    const QString text = tt.subject_list_text;
    clear_working_time(session, m);
    EXPECT_EQ(tt.subject_list_text, text);
    EXPECT_FALSE(session.modified);
    EXPECT_EQ(names(m.teaching_subjects), QStringList({"MA", "SV", "ARB"}));
}

// 30000 plus 30000 gives 60000 minutes, which is 1000h00. That sum is above the 32767 a signed
// 16-bit value can hold, and the label must still show it.
TEST_F(EditorsTest, FullServiceSumIsTwoLinesAndNeedsNoSixteenBits) {
    const struct {
        QString teaching, other, label;
    } cases[] = {
        {"16h40", "1000", "33h20\r\n 2000 min"},
        {"30000", "30000", "1000h00\r\n 60000 min"},
        {"", "0", ""},
    };
    for (const auto& c : cases) {
        m.full_time_teaching = c.teaching;
        m.full_time_other = c.other;
        update_full_service_sum(m);
        EXPECT_EQ(m.full_service_sum, c.label) << c.teaching.toStdString();
    }
}

// Each button adds one line in the order pressed and skips a line already present. The test
// expects a match anywhere in the box to count as present, even inside a longer line.
TEST_F(EditorsTest, AllClassesStaffAndRoomsAddOneLineEach) {
    add_all_classes(session, m);
    add_all_classes(session, m);
    EXPECT_EQ(m.cross_timetables, "7A 7B");
    add_all_staff(session, m);
    add_all_rooms(session, m);
    add_all_staff(session, m);
    EXPECT_EQ(m.cross_timetables, "7A 7B\r\nABC DEF\r\nA1 B2");
    // A line that stands anywhere in the box is not added again.
    m.cross_timetables = "GAMMAL 7A 7B NY";
    add_all_classes(session, m);
    EXPECT_EQ(m.cross_timetables, "GAMMAL 7A 7B NY");
}

// The first non-blank folder among pdf, html and lists, in that order and trimmed, is copied to
// all three. With all three blank, all three become empty.
TEST_F(EditorsTest, SameSiteFolderForAllThree) {
    const struct {
        QString pdf, html, lists, all;
    } cases[] = {
        {" pdf/ ", "html", "", "pdf/"},
        {"  ", "html/", "listor", "html/"},
        {"", "", " listor ", "listor"},
        {"", " ", "", ""},
    };
    for (const auto& c : cases) {
        m.upload_folder_pdf = c.pdf;
        m.upload_folder_html = c.html;
        m.upload_folder_lists = c.lists;
        use_same_site_folder(m);
        EXPECT_EQ(QStringList({m.upload_folder_pdf, m.upload_folder_html, m.upload_folder_lists}),
                  QStringList({c.all, c.all, c.all}))
            << c.html.toStdString();
    }
}

// The proposal lists colours without an icon, while the link box help uses an information icon.
TEST_F(EditorsTest, ColourHelp) {
    show_day_colour_proposal(session);
    show_link_box_colour_help(session);
    const auto shown = t.dialogs.messages();
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(shown[0].title, "Färgförslag");
    EXPECT_EQ(shown[0].icon, MessageIcon::None);
    EXPECT_EQ(shown[0].text,
              "8060FF röd\r\n70FF00 grön\r\nFFE0A0 blå\r\nFF50FF violett\r\n80C0FF brun\r\n10FFFF "
              "gul\r\nC0C0C0 grå\r\nFFFFFF vit");
    EXPECT_EQ(shown[1].title, "Ange bakgrundsfärg");
    EXPECT_EQ(shown[1].icon, MessageIcon::Information);
    EXPECT_TRUE(shown[1].text.startsWith("Om länkrutans bakgrundsfärg ska vara annan än den förvalda"));
}

// A cancelled browse leaves the box as it was.
TEST_F(EditorsTest, BrowseButtons) {
    m.logo_file = "gammal.gif";
    // The test dialogs hand out the queued names one per browse, and an empty name stands for a
    // cancelled browse.
    t.dialogs.file_names = {"/bilder/logo.jpg", ""};
    browse_logo(session, m);
    EXPECT_EQ(m.logo_file, "/bilder/logo.jpg");
    browse_logo(session, m);
    EXPECT_EQ(m.logo_file, "/bilder/logo.jpg");
    EXPECT_EQ(t.dialogs.shown[0].text, "bmp, gif, jpg (*.bmp *.gif *.jpg *.BMP *.GIF *.JPG)");

    m.student_list_file = "elever.txt";
    // The queue is used up, and the test expects the box to keep elever.txt.
    browse_student_list(session, m);
    EXPECT_EQ(m.student_list_file, "elever.txt");
    t.dialogs.file_names = {"/data/elever.txt"};
    browse_student_list(session, m);
    EXPECT_EQ(m.student_list_file, "/data/elever.txt");
    EXPECT_EQ(t.dialogs.shown.back().text, "");  // no filter: every file
}

// Each field shows its export folder, or the current folder when the setting
// is short or empty; a folder that is gone is emptied in the settings. OK
// takes over what the fields show.
TEST_F(EditorsTest, ExportFoldersShowExistingFoldersAndOkTakesThem) {
    // A relative setting is resolved against working_folder. A folder that no longer exists shows
    // the current folder and is cleared in the settings. "C:" is too short, so it shows the
    // current folder but stays stored as it is.
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir("pdf"));
    const QString current = QDir(dir.path()).absolutePath();
    session.working_folder = dir.path();
    Settings& s = session.settings;
    s.export_folder_pdf = "pdf";
    s.export_folder_html = dir.filePath("borta");
    s.export_folder_lists = "C:";
    fill_settings_dialog(session, m);
    EXPECT_EQ(m.export_folder_pdf, current + "/pdf");
    EXPECT_EQ(m.export_folder_html, current);
    EXPECT_EQ(m.export_folder_lists, current);
    EXPECT_EQ(s.export_folder_pdf, "pdf");
    EXPECT_EQ(s.export_folder_html, "");
    EXPECT_EQ(s.export_folder_lists, "C:");
    EXPECT_TRUE(take_messages().isEmpty());

    // The html chooser takes the pdf folder, written with a trailing slash that the model drops.
    // The lists chooser is cancelled and keeps the current folder.
    t.dialogs.file_names = {dir.filePath("pdf/"), ""};
    choose_html_folder(session, m);
    choose_lists_folder(session, m);
    // shown[1] is the second chooser, opened for lists, which starts in the folder its field
    // shows.
    EXPECT_EQ(t.dialogs.shown[1].text, current);  // the chooser starts in the folder shown
    EXPECT_EQ(m.export_folder_html, current + "/pdf");
    EXPECT_EQ(m.export_folder_lists, current);
    // Apply stores the absolute folders the fields show, even the pdf one that was stored
    // relative.
    apply_settings_dialog(session, m);
    EXPECT_EQ(s.export_folder_pdf, current + "/pdf");
    EXPECT_EQ(s.export_folder_html, current + "/pdf");
    EXPECT_EQ(s.export_folder_lists, current);
}

}  // namespace
