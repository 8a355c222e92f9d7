/*
 * Checks how the PDF export picks, titles and draws the lessons of each page. Most tests use a
 * RecordingPdfWriter that stores operations. PagesReadBack instead uses the Qt writer and reads
 * the files back. The fixture builds a weekly session whose eight lessons each exercise one rule.
 * run swaps the lesson_box_texts step for one that logs page kind, lesson, box top and height, so
 * layout is checked without drawing text. drawn combines pdf_timetable_lessons, which gathers a
 * page's candidate lessons, with pdf_lesson_drawn, which filters them for week 1306 and a day.
 * Titles are tested by calling pdf_page_titles and pdf_cross_page_titles directly.
 */
#include "export_pages/pdf_page_contents.h"

#include "grid/list_boxes.h"
#include "model/week_calendar.h"
#include "platform/qt_pdf_writer.h"
#include "platform/recording_pdf_writer.h"
#include "support/pdf_boxes.h"
#include "support/pdf_tools.h"
#include "support/test_session.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A small weekly school: classes 7A 7B, staff AB ("Berg, Anna") and CD,
// rooms B12 and SAL 3, subject 3 working time and subject 4 unchecked;
// students 0001 of 7A and 0002 of an unlisted class.
struct PdfPageContentsTest : TestSession, ::testing::Test {
    Timetable& t = session.timetable;
    Settings& s = session.settings;
    ExportDialogState& state = session.export_dialog;
    QTemporaryDir folder;
    RecordingPdfWriter writer;
    // A copy of the default steps; tests replace single steps in it, and each replacement stays
    // for later runs in the same test.
    PdfPageSteps steps = pdf_page_steps();
    // Filled by the logging step that run installs, one entry per drawn lesson box in drawing
    // order.
    QStringList log;

    PdfPageContentsTest() {
        s.weekly_mode = 1;
        s.export_folder_pdf = folder.path();
        t.class_list_text = QStringLiteral("7A\r\n7B");
        t.staff_list_text = QStringLiteral("AB\r\nCD");
        t.room_list_text = QStringLiteral("B12\r\nSAL_3");
        parse_class_list(session);
        parse_staff_list(session);
        parse_room_list(session);
        t.staff_names[1] = QStringLiteral("Berg, Anna");
        t.class_descriptions[1] = QStringLiteral("Eva Ek");
        t.subject_kinds[3] = -1;
        t.subject_no_collision_check[4] = 1;
        // Rows hold name, number and class. The second student's class is in no class list, so
        // only lessons that add that student reach that page.
        t.student_count = 2;
        t.student_table[1] = {QStringLiteral("Anna"), QStringLiteral("0001"), QStringLiteral("7A")};
        t.student_table[2] = {QStringLiteral("Bo"), QStringLiteral("0002"), QStringLiteral("9Z")};
        // Lesson indices start at 1; the trailing comment on each call gives its index, which the
        // expected lists below use.
        add_lesson(1, 1, 97, 60, "001X", "001X", "001X");         // 1
        add_lesson(1, 0, 97, 60, "001X", "", "");                 // 2 not placed
        add_lesson(1, 1, 199, 60, "001X", "", "");                // 3 ends after the day
        add_lesson(4, 2, 97, 40, "001X", "001X", "");             // 4 unchecked subject
        add_lesson(3, 3, 97, 120, "", "001X", "");                // 5 working time
        add_lesson(2, 3, 109, 40, "002X", "", "", "0001");        // 6 adds student 0001
        add_lesson(2, 4, 97, 40, "001X", "", "", "", "0001");     // 7 removes student 0001
        add_lesson(2, 5, 97, 40, "002X", "002X", "002X", "0002");  // 8 adds student 0002
        state.weeks_edit = QStringLiteral("1306");
        state.pdf_link_page_check = false;
    }

