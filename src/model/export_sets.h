#pragma once

#include <QString>
#include <array>
#include <cstdint>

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
