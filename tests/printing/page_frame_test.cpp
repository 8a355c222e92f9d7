/*
 * Tests draw_page_frame, which begins a timetable page and draws everything around the grid. This
 * covers the school name or logo, the school year and date, the day headings with optional dates,
 * special-day texts and colours, and the ruler with ten-minute marks or fixed times. It also tests
 * the title block, the week heading and day date helpers, and logo failures inside a whole print
 * job. FrameTest fixes the school name and today's date, writes logo images to a temporary folder,
 * and inspects the recording surface's texts and shapes. Two tests print real PDF files and check
 * the text read back from them.
 */
#include "printing/page_frame.h"

#include "model/settings.h"
#include "printing/title_block.h"
#include "support/pdf_tools.h"
#include "support/printed_page_fixture.h"

#include <QFile>
#include <QImage>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Frames of the default school day 8.00 to 17.00 for the school "Skolan".
struct FrameTest : PrintedPageFixture, ::testing::Test {
    // Holds the logo files and PDFs, and removes them when the test ends.
    QTemporaryDir folder;

    FrameTest() {
        settings.school_name = QStringLiteral("Skolan");
        settings.school_year.clear();
        // A fixed date, so the date corner and the week dates are predictable.
        job.today = QDate(2013, 3, 25);
    }

    const PrintRecord& record() const { return page.record(); }

    // The printed text equal to text; fails the test when there is none.
    PrintedText text_of(const QString& text) const {
        // Returns the first matching text on any page. If there is none it records a failure and
        // returns an empty PrintedText.
        for (const PrintedText& printed : record().texts)
            if (printed.text == text) return printed;
        ADD_FAILURE() << "not printed: " << text.toStdString();
        return {};
    }

    QList<PrintedShape> shapes_of(ShapeKind kind) const {
        QList<PrintedShape> found;
        for (const PrintedShape& shape : record().shapes)
            if (shape.kind == kind) found << shape;
        return found;
    }

    // Writes a solid dark blue BMP of the given size and returns its path. The image's proportions
    // drive the logo's printed size.
    QString write_logo(int width, int height) {
        const QString path = folder.filePath(QStringLiteral("logo.bmp"));
        QImage logo(width, height, QImage::Format_RGB32);
        logo.fill(Qt::darkBlue);
        EXPECT_TRUE(logo.save(path, "BMP"));
        return path;
    }
};

TEST_F(FrameTest, BeginsTheFirstPageWithoutABreakAndEveryLaterOneWithOne) {
    // The first call begins the first page without a page break, and every later call adds a page.
    // Both pages carry the same texts.
    draw_page_frame(context);
    EXPECT_EQ(record().pages, 1);
    EXPECT_TRUE(job.page_started);
    draw_page_frame(context);
    EXPECT_EQ(record().pages, 2);
    EXPECT_EQ(texts(1), texts(2));
    // The font is left for the boxes' labels: box_font, 9 points.
    EXPECT_EQ(page.font_name(), settings.box_font);
    EXPECT_EQ(page.font_size(), 9);
    EXPECT_FALSE(page.font_bold());
}

