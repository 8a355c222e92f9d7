/*
 * Tests print_overviews_on mostly against a RecordingPageSurface, which records pages, texts and
 * shapes. One test prints a real printer document and reads the PDF back. PrintedOverview fixes
 * the clock, the working folder and the heading settings, and adds one MA lesson with the note
 * "Prov" for class 7a. print() runs a printout on the fixture's own page. Other tests pass fresh
 * surfaces, so a changed setting can be printed again without earlier records mixing in. The
 * checks cover page counts and orientation, the busy flag, the heading layout, line widths, sheet
 * breaks for notes, note wrapping, and failures that abandon the document.
 */
#include "compressed/overview_commands.h"

#include "overview_fixture.h"
#include "settings/printer_choice_dialog.h"
#include "support/pdf_tools.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>

namespace {

struct PrintedOverview : OverviewFixture {
    // page is the surface that print() and page_texts() use. folder is removed with the fixture
    // and serves as the working folder where the logo is looked up.
    RecordingPageSurface page;
    QTemporaryDir folder;

    PrintedOverview() {
        // A fixed clock makes the printed date "13-12-2026" in SheetHeading.
        session.clock.set_fixed(QDateTime(QDate(2026, 12, 13), QTime(10, 0)));
        session.working_folder = folder.path();
        settings.school_name = QStringLiteral("Skolan");
        // The year, the date and the logo are cleared so the heading holds only the school name
        // and the title unless a test sets them.
        settings.school_year.clear();
        settings.print_date = 0;
        settings.logo_file.clear();
        add(MA, 1, at(8, 0), 60, code(1), code(1), code(1), QStringLiteral("Prov"));
        // Entered in lower case; the printout shows it as "7A".
        session.export_dialog.selection_edits[row_classes] = QStringLiteral("7a");
    }

