/*
 * Tests the staff reports: the weekly duty table from staff_week_duty and its printout, the
 * overview list lines and printout, the staff conditions report and printout, and the duty time
 * blocks and printout. StaffReportTest builds a weekly session over 2334..2350 with subjects MA,
 * SV and ARB, five staff with duty targets and two classes, and fixes the clock so the printed
 * date is known; add_lesson appends lessons. Printouts are recorded by ts.windows as PrintRecords
 * or, where a test installs on_open_printer, written to a PDF and read back with pdftotext. Dialog
 * answers are queued in ts.dialogs before a print call.
 */
#include "model/lessons.h"
#include "model/text_helpers.h"
#include "reports/staff_printouts.h"
#include "reports/staff_reports.h"
#include "support/pdf_tools.h"
#include "support/test_session.h"

#include <QDir>
#include <QPageSize>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Weekly scheduling from week 2334 to 2350, subjects MA, SV and ARB (other
// work), and staff members AA..EE with their duty targets.
class StaffReportTest : public ::testing::Test {
protected:
    StaffReportTest() {
        Settings& s = ts.session.settings;
        s.weekly_mode = 1;
        s.start_week = 2334;
        s.end_week = 2350;
        s.school_name = QStringLiteral("Exempelskolan");
        s.school_year = QStringLiteral("lå 23/24");
        Timetable& t = ts.session.timetable;
        const char* subjects[] = {"MA", "SV", "ARB"};
        // Designations are stored from index 1, matching the subject numbers that lessons hold.
        for (int i = 1; i <= 3; ++i) t.subject_designations[i] = QString::fromUtf8(subjects[i - 1]);
        t.subject_count = 3;
        // Kind 1 makes ARB other work, which the duty blocks total apart from teaching.
        t.subject_kinds[3] = 1;
        const char* staff[] = {"AA", "BB", "CC", "DD", "EE"};
        const int targets[] = {120, 0, 100, 0, 40};
        for (int j = 1; j <= 5; ++j) {
            t.staff_signatures[j] = QString::fromUtf8(staff[j - 1]);
            t.staff_service_minutes[j] = static_cast<int16_t>(targets[j - 1]);
            // With this string a staff member is left out of the conditions report, which lists
            // only the staff whose string a test changes.
            t.staff_conditions[j] = QStringLiteral("111111111111115");
        }
        t.staff_count = 5;
        t.class_designations[1] = QStringLiteral("1A");
        t.class_designations[2] = QStringLiteral("2A");
        t.class_count = 2;
        ts.session.view.current_week = 2336;
        // A fixed clock makes the printed date known in the page texts.
        ts.session.clock.set_fixed(QDateTime(QDate(2026, 12, 13), QTime(8, 0)));
    }

    // Appends a lesson with full staff and class shares and returns its 1-based number; staff 0
    // leaves it without staff, and empty weeks mean every week, as with AA's Monday lesson.
    int add_lesson(int subject, int staff, int day, int length, const QString& weeks, const QString& classes = {}) {
        Timetable& t = ts.session.timetable;
        const int n = ++t.lesson_count;
        t.lesson_table[n][col_subject] = static_cast<int16_t>(subject);
        t.lesson_table[n][col_length] = static_cast<int16_t>(length);
        t.lesson_table[n][col_day] = static_cast<int16_t>(day);
        t.lesson_table[n][col_start] = 97;
        t.lesson_table[n][col_staff_percent] = 100;
        t.lesson_table[n][col_class_percent] = 100;
        // One staff code per lesson here; tests that need several staff write concatenated codes
        // into lesson_staff.
        t.lesson_staff[n] = staff > 0 ? make_entity_code(staff) : QString();
        t.lesson_classes[n] = classes;
        t.lesson_weeks[n] = weeks;
        return n;
    }

    // AA: 60 minutes every Monday and 65 on Tuesday of week 2336; BB: 40 in
    // week 2336 without a target; DD: only in week 2334 without a target;
    // EE: only in week 2334 with a target; CC: nothing.
    void add_duty_lessons() {
        add_lesson(1, 1, 1, 60, {});
        add_lesson(2, 1, 2, 65, QStringLiteral("2336"));
        add_lesson(1, 2, 3, 40, QStringLiteral("2336"));
        add_lesson(1, 4, 1, 60, QStringLiteral("2334"));
        add_lesson(1, 5, 1, 40, QStringLiteral("2334"));
    }

    // Page 0 collects texts from every page; any other number only those recorded on that page, in
    // printing order.
    static QStringList texts_of(const PrintRecord& record, int page = 0) {
        QStringList out;
        for (const PrintedText& t : record.texts)
            if (page == 0 || t.page == page) out << t.text;
        return out;
    }
    // The first text equal to the one given, or null when none was printed.
    static const PrintedText* find_text(const PrintRecord& record, const QString& text) {
        for (const PrintedText& t : record.texts)
            if (t.text == text) return &t;
        return nullptr;
    }

    TestSession ts;
};

