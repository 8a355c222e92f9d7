/*
 * Tests for the stage-by-stage error texts of an export, for how the question joins the upload
 * address and remote folder, and for the growable LinkRecords tables.
 */
#include "output/export_run.h"
#include "output/link_records.h"

#include <gtest/gtest.h>

// Stages 0, 2 and 3 give their own sentence followed by "\r\n" and the reason. Stage 1 concerns
// the logo and ignores the reason: a ".gif" path gets the format message, while ".Jpg" is taken as
// an allowed type and gets the not-found message with the path. Stages 4 and -1 give an empty
// text, which the frame treats as no message.
TEST(ExportRun, ErrorMessagesByStage) {
    const QString reason = "Disken är full.";
    EXPECT_EQ(export_error_text(0, "", reason), "Fel vid skrivning av pdf-fil.\r\nDisken är full.");
    EXPECT_EQ(export_error_text(2, "", reason), "Fel vid ftp-överföring.\r\nDisken är full.");
    EXPECT_EQ(export_error_text(3, "", reason),
              "Fel vid skrivning av översiktsschemat. Schemadata kan nu vara felaktiga. SPARA INTE SCHEMAT eller "
              "spara det med annat namn. Öppna sparat schema och försök igen.\r\nDisken är full.");
    EXPECT_EQ(export_error_text(1, "/hem/logo.gif", reason),
              "Logotypen måste vara i jpg- eller bmp-format vid pdf-export.");
    EXPECT_EQ(export_error_text(1, "/hem/Logo.Jpg", reason),
              "Hittar inte logotypen /hem/Logo.Jpg som angivits i Planora.ini/Utskrifter. Placera bildfilen på "
              "angiven plats eller ändra sökvägen. Töm rutan 'Filnamn på logo' om ingen logotype önskas.");
    EXPECT_EQ(export_error_text(4, "", reason), "");
    EXPECT_EQ(export_error_text(-1, "", reason), "");
}

// Exactly one slash joins the address and the folder, whichever side carries slashes, and an empty
// folder still ends with "/".
TEST(ExportRun, QuestionJoinsAddressAndFolderWithOneSlash) {
    const struct {
        const char* url;
        const char* folder;
        const char* shown;
    } cases[] = {
        {"ftp.skolan.se/", "/schema/", "ftp.skolan.se/schema/"},
        {"ftp.skolan.se", "schema/", "ftp.skolan.se/schema/"},
        {"ftp.skolan.se/", "schema/", "ftp.skolan.se/schema/"},
        {"ftp.skolan.se", "/schema/", "ftp.skolan.se/schema/"},
        {"ftp.skolan.se", "", "ftp.skolan.se/"},
    };
    for (const auto& c : cases) EXPECT_EQ(question_upload_address(c.url, c.folder), c.shown) << c.url << c.folder;
}

// Each table grows as the export writes; what was not written reads as empty.
TEST(LinkRecords, GrowAsNeededAndReadEmptyElsewhere) {
    LinkRecords records;
    // Files are counted from 1, so export_file_names[2500] is the last one. The kinds are i % 5,
    // so export_file_kinds[4] is file 4's kind, 4.
    for (int i = 1; i <= 2500; ++i) records.add_file(QStringLiteral("%1.pdf").arg(i), "t", i % 5);
    EXPECT_EQ(records.export_file_count, 2500);
    EXPECT_EQ(records.export_file_names[2500], "2500.pdf");
    EXPECT_EQ(records.export_file_kinds[4], 4);
    // link_cell returns a reference and grows the table to reach the cell; link_cell_value only
    // reads, giving 0 for cells that were never written.
    records.link_cell(30, 60, 12) = 7;
    EXPECT_EQ(records.link_cell_value(30, 60, 12), 7);
    EXPECT_EQ(records.link_cell_value(30, 60, 11), 0);
    EXPECT_EQ(records.link_cell_value(31, 0, 0), 0);
    records.link_column_name(2, 3) = "Måndag";
    EXPECT_EQ(records.link_column_name_value(2, 3), "Måndag");
    EXPECT_EQ(records.link_column_name_value(5, 0), "");
    // Writing index 21 grows the titles to 22 entries, since index 0 counts as well.
    records.link_section_title(21) = "21Klasser";
    EXPECT_EQ(records.link_section_titles.size(), 22);
}
