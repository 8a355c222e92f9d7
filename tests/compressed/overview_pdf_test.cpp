/*
 * Checks the PDF export of overviews: file names built from the selection and layout, the folder
 * question and its answers, and moving the first week forward to the current week. It also checks
 * the return to the dialog's own export set after an automatic export, the heading and box layout
 * on the page, the breaking of long texts and notes, failures, and a file written by the real
 * writer and read back with PDF tools. PdfOverview adds to the engine fixture a temporary export
 * folder, a fixed clock, a school name and one lesson with a note, chosen through class 7A. Most
 * tests export through RecordingPdfWriter and inspect the operations of its last document through
 * texts(), find() and op().
 */
#include "compressed/overview_commands.h"
#include "compressed/overview_pdf.h"

#include "overview_fixture.h"
#include "model/text_rules.h"
#include "output/export_set_codec.h"
#include "platform/qt_pdf_writer.h"
#include "platform/recording_pdf_writer.h"
#include "support/pdf_boxes.h"
#include "support/pdf_tools.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

namespace {

struct PdfOverview : OverviewFixture {
    QTemporaryDir folder;
    RecordingPdfWriter pdf;
    // One entry per set_busy call, in order; each export that writes turns the wait cursor on once
    // and off once.
    QList<bool> busy;

    PdfOverview() {
        // A fixed clock keeps the printed date text known in advance.
        session.clock.set_fixed(QDateTime(QDate(2026, 12, 13), QTime(10, 0)));
        session.working_folder = folder.path();
        settings.export_folder_pdf = folder.path();
        settings.school_name = QStringLiteral("Skolan");
        settings.school_year.clear();
        // The print date is off by default; PagesOfTheWriter turns it on to check where the date
        // is placed.
        settings.print_date = 0;
        settings.logo_file.clear();
        session.main_window.set_busy = [this](bool on) { busy.append(on); };
        // One lesson on day 1 at 8.00 for an hour, with class, staff and room each first in their
        // lists and the note Prov, so every field of a box is drawn.
        add(MA, 1, at(8, 0), 60, code(1), code(1), code(1), QStringLiteral("Prov"));
        // The export reads its choices from the dialog state, here class 7A.
        session.export_dialog.selection_edits[row_classes] = QStringLiteral("7A");
    }