TEST_F(StaffReportTest, TheDutyTableListsStaffByTheirMinutesAndTarget) {
    add_duty_lessons();
    const auto duty = staff_week_duty(ts.session, false);
    ASSERT_TRUE(duty);
    EXPECT_EQ(duty->caption, "Personals tjänstgöring vecka 2336     Period:  2334 - 2350");
    const DutyRow headings{"",    "Tjänst", "Mån", "Tis",   "Ons",          "Tor",
                           "Fre", "Lör",    "Sön", "Summa", "Avvik. v2336", "Avvik. v2334-2336"};
    EXPECT_EQ(duty->headings, headings);
    ASSERT_EQ(duty->rows.size(), 5u);
    // Rows hold one entry per staff member, five here, but only the first listed rows have
    // content.
    EXPECT_EQ(duty->listed, 3);
    // AA did 60 + 65 = 125 in week 2336, 5 over its 120; over 2334..2336 it did 60 + 60 + 125 =
    // 245 against 360, giving −115.
    EXPECT_EQ(duty->rows[0], (DutyRow{"AA", "120", "60", "65", "", "", "", "", "", "125", "5", "-115"}));
    // BB has no target, so its deviation cells stay empty.
    EXPECT_EQ(duty->rows[1], (DutyRow{"BB", "", "", "", "40", "", "", "", "", "40", "", ""}));
    // EE taught only in 2334: −40 for week 2336, and 40 against 3 × 40 = 120 over the period, −80.
    // Neither CC, with a target but no lessons, nor DD is listed.
    EXPECT_EQ(duty->rows[2], (DutyRow{"EE", "40", "", "", "", "", "", "", "", "", "-40", "-80"}));
    EXPECT_EQ(duty->rows[3], DutyRow{});

    const auto in_hours = staff_week_duty(ts.session, true);
    // The hours form writes hours and two-digit minutes, keeping the sign of a deviation.
    EXPECT_EQ(in_hours->rows[0], (DutyRow{"AA", "2h00", "1h00", "1h05", "", "", "", "", "", "2h05", "0h05", "-1h55"}));
    EXPECT_EQ(in_hours->rows[2][10], "-0h40");
}

TEST_F(StaffReportTest, TheDutyTableOfTheStartWeekAndOfAWeekBeforeIt) {
    add_duty_lessons();
    ts.session.view.current_week = 2334;
    auto duty = staff_week_duty(ts.session, false);
    // In the start week the period column has no heading and no figures.
    EXPECT_EQ(duty->headings[11], "");
    EXPECT_EQ(duty->rows[0], (DutyRow{"AA", "120", "60", "", "", "", "", "", "", "60", "-60", ""}));
    EXPECT_EQ(duty->listed, 3);  // AA, DD and EE

    ts.session.view.current_week = 2333;
    duty = staff_week_duty(ts.session, false);
    // A week before the start lists nobody, yet the headings are still built from the week numbers
    // as they stand.
    EXPECT_EQ(duty->listed, 0);
    EXPECT_EQ(duty->headings[10], "Avvik. v2333");
    EXPECT_EQ(duty->headings[11], "Avvik. v2334-2333");
}

TEST_F(StaffReportTest, TheDutyTableCaptionNamesTheRoomOfARoomView) {
    ts.session.timetable.room_designations[1] = QStringLiteral("A1");
    ts.session.timetable.room_count = 1;
    ts.session.timetable.current_room = 1;
    // A room view adds the current room to the caption after a comma.
    ts.session.view.view_kind = view_room;
    EXPECT_EQ(staff_week_duty(ts.session, false)->caption,
              "Personals tjänstgöring vecka 2336,  A1     Period:  2334 - 2350");
}

TEST_F(StaffReportTest, TheDutyTableNeedsAStartAndAnEndWeekAndMayHaveNoStaff) {
    // A start week of 0 and an end week of 99 both refuse the table with the same message.
    for (const auto& [start, end] : {std::pair{0, 2350}, std::pair{2334, 99}}) {
        ts.dialogs.clear();
        ts.session.settings.start_week = static_cast<int16_t>(start);
        ts.session.settings.end_week = static_cast<int16_t>(end);
        EXPECT_FALSE(staff_week_duty(ts.session, false));
        ASSERT_EQ(ts.dialogs.messages().size(), 1);
        EXPECT_EQ(ts.dialogs.messages()[0].text, "Ange start- och slutvecka i Planora.ini / Veckovis");
        EXPECT_EQ(ts.dialogs.messages()[0].title, "");
        EXPECT_EQ(ts.dialogs.messages()[0].icon, MessageIcon::Exclamation);
    }
    ts.session.settings.start_week = 2334;
    ts.session.settings.end_week = 2350;
    ts.session.timetable.staff_count = 0;
    // With no staff the table is built but has no rows, and printing it opens no printout.
    const auto duty = staff_week_duty(ts.session, false);
    ASSERT_TRUE(duty);
    EXPECT_TRUE(duty->rows.empty());
    print_staff_week_duty(ts.session, *duty);
    EXPECT_TRUE(ts.windows.printouts.isEmpty());
}

TEST_F(StaffReportTest, TheDutyPrintoutLeavesOutEmptyRowsAndRepeatsItsHeadingsOnANewPage) {
    Timetable& t = ts.session.timetable;
    // 200 staff with a target, lessons for only the first 90: the printout leaves out the 110
    // empty rows.
    for (int j = 1; j <= 200; ++j) {
        t.staff_signatures[j] = QStringLiteral("S%1").arg(j);
        t.staff_service_minutes[j] = 60;
    }
    t.staff_count = 200;
    for (int j = 1; j <= 90; ++j) add_lesson(1, j, 1, 60, {});
    const auto duty = staff_week_duty(ts.session, false);
    ASSERT_EQ(duty->listed, 90);
    print_staff_week_duty(ts.session, *duty);
    ASSERT_EQ(ts.windows.printouts.size(), 1);
    const PrintRecord& record = *ts.windows.printouts[0];
    EXPECT_TRUE(record.ended);
    EXPECT_EQ(record.pages, 2);
    for (int page = 1; page <= 2; ++page) {
        const QStringList texts = texts_of(record, page);
        // Each page opens with the school name, the caption, the date and the period heading,
        // which prints above the week heading.
        EXPECT_EQ(texts.mid(0, 4), (QStringList{"Exempelskolan", duty->caption, "13-12-2026", "Avvik. v2334-2336"}));
        EXPECT_EQ(texts.count("Summa"), 1);
    }
    // The 90 signatures appear once each across both pages.
    EXPECT_EQ(texts_of(record).filter(QRegularExpression("^S\\d+$")).size(), 90);
    // The headings' right edges: Summa ends at 0.72 W, the week's deviation 0.03 W further right.
    const PrintedText* summa = find_text(record, "Summa");
    // At 60 twips a character, Summa ends at round(0.72 × 11906) = 8572, so its x is 8572 − 300 =
    // 8272.
    EXPECT_EQ(summa->x + 5 * 60, static_cast<int>(std::nearbyint(0.72 * 11906)));
    const PrintedText* week = find_text(record, "Avvik. v2336");
    // The week heading ends at round(0.812 × 11906) = 9668.
    EXPECT_EQ(week->x + 12 * 60, static_cast<int>(std::nearbyint((0.782 + 0.03) * 11906)));
    const PrintedText* period = find_text(record, "Avvik. v2334-2336");
    // The period heading ends at round(0.874 × 11906) = 10406, on a line above the week heading.
    EXPECT_EQ(period->x + 17 * 60, static_cast<int>(std::nearbyint(0.874 * 11906)));
    EXPECT_LT(period->y, week->y);
}

