/*
 * Builds the error message shown for each export error stage, and the upload address as the
 * confirmation question shows it.
 */
#include "output/export_run.h"

#include "output/printed_page_layout.h"

QString export_error_text(int stage, const QString& logo_file, const QString& description) {
    const QString line_end = QStringLiteral("\r\n");
    switch (static_cast<ExportErrorStage>(stage)) {
    case ExportErrorStage::writing:
        return QStringLiteral("Fel vid skrivning av pdf-fil.") + line_end + description;
    case ExportErrorStage::logo:
        return pdf_logo_message(logo_file);
    case ExportErrorStage::transfer:
        return QStringLiteral("Fel vid ftp-överföring.") + line_end + description;
    case ExportErrorStage::overview:
        return QStringLiteral("Fel vid skrivning av översiktsschemat. Schemadata kan nu vara felaktiga. SPARA INTE "
                              "SCHEMAT eller spara det med annat namn. Öppna sparat schema och försök igen.") +
               line_end + description;
    }
    // A stage number outside the enum matches no case and gives an empty text, which
    // run_export_frame shows as no message.
    return {};
}

QString question_upload_address(const QString& url, const QString& folder) {
    QString text = url;
    const bool url_slash = url.endsWith(u'/');
    const bool folder_slash = folder.startsWith(u'/');
    if (url_slash && folder_slash) text.chop(1);
    if (!url_slash && !folder_slash) text += u'/';
    return text + folder;
}
