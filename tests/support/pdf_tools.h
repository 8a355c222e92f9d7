#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>

// The standard output of a poppler tool (pdfinfo, pdftotext, pdftohtml) run
// on a file; empty when it fails.
inline QString poppler_output(const QString& tool, const QStringList& arguments) {
    QProcess process;
    process.start(tool, arguments);
    if (!process.waitForFinished(30000) || process.exitCode() != 0) return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

// A field of pdfinfo's report ("Pages", "Page size"), trimmed.
inline QString pdfinfo_field(const QString& path, const QString& field) {
    for (const QString& line : poppler_output(QStringLiteral("pdfinfo"), {path}).split(u'\n'))
        if (line.startsWith(field + u':')) return line.mid(field.size() + 1).trimmed();
    return {};
}

// The text of a PDF file as pdftotext reads it, in reading order.
inline QString pdf_text(const QString& path) {
    return poppler_output(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
}

// The bytes of a PDF file without the moment it was made, which is all that
// tells two writings of the same document apart.
inline QByteArray pdf_bytes_without_date(const QByteArray& bytes) {
    QByteArray result = bytes;
    const qsizetype at = result.indexOf("/CreationDate (D:");
    if (at >= 0) result.remove(at, result.indexOf(')', at) - at + 1);
    return result;
}
