/*
 * Builds the default export setting sets and reads items out of a section text. scan_items walks a
 * section from left to right. At each place where an item can begin, it takes the longest keyword
 * of the table that starts there and reads the value by the keyword's kind. first_item stops that
 * walk at the first item with the wanted keyword, and the public readers return that item's
 * number, unescaped text or student keys. escape_export_text and unescape_export_text convert text
 * values so that a value written back ends at its own "//" and not earlier.
 */
#include "model/export_sets.h"

#include <algorithm>
#include <utility>

namespace {

// Gives sections 0 to 8 of a set in order, with the given text as section 4; only that section
// differs between the two sets built here.
ExportSettingsSet export_set_with_columns(const QString& table_section) {
    ExportSettingsSet set;
    set.sections = {
        QStringLiteral("REM:Förvalda inställningar//"),
        QStringLiteral("[PDF] TJÄNSTGÖRINGSTIDER:1 LÄNKSIDA:1 SAMMANSLAGNING:0 FÄRGVAL:0"),
        QStringLiteral("[HTML] LÄNKSIDA:1"),
        QStringLiteral("[LISTOR EXPORT] PDF:1 VISA KLASS:1 VISA PERSONAL:1 VISA SAL:1 VISA NOTER:1 LÄNKSIDA:1"),
        table_section,
        QStringLiteral("[UTSKRIFT] TJÄNSTGÖRINGSTIDER:1 FÄRGVAL:0"),
        QStringLiteral("[LISTOR UTSKRIFT] VISA KLASS:1 VISA PERSONAL:1 VISA SAL:1 VISA NOTER:1"),
        QStringLiteral("[ÖVERSIKTER] VISA BARA MED VERKSAMHET:0 VALDA KLASSER:0 FÄRGVAL:0"),
        QStringLiteral("[CSVFILER] CSVFILER:0"),
    };
    return set;
}

enum class ItemKind { number, text, students };

struct Keyword {
    QStringView word;
    ItemKind kind;
};

// Every keyword of every section; the kind decides where an item's value ends.
constexpr Keyword keywords[] = {
    {u"KLASSER:", ItemKind::text},
    {u"SIGNATURER:", ItemKind::text},
    {u"SALAR:", ItemKind::text},
    {u"VECKOR:", ItemKind::text},
    {u"PERIOD:", ItemKind::text},
    {u"ELEVER:", ItemKind::students},
    {u"REM:", ItemKind::text},
    {u"ÄMNESLISTA:", ItemKind::number},
    {u"SIGLISTA:", ItemKind::number},
    {u"EXTRANOT:", ItemKind::text},
    {u"TILLÄGG KLASS:", ItemKind::text},
    {u"TILLÄGG PERSONAL:", ItemKind::text},
    {u"TILLÄGG SAL:", ItemKind::text},
    {u"TJÄNSTGÖRINGSTIDER:", ItemKind::number},
    {u"TVÄRSCHEMAN:", ItemKind::number},
    {u"LIGGANDE:", ItemKind::number},
    {u"LÄNKSIDA:", ItemKind::number},
    {u"UPPLADDNING:", ItemKind::number},
    {u"AUTOEXPORT:", ItemKind::number},
    {u"SAMMANSLAGNING:", ItemKind::number},
    {u"FÄRGVAL:", ItemKind::number},
    {u"LJUSARE:", ItemKind::text},
    {u"ASPX:", ItemKind::number},
    {u"PDF:", ItemKind::number},
    {u"VISA KLASS:", ItemKind::number},
    {u"VISA PERSONAL:", ItemKind::number},
    {u"VISA SAL:", ItemKind::number},
    {u"VISA NOTER:", ItemKind::number},
    {u"SLÅ IHOP:", ItemKind::number},
    {u"SCHOOLSOFT:", ItemKind::number},
    {u"BARAVECKONR:", ItemKind::number},
    {u"LUNCHSCHEMA:", ItemKind::text},
    {u"VISA BARA MED VERKSAMHET:", ItemKind::number},
    {u"VALDA KLASSER:", ItemKind::number},
    {u"CSVFILER:", ItemKind::number},
};

// One item as scan_items found it: number holds the value of a number item, and text holds a slice
// of the section, not yet unescaped, for text and student items.
struct Item {
    QStringView keyword;
    ItemKind kind = ItemKind::number;
    int number = 0;
    QStringView text;
    bool ended = true;  // a text item whose "//" was found
};

bool is_digit(QChar c) { return c >= u'0' && c <= u'9'; }

// The number at the start of the text, after blanks; 0 without digits. The
// end of the digits goes to *end (the start when there are none).
int leading_number(QStringView s, qsizetype start, qsizetype* end) {
    qsizetype p = start;
    while (p < s.size() && s[p] == u' ') ++p;
    bool negative = false;
    // A sign only counts before digits: a "-" or "+" with no digit after it reads as 0 and leaves
    // *end at start.
    if (p < s.size() && (s[p] == u'-' || s[p] == u'+')) negative = s[p++] == u'-';
    const qsizetype digits = p;
    long long value = 0;
    while (p < s.size() && is_digit(s[p])) {
        // Digits past the billion still advance p but stop adding. "12345678901" stops at
        // 1234567890 and the clamp below gives 1000000000; no step passes ten digits, so long long
        // never overflows.
        if (value < 1'000'000'000) value = value * 10 + (s[p].unicode() - u'0');
        ++p;
    }
    if (p == digits) {
        *end = start;
        return 0;
    }
    *end = p;
    value = std::min<long long>(value, 1'000'000'000);
    return static_cast<int>(negative ? -value : value);
}

// Calls found(item) for each item of the section in order, until it returns true.
template <typename Found>
void scan_items(QStringView s, Found found) {
    const qsizetype n = s.size();
    qsizetype p = 0;
    while (p < n) {
        if (s[p] == u' ') {
            ++p;
            continue;
        }
        const Keyword* match = nullptr;
        // The longest keyword that starts here wins, so the result does not depend on the table's
        // order.
        for (const Keyword& keyword : keywords)
            if (s.sliced(p).startsWith(keyword.word) && (!match || keyword.word.size() > match->word.size()))
                match = &keyword;
        // A word that starts with no keyword is skipped whole, up to the next blank, so a keyword
        // inside it is never found.
        if (!match) {
            const qsizetype blank = s.indexOf(u' ', p);
            p = blank < 0 ? n : blank;
            continue;
        }
        const qsizetype value = p + match->word.size();
        Item item;
        item.keyword = match->word;
        item.kind = match->kind;
        switch (match->kind) {
        case ItemKind::number:
            // p moves to the end of the digits; without digits it stays just after the keyword,
            // and the scan goes on from there.
            item.number = leading_number(s, value, &p);
            break;
        case ItemKind::text: {
            // A text value runs to the first "//". Without one, the item takes no text and the
            // rest of the section is consumed, so no later item is found.
            const qsizetype end = s.indexOf(u"//", value);
            item.ended = end >= 0;
            item.text = item.ended ? s.sliced(value, end - value) : QStringView();
            p = item.ended ? end + 2 : n;
            break;
        }
        case ItemKind::students: {
            // The count is read from the four characters after the keyword, with leading blanks
            // allowed, and a negative count is taken as 0. Example: "ELEVER:0002ABCDEFGH//" gives
            // count 2 and keys "ABCDEFGH", then the "//" is stepped over.
            const qsizetype keys_start = std::min(value + 4, n);
            qsizetype ignored = 0;
            const int count = std::max(0, leading_number(s.sliced(value, keys_start - value), 0, &ignored));
            // Only whole four-character keys that the section holds are taken, however large the
            // count; the item's text is the keys alone, without the count.
            const qsizetype whole_keys = std::min<qsizetype>(count, (n - keys_start) / 4);
            item.text = s.sliced(keys_start, whole_keys * 4);
            p = keys_start + whole_keys * 4;
            if (s.sliced(p).startsWith(u"//")) p += 2;
            break;
        }
        }
        if (found(item)) return;
    }
}

// When a keyword appears more than once, the first item is returned and later ones are never read.
std::optional<Item> first_item(QStringView section, QStringView keyword) {
    std::optional<Item> first;
    scan_items(section, [&](const Item& item) {
        if (item.keyword != keyword) return false;
        first = item;
        return true;
    });
    return first;
}

// The escape codes of text values, and the character each stands for.
constexpr std::pair<QStringView, char16_t> escape_codes[] = {
    {u"%25", u'%'}, {u"%2F", u'/'}, {u"%0D", u'\r'}, {u"%0A", u'\n'}};

// Used by escape_export_text so that a "%" is escaped only when it would otherwise decode as a
// code.
bool starts_with_code(QStringView text) {
    for (const auto& [code, character] : escape_codes)
        if (text.startsWith(code)) return true;
    return false;
}

}  // namespace

ExportSettingsSet default_export_set() {
    // The table section lists twelve three-digit codes, 001 to 012.
    return export_set_with_columns(QStringLiteral("[TABELL] 001002003004005006007008009010011012"));
}

ExportSettingsSet new_timetable_export_set() {
    // Here the eighth code is 000, and 008 to 011 move one place on, so 012 drops out.
    return export_set_with_columns(QStringLiteral("[TABELL] 001002003004005006007000008009010011"));
}

ExportSettingsSets initial_export_sets() {
    // Set 0 and sets 2 to 50 keep null sections.
    ExportSettingsSets sets{};
    sets[1] = default_export_set();
    return sets;
}

QString escape_export_text(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // A "%" is escaped only when a code follows it, and a "/" only when it ends the text or
        // another "/" follows. Example: "x/" becomes "x%2F", written as "x%2F//"; unescaped it
        // would be "x///", and the scan would end the value after "x". "a//b" becomes "a%2F/b".
        if (c == u'%' && starts_with_code(QStringView(text).sliced(i)))
            out += u"%25";
        else if (c == u'/' && (i + 1 == text.size() || text[i + 1] == u'/'))
            out += u"%2F";
        else if (c == u'\r')
            out += u"%0D";
        else if (c == u'\n')
            out += u"%0A";
        else
            out += c;
    }
    return out;
}

QString unescape_export_text(QStringView text) {
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        bool decoded = false;
        for (const auto& [code, character] : escape_codes) {
            // Codes decode left to right, each once: "%252F" gives "%2F", not "/", which is how an
            // escaped "%" round-trips.
            if (!text.sliced(i).startsWith(code)) continue;
            out += QChar(character);
            i += code.size() - 1;
            decoded = true;
            break;
        }
        if (!decoded) out += text[i];
    }
    return out;
}

std::optional<int> export_item_number(QStringView section, QStringView keyword) {
    const std::optional<Item> item = first_item(section, keyword);
    if (!item) return std::nullopt;
    // A keyword present with no digits after it gives 0, not nullopt.
    return item->number;
}

std::optional<QString> export_item_text(QStringView section, QStringView keyword) {
    const std::optional<Item> item = first_item(section, keyword);
    if (!item || !item->ended) return std::nullopt;
    return unescape_export_text(item->text);
}

QString export_item_students(QStringView section) {
    const std::optional<Item> item = first_item(section, u"ELEVER:");
    return item ? item->text.toString() : QString();
}

// A missing item compares unequal to 1, so a section without AUTOEXPORT: is not marked.
bool marked_for_autoexport(QStringView section) { return export_item_number(section, u"AUTOEXPORT:") == 1; }
