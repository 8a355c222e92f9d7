#include "allocation/allocation_print_frame.h"
#include "allocation/allocation_printouts.h"
#include "allocation_fixture.h"
#include "platform/page_surface.h"

#include <QDateTime>
#include <QPdfWriter>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>

// The recording printer: a page of 11,906 × 16,838 twips; at 10 points a
// character is 60 twips wide and a line 200 twips high.
namespace {

constexpr int W = 11906;
constexpr int H = 16838;
constexpr int line = 200;

int at(double fraction, int size = W) { return static_cast<int>(std::nearbyint(fraction * size)); }

int ends_at(const PrintedText& printed) { return printed.x + static_cast<int>(printed.text.size() * 60); }

}  // namespace

struct AllocationPrintoutTest : AllocationFixture {
    AllocationPrintoutTest() {
        s.school_name = QStringLiteral("Ekskolan");
        s.school_year = QStringLiteral("lå 26/27");
        session.clock.set_fixed(QDateTime(QDate(2026, 3, 7), QTime(8, 0)));
    }

    void subject_row(const QString& subject, const QString& classes, const QString& planned, const QString& staff,
                     const QString& staffed, const QString& note = {}) {
        t.subject_posts.add_row(QStringList{"", subject, classes, planned, staff, "", staffed, note, classes, subject});
    }

    const PrintRecord& printed() {
        EXPECT_EQ(ts.windows.printouts.size(), 1);
        return *ts.windows.printouts.last();
    }
    // The first text printed that equals text (from the given occurrence on).
    PrintedText find(const QString& text, int occurrence = 0) {
        for (const PrintedText& printed : printed().texts)
            if (printed.text == text && occurrence-- == 0) return printed;
        ADD_FAILURE() << "not printed: " << text.toStdString();
        return {};
    }
    QStringList texts_on(int page) {
        QStringList texts;
        for (const PrintedText& printed : printed().page_texts(page)) texts << printed.text;
        return texts;
    }
};

TEST_F(AllocationPrintoutTest, FirstPageHeadingAndSubjectBlocks) {
    subject_row("MA", "7A", "120", "AB", "180");
    subject_row("SV", "7A", "90", "CD", "120");
    subject_row("SV", "7B", "90", "EF", "65");
    print_allocation_by_subject(session);

    const PrintRecord& record = printed();
    EXPECT_TRUE(record.ended);
    EXPECT_EQ(record.document_name, QStringLiteral("Utskrift av tjänstefördelning, ämnen"));
    const QList<PrintedText> page = record.page_texts(1);
    ASSERT_GE(page.size(), 4);
    EXPECT_EQ(page[0].text, QStringLiteral("Ekskolan"));
    EXPECT_EQ(page[0].y, at(0.03, H));
    EXPECT_EQ(page[0].font_size, 12);
    EXPECT_EQ(page[1].text, QStringLiteral("07-03-2026"));
    EXPECT_EQ(page[2].text, QStringLiteral("Tjänstefördelning lå 26/27"));
    EXPECT_EQ(page[2].font_size, 14);
    EXPECT_EQ(page[3].text, QStringLiteral("Ämnen"));
    for (const PrintedText& printed : page) {
        EXPECT_EQ(printed.font_name, QStringLiteral("Times New Roman"));
        EXPECT_FALSE(printed.bold);
    }

    // A subject's key shares its line with the first post; its staffed time
    // stands on the line below, and the next key one line further down.
    const PrintedText ma = find("MA");
    EXPECT_EQ(ma.x, at(0.10));
    EXPECT_EQ(ma.font_size, 10);
    EXPECT_EQ(find("7A").y, ma.y);
    EXPECT_EQ(find("7A").x, at(0.18));
    EXPECT_EQ(ends_at(find("120")), at(0.28));
    EXPECT_EQ(find("AB").x, at(0.30));
    EXPECT_EQ(ends_at(find("3h00")), at(0.65));
    EXPECT_EQ(find("3h").y, ma.y + line);
    EXPECT_EQ(find("3h").x, at(0.10));
    const PrintedText sv = find("SV");
    EXPECT_EQ(sv.y, ma.y + 2 * line);
    // Several posts: the staffed time beside the second post line.
    EXPECT_EQ(find("7B").y, sv.y + line);
    EXPECT_EQ(find("3h05").y, sv.y + line);
    EXPECT_EQ(find("3h05").x, at(0.10));
    EXPECT_EQ(find("Summa: 6h05").y, sv.y + 4 * line);
}

