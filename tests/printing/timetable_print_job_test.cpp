/*
 * Drives run_timetable_print_job with stub section hooks and a recording page surface, then checks
 * which hooks ran and in what order, what reached the page, which messages appeared and how
 * progress was reported. PrintJobTest builds a session with two classes, two staff, two rooms and
 * two students, and each hook appends a tag and index to log before beginning a page through
 * begin_job_page. run wires a PrintJobProgress whose yield counts calls and answers true at
 * cancel_at_yield, acting as a cancel press, and whose set_running calls land in running. Each
 * test sets the export dialog state, runs the job and reads the log, counters, page record and
 * dialogs.
 */
#include "printing/timetable_print_job.h"

#include "grid/list_boxes.h"
#include "model/entity_lists.h"
#include "session/export_dialog_state.h"
#include "support/test_session.h"

#include <gtest/gtest.h>
#include <cmath>

namespace {

// Classes 7A 7B, staff AB CD, rooms R1 R2; every hook writes what it printed
// to the log, and the yield can press "Avbryt" at a chosen call.
struct PrintJobTest : TestSession, ::testing::Test {
    // References into the session, so edits made through t and state are what
    // run_timetable_print_job reads.
    Timetable& t = session.timetable;
    ExportDialogState& state = session.export_dialog;
    RecordingPageSurface page;
    TimetablePrintSections sections;
    QStringList log;
    // Counts yield calls across one run; tests that run more than once reset it themselves.
    int yields = 0;
    // The yield call that answers true; 0 never matches, because the count is incremented before
    // the comparison and so is at least 1.
    int cancel_at_yield = 0;
    // Each set_running argument in call order: a finished job leaves true then false, and a job
    // refused before it starts leaves the list empty.
    QList<bool> running;

    PrintJobTest() {
        // The lists are CRLF-separated text, which the parse calls below turn into the entity
        // lists the job walks.
        t.class_list_text = QStringLiteral("7A\r\n7B");
        t.staff_list_text = QStringLiteral("AB\r\nCD");
        t.room_list_text = QStringLiteral("R1\r\nR2");
        parse_class_list(session);
        parse_staff_list(session);
        parse_room_list(session);
        // Students are held from index 1, so keys 0001 and 0002 sit at indices 1 and 2; a chosen
        // key that is missing from the table is passed over.
        t.student_count = 2;
        t.student_table[1].key = QStringLiteral("0001");
        t.student_table[2].key = QStringLiteral("0002");
        // Each entity hook prints a page for a chosen entity only.
        const auto entity = [this](const char* kind) {
            // The tag and index are logged before begin_job_page, so the log records every call
            // the job makes, and the printed text shows in the page record which entity a page
            // belongs to.
            return [this, kind](PrintJobContext& context, int index) {
                log << QStringLiteral("%1%2").arg(QLatin1String(kind)).arg(index);
                begin_job_page(context);
                context.page.print(QStringLiteral("%1%2").arg(QLatin1String(kind)).arg(index));
            };
        };
        sections.class_timetable = entity("C");
        sections.staff_timetable = entity("S");
        sections.room_timetable = entity("R");
        // Student and week hooks log and begin a page but print no text, so page texts come only
        // from the entity hooks and the lists.
        sections.student_timetable = [this](PrintJobContext& context, const QString& key) {
            log << QStringLiteral("E") + key;
            begin_job_page(context);
        };
        sections.overview_week = [this](PrintJobContext& context) {
            log << QStringLiteral("O");
            begin_job_page(context);
        };
        sections.lunch_week = [this](PrintJobContext& context) {
            // Logs the room exactly as it reaches the job's choices, leading space included: an
            // edit of " R1" logs as "L R1".
            log << QStringLiteral("L") + context.job.choices.lunch_room;
            begin_job_page(context);
        };
        // Starts a new sheet only when a page is already started and then marks the job started,
        // so lists printed into a fresh document begin on its first page with no blank sheet
        // before them.
        sections.appended_lists = [this](PrintJobContext& context) {
            log << QStringLiteral("lists");
            if (context.job.page_started) context.page.new_page();
            context.job.page_started = true;
            context.page.print(QStringLiteral("Ämneslista"));
        };
    }

    // Runs the job against the fixture's page and sections; tests that need another surface or
    // empty sections call run_timetable_print_job directly.
    void run() {
        PrintJobProgress progress;
        progress.set_running = [this](bool on) { running << on; };
        // True only on the call whose count equals cancel_at_yield: with 3, the yields after C1
        // and C2 pass and the one after S1 cancels.
        progress.yield = [this] { return ++yields == cancel_at_yield; };
        run_timetable_print_job(session, page, sections, progress);
    }

