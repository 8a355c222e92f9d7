/*
 * Turns designations into key form, swaps commas, blanks and underscores, builds four-character
 * entity codes, splits list lines, searches two lists for a shared word, code or aligned item, and
 * sorts indexes by key. key_form scans for the first character that changes and copies only from
 * there. The code-list searches step through their first list in fours, so they rely on lists of
 * whole four-character items.
 */
#include "model/text_helpers.h"

#include "model/text_rules.h"

#include <algorithm>

namespace {

// A character in the key form: upper case (as upper_case gives it), "," and
// also_blank as a blank.
char16_t key_character(char16_t c, char16_t also_blank) {
    // Characters from 0x80 go through upper_case; below that only a..z are raised by 32, so other
    // ASCII keeps its code.
    if (c >= 0x80) return upper_case(QChar(c)).unicode();
    if (c >= u'a' && c <= u'z') return char16_t(c - 32);
    return c == u',' || c == also_blank ? u' ' : c;
}

QString key_form(const QString& text, char16_t also_blank) {
    const char16_t* in = reinterpret_cast<const char16_t*>(text.constData());
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n && key_character(in[i], also_blank) == in[i]) ++i;
    // A text already in the key form is shared, not copied.
    if (i == n) return text;
    // Leaving the storage uninitialized is sound because every position is written: 0..i-1 by the
    // copy of the unchanged prefix, i..n-1 by the loop.
    QString result(n, Qt::Uninitialized);
    char16_t* out = reinterpret_cast<char16_t*>(result.data());
    std::copy(in, in + i, out);
    for (; i < n; ++i) out[i] = key_character(in[i], also_blank);
    return result;
}

}  // namespace

QString normalize_designation(const QString& text) { return key_form(text, u','); }

QString normalize_designation(const QString& text, char16_t also_blank) { return key_form(text, also_blank); }

QString replace_commas(const QString& text) {
    QString result = text;
    result.replace(u',', u' ');
    return result;
}

QString replace_blanks(const QString& text) {
    QString result = text;
    result.replace(u' ', u',');
    return result;
}

QString replace_underscores(const QString& text) {
    QString result = text;
    result.replace(u'_', u' ');
    return result;
}

QString cut_at_comma(const QString& text) {
    const qsizetype comma = text.indexOf(u',');
    if (comma < 0) return text;
    return trim_blanks(text.left(comma));
}

QString ensure_line_end(const QString& text) {
    if (text.isEmpty() || text.endsWith(QLatin1String("\r\n"))) return text;
    return text + QLatin1String("\r\n");
}

QString make_entity_code(int index) {
    if (index >= 0 && index <= 999) {
        // For 0..999 the three digits are built directly; index 5 gives '0','0','5','X', so
        // "005X".
        const QChar code[4] = {QChar(u'0' + index / 100), QChar(u'0' + index / 10 % 10), QChar(u'0' + index % 10),
                               QChar(u'X')};
        return QString(code, 4);
    }
    // Outside that range the last three characters of "00" plus the number are kept: 1234 gives
    // "001234", then "234X".
    return (QStringLiteral("00") + QString::number(index)).right(3) + u'X';
}

int entity_code_index(const QString& code) { return static_cast<int>(numeric_value(code)); }

SplitResult split_fields(const QString& text) {
    const QString t = trim_blanks(text);
    qsizetype cut = t.indexOf(u' ');
    // With no blank the cut falls at the end, and mid(size + 1) yields an empty rest.
    if (cut < 0) cut = t.size();
    const qsizetype comma = t.indexOf(u',');
    // The cut is at whichever comes first, blank or comma: "7A ,,Smith" cuts at the blank (2), the
    // rest trims to ",,Smith" and loses its leading commas, giving "7A" and "Smith".
    if (comma >= 0 && comma < cut) cut = comma;
    QString rest = trim_blanks(t.mid(cut + 1));
    qsizetype commas = 0;
    while (commas < rest.size() && rest[commas] == u',') ++commas;
    rest.remove(0, commas);
    return {trim_blanks(t.left(cut)), trim_blanks(rest)};
}

