#pragma once

#include <QString>
#include <QStringView>
#include <array>
#include <cstdint>
#include <functional>
#include <string_view>

// The shared helpers that define how designations are compared, split and
// joined, and the four-character entity codes that tie a lesson to list entries.

// Upper case with every "," read as a blank; not trimmed. The key form in which
// designations, settings keys and week texts are stored and compared.
QString normalize_designation(const QString& text);
// The same with also_blank read as a blank too.
QString normalize_designation(const QString& text, char16_t also_blank);
QString replace_commas(const QString& text);
QString replace_blanks(const QString& text);
QString replace_underscores(const QString& text);
// The part before the first "," trimmed; the whole text unchanged when it has none.
QString cut_at_comma(const QString& text);
// The text followed by CR LF, unless it is empty or already ends in CR LF.
QString ensure_line_end(const QString& text);

// A hash of a text's characters, for unordered containers keyed by designations
// or student keys; with std::equal_to<> a QStringView finds a QString key
// without a copy. QHash's string hash is seeded anew in every process and
// costs far more than this for such short texts.
struct TextHash {
    using is_transparent = void;
    std::size_t operator()(QStringView text) const noexcept {
        // FNV-1a over the UTF-16 units: designations are a few characters long.
        std::size_t hash = 14695981039346656037ull;
        for (const QChar c : text) hash = (hash ^ c.unicode()) * 1099511628211ull;
        return hash;
    }
};

// The length of an entity code.
constexpr int entity_code_length = 4;
// "005X" for index 5, "000X" (none) for 0.
QString make_entity_code(int index);
// The code list that names no entry.
inline const QString no_entity_code = QStringLiteral("000X");
// The index that a code names (its numeric value).
int entity_code_index(const QString& code);
// Whether a code list names a class, staff member or room (its first code is not "000X").
inline bool has_codes(const QString& list) { return entity_code_index(list.left(4)) > 0; }
// The number of codes in a code list; 0 for "000X".
inline int code_count(const QString& codes) {
    return codes == no_entity_code ? 0 : static_cast<int>(codes.size() / entity_code_length);
}

struct SplitResult {
    QString split_first;
    QString split_rest;
};

// A line cut at its first blank or comma: the first word, and the rest with
// leading commas dropped. Used for list lines, settings values and special days.
SplitResult split_fields(const QString& text);
// A text cut at its first blank, or at a "-" before it (not at position 1);
// the rest keeps the "-".
SplitResult split_at_dash(const QString& text);

// True when word occurs as a blank-framed word of the blank-separated list.
bool contains_word(const QString& list, const QString& word);

// The first word of a that is also a whole word of b; empty when none.
QString find_common_word(const QString& a, const QString& b);
// The first code of code list a that occurs in code list b; empty when none
// or when either is "000X".
QString find_common_code(const QString& a, const QString& b);
// Whether find_common_code finds a code, without making its text.
bool has_common_code(QStringView a, QStringView b);
// The first 4-character item of a equal to an aligned item of b; empty when none.
QString find_common_item(const QString& a, const QString& b);
// 1 when item is one of the list's aligned 4-character items, else 0.
int contains_code_item(const QString& list, const QString& item);

// The shared index sort: keys 1..n (n at most 1,000) in sort_keys; sort_index
// lists 1..n in ascending order of their keys, equal keys in their first order.
struct IndexSort {
    static constexpr int capacity = 1000;
    std::array<float, capacity + 1> sort_keys{};
    std::array<int16_t, capacity + 1> sort_index{};
};
void sort_index_ascending(IndexSort& sort, int n);