// A 200 × 100 logo keeps its 2:1 proportions. It is 0.06 H high in portrait and 0.07 H in
// landscape, with twice that as its width. It sits 0.05 column widths in from the first column and
// 0.01 H down. The tolerances allow for rounding. With a logo the title centres at 0.55 W, and the
// school name is not printed.
TEST_F(FrameTest, PaintsTheLogoInItsProportionsInPlaceOfTheName) {
    settings.logo_file = write_logo(200, 100);
    for (const bool landscape : {false, true}) {
        SCOPED_TRACE(landscape ? "landscape" : "portrait");
        lay_out(landscape, false, 0);
        draw_page_frame(context);
        const QList<PrintedShape> pictures = shapes_of(ShapeKind::picture);
        ASSERT_FALSE(pictures.isEmpty());
        const PrintedShape& logo = pictures.last();
        const double H = job.layout.page_height;
        EXPECT_EQ(logo.x1, rounded(job.layout.column_edges[0] + 0.05 * job.layout.column_width));
        EXPECT_EQ(logo.y1, rounded(0.01 * H));
        // Twice as wide as high: 0.06 H × 0.12 H in portrait, 0.07 × 0.14 in landscape.
        const double high = landscape ? 0.07 : 0.06;
        EXPECT_NEAR(logo.y2 - logo.y1, high * H, 1.5);
        EXPECT_NEAR(logo.x2 - logo.x1, 2 * high * H, 2);
        EXPECT_EQ(job.title_centre_x, rounded(0.55 * job.layout.page_width));
    }
    EXPECT_FALSE(texts(1).contains(QStringLiteral("Skolan")));
    EXPECT_FALSE(texts(2).contains(QStringLiteral("Skolan")));
}