// A printed text, or a word that pdftotext reads, with its box.
struct TextBox {
    QString text;
    QRectF box;
};

// The words of each page of a PDF file, with their boxes in points.
std::vector<std::vector<TextBox>> pdf_words_by_page(const QString& path) {
    // pdftotext with -bbox and an output of "-" gives each word's box and text on standard output.
    const QString html =
        poppler_output(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), path, QStringLiteral("-")});
    static const QRegularExpression word_pattern(QStringLiteral(
        "<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
    std::vector<std::vector<TextBox>> pages;
    // The text before the first page element is dropped, so pages come back in file order with
    // index 0 as the first page.
    for (const QString& page : html.split(QStringLiteral("<page ")).mid(1)) {
        std::vector<TextBox>& words = pages.emplace_back();
        for (auto match = word_pattern.globalMatch(page); match.hasNext();) {
            const QRegularExpressionMatch m = match.next();
            words.push_back({m.captured(5), QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                                                   QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()))});
        }
    }
    return pages;
}

// No two boxes overlap, and none reaches past right.
void expect_apart_and_within(const std::vector<TextBox>& boxes, double right) {
    // Every pair is compared once, so the check grows with the square of the number of boxes.
    for (std::size_t a = 0; a < boxes.size(); ++a) {
        EXPECT_LE(boxes[a].box.right(), right) << boxes[a].text.toStdString();
        for (std::size_t b = a + 1; b < boxes.size(); ++b)
            EXPECT_FALSE(boxes[a].box.intersects(boxes[b].box))
                << boxes[a].text.toStdString() << " and " << boxes[b].text.toStdString();
    }
}

// A school with a long name, a room view, large deviations in both
// directions (-40740 and 33045 minutes over the period) and the longest week
// range.
class CrowdedDutyTest : public StaffReportTest {
protected:
    CrowdedDutyTest() {
        ts.session.settings.school_name = QStringLiteral("Kungsholmens västra gymnasium och vuxenutbildning");
        Timetable& t = ts.session.timetable;
        t.room_designations[1] = QStringLiteral("Aulan stora salen");
        t.room_count = 1;
        t.current_room = 1;
        ts.session.view.view_kind = view_room;
        ts.session.view.current_week = 2350;
        add_duty_lessons();
        // AA gets 400 more minutes every weekday of every week: over 17 weeks 17 × 2060 + 65 =
        // 35085 against 17 × 120 = 2040, the +33045 deviation.
        for (int day = 1; day <= 5; ++day) add_lesson(1, 1, day, 400, {});
        t.staff_service_minutes[3] = 2400;
        // CC is due 17 × 2400 = 40800 minutes and does 60, the −40740 deviation.
        add_lesson(2, 3, 1, 60, QStringLiteral("2334"));
    }
};

// On a printer that keeps a margin every text stands apart on paper: each
// word is read back on its own, no two boxes overlap, none passes the margin.
TEST_F(CrowdedDutyTest, NoTextOfThePrintoutRunsIntoAnother) {
    QTemporaryDir dir;
    const QString folder = qEnvironmentVariable("PLANORA_SCREENSHOTS");
    // The PDF goes to the screenshot folder when one is set, otherwise into a temporary folder
    // removed with dir.
    const QString path = QDir(folder.isEmpty() ? dir.path() : folder).filePath("staff_week_duty_crowded.pdf");
    const double margin = 15;  // millimetres
    // Each print call opens a QPdfWriter on the same path with 15 mm margins; the shared pointer
    // keeps the writer alive as long as the surface.
    ts.windows.on_open_printer = [&](const QString&, const QString&) -> std::unique_ptr<PageSurface> {
        auto writer = std::make_shared<QPdfWriter>(path);
        writer->setPageMargins(QMarginsF(margin, margin, margin, margin), QPageLayout::Millimeter);
        return std::make_unique<PainterPageSurface>(*writer, writer);
    };
    for (const bool hours : {false, true}) {
        SCOPED_TRACE(hours ? "in hours" : "in minutes");
        const StaffWeekDuty duty = *staff_week_duty(ts.session, hours);
        print_staff_week_duty(ts.session, duty);
        // Caption and headings are split on spaces, skipping the empty parts that repeated spaces
        // leave, since pdftotext reads each word on its own.
        QStringList printed = duty.caption.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        printed << ts.session.settings.school_name.split(QLatin1Char(' ')) << "13-12-2026";
        for (const QString& heading : duty.headings) printed << heading.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        // Only listed rows carry text, and their empty cells print nothing.
        for (int r = 0; r < duty.listed; ++r)
            for (const QString& text : duty.rows[static_cast<std::size_t>(r)])
                if (!text.isEmpty()) printed << text;
        EXPECT_TRUE(printed.contains(hours ? "-679h00" : "-40740"));
        const auto pages = pdf_words_by_page(path);
        ASSERT_EQ(pages.size(), 1u);
        QStringList read;
        for (const TextBox& word : pages[0]) read << word.text;
        printed.sort();
        read.sort();
        // The sorted lists match only if every printed text reads back as whole words, none run
        // into a neighbour.
        EXPECT_EQ(read, printed);
        // 15 mm is 15 × 72 / 25.4 ≈ 42.5 points, so on A4's roughly 595-point width words must end
        // before about 552.8.
        const double printable_right = QPageSize(QPageSize::A4).size(QPageSize::Point).width() - margin * 72 / 25.4;
        expect_apart_and_within(pages[0], printable_right);
    }
}

