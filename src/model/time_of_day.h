#pragma once

#include "platform/user_dialogs.h"

#include <QString>

// Times of day as time codes, counting 5-minute slots: 1 + hours * 12 +
// minutes / 5 (8.00 is 97, 17.00 is 205), and durations written as 2h05.

constexpr int noon_slot = 145;  // 12.00

// Five characters, right-aligned: 97 gives " 8.00", 127 gives "10.30".
QString format_time_of_day(int slot);
// A fractional time code (the end of a lesson, start + length / 5): one less
// than it is rounded to the nearest whole number, halves to even, before it
// is shown. 97 + 42 / 5 = 105.4 gives " 8.40".
QString format_time_of_day(double slot);

// Whether the text, trimmed, is written H.MM or HH.MM: the form that
// parse_time_of_day takes.
bool is_time_of_day(const QString& text);

// Whether the text, trimmed, is digits around one point and nothing else:
// is_time_of_day also takes "9.3x", which a dialog refuses as a time.
bool time_reads_whole(const QString& text);

// The time code of a text written H.MM or HH.MM; -1 after the message
// "Ange tiden i formen 9.00." when the text has another form.
int parse_time_of_day(UserDialogs& dialogs, const QString& text);

// 125 gives "2h05", -90 gives "-1h30".
QString format_minutes(int minutes);

// Minutes of a text holding the letter h: "2h05" is 125, "1.5h" is 90,
// "h30" is 30; a text without h is 0. Held at the limits of an int.
int parse_minutes(const QString& text);
