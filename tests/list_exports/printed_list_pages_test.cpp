/*
 * Tests the printed list pages and cut_list_line on a recording page surface that measures text by
 * character count. PrintedListPagesRun builds TimetableLists from the session's export selection
 * and writes the page size into the shared ListPageState. It then makes a PrintedListPages over
 * the surface, that state, the lists, a file path and the fixed clock's date. Each test changes
 * settings and choices before make_pages, then calls start_list_page, print_list_heading,
 * print_day_heading or print_list_line. The recorded texts and shapes are compared with positions
 * worked out as shares of W and H.
 */
#include "list_exports/printed_list_pages.h"

#include "list_exports/list_fixture.h"
#include "list_exports/list_line_cut.h"
#include "list_exports/list_run_start.h"
#include "list_exports/timetable_lists.h"
#include "output/export_selection.h"

#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <cmath>
#include <memory>

namespace {

// The page routines on the recording surface: A4 of 11,906 × 16,838 twips, a
// character 6 × the size wide and a line 20 × the size high.
struct PrintedListPagesRun : ListFixture {
    RecordingPageSurface page;
    ListPageState page_state;
    ListedStaff listed_staff{};
    ListedSubjects listed_subjects{};
    std::unique_ptr<TimetableLists> lists;
    std::unique_ptr<PrintedListPages> pages;
    // make_pages copies W and H into page_state, and at() turns the layout's shares of them into
    // twips, e.g. at(0.1, W) = 1190.6, rounded to 1191.
    const int W = 11906;
    const int H = 16838;

    // A fixed clock makes the date in the corner and the dates under the day headings the same on
    // every run.
    PrintedListPagesRun() { session.clock.set_fixed(QDateTime(QDate(2018, 8, 20), QTime(9, 0))); }

    void make_pages() {
        const ExportSelection selection = read_export_selection(session);
        lists = std::make_unique<TimetableLists>(t, settings, dialogs, session.group_lists,
                                                 list_print_inputs(session, selection), listed_staff, listed_subjects);
        page.set_auto_new_page(false);
        page_state.W = W;
        page_state.H = H;
        pages = std::make_unique<PrintedListPages>(page, page_state, *lists, QStringLiteral("/skolor/ruvuzove"),
                                                   session.clock.today());
    }

    void state_text(const char* weeks, const char* period) {
        ListFixture::state.weeks_edit = QString::fromUtf8(weeks);
        ListFixture::state.period_edit = QString::fromUtf8(period);
    }

    // Rounds share × size to the nearest integer, e.g. at(0.85, H) = 14312.3, giving 14312, so
    // expected positions round the way the page code's do.
    static int at(double share, int size) { return static_cast<int>(std::nearbyint(share * size)); }

