/*
 * Turns text the user selects in the help popup into popup entries, each naming a manual section
 * by two anchors. A section number becomes one entry. Any other word is matched against the
 * keyword index, and every match becomes an entry. Entries are reused by their text.
 */
#include "help/help_popup.h"

#include "help/manual_store.h"
#include "model/text_helpers.h"
#include "model/text_rules.h"

namespace {

// A numbered or keyword section runs to the first two empty lines after it.
const QString three_line_ends = crlf + crlf + crlf;
constexpr int max_keyword_matches = 10;
constexpr int search_key_length = 12;

// The index of the entry with exactly that text, added when there is none.
int find_or_add(QList<PopupEntry>& entries, const QString& text, const QString& from, const QString& to) {
    // A text already in the list keeps its first anchors, even when from and to differ.
    for (int i = 0; i < entries.size(); ++i)
        if (entries[i].text == text) return i;
    entries.append({text, from, to});
    return static_cast<int>(entries.size() - 1);
}

// The value of the leading digits with at most one decimal point.
double leading_decimal(const QString& text) {
    qsizetype end = 0;
    bool point = false;
    // For "1.2.3" the scan stops at the second point and gives 1.2; text without a leading digit
    // or point gives 0.
    while (end < text.size() && ((text[end] >= u'0' && text[end] <= u'9') || (text[end] == u'.' && !point))) {
        if (text[end] == u'.') point = true;
        ++end;
    }
    return text.left(end).toDouble();
}

}  // namespace

SectionLookup find_entry_section(const ManualStore& store, const PopupEntry& entry) {
    SectionLookup lookup = find_manual_section(store, entry.section_from, entry.section_to);
    if (!lookup.section) return lookup;
    // The store holds one character for each line end.
    if (entry.section_from.startsWith(crlf)) {
        ++lookup.section->start;
        --lookup.section->length;
    }
    if (entry.section_to.startsWith(crlf)) ++lookup.section->length;
    return lookup;
}

QList<PopupEntry> initial_popup_entries(const QString& help_section_start, const QString& help_section_end) {
    return {{QStringLiteral("Alla hjälpavsnitt"), QStringLiteral("1. Översikt"), QStringLiteral("---")},
            {help_section_start, help_section_start, help_section_end}};
}

QString selected_help_word(const QString& selected_text) {
    QString word = split_fields(selected_text).split_first;
    for (bool changed = true; changed;) {
        changed = false;
        // Each pass chops one ')', ',' or '.' and one line end, and passes repeat until neither
        // applies: "2.3).\r\n" becomes "2.3".
        if (word.endsWith(u')') || word.endsWith(u',') || word.endsWith(u'.')) {
            word.chop(1);
            changed = true;
        }
        if (word.endsWith(u'\n')) {
            word.chop(word.endsWith(QStringLiteral("\r\n")) ? 2 : 1);
            changed = true;
        }
    }
    return word;
}

bool is_section_number(const QString& word) {
    // "2.3" and "2.10" qualify and "0.5" does not. "2.a" also qualifies, because only the leading
    // "2." is read.
    return (word.size() == 3 || word.size() == 4) && word[1] == u'.' && leading_decimal(word) > 0;
}

QString help_search_key(const QString& word) {
    // A normalized word of up to 11 characters keeps its trailing space, so it matches a keyword
    // only where the word is followed by a space or ends there. A longer word matches on its first
    // 12 characters.
    return (normalize_designation(word) + u' ').left(search_key_length);
}

QList<int> matching_help_rows(const HelpIndexRows& help_index, int help_index_count, const QString& key) {
    QList<int> rows;
    for (int row = 1; row <= help_index_count && rows.size() < max_keyword_matches; ++row)
        if ((normalize_designation(help_index[row].keyword) + u' ').startsWith(key)) rows.append(row);
    return rows;
}

SelectionOutcome follow_selection(QList<PopupEntry>& entries, const ManualStore& store, const QString& selected_text) {
    const QString word = selected_help_word(selected_text);
    if (word.isEmpty()) return {};
    if (is_section_number(word)) {
        const int entry = find_or_add(entries, word, crlf + word, three_line_ends);
        return {SelectionOutcome::Kind::ShowEntry, entry, {}};
    }
    const QString key = help_search_key(word);
    const QList<int> rows = matching_help_rows(store.help_index, store.help_index_count, key);
    if (rows.isEmpty()) return {SelectionOutcome::Kind::NoHelp, 0, key};
    int first = -1;
    for (int row : rows) {
        const HelpIndexEntry& match = store.help_index[row];
        // Entries are keyed by keyword text and all run to three line ends; the index of the first
        // match's entry is returned.
        const int entry = find_or_add(entries, match.keyword, match.anchor, three_line_ends);
        if (first < 0) first = entry;
    }
    return {SelectionOutcome::Kind::ShowEntry, first, {}};
}
