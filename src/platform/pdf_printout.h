#pragma once

#include <QPageLayout>
#include <QPdfWriter>
#include <QString>
#include <memory>

class AtomicFile;
class PrintoutFileDevice;

// A printout that goes to a PDF file because there is no printer. Its pages
// are laid out on the PDF writer from the start, while the file is named only
// when they are painted; the file is written whole or not at all, so a
// failed printout leaves an earlier file of its name as it was.
class PdfPrintout {
public:
    PdfPrintout(const QPageLayout& layout, int resolution, const QString& title);
    ~PdfPrintout();
    PdfPrintout(const PdfPrintout&) = delete;
    PdfPrintout& operator=(const PdfPrintout&) = delete;

    QPdfWriter& device() { return writer_; }
    // The file that the next painting goes to.
    void open(const QString& path);
    // Puts the painted file in place, or drops it when the painting did not
    // end well; the Swedish message of a failure (naming the file), empty
    // when the file is whole.
    QString finish(bool keep);

private:
    std::unique_ptr<PrintoutFileDevice> output_;
    QPdfWriter writer_;
    std::unique_ptr<AtomicFile> file_;
};