// A name line of 14 points is 280 twips. The hyphenation entry in capitals still splits the
// mixed-case name after "Kommunala", adding a hyphen. Three long words wrap onto three lines, and
// the third is cut to 38 characters. The title centre then lies halfway between the name's right
// edge and 0.85 W.
TEST_F(FrameTest, PrintsTheSchoolNameHyphenatedAndWrappedIntoThreeLines) {
    const PrintedPageLayout& layout = job.layout;
    const int x0 = layout.column_edges[0];
    const int name_line = 14 * 20;
    const QString a(30, u'A'), b(30, u'B'), c(50, u'C');
    settings.hyphenations[1] = QStringLiteral("KOMMUNALA//GYMNASIESKOLANIVÄSTERSTADSKOMMUN");
    settings.hyphenation_count = 1;
    struct Case {
        const char* name;
        QString school;
        QStringList lines;
    };
    const Case cases[] = {
        {"short", QStringLiteral("Skolan"), {QStringLiteral("Skolan")}},
        {"by the list",
         QStringLiteral("KommunalaGymnasieskolanIVästerstadskommun"),
         {QStringLiteral("Kommunala-"), QStringLiteral("GymnasieskolanIVästerstadskommun")}},
        {"three lines, the third cut to the room", a + u' ' + b + u' ' + c, {a, b, c.left(38)}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        settings.school_name = test.school;
        draw_page_frame(context);
        const QList<PrintedText> printed = record().page_texts(record().pages);
        int widest = 0;
        for (int i = 0; i < test.lines.size(); ++i) {
            ASSERT_LT(i, printed.size());
            EXPECT_EQ(printed[i].text, test.lines[i]);
            EXPECT_EQ(printed[i].x, x0);
            EXPECT_EQ(printed[i].y, layout.header_top + i * name_line);
            EXPECT_EQ(printed[i].font_size, 14);
            EXPECT_TRUE(printed[i].bold);
            // At 14 points a character is 6 × 14 = 84 twips wide.
            widest = std::max(widest, static_cast<int>(test.lines[i].size()) * 84);
        }
        EXPECT_LE(x0 + widest, 0.35 * layout.page_width);
        const double end = 0.85 * layout.page_width;
        EXPECT_EQ(job.title_centre_x, rounded(x0 + widest + (end - widest - x0) / 2));
    }
}

TEST_F(FrameTest, PrintsTheSchoolYearAndTheDateWhenSet) {
    // The school year and the date both start at 0.85 W.
    const int x = rounded(0.85 * job.layout.page_width);
    // All four combinations are printed, one page each. The year appears with a leading space and
    // the date as day-month-year.
    for (const bool year : {false, true}) {
        for (const bool date : {false, true}) {
            settings.school_year = year ? QStringLiteral("lå 12/13") : QString();
            settings.print_date = date ? 1 : 0;
            draw_page_frame(context);
            const QStringList printed = texts(record().pages);
            EXPECT_EQ(printed.contains(QStringLiteral(" lå 12/13")), year);
            EXPECT_EQ(printed.contains(QStringLiteral("25-03-2013")), date);
        }
    }
    const PrintedText year = text_of(QStringLiteral(" lå 12/13"));
    EXPECT_EQ(QPoint(year.x, year.y), QPoint(x, job.layout.header_top));
    EXPECT_EQ(year.font_size, 12);
    const PrintedText date = text_of(QStringLiteral("25-03-2013"));
    EXPECT_EQ(QPoint(date.x, date.y), QPoint(x, job.layout.date_top));
    EXPECT_EQ(date.font_size, 8);

    // A school year too long for the corner is cut at the page's edge.
    settings.school_year = QString(40, u'L');
    draw_page_frame(context);
    const QString cut = texts(record().pages).filter(QStringLiteral("LL")).value(0);
    EXPECT_TRUE(cut.startsWith(QStringLiteral(" LLL")));
    EXPECT_LE(x + cut.size() * 6 * 12, job.layout.page_width);
    EXPECT_GT(x + (cut.size() + 1) * 6 * 12, job.layout.page_width);
}

// Dates appear under the day names only when weekly scheduling is on and the page is not a blank
// form. The period text must also be empty, or be a week list that does not name the printed week.
// A free text with one week chosen hides them. Digits inside another entry's text do not count as
// naming the week.
TEST_F(FrameTest, PrintsDatesUnderTheDayNamesOnlyWhereThePeriodAllowsThem) {
    struct Case {
        const char* name;
        int weekly_mode;
        bool blank_form;
        const char* period;
        int weeks_chosen;
        int week;
        bool dates;
    };
    const Case cases[] = {
        {"weekly scheduling off", 0, false, "", 1, 1306, false},
        {"blank form", 1, true, "", 1, 1306, false},
        {"no period text", 1, false, "", 1, 1306, true},
        {"one week with a period text", 1, false, "Läsperiod 2", 1, 1306, false},
        {"a week the list names", 1, false, "1306 Vecka A;1310 Vecka B", 3, 1306, false},
        {"a week the list does not name", 1, false, "1306 Vecka A;1310 Vecka B", 3, 1308, true},
        {"a week whose digits stand in another's text", 1, false, "1306 Prov 1308;1310 Vecka B", 3, 1308, true},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        settings.weekly_mode = static_cast<int16_t>(test.weekly_mode);
        job.blank_form_page = test.blank_form;
        job.selection.period_text = QString::fromUtf8(test.period);
        // Rows 600 onward of the selection count the weeks chosen: last_row - first_row + 1.
        job.selection.first_row = 600;
        job.selection.last_row = static_cast<int16_t>(600 + test.weeks_chosen - 1);
        job.print_week = test.week;
        EXPECT_EQ(week_page_shows_dates(settings, job), test.dates);
        draw_page_frame(context);
        const QStringList printed = texts(record().pages);
        EXPECT_EQ(printed.contains(QStringLiteral("Måndag")), !test.dates);
        // Week 1306 dates its Monday 4 Feb and week 1308 its Monday 18 Feb.
        EXPECT_EQ(printed.contains(test.week == 1306 ? QStringLiteral("Måndag 4 feb") : QStringLiteral("Måndag 18 feb")),
                  test.dates);
    }
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

// A 4300-twip page narrows the day columns, so the names shorten to three letters. The special day
// 130206 falls on Wednesday of week 1306, which is column_edges[3]. Its text wraps into two lines,
// each centred in that column. The first line starts one step below the grid's top, and the lines
// are 200 twips apart at 10 points.
TEST_F(FrameTest, ShortensDayNamesInNarrowColumnsAndCentresSpecialDayTexts) {
    settings.weekly_mode = 1;
    settings.special_days[1] = QStringLiteral("130206 Idrottsdag hela dagen");
    settings.special_day_count = 1;
    job.print_week = 1306;
    job.selection.first_row = job.selection.last_row = 600;
    page.width = 4300;  // a column of 694 twips: "Måndag 22 sep" needs 780
    lay_out(false, false, 0);
    draw_page_frame(context);
    const QStringList printed = texts();
    EXPECT_TRUE(printed.contains(QStringLiteral("Mån 4 feb")));
    EXPECT_TRUE(printed.contains(QStringLiteral("Ons 6 feb")));
    const PrintedPageLayout& layout = job.layout;
    const int column = rounded(layout.column_width);
    const int margin = rounded(0.002 * layout.page_width);
    int y = rounded(layout.grid_top + layout.step_height);
    for (const char* line : {"Idrottsdag", "hela dagen"}) {
        const PrintedText special = text_of(QString::fromUtf8(line));
        EXPECT_EQ(special.y, y);
        // At 10 points a character is 60 twips wide.
        const int width = static_cast<int>(special.text.size()) * 60;
        EXPECT_EQ(special.x, rounded(layout.column_edges[3] + (layout.column_width - width) / 2));
        EXPECT_LE(width, column - margin);
        y += 10 * 20;
    }
}

// Each day's colour cell spans from column_edges[d] to [d + 1] and from frame_top to grid_top.
// Days the colour text does not cover get white.
TEST_F(FrameTest, FillsTheDayColoursPaddedWithWhite) {
    settings.use_day_colours = 1;
    // Red, blue, a group that is no number (white), a short group read as
    // 00FFFF (yellow), and a day beyond the text (white).
    settings.day_colours = QStringLiteral("0000FFFF0000GGGGGG00");
    const QColor want[] = {Qt::red, Qt::blue, Qt::white, Qt::yellow, Qt::white};
    draw_page_frame(context);
    const QList<PrintedShape> fills = shapes_of(ShapeKind::filled_rectangle);
    ASSERT_EQ(fills.size(), 5);
    const std::array<int, 11>& x = job.layout.column_edges;
    for (int d = 1; d <= 5; ++d) {
        SCOPED_TRACE(d);
        EXPECT_EQ(fills[d - 1].fill_colour, want[d - 1]);
        EXPECT_EQ(QRect(QPoint(fills[d - 1].x1, fills[d - 1].y1), QPoint(fills[d - 1].x2, fills[d - 1].y2)),
                  QRect(QPoint(x[d], job.layout.frame_top), QPoint(x[d + 1], job.layout.grid_top)));
    }
    // Each cell is outlined after its fill.
    int outlines = 0;
    for (const PrintedShape& shape : shapes_of(ShapeKind::rectangle))
        if (shape.y1 == job.layout.frame_top && shape.y2 == job.layout.grid_top && !shape.fill_solid) ++outlines;
    EXPECT_EQ(outlines, 5);
}

// Cross pages draw no day colours and no day names, even though colours are on. A single rectangle
// frames all seven columns down to the ruler's end at grid_top + day_hours × 6 steps. Seven
// vertical lines mark the columns, and the ruler keeps its labels.
TEST_F(FrameTest, CrossPagesHaveNoDayHeadingsButTheirColumnsAndRuler) {
    settings.use_day_colours = 1;
    settings.day_colours = QStringLiteral("0000FF");
    lay_out(true, true, 2);  // landscape: seven columns
    draw_page_frame(context);
    EXPECT_TRUE(shapes_of(ShapeKind::filled_rectangle).isEmpty());
    for (const QString& text : texts()) EXPECT_FALSE(text.startsWith(QStringLiteral("Måndag")));
    const std::array<int, 11>& x = job.layout.column_edges;
    const int bottom = rounded(job.layout.grid_top + job.layout.day_hours * 6 * job.layout.step_height);
    const QList<PrintedShape> frames = shapes_of(ShapeKind::rectangle);
    ASSERT_EQ(frames.size(), 1);
    EXPECT_EQ(QRect(QPoint(frames[0].x1, frames[0].y1), QPoint(frames[0].x2, frames[0].y2)),
              QRect(QPoint(x[0], job.layout.frame_top), QPoint(x[8], bottom)));
    int column_lines = 0;
    for (const PrintedShape& line : shapes_of(ShapeKind::line))
        if (line.x1 == line.x2 && line.y1 == job.layout.frame_top && line.y2 == bottom) ++column_lines;
    EXPECT_EQ(column_lines, 7);
    EXPECT_TRUE(texts().contains(QStringLiteral("8.00")));
}

TEST_F(FrameTest, FixedTimesReplaceTheRulerAndARefusedOneIsLeftOutOnce) {
    settings.fixed_times_on = 1;
    settings.fixed_time_count = 2;
    settings.fixed_times[1] = {QStringLiteral("8.00"), QStringLiteral("9.00")};
    settings.fixed_times[2] = {QStringLiteral("nio"), QStringLiteral("10.30")};
    // "nio" is not a time, so reading the marks shows the format message once. Drawing the frame
    // afterwards shows nothing more.
    job.fixed_time_marks = read_fixed_time_marks(settings, dialogs);
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages()[0].text, QStringLiteral("Ange tiden i formen 9.00."));
    draw_page_frame(context);
    draw_page_frame(context);
    EXPECT_EQ(dialogs.messages().size(), 1);

    const PrintedPageLayout& layout = job.layout;
    const std::array<int, 11>& x = layout.column_edges;
    QList<int> ruler_lines;
    for (const PrintedShape& line : record().page_shapes(2))
        if (line.kind == ShapeKind::line && line.x1 == x[0] && line.x2 == x[1]) ruler_lines << line.y1;
    // One time unit is half a ruler step. For example, 9.00 is 109, which is 12 units or 6 steps
    // below 8.00 at 97, and 10.30 is 127.
    const auto y_of = [&](int time) { return rounded(layout.grid_top + (time - 97) * layout.step_height / 2); };
    // Only the unreadable time is left out; the 10.30 from the same refused pair still gets its
    // line.
    EXPECT_EQ(ruler_lines, (QList<int>{y_of(97), y_of(109), y_of(127)}));

    // Labels end three tick lengths left of the first day column. The start label sits 0.1 step
    // below its line, and the end label sits 1.1 lines of 9 points (180 twips) above its line.
    const int right = x[1] - 3 * layout.tick_length;
    const PrintedText start = text_of(QStringLiteral("8.00"));
    EXPECT_EQ(start.x + page.text_width(start.text), right);
    EXPECT_EQ(start.y, rounded(y_of(97) + 0.1 * layout.step_height));
    const PrintedText end = text_of(QStringLiteral("10.30"));
    EXPECT_EQ(end.y, rounded(y_of(127) - 1.1 * 9 * 20));
    // No ten-minute marks or labels besides.
    EXPECT_EQ(texts(2), (QStringList{QStringLiteral("Skolan"), QStringLiteral("Måndag"), QStringLiteral("Tisdag"),
                                     QStringLiteral("Onsdag"), QStringLiteral("Torsdag"), QStringLiteral("Fredag"),
                                     QStringLiteral("8.00"), QStringLiteral("9.00"), QStringLiteral("10.30")}));
}

// From 8.00 to 16.50 there are 9 × 6 = 54 marks, doubled in length on full hours. With lunch mode
// 0 each time also gets marks on the column lines and inside the right edge: 6 lines a time plus
// the grid's top line. With mode 1 only the ruler marks remain. Labels fall every 20 minutes, 27
// in all, after the school name and the five day names.
TEST_F(FrameTest, DrawsTheTenMinuteRulerAndItsLunchForm) {
    const PrintedPageLayout& layout = job.layout;
    const std::array<int, 11>& x = layout.column_edges;
    for (const int lunch_mode : {0, 1}) {
        SCOPED_TRACE(lunch_mode);
        job.lunch_mode = lunch_mode;
        draw_page_frame(context);
        // Marks from 8.00 to 16.50, doubled on full hours; 17.00 is the frame's edge.
        QList<int> mark_lengths;
        for (const PrintedShape& line : record().page_shapes(record().pages))
            if (line.kind == ShapeKind::line && line.y1 == line.y2 && line.x1 < x[1] && line.x2 >= x[1])
                mark_lengths << x[1] - line.x1;
        ASSERT_EQ(mark_lengths.size(), 54);
        for (int i = 0; i < 54; ++i) EXPECT_EQ(mark_lengths[i], i % 6 == 0 ? 2 * layout.tick_length : layout.tick_length);
        // Besides the line along the grid's top, a mark on every column line
        // and inside the right edge, or one on the ruler's edge.
        int horizontal = 0;
        for (const PrintedShape& line : record().page_shapes(record().pages))
            if (line.kind == ShapeKind::line && line.y1 == line.y2) ++horizontal;
        EXPECT_EQ(horizontal, (lunch_mode == 0 ? 54 * 6 : 54) + 1);
        QStringList labels = texts(record().pages).mid(6);
        EXPECT_EQ(labels.size(), 27);
        EXPECT_EQ(labels.first(), QStringLiteral("8.00"));
        EXPECT_EQ(labels.mid(1, 2), (QStringList{QStringLiteral("20"), QStringLiteral("40")}));
        EXPECT_EQ(labels.last(), QStringLiteral("40"));
        EXPECT_TRUE(labels.contains(QStringLiteral("16.00")));
        EXPECT_FALSE(labels.contains(QStringLiteral("17.00")));
    }
    const PrintedText nine = text_of(QStringLiteral("9.00"));
    // A full-hour label stands half a step above its mark: 9.00 is drawn six steps down, less half
    // a step.
    EXPECT_EQ(nine.y, rounded(layout.grid_top + 6 * layout.step_height - layout.step_height / 2));
    EXPECT_EQ(nine.x + page.text_width(nine.text), x[1] - 3 * layout.tick_length);
}

TEST_F(FrameTest, ALogoThatCannotBeLoadedEndsTheFrameUnderTheLogoStage) {
    // The first frame succeeds and leaves the error stage at general. Once the logo file is gone,
    // the next frame throws under the logo stage, after its page has already been begun.
    settings.logo_file = write_logo(40, 40);
    draw_page_frame(context);
    EXPECT_EQ(job.error_stage, stage_general);
    QFile::remove(settings.logo_file);
    EXPECT_THROW(draw_page_frame(context), PrintJobError);
    EXPECT_EQ(job.error_stage, stage_logo);
    EXPECT_EQ(record().pages, 2);
}

// The whole job with the program's frame: the logo is read for every page,
// and one that disappears ends the job with its message; the pages begun are
// printed.
TEST_F(FrameTest, TheJobReportsALogoThatDisappearsAndPrintsThePagesBegun) {
    // With three classes selected through "ALLA", the section runs once per class. Removing the
    // logo after the second page makes the third page's frame fail. The job reports one message,
    // keeps the three pages begun with two logos drawn, and still ends the document.
    settings.logo_file = write_logo(40, 20);
    Timetable& t = session.timetable;
    t.class_count = 3;
    session.export_dialog.selection_edits[0] = QStringLiteral("ALLA");
    TimetablePrintSections program = timetable_print_sections();
    int pages = 0;
    program.class_timetable = [&](PrintJobContext& job_context, int) {
        begin_job_page(job_context);
        if (++pages == 2) QFile::remove(settings.logo_file);
    };
    run_timetable_print_job(session, page, program, {});
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages()[0].text.startsWith(QStringLiteral("Hittar inte logotypen ") + settings.logo_file +
                                                      QStringLiteral(" som angivits i Planora.ini/Utskrifter.")));
    EXPECT_EQ(pages, 2);
    EXPECT_EQ(record().pages, 3);
    EXPECT_TRUE(record().ended);
    EXPECT_EQ(shapes_of(ShapeKind::picture).size(), 2);
}