    // Returns a reference into page, so it reflects every printout run on that same surface.
    const PrintRecord& print() {
        print_overviews_on(session, page);
        return page.record();
    }
    QStringList page_texts(int n) const {
        QStringList texts;
        for (const PrintedText& text : page.record().page_texts(n)) texts.append(text.text);
        return texts;
    }
    // Returns the first recorded text equal to text, or nullptr if there is none. The pointer
    // refers to the record's own list.
    const PrintedText* find(const QString& text) const {
        for (const PrintedText& printed : page.record().texts)
            if (printed.text == text) return &printed;
        return nullptr;
    }
};

TEST_F(PrintedOverview, OneLandscapeDocumentGivenBackInPortrait) {
    QList<bool> busy;
    // Records each busy call. One printout must switch busy on once and off once.
    session.main_window.set_busy = [&busy](bool on) { busy.append(on); };
    session.export_dialog.selection_edits[row_staff] = QStringLiteral("ab,cd");
    const PrintRecord& record = print();
    EXPECT_TRUE(record.ended);
    EXPECT_EQ(record.pages, 2);  // the class sheet, then the staff sheet
    // The document is laid out landscape, but the surface is left in portrait after printing.
    EXPECT_EQ(page.orientation(), PageOrientation::portrait);
    EXPECT_EQ(busy, (QList<bool>{true, false}));
    const QStringList first = page_texts(1);
    // The school name and the title are printed with a trailing space.
    EXPECT_EQ(first.mid(0, 2), (QStringList{"Skolan ", "Översikt "}));
    for (const char* text : {"MA", "A1", "8.00", "1)", "7A", "1h00", "Måndag", "1) 8.00- 9.00  Prov"})
        EXPECT_TRUE(first.contains(QString::fromUtf8(text))) << text;
    EXPECT_TRUE(page_texts(2).contains(QStringLiteral("AB")));
    EXPECT_TRUE(page_texts(2).contains(QStringLiteral("CD")));
    // The title starts at 0.35 W on the heading's line, in 12 points bold.
    const PrintedText* title = find(QStringLiteral("Översikt "));
    // 5893 is 0.35 × 16838, the landscape width, truncated.
    EXPECT_EQ(title->x, 5893);
    EXPECT_TRUE(title->bold);
    EXPECT_EQ(title->font_size, 12);

    // Printing again starts with its heading on its first page.
    RecordingPageSurface again;
    // A fresh surface again gets two pages, and nothing from the previous printout comes before
    // its heading.
    print_overviews_on(session, again);
    EXPECT_EQ(again.record().pages, 2);
    EXPECT_EQ(again.record().page_texts(1).first().text, QStringLiteral("Skolan "));
}

TEST_F(PrintedOverview, ACancelLeftFromBeforeStopsNeitherThePrintoutNorThePreview) {
    // "Stäng", or "Avbryt" while nothing runs, leaves the cancel set.
    session.cancel_flag = true;
    // Only classes are chosen in the fixture, so a single sheet is printed even though the cancel
    // flag is set.
    EXPECT_EQ(print().pages, 1);
    session.cancel_flag = true;
    EXPECT_TRUE(make_overview_preview(session, 800, 600).has_value());
}

TEST_F(PrintedOverview, LineWidths) {
    const struct {
        int setting, thin, thick;
    } cases[] = {{4, 4, 6}, {3, 3, 5}, {2, 2, 4}, {5, 5, 8}};
    for (const auto& c : cases) {
        settings.line_width = static_cast<int16_t>(c.setting);
        RecordingPageSurface surface;
        print_overviews_on(session, surface);
        QList<int> boxes, verticals, horizontals;
        for (const PrintedShape& shape : surface.record().shapes) {
            if (shape.kind == ShapeKind::rectangle) boxes.append(shape.line_width);
            if (shape.kind != ShapeKind::line) continue;
            (shape.x1 == shape.x2 ? verticals : horizontals).append(shape.line_width);
        }
        // The single lesson gives the one rectangle. Every vertical line is thick, and the
        // horizontals run thick, thin, thick.
        EXPECT_EQ(boxes, QList<int>{c.thin}) << c.setting;
        EXPECT_EQ(verticals, QList<int>(7, c.thick)) << c.setting;
        EXPECT_EQ(horizontals, (QList<int>{c.thick, c.thin, c.thick})) << c.setting;
    }
}

TEST_F(PrintedOverview, SheetHeading) {
    // School year and date: the year at 0.9 W, the date below it in 8 points.
    settings.school_year = QStringLiteral("lå 26/27");
    settings.print_date = 1;
    print();
    const PrintedText* date = find(QStringLiteral("13-12-2026"));
    ASSERT_NE(date, nullptr);
    EXPECT_EQ(date->font_size, 8);
    // 15154 is 0.9 × 16838, truncated. The year stands at the same x, with the date below it at y
    // 536.
    EXPECT_EQ(date->x, 15154);
    EXPECT_EQ(date->y, 536);
    EXPECT_EQ(find(QStringLiteral("lå 26/27"))->x, 15154);

    // Without a school year the date stands on the heading's line; a wide
    // school name pushes the title right after it.
    settings.school_year.clear();
    settings.school_name = QString(80, u'S');
    RecordingPageSurface wide;
    print_overviews_on(session, wide);
    const QList<PrintedText> texts = wide.record().page_texts(1);
    EXPECT_EQ(texts[1].text, QStringLiteral("Översikt "));
    // The title follows the name's 80 S's plus its trailing space, at 72 twips a character on the
    // recording page.
    EXPECT_EQ(texts[1].x, texts[0].x + 81 * 72);
    for (const PrintedText& text : texts)
        if (text.text == QStringLiteral("13-12-2026")) {
            // Without a school year, the date moves up to y 214.
            EXPECT_EQ(text.y, 214);
        }

    // A name too long for the line gives way to the title, which ends before
    // the school year; a school year too long for its corner is cut at the page's edge.
    settings.school_name = QString(300, u'S');
    settings.school_year = QString(40, u'L');
    RecordingPageSurface crowded;
    print_overviews_on(session, crowded);
    const QList<PrintedText> heading = crowded.record().page_texts(1);
    const int W = crowded.height;  // the landscape sheet's width
    ASSERT_GE(heading.size(), 3);
    EXPECT_TRUE(heading[0].text.startsWith(QStringLiteral("SSS")));
    EXPECT_EQ(heading[1].text, QStringLiteral("Översikt "));
    EXPECT_LE(heading[0].x + heading[0].text.size() * 72, heading[1].x);
    // The title must end before 0.88 W, leaving the corner to the school year.
    EXPECT_LE(heading[1].x + heading[1].text.size() * 72, 0.88 * W);
    EXPECT_TRUE(heading[2].text.startsWith(QStringLiteral("LLL")));
    EXPECT_LE(heading[2].x + heading[2].text.size() * 72, W);
    settings.school_year.clear();

    // A logo instead of the school name, loaded for every sheet.
    QImage logo(40, 20, QImage::Format_RGB32);
    logo.fill(Qt::red);
    // The logo is saved in the working folder, so the relative file name in logo_file is found
    // there.
    ASSERT_TRUE(logo.save(folder.filePath(QStringLiteral("logo.png"))));
    settings.logo_file = QStringLiteral("logo.png");
    RecordingPageSurface with_logo;
    print_overviews_on(session, with_logo);
    EXPECT_EQ(with_logo.record().page_texts(1).first().text, QStringLiteral("Översikt "));
    const PrintedShape picture = with_logo.record().shapes.first();
    EXPECT_EQ(picture.kind, ShapeKind::picture);
    // 1191 is 2 × 0.05 × 11906, rounded, where 11906 is the landscape height.
    EXPECT_EQ(picture.x2 - picture.x1, 1191);  // 0.05 H × 2
    EXPECT_EQ(picture.y2 - picture.y1, 655);
}

TEST_F(PrintedOverview, NotesListBreaksItsSheets) {
    // 18 classes fill the sheet: the notes always start a new one.
    QString classes;
    for (int j = 1; j <= 18; ++j) classes += QStringLiteral("K%1\r\n").arg(j);
    lists(classes, "AB\r\n", "A1\r\n");
    session.export_dialog.selection_edits[row_classes] = QStringLiteral("ALLA");
    print();
    // 18 classes fill the first sheet, so the single note goes to a second sheet with its own
    // heading and "sida 2" in the title.
    EXPECT_EQ(page.record().pages, 2);
    EXPECT_EQ(page_texts(2), (QStringList{"Skolan ", "Översikt  sida 2", "1) 8.00- 9.00  Prov"}));

    // A long list runs past 0.95 H onto a further sheet.
    t.lesson_count = 0;
    for (int i = 1; i <= 60; ++i) add(MA, 1 + i % 5, at(8, 0), 130, code(1), {}, {}, QStringLiteral("Not %1").arg(i));
    session.export_dialog.selection_edits[row_classes] = QStringLiteral("K1");
    RecordingPageSurface surface;
    print_overviews_on(session, surface);
    EXPECT_EQ(surface.record().pages, 2);
    const QList<PrintedText> second = surface.record().page_texts(2);
    EXPECT_EQ(second[1].text, QStringLiteral("Översikt  sida 2"));
    EXPECT_EQ(second.last().text, QStringLiteral("60) Not 60"));
    // No text may start lower than 0.95 × 11906 plus 160 twips.
    for (const PrintedText& text : surface.record().texts) EXPECT_LE(text.y, 0.95 * 11906 + 160);
}

// A note wider than the page is wrapped into lines that fit it, none lost.
TEST_F(PrintedOverview, ALongNoteIsWrappedToThePage) {
    QString long_note;
    for (int word = 1; word < 100; ++word) long_note += QStringLiteral("Ord%1 ").arg(word);
    t.lesson_count = 0;
    add(MA, 1, at(8, 0), 60, code(1), code(1), code(1), long_note + QStringLiteral("SLUTET"));
    print();
    QStringList lines;
    for (const PrintedText& text : page.record().texts) {
        // Collection starts at the text beginning with "1) ". Every later text is kept too, so the
        // wrapped lines of the note are included.
        if (text.text.startsWith(QStringLiteral("1) ")) || !lines.isEmpty()) lines << text.text;
        // 8 points: 48 twips a character on the recording page.
        if (!lines.isEmpty()) {
            // Each collected line must end within the 16838 width.
            EXPECT_LE(text.x + static_cast<int>(text.text.size()) * 48, 16838) << text.text.toStdString();
        }
    }
    ASSERT_GE(lines.size(), 2);
    // The last line ends with the final word, so nothing of the note was dropped.
    EXPECT_TRUE(lines.last().endsWith(QStringLiteral("SLUTET")));
}

TEST_F(PrintedOverview, FailuresAbandonTheDocument) {
    // Nothing chosen, and no entities at all.
    session.export_dialog.selection_edits[row_classes].clear();
    print();
    EXPECT_EQ(ts.dialogs.messages().last().text, QStringLiteral("Välj klasser osv för export."));
    EXPECT_EQ(ts.dialogs.messages().last().title, QStringLiteral("Skriv ut/exportera översikt"));
    // An empty selection shows the message before any page is started.
    EXPECT_EQ(page.record().pages, 0);

    // A missing logo.
    session.export_dialog.selection_edits[row_classes] = QStringLiteral("7A");
    settings.logo_file = QStringLiteral("saknas.jpg");
    print();
    EXPECT_EQ(ts.dialogs.messages().last().text,
              QStringLiteral("Hittar inte logotypen saknas.jpg som angivits i Planora.ini/Utskrifter. Placera "
                             "bildfilen på angiven plats eller ändra sökvägen. Töm rutan 'Filnamn på logo' om ingen "
                             "logotype önskas."));
    EXPECT_EQ(ts.dialogs.messages().last().title, QStringLiteral("Skriv ut översikt"));
    // A missing logo abandons the document instead of ending it, and the surface is still given
    // back in portrait.
    EXPECT_EQ(page.record().abandoned_documents, 1);
    EXPECT_FALSE(page.record().ended);
    EXPECT_EQ(page.orientation(), PageOrientation::portrait);

    // A failure of the surface itself.
    settings.logo_file.clear();
    RecordingPageSurface failing;
    // The surface fails at its fifth print call. This yields the printer error message and again
    // an abandoned document.
    failing.fail_at_print = 5;
    print_overviews_on(session, failing);
    EXPECT_EQ(ts.dialogs.messages().last().text, QStringLiteral("Fel vid utskrift.\r\nSkrivaren svarar inte."));
    EXPECT_EQ(failing.record().abandoned_documents, 1);
    EXPECT_FALSE(failing.record().ended);
    EXPECT_EQ(failing.orientation(), PageOrientation::portrait);

    // No class, staff member or room: nothing at all.
    const int shown = static_cast<int>(ts.dialogs.shown.size());
    t.class_count = t.staff_count = t.room_count = 0;
    print_overviews(session);
    EXPECT_EQ(ts.dialogs.shown.size(), shown);
    EXPECT_TRUE(ts.windows.calls.isEmpty());
}

TEST_F(PrintedOverview, APrintoutReadBack) {
    const QString path = folder.filePath(QStringLiteral("oversikt.pdf"));
    // The queued file name answers the file prompt, which is how the printer document gets its PDF
    // path.
    ts.dialogs.file_names.push_back(path);
    session.export_dialog.selection_edits[row_staff] = QStringLiteral("AB");
    std::unique_ptr<PageSurface> printer = open_printer_document(session, {}, QStringLiteral("Översikter"), false);
    print_overviews_on(session, *printer);
    EXPECT_EQ(pdfinfo_field(path, QStringLiteral("Pages")), QStringLiteral("2"));
    // 842 × 595 points is an A4 page in landscape.
    EXPECT_TRUE(pdfinfo_field(path, QStringLiteral("Page size")).startsWith(QStringLiteral("842 x 595")))
        << pdfinfo_field(path, QStringLiteral("Page size")).toStdString();
    const QString text = pdf_text(path);
    for (const char* expected : {"Skolan", "Översikt", "7A", "AB", "Måndag", "Fredag", "Prov", "MA"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected;
}

}  // namespace
