#include "output/text_fitting.h"

#include "model/settings.h"
#include "output/note_list.h"
#include "platform/page_surface.h"

#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A recording surface 10,000 twips wide with characters 60 twips wide: the
// printer's columns keep 20 twips free.
RecordingPageSurface measurer() {
    RecordingPageSurface surface;
    surface.width = 10000;
    surface.set_font_size(10);
    return surface;
}

// Characters 10 units wide; counts how often it measures.
struct CountingMeasurer : TextMeasurer {
    mutable int calls = 0;
    int text_width(const QString& text) const override {
        ++calls;
        return 10 * static_cast<int>(text.size());
    }
    int line_height() const override { return 10; }
    int page_width() const override { return 10000; }
};

QString with_crlf(const char* text) { return QString::fromUtf8(text).replace(QStringLiteral("\n"), QStringLiteral("\r\n")); }

}  // namespace

TEST(Hyphenation, TheFirstMatchingEntryBreaksTheTextInItsOwnLetters) {
    Settings settings;
    const char* const entries[] = {"ENGELSKA", "SVENSKA//LITTERATUR", "MATE//MATIK", "MATEM//ATIK"};
    for (const char* entry : entries) settings.hyphenations[size_t(++settings.hyphenation_count)] = entry;
    const struct {
        const char* text;
        const char* result;
    } cases[] = {
        {"Svenska litteratur", "Svenska\nlitteratur"},
        {"svenska,litteratur", "svenska\nlitteratur"},
        {"Svenskalitteratur", "Svenska- litteratur"},
        {"Matematik", "Mate- matik"},  // the first of two matching entries
        {"Engelska", "Engelska"},      // an entry without "//" is passed over
        {"Svenska  litteratur", "Svenska  litteratur"},
        {"Svenska", "Svenska"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(apply_hyphenation(settings, QString::fromUtf8(c.text)), with_crlf(c.result)) << c.text;
    EXPECT_EQ(apply_hyphenation(Settings{}, QStringLiteral("Matematik")), "Matematik");
}

TEST(Hyphenation, SlashesBecomeLineBreaks) {
    EXPECT_EQ(slashes_to_line_breaks(QStringLiteral("a//b//c")), with_crlf("a\nb\nc"));
    EXPECT_EQ(slashes_to_line_breaks(QStringLiteral("a///b")), with_crlf("a\n/b"));
    EXPECT_EQ(slashes_to_line_breaks(QStringLiteral("a/b")), "a/b");
}

TEST(FitText, CutsFromTheEndUntilTheTextFits) {
    const RecordingPageSurface printer = measurer();
    const struct {
        const char* text;
        double share;
        const char* fitted;
    } cases[] = {
        {"", 0.07, ""},
        {"MATEMATIK", 0.07, "MATEMATIK"},     // 540 of 700 twips
        {"MATEMATIKEN", 0.06, "MATEMATIKE"},  // 600 of 600 fits exactly
        {"SVENSKA", 0.001, ""},
        {"SVENSKA", 0, ""},
        {"SVENSKA", -0.5, ""},
    };
    for (const auto& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        const QString fitted = QString::fromUtf8(c.fitted);
        EXPECT_EQ(fit_text_to_printer_share(printer, text, c.share), fitted) << c.text << " " << c.share;
        const double width = c.share * printer.page_width();
        EXPECT_EQ(fit_text_to_printer_width(printer, text, width), fitted) << c.text << " " << width;
        EXPECT_EQ(fit_text_to_pdf_width(printer, text, width), fitted) << c.text << " " << width;
        EXPECT_EQ(fit_text_to_preview_width(printer, text, width), fitted) << c.text << " " << width;
    }
}

TEST(WrapText, GivesTheFirstLineThatFitsAndTheRest) {
    const RecordingPageSurface surface = measurer();
    const struct {
        const char* text;
        int width;
        const char* first;
        const char* rest;
        bool pdf = false;
    } cases[] = {
        {"", 600, "", ""},
        {"   ", 600, "", ""},
        {"MATEMATIK", 560, "MATEMATIK", ""},            // 540 within 560 less 20
        {"MATEMATIK", 559, "MATEMAT", "IK"},            // 8 fit: a hard cut one shorter
        {"Svenska och engelska", 800, "Svenska och", "engelska"},
        {"Sv och engelska", 440, "Sv och", "engelska"},  // "Sv och " fits: cut at its blank
        {"  Svenska  ", 600, "Svenska", ""},
        {"Matte\nSvenska", 600, "Matte", "Svenska"},
        {"Svenska och engelska\nMatte", 800, "Svenska och", "engelska\nMatte"},
        {"Svenska och\nMatte", 500, "Svenska", "och\nMatte"},
        {"Svenska\nMatte", 300, "Sve", "nska\nMatte"},
        {"Svenska  \nMatte", 520, "Svenska", "Matte"},  // nothing left of the first paragraph
        {"", 600, "", "", true},
        {"  Sv", 600, "  Sv", "", true},               // a line that fits keeps its blanks
        {"ABCDE", 301, "ABC", "DE", true},             // 300 is wider than 301 less 1.26
        {"ABCDE", 302, "ABCDE", "", true},
        {"  Svenska och  engelska  ", 900, "Svenska och", "engelska", true},
        {"   ", 600, "   ", "", true},
    };
    for (const auto& c : cases) {
        const QString text = with_crlf(c.text);
        const SplitResult split = c.pdf ? wrap_text_for_pdf(surface, text, c.width) : wrap_text_for_printer(surface, text, c.width);
        EXPECT_EQ(split.split_first, with_crlf(c.first)) << c.text << " " << c.width;
        EXPECT_EQ(split.split_rest, with_crlf(c.rest)) << c.text << " " << c.width;
    }
}

TEST(WrapText, WrappingAgainAndAgainEndsInAColumnNarrowerThanACharacter) {
    const RecordingPageSurface surface = measurer();
    const QString text = with_crlf("ABC DE\nF");
    for (const bool pdf : {false, true}) {
        for (const int width : {-100, 0, 30}) {
            QStringList lines;
            QString rest = text;
            while (!rest.isEmpty() && lines.size() <= text.size()) {
                const SplitResult split = pdf ? wrap_text_for_pdf(surface, rest, width) : wrap_text_for_printer(surface, rest, width);
                lines.append(split.split_first);
                rest = split.split_rest;
            }
            EXPECT_EQ(lines, QStringList({"A", "B", "C", "D", "E", "F"})) << pdf << " " << width;
        }
    }
}

TEST(FitText, ATextCutToAShareFitsOnTheRealPrinter) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("delad.pdf"));
    const double share = 0.25;
    const QString text = QStringLiteral("Svenska litteratur och engelska för årskurs nio");
    QString fitted;
    {
        auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(path);
        PainterPageSurface surface(*printer, printer);
        surface.set_font_name(QStringLiteral("Arial"));
        surface.set_font_size(12);
        fitted = fit_text_to_printer_share(surface, text, share);
        ASSERT_FALSE(fitted.isEmpty());
        ASSERT_LT(fitted.size(), text.size());
        EXPECT_LE(surface.text_width(fitted), share * surface.page_width());
        EXPECT_GT(surface.text_width(text.left(fitted.size() + 1)), share * surface.page_width());
        surface.print(fitted);
        ASSERT_TRUE(surface.end_document());
    }
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
    ASSERT_TRUE(pdftotext.waitForFinished(30000));
    EXPECT_EQ(QString::fromUtf8(pdftotext.readAllStandardOutput()).trimmed(), fitted.trimmed());
}

