/*
 * Tests of the PDF page layout: compute_pdf_page_geometry's derived sizes, pdf_day_colour's
 * reading of colour groups, make_week_text, and the drawing of the page frame and title block. The
 * fixture builds a PdfFrameContext over a RecordingPdfWriter, whose recorded operations for the
 * last begun document are filtered by kind, and over a callback that logs each day-header request
 * as "week blank". Each drawing test begins a new document before drawing again, so earlier
 * operations are not counted.
 */
#include "output/pdf_page_frame.h"

#include "model/settings.h"
#include "platform/recording_pdf_writer.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(PdfPageGeometry, PortraitDayFromEightToFive) {
    const PdfPageGeometry g = compute_pdf_page_geometry(2100, 2970, false, false, 5, 97, 205);
    EXPECT_FLOAT_EQ(g.day_hours, 9);
    // 0.1615 of the width 2100.
    EXPECT_FLOAT_EQ(g.column_width, 339.15f);
    EXPECT_EQ(g.column_count, 5);
    const std::array<int, 11> edges{158, 288, 627, 966, 1305, 1644, 1983, 2322, 2661, 0, 0};
    // Edges from the left margin 158: day columns start at 288 and step 339, so the fifth ends at
    // 1983; the last two entries stay zero.
    EXPECT_EQ(g.column_x, edges);
    EXPECT_FLOAT_EQ(g.ten_minute_height, 39.6f);
    EXPECT_EQ(g.heading_top, 59);
    EXPECT_EQ(g.date_top, 134);
    EXPECT_EQ(g.header_top, 238);
    EXPECT_EQ(g.header_text_top, 244);
    EXPECT_EQ(g.grid_top, 288);
    // 288 plus 54 ten-minute steps of 39.6 (nine hours) is 2426.4, kept as 2426.
    EXPECT_EQ(g.grid_bottom(), 2426);
    EXPECT_EQ(g.below_grid_top, 2458);
    EXPECT_EQ(g.tick_gap, 8);
    EXPECT_EQ(g.text_gap, 10);
}

TEST(PdfPageGeometry, ShortDaysKeepTheHeightOfEightHours) {
    // Six hours: 8.00 to 14.00.
    const PdfPageGeometry portrait = compute_pdf_page_geometry(2100, 2970, false, false, 5, 97, 169);
    // A six-hour day keeps the step of an eight-hour one: 0.12 × 2970 / 8 = 44.55, so 36 steps
    // give 1603.8, 0.54 of the height.
    EXPECT_FLOAT_EQ(portrait.ten_minute_height, float(0.015 * 2970));
    EXPECT_EQ(portrait.grid_bottom() - portrait.grid_top, 1604);  // 0.54 H
    // In landscape the height taken is a little more than the one compared.
    const PdfPageGeometry landscape = compute_pdf_page_geometry(2970, 2100, true, false, 5, 97, 169);
    EXPECT_FLOAT_EQ(landscape.ten_minute_height, float(0.117 * 2100 / 8));
    const PdfPageGeometry long_day = compute_pdf_page_geometry(2970, 2100, true, false, 5, 97, 205);
    EXPECT_FLOAT_EQ(long_day.ten_minute_height, float(0.115 * 2100 / 9));
    EXPECT_EQ(landscape.column_x[0], 104);
    EXPECT_EQ(landscape.column_x[1], 240);  // 104 + 136.5, the half to the even unit
    EXPECT_FLOAT_EQ(landscape.column_width, float(0.176 * 2970));
}

TEST(PdfPageGeometry, CrossPagesOfSevenDays) {
    const PdfPageGeometry portrait = compute_pdf_page_geometry(2100, 2970, false, true, 7, 97, 205);
    // Cross pages of seven days show five columns in portrait and all seven in landscape.
    EXPECT_EQ(portrait.column_count, 5);
    EXPECT_FLOAT_EQ(portrait.column_width, float(0.1615 * 2100));
    const PdfPageGeometry landscape = compute_pdf_page_geometry(2970, 2100, true, true, 7, 97, 205);
    EXPECT_EQ(landscape.column_count, 7);
    EXPECT_FLOAT_EQ(landscape.column_width, float(0.1256 * 2970));
    // Week pages of seven days are narrower in portrait.
    const PdfPageGeometry week = compute_pdf_page_geometry(2100, 2970, false, false, 7, 97, 205);
    EXPECT_EQ(week.column_count, 7);
    EXPECT_FLOAT_EQ(week.column_width, float(0.1154 * 2100));
}

