#pragma once

#include <QString>

struct Session;
struct Settings;
struct Timetable;

// The multi-line fields of the settings dialog that each edit a list. For
// each field: the text its box shows when the dialog loads, and the parser
// that OK runs at the field's step, which takes the box text into the
// settings, reports refused lines and leaves the field's status in
// status_word. Lines in the box texts are separated by CR LF.

// subjects_without_collision_check: the subjects whose lessons are never checked for collisions, in
// list order, separated by blanks.
QString subjects_without_collision_check_text(const Timetable& timetable);
// Every subject named in the text gets the flag and every other loses it;
// words that name no subject are dropped without a message.
void parse_subjects_without_collision_check(Session& session, const QString& text);

// periods: one "NAME = weeks" line per period. A line without "=" is reported
// and dropped (status 1); lines after the 20th period are ignored.
QString periods_text(const Settings& settings);
void parse_periods(Session& session, const QString& text);

// special_days: one special day per line, a week YYWW or a date YYMMDD and a text.
// A line of another form is reported and dropped (status 1), so is every
// valid line after the table's last entry (one message for all of them).
QString special_days_text(const Settings& settings);
void parse_special_days(Session& session, const QString& text);

// hyphenations: the hyphenation words, at most 100, never reported.
QString hyphenations_text(const Settings& settings);
void parse_hyphenations(Session& session, const QString& text);

// cross_timetables: the saved cross timetables, at most 24, each line replaced by the
// classes, staff and rooms it names (directly or through work units and
// teams), or kept as written when it names none. Never reported.
QString cross_timetables_text(const Settings& settings);
void parse_cross_timetables(Session& session, const QString& text);

// fixed_times: one interval "8.30-10.00" per line, in time order, touching but not
// overlapping. The first refused line is reported, drops every interval and
// leaves status 4, so that the dialog keeps what was typed.
QString fixed_times_text(const Settings& settings);
void parse_fixed_times(Session& session, const QString& text);

// day_colours: one colour per day and line, six hexadecimal digits (blue, green,
// red), at most seven. A bad line drops every colour with one message; the
// status stays as it was.
QString day_colours_text(const Settings& settings);
void parse_day_colours(Session& session, const QString& text);