// Where the columns moved right would pass the page's edge, the table prints
// smaller; the heading line likewise.
TEST_F(CrowdedDutyTest, ATableTooWideForThePagePrintsSmaller) {
    // 4000 twips is far narrower than A4's 11906, so the columns cannot fit at their usual size.
    const int page_width = 4000;
    ts.session.settings.school_name = QStringLiteral("Exempelskolan");
    // A shorter school name and a class view keep the heading line short.
    ts.session.view.view_kind = view_class;
    auto record = std::make_shared<PrintRecord>();
    ts.windows.on_open_printer = [&](const QString&, const QString&) -> std::unique_ptr<PageSurface> {
        auto page = std::make_unique<RecordingPageSurface>(record);
        page->width = page_width;
        return page;
    };
    print_staff_week_duty(ts.session, *staff_week_duty(ts.session, false));
    ASSERT_TRUE(record->ended);
    std::vector<TextBox> boxes;
    QList<double> sizes;
    for (const PrintedText& text : record->texts) {
        boxes.push_back(
            {text.text, QRectF(text.x, text.y, 6 * text.font_size * text.text.size(), 20 * text.font_size)});
        if (!sizes.contains(text.font_size)) sizes << text.font_size;
    }
    expect_apart_and_within(boxes, page_width);
    // The largest half points that fit: the heading line, then the table.
    EXPECT_EQ(sizes, (QList<double>{6.5, 8.5}));
}

TEST_F(StaffReportTest, ADutyPrintoutThatFailsIsAbandonedWithItsMessage) {
    add_duty_lessons();
    // The third print call on the printer fails.
    ts.windows.fail_at_print = 3;
    print_staff_week_duty(ts.session, *staff_week_duty(ts.session, false));
    // The printout is aborted, not ended, and one message joins the printout's name and the
    // printer's reply.
    EXPECT_TRUE(ts.windows.printouts[0]->aborted);
    ASSERT_EQ(ts.dialogs.messages().size(), 1);
    EXPECT_EQ(ts.dialogs.messages()[0].text, "Fel vid utskrift av personals tjänstgöring.\r\nSkrivaren svarar inte.");
    EXPECT_EQ(ts.dialogs.messages()[0].title, "Fel vid utskrift");
}

// ---- The overview list.

class OverviewListTest : public StaffReportTest {
protected:
    void add_row(OverviewRowKind kind, int lesson, const QStringList& texts) {
        OverviewRow row;
        row.kind = kind;
        row.lesson = static_cast<int16_t>(lesson);
        // Up to six texts are copied; any beyond are ignored.
        for (int c = 0; c < texts.size() && c < 6; ++c) row.texts[c] = texts[c];
        ts.session.overview_list.rows.push_back(row);
    }
    // A subject heading and a lesson with two classes, one with long staff and one without staff.
    void fill_list() {
        Timetable& t = ts.session.timetable;
        // The printed line takes its classes, 1A 2A, from the lesson itself, not from the row's
        // text.
        const int two_classes = add_lesson(1, 1, 0, 60, {}, QStringLiteral("001X002X"));
        const int long_staff = add_lesson(2, 1, 0, 40, {}, QStringLiteral("001X"));
        QString staff;
        for (int j = 1; j <= 5; ++j) staff += make_entity_code(j);
        // Five long signatures make this lesson's staff text longer than its printed column.
        for (int j = 1; j <= 5; ++j) t.staff_signatures[j] = QStringLiteral("LONGNAME%1").arg(j);
        t.lesson_staff[long_staff] = staff;
        // Staff 0 leaves this lesson without staff, which the lines show as "-".
        const int without_staff = add_lesson(1, 0, 0, 30, {}, QStringLiteral("002X"));
        add_row(OverviewRowKind::subject_header, 0, {"", "MA", "Matematik", "90", ""});
        add_row(OverviewRowKind::lesson, two_classes, {QString::number(two_classes), "1A", "LONGNAME1", "60", "-"});
        add_row(OverviewRowKind::lesson, long_staff, {QString::number(long_staff), "1A", "LONGNAME1", "40", "-"});
        add_row(OverviewRowKind::lesson, without_staff, {QString::number(without_staff), "2A", "", "30", "-"});
    }
};

