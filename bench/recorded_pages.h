#pragma once

#include "platform/recording_pdf_writer.h"

#include <QList>

// The pages of the recorded documents together.
inline int page_count(const QList<PdfDocumentRecord>& documents) {
    int pages = 0;
    for (const PdfDocumentRecord& document : documents) pages += document.pages;
    return pages;
}