    // Sets every lesson column the page rules read; added and removed take student numbers and
    // default to empty.
    void add_lesson(int subject, int day, int start, int length, const char* classes, const char* staff,
                    const char* rooms, const char* added = "", const char* removed = "") {
        const int l = ++t.lesson_count;
        t.lesson_table[size_t(l)][col_subject] = int16_t(subject);
        t.lesson_table[size_t(l)][col_day] = int16_t(day);
        t.lesson_table[size_t(l)][col_start] = int16_t(start);
        t.lesson_table[size_t(l)][col_length] = int16_t(length);
        t.lesson_classes[size_t(l)] = QString::fromLatin1(classes);
        t.lesson_staff[size_t(l)] = QString::fromLatin1(staff);
        t.lesson_rooms[size_t(l)] = QString::fromLatin1(rooms);
        t.lesson_added_students[size_t(l)] = QString::fromLatin1(added);
        t.lesson_removed_students[size_t(l)] = QString::fromLatin1(removed);
    }

    // The lessons a page of the timetable draws, in order.
    QList<int> drawn(const PdfTimetable& page, int day = 0) {
        QList<int> lessons;
        // page_view_marks is taken on every call, so changes to session.view between calls take
        // effect at once; day 0 keeps lessons of every day.
        for (const int l : pdf_timetable_lessons(t, session.group_lists, page_view_marks(session.view), page))
            if (pdf_lesson_drawn(s, t, page_view_marks(session.view), 1306, l, day)) lessons << l;
        return lessons;
    }

    void run() {
        // Height is box_bottom minus box_top and grows with length at 3.96 per unit: 60 × 3.96 =
        // 237.6 logs as 238, 40 gives 158, 120 gives 475.
        steps.lesson_box_texts = [this](PdfTimetableExport& pdf, const PdfLessonBox& box, int lesson) {
            log << QStringLiteral("%1:%2@%3+%4").arg(pdf.state.page_kind).arg(lesson).arg(box.box_top).arg(
                       box.box_bottom - box.box_top);
        };
        export_pdf_timetables(session, writer, steps, ExportRunControls{});
    }
};

TEST_F(PdfPageContentsTest, LessonsOfEachKindInDrawingOrder) {
    const PdfTimetable class_7a{page_class, 1, false, "7A"};
    // Lesson 2 has no day, 3 runs past the day's end, 5 has no class, and 6 and 8 belong to the
    // other class, leaving 1, 4 and 7; lesson 7 only removes a student and still shows on the
    // class page.
    EXPECT_EQ(drawn(class_7a), QList<int>({1, 4, 7}));
    session.view.added_students_ticked = true;
    // Lesson 6 belongs to the other class but adds a student of 7A, so it appears once added
    // students are ticked.
    EXPECT_EQ(drawn(class_7a), QList<int>({1, 4, 6, 7}));
    session.view.hide_unchecked_subjects = true;
    // Hiding unchecked subjects drops lesson 4, the only subject-4 lesson.
    EXPECT_EQ(drawn(class_7a), QList<int>({1, 6, 7}));
    // The flag must be reset because the calls below take the same view marks.
    // pdf_timetable_lessons alone still returns the unplaced lesson 2 and the overrunning lesson
    // 3; only drawn filters them out.
    session.view.hide_unchecked_subjects = false;

    // A student: the class's lessons unless removed, then the added ones.
    EXPECT_EQ(pdf_timetable_lessons(t, session.group_lists, page_view_marks(session.view),
                                    {page_class, 1, true, "7A Anna"}),
              QList<int>({1, 2, 3, 4, 6}));
    // Of an unlisted class: only what adds the student.
    EXPECT_EQ(drawn({page_class, 2, true, "9Z Bo"}), QList<int>({8}));
    // Staff: working time first, then the unchecked subjects, then the rest.
    EXPECT_EQ(drawn({page_staff, 1, false, "AB"}), QList<int>({5, 4, 1}));
    // Only lesson 1 names the first room; lesson 8 names another room entry.
    EXPECT_EQ(drawn({page_room, 1, false, "B12"}), QList<int>({1}));
    // A cross page's day.
    EXPECT_EQ(drawn(class_7a, 2), QList<int>({4}));
}

