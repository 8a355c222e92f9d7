/*
 * Tests export_lists, the command behind list export. It picks the PDF or HTML writer from the
 * chosen option and refuses to run without lessons or with a point in any of the three suffixes.
 * It also turns the week entry and today's week into the selection's first and last calendar rows.
 * ListWriters holds the two writers as callbacks; here they only record which one ran and with
 * which selection.
 */
#include "list_exports/list_export_command.h"

#include "list_exports/list_fixture.h"
#include "model/week_calendar.h"

#include <QList>
#include <gtest/gtest.h>

namespace {

// The fixture's small school with class 7A chosen; each writer call is appended to written.
struct ListExportCommandTest : ListFixture, ::testing::Test {
    struct Written {
        const char* writer;
        ExportSelection selection;
    };
    QList<Written> written;
    // The first callback stands for the HTML writer, the second for the PDF writer.
    ListWriters writers{[this](const ExportSelection& s) { written.append({"html", s}); },
                        [this](const ExportSelection& s) { written.append({"pdf", s}); }};

    ListExportCommandTest() {
        choose("7A");
        // Today's week lies after the fixture's weeks, so by default the lists start at the first
        // week of the entry.
        session.view.todays_week = 1850;
    }
    // Maps a week to its calendar row, so expected rows can be written as weeks.
    int row(int week) const { return find_calendar_row(settings, week); }
};

TEST_F(ListExportCommandTest, TheChosenOptionPicksTheWriter) {
    // The first call runs with the fixture's default options, which pick the PDF writer; then HTML
    // is chosen instead.
    export_lists(session, writers);
    state.list_pdf_option = false;
    state.list_html_option = true;
    export_lists(session, writers);
    ASSERT_EQ(written.size(), 2);
    EXPECT_STREQ(written[0].writer, "pdf");
    EXPECT_STREQ(written[1].writer, "html");
    EXPECT_EQ(written[1].selection.classes.trimmed(), "7A");
    EXPECT_TRUE(dialogs.shown.isEmpty());
}

TEST_F(ListExportCommandTest, NothingRunsWithoutLessonsOrWithAPointInASuffix) {
    // With no lessons nothing is written and no message is shown.
    t.lesson_count = 0;
    export_lists(session, writers);
    EXPECT_TRUE(written.isEmpty());
    EXPECT_TRUE(dialogs.shown.isEmpty());

    t.lesson_count = 7;
    // Only classes are chosen; the staff suffix refuses the export all the same.
    for (QString* suffix :
         {&state.list_class_suffix_edit, &state.list_staff_suffix_edit, &state.list_room_suffix_edit}) {
        dialogs.clear();
        *suffix = QStringLiteral("v.1");
        export_lists(session, writers);
        EXPECT_TRUE(written.isEmpty());
        ASSERT_EQ(dialogs.shown.size(), 1);
        EXPECT_EQ(dialogs.shown[0].text, "Använd inte punkt i tilläggen.");
        EXPECT_EQ(dialogs.shown[0].title, "Export av listor");
        EXPECT_EQ(dialogs.shown[0].icon, MessageIcon::Exclamation);
        suffix->clear();
    }
    // A refused week entry shows its own message and clears the cancel.
    dialogs.clear();
    // The entry ends before it starts; it is refused with one message of its own, and the cancel
    // flag is false afterwards.
    state.weeks_edit = QStringLiteral("1835-1834");
    export_lists(session, writers);
    EXPECT_TRUE(written.isEmpty());
    EXPECT_EQ(dialogs.shown.size(), 1);
    EXPECT_FALSE(session.cancel_flag);
}

TEST_F(ListExportCommandTest, TheListsStartAtTodaysWeekOnlyStrictlyInsideTheRange) {
    state.weeks_edit = QStringLiteral("1834-1840");
    // Each case gives today's week, weekly mode, show-passed and the week the list must start at.
    // Today at 1836 lies strictly inside 1834-1840, so the rows start at 1836. At 1834 or 1840, on
    // the edges, or at 1833 or 1845 outside, they start at 1834. Showing passed weeks also starts
    // at 1834.
    const struct {
        int today, weekly_mode, show_passed, first_week;
    } cases[] = {
        {1836, 1, 0, 1836}, {1834, 1, 0, 1834}, {1840, 1, 0, 1834}, {1845, 1, 0, 1834},
        {1833, 1, 0, 1834}, {1836, 1, 1, 1834}, {1836, 0, 0, 0},
    };
    for (const auto& c : cases) {
        written.clear();
        session.view.todays_week = c.today;
        settings.weekly_mode = int16_t(c.weekly_mode);
        settings.show_passed_weeks = int16_t(c.show_passed);
        export_lists(session, writers);
        ASSERT_EQ(written.size(), 1) << c.today;
        // Outside weekly scheduling the selection is row 1 alone, and stays so.
        EXPECT_EQ(written[0].selection.first_row, c.weekly_mode == 1 ? row(c.first_week) : 1)
            << c.today << " " << c.weekly_mode;
        if (c.weekly_mode == 1) {
            // In weekly mode the last row is always that of the entry's end week, whatever today's
            // week is.
            EXPECT_EQ(written[0].selection.last_row, row(1840));
        }
    }
}

}  // namespace