TEST_F(AllocationPrintoutTest, KindsDecideParenthesesAndTheOtherWorkTotal) {
    subject_row("MA", "7A", "60", "AB", "60");
    subject_row("MENT", "7A", "", "AB", "185");
    subject_row("RAST", "8A", "", "CD", "30");
    print_allocation_by_subject(session);
    EXPECT_EQ(ends_at(find("(3h05)")), at(0.65));  // the post of a subject that is not teaching
    EXPECT_EQ(find("(3h05)", 1).x, at(0.10));       // and the subject's staffed time
    EXPECT_EQ(ends_at(find("0h30")), at(0.65));    // working time: no parentheses
    EXPECT_EQ(find("0h30", 1).x, at(0.10));
    const PrintedText totals = find("Summa: 1h00");
    EXPECT_EQ(totals.x, at(0.10));
    EXPECT_EQ(find(" + (3h35) = 4h35").y, totals.y);
}

TEST_F(AllocationPrintoutTest, LongTextsAreCutOrWrappedIntoTheirColumns) {
    // 0.07 W is 833 twips: 13 characters at 60.
    subject_row("SAMHALLSKUNSKAP", "7A 7B 8A 9A 9B", "60", "AB CD EF GH IJ KL MN OP QR ST UV WX YZ ZZ", "60",
                "Ett halvt klassrum delas med grupperna 7A och 7B under hela läsåret.");
    subject_row("SV", "8A", "60", "AB", "60");
    print_allocation_by_subject(session);
    EXPECT_EQ(find("SAMHALLSKUNSK").x, at(0.10));
    EXPECT_EQ(find("7A 7B 8A 9A 9").x, at(0.18));
    // 0.26 W is 3,096 twips; the 41 characters are 2,460 wide and fit.
    EXPECT_EQ(find("AB CD EF GH IJ KL MN OP QR ST UV WX YZ ZZ").x, at(0.30));
    // 0.28 W is 3,334 twips (55 characters): the note breaks at a blank.
    const PrintedText first = find("Ett halvt klassrum delas med grupperna 7A och 7B under");
    const PrintedText second = find("hela läsåret.");
    EXPECT_EQ(first.x, at(0.67));
    EXPECT_EQ(second.x, at(0.67));
    EXPECT_EQ(second.y, first.y + line);
    EXPECT_EQ(find("8A").y, second.y + line + line);  // below the note, after the subject's empty line
}

TEST_F(AllocationPrintoutTest, WrappedColumnBreaksAtBlanksOrInsideAWord) {
    const struct {
        const char* text;
        double width;
        QStringList pieces;
    } cases[] = {
        {"AB CD", 0.26, {"AB CD"}},
        {"", 0.26, {""}},
        {"AAAA BBBB CCCC", 0.03, {"AAAA", "BBBB", "CCCC"}},  // 357 twips: 5 characters
        {"ABCDEFGHIJ", 0.03, {"ABCDE", "FGHIJ"}},            // no blank: broken inside the word
    };
    for (const auto& c : cases) {
        RecordingPageSurface printer;
        AllocationPrintFrame frame(printer, session, QStringLiteral("Ämnen, sida "));
        printer.set_current_y(1000);
        frame.print_wrapped_column(QString::fromUtf8(c.text), 0.30, c.width);
        QStringList pieces;
        for (const PrintedText& printed : printer.record().texts) {
            pieces << printed.text;
            EXPECT_EQ(printed.x, at(0.30));
        }
        if (QString::fromUtf8(c.text).isEmpty()) pieces << QString();
        EXPECT_EQ(pieces, c.pieces) << c.text;
        EXPECT_EQ(printer.current_y(), 1000 + static_cast<int>(c.pieces.size()) * line) << c.text;
    }
}