    QList<PdfOperation> texts() const {
        QList<PdfOperation> result;
        for (const PdfOperation& op : pdf.documents.last().operations)
            if (op.kind == PdfOperation::Kind::Text) result.append(op);
        return result;
    }
    // The pointer refers into the last document's operations, so use it before the next export
    // changes pdf.documents.
    const PdfOperation* find(const QString& text) const {
        for (const PdfOperation& op : pdf.documents.last().operations)
            if (op.text == text) return &op;
        return nullptr;
    }
    // The operation that wrote text; an empty one, and a failure, when none did.
    PdfOperation op(const QString& text) const {
        if (const PdfOperation* found = find(text)) return *found;
        ADD_FAILURE() << "not written: " << text.toStdString();
        return {};
    }
    // Builds the full path in the export folder; for example, "Klassöversikt" gives the folder
    // path followed by /Klassöversikt.pdf.
    QString expected_file(const QString& name) const { return folder.path() + u'/' + name + QStringLiteral(".pdf"); }
};

TEST_F(PdfOverview, FileNames) {
    settings.weekly_mode = 1;
    const int r1334 = find_calendar_row(settings, 1334);
    const int r1340 = find_calendar_row(settings, 1340);
    const struct {
        const char* classes;
        const char* staff;
        const char* rooms;
        int first, last;
        OverviewLayout layout;
        const char* name;
    } cases[] = {
        {" 7A ", "", "", r1334, r1340, OverviewLayout::PerEntity, "Klassöversikt-1334-1340"},
        {" 7A ", "", "", r1334, r1340, OverviewLayout::PerWeek, "1334-1340-Klassöversikt"},
        {" 7A ", "", "", r1334, r1334, OverviewLayout::PerEntity, "Klassöversikt-1334"},
        {"", "ALLA", "", r1334, r1334, OverviewLayout::PerWeek, "1334-Personalöversikt"},
        {"", "", " A1 ", r1334, r1334, OverviewLayout::PerWeek, "1334-Salssöversikt"},
        {" 7A ", "", " A1 ", 1, 1, OverviewLayout::PerWeek, "Översikt"},
        {"ALLA", "ALLA", "ALLA", 1, 1, OverviewLayout::PerEntity, "Översikt"},
    };
    for (const auto& c : cases) {
        ExportSelection selection;
        selection.classes = QString::fromUtf8(c.classes);
        selection.staff = QString::fromUtf8(c.staff);
        selection.rooms = QString::fromUtf8(c.rooms);
        selection.first_row = static_cast<int16_t>(c.first);
        selection.last_row = static_cast<int16_t>(c.last);
        EXPECT_EQ(overview_pdf_name(selection, c.layout), QString::fromUtf8(c.name)) << c.name;
    }
    // A separator is appended only when the path lacks one.
    EXPECT_EQ(with_final_separator(QStringLiteral("/tmp/ut")), QStringLiteral("/tmp/ut/"));
    EXPECT_EQ(with_final_separator(QStringLiteral("/tmp/ut/")), QStringLiteral("/tmp/ut/"));
}

TEST_F(PdfOverview, QuestionAnswersAndTheWeekMove) {
    // The folder message.
    settings.export_folder_pdf.clear();
    // With no export folder, the export stops with a message before any question is asked.
    export_overviews_pdf(session, pdf);
    EXPECT_EQ(ts.dialogs.messages().last().text,
              QStringLiteral("Ingen exportmapp är angiven i Planora.ini/Exportmappar."));
    EXPECT_EQ(ts.dialogs.messages().last().title, QStringLiteral("PDF-export"));

    // No: nothing written, no wait cursor.
    settings.export_folder_pdf = folder.path();
    // With No, the export writes nothing and never turns on the busy cursor.
    ts.dialogs.answers.push_back(Answer::No);
    export_overviews_pdf(session, pdf);
    EXPECT_EQ(ts.dialogs.shown.last().text,
              QStringLiteral("Vill du exportera vald översikt som Klassöversikt.pdf i mappen ") + folder.path() +
                  QStringLiteral("/?"));
    EXPECT_EQ(ts.dialogs.shown.last().title, QStringLiteral("Exportera översikt som PDF"));
    EXPECT_TRUE(pdf.documents.isEmpty());
    EXPECT_TRUE(busy.isEmpty());

    // Weeks 1330-1340 chosen in week 1335: the export starts at 1335; chosen
    // 1330-1335 it stays at 1330.
    settings.weekly_mode = 1;
    // With passed weeks hidden and today in week 1335, a range that spans 1335 starts there, while
    // a range ending at 1335 keeps its start.
    settings.show_passed_weeks = 0;
    session.view.todays_week = 1335;
    session.export_dialog.per_entity_option = true;
    const struct {
        const char* weeks;
        const char* name;
    } moves[] = {{"1330-1340", "Klassöversikt-1335-1340"}, {"1330-1335", "Klassöversikt-1330-1335"}};
    for (const auto& move : moves) {
        session.export_dialog.weeks_edit = QString::fromLatin1(move.weeks);
        ts.dialogs.answers.push_back(Answer::Yes);
        export_overviews_pdf(session, pdf);
        EXPECT_EQ(pdf.documents.last().file_name, expected_file(QString::fromUtf8(move.name)));
        EXPECT_TRUE(pdf.documents.last().kept);
        EXPECT_EQ(pdf.documents.last().pages, 1);
    }
    // Only the two exports answered Yes turned the cursor on and off.
    EXPECT_EQ(busy, (QList<bool>{true, false, true, false}));
    EXPECT_EQ(pdf.orientation(), 0);
}

TEST_F(PdfOverview, AutomaticExportEndsOnTheDialogsOwnSet) {
    // Set 1 is the dialog's, with staff chosen; set 2 chooses class 7A or nothing.
    const auto install = [this](const QString& classes) {
        // Set 1 is current and holds staff AB; set 2, marked for automatic export, holds the
        // classes given. The dialog state holds staff AB, as set 1 does.
        ExportDialogState own;
        own.set_name_combo = QStringLiteral("Egen");
        own.selection_edits[row_staff] = QStringLiteral("AB");
        ExportDialogState automatic;
        automatic.set_name_combo = QStringLiteral("Auto");
        automatic.selection_edits[row_classes] = classes;
        automatic.overview_autoexport_check = true;
        settings.export_set_count = 2;
        settings.current_export_set = 1;
        settings.export_sets[1] = write_export_set(own, {}, false);
        settings.export_sets[2] = write_export_set(automatic, {}, false);
        session.export_dialog.selection_edits = {QString(), QStringLiteral("AB"), QString()};
        session.autoexport_set = 2;
    };
    install(QStringLiteral("7A"));
    ts.dialogs.answers.push_back(Answer::No);
    // While asking, the export uses set 2's classes, hence Klassöversikt.pdf; afterwards set 1 and
    // its staff selection are back, even though the answer was No.
    export_overviews_pdf(session, pdf);
    EXPECT_TRUE(ts.dialogs.shown.last().text.contains(QStringLiteral("Klassöversikt.pdf")));
    EXPECT_EQ(settings.current_export_set, 1);
    EXPECT_EQ(session.export_dialog.selection_edits[row_staff], QStringLiteral("AB"));
    EXPECT_TRUE(session.export_dialog.selection_edits[row_classes].isEmpty());

    // An automatic set with nothing chosen ends with the selection message, and set 1 is still
    // restored.
    install({});
    export_overviews_pdf(session, pdf);
    EXPECT_EQ(ts.dialogs.messages().last().text, QStringLiteral("Välj klasser osv för export."));
    EXPECT_EQ(settings.current_export_set, 1);
    EXPECT_EQ(session.export_dialog.selection_edits[row_staff], QStringLiteral("AB"));

    install(QStringLiteral("7A"));
    ts.dialogs.answers.push_back(Answer::Yes);
    export_overviews_pdf(session, pdf);
    EXPECT_EQ(pdf.documents.last().file_name, expected_file(QStringLiteral("Klassöversikt")));
    EXPECT_TRUE(pdf.documents.last().kept);
    EXPECT_EQ(settings.current_export_set, 1);
}

TEST_F(PdfOverview, PagesOfTheWriter) {
    settings.line_width = 4;
    settings.school_year = QStringLiteral("lå 26/27");
    settings.print_date = 1;
    export_overviews_pdf(session, pdf);
    const PdfDocumentRecord& document = pdf.documents.last();
    EXPECT_EQ(document.page_orientations, QList<int>{1});
    // Page size in the recording writer's units, in landscape. The positions below are fractions
    // of these, rounded half to even; for example, 0.35 × 2970 = 1039.5 rounds to 1040.
    const int W = 2970, H = 2100;
    // The heading: school name, title at 0.35 W, year at 0.9 W, the date below it.
    EXPECT_EQ(op(QStringLiteral("Skolan")).left, 74);
    EXPECT_EQ(op(QStringLiteral("Översikt ")).left, round_half_even(0.35 * W));
    EXPECT_EQ(op(QStringLiteral("lå 26/27")).left, round_half_even(0.9 * W));
    EXPECT_EQ(op(QStringLiteral("13-12-2026")).top, round_half_even(0.045 * H));
    // The box: filled and outlined, texts at their sizes, the times trimmed.
    const PdfOperation* box = nullptr;
    for (const PdfOperation& op : document.operations)
        if (op.kind == PdfOperation::Kind::Rectangle) box = &op;
    ASSERT_NE(box, nullptr);
    // The box fill is grey 230 in each channel, packed as red | green << 8 | blue << 16.
    EXPECT_EQ(box->colour, 230 | (230 << 8) | (230 << 16));
    EXPECT_EQ(op(QStringLiteral("MA")).font_size, 8);
    EXPECT_EQ(op(QStringLiteral("A1")).font_size, 7);
    // An hour's box holds the start but not the range: the note entry takes them, trimmed.
    EXPECT_EQ(op(QStringLiteral("8.00")).font_size, 6);
    EXPECT_EQ(op(QStringLiteral("1)")).font_size, 6);
    // The written note line joins the number, the times and the note; unlike engine entries such
    // as "8.00- 9.00  Prov", it drops the space padding of the times.
    EXPECT_EQ(op(QStringLiteral("1) 8.00-9.00  Prov")).font_size, 8);
    // The label's box ends at the label column; the grid's lines from move-to and line-to.
    EXPECT_EQ(op(QStringLiteral("7A")).right, round_half_even(0.025 * W) + round_half_even(0.07 * H));
    int lines = 0;
    for (const PdfOperation& op : document.operations) lines += op.kind == PdfOperation::Kind::Line;
    EXPECT_EQ(lines, 7 + 3);

    // Without a school year the date stands at the title's height.
    settings.school_year.clear();
    export_overviews_pdf(session, pdf);
    // Without a school year line, the date moves up from 0.045 to 0.018 of the page height.
    EXPECT_EQ(op(QStringLiteral("13-12-2026")).top, round_half_even(0.018 * H));
}

TEST_F(PdfOverview, WideSchoolNameIsHyphenated) {
    settings.school_name = QStringLiteral("Norra Storstadens Gymnasieskola Och Vuxenutbildning");
    // The hyphenation entry is in upper case with // at the break; the written name keeps its own
    // case and breaks there with CR LF.
    settings.hyphenations[1] = QStringLiteral("NORRA STORSTADENS GYMNASIESKOLA//OCH VUXENUTBILDNING");
    settings.hyphenation_count = 1;
    export_overviews_pdf(session, pdf);
    EXPECT_NE(find(QStringLiteral("Norra Storstadens Gymnasieskola\r\nOch Vuxenutbildning")), nullptr);
}

// Long words in the heading are broken inside their boxes; the school name
// stays left of the title.
TEST_F(PdfOverview, HeadingTextsStayInsideTheirBoxes) {
    // Unbroken words of 80 and 40 characters are wider than any heading box, which forces breaks
    // inside the words.
    settings.school_name = QString(80, u'S');
    settings.school_year = QString(40, u'L');
    export_overviews_pdf(session, pdf);
    EXPECT_EQ(words_wider_than_their_boxes(pdf.documents.last()), QStringList());
    for (const PdfOperation& text : texts()) {
        if (text.text.startsWith(QStringLiteral("SSS"))) {
            // Every piece of the school name must end left of where the title begins, at 0.35 W.
            EXPECT_LE(text.right, round_half_even(0.35 * 2970));
        }
    }
}

TEST_F(PdfOverview, NotesBreakAndEmptyRuns) {
    // A full last sheet: the notes begin a sheet of their own.
    QString classes;
    // Eighteen classes fill one sheet, so the lesson's note begins sheet 2, whose title has an
    // empty week part and ends in "sida 2".
    for (int j = 1; j <= 18; ++j) classes += QStringLiteral("K%1\r\n").arg(j);
    lists(classes, "AB\r\n", "A1\r\n");
    session.export_dialog.selection_edits[row_classes] = QStringLiteral("ALLA");
    export_overviews_pdf(session, pdf);
    EXPECT_EQ(pdf.documents.last().pages, 2);
    EXPECT_NE(find(QStringLiteral("Översikt  sida 2")), nullptr);
    EXPECT_NE(find(QStringLiteral("1) 8.00-9.00  Prov")), nullptr);

    // Nothing to show, per entity with the activity filter: no file at all.
    t.lesson_count = 0;
    settings.weekly_mode = 1;
    session.export_dialog.per_entity_option = true;
    session.export_dialog.only_active_check = true;
    session.export_dialog.weeks_edit = QStringLiteral("1334");
    export_overviews_pdf(session, pdf);
    EXPECT_FALSE(pdf.documents.last().kept);
    EXPECT_FALSE(QFile::exists(pdf.documents.last().file_name));
}

// A long note where the sheet ends goes on on the next sheet, whole.
TEST_F(PdfOverview, ALongNoteGoesOnOnTheNextSheet) {
    // 48 lessons spread over five days, with the start moving 12 minutes for each group of five (k
    // = 7 starts on day 3 at 8.12), each with its own note.
    for (int k = 0; k < 48; ++k)
        add(MA, 1 + k % 5, at(8, 0) + (k / 5) * 12, 60, code(1), code(1), code(1), QStringLiteral("Not %1").arg(k));
    QString long_note;
    for (int word = 1; word < 250; ++word) long_note += QStringLiteral("ord%1 ").arg(word);
    // A last note of 249 words ending in SLUTET, long enough to reach the end of the sheet.
    add(MA, 5, at(15, 0), 60, code(1), code(1), code(1), long_note + QStringLiteral("SLUTET"));
    export_overviews_pdf(session, pdf);
    int last_page = 0;
    bool ended = false;
    for (const PdfOperation& text : texts()) {
        last_page = std::max(last_page, text.page);
        ended = ended || text.text.endsWith(QStringLiteral("SLUTET"));
        // No text may start below 0.96 of the page height.
        EXPECT_LE(text.top, 0.96 * pdf.page_height()) << text.text.toStdString();
    }
    EXPECT_TRUE(ended);
    EXPECT_GE(last_page, 2);
}

TEST_F(PdfOverview, Failures) {
    const struct {
        const char* logo;
        const char* message;
    } logos[] = {
        {"logo.gif", "Logotypen måste vara i jpg- eller bmp-format vid pdf-export."},
        {"saknas.jpg",
         "Hittar inte logotypen saknas.jpg som angivits i Planora.ini/Utskrifter. Placera bildfilen på angiven "
         "plats eller ändra sökvägen. Töm rutan 'Filnamn på logo' om ingen logotype önskas."},
    };
    for (const auto& logo : logos) {
        settings.logo_file = QString::fromUtf8(logo.logo);
        export_overviews_pdf(session, pdf);
        EXPECT_EQ(ts.dialogs.messages().last().text, QString::fromUtf8(logo.message));
        EXPECT_EQ(ts.dialogs.messages().last().title, QStringLiteral("PDF-export av översikt"));
        EXPECT_FALSE(pdf.documents.last().kept);
        EXPECT_EQ(pdf.orientation(), 0);
    }

    // A failure of the real writer leaves an earlier file as it was.
    settings.logo_file.clear();
    // The real writer first leaves a finished file at the expected path.
    QtPdfWriter real;
    export_overviews_pdf(session, real);
    const QString path = expected_file(QStringLiteral("Klassöversikt"));
    ASSERT_TRUE(QFile::exists(path));
    const QByteArray before = [&] {
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        return file.readAll();
    }();
    // The recording writer is set to fail at operation 3, which the export reports as a full disk.
    pdf.fail_at_operation = 3;
    export_overviews_pdf(session, pdf);
    EXPECT_EQ(ts.dialogs.messages().last().text, QStringLiteral("Fel vid skrivning av pdf-fil.\r\nDisken är full."));
    EXPECT_EQ(ts.dialogs.messages().last().title, QStringLiteral("PDF-export"));
    EXPECT_FALSE(pdf.documents.last().kept);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The earlier file's bytes must be unchanged.
    EXPECT_EQ(file.readAll(), before);

    // Nothing chosen.
    session.export_dialog.selection_edits[row_classes].clear();
    // With nothing selected, the message carries the print-and-export title rather than the PDF
    // one.
    export_overviews_pdf(session, pdf);
    EXPECT_EQ(ts.dialogs.messages().last().text, QStringLiteral("Välj klasser osv för export."));
    EXPECT_EQ(ts.dialogs.messages().last().title, QStringLiteral("Skriv ut/exportera översikt"));
}

TEST_F(PdfOverview, AFileReadBack) {
    // Classes, staff and rooms chosen together give the file name Översikt; the per-week layout
    // gives one page for each of the three kinds.
    session.export_dialog.selection_edits[row_staff] = QStringLiteral("AB");
    session.export_dialog.selection_edits[row_rooms] = QStringLiteral("A1");
    QtPdfWriter real;
    export_overviews_pdf(session, real);
    const QString path = expected_file(QStringLiteral("Översikt"));
    EXPECT_EQ(pdfinfo_field(path, QStringLiteral("Pages")), QStringLiteral("3"));
    // 842 × 595 points is A4 in landscape.
    EXPECT_TRUE(pdfinfo_field(path, QStringLiteral("Page size")).startsWith(QStringLiteral("842 x 595")))
        << pdfinfo_field(path, QStringLiteral("Page size")).toStdString();
    const QString text = pdf_text(path);
    for (const char* expected : {"Skolan", "Översikt", "7A", "AB", "A1", "Måndag", "Fredag", "Prov", "MA"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected;
}

}  // namespace
