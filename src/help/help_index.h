#pragma once

#include <QString>
#include <array>

// The manual's keyword index: the help window lists its keywords, and the
// help popup searches them for a word the user selects.

struct HelpIndexEntry {
    QString keyword;
    // The text of the manual where the keyword's topic begins.
    QString anchor;
};

// Rows are numbered from 1, row 0 unused; the first empty keyword ends the rows in use.
inline constexpr int help_index_room = 200;

using HelpIndexRows = std::array<HelpIndexEntry, help_index_room + 1>;

// Fills the index with its fixed rows; the number of rows in use, counted up
// to the first empty keyword.
int fill_help_index(HelpIndexRows& help_index);
