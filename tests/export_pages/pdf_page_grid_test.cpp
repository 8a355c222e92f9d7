/*
 * Tests the drawing pieces of a PDF page grid: day headers, the time column, fixed-time labels,
 * lesson fill colours and lesson box placement. The fixture computes the geometry of a 2100 by
 * 2970 page with five day columns, opens a document on a RecordingPdfWriter, and points the
 * selection at the calendar row of week 1306. The helpers filter the last document's recorded
 * operations by kind. Drawing calls append to the current document, so helpers that draw again
 * call begin_document first to start from an empty operation list.
 */
#include "export_pages/pdf_page_grid.h"

#include "model/settings.h"
#include "model/timetable.h"
#include "model/week_calendar.h"
#include "output/pdf_file_names.h"
#include "platform/recording_pdf_writer.h"
#include "platform/scripted_dialogs.h"
#include "session/export_dialog_state.h"

#include <gtest/gtest.h>

namespace {

struct PdfGridTest : ::testing::Test {
    Settings settings;
    ScriptedDialogs dialogs;
    RecordingPdfWriter writer;
    ExportSelection selection;
    // With this geometry the grid runs from 288 to 1983, so each of the five columns is (1983 −
    // 288) / 5 = 339 wide.
    PdfPageGeometry geometry = compute_pdf_page_geometry(2100, 2970, false, false, 5, 97, 205);

    PdfGridTest() {
        settings.weekly_mode = 1;
        // Equal first and last rows make a one-week selection, which the period-text cases below
        // depend on.
        selection.first_row = int16_t(find_calendar_row(settings, 1306));
        selection.last_row = selection.first_row;
        writer.set_file_name(QStringLiteral("page.pdf"));
        writer.begin_document();
    }

