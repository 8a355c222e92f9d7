/*
 * Drives WeekOverviewChartWindow offscreen against a TestSession. Each window test builds the
 * window on the fixture's timetable and calls activation() to fill the panes. It then works the
 * scroll bars, kind check boxes, mouse handlers or print button, and checks three things: the
 * shared WeekOverviewState, the session flags, and the calls recorded by the test windows and
 * dialogs. The print tests replace the printer hook so the pages land in a PrintRecord or a PDF
 * file, and one test calls print_week_overview directly without a window.
 */
#include "grid/picture_box_panel.h"
#include "mainwindow/commands.h"
#include "model/week_calendar.h"
#include "platform/twips.h"
#include "reports/week_overview_chart_window.h"
#include "reports/week_overview_print.h"
#include "support/calendar_rows.h"
#include "support/example_school.h"
#include "support/pdf_tools.h"
#include "support/test_session.h"
#include "workflows/file_set.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPdfWriter>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

namespace {

// WeekOverviewChartWindow offscreen on a small school in weekly scheduling: classes 1A..30A
// (more than a pane), staff AA, one lesson of 1A and AA in week 2336.
class ChartWindowTest : public ::testing::Test {
protected:
    // The timetable is filled before the window is made, since the window is constructed from the
    // session at the end; the 30 classes give the first pane's scroll bar a range.
    ChartWindowTest() {
        Timetable& t = ts.session.timetable;
        for (int c = 1; c <= 30; ++c) t.class_designations[c] = QStringLiteral("%1A").arg(c);
        t.class_count = 30;
        t.staff_signatures[1] = QStringLiteral("AA");
        t.staff_count = 1;
        // The lesson becomes the new last row of lesson_table, indexed by the raised lesson_count.
        const int n = ++t.lesson_count;
        t.lesson_table[n][col_subject] = 1;
        t.lesson_table[n][col_length] = 60;
        t.lesson_table[n][col_day] = 1;
        t.lesson_table[n][col_start] = 97;
        t.lesson_classes[n] = QStringLiteral("001X");
        t.lesson_staff[n] = QStringLiteral("001X");
        // Week 2336 is the lesson's only week, so the drawn range in the tests starts at
        // row_of(2336).
        t.lesson_weeks[n] = QStringLiteral("2336");
        ts.session.settings.weekly_mode = 1;
        // Both view weeks differ from the lesson's week, so the first row the tests see comes from
        // the lesson, not from either of these.
        ts.session.view.todays_week = 2201;
        ts.session.view.current_week = 2334;
        // A fixed clock keeps the date in the printed heading, checked as "Översikt 261213", the
        // same on every run.
        ts.session.clock.set_fixed(QDateTime(QDate(2026, 12, 13), QTime(8, 0)));
        // Made last, once the session holds the timetable; constructing the window sets
        // overview_chart.update_week_overview_chart, as the close test checks.
        form = std::make_unique<WeekOverviewChartWindow>(ts.session);
    }