    // The texts of a page, or of every page when page_number is 0.
    QList<PrintedText> texts(int page_number = 1) const {
        // A page number of 0 returns the texts of every page, and any other number returns only
        // that page's texts.
        return page_number ? page.record().page_texts(page_number) : page.record().texts;
    }
    const PrintedText* find(const QString& text, int page_number = 1) const {
        for (const PrintedText& printed : page.record().texts)
            if (printed.text == text && (page_number == 0 || printed.page == page_number)) return &printed;
        return nullptr;
    }
};

struct PrintedListPagesTest : PrintedListPagesRun, ::testing::Test {};

TEST_F(PrintedListPagesTest, PageHeadsWithTheSchoolNameOrTheLogo) {
    QTemporaryDir folder;
    const QString logo_path = folder.filePath(QStringLiteral("logo.png"));
    // The 40 × 20 logo gives a 2 : 1 picture, so at 0.045 H = 757.7 high it is drawn 1515 wide.
    QImage(40, 20, QImage::Format_RGB32).save(logo_path);

    struct Case {
        const char* name;
        QString school_name;
        QString logo;
        // The heading's centre, the school name's lines.
        double centre;
        QStringList school_lines;
    };
    // Without a logo the heading centres between the school name's end and
    // 0.82 W: "Ruvuzove" is 8 × 84 twips wide at 14 points.
    const double w = 11906;
    const std::vector<Case> cases = {
        {"school name", QStringLiteral("Ruvuzove"), {}, 0.1 * w + 672 + (0.82 * w - 672 - 0.1 * w) / 2,
         {QStringLiteral("Ruvuzove")}},
        {"empty school name", {}, {}, 0.46 * w, {}},
        {"logo", QStringLiteral("Ruvuzove"), logo_path, 0.55 * w, {}},
        {"wide school name, wrapped at a blank",
         QStringLiteral("Kommunala gymnasieskolan i Stora Norrstad"),
         {},
         0.1 * w + 32 * 84 + (0.82 * w - 32 * 84 - 0.1 * w) / 2,
         {QStringLiteral("Kommunala gymnasieskolan i Stora"), QStringLiteral("Norrstad")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PrintedListPagesRun f;
        f.settings.school_name = c.school_name;
        f.settings.logo_file = c.logo;
        f.choose("7B");
        f.make_pages();
        f.page_state.page_title = QStringLiteral("7B");
        f.pages->start_list_page();
        EXPECT_NEAR(f.page_state.heading_centre, c.centre, 0.01);
        QStringList school;
        for (const PrintedText& text : f.texts())
            if (text.x == at(0.1, f.W)) school << text.text;
        EXPECT_EQ(school, c.school_lines);
        const PrintedText* heading = f.find(QStringLiteral("Schema för 7B"));
        ASSERT_NE(heading, nullptr);
        EXPECT_EQ(heading->y, at(0.02, f.H));
        EXPECT_EQ(heading->font_size, 14);
        // "Schema för 7B" is 13 characters of 84 twips, so the heading starts 546 left of the
        // centre, e.g. 5812.8 − 546, giving 5267.
        EXPECT_EQ(heading->x, static_cast<int>(std::nearbyint(c.centre - 13 * 84 / 2.0)));
        const QList<PrintedShape> shapes = f.page.record().shapes;
        ASSERT_EQ(shapes.size(), c.logo.isEmpty() ? 0 : 1);
        if (!c.logo.isEmpty()) {
            // 0.045 H high in the picture's proportions of 2 : 1.
            EXPECT_EQ(shapes[0].kind, ShapeKind::picture);
            EXPECT_EQ(QRect(shapes[0].x1, shapes[0].y1, shapes[0].x2 - shapes[0].x1, shapes[0].y2 - shapes[0].y1),
                      QRect(at(0.1, f.W), at(0.01, f.H), 1515, 758));
        }
        // Starting a page leaves the list at 0.08 H = 1347 in column 0, whatever the heading took.
        EXPECT_EQ(f.page.current_y(), at(0.08, f.H));
        EXPECT_EQ(f.page_state.page_column, 0);
    }

    // A hyphenation entry breaks the name where it says.
    PrintedListPagesRun f;
    f.settings.school_name = QStringLiteral("Kommunala gymnasieskolan i Stora Norrstad");
    // The entry, written in capitals with "//" as its break mark, still breaks the mixed-case name
    // at that mark. Entries are counted from 1 up to hyphenation_count.
    f.settings.hyphenations[1] = QStringLiteral("KOMMUNALA GYMNASIESKOLAN//I STORA NORRSTAD");
    f.settings.hyphenation_count = 1;
    f.make_pages();
    f.pages->start_list_page();
    ASSERT_NE(f.find(QStringLiteral("Kommunala gymnasieskolan")), nullptr);
    EXPECT_NE(f.find(QStringLiteral("i Stora Norrstad")), nullptr);
}

TEST_F(PrintedListPagesTest, TheCornerHoldsTheYearTheDateOnPageOneThePageNumberLaterAndTheFile) {
    settings.print_date = 1;
    settings.print_file_name = 1;
    make_pages();
    pages->start_list_page();
    // Two page starts make two pages, so the test can check that the date shows only on page 1 and
    // the page number only on page 2.
    pages->start_list_page();
    const PrintedText* year = find(QStringLiteral(" lå 18/19"));
    ASSERT_NE(year, nullptr);
    EXPECT_EQ(QPoint(year->x, year->y), QPoint(at(0.82, W), at(0.02, H)));
    EXPECT_EQ(year->font_size, 12);
    const PrintedText* date = find(QStringLiteral("20-08-2018"));
    ASSERT_NE(date, nullptr);
    EXPECT_EQ(QPoint(date->x, date->y), QPoint(at(0.82, W), at(0.038, H)));
    EXPECT_EQ(date->font_size, 8);
    EXPECT_EQ(find(QStringLiteral("sida 1"), 0), nullptr);
    const PrintedText* number = find(QStringLiteral("sida 2"), 2);
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(number->font_size, 10);
    EXPECT_EQ(find(QStringLiteral("20-08-2018"), 2), nullptr);
    // The path fits 0.12 W at 8 points: one line at 0.82 W.
    const PrintedText* file = find(QStringLiteral("/skolor/ruvuzove"));
    ASSERT_NE(file, nullptr);
    // The path has 16 characters of 48 twips, 768 in all, under 0.12 W = 1428.7, so it prints
    // whole on one line at 0.048 H.
    EXPECT_EQ(QPoint(file->x, file->y), QPoint(at(0.82, W), at(0.048, H)));
    EXPECT_EQ(page.record().pages, 2);
}

TEST_F(PrintedListPagesTest, HeadingAndSubheadingShareAtMostThreeLines) {
    make_pages();
    page_state.heading_centre = 6000;
    // 63 characters of 84 twips fit 0.45 W at 14 points; the line has 62.
    const QString line = QStringLiteral("Schema för Aaaaaaaaa Bbbbbbbbb Ccccccccc Ddddddddd Eeeeeeeee F");
    struct Case {
        const char* name;
        QString heading;
        QStringList expected;
    };
    const std::vector<Case> cases = {
        {"one line", QStringLiteral("Schema för 7A"), {QStringLiteral("Schema för 7A"), QStringLiteral("v 34")}},
        {"two lines leave one subheading line",
         line + QStringLiteral(" Ggg"),
         {line, QStringLiteral("Ggg"), QStringLiteral("v 34")}},
        {"three lines, no subheading",
         line + u' ' + line + QStringLiteral(" Hhh"),
         {line, line, QStringLiteral("Hhh")}},
        {"more: the third cut to the width",
         line + u' ' + line + u' ' + line + QStringLiteral(" Iii"),
         {line, line, line}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PrintedListPagesRun f;
        f.make_pages();
        f.page_state.heading_centre = 6000;
        // Called directly, without start_list_page, so the record holds only the heading and
        // sub-heading lines.
        f.pages->print_list_heading(c.heading, QStringLiteral("v 34"));
        QStringList printed;
        for (const PrintedText& text : f.texts()) {
            printed << text.text;
            // Centred: half its width left of the centre.
            EXPECT_EQ(text.x, static_cast<int>(std::nearbyint(6000 - text.text.size() * 3 * text.font_size)));
        }
        // Heading and sub-heading share three lines. Two heading lines leave room for the
        // sub-heading, three push it out, and a fourth heading line is dropped after the third is
        // cut to the width.
        EXPECT_EQ(printed, c.expected);
    }
}

TEST_F(PrintedListPagesTest, ClassDescriptionsAndWeeksInTheHeading) {
    settings.class_teacher_label = QStringLiteral("Klassföreståndare");
    struct Case {
        const char* name;
        int replace_class_codes;
        int weekly_mode;
        int heading_class;
        QString title;
        QStringList expected;
    };
    // heading_class 1 has a description and 2 has none. With 0, replace_class_codes has no effect
    // because the title is not a class. With weekly_mode 0 the week range is left out.
    const std::vector<Case> cases = {
        {"description below", 0, 1, 1, QStringLiteral("7A"),
         {QStringLiteral("Schema för 7A v 34 - v 35"), QStringLiteral("Klassföreståndare Ek")}},
        {"description in the name's place", 1, 1, 1, QStringLiteral("7A"),
         {QStringLiteral("Schema för Ek  v 34 - v 35")}},
        {"no description", 0, 1, 2, QStringLiteral("7B"),
         {QStringLiteral("Schema för 7B"), QStringLiteral("v 34 - v 35")}},
        {"not a class", 1, 1, 0, QStringLiteral("Carl Dahl"),
         {QStringLiteral("Schema för Carl Dahl"), QStringLiteral("v 34 - v 35")}},
        {"weekly scheduling off", 0, 0, 2, QStringLiteral("7B"), {QStringLiteral("Schema för 7B")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PrintedListPagesRun f;
        // Each case runs on its own fixture, so the outer label has to be copied in.
        f.settings.class_teacher_label = settings.class_teacher_label;
        f.settings.replace_class_codes = static_cast<int16_t>(c.replace_class_codes);
        f.settings.weekly_mode = static_cast<int16_t>(c.weekly_mode);
        f.choose("7A");
        f.make_pages();
        f.page_state.page_title = c.title;
        f.page_state.heading_class = c.heading_class;
        f.pages->start_list_page();
        QStringList centred;
        for (const PrintedText& text : f.texts())
            if (text.x != at(0.1, f.W) && text.x != at(0.82, f.W)) centred << text.text;
        EXPECT_EQ(centred, c.expected);
    }
}

TEST_F(PrintedListPagesTest, DayHeadingsWeekSeparatorsAndBreaks) {
    choose("7A");
    make_pages();
    pages->start_list_page();
    page_state.list_week = 1834;
    page_state.list_day = 3;
    page_state.special_day_text = QStringLiteral("Studiedag");
    pages->print_day_heading();
    // 0.224 W less "vecka 34" and two blanks, halved, in dashes of 48 twips.
    const QString dashes(22, u'-');
    // 0.224 W = 2666.9, less 10 characters of 48 twips (480), leaves 2186.9. Half of that is
    // 1093.4, which holds 22 whole dashes.
    const PrintedText* separator = find(dashes + QStringLiteral(" vecka 34 ") + dashes);
    ASSERT_NE(separator, nullptr);
    EXPECT_EQ(separator->x, at(0.1, W));
    EXPECT_EQ(separator->font_size, 8);
    const PrintedText* day = find(QStringLiteral("Onsdag  "));
    ASSERT_NE(day, nullptr);
    // The day heading is two 8-point lines of 160 twips below the separator.
    EXPECT_EQ(day->y, separator->y + 2 * 160);
    EXPECT_TRUE(day->bold && day->underline);
    const PrintedText* date = find(QStringLiteral("22 aug"));
    ASSERT_NE(date, nullptr);
    EXPECT_TRUE(date->bold && date->underline);
    // "Onsdag  " is 8 characters of 60 twips at 10 points, so the date starts 480 to the right of
    // the day.
    EXPECT_EQ(date->x, day->x + 8 * 60);
    const PrintedText* special = find(QStringLiteral("Studiedag"));
    ASSERT_NE(special, nullptr);
    EXPECT_TRUE(special->bold && !special->underline);
    // Bold and underline are switched off again after the heading, so later lines print plain.
    EXPECT_FALSE(page.font_bold() || page.font_underline());

    // Not again in the same week; past 0.85 H the next column, past the third a new page.
    page_state.list_day = 4;
    page_state.special_day_text.clear();
    page.set_current_y(at(0.85, H) + 1);
    pages->print_day_heading();
    const PrintedText* thursday = find(QStringLiteral("Torsdag  "));
    ASSERT_NE(thursday, nullptr);
    // The next column starts at 0.38 W at the list top of 0.08 H.
    EXPECT_EQ(QPoint(thursday->x, thursday->y), QPoint(at(0.38, W), at(0.08, H)));
    const QList<PrintedText> first_page = texts();
    // The Thursday heading in the same week printed no separator, so page 1 holds exactly one text
    // that starts with a dash.
    EXPECT_EQ(std::count_if(first_page.begin(), first_page.end(),
                            [](const PrintedText& t) { return t.text.startsWith(u'-'); }),
              1);
    // Column 2 is the third, so overflowing it starts page 2 back at 0.1 W.
    page_state.page_column = 2;
    page_state.list_day = 5;
    page.set_current_y(at(0.85, H) + 1);
    pages->print_day_heading();
    const PrintedText* friday = find(QStringLiteral("Fredag  "), 2);
    ASSERT_NE(friday, nullptr);
    EXPECT_EQ(QPoint(friday->x, friday->y), QPoint(at(0.1, W), at(0.08, H)));
    // Exactly at the limit the column stays.
    page_state.list_day = 1;
    page.set_current_y(at(0.85, H));
    pages->print_day_heading();
    const PrintedText* monday = find(QStringLiteral("Måndag  "), 2);
    ASSERT_NE(monday, nullptr);
    EXPECT_EQ(monday->y, at(0.85, H));
}

TEST_F(PrintedListPagesTest, AWeekLabelOrOneWeekOrAPeriodShapeTheSeparatorAndTheDate) {
    struct Case {
        const char* name;
        const char* weeks;
        const char* period;
        QString separator_label;  // empty: no separator
        QString date;             // empty: no date
    };
    const std::vector<Case> cases = {
        {"one week", "1834", "", {}, QStringLiteral("20 aug")},
        {"a label for the week", "1834-1835", "1834 Höstlov;1840 Prov", QStringLiteral("Höstlov"), {}},
        {"a label list not naming the week", "1834-1835", "1840 Prov", QStringLiteral("vecka 34"),
         QStringLiteral("20 aug")},
        {"a period for one week", "1834", "Period 1", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PrintedListPagesRun f;
        f.choose("7A");
        f.state_text(c.weeks, c.period);
        f.make_pages();
        f.pages->start_list_page();
        f.page_state.list_week = 1834;
        f.page_state.list_day = 1;
        f.pages->print_day_heading();
        const int before = static_cast<int>(f.texts().size());
        QString separator;
        QString date;
        for (const PrintedText& text : f.texts()) {
            if (text.text.startsWith(u'-')) separator = text.text;
            if (text.text.endsWith(QStringLiteral(" aug"))) date = text.text;
        }
        // Removing the dashes and trimming leaves just the separator's label, or an empty string
        // when no separator was printed.
        EXPECT_EQ(separator.remove(u'-').trimmed(), c.separator_label);
        EXPECT_EQ(date, c.date);
        EXPECT_GT(before, 0);
    }
}

// Measures a capital W 100 units wide and every other character 50.
struct UnevenWidths : TextMeasurer {
    int text_width(const QString& text) const override {
        int width = 0;
        // Each piece is measured character by character, so the 100-unit W is counted where it
        // falls rather than averaged over the whole line.
        for (const QChar c : text) width += c == u'W' ? 100 : 50;
        return width;
    }
    int line_height() const override { return 100; }
    int page_width() const override { return 10000; }
};

TEST_F(PrintedListPagesTest, LongLinesAreCutWhereTheyFitAndByTheBracketRule) {
    make_pages();
    page.set_font_size(10);
    // 0.22 W = 2,619 twips; at 10 points (60 twips a character) k = 43 of a
    // 50-character line of 3,000 twips.
    const QString words = QStringLiteral("aaaa bbbb cccc dddd eeee ffff gggg hhhh iiii jjjjj");
    // 50 characters of 60 twips make 3000. 2619.3 / 3000 × 50 = 43.7, so k is 43.
    ASSERT_EQ(words.size(), 50);
    struct Case {
        const char* name;
        QString text;
        bool lesson_line;
        double size;
        LineCut expected;
    };
    const std::vector<Case> cases = {
        {"a detail line at its last blank within k + 1", words, false, 10,
         {QStringLiteral("aaaa bbbb cccc dddd eeee ffff gggg hhhh"), QStringLiteral(" iiii jjjjj")}},
        {"a lesson line without a bracket is cut hard after k", words, true, 10,
         {words.left(43), words.mid(43)}},
        {"a lesson line with its bracket within k, at a blank",
         QStringLiteral("aaaa (delad) cccc dddd eeee ffff gggg hhhh iiii jjjjj"), true, 10,
         {QStringLiteral("aaaa (delad) cccc dddd eeee ffff gggg hhhh"), QStringLiteral(" iiii jjjjj")}},
        {"a lesson line with its bracket beyond k, hard",
         QStringLiteral("aaaa bbbb cccc dddd eeee ffff gggg hhhh iiii (delad)"), true, 10,
         {QStringLiteral("aaaa bbbb cccc dddd eeee ffff gggg hhhh iii"), QStringLiteral("i (delad)")}},
        {"no blank: hard", QString(50, u'x'), false, 10, {QString(43, u'x'), QString(7, u'x')}},
        {"fits at 8 points", words, false, 8, {words, {}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        page.set_font_size(c.size);
        // The page is the measurer, so the font size set just before each call decides k. At 8
        // points the 50 characters are 2400, under 2619, and stay whole.
        const LineCut cut = cut_list_line(page, c.text, 0.22 * W, c.lesson_line);
        EXPECT_EQ(cut.piece, c.expected.piece);
        EXPECT_EQ(cut.rest, c.expected.rest);
    }

    // Wide characters first: a share of the whole line's width would take
    // 16 characters, 1,400 units; the pieces are measured and fit 1,000.
    const UnevenWidths uneven;
    const struct {
        QString text;
        bool lesson_line;
        LineCut expected;
    } uneven_cases[] = {
        {QString(12, u'W') + QString(40, u'a'), false, {QString(10, u'W'), QString(2, u'W') + QString(40, u'a')}},
        {QStringLiteral("WWWW WWWW aaaa aaaa aaaa aaaa"), false,
         {QStringLiteral("WWWW WWWW"), QStringLiteral(" aaaa aaaa aaaa aaaa")}},
        {QStringLiteral("WWW (delad) aaaa aaaa aaaa"), true,
         {QStringLiteral("WWW (delad) aaaa"), QStringLiteral(" aaaa aaaa")}},
        {QStringLiteral("WWWWWWWWWWWW (delad)"), true, {QString(10, u'W'), QStringLiteral("WW (delad)")}},
    };
    for (const auto& c : uneven_cases) {
        const LineCut cut = cut_list_line(uneven, c.text, 1000, c.lesson_line);
        EXPECT_EQ(cut.piece, c.expected.piece) << c.text.toStdString();
        EXPECT_EQ(cut.rest, c.expected.rest) << c.text.toStdString();
        EXPECT_LE(uneven.text_width(cut.piece), 1000) << c.text.toStdString();
    }
    // A first character wider than the column still goes, alone.
    EXPECT_EQ(cut_list_line(uneven, QStringLiteral("WW"), 60, false).piece, QStringLiteral("W"));
}

TEST_F(PrintedListPagesTest, ListLinesTakeTheirKindsSizeAndIndentAndSkipEmptyTexts) {
    make_pages();
    pages->start_list_page();
    const int top = page.current_y();
    for (const char* skipped : {"", ".", "-"}) {
        page_state.list_line = QString::fromUtf8(skipped);
        page_state.lesson_line_flag = true;
        pages->print_list_line();
        // Each skipped text still clears lesson_line_flag and leaves the current y where it was.
        EXPECT_FALSE(page_state.lesson_line_flag);
    }
    EXPECT_EQ(page.current_y(), top);

    // A lesson line at 10 points; the detail line after it is measured in
    // its own 8 points, 2,400 of the column's 2,619 twips, so it stays
    // whole; it is indented 0.02 W. A longer one is cut where 8 points fit.
    page_state.list_line = QStringLiteral(" 8.00 -  9.00  MA");
    page_state.lesson_line_flag = true;
    // lesson_line_flag marks only this line. print_list_line clears the flag, so the next lines
    // print as 8-point detail lines.
    pages->print_list_line();
    page_state.list_line = QStringLiteral("aaaa bbbb cccc dddd eeee ffff gggg hhhh iiii jjjjj");
    pages->print_list_line();
    page_state.list_line = QStringLiteral("aaaa bbbb cccc dddd eeee ffff gggg hhhh iiii jjjjj kkkk");
    // At 8 points these 55 characters are 2640, just over 2619. So k is 54, the cut falls at the
    // last blank before "kkkk", and the rest prints without its leading blank.
    pages->print_list_line();
    page_state.list_line = QStringLiteral("Not för detta schema: kort");
    page_state.note_line_flag = true;
    // A note line keeps the 8-point size but is not indented.
    pages->print_list_line();
    const QList<PrintedText> all = texts();
    const QList<PrintedText> lines = all.mid(all.size() - 5);
    ASSERT_EQ(lines.size(), 5);
    EXPECT_EQ(lines[0].text, QStringLiteral(" 8.00 -  9.00  MA"));
    EXPECT_EQ(lines[0].font_size, 10);
    EXPECT_EQ(lines[0].x, at(0.1, W));
    EXPECT_EQ(lines[1].text, QStringLiteral("aaaa bbbb cccc dddd eeee ffff gggg hhhh iiii jjjjj"));
    EXPECT_EQ(lines[2].text, QStringLiteral("aaaa bbbb cccc dddd eeee ffff gggg hhhh iiii jjjjj"));
    EXPECT_EQ(lines[3].text, QStringLiteral("kkkk"));
    for (int i : {1, 2, 3}) {
        EXPECT_EQ(lines[i].font_size, 8);
        EXPECT_EQ(lines[i].x, at(0.1, W) + at(0.02, W));
    }
    EXPECT_EQ(lines[4].x, at(0.1, W));
    EXPECT_EQ(lines[4].font_size, 8);

    // Past 0.93 H a line goes to the next column.
    page.set_current_y(at(0.93, H) + 1);
    page_state.list_line = QStringLiteral("AB");
    pages->print_list_line();
    EXPECT_EQ(QPoint(texts().last().x, texts().last().y), QPoint(at(0.38, W) + at(0.02, W), at(0.08, H)));
}

}  // namespace