SplitResult split_at_dash(const QString& text) {
    const QString t = trim_blanks(text);
    qsizetype cut = t.indexOf(u' ');
    if (cut < 0) cut = t.size();
    const qsizetype dash = t.indexOf(u'-');
    // A dash at position 0 never cuts; "12-34 x" cuts at the dash (2), giving "12" and "-34 x".
    if (dash >= 1 && dash < cut) cut = dash;
    return {t.left(cut), trim_blanks(t.mid(cut))};
}

bool contains_word(const QString& list, const QString& word) {
    // Framing both sides with blanks lets a word match at either end of the list and stops partial
    // matches: "AB" is not found in "XAB AB2".
    return (u' ' + list + u' ').contains(u' ' + word + u' ');
}

QString find_common_word(const QString& a, const QString& b) {
    QString rest = trim_blanks(a);
    if (rest.isEmpty() || b.isEmpty()) return {};
    const QString framed_b = u' ' + b + u' ';
    // Words of a are tried left to right, so the earliest one that b holds is returned.
    while (!rest.isEmpty()) {
        qsizetype end = rest.indexOf(u' ');
        if (end < 0) end = rest.size();
        const QString word = rest.left(end);
        if (framed_b.contains(u' ' + word + u' ')) return word;
        rest = trim_blanks(rest.mid(end));
    }
    return {};
}

namespace {

// Where the first code of the trimmed code list stands that occurs in b; -1 for none.
qsizetype first_common_code(QStringView codes, QStringView b) {
    // A whole list of "000X" names no entry, so it shares nothing.
    if (codes.isEmpty() || b.isEmpty() || codes == u"000X" || b == u"000X") return -1;
    for (qsizetype i = 0; i < codes.size(); i += 4)
        if (b.contains(codes.mid(i, 4))) return i;
    return -1;
}

}  // namespace

QString find_common_code(const QString& a, const QString& b) {
    const QStringView codes = trim_blanks_view(a);
    const qsizetype at = first_common_code(codes, b);
    return at < 0 ? QString() : codes.mid(at, 4).toString();
}

bool has_common_code(QStringView a, QStringView b) { return first_common_code(trim_blanks_view(a), b) >= 0; }

namespace {

// Whether the aligned four-character item stands in the list; compared
// character by character, since these tests run for every pair of lessons
// the collision check meets.
bool contains_item(QStringView list, QStringView item) {
    // An item that is not exactly four characters long never matches.
    if (item.size() != 4) return false;
    const QChar* p = list.data();
    // The bound i + 4 <= size leaves any trailing part shorter than four characters uncompared.
    for (qsizetype i = 0; i + 4 <= list.size(); i += 4)
        if (p[i] == item[0] && p[i + 1] == item[1] && p[i + 2] == item[2] && p[i + 3] == item[3]) return true;
    return false;
}

}  // namespace

QString find_common_item(const QString& a, const QString& b) {
    if (a.isEmpty() || b.isEmpty()) return {};
    for (qsizetype i = 0; i + 4 <= a.size(); i += 4) {
        const QStringView item = QStringView(a).mid(i, 4);
        if (contains_item(b, item)) return item.toString();
    }
    return {};
}

int contains_code_item(const QString& list, const QString& item) { return contains_item(list, item) ? 1 : 0; }

void sort_index_ascending(IndexSort& sort, int n) {
    auto& index = sort.sort_index;
    const auto& keys = sort.sort_keys;
    // The index starts as 1..n, then an insertion sort reorders it.
    for (int k = 1; k <= n; ++k) index[k] = static_cast<int16_t>(k);
    for (int k = 1; k <= n; ++k) {
        // The strict > leaves equal keys in their first order; keys 3,1,3 give index 2,1,3.
        for (int pos = k; pos > 1 && keys[index[pos - 1]] > keys[index[pos]]; --pos)
            std::swap(index[pos - 1], index[pos]);
    }
}