TEST_F(OverviewListTest, TheLinesTakeTheirFormatFromTheListKindAndSortOrder) {
    fill_list();
    ts.session.view.overview_list_kind = QStringLiteral("Alla lektioner");
    std::vector<OverviewPrintLine> lines = overview_list_lines(ts.session);
    ASSERT_EQ(lines.size(), 4u);
    // In Alla lektioner a subject header prints plain, its texts joined, and each lesson in the
    // lesson format.
    EXPECT_EQ(lines[0].format, OverviewPrintLine::Format::plain);
    EXPECT_EQ(lines[0].first, "MA  Matematik 90 ");
    EXPECT_EQ(lines[1].format, OverviewPrintLine::Format::lesson);
    EXPECT_EQ(lines[1].first, "1A 2A");
    EXPECT_EQ(lines[3].staff, "-");
    EXPECT_EQ(overview_list_heading(ts.session), "Alla lektioner     ");

    ts.session.view.overview_list_kind = QStringLiteral("Ej utlagda");
    ts.session.unplaced_sort_order = 1;
    lines = overview_list_lines(ts.session);
    ASSERT_EQ(lines.size(), 3u);
    // Ej utlagda with sort order 1 drops the subject header: three compact lines, the first
    // shortening two classes to "1A...".
    EXPECT_EQ(lines[0].format, OverviewPrintLine::Format::compact);
    EXPECT_EQ(lines[0].first, "MA 1A...");
    EXPECT_EQ(lines[2].first, "MA 2A");
    EXPECT_EQ(overview_list_heading(ts.session), "Ej utlagda, sorterade efter antal personal     ");
    // With sort order 1 the printout does not ask about the first page alone.
    EXPECT_FALSE(overview_list_asks_first_page(ts.session));
    ts.session.unplaced_sort_order = 3;
    // Sort order 3 prints full lines, not compact ones.
    EXPECT_FALSE(overview_list_compact(ts.session));
    EXPECT_EQ(overview_list_heading(ts.session), "Ej utlagda, sorterade efter personalens utläggning     ");
}

TEST_F(OverviewListTest, ThePrintoutAsksCutsStaffAndBreaksPages) {
    fill_list();
    ts.session.timetable_path = QStringLiteral("/skolor/exempelskolan");
    ts.session.view.overview_list_kind = QStringLiteral("Alla lektioner");
    // 80 separator rows push the list onto a second page.
    for (int r = 0; r < 80; ++r) add_row(OverviewRowKind::separator, 0, {"", "", "", "", ""});
    // No ends the job at its question, before any printer opens.
    ts.dialogs.answers = {Answer::No};
    print_overview_list(ts.session);
    EXPECT_TRUE(ts.windows.printouts.isEmpty());
    EXPECT_EQ(ts.dialogs.shown[0].text, "Utskrift av Översikten, Alla lektioner. Vill du fortsätta?");
    EXPECT_EQ(ts.dialogs.shown[0].title, "Utskrift av Översikten");

    print_overview_list(ts.session);
    ASSERT_EQ(ts.windows.printouts.size(), 1);
    const PrintRecord& record = *ts.windows.printouts[0];
    EXPECT_EQ(record.pages, 2);
    EXPECT_EQ(texts_of(record, 1).mid(0, 4),
              (QStringList{"/skolor/exempelskolan", "Alla lektioner     ", "13-12-2026", "MA  Matematik 90 "}));
    // Later pages add their page number before the date.
    EXPECT_EQ(texts_of(record, 2).mid(0, 4),
              (QStringList{"/skolor/exempelskolan", "Alla lektioner     ", "sida  2      ", "13-12-2026"}));
    // The staff cut to 0.34 W: 4048 twips hold 67 characters of 10 points.
    const QString staff = list_lesson_staff(ts.session.timetable, 2);
    EXPECT_TRUE(find_text(record, staff.left(67)));
    const PrintedText* minutes = find_text(record, "40");
    // The minutes column is right-aligned at round(0.82 × 11906) = 9763: "40" takes two characters
    // of 60, so x is 9643.
    EXPECT_EQ(minutes->x + 120, static_cast<int>(std::nearbyint(0.82 * 11906)));
    // The lesson without staff prints its "-".
    EXPECT_TRUE(find_text(record, "-"));
}

TEST_F(OverviewListTest, TheUnplacedListSortedByCollisionsMayStopAfterThePage) {
    for (int r = 0; r < 200; ++r) {
        // 200 unplaced lessons of one subject and class.
        const int lesson = add_lesson(1, 1, 0, 60, {}, QStringLiteral("001X"));
        add_row(OverviewRowKind::lesson, lesson, {QString::number(lesson), "1A", "AA", "60", "-"});
    }
    ts.session.view.overview_list_kind = QStringLiteral("Ej utlagda");
    ts.session.unplaced_sort_order = 2;
    // Used in turn by the three calls below: Cancel prints nothing, No prints only the first page,
    // Yes prints every row.
    ts.dialogs.answers = {Answer::Cancel, Answer::No, Answer::Yes};
    print_overview_list(ts.session);
    EXPECT_TRUE(ts.windows.printouts.isEmpty());
    EXPECT_EQ(ts.dialogs.shown[0].text, "Vill du ha alla lektioner utskrivna? Svara Nej för första sidan.");
    EXPECT_EQ(ts.dialogs.shown[0].title, "Utskrift av ej utlagda lektioner");
    EXPECT_EQ(ts.dialogs.shown[0].buttons, QuestionButtons::YesNoCancel);
    print_overview_list(ts.session);
    print_overview_list(ts.session);
    ASSERT_EQ(ts.windows.printouts.size(), 2);
    EXPECT_EQ(ts.windows.printouts[0]->pages, 1);
    // 75 rows fill the first page: the 75th ends below 0.94 of the page's height.
    EXPECT_EQ(texts_of(*ts.windows.printouts[0]).count("MA 1A"), 75);
    EXPECT_EQ(texts_of(*ts.windows.printouts[1]).count("MA 1A"), 200);
    // 200 rows at 75 a page fill three pages.
    EXPECT_EQ(ts.windows.printouts[1]->pages, 3);
}

