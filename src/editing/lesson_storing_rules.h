#pragma once

#include <QString>
#include <vector>

// The pure readings of the lesson dialog's OK: the week rewrite by school
// year and the lengths of the length field.

// Bare week numbers 1..52 of the weeks text, and 53 in a year that has it,
// turned into week codes of the school year ("lå 24/25": 35-40 2 gives
// 2435-2440 2502); week codes, period names and everything else stay as
// written. The text unchanged when the school year gives no century.
QString rewrite_weeks(const QString& school_year, const QString& weeks);

// The refusal of a weeks field that names no week of the scheduling period.
QString week_field_refusal();

// The lengths of the length field in minutes, word by word. With
// hours_notation a word holding "h" or "H" reads as hours (1h30 is 90);
// without it every word reads by its leading number.
std::vector<int> read_lengths(const QString& lengths, bool hours_notation);