// A text as long as a lesson note may be is fitted and wrapped with a few
// measurements, not one for each character, so that a box with it does not
// hold a printout or an export up for minutes; what fits is what fitted before.
TEST(TextFitting, ALongTextIsMeasuredAFewTimes) {
    QString text;
    while (text.size() < 30000) text += QStringLiteral("Prov i kapitel sju ");
    const CountingMeasurer measurer;

    EXPECT_EQ(fit_text_to_width(measurer, text, 1005), text.left(100));
    EXPECT_EQ(wrap_text_for_pdf(measurer, text, 1002).split_first.size(), 99);
    BoxTextLines box;
    box.line_count = 3;
    box.line_widths = {0, 1000, 1000, 1000};
    wrap_into_box_lines(measurer, box, text);
    EXPECT_EQ(box.line(1), QStringLiteral("Prov i kapitel sju Prov i kapitel sju Prov i kapitel sju Prov i kapitel sju "
                                          "Prov i kapitel sju Prov"));
    EXPECT_LT(measurer.calls, 200);
}

// A note as long as a text box holds is measured a few times a line, not once
// for each of its characters, so that a page with it is not held up for
// minutes; its lines break after the last word that fits, as a short note's do.
TEST(NoteLines, ALongNoteIsWrappedWithAFewMeasurementsALine) {
    QString note;
    while (note.size() < 30000) note += QStringLiteral("Prov i kapitel sju ");
    note += QStringLiteral("slut//efter");
    const CountingMeasurer measurer;
    const std::vector<QString> lines = wrap_note_lines(measurer, note, 1000);
    ASSERT_GT(lines.size(), 300u);
    EXPECT_LT(measurer.calls, 40 * static_cast<int>(lines.size()));
    EXPECT_EQ(lines[0], QStringLiteral("Prov i kapitel sju Prov i kapitel sju Prov i kapitel sju Prov i kapitel sju Prov i "
                                       "kapitel sju Prov"));
    for (const QString& line : lines) EXPECT_LE(line.size(), 100);
    EXPECT_EQ(lines.back(), QStringLiteral("efter"));
}