// ---- The staff conditions.

TEST_F(StaffReportTest, TheConditionsListConditionedStaffAndThePairsWhoShareLessons) {
    Timetable& t = ts.session.timetable;
    t.staff_conditions[1] = QStringLiteral("101111111111113");  // no Monday afternoon, three days
    t.staff_conditions[2] = QStringLiteral("010101010111115");  // no forenoons Monday to Thursday
    t.staff_conditions[4] = QStringLiteral("101010101111114");  // no afternoons Monday to Thursday
    // Adds a lesson without staff and then writes its staff codes directly, giving it several
    // staff at once.
    const auto shared = [this](int subject, QString staff) {
        const int n = add_lesson(subject, 0, 0, 60, {});
        ts.session.timetable.lesson_staff[n] = staff;
    };
    // Three MA lessons shared by the same staff, then an SV lesson with one more; pair lines count
    // them by subject as 3*MA and 1*SV.
    for (int k = 0; k < 3; ++k) shared(1, "001X002X");
    shared(2, "002X001X003X");  // CC is not conditioned
    shared(500, "004X002X");    // a block only
    const StaffConditionsReport report = staff_conditions_report(ts.session.settings, t);
    // AA, BB and DD, whose conditions differ from the fixture's string, are the staff listed.
    ASSERT_EQ(report.staff.size(), 3u);
    EXPECT_EQ(report.staff[0].signature, "AA");
    EXPECT_EQ(report.staff[0].days_figure, "3");
    // AA's Monday: only the second half-day is marked.
    EXPECT_EQ(report.staff[0].free_half_days[0], (std::array<bool, 2>{false, true}));
    EXPECT_EQ(report.staff[1].days_figure, "");
    // One entry per listed staff member, each with a line for every other conditioned staff member
    // it shares lessons with.
    ASSERT_EQ(report.pairs.size(), 3u);
    EXPECT_EQ(report.pairs[0].lines.size(), 1u);
    // The counts follow the other staff member's signature; lessons shared with the unconditioned
    // CC add no line.
    EXPECT_EQ(report.pairs[0].lines[0].text, "BB  3*MA  1*SV ");
    EXPECT_FALSE(report.pairs[0].lines[0].impossible);
    ASSERT_EQ(report.pairs[1].lines.size(), 2u);
    EXPECT_EQ(report.pairs[1].lines[0].text, "AA  3*MA  1*SV ");
    // BB and DD share only a block; their half-days meet only on Friday.
    EXPECT_EQ(report.pairs[1].lines[1].text, "DD ");
    EXPECT_EQ(report.pairs[2].lines[0].text, "BB ");

    // Without Friday, BB and DD never meet in a five-day week; a seventh day lets them.
    t.staff_conditions[2] = QStringLiteral("010101010101015");
    t.staff_conditions[4] = QStringLiteral("101010101010015");
    EXPECT_EQ(staff_conditions_report(ts.session.settings, t).pairs[1].lines[1].text,
              "DD   Omöjliga villkor EJ FM och EJ EM!");
    t.staff_conditions[2] = QStringLiteral("010101010101115");
    t.staff_conditions[4] = QStringLiteral("101010101010015");
    ts.session.settings.days_per_week = 7;
    EXPECT_FALSE(staff_conditions_report(ts.session.settings, t).pairs[1].lines[1].impossible);
}

TEST_F(StaffReportTest, TheConditionsPrintoutPlacesCrossesUnderTheirDaysAndBreaksPages) {
    Timetable& t = ts.session.timetable;
    // Every staff member gets the same conditions, so all 100 are listed and fill two pages.
    for (int j = 1; j <= 100; ++j) {
        t.staff_signatures[j] = QStringLiteral("S%1").arg(j);
        t.staff_conditions[j] = QStringLiteral("101111111111013");  // no Monday afternoon nor Sunday forenoon
    }
    t.staff_count = 100;
    // No at the job's question prints nothing.
    ts.dialogs.answers = {Answer::No};
    print_staff_conditions(ts.session);
    EXPECT_TRUE(ts.windows.printouts.isEmpty());
    EXPECT_EQ(ts.dialogs.shown[0].text, "Utskrift av personalvillkor, vill du fortsätta?");

    for (int days : {5, 7}) {
        SCOPED_TRACE(days);
        ts.session.settings.days_per_week = static_cast<int16_t>(days);
        print_staff_conditions(ts.session);
        const PrintRecord& record = *ts.windows.printouts.last();
        EXPECT_EQ(record.pages, 2);
        // Page 2 repeats the title, the date and the column headings.
        EXPECT_EQ(texts_of(record, 2).mid(0, 3), (QStringList{"Personalvillkor", "13-12-2026", "Arbetar ej"}));
        EXPECT_EQ(texts_of(record, 2).count("Arbetar antal dagar"), 1);
        // SÖN prints only with seven days, once on each of the two pages.
        EXPECT_EQ(texts_of(record).count("SÖN"), days == 7 ? 2 : 0);
        // Each cross stands under its half-day's heading, and the days figure under its heading.
        QList<int> heading_x;
        QSet<int> cross_x;
        int figure_x = 0;
        int days_heading_x = 0;
        for (const PrintedText& text : record.texts) {
            if (text.page != 1) continue;
            // Only page 1 is read; with five days only Monday afternoon is crossed, with seven
            // Sunday forenoon too, giving one or two distinct cross positions.
            if (text.text == "EM" || text.text == "FM") heading_x << text.x;
            if (text.text == "X") cross_x << text.x;
            if (text.text == "3") figure_x = text.x;
            if (text.text == "Arbetar antal dagar") days_heading_x = text.x;
        }
        EXPECT_EQ(cross_x.size(), days == 7 ? 2 : 1);
        for (int x : cross_x) EXPECT_TRUE(heading_x.contains(x)) << x;
        // The days figure lies right of its heading, which lies right of the last half-day
        // heading.
        EXPECT_GT(figure_x, days_heading_x);
        EXPECT_GT(days_heading_x, heading_x.last());
    }
}

