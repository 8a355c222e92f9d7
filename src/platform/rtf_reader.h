#pragma once

#include <QByteArray>
#include <QString>

class QTextDocument;

// A small reader of rich-text (RTF) files, for the manual.
//
// It keeps paragraphs, line breaks, tabs, bold, italic, underline, font
// sizes, text colours, code-page escapes (\'xx, Windows-1252) and Unicode
// escapes (\uN). Unknown control words are ignored, and destination groups
// (font and style tables, pictures, objects, fields, document information and
// every {\* ...} group) are skipped whole. Nothing that a file names is ever
// fetched, opened or run: the result holds text and character formats only.
//
// Reads the bytes into the document, replacing what it held. False, with
// the document emptied, when the bytes do not begin as RTF, the groups are
// unbalanced, the file breaks off or nests absurdly deep.
bool read_rtf(const QByteArray& bytes, QTextDocument& document);

// The same for a file; false also when it cannot be read.
bool read_rtf_file(const QString& path, QTextDocument& document);