TEST_F(FrameTest, TitleLinesAndSubtitleLinesShareThreeLines) {
    // Draws a frame first so that title_centre_x and the header positions are set.
    draw_page_frame(context);
    const int line14 = 14 * 20;
    const int gap = rounded(0.003 * job.layout.page_height);
    const QString long_word(60, u'T');
    const QString title2 = long_word + u' ' + long_word;
    const QString title3 = title2 + u' ' + long_word;
    // Two 80-letter words: at 10 points each needs 80 × 60 = 4800 twips, and the test expects no
    // line wider than 0.48 W.
    const QString sub2 = QString(80, u's') + u' ' + QString(80, u'u');
    struct Case {
        const char* name;
        QString title;
        QString subtitle;
        int title_lines;
        int subtitle_lines;
    };
    const Case cases[] = {
        {"one and one", QStringLiteral("Schema för 7A"), QStringLiteral("vecka 6"), 1, 1},
        {"one and two", QStringLiteral("Schema för 7A"), sub2, 1, 2},
        {"two and one of two", title2, sub2, 2, 1},
        {"three and none", title3, sub2, 3, 0},
        {"more than three: the third cut", title3 + u' ' + long_word, sub2, 3, 0},
        {"an empty title keeps its line", QString(), QStringLiteral("vecka 6"), 1, 1},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // Only the texts added by this title block are checked, because earlier cases leave theirs
        // in the record.
        const qsizetype before = record().texts.size();
        page.set_font_name(settings.header_font);
        print_title_block(context, test.title, test.subtitle);
        // An empty title prints nothing but takes its line.
        const QList<PrintedText> printed = record().texts.mid(before);
        // An empty title prints nothing, but its line still counts in placing the subtitle.
        const int title_printed = test.title.isEmpty() ? 0 : test.title_lines;
        ASSERT_EQ(printed.size(), title_printed + test.subtitle_lines);
        for (int i = 0; i < printed.size(); ++i) {
            const PrintedText& line = printed[i];
            const double width = line.text.size() * 6 * line.font_size;
            EXPECT_EQ(line.x, rounded(job.title_centre_x - width / 2));
            EXPECT_LE(width, 0.48 * job.layout.page_width);
            EXPECT_TRUE(line.bold);
            if (i < title_printed) {
                EXPECT_EQ(line.font_size, 14);
                EXPECT_EQ(line.y, job.layout.header_top + i * line14);
            } else {
                EXPECT_EQ(line.font_size, 10);
                // Subtitle lines start below the title lines and a 0.003 H gap, stepping 200 twips
                // at 10 points.
                EXPECT_EQ(line.y, job.layout.header_top + test.title_lines * line14 + gap +
                                      (i - title_printed) * 10 * 20);
            }
        }
        if (test.subtitle_lines > 0) {
            // A subtitle that does not fit is cut, so its first printed line is a prefix of it.
            EXPECT_TRUE(test.subtitle.startsWith(printed[title_printed].text));
        }
        // The title block leaves the font at 10 points and not bold.
        EXPECT_EQ(page.font_size(), 10);
        EXPECT_FALSE(page.font_bold());
    }
}