TEST_F(AllocationPrintoutTest, PageRulesAndContinuationPages) {
    // Each subject takes three lines: key and post, staffed time, empty line.
    for (int n = 1; n <= 40; ++n) subject_row(QStringLiteral("S%1").arg(n), "7A", "60", "AB", "60");
    print_allocation_by_subject(session);
    const PrintRecord& record = printed();
    ASSERT_EQ(record.pages, 2);
    const QList<PrintedText> second = record.page_texts(2);
    ASSERT_GE(second.size(), 3);
    EXPECT_EQ(second[0].text, QStringLiteral("Tjänstefördelning lå 26/27"));
    EXPECT_EQ(second[0].y, at(0.03, H));
    EXPECT_EQ(second[0].font_size, 10);
    EXPECT_EQ(second[1].text, QStringLiteral("Ämnen, sida  2"));
    // The first key on the new page follows the heading's empty line and its own.
    EXPECT_EQ(second[2].y, second[1].y + 3 * line);
    // The break came before a key whose position was below 0.85 H.
    int last_key_y = 0;
    for (const PrintedText& printed : record.page_texts(1))
        if (printed.text.startsWith(QLatin1Char('S')) && printed.x == at(0.10)) last_key_y = printed.y;
    EXPECT_LE(last_key_y, at(0.85, H) + 2 * line);
    EXPECT_TRUE(texts_on(2).contains(QStringLiteral("Summa: 40h00")));
}

TEST_F(AllocationPrintoutTest, ASubjectContinuedOnANewPageRepeatsItsKeyAndTheTotalsFollowTheLastPost) {
    for (int n = 1; n <= 80; ++n) subject_row("MA", QStringLiteral("K%1").arg(n), "60", "AB", "60");
    for (int n = 1; n <= 5; ++n) subject_row("SV", QStringLiteral("7%1").arg(n), "60", "AB", "60");
    print_allocation_by_subject(session);
    const PrintRecord& record = printed();
    ASSERT_GE(record.pages, 2);
    // Every page with MA's posts has its key on the line of its first post there.
    for (int page = 1; page <= record.pages; ++page) {
        const QList<PrintedText> texts = record.page_texts(page);
        const auto first_post = std::find_if(texts.begin(), texts.end(), [](const PrintedText& p) {
            return p.text.startsWith(QLatin1Char('K')) && p.x == at(0.18);
        });
        if (first_post == texts.end()) continue;
        const bool key = std::any_of(texts.begin(), texts.end(), [&](const PrintedText& p) {
            return p.text == QStringLiteral("MA") && p.x == at(0.10) && p.y == first_post->y;
        });
        EXPECT_TRUE(key) << "page " << page;
    }
    // The staffed time stands under the key on the page of the last post.
    const PrintedText staffed = find("80h");
    EXPECT_EQ(staffed.page, find("K80").page);
    EXPECT_EQ(staffed.page, find("MA", record.pages - 1).page);
    EXPECT_EQ(staffed.y, find("MA", record.pages - 1).y + line);
    // The totals come two lines under the last of SV's five posts, not over them.
    const PrintedText last_sv = find("75");
    const PrintedText totals = find("Summa: 85h00");
    EXPECT_EQ(totals.page, last_sv.page);
    EXPECT_EQ(totals.y, last_sv.y + 3 * line);
}

// Long notes near a page's end: each post stays on one page, and every
// page after the first begins with its heading and its number.
TEST_F(AllocationPrintoutTest, LongNotesKeepEachPostOnAPageWithItsHeading) {
    const QString note = QStringLiteral("lång anteckning ").repeated(34).trimmed();
    for (int n = 1; n <= 40; ++n) {
        subject_row("MA", QStringLiteral("K%1").arg(n), "60", "AB", "60", n % 4 == 0 ? note : QString());
        add_staff_post("AB", "MA", QStringLiteral("K%1").arg(n), "60", n % 4 == 0 ? note : QString());
    }
    const struct {
        void (*print)(Session&);
        const char* label;
    } printouts[] = {{print_allocation_by_subject, "Ämnen, sida  %1"}, {print_allocation_by_staff, "Personal, sida  %1"}};
    for (const auto& printout : printouts) {
        SCOPED_TRACE(printout.label);
        ts.windows.printouts.clear();
        printout.print(session);
        const PrintRecord& record = printed();
        ASSERT_GE(record.pages, 2);
        for (int page = 2; page <= record.pages; ++page) {
            const QList<PrintedText> texts = record.page_texts(page);
            ASSERT_GE(texts.size(), 2) << page;
            EXPECT_EQ(texts[0].text, "Tjänstefördelning lå 26/27") << page;
            EXPECT_EQ(texts[1].text, QString::fromUtf8(printout.label).arg(page)) << page;
        }
        for (const PrintedText& text : record.texts) EXPECT_LE(text.y, at(0.94, H)) << text.text.toStdString();
    }
}