// ---- The staff duty times.

TEST_F(StaffReportTest, TheDutyBlocksSumTeachingAndOtherWorkBySubject) {
    Timetable& t = ts.session.timetable;
    // A 20-character designation, cut to 15 in the block.
    t.subject_designations[1] = QStringLiteral("MATEMATIKFORDJUPNING");
    // The block's name is the part before the comma.
    t.staff_names[1] = QStringLiteral("Andersson, Anna");
    add_lesson(1, 1, 1, 60, QStringLiteral("2334"));
    add_lesson(1, 1, 2, 65, QStringLiteral("2334"));
    // BB teaches subject 3, ARB, which counts as other work.
    add_lesson(3, 2, 1, 40, QStringLiteral("2334"));
    const std::vector<StaffDutyBlock> blocks = staff_duty_blocks(ts.session.settings, t);
    // One block per staff member, five here, with or without lessons.
    ASSERT_EQ(blocks.size(), 5u);
    EXPECT_EQ(blocks[0].name, "Andersson");
    ASSERT_EQ(blocks[0].lines.size(), 1u);
    EXPECT_EQ(blocks[0].lines[0].designation, "MATEMATIKFORDJU");
    // Both lessons of the subject add into one line: 60 + 65 = 125.
    EXPECT_EQ(blocks[0].lines[0].minutes, 125);
    EXPECT_EQ(blocks[0].teaching_total, 125);
    ASSERT_EQ(blocks[1].lines.size(), 1u);
    EXPECT_TRUE(blocks[1].lines[0].other_work);
    EXPECT_EQ(blocks[1].other_total, 40);
    EXPECT_TRUE(blocks[2].lines.empty());
}

TEST_F(StaffReportTest, TheDutyTimesPrintoutAsksForTheUnitAndPrintsBlocks) {
    // With sum_times 0 the printout is refused with a message.
    ts.session.settings.sum_times = 0;
    add_lesson(1, 1, 1, 125, QStringLiteral("2334"));
    add_lesson(3, 2, 1, 40, QStringLiteral("2334"));
    print_staff_duty_times(ts.session);
    EXPECT_EQ(ts.dialogs.messages()[0].text, "All tidssummering är avstängd i Planora.ini.");
    EXPECT_EQ(ts.dialogs.messages()[0].title, "Utskrift av tjänstgöringstider");
    ts.session.settings.sum_times = 1;
    ts.session.timetable.staff_names[1] = QStringLiteral("Anna Andersson-Långnamnsdotter-Lindqvistberg, lärare");
    // Cancel prints nothing, Yes prints in hours and No in minutes.
    ts.dialogs.answers = {Answer::Cancel, Answer::Yes, Answer::No};
    print_staff_duty_times(ts.session);
    EXPECT_TRUE(ts.windows.printouts.isEmpty());
    print_staff_duty_times(ts.session);
    print_staff_duty_times(ts.session);
    ASSERT_EQ(ts.windows.printouts.size(), 2);
    const QStringList hours = texts_of(*ts.windows.printouts[0]);
    // The name cut to 0.22 W in 10 points: 43 characters.
    EXPECT_TRUE(hours.contains(QStringLiteral("Anna Andersson-Långnamnsdotter-Lindqvistber (AA)")));
    // AA's 125 teaching minutes read 2h05, and AA prints no other-work sum.
    EXPECT_TRUE(hours.contains("2h05"));
    EXPECT_TRUE(hours.contains("= 2h05"));
    EXPECT_FALSE(hours.contains("+ (0h00)"));
    // BB's 40 ARB minutes read in parentheses as other work beside 0h00 teaching, totalling 0h40.
    EXPECT_TRUE(hours.contains("(0h40)"));
    EXPECT_TRUE(hours.contains("0h00"));
    EXPECT_TRUE(hours.contains("+ (0h40)"));
    EXPECT_TRUE(hours.contains("= 0h40"));
    EXPECT_TRUE(
        hours.contains("Översikt över utlagd tjänstgöringstid. Summor inom parentes avser annan tid än "
                       "undervisning."));
    const QStringList minutes = texts_of(*ts.windows.printouts[1]);
    EXPECT_TRUE(minutes.contains("125"));
    EXPECT_TRUE(minutes.contains("(40)"));
    // In minutes the subject designation is padded with spaces.
    EXPECT_TRUE(minutes.contains("MA   "));
}