    QList<PdfOperation> operations(PdfOperation::Kind kind) const {
        QList<PdfOperation> found;
        for (const PdfOperation& operation : writer.documents.last().operations)
            if (operation.kind == kind) found << operation;
        return found;
    }
    QStringList texts() const {
        QStringList found;
        for (const PdfOperation& operation : operations(PdfOperation::Kind::Text)) found << operation.text;
        return found;
    }
    // A fresh document, so only this call's header texts are joined with a bar.
    QString headers(int week, bool blank_form) {
        writer.begin_document();
        draw_pdf_day_headers(writer, settings, dialogs, geometry, selection, week, blank_form);
        return texts().join(u'|');
    }
};

TEST_F(PdfGridTest, DayHeadersWithAndWithoutDates) {
    const QString undated = QStringLiteral("Måndag|Tisdag|Onsdag|Torsdag|Fredag");
    EXPECT_EQ(headers(1306, false), "Måndag 4 feb|Tisdag 5 feb|Onsdag 6 feb|Torsdag 7 feb|Fredag 8 feb");
    // A blank form shows day names only.
    EXPECT_EQ(headers(1306, true), undated);
    // A period name over several weeks keeps the dates; over one week it stands for it.
    selection.period_text = QStringLiteral("HT");
    // Three rows make a span of several weeks, where a plain period name leaves the dates in
    // place.
    selection.last_row = int16_t(selection.first_row + 2);
    EXPECT_TRUE(headers(1306, false).startsWith("Måndag 4 feb"));
    selection.last_row = selection.first_row;
    EXPECT_EQ(headers(1306, false), undated);
    // A label list naming the week hides its dates, also over several weeks.
    selection.period_text = QStringLiteral("1306 Prao;1308 Lov");
    // A week with its own label in the list hides its dates even over several weeks; week 1307 has
    // no label and keeps them.
    selection.last_row = int16_t(selection.first_row + 2);
    EXPECT_EQ(headers(1306, false), undated);
    EXPECT_TRUE(headers(1307, false).startsWith("Måndag 11 feb"));
    selection.period_text.clear();
    // Without weekly mode, dates are never shown.
    settings.weekly_mode = 0;
    EXPECT_EQ(headers(1306, false), undated);
    // None of these cases shows a dialog.
    EXPECT_TRUE(dialogs.shown.isEmpty());
}

TEST_F(PdfGridTest, NarrowColumnsShortenDatedHeadersAndSpecialDaysStandUnderTheGridTop) {
    // The recording writer's "Måndag 4 feb" sample is 260 units wide at size 10.
    geometry = compute_pdf_page_geometry(2100, 2970, false, false, 7, 97, 205);
    settings.days_per_week = 7;
    settings.special_days[1] = QStringLiteral("130205 Sportlov");
    settings.special_day_count = 1;
    writer.begin_document();
    draw_pdf_day_headers(writer, settings, dialogs, geometry, selection, 1306, false);
    const QList<PdfOperation> texts = operations(PdfOperation::Kind::Text);
    // Seven shortened headers plus one special-day text.
    ASSERT_EQ(texts.size(), 8);
    EXPECT_EQ(texts[0].text, "Mån 4 feb");
    EXPECT_EQ(texts[1].text, "Sportlov");
    // The special-day text is placed 40 below the grid top, centred at its day's column.
    EXPECT_EQ(texts[1].top, geometry.grid_top + 40);
    EXPECT_EQ(texts[1].left, geometry.column_x[2]);
    EXPECT_TRUE(texts[1].centred);
    EXPECT_EQ(texts[2].text, "Tis 5 feb");
    // The headers themselves stay at header_text_top.
    EXPECT_EQ(texts[0].top, geometry.header_text_top);
}

TEST_F(PdfGridTest, TimeColumnTicksAndLabels) {
    // An empty fixed-time list draws the default ticks and labels.
    draw_pdf_time_column(writer, settings, geometry, {});
    QStringList labels = texts();
    // Labels fall every 20 minutes from 8.00, so index 24 is eight hours on at 16.00; two more
    // labels end the list with 40, 27 in all.
    EXPECT_EQ(labels.size(), 27);
    EXPECT_EQ(labels.mid(0, 4), QStringList({" 8.00", "20", "40", " 9.00"}));
    EXPECT_EQ(labels.last(), "40");
    EXPECT_EQ(labels[24], "16.00");
    // Ticks at 54 ten-minute steps: five inner boundaries and the right edge.
    const QList<PdfOperation> lines = operations(PdfOperation::Kind::Line);
    ASSERT_EQ(lines.size(), 54 * 6);
    // The full hour's tick is twice as long; the right edge's stays inside.
    EXPECT_EQ(lines[0].left, 288 - 16);
    EXPECT_EQ(lines[0].right, 288 + 16);
    EXPECT_EQ(lines[5].left, 1983 - 16);
    EXPECT_EQ(lines[5].right, 1983);
    // The next tick is half as long and 40 lower, about ten length units at 3.96 each.
    EXPECT_EQ(lines[6].left, 288 - 8);
    EXPECT_EQ(lines[6].top, 288 + 40);
    // Each label ends at the label line, centred on its tick.
    const PdfOperation first = operations(PdfOperation::Kind::Text)[0];
    // The label line lies 24 left of the grid edge, at 288 − 24 = 264.
    EXPECT_EQ(first.left + writer.text_width(" 8.00"), 288 - 24);
    EXPECT_EQ(first.top, 288 - 20);
}

TEST_F(PdfGridTest, FixedTimesReplaceTheTicksAndARefusedTimeIsLeftOut) {
    settings.fixed_times_on = 1;
    settings.fixed_times[1] = {QStringLiteral("8.15"), QStringLiteral("9.00")};
    // A colon instead of a full stop, so read_pdf_fixed_times refuses this end time with one
    // dialog.
    settings.fixed_times[2] = {QStringLiteral("10.00"), QStringLiteral("10:45")};
    settings.fixed_time_count = 2;
    const QList<PdfFixedTime> fixed = read_pdf_fixed_times(settings, dialogs);
    EXPECT_EQ(dialogs.count("Ange tiden i formen 9.00."), 1);
    // Drawing two pages reuses the parsed list, so the warning is not repeated; times are checked
    // only when read.
    for (int page = 0; page < 2; ++page) draw_pdf_time_column(writer, settings, geometry, fixed);
    EXPECT_EQ(dialogs.count("Ange tiden i formen 9.00."), 1);
    const QList<PdfOperation> labels = operations(PdfOperation::Kind::Text);
    // Three labels per page: both times of the first fixed time, and only the start of the second,
    // whose end was refused.
    ASSERT_EQ(labels.size(), 6);
    EXPECT_EQ(labels[0].text, "8.15");
    const int line_815 = geometry.time_y(100, 97);
    // Start labels sit 4 below their line; end labels stand above theirs.
    EXPECT_EQ(labels[0].top, line_815 + 4);
    EXPECT_EQ(labels[1].text, "9.00");
    EXPECT_EQ(labels[1].top, geometry.time_y(109, 97) - 40);  // 1.1 × the line height of 36
    EXPECT_EQ(labels[2].text, "10.00");
    const QList<PdfOperation> lines = operations(PdfOperation::Kind::Line);
    // One line for each remaining time on each page, drawn across column_x[0] to column_x[1] in
    // place of the ticks.
    ASSERT_EQ(lines.size(), 6);
    EXPECT_EQ(lines[0].left, geometry.column_x[0]);
    EXPECT_EQ(lines[0].right, geometry.column_x[1]);
    EXPECT_EQ(lines[0].top, line_815);
}

TEST(PdfLessonFill, OptionsAndLighterColours) {
    Settings settings;
    // shade_level gives the grey 200,200,200, used for option 0 and when a subject's chosen grey
    // is 0.
    settings.shade_level = 200;
    Timetable timetable;
    timetable.subject_colours[4] = 250 * 65536 + 200 * 256 + 100;
    timetable.chosen_subject_greys[4] = 90;
    timetable.chosen_subject_greys[5] = 0;
    // Colours are packed as red × 65536 + green × 256 + blue.
    const int grey = 200 * 65536 + 200 * 256 + 200;
    struct Case {
        int option;
        const char* percent;
        int subject;
        int fill;
    };
    // Option 1 takes the subject's chosen grey if it is non-zero; option 2 takes the subject
    // colour, lightened by a percent that may end in %. For 50, each channel is scaled by 1.5 and
    // capped at 255, so 250,200,100 becomes 255,255,150. Values of 250, -10 or text leave the
    // colour unchanged.
    const Case cases[] = {
        {0, "", 4, grey},
        {1, "", 4, 90 * 65536 + 90 * 256 + 90},
        {1, "", 5, grey},
        {2, "", 4, timetable.subject_colours[4]},
        {2, "50", 4, 255 * 65536 + 255 * 256 + 150},
        {2, "50 %", 4, 255 * 65536 + 255 * 256 + 150},
        {2, "250", 4, timetable.subject_colours[4]},
        {2, "-10", 4, timetable.subject_colours[4]},
        {2, "mycket", 4, timetable.subject_colours[4]},
    };
    for (const Case& c : cases)
        EXPECT_EQ(lesson_fill_colour(settings, timetable, c.option, c.percent, c.subject), c.fill)
            << c.option << " " << c.percent;
}

TEST(PdfLessonBoxes, PlaceAndDividedParts) {
    const PdfPageGeometry g = compute_pdf_page_geometry(2100, 2970, false, false, 5, 97, 205);
    // Start 115, length 45, day 2, no group, colour 7: top is 288 + (115 − 97) × 19.8, height is
    // 45 × 3.96, and left is the second column at 288 + 339.
    const PdfLessonBox box = pdf_lesson_box(g, 97, 115, 45, 2, 0, 7);
    EXPECT_EQ(box.box_top, 644);     // 288 + 356.4
    EXPECT_EQ(box.box_bottom, 822);  // 644 + 178.2
    EXPECT_EQ(box.box_left, 627);
    EXPECT_FLOAT_EQ(box.box_width, g.column_width);
    struct Case {
        int group_code;
        int page_kind;
        int part;
    };
    // box_part comes out as 3 or 0 depending on both the group code and the page kind; the one
    // overview case gives 0.
    const Case cases[] = {
        {13, page_class, 3},  {13, page_staff, 0},  {13, page_room, 0},  {113, page_class, 3},
        {113, page_staff, 3}, {113, page_room, 0},  {1113, page_room, 3}, {5, page_class, 0},
        {13, page_overview, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(pdf_lesson_box(g, 97, 97, 40, 1, scoped_group_value(c.group_code, c.page_kind), 0).box_part, c.part)
            << c.group_code << " " << c.page_kind;
    // Group value 13 takes the first third, 339 / 3 = 113 wide; value 14 shifts one third right,
    // to 288 + 113.
    const PdfLessonBox first_third = pdf_lesson_box(g, 97, 97, 40, 1, 13, 0);
    EXPECT_FLOAT_EQ(first_third.box_width, g.column_width / 3);
    EXPECT_EQ(first_third.box_left, 288);
    const PdfLessonBox second_third = pdf_lesson_box(g, 97, 97, 40, 1, 14, 0);
    EXPECT_EQ(second_third.box_left, 288 + 113);

    RecordingPdfWriter writer;
    writer.set_file_name("page.pdf");
    writer.begin_document();
    // The drawn rectangle keeps the box's colour and spans its column, so its right edge is 627 +
    // 339 = 966.
    draw_pdf_lesson_box(writer, box);
    const PdfOperation drawn = writer.documents.last().operations.last();
    EXPECT_EQ(drawn.colour, 7);
    EXPECT_EQ(drawn.right, 627 + 339);
}

}  // namespace