TEST_F(AllocationPrintoutTest, NothingToPrintAndPrinterFailures) {
    print_allocation_by_subject(session);
    print_allocation_by_staff(session);
    EXPECT_TRUE(ts.windows.printouts.isEmpty());
    ASSERT_EQ(ts.dialogs.messages().size(), 2);
    EXPECT_EQ(ts.dialogs.messages()[0].text, QStringLiteral("Det finns inga ämnesposter att skriva ut."));
    EXPECT_EQ(ts.dialogs.messages()[0].title, QStringLiteral("Utskrift av tjänstefördelning, ämnen"));
    EXPECT_EQ(ts.dialogs.messages()[1].title, QStringLiteral("Utskrift av tjänstefördelning, personal"));

    ts.dialogs.clear();
    subject_row("MA", "7A", "60", "AB", "60");
    ts.windows.fail_at_print = 6;
    print_allocation_by_subject(session);
    ASSERT_EQ(ts.dialogs.messages().size(), 1);
    EXPECT_EQ(ts.dialogs.messages()[0].text, QStringLiteral("Fel vid utskrift.\r\nSkrivaren svarar inte."));
    EXPECT_EQ(ts.dialogs.messages()[0].title, QStringLiteral("Utskrift av tjänstefördelning, ämnen"));
    EXPECT_EQ(ts.dialogs.messages()[0].icon, MessageIcon::Exclamation);
    EXPECT_TRUE(printed().texts.isEmpty());  // the abandoned pages are discarded
    EXPECT_EQ(printed().abandoned_documents, 1);
    EXPECT_FALSE(printed().ended);

    ts.dialogs.clear();
    ts.windows.printer_fails = true;
    print_allocation_by_subject(session);
    ASSERT_EQ(ts.dialogs.messages().size(), 1);
    EXPECT_EQ(ts.dialogs.messages()[0].text, QStringLiteral("Fel vid utskrift.\r\nSkrivaren kunde inte öppnas."));
}

TEST_F(AllocationPrintoutTest, StaffMembersWithTheirSummaryLines) {
    add_staff_post("AB", "MA", "7A", "60");
    add_staff_post("AB", "SV", "7B", "90");
    add_staff_post("CD", "MA", "8A", "1200");
    add_staff_post("CD", "MENT", "8A", "60", "Mentorstid");
    add_staff_post("EF", "RAST", "7A", "60");
    t.staff_names[1] = QStringLiteral("Berg, Anna");
    add_detail("AB", "100", "Klassföreståndare 7A, 7B och 8A med mentorskap");
    print_allocation_by_staff(session);

    // Two empty lines before the first name: no summary yet, and the one before every name.
    const PrintedText title = find("Personal");
    const PrintedText name = find("Berg");
    EXPECT_EQ(name.y, title.y + 280 + 2 * line);
    EXPECT_EQ(name.x, at(0.10));
    EXPECT_EQ(find("MA").y, name.y);
    EXPECT_EQ(find("MA").x, at(0.32));
    EXPECT_EQ(find("7A").x, at(0.42));
    EXPECT_EQ(ends_at(find("60")), at(0.54));
    // The signature line is not cut and shares its line with the second post.
    const PrintedText signature = find("AB  Klassföreståndare 7A, 7B och 8A med mentorskap");
    EXPECT_EQ(signature.y, name.y + line);
    EXPECT_EQ(find("SV").y, signature.y);

    // Teaching only.
    const PrintedText summa = find("Summa:");
    EXPECT_EQ(summa.x, at(0.32));
    EXPECT_EQ(summa.y, signature.y + line);
    EXPECT_EQ(ends_at(find(" 150")), at(0.54));
    EXPECT_EQ(ends_at(find("2h30")), at(0.70));
    // Teaching and other work.
    EXPECT_EQ(ends_at(find(" 1200")), at(0.54));
    const PrintedText plus = find(" + ");
    EXPECT_EQ(plus.x, ends_at(find(" 1200")));
    EXPECT_EQ(find("(60)", 1).x, plus.x + 180);
    EXPECT_EQ(find(" = 1260").y, plus.y);
    EXPECT_EQ(ends_at(find("20h00")), at(0.70));
    EXPECT_EQ(find(" = 21h00").y, plus.y);
    EXPECT_EQ(ends_at(find("(60)")), at(0.54));  // the post of a subject that is not teaching
    EXPECT_EQ(find("Mentorstid").x, at(0.56));
    // Other work only; a member without a detail row.
    EXPECT_EQ(find("EF  ").x, at(0.10));
    EXPECT_EQ(ends_at(find("(60)", 3)), at(0.54));
    EXPECT_EQ(ends_at(find("(1h00)", 1)), at(0.70));
    // Totals after one empty line.
    const PrintedText totals = find("Summa: 22h30");
    EXPECT_EQ(find(" + (2h00) = 24h30").y, totals.y);
    EXPECT_EQ(totals.y, find("(1h00)", 1).y + 2 * line);
}

