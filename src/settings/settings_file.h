#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <cstdint>

// The title of the settings files' messages.
inline const QString settings_message_title = QStringLiteral("Planora.ini");

// The settings files: the global "Planora.ini" and a timetable's own
// timetable_path + ".ini". Both are lines of a key ending in a colon and a
// value, in the program's code page with CR LF line ends.

struct Session;
struct Settings;

// Which settings file is written. The FTP password is kept only in the global
// file: a timetable's file lives with the timetable, often in a shared folder.
enum class SettingsFileKind { Global, Timetable };

struct SettingsWriteResult {
    bool ok = true;
    QString error;  // the system's description of the failure
};

// Restores the built-in defaults, then reads the file: the file decides every
// setting it holds, the defaults the rest (the school name, entries 1..5 of
// auto_conditions and 13..20 of alt_options are kept; so are the collision
// switches of the view state, which only their own keys change).
// Refused values are reported with a message and replaced. Then derives the
// dependent values and brings the main window into line through its hooks.
// status_word is 0 after a read and -1 when the file cannot be opened, in
// which case the defaults stand and the main window is still brought into line.
void read_settings_file(Session& session, const QString& path);

// The global settings file Planora.ini in the user's configuration folder.
QString global_settings_path(const Session& session);

// A text value as the reader gives it back: tabs read as blanks, blanks
// trimmed. What a dialog stores in this form saves to a fixed point at once.
QString settings_text_as_read(const QString& text);

// Writes every setting in the file's fixed order, most only when they differ
// from their default. The list-options panel keeps alt_options up to date
// as it is edited; the automatic-placement panel is first checked into
// auto_conditions and subjects_together (store_placement_conditions). A
// failure is shown to the user ("Fel vid skrivning av ...") and returned; the
// file then keeps its previous contents.
SettingsWriteResult write_settings_file(Session& session, const QString& path, SettingsFileKind kind);

// The lines that write_settings_file writes, for a caller that writes the
// file itself (the timetable's file set is written as a whole).
QStringList settings_file_lines(const Session& session, SettingsFileKind kind);

// Sets the lunch window to the built-in one, 11.00-13.00, as far as it lies
// within the day: a day that does not hold it cuts it at its start or end.
void set_default_lunch_within_day(Settings& settings);

// Puts back the built-in defaults that every read starts from.
void restore_default_settings(Settings& settings, const QDate& today);

// "lå YY/YY" for the school year of the date: January to June belong to the
// year that began the summer before.
QString default_school_year(const QDate& today);

// The week calendar row at which date searches begin for a school year text
// such as "lå 24/25" or "lå 2024": 52 rows per year from 2001; 1 when the
// text names no year between 2010 and 2050.
int16_t calendar_start_row_for(const QString& school_year);

// In weekly scheduling, a current week that the week searches no longer find,
// after the settings of another school year were taken (in the settings
// dialog or with a timetable opened), becomes the nearest
// week they find (week_within_search), shown in the week box: the grid's
// headers have no dates for a week outside them.
void keep_current_week_within_search(Session& session);
