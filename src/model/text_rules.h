#pragma once

#include <QString>
#include <cstdint>
#include <optional>

// The text and number rules that every part of the program follows.
// Positions in texts count from 1 where the callers say so; trimming removes
// blanks only (tabs stay); case-blind comparison upper-cases both sides.

// The line end of the program's files, lists and messages.
inline const QString crlf = QStringLiteral("\r\n");

// The text with blanks (not tabs) removed at both ends.
QString trim_blanks(const QString& text);
// The same for a view: the part of the text without blanks at its ends.
QStringView trim_blanks_view(QStringView text);

// Upper case by the code page's rules: å, ä, ö become Å, Ä, Ö; a letter whose
// capital has no byte in the code page stays as it is, so lengths never change.
QString upper_case(const QString& text);
// One character as upper_case gives it.
QChar upper_case(QChar c);

// The numeric value of a text read from its start: leading blanks skipped,
// an optional sign, digits and one decimal point, up to the first other
// character; 0 when there is no number ("005X" is 5, "h30" is 0). A number
// beyond the range of a double is held at the largest one.
double numeric_value(QStringView text);

// The value of a text that is a number as a whole, blanks around it aside:
// numeric_value's form with at least one digit and nothing after it. Nothing
// for an empty text or one with anything else in it ("9.3x", "abc", "5%").
std::optional<double> whole_number(QStringView text);

// Rounds to the nearest integer, a half to the even one (2.5 gives 2, 3.5 gives 4).
double round_half_even(double value);

// A value rounded half-to-even into a 16-bit integer, held at the type's
// limits when it lies outside them.
int16_t to_int16(double value);
// The same into an int.
int to_int(double value);

// Numbers in the program's own files. The sign form puts one blank before a
// number of 0 or more and "-" before a negative one ("5" is " 5", -1 is "-1");
// the print form adds one blank after it (" 5 "). Numbers are written in plain
// decimals, never with an exponent, with as many digits as numeric_value needs
// to read the same value back, and without a leading zero (" .5", "-1.25",
// 1.3e15 as " 1300000000000000").
QString sign_form(double value);
QString print_form(double value);

// The plain decimal digits of a whole number, without any blank (Str$ trimmed).
QString number_text(long long value);
