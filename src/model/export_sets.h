#pragma once

#include <QString>
#include <QStringView>
#include <array>
#include <cstdint>
#include <optional>

// The saved print and export settings: up to 50 named sets, each of nine
// section texts (section 0 holds the set's selection and name, sections 1..8
// the choices of the print/export dialog's tabs). The print/export dialog reads
// and edits them; the settings file keeps them in its "EXPORTVAL:" block.

constexpr int max_export_sets = 50;
constexpr int export_set_sections = 9;  // sections 0..8

struct ExportSettingsSet {
    std::array<QString, export_set_sections> sections{};
    bool operator==(const ExportSettingsSet&) const = default;
};

// The set that every settings read puts in place as set 1.
ExportSettingsSet default_export_set();
// The set that a new timetable starts with: the default set without the
// "Period" column of the table export.
ExportSettingsSet new_timetable_export_set();

using ExportSettingsSets = std::array<ExportSettingsSet, max_export_sets + 1>;  // sets 1..50

// Set 1 the default set, the others empty.
ExportSettingsSets initial_export_sets();

struct ExportSettings {
    ExportSettingsSets export_sets = initial_export_sets();
    int16_t export_set_count = 1;
    int16_t current_export_set = 1;
    int16_t export_set_last_section = 8;

    bool operator==(const ExportSettings&) const = default;
};

// The items of a section. A number item is its keyword (ending in ":"), the
// number and a blank; a text item is its keyword, the text and "//". An item
// is only found where one can begin: at the start, after a blank, or where
// the item before it ends, so the text of a value is never taken for a
// keyword. Unknown words between items are passed over.
//
// A text value is written escaped, so that it may hold "//" and line breaks:
// "%2F" stands for a "/" that is followed by another or ends the value, "%0D"
// and "%0A" for the line breaks, and "%25" for a "%" that would otherwise
// read as one of these codes. Any other "%" stands for itself, so a value
// written without escapes reads as it always did.
QString escape_export_text(const QString& text);
QString unescape_export_text(QStringView text);

// The number of the keyword's first item in the section, nullopt when the
// section has none. The keyword is given without a leading blank.
std::optional<int> export_item_number(QStringView section, QStringView keyword);
// The text of the keyword's first item, unescaped; nullopt when the section
// has none or its text has no end.
std::optional<QString> export_item_text(QStringView section, QStringView keyword);
// The student keys of section 0's "ELEVER:" item: the four-digit count and as
// many whole four-character keys as the section holds of them. Empty without it.
QString export_item_students(QStringView section);

// True when the section asks for an automatic export after saving: it holds
// the item "AUTOEXPORT:1".
bool marked_for_autoexport(QStringView section);
