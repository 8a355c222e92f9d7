#pragma once

#include "help/context_help.h"
#include "help/help_index.h"

#include <QList>
#include <QString>

class ManualStore;

// What the help popup does with its list of sections and with a selection
// in its text.

// One entry of the popup's list: its text and the anchors of its section.
struct PopupEntry {
    QString text;
    QString section_from;
    QString section_to;
};

// The section an entry shows, between its anchors as a help button's is.
// An anchor that begins with a line end (a section number's heading, the
// empty lines after a section) marks a line end that is not part of the
// section: the section starts after it, and it is the character before the
// end anchor that is left out.
SectionLookup find_entry_section(const ManualStore& store, const PopupEntry& entry);

// The entries every opening starts from: the whole manual, then the section
// the help button asked for.
QList<PopupEntry> initial_popup_entries(const QString& help_section_start, const QString& help_section_end);

// The word of a selected text: its first field, then its end cleaned of ")",
// "," or "." and of a line end, one at a time, until nothing more goes.
QString selected_help_word(const QString& selected_text);

// A section number such as "5.9" or "5.10": three or four characters, the
// second a full stop, and its leading number greater than 0.
bool is_section_number(const QString& word);

// The word in upper case, commas as blanks, with one blank after it, cut to
// twelve characters.
QString help_search_key(const QString& word);

// Rows 1..count, in row order, whose keyword read the same way begins with
// the key; at most ten.
QList<int> matching_help_rows(const HelpIndexRows& help_index, int help_index_count, const QString& key);

// What a selection in the popup's text leads to.
struct SelectionOutcome {
    enum class Kind { Nothing, ShowEntry, NoHelp };
    Kind kind = Kind::Nothing;
    // ShowEntry: the entry to select and show.
    int entry = 0;
    // NoHelp: the search key, as formed.
    QString key;
};

// Follows a selection: a section number or the keywords that begin with the
// word become entries (an entry with the same text is reused) and the first
// of them is to be shown. Entries are only ever added.
SelectionOutcome follow_selection(QList<PopupEntry>& entries, const ManualStore& store, const QString& selected_text);