TEST(PdfDayColour, GroupsOfSixPaddedAndReadUpToTheFirstOtherCharacter) {
    // Day n reads the nth group of six characters; a missing group gives white.
    EXPECT_EQ(pdf_day_colour("FF0000", 1), 0xFF0000);
    EXPECT_EQ(pdf_day_colour("FF0000", 2), 0xFFFFFF);
    // A group cut short by the end of the text is filled with F: "12" gives 0x12FFFF.
    EXPECT_EQ(pdf_day_colour("12", 1), 0x12FFFF);
    // Reading stops at the first non-hex character: "xy-zzz" has no digits and gives black, while
    // "a1 zzz" gives 0xA1, not padded, as the group is six characters long.
    EXPECT_EQ(pdf_day_colour("00FF00xy-zzz", 2), 0);
    EXPECT_EQ(pdf_day_colour("00FF00a1 zzz", 2), 0xA1);
}

struct PdfFrameTest : ::testing::Test {
    Settings settings;
    RecordingPdfWriter writer;
    // The portrait geometry of a day from eight to five.
    PdfPageGeometry geometry = compute_pdf_page_geometry(2100, 2970, false, false, 5, 97, 205);
    int stage = 0;
    QStringList day_headers;

    PdfFrameTest() {
        settings.school_name = QStringLiteral("Skolan");
        settings.school_year = QStringLiteral("lå 25/26");
        writer.set_file_name(QStringLiteral("page.pdf"));
        writer.begin_document();
    }

    PdfFrameContext context() {
        return {writer, settings, geometry, QDate(2025, 9, 22), stage,
                [this](int week, bool blank) { day_headers << QStringLiteral("%1 %2").arg(week).arg(blank); }};
    }

