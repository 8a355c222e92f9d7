#pragma once

#include "platform/recording_pdf_writer.h"

#include <QRegularExpression>
#include <QStringList>

// The words of a recorded document's texts that are wider than their boxes,
// each as "word in [left, right]". A box wraps its text at blanks and line
// breaks only, so a text none of whose words is wider than the box stays
// inside it. Widths are the recording writer's: a character 2 × the font size.
inline QStringList words_wider_than_their_boxes(const PdfDocumentRecord& document) {
    QStringList wide;
    for (const PdfOperation& op : document.operations) {
        if (op.kind != PdfOperation::Kind::Text) continue;
        for (const QString& word : op.text.split(QRegularExpression(QStringLiteral("[ \r\n]")), Qt::SkipEmptyParts))
            if (word.size() * 2 * op.font_size > op.right - op.left)
                wide << QStringLiteral("%1 in [%2, %3]").arg(word).arg(op.left).arg(op.right);
    }
    return wide;
}