    // Also checks that every message shown carries the print title and the exclamation icon, and
    // returns only the texts.
    QStringList messages() const {
        QStringList texts;
        for (const ScriptedDialogs::Shown& shown : dialogs.messages()) {
            EXPECT_EQ(shown.title, QStringLiteral("Skriv ut"));
            EXPECT_EQ(shown.icon, MessageIcon::Exclamation);
            texts << shown.text;
        }
        return texts;
    }
};

TEST_F(PrintJobTest, RunsTheSectionsInOrderWhenTheyApply) {
    // Each case gives the class selection text, the no_classes setting, the student keys run
    // together, the lunch room edit and the expected log joined by spaces.
    struct Case {
        const char* name;
        const char* classes;
        bool no_classes;
        const char* students;
        const char* lunch_room;
        const char* want;
    };
    const Case cases[] = {
        {"classes, staff and rooms", "7A", false, "", "", "C1 C2 S1 S2 R1 R2"},
        {"all classes without classes: the overview", "ALLA", true, "", "", "O S1 S2 R1 R2"},
        {"all classes of a timetable with classes", "ALLA", false, "", "", "C1 C2 S1 S2 R1 R2"},
        {"chosen students after the classes", "7A", false, "00010002", "", "C1 C2 E0001 E0002 S1 S2 R1 R2"},
        {"a key without a student is passed over", "7A", false, "00090002", "", "C1 C2 E0002 S1 S2 R1 R2"},
        {"the lunch timetable last", "7A", false, "", " R1", "C1 C2 S1 S2 R1 R2 L R1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // log and yields are kept by the fixture across runs, so each case starts them afresh.
        log.clear();
        yields = 0;
        // ALLA asks for all classes; with no_classes set the job prints the week overview in place
        // of the class timetables.
        state.selection_edits[0] = QString::fromUtf8(c.classes);
        session.settings.no_classes = c.no_classes ? 1 : 0;
        // Keys are given run together; in 00090002 the key 0009 has no student, so only E0002 is
        // logged.
        session.selected_students = QString::fromLatin1(c.students);
        state.lunch_room_edit = QString::fromLatin1(c.lunch_room);
        run();
        EXPECT_EQ(log.join(u' '), QString::fromLatin1(c.want));
        // A yield after every entity, chosen or not, and after each week of
        // the overview and the lunch timetable.
        EXPECT_EQ(yields, log.size());
        // No message means every case passed the job's checks before printing.
        EXPECT_TRUE(messages().isEmpty());
    }
}

TEST_F(PrintJobTest, GoesThroughTheChosenWeeksAndTheDayPages) {
    // Weekly mode makes the job read the weeks edit and print each listed week in turn.
    session.settings.weekly_mode = 1;
    state.weeks_edit = QStringLiteral("1306 1308");
    state.print_cross_timetables_check = true;  // cross timetables: a page per day
    state.selection_edits[0] = QStringLiteral("7A");
    QStringList pages;
    // Records print_week and day_page once per pass by noting only the first class; this hook
    // begins no page.
    sections.class_timetable = [&](PrintJobContext& context, int index) {
        if (index == 1) pages << QStringLiteral("%1/%2").arg(context.job.print_week).arg(context.job.day_page);
    };
    run();
    // Two weeks with five day pages each give ten passes, ordered week first, then day page.
    EXPECT_EQ(pages.join(u' '), QStringLiteral("1306/1 1306/2 1306/3 1306/4 1306/5 1308/1 1308/2 1308/3 1308/4 1308/5"));
    EXPECT_EQ(yields, 3 * 2 * 10);  // classes, staff, rooms: two each on ten pages
}

TEST_F(PrintJobTest, AvbrytAbandonsTheDocumentAndStillPrintsTheLists) {
    // The lunch room is set so the test also shows that the lunch timetable, due after the rooms,
    // is skipped once the job is cancelled.
    state.selection_edits[0] = QStringLiteral("7A");
    state.append_subject_list_check = true;
    state.lunch_room_edit = QStringLiteral("R1");
    cancel_at_yield = 3;  // after the first staff member
    run();
    // S2, R1, R2 and the lunch week never run after the cancel, yet the appended lists still do.
    EXPECT_EQ(log.join(u' '), QStringLiteral("C1 C2 S1 lists"));
    // The document in progress is dropped, and the lists go into a new document that the record
    // shows ended.
    EXPECT_EQ(page.record().abandoned_documents, 1);
    // The lists begin the fresh document: no blank sheet before them.
    EXPECT_EQ(page.record().pages, 1);
    ASSERT_EQ(page.record().texts.size(), 1);
    EXPECT_EQ(page.record().texts[0].text, QStringLiteral("Ämneslista"));
    EXPECT_TRUE(page.record().ended);
    // The cancel flag is false again when the job returns, so it cannot stop the next job.
    EXPECT_FALSE(session.cancel_flag);
    EXPECT_EQ(running, (QList<bool>{true, false}));
}

TEST_F(PrintJobTest, ALeftOverCancelDoesNotStopTheJob) {
    session.cancel_flag = true;  // "Stäng" of the dialog before
    state.selection_edits[0] = QStringLiteral("7A");
    run();
    // All six entities print: a cancel flag left from an earlier dialog does not cancel this job.
    EXPECT_EQ(log.join(u' '), QStringLiteral("C1 C2 S1 S2 R1 R2"));
    EXPECT_EQ(page.record().abandoned_documents, 0);
    EXPECT_TRUE(page.record().ended);
}

TEST_F(PrintJobTest, TheBlankFormAloneIsOnePageWithTheHeadingWord) {
    // Both orientations are checked, as the heading's position depends on the page width.
    for (const bool landscape : {false, true}) {
        SCOPED_TRACE(landscape);
        RecordingPageSurface blank;
        state.checks[print_blank_form_check] = true;
        state.print_landscape_check = landscape;
        PrintJobProgress progress;
        // Default sections have no hooks; the blank form check alone yields one page.
        run_timetable_print_job(session, blank, TimetablePrintSections{}, progress);
        EXPECT_EQ(blank.record().pages, 1);
        EXPECT_TRUE(blank.record().ended);
        ASSERT_EQ(blank.record().texts.size(), 1);
        const PrintedText& heading = blank.record().texts[0];
        EXPECT_EQ(heading.text, QStringLiteral("Schema för"));
        EXPECT_EQ(heading.font_name, QStringLiteral("Arial"));
        EXPECT_EQ(heading.font_size, 14);
        EXPECT_TRUE(heading.bold);
        // It ends seven x-widths (of 84 twips at 14 points) before 0.55 W.
        const int W = landscape ? 16838 : 11906;
        // Portrait: 0.55 × 11906 rounds to 6548, less (10 + 7) × 84 = 1428, puts x at 5120;
        // landscape gives 9261 − 1428 = 7833. The 10 is the heading's length in characters.
        EXPECT_EQ(heading.x + 10 * 84 + 7 * 84, static_cast<int>(std::nearbyint(0.55 * W)));
        EXPECT_EQ(heading.y, landscape ? 417 : 303);
        EXPECT_EQ(blank.orientation(), PageOrientation::portrait);  // given back after the page
        // The session's printer orientation is portrait again too, so the next job does not start
        // in landscape.
        EXPECT_EQ(session.printer_orientation, PageOrientation::portrait);
    }
}

TEST_F(PrintJobTest, EndsWithoutPrintingOnBadOrEmptyInput) {
    struct Case {
        const char* name;
        const char* weeks;
        bool cross;
        const char* lunch_room;
        const char* staff;
        const char* want_message;
    };
    const Case cases[] = {
        {"refused weeks", "13x6", false, "", "AB", "Ange giltiga veckor (i formen 1306) eller periodbeteckningar."},
        {"lunch with cross timetables", "1306", true, "R1 ", "AB",
         "Schema för R1  kan inte skrivas ut tillsammans med tvärscheman."},
        {"nothing chosen", "1306", false, "", "", "Inga val gjorda."},
    };
    // Weekly mode is needed for the weeks edit to be checked, so the refused week text reaches its
    // message.
    session.settings.weekly_mode = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.clear();
        running.clear();
        state.weeks_edit = QString::fromLatin1(c.weeks);
        state.print_cross_timetables_check = c.cross;
        // Landscape is asked for in every case, so a portrait printer orientation afterwards shows
        // that the job stopped before setting the page up.
        state.print_landscape_check = true;
        state.lunch_room_edit = QString::fromLatin1(c.lunch_room);
        // The first two cases choose staff AB so their failure comes from the weeks or the lunch
        // room; the last chooses nothing and gets the nothing-chosen message.
        state.selection_edits[1] = QString::fromLatin1(c.staff);
        run();
        ASSERT_FALSE(dialogs.messages().isEmpty());
        // Only the last message is compared: the case's message must be the one shown last.
        EXPECT_EQ(dialogs.messages().back().text, QString::fromUtf8(c.want_message));
        EXPECT_EQ(page.record().pages, 0);
        EXPECT_FALSE(session.cancel_flag);
        // The job ends before it sets the page up.
        EXPECT_EQ(session.printer_orientation, PageOrientation::portrait);
        EXPECT_TRUE(running.isEmpty());
        state.selection_edits[1].clear();
    }
}

// A landscape job that prints no page gives the printer its orientation back, so that the next printout is not
// landscape unasked.
TEST_F(PrintJobTest, ALandscapeJobWithoutAPageGivesTheOrientationBack) {
    state.selection_edits[0] = QStringLiteral("7A");
    state.print_landscape_check = true;
    // A hook that begins no page, used for all three entity kinds, so the job ends with zero pages
    // printed.
    const auto no_page = [](PrintJobContext&, int) {};
    sections.class_timetable = sections.staff_timetable = sections.room_timetable = no_page;
    run();
    EXPECT_EQ(page.record().pages, 0);
    EXPECT_EQ(session.printer_orientation, PageOrientation::portrait);
}

TEST_F(PrintJobTest, AFailureIsReportedByItsStageAndThePagesSoFarArePrinted) {
    struct Case {
        const char* name;
        // stage is stored in context.job.error_stage before the failure and picks the message's
        // opening; from_surface makes the surface fail instead of the hook throwing.
        int stage;
        bool from_surface;
        const char* want_start;
    };
    const Case cases[] = {
        {"the printer", stage_general, true, "Fel vid utskrift.\r\nSkrivaren svarar inte."},
        {"a bad value", stage_general, false, "Fel vid utskrift.\r\nfel värde"},
        {"the logo", stage_logo, false, "Hittar inte logotypen logo.bmp som angivits i Planora.ini/Utskrifter."},
        {"the overview", stage_overview_box, false,
         "Fel vid utskrift av översiktsschemat. Schemadata kan nu vara felaktiga. SPARA INTE SCHEMAT eller spara "
         "det med annat namn. Öppna sparat schema och försök igen.\r\nfel värde"},
        {"an unknown stage", 7, false, nullptr},
    };
    // The logo stage's message names this file.
    session.settings.logo_file = QStringLiteral("logo.bmp");
    state.selection_edits[0] = QStringLiteral("7A");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingPageSurface surface;
        log.clear();
        dialogs.clear();
        // With 2 the surface fails on the second print, C2's own "7A", so both kinds of failure
        // happen while the second class prints; 0 leaves the surface working and the hook throws
        // instead.
        surface.fail_at_print = c.from_surface ? 2 : 0;
        sections.class_timetable = [&](PrintJobContext& context, int index) {
            log << QStringLiteral("C%1").arg(index);
            begin_job_page(context);
            context.page.print(QStringLiteral("7A"));
            context.job.error_stage = c.stage;
            if (index == 2 && !c.from_surface) throw PrintJobError("fel värde");
            if (index == 2) context.page.print(QStringLiteral("7B"));
        };
        PrintJobProgress progress;
        run_timetable_print_job(session, surface, sections, progress);
        EXPECT_EQ(log.join(u' '), QStringLiteral("C1 C2"));  // no staff or rooms after it
        if (c.want_start) {
            ASSERT_EQ(dialogs.messages().size(), 1);
            EXPECT_TRUE(dialogs.messages()[0].text.startsWith(QString::fromUtf8(c.want_start)))
                << dialogs.messages()[0].text.toStdString();
        } else {
            // Stage 7 matches no known stage, and the failure then shows no message.
            EXPECT_TRUE(dialogs.messages().isEmpty());
        }
        // A failure thrown by the code still ends the document with the pages printed so far,
        // while a failing surface leaves it not ended; neither case abandons the document.
        EXPECT_EQ(surface.record().ended, !c.from_surface);
        EXPECT_EQ(surface.record().abandoned_documents, 0);
    }
}

TEST_F(PrintJobTest, AFailureWhileEndingIsReportedOnce) {
    state.append_staff_list_check = true;
    // The lists hook marks a page started and throws while the job is finishing its document.
    sections.appended_lists = [](PrintJobContext& context) {
        context.job.page_started = true;
        throw PrintJobError("listan");
    };
    run();
    ASSERT_EQ(dialogs.messages().size(), 1);
    // A single message with the general opening: the failure is not reported again when the job
    // ends.
    EXPECT_EQ(dialogs.messages()[0].text, QStringLiteral("Fel vid utskrift.\r\nlistan"));
    // Progress is still switched off and the cancel flag cleared after the failure.
    EXPECT_EQ(running, (QList<bool>{true, false}));
    EXPECT_FALSE(session.cancel_flag);
}

}  // namespace