TEST_F(PdfPageContentsTest, TitlesOfEveryPageKind) {
    s.class_teacher_label = QStringLiteral("Mentor");
    const QString week = QStringLiteral("vecka 6");
    const PdfTimetable class_7a{page_class, 1, false, "7A"};
    // Each case has a name for SCOPED_TRACE, a setter that changes settings, the page, and the
    // expected title and sub-title.
    struct Case {
        const char* name;
        std::function<void()> set;
        PdfTimetable page;
        const char* title;
        const char* sub_title;
    };
    // Class pages put the teacher label and description in the sub-title unless descriptions
    // replace the codes, which moves the description into the title. Staff titles use the name's
    // part before the comma. Room codes get a sal prefix, except SAL_3, which only has its
    // underscore turned into a space, or when the rooms word is not Salar.
    const Case cases[] = {
        {"class", [] {}, class_7a, "Schema för 7A  vecka 6", "Mentor Eva Ek"},
        {"class by its description", [this] { s.replace_class_codes = 1; }, class_7a, "Schema för Eva Ek  vecka 6",
         ""},
        {"student", [] {}, {page_class, 1, true, "7A Anna"}, "7A Anna  vecka 6", ""},
        {"staff member", [] {}, {page_staff, 1, false, "AB"}, "Schema för Berg", "vecka 6"},
        {"room", [] {}, {page_room, 1, false, "B12"}, "Schema för sal B12", "vecka 6"},
        {"room named a SAL", [] {}, {page_room, 2, false, "SAL_3"}, "Schema för SAL 3", "vecka 6"},
        {"room in staff-only mode", [this] { session.rooms_word = QStringLiteral("Platser"); },
         {page_room, 1, false, "B12"}, "Schema för B12", "vecka 6"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Reset before each setter so that a change made by one case, such as replace_class_codes
        // or rooms_word, cannot leak into the next case.
        s.replace_class_codes = 0;
        session.rooms_word = QStringLiteral("Salar");
        c.set();
        const PdfPageTitles titles = pdf_page_titles(s, t, session.rooms_word, &c.page, week);
        EXPECT_EQ(titles.title, QString::fromUtf8(c.title));
        EXPECT_EQ(titles.sub_title, QString::fromUtf8(c.sub_title));
        // The notes heading repeats the title in every case.
        EXPECT_EQ(titles.notes_heading, titles.title);
    }
    // Without a page, only the week text is left as the title.
    EXPECT_EQ(pdf_page_titles(s, t, session.rooms_word, nullptr, week).title, week);

    s.special_days[1] = QStringLiteral("130204 Sportlov");
    s.special_day_count = 1;
    ExportSelection selection;
    // The special-day entry falls on day 1 of week 1306, so its text becomes this cross page's
    // sub-title; staff cross pages carry the Personalschema prefix.
    PdfPageTitles cross = pdf_cross_page_titles(s, dialogs, selection, page_staff, 1306, 1, week);
    EXPECT_EQ(cross.title, "Personalschema Måndag 4 feb vecka 6");
    EXPECT_EQ(cross.sub_title, "Sportlov");
    // A class cross page has no prefix and, for a day with no special-day entry, shows only the
    // dated day name and the week text.
    EXPECT_EQ(pdf_cross_page_titles(s, dialogs, selection, page_class, 1306, 2, week).title, "Tisdag 5 feb  vecka 6");
    selection.period_text = QStringLiteral("Prao");
    // With a period text, the date after the day name is dropped and the passed text ends the
    // title; the sub-title is empty.
    cross = pdf_cross_page_titles(s, dialogs, selection, page_room, 1306, 1, QStringLiteral("Prao"));
    EXPECT_EQ(cross.title, "Salsschema Måndag  Prao");
    EXPECT_EQ(cross.sub_title, "");
}

TEST_F(PdfPageContentsTest, PagesDrawTheirLessonsAndMarkThemForTheLists) {
    state.selection_edits[0] = QStringLiteral("7A");
    state.selection_edits[1] = QStringLiteral("AB");
    state.selection_edits[2] = QStringLiteral("B12");
    // Only the fourth merge option is set; the log then shows kinds 1, 2 and 3, one for each
    // selected page.
    state.pdf_merge_options = {false, false, false, true};
    ListedSubjects subjects{};
    ListedStaff staff{};
    // Copies the list marks when the append step runs; across several files, the last call's
    // values remain.
    steps.appended_lists = [&](PdfTimetableExport& pdf) {
        subjects = pdf.listed_subjects;
        staff = pdf.listed_staff;
    };
    // The staff entries come out as 5, 4, 1, the same order drawn() predicted.
    run();
    // Kind:lesson@top+height; lesson 1 is 8.00-9.00, lesson 5 8.00-10.00.
    EXPECT_EQ(log, QStringList({"1:1@288+238", "1:4@288+158", "1:7@288+158", "2:5@288+475", "2:4@288+158",
                                "2:1@288+238", "3:1@288+238"}));
    // Subject 1 is marked through lesson 1, and subject 3 through the working-time lesson 5 on the
    // staff page; staff entry 2 is on none of the selected pages.
    EXPECT_EQ(subjects[1], 1);
    EXPECT_EQ(subjects[3], 1);
    EXPECT_EQ(staff[1], 1);
    EXPECT_EQ(staff[2], 0);

    // A staff page marks its own staff member, whether its lessons name
    // others or not, and not the others.
    add_lesson(1, 2, 97, 60, "001X", "001X002X", "");
    // Brace assignment replaces all three fields, emptying the class and room selections.
    state.selection_edits = {QString(), QStringLiteral("CD"), QString()};
    run();
    EXPECT_EQ(staff[1], 0);
    EXPECT_EQ(staff[2], 1);
}

// Long words in every heading: the school name, the school year, the blank
// form's heading, a class's description and designation, a special day. Each
// is broken or cut inside its box, on week pages and cross pages alike; the
// school name stays left of the title.
TEST_F(PdfPageContentsTest, HeadingTextsStayInsideTheirBoxes) {
    // Forty characters with no break point, wider than any header box.
    const QString word(40, u'W');
    s.school_name = QStringLiteral("Kommunalaskolförvaltningsgymnasieskolanmedlångtnamn");
    s.school_year = QStringLiteral("Läsåret2026/2027ochlitetill");
    s.timetable_heading = QStringLiteral("Schemaförallaklasserochallaelevergrupper");
    s.special_days[1] = QStringLiteral("130205 ") + word;
    s.special_day_count = 1;
    t.class_descriptions[1] = word;
    t.class_designations[2] = word;
    state.selection_edits[0] = QStringLiteral("ALLA");
    state.checks[pdf_blank_form_check] = true;
    // The recorded documents are cleared in each pass, so each pass checks only its own output.
    for (const bool cross : {false, true}) {
        SCOPED_TRACE(cross);
        writer.documents.clear();
        state.pdf_cross_timetables_check = cross;
        export_pdf_timetables(session, writer, steps, ExportRunControls{});
        ASSERT_FALSE(writer.documents.isEmpty());
        for (const PdfDocumentRecord& document : writer.documents) {
            // words_wider_than_their_boxes returns the words that overflow, so an empty list means
            // every text fits; the file name shows which document failed.
            EXPECT_EQ(words_wider_than_their_boxes(document), QStringList()) << document.file_name.toStdString();
            for (const PdfOperation& op : document.operations) {
                if (op.text.startsWith(QStringLiteral("Kommunala"))) {
                    // The school name's right edge must stay within 35% of the 2100-wide page.
                    EXPECT_LE(op.right, 0.35 * 2100);
                }
            }
        }
    }
}

TEST_F(PdfPageContentsTest, ClassOverviewSharesEachFixedTimeAmongItsLessons) {
    // With no_classes set, the ALLA selection yields the overview page, logged as page kind 4.
    s.no_classes = 1;
    s.fixed_times[1] = {QStringLiteral("8.00"), QStringLiteral("9.00")};
    s.fixed_time_count = 1;
    // Drops the fixture's lessons, so the four below become lessons 1 to 4.
    t.lesson_count = 0;
    add_lesson(4, 1, 97, 60, "001X", "", "");
    add_lesson(2, 1, 97, 60, "001X", "", "");
    add_lesson(2, 1, 97, 45, "002X", "", "");
    add_lesson(2, 1, 109, 45, "002X", "", "");
    // A copy that proves the export leaves the timetable unchanged, after success and after a
    // failure.
    const Timetable before = t;
    state.selection_edits[0] = QStringLiteral("ALLA");
    run();
    // The three lessons at the fixed time share its height: 238 split three ways is about 79, so
    // tops step 288, 367, 446. The subject-4 lesson 1 comes last, and lesson 4, starting at 109,
    // gets no share.
    EXPECT_EQ(log, QStringList({"4:2@288+79", "4:3@367+79", "4:1@446+79"}));
    EXPECT_TRUE(t == before);

    // A failure while an overview box is drawn.
    log.clear();
    // Throwing from the box step stands for a write failure. The export must catch it, report it
    // once in a dialog, and leave the timetable equal to the copy.
    steps.lesson_box_texts = [](PdfTimetableExport&, const PdfLessonBox&, int) {
        throw ExportFailure(QStringLiteral("Disken är full."));
    };
    export_pdf_timetables(session, writer, steps, ExportRunControls{});
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages()[0].text.startsWith("Fel vid skrivning av översiktsschemat."));
    EXPECT_TRUE(dialogs.messages()[0].text.endsWith("\r\nDisken är full."));
    EXPECT_TRUE(t == before);

    // Without fixed times the page has its frame and no lessons.
    log.clear();
    // Zero fixed times leaves nothing to share, yet the overview still produces its one page.
    s.fixed_time_count = 0;
    run();
    EXPECT_TRUE(log.isEmpty());
    EXPECT_EQ(writer.documents.last().pages, 1);
}