// day_page 3 makes the date the Wednesday of the printed week: 22 aug in week 1834 and 31 jan in
// week 1805. Without a period text the heading is "vecka" plus the week without a leading zero, or
// year-week when print_year_week is on. A free text replaces both the heading and the date. A
// named week gives its own text, which may be empty. Digits inside another entry's text do not
// name a week.
TEST(WeekHeading, FollowsThePeriodDesignation) {
    ScriptedDialogs dialogs;
    Settings settings;
    TimetablePrintJob job;
    job.day_page = 3;
    struct Case {
        const char* name;
        int weekly_mode;
        int year_week;
        const char* period;
        int week;
        const char* heading;
        const char* date;
    };
    const Case cases[] = {
        {"weekly scheduling off", 0, 0, "Läsperiod 2", 1834, "", ""},
        {"no period", 1, 0, "", 1834, "vecka 34", "22 aug"},
        {"no period, leading zero", 1, 0, "", 1805, "vecka 5", "31 jan"},
        {"no period, year and week", 1, 1, "", 1834, "vecka 2018-34", "22 aug"},
        {"a free text", 1, 0, "Läsperiod 2", 1834, "Läsperiod 2", ""},
        {"a named week", 1, 0, "1306 Vecka A;1308 Vecka B", 1308, "Vecka B", ""},
        {"a week not named", 1, 0, "1306 Vecka A;1308 Vecka B", 1307, "vecka 7", ""},
        {"a week named with an empty text", 1, 0, "1306;1308 Vecka B", 1306, "", ""},
        {"digits inside another week's text", 1, 0, "1306 Prov 1307;1308 Vecka B", 1307, "vecka 7", ""},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        settings.weekly_mode = static_cast<int16_t>(test.weekly_mode);
        settings.print_year_week = static_cast<int16_t>(test.year_week);
        job.selection.period_text = QString::fromUtf8(test.period);
        job.print_week = test.week;
        EXPECT_EQ(make_week_heading(settings, job), QString::fromUtf8(test.heading));
        EXPECT_EQ(make_page_day_date(settings, dialogs, job), QString::fromUtf8(test.date));
    }
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

// A blank form and a frame with a logo, printed to PDF files in both
// orientations and read back.
TEST_F(FrameTest, PrintsFramesIntoAPdfFile) {
    // Prints a blank form (no logo) and a framed page with a logo, in both orientations. The
    // school name must appear only on the pages without a logo. Each job has its own layout,
    // computed from the PDF page size for its orientation.
    settings.school_year = QStringLiteral("lå 12/13");
    settings.print_date = 1;
    const QString logo = write_logo(300, 100);
    for (const bool landscape : {false, true}) {
        for (const bool with_logo : {false, true}) {
            const QString path = folder.filePath(QStringLiteral("ram%1%2.pdf").arg(landscape).arg(with_logo));
            {
                QPdfWriter writer(path);
                PainterPageSurface pdf(writer);
                pdf.set_orientation(landscape ? PageOrientation::landscape : PageOrientation::portrait);
                TimetablePrintJob pdf_job;
                pdf_job.today = job.today;
                pdf_job.blank_form_page = !with_logo;
                pdf_job.layout = compute_printed_page_layout(pdf.page_width(), pdf.page_height(), landscape,
                                                             settings.day_start, settings.day_end,
                                                             settings.days_per_week, false);
                settings.logo_file = with_logo ? logo : QString();
                PrintJobContext pdf_context{session.timetable, settings, session.dialogs, session.group_lists,
                                            pdf_job, pdf, sections};
                draw_page_frame(pdf_context);
                pdf.set_font_name(settings.header_font);
                print_title_block(pdf_context, QStringLiteral("Schema för 7A"), QStringLiteral("vecka 6"));
                // The document is ended inside the scope, so the writer is gone before pdf_text
                // reads the file.
                ASSERT_TRUE(pdf.end_document());
            }
            SCOPED_TRACE(path.toStdString());
            const QString text = pdf_text(path);
            for (const char* want : {"Måndag", "Fredag", "lå 12/13", "25-03-2013", "Schema för 7A", "8.00", "16.00"})
                EXPECT_TRUE(text.contains(QString::fromUtf8(want))) << want;
            EXPECT_EQ(text.contains(QStringLiteral("Skolan")), !with_logo);
        }
    }
}

}  // namespace