    void draw() {
        PdfFrameContext c = context();
        draw_pdf_page_frame(c, 1306, false);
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
};

TEST_F(PdfFrameTest, HeadingLinesAndFrame) {
    settings.print_date = 1;
    settings.line_width = 4;
    draw();
    EXPECT_EQ(texts(), QStringList({"Skolan", "lå 25/26", "22-09-2025"}));
    const QList<PdfOperation> text = operations(PdfOperation::Kind::Text);
    EXPECT_EQ(text[0].left, 158);
    EXPECT_EQ(text[0].top, 59);
    EXPECT_EQ(text[0].font_size, 14);
    EXPECT_TRUE(text[0].bold);
    EXPECT_EQ(text[1].left, 1785);
    EXPECT_EQ(text[2].top, 134);
    EXPECT_EQ(text[2].font_size, 8);
    // The outer frame, five column lines and the header line.
    const QList<PdfOperation> rectangles = operations(PdfOperation::Kind::Rectangle);
    ASSERT_EQ(rectangles.size(), 1);
    // Colour -1 here is the frame's, the only rectangle without day colours.
    EXPECT_EQ(rectangles[0].colour, -1);
    EXPECT_EQ(rectangles[0].right, 1983);
    EXPECT_EQ(rectangles[0].bottom, 2426);
    EXPECT_EQ(operations(PdfOperation::Kind::Line).size(), 6);
    // The header row is asked for once, with the week passed to draw and false.
    EXPECT_EQ(day_headers, QStringList("1306 0"));
    // Drawing leaves the writer at size 9, not bold.
    EXPECT_EQ(writer.font_size(), 9);
    EXPECT_FALSE(writer.bold());
    // Without year and date only the name is written.
    settings.school_year.clear();
    settings.print_date = 0;
    writer.begin_document();
    draw();
    EXPECT_EQ(texts(), QStringList("Skolan"));
}

TEST_F(PdfFrameTest, LineWidthsAboveTwoAreThinner) {
    // Widths 1 and 2 are drawn as set; above two one less is drawn, so 12 gives 11.
    for (const auto& [setting, drawn] : {std::pair{1, 1}, {2, 2}, {3, 2}, {4, 3}, {12, 11}}) {
        settings.line_width = int16_t(setting);
        draw();
        EXPECT_EQ(writer.line_width(), drawn);
    }
}

TEST_F(PdfFrameTest, TooWideNameIsHyphenatedAndLogoReplacesIt) {
    settings.school_name = QStringLiteral("Norrskenets gymnasieskola i Stora Bygden");
    // The entry is in capitals, with "//" where the line breaks; the text drawn keeps the name's
    // own case.
    settings.hyphenations[1] = QStringLiteral("NORRSKENETS GYMNASIESKOLA I//STORA BYGDEN");
    settings.hyphenation_count = 1;
    draw();
    // The hyphenated line is still too wide for the box, and is wrapped.
    EXPECT_EQ(texts().value(0), "Norrskenets\r\ngymnasieskola i\r\nStora Bygden");

    QTemporaryDir folder;
    // The logo file does not exist in the new empty folder, so the writer fails and the stage is
    // left at 1.
    settings.logo_file = folder.filePath(QStringLiteral("logo.gif"));
    writer.begin_document();
    draw();
    EXPECT_TRUE(writer.failed());
    EXPECT_EQ(stage, 1);
}

TEST_F(PdfFrameTest, DayColoursFillTheHeaderCells) {
    settings.use_day_colours = 1;
    // Day 1 is red, day 2's group "xx" has no digit and is black, and day 3 has no group and is
    // white.
    settings.day_colours = QStringLiteral("FF0000xx");
    draw();
    const QList<PdfOperation> cells = operations(PdfOperation::Kind::Rectangle);
    // Five header cells and the frame; the cells lie above the grid, their bottom at grid_top 288.
    ASSERT_EQ(cells.size(), 6);
    EXPECT_EQ(cells[0].colour, 0xFF0000);
    EXPECT_EQ(cells[1].colour, 0);  // a group without a digit is black
    EXPECT_EQ(cells[2].colour, 0xFFFFFF);
    EXPECT_EQ(cells[0].left, 288);
    EXPECT_EQ(cells[0].bottom, 288);
}

TEST(PdfWeekText, PeriodTextsAndLabelLists) {
    Settings settings;
    settings.weekly_mode = 1;
    struct Case {
        const char* period;
        int week;
        const char* text;
    };
    const Case cases[] = {
        {"", 1834, "vecka 34"},
        {"HT1", 1834, "HT1"},
        {"1834 Prao;1836 Lov", 1835, "vecka 35"},
        {"1834 Prao;1836 Lov", 1836, "Lov"},
        {"1834 Prao;1836 Lov", 1834, "Prao"},
        // The week's digits inside another entry do not name it.
        {"1836 Lov 1835;1840 Prao", 1835, "vecka 35"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(make_week_text(settings, QString::fromUtf8(c.period), c.week), QString::fromUtf8(c.text)) << c.period;
    settings.print_year_week = 1;
    // The year is drawn from the first two digits of 1834, as 2018.
    EXPECT_EQ(make_week_text(settings, "", 1834), "vecka 2018-34");
    settings.weekly_mode = 0;
    EXPECT_EQ(make_week_text(settings, "HT1", 1834), "");
}

TEST_F(PdfFrameTest, TitleBlockHasAtMostThreeLines) {
    // The recording writer's characters are 2 × 14 wide at the title's size:
    // 0.5 W = 1050 units hold 37 of them.
    const QString word = QStringLiteral("Abcdefghij");
    const QString one = word;
    const QString two = QStringList(5, word).join(u' ');
    const QString three = QStringList(9, word).join(u' ');
    struct Case {
        QString title;
        int title_lines;
        int sub_lines;
    };
    // The title keeps up to three lines and the subtitle, 109 characters, fills what is left: one
    // title line leaves two subtitle lines, three leave none.
    const Case cases[] = {{one, 1, 2}, {two, 2, 1}, {three, 3, 0}};
    for (const Case& c : cases) {
        writer.begin_document();
        draw_pdf_title_block(context(), c.title, two + QStringLiteral(" ") + two);
        const QList<PdfOperation> lines = operations(PdfOperation::Kind::Text);
        ASSERT_EQ(lines.size(), c.title_lines + c.sub_lines) << c.title_lines;
        for (int i = 0; i < lines.size(); ++i) {
            EXPECT_TRUE(lines[i].centred);
            EXPECT_EQ(lines[i].font_size, i < c.title_lines ? 14 : 10);
            // Every line is centred in the box from 735 to 1764.
            EXPECT_EQ(lines[i].left, 735);
            EXPECT_EQ(lines[i].right, 1764);
        }
        // The block starts at the heading top, 59, and leaves the writer at the subtitle's size,
        // 10.
        EXPECT_EQ(lines[0].top, 59);
        EXPECT_EQ(writer.font_size(), 10);
    }
}

}  // namespace