TEST_F(PdfPageContentsTest, PagesReadBack) {
    // The Qt writer produces a real file, so pdf_text and pdfinfo can read it back.
    QtPdfWriter real;
    s.special_days[1] = QStringLiteral("130205 Sportlov");
    s.special_day_count = 1;
    state.selection_edits[0] = QStringLiteral("7A");
    export_pdf_timetables(session, real, steps, ExportRunControls{});
    const QString page = pdf_text(folder.filePath(QStringLiteral("7A.pdf")));
    // Time labels such as 16.00, 20 and 40 come from the time column; Sportlov is the special-day
    // text under its day's header.
    for (const char* part : {"Schema för 7A vecka 6", "Måndag 4 feb", "Sportlov", "8.00", "16.00", "20", "40"})
        EXPECT_TRUE(page.contains(QString::fromUtf8(part))) << part << page.toStdString();

    state.selection_edits[0].clear();
    state.selection_edits[1] = QStringLiteral("ALLA");
    state.pdf_cross_timetables_check = true;
    // All staff with cross pages on writes one combined cross file, the one read below.
    export_pdf_timetables(session, real, steps, ExportRunControls{});
    const QString cross_file = folder.filePath(QStringLiteral("P-Tva2rscheman.pdf"));
    const QString cross = pdf_text(cross_file);
    for (const char* part : {"Personalschema Måndag 4 feb vecka 6", "AB", "CD", "Personalschema Fredag 8 feb"})
        EXPECT_TRUE(cross.contains(QString::fromUtf8(part))) << part << cross.toStdString();
    // The file's name is transliterated, its document title is not.
    EXPECT_EQ(pdfinfo_field(cross_file, QStringLiteral("Title")), QStringLiteral("P-Tvärscheman"));
    EXPECT_EQ(pdfinfo_field(folder.filePath(QStringLiteral("7A.pdf")), QStringLiteral("Title")), QStringLiteral("7A"));
}

}  // namespace
