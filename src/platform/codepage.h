#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// The 8-bit code page of the program's own files: Windows-1252.
// The mapping is byte-reversible: the five bytes that Windows-1252 leaves
// undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) decode to the C1 control characters
// of the same value and encode back to the same byte, so raw byte keys survive
// a round trip through QString.
namespace codepage {

QString decode(const QByteArray& bytes);
QByteArray encode(const QString& text);
// Appends the text's bytes to bytes, as encode gives them; false when a
// character has no byte in the code page and was written as "?".
bool encode_append(QByteArray& bytes, QStringView text);
// Writes the text's bytes, one per character, from out on.
void encode_into(char* out, QStringView text);
// The same with a TAB or line break written as a blank: a field of an
// export file, which must not break its line.
void encode_field_into(char* out, QStringView text);

// True when every character of the text has a byte in the code page.
bool is_encodable(const QString& text);
bool is_encodable(QChar c);
// The characters of the text that have no byte in the code page, each once
// and in the order met; a character beyond the first 65,536 counts as one.
QStringList unencodable_characters(QStringView text);

// Splits file contents into lines ending in CR LF or LF alone. A last line
// without a line end counts; a file ending in a line end has no empty line after it.
QStringList split_lines(const QByteArray& bytes);

// Joins lines, each followed by CR LF.
QByteArray join_lines(const QStringList& lines);

}  // namespace codepage