    TestSession ts;
    // Held by pointer so a test can reset it to close the window and then make a fresh one.
    std::unique_ptr<WeekOverviewChartWindow> form;
};

TEST_F(ChartWindowTest, TheActivationDrawsTheLessonsWeeksAndTheZoomFollows) {
    WeekOverviewState& s = ts.session.week_overview;
    form->activation();
    // The span of one week gives 52 weeks from it: nothing to scroll.
    EXPECT_EQ(s.first_row, row_of(2336));
    EXPECT_EQ(s.drawn_last_row, row_of(2336) + 51);
    EXPECT_FALSE(form->weeks_scroll_bar->isEnabled());
    // By default only the classes pane shows; the staff pane stays hidden until its kind box is
    // checked.
    EXPECT_FALSE(form->pane_frames[0]->isHidden());
    EXPECT_TRUE(form->pane_frames[1]->isHidden());
    EXPECT_EQ(form->year_labels[0]->text(), "2023");
    EXPECT_TRUE(form->pane_scroll_bars[0]->isEnabled());
    // The first pane's scroll bar is enabled because the 30 classes do not fit in it; its maximum
    // is 6.
    EXPECT_EQ(form->pane_scroll_bars[0]->maximum(), 6);

    // Zoom step 2 shows 8 weeks, as the label reads; the drawn range then starts 22 rows after the
    // lesson's week, and the week scroll bar gets a page step of 8.
    form->zoom_scroll_bar->setValue(2);
    EXPECT_EQ(form->zoom_label->text(), "zoom 8");
    EXPECT_EQ(s.drawn_first_row, row_of(2336) + 22);
    EXPECT_TRUE(form->weeks_scroll_bar->isEnabled());
    EXPECT_EQ(form->weeks_scroll_bar->pageStep(), 8);
    // Scrolling back to the lesson's row redraws 8 rows, row_of(2336) through row_of(2336) + 7.
    form->weeks_scroll_bar->setValue(row_of(2336));
    EXPECT_EQ(s.drawn_first_row, row_of(2336));
    EXPECT_EQ(s.drawn_last_row, row_of(2336) + 7);

    // The next activation takes back the range drawn last.
    form->activation();
    EXPECT_EQ(s.first_row, row_of(2336));
    EXPECT_EQ(s.last_row, row_of(2336) + 7);
}

TEST_F(ChartWindowTest, PaneBoxesStaffOnlyModeAndWeeklySchedulingOff) {
    form->activation();
    // Checking staff shows the second pane, whose scroll bar is disabled since the single staff
    // member fits.
    form->kind_boxes[overview_staff]->click();
    EXPECT_FALSE(form->pane_frames[1]->isHidden());
    EXPECT_FALSE(form->pane_scroll_bars[1]->isEnabled());
    // Unchecking both kinds hides every pane frame and pane scroll bar, three of each checked
    // here.
    form->kind_boxes[overview_classes]->click();
    form->kind_boxes[overview_staff]->click();
    for (int p = 0; p < 3; ++p) {
        EXPECT_TRUE(form->pane_frames[p]->isHidden());
        EXPECT_TRUE(form->pane_scroll_bars[p]->isHidden());
    }

    // Staff-only mode hides the classes box and leaves only the staff kind checked.
    ts.session.settings.staff_only_mode = 1;
    form->activation();
    EXPECT_TRUE(form->kind_boxes[overview_classes]->isHidden());
    EXPECT_FALSE(form->kind_boxes[overview_classes]->isChecked());
    EXPECT_TRUE(form->kind_boxes[overview_staff]->isChecked());

    ts.session.settings.staff_only_mode = 0;
    // With weekly scheduling off, the zoom and week scroll bars are hidden, first_row falls to 0
    // and the year label is empty.
    ts.session.settings.weekly_mode = 0;
    form->activation();
    EXPECT_FALSE(form->kind_boxes[overview_classes]->isHidden());
    EXPECT_TRUE(form->zoom_scroll_bar->isHidden());
    EXPECT_TRUE(form->weeks_scroll_bar->isHidden());
    EXPECT_EQ(ts.session.week_overview.first_row, 0);
    EXPECT_EQ(form->year_labels[0]->text(), "");
}

TEST_F(ChartWindowTest, ClosingUnloadsTheControlsAndKeepsTheState) {
    form->activation();
    // Zoom and kinds are changed before closing, so the reopened window's defaults show that these
    // controls are not kept.
    form->zoom_scroll_bar->setValue(3);
    form->kind_boxes[overview_staff]->click();
    const WeekOverviewState kept = ts.session.week_overview;
    // Destroying the window clears update_week_overview_chart; the new window sets it again.
    form.reset();
    EXPECT_FALSE(ts.session.overview_chart.update_week_overview_chart);
    form = std::make_unique<WeekOverviewChartWindow>(ts.session);
    EXPECT_TRUE(ts.session.overview_chart.update_week_overview_chart);
    EXPECT_EQ(form->zoom_scroll_bar->value(), 1);
    EXPECT_EQ(form->zoom_label->text(), "zoom 52");
    EXPECT_TRUE(form->kind_boxes[overview_classes]->isChecked());
    EXPECT_FALSE(form->kind_boxes[overview_staff]->isChecked());
    EXPECT_EQ(ts.session.week_overview.first_row, kept.first_row);
    EXPECT_EQ(ts.session.week_overview.drawn_last_row, kept.drawn_last_row);
    // The range in WeekOverviewState and the pane height of 4500 survive in the session across the
    // close.
    EXPECT_EQ(ts.session.overview_pane_height, 4500);
}

TEST_F(ChartWindowTest, TheMouseSelectsAndADragOpensTheQuickLessonDialog) {
    form->activation();
    form->zoom_scroll_bar->setValue(2);
    form->weeks_scroll_bar->setValue(row_of(2336));
    QStringList kinds;
    ts.session.view.view_kind = view_class;
    ts.session.main_window.set_view_kind_text = [&](const QString& text) { kinds << text; };
    // The chart width converted to twips; the move positions below are fractions of it, 3.1
    // eighths across at zoom 8.
    const double width = pixels_to_twips(form->chart_areas[0]->width());
    // y = 2 * 180 + 10 lies in the third class row, so class 3 becomes current, the view kind text
    // is set to "Klasser" and a drag starts.
    form->chart_pressed(0, 100, 2 * 180 + 10);
    EXPECT_EQ(ts.session.timetable.current_class, 3);
    EXPECT_EQ(kinds, QStringList{"Klasser"});
    EXPECT_TRUE(ts.session.overview_drag_active);
    form->chart_moved(3.1 * width / 8);
    EXPECT_FALSE(form->drag_outline->isHidden());
    // The drag box top is 2 * 180 + 9, one unit above the press point.
    EXPECT_NEAR(form->drag_box().top, 2 * 180 + 9, 1e-9);
    // Releasing ends the drag and asks the windows for the quick lesson dialog.
    form->chart_released(3.1 * width / 8);
    EXPECT_FALSE(ts.session.overview_drag_active);
    ASSERT_TRUE(ts.windows.calls.contains("show_quick_lesson_dialog"));
    // The next drawing hides the selection.
    form->update_week_overview_chart();
    EXPECT_TRUE(form->drag_outline->isHidden());
    // Moves and releases without a drag do nothing.
    ts.windows.calls.clear();
    form->chart_moved(500);
    form->chart_released(500);
    EXPECT_TRUE(ts.windows.calls.isEmpty());
}

TEST_F(ChartWindowTest, PrintingAsksThenPrintsTheTopPaneUnderItsHeading) {
    form->activation();
    // A No to the question stops the print before any printer is opened.
    ts.dialogs.answers = {Answer::No};
    form->print_button->click();
    EXPECT_FALSE(ts.windows.calls.contains("open_printer"));
    EXPECT_EQ(ts.dialogs.shown.at(0).text, "Vill du skriva ut översikten (den översta om flera)?");
    EXPECT_EQ(ts.dialogs.shown.at(0).title, "Utskrift av översikt");

    form->print_button->click();
    // The printout holds one heading text and three shapes: a picture at x 833, the chart, and a
    // rectangle that shares the chart's left and bottom edges.
    ASSERT_EQ(ts.windows.printouts.size(), 1);
    const PrintRecord& record = *ts.windows.printouts[0];
    EXPECT_TRUE(record.ended);
    ASSERT_EQ(record.texts.size(), 1);
    EXPECT_EQ(record.texts[0].text, "Översikt 261213");
    EXPECT_EQ(record.texts[0].x, 1191);
    EXPECT_EQ(record.texts[0].font_name, "Arial");
    ASSERT_EQ(record.shapes.size(), 3);
    const PrintedShape& chart = record.shapes[1];
    EXPECT_EQ(record.shapes[0].kind, ShapeKind::picture);
    EXPECT_EQ(record.shapes[0].x1, 833);
    // The chart's right edge at 0.95 of the page, and the rectangle around it.
    EXPECT_NEAR(chart.x2, 11311, 1);
    EXPECT_EQ(record.shapes[2].kind, ShapeKind::rectangle);
    EXPECT_EQ(record.shapes[2].x1, chart.x1);
    EXPECT_EQ(record.shapes[2].y2, chart.y2);

    // A printer that fails mid-way leaves no document and says why.
    ts.dialogs.clear();
    // With fail_at_print set, the printout in progress is aborted and exactly one exclamation
    // message appears.
    ts.windows.fail_at_print = 2;
    form->print_button->click();
    EXPECT_TRUE(ts.windows.printouts.last()->aborted);
    ASSERT_EQ(ts.dialogs.messages().size(), 1);
    EXPECT_EQ(ts.dialogs.messages()[0].text, "Skrivaren svarar inte.");
    EXPECT_EQ(ts.dialogs.messages()[0].title, "Skriv ut");
    EXPECT_EQ(ts.dialogs.messages()[0].icon, MessageIcon::Exclamation);
    ts.dialogs.clear();
    // A printer that fails outright also gives exactly one message under the same title.
    ts.windows.printer_fails = true;
    form->print_button->click();
    ASSERT_EQ(ts.dialogs.messages().size(), 1);
    EXPECT_EQ(ts.dialogs.messages()[0].title, "Skriv ut");
}

// On a landscape page the pane shrinks to stay above the page's end, the
// chart kept at the right edge of its frame.
TEST_F(ChartWindowTest, ALandscapePageShowsTheWholePane) {
    const auto record = std::make_shared<PrintRecord>();
    int page_height = 0;
    // The hook hands out a recording page turned to landscape and keeps its height for the bound
    // check below.
    ts.windows.on_open_printer = [&](const QString&, const QString&) {
        auto page = std::make_unique<RecordingPageSurface>(record);
        page->set_orientation(PageOrientation::landscape);
        page_height = page->page_height();
        return std::unique_ptr<PageSurface>(std::move(page));
    };
    const OverviewPicture frame{QImage(10, 10, QImage::Format_RGB32), QSizeF(12225, 4830)};
    const OverviewPicture chart{QImage(10, 10, QImage::Format_RGB32), QSizeF(11190, 4500)};
    // Called directly, without a window, on pictures whose sizes stand for a pane frame and its
    // chart.
    print_week_overview(ts.session, frame, chart);
    ASSERT_EQ(record->shapes.size(), 3);
    // Every shape must end at or above 0.95 of the page height, with one unit allowed for
    // rounding.
    for (const PrintedShape& shape : record->shapes) EXPECT_LE(shape.y2, 0.95 * page_height + 1);
    // The chart's right edge matches the frame picture's right edge, within one unit.
    EXPECT_NEAR(record->shapes[1].x2, record->shapes[0].x2, 1);
}

TEST_F(ChartWindowTest, ThePrintoutAsAPdfFile) {
    QTemporaryDir dir;
    // With PLANORA_SCREENSHOTS set the PDF is kept in that folder; otherwise it goes in the
    // temporary folder.
    const QString path = qEnvironmentVariable("PLANORA_SCREENSHOTS").isEmpty()
                             ? dir.filePath("oversikt.pdf")
                             : QDir(qEnvironmentVariable("PLANORA_SCREENSHOTS")).filePath("week_overview.pdf");
    ts.windows.on_open_printer = [&path](const QString&, const QString&) -> std::unique_ptr<PageSurface> {
        auto writer = std::make_shared<QPdfWriter>(path);
        return std::make_unique<PainterPageSurface>(*writer, writer);
    };
    form->activation();
    form->kind_boxes[overview_staff]->click();
    form->print_button->click();
    // pdf_text reads the file's text back, so the heading must have reached the PDF.
    EXPECT_TRUE(pdf_text(path).contains("Översikt 261213"));
}

// The example school: the chart opened from the menu.
TEST(ChartWindowExampleTest, OpensFromTheMenuOnTheExampleSchool) {
    TestSession ts;
    QTemporaryDir folder;
    open_example_school(ts.session, folder.path());
    ASSERT_GT(ts.session.timetable.class_count, 0);
    std::unique_ptr<WeekOverviewChartWindow> form;
    // The menu command is expected to reach this hook; if it does not, form stays null and the
    // ASSERT below stops the test.
    ts.windows.on_overview_chart = [&] {
        form = std::make_unique<WeekOverviewChartWindow>(ts.session);
        form->activation();
    };
    run_command(ts.session, *find_command(u"entity_overview_item"));
    ASSERT_TRUE(form);
    form->kind_boxes[overview_staff]->click();
    EXPECT_FALSE(form->pane_frames[0]->isHidden());
    EXPECT_FALSE(form->pane_frames[1]->isHidden());
    EXPECT_TRUE(form->chart_areas[0]->has_drawing());
    const QString folder_name = qEnvironmentVariable("PLANORA_SCREENSHOTS");
    // Screenshots are saved only when the folder variable is set, so normal runs write nothing.
    if (!folder_name.isEmpty()) {
        EXPECT_TRUE(form->grab().save(QDir(folder_name).filePath("week_overview_window.png")));
        EXPECT_TRUE(form->pane_frames[0]->grab().save(QDir(folder_name).filePath("week_overview_pane.png")));
        form->zoom_scroll_bar->setValue(2);
        EXPECT_TRUE(form->grab().save(QDir(folder_name).filePath("week_overview_zoom8.png")));
    }
}

}  // namespace