TEST_F(StaffReportTest, TheDutyTimesHeaderWrapsAndBlocksMoveToTheNextColumnAndPage) {
    Settings& s = ts.session.settings;
    // A school name long enough to wrap the header.
    s.school_name = QStringLiteral("Gymnasieskolan i den mycket långa och vidsträckta kommunens norra del");
    s.staff_only_mode = 1;
    Timetable& t = ts.session.timetable;
    // 60 staff with two subjects each fill more than one column and more than one page.
    for (int j = 1; j <= 60; ++j) {
        t.staff_signatures[j] = QStringLiteral("S%1").arg(j);
        for (int subject = 1; subject <= 2; ++subject) add_lesson(subject, j, 1, 60, QStringLiteral("2334"));
    }
    t.staff_count = 60;
    print_staff_duty_times(ts.session);
    const PrintRecord& record = *ts.windows.printouts[0];
    ASSERT_GE(record.pages, 2);
    const PrintedText* title = find_text(record, "Tjänstgöringstider lå 23/24");
    const PrintedText* school = find_text(record, s.school_name);
    // round(0.1 × 11906) = 1191, the left edge shared by the title, the explanation and the first
    // column.
    EXPECT_EQ(title->x, 1191);
    EXPECT_GT(title->y, school->y);
    // The explanation goes on at 0.1 W under the wrapped title, as the columns do.
    const PrintedText* explanation = find_text(record, "Översikt över utlagd tjänstgöringstid. ");
    ASSERT_TRUE(explanation);
    EXPECT_EQ(explanation->x, 1191);
    EXPECT_GT(explanation->y, title->y);
    EXPECT_TRUE(texts_of(record, 2).contains("    sida  2 "));
    // Columns start at 0.1, 0.39 and 0.68 of the page's width.
    QSet<int> column_x;
    for (const PrintedText& text : record.texts)
        if (text.page == 1 && text.text.startsWith("S") && text.text.size() <= 3) column_x << text.x;
    // 0.39 × 11906 rounds to 4643 and 0.68 × 11906 to 8096.
    EXPECT_EQ(column_x, (QSet<int>{1191, 4643, 8096}));
}

TEST_F(StaffReportTest, APrinterFailureAbandonsTheDocumentAndSaysWhy) {
    add_duty_lessons();
    ts.session.timetable.staff_conditions[1] = QStringLiteral("101111111111113");
    OverviewRow row;
    row.lesson = 1;
    ts.session.overview_list.rows = {row};
    ts.session.view.overview_list_kind = QStringLiteral("Alla lektioner");
    // The second print call of each printout fails.
    ts.windows.fail_at_print = 2;
    const struct {
        std::function<void()> print;
        QString text;
        QString title;
    } cases[] = {
        {[&] { print_overview_list(ts.session); }, "Fel vid utskrift.\r\nSkrivaren svarar inte.", "Utskrift av Översikten"},
        {[&] { print_staff_conditions(ts.session); }, "Skrivaren svarar inte.", "Skriv ut personalvillkor"},
        {[&] { print_staff_duty_times(ts.session); }, "Fel vid utskrift.\r\nSkrivaren svarar inte.",
         "Utskrift av tjänstgöringstider"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title.toStdString());
        ts.dialogs.clear();
        // Yes answers each printout's first question so that printing begins.
        ts.dialogs.answers = {Answer::Yes};
        c.print();
        EXPECT_TRUE(ts.windows.printouts.last()->aborted);
        ASSERT_EQ(ts.dialogs.messages().size(), 1);
        // The conditions printout shows the printer's reply alone, without the general opening.
        EXPECT_EQ(ts.dialogs.messages()[0].text, c.text);
        EXPECT_EQ(ts.dialogs.messages()[0].title, c.title);
        EXPECT_EQ(ts.dialogs.messages()[0].icon, MessageIcon::Exclamation);
    }
}

TEST_F(StaffReportTest, TheReportsPrintToPdfFiles) {
    QTemporaryDir dir;
    const QString folder = qEnvironmentVariable("PLANORA_SCREENSHOTS").isEmpty()
                               ? dir.path()
                               : qEnvironmentVariable("PLANORA_SCREENSHOTS");
    QString path;
    // Each printer opened writes a PDF to path, which the loop sets before each report.
    ts.windows.on_open_printer = [&path](const QString&, const QString&) -> std::unique_ptr<PageSurface> {
        auto writer = std::make_shared<QPdfWriter>(path);
        return std::make_unique<PainterPageSurface>(*writer, writer);
    };
    add_duty_lessons();
    add_lesson(3, 2, 1, 40, QStringLiteral("2334"));
    ts.session.timetable.staff_conditions[1] = QStringLiteral("101111111111113");
    ts.session.timetable.staff_conditions[2] = QStringLiteral("010111111111115");
    // Lesson 1 gets a second staff member, so its overview line lists two signatures.
    ts.session.timetable.lesson_staff[1] = QStringLiteral("001X002X");
    OverviewRow row;
    row.lesson = 1;
    row.texts = {"1", "1A", "AA", "60", "Mån 8.00", ""};
    ts.session.overview_list.rows = {row};
    ts.session.view.overview_list_kind = QStringLiteral("Alla lektioner");
    const struct {
        const char* file;
        std::function<void()> print;
        QStringList expected;
    } reports[] = {
        {"staff_week_duty.pdf",
         [&] { print_staff_week_duty(ts.session, *staff_week_duty(ts.session, false)); },
         {"Personals tjänstgöring vecka 2336", "Avvik. v2334-2336", "-115"}},
        {"overview_list.pdf", [&] { print_overview_list(ts.session); }, {"Alla lektioner", "AA BB", "Mån 8.00"}},
        {"staff_conditions.pdf",
         [&] { print_staff_conditions(ts.session); },
         {"Personalvillkor", "Arbetar antal dagar", "BB 1*MA"}},
        {"staff_duty_times.pdf",
         [&] { print_staff_duty_times(ts.session); },
         {"Tjänstgöringstider lå 23/24", "(0h40)", "+ (0h40) = 18h20"}},
    };
    for (const auto& report : reports) {
        SCOPED_TRACE(report.file);
        path = QDir(folder).filePath(report.file);
        ts.dialogs.answers = {Answer::Yes};
        report.print();
        // simplified joins line breaks and runs of spaces, so expected phrases match across the
        // PDF's layout.
        const QString text = pdf_text(path).simplified();
        for (const QString& expected : report.expected) EXPECT_TRUE(text.contains(expected)) << text.toStdString();
    }
}

}  // namespace