TEST_F(AllocationPrintoutTest, AMemberWithNoMinutesGetsAnEmptyLineForASummary) {
    add_staff_post("AB", "MA", "7A", "0");
    add_staff_post("CD", "MA", "7B", "60");
    print_allocation_by_staff(session);
    EXPECT_EQ(std::count_if(printed().texts.begin(), printed().texts.end(),
                            [](const PrintedText& p) { return p.text == QStringLiteral("Summa:"); }),
              1);
    // The empty line printed for AB's summary falls on AB's signature line.
    EXPECT_EQ(find("CD  ").y, find("AB  ").y + 3 * line);
    // 40 members of two lines and a summary each run onto a second page.
    ts.windows.printouts.clear();
    t.staff_posts.clear_posts();
    for (int n = 1; n <= 60; ++n) add_staff_post(QStringLiteral("S%1").arg(n), "MA", "7A", "60");
    print_allocation_by_staff(session);
    const QList<PrintedText> second = printed().page_texts(2);
    ASSERT_GE(second.size(), 2);
    EXPECT_EQ(second[1].text, QStringLiteral("Personal, sida  2"));
}

TEST_F(AllocationPrintoutTest, BothPrintoutsOnAPdfPrinter) {
    // A windows seam whose printer writes a PDF file.
    struct PdfWindows : ScriptedWindows {
        QString path;
        std::unique_ptr<PageSurface> open_printer(const QString&, const QString&) override {
            auto writer = std::make_shared<QPdfWriter>(path);
            return std::make_unique<PainterPageSurface>(*writer, writer);
        }
    };
    QTemporaryDir folder;
    PdfWindows windows;
    Session pdf_session{ts.dialogs, windows, ts.exit, ts.clipboard};
    pdf_session.timetable = t;
    pdf_session.settings = s;
    pdf_session.settings.school_name = QStringLiteral("Ekskolan");
    pdf_session.settings.school_year = QStringLiteral("lå 26/27");
    pdf_session.timetable.staff_names[1] = QStringLiteral("Anna Berg");
    subject_row("MA", "7A", "120", "AB", "180");
    for (const char* key : {"8A", "8B", "8C", "8D"}) subject_row("SV", key, "60", "AB", "60");
    add_staff_post("AB", "MA", "7A", "180");
    pdf_session.timetable.subject_posts = t.subject_posts;
    pdf_session.timetable.staff_posts = t.staff_posts;

    const auto read_back = [](const QString& path) {
        QProcess pdftotext;
        pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
        pdftotext.waitForFinished(30000);
        return QString::fromUtf8(pdftotext.readAllStandardOutput());
    };
    windows.path = folder.filePath(QStringLiteral("amnen.pdf"));
    print_allocation_by_subject(pdf_session);
    const QString subjects = read_back(windows.path);
    EXPECT_TRUE(subjects.contains(QStringLiteral("Tjänstefördelning lå 26/27"))) << subjects.toStdString();
    EXPECT_TRUE(subjects.contains(QStringLiteral("Ämnen")));
    EXPECT_TRUE(subjects.contains(QStringLiteral("3h00")));
    // The totals stand on a line of their own, below SV's four posts.
    const QStringList lines = subjects.split(u'\n');
    const auto line_of = [&](const QString& text) {
        for (int i = 0; i < lines.size(); ++i)
            if (lines[i].contains(text)) return i;
        return -1;
    };
    const int totals = line_of(QStringLiteral("Summa: 7h00"));
    ASSERT_GE(totals, 0) << subjects.toStdString();
    EXPECT_GT(totals, line_of(QStringLiteral("8D")));
    EXPECT_FALSE(lines[totals].contains(QStringLiteral("8")));

    windows.path = folder.filePath(QStringLiteral("personal.pdf"));
    print_allocation_by_staff(pdf_session);
    const QString staff = read_back(windows.path);
    EXPECT_TRUE(staff.contains(QStringLiteral("Anna Berg"))) << staff.toStdString();
    EXPECT_TRUE(staff.contains(QStringLiteral("Summa:")));
    EXPECT_TRUE(staff.contains(QStringLiteral("Summa: 3h00")));
    EXPECT_TRUE(ts.dialogs.messages().isEmpty());
}
