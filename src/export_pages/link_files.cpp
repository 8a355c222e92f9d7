#include "export_pages/link_files.h"

#include "export_pages/link_box.h"
#include "export_pages/link_page.h"
#include "export_pages/page_bytes.h"
#include "list_exports/list_lines.h"
#include "model/settings.h"
#include "platform/text_file.h"
#include "platform/user_dialogs.h"
#include "printing/export_names.h"

#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

QString link(const QString& address, const QString& text) {
    if (address.isEmpty()) return {};
    return QStringLiteral("<a href=\"") + link_attribute_text(address) + QStringLiteral("\">") + text +
           QStringLiteral("</a>");
}

}  // namespace

bool write_link_files_page(const LinkFilesSource& source, const QString& path, const QString& title, int link_kind) {
    if (source.settings.link_box != 0) return write_link_box(source, path, title, link_kind);
    return write_link_page(source, path, title, link_kind);
}

QString link_school_text(const Settings& settings) { return school_line(settings); }

OtherExportLinks other_export_links(const Settings& settings, int link_kind) {
    const QString web = link(settings.link_html, QStringLiteral("Scheman webbvisning"));
    const QString lists = link(settings.link_lists, QStringLiteral("Schemalistor"));
    const QString pdf = link(settings.link_pdf, QStringLiteral("Scheman PDF"));
    switch (link_kind) {
    case link_kind_html:
        return {lists, pdf};
    case link_kind_lists:
        return {web, pdf};
    case 3:
    case 4:
    case 5:
        return {web, lists};
    default:
        return {};
    }
}

namespace {

// A few ASCII characters.
template <char... Set>
struct AsciiSet {
    static constexpr bool holds(char16_t c) { return ((c == char16_t(Set)) || ...); }
};

// The characters a file name's address encodes.
using EncodedInAddress = AsciiSet<'%', '"', '\'', '&', '<', '>', '#', '?', '\\'>;

constexpr bool is_encoded_in_address(char16_t c) { return EncodedInAddress::holds(c); }

}  // namespace

QString link_address_file_name(const QString& name) {
    const auto encoded = [](QChar c) { return is_encoded_in_address(c.unicode()); };
    const auto first = std::find_if(name.begin(), name.end(), encoded);
    if (first == name.end()) return name;
    QString result = name.left(first - name.begin());
    for (auto it = first; it != name.end(); ++it) {
        if (encoded(*it))
            result += QStringLiteral("%%1").arg(it->unicode(), 2, 16, QLatin1Char('0')).toUpper();
        else
            result += *it;
    }
    return result;
}

namespace {

// Most names are visible ASCII without blanks, "/" or characters to encode,
// which neither step of an address changes; tested eight at a time.
// The characters left out, '"' '#', '%' '&' '\'', '/', '<', '>' '?' and '\',
// are tested in neighbouring pairs and runs.
Q_ALWAYS_INLINE PageBytes::Chars plain_in_address(PageBytes::Chars c) {
    using Chars = PageBytes::Chars;
    const Chars pair = c & quint16(0xFFFE);
    const Chars left_out = Chars(pair == quint16('"')) | Chars(Chars(c - quint16('%')) < 3) | Chars(c == quint16('/')) |
                           Chars(c == quint16('<')) | Chars(pair == quint16('>')) | Chars(c == quint16('\\'));
    return Chars(Chars(c - 0x21) < 0x5E) & ~left_out;
}
// The pairs and runs above are the characters an address encodes and "/".
constexpr bool pairs_are_the_left_out_characters() {
    for (char16_t c = 0; c < 0x80; ++c) {
        const bool grouped = (c & 0xFFFE) == '"' || char16_t(c - '%') < 3 || c == '/' || c == '<' ||
                             (c & 0xFFFE) == '>' || c == '\\';
        if (grouped != (EncodedInAddress::holds(c) || c == '/')) return false;
    }
    return true;
}
static_assert(pairs_are_the_left_out_characters());

bool is_plain_in_address(QChar c) { return plain_in_address(PageBytes::Chars{} + quint16(c.unicode()))[0] != 0; }

}  // namespace

QString link_file_address(const QString& name) {
    if (std::all_of(name.begin(), name.end(), [](QChar c) { return is_plain_in_address(c); })) return name;
    return link_address_file_name(transliterate_file_name(name));
}

#if defined(__SSE2__)
namespace {

// Sixteen characters at once as bytes: each above 0xFF becomes 0xFF and each
// from 0x8000 becomes 0, which are neither of them plain, so the bytes tell
// whether the characters are; then the same tests as plain_in_address, on
// bytes, with a byte taken as signed so that 0x80 to 0xFF fail the first.
Q_ALWAYS_INLINE __m128i plain_bytes(__m128i bytes) {
    const __m128i odd = _mm_or_si128(bytes, _mm_set1_epi8(1));
    const __m128i in_range = _mm_andnot_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(0x7F)),
                                              _mm_cmpgt_epi8(bytes, _mm_set1_epi8(0x20)));
    const __m128i left_out = _mm_or_si128(
        _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(odd, _mm_set1_epi8('#')), _mm_cmpeq_epi8(odd, _mm_set1_epi8('\''))),
                     _mm_or_si128(_mm_cmpeq_epi8(odd, _mm_set1_epi8('?')), _mm_cmpeq_epi8(bytes, _mm_set1_epi8('%')))),
        _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('/')), _mm_cmpeq_epi8(bytes, _mm_set1_epi8('<'))),
                     _mm_cmpeq_epi8(bytes, _mm_set1_epi8('\\'))));
    return _mm_andnot_si128(left_out, in_range);
}
// The pairs above ("#" with '"', "'" with "&", "?" with ">") and the single
// characters are the characters an address encodes and "/".
constexpr bool byte_tests_are_the_left_out_characters() {
    for (char16_t c = 0; c < 0x80; ++c) {
        const char16_t odd = c | 1;
        const bool tested = odd == '#' || odd == '\'' || odd == '?' || c == '%' || c == '/' || c == '<' || c == '\\';
        if (tested != (EncodedInAddress::holds(c) || c == '/')) return false;
    }
    return true;
}
static_assert(byte_tests_are_the_left_out_characters());

Q_ALWAYS_INLINE __m128i load_chars(const char16_t* at) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at)); }

}  // namespace

bool put_plain_file_address(QStringView name, char* to) {
    const qsizetype size = name.size();
    const char16_t* in = name.utf16();
    if (size < 8) {
        // Gathered into one block filled up with zeros, which are not plain.
        alignas(16) char16_t block[8] = {};
        if (size > 0) std::memcpy(block, in, size_t(size) * 2);  // an empty view may have no data
        const __m128i bytes = _mm_packus_epi16(load_chars(block), _mm_setzero_si128());
        _mm_storel_epi64(reinterpret_cast<__m128i*>(to), bytes);
        const int wanted = (1 << size) - 1;
        return (_mm_movemask_epi8(plain_bytes(bytes)) & wanted) == wanted;
    }
    // Blocks of sixteen, the last one ending at the name's end; a name of
    // eight to sixteen as its first and last eight.
    int plain = 0xFFFF;
    qsizetype at = 0;
    for (;;) {
        const qsizetype second = std::min(at + 8, size - 8);
        const __m128i bytes = _mm_packus_epi16(load_chars(in + at), load_chars(in + second));
        _mm_storel_epi64(reinterpret_cast<__m128i*>(to + at), bytes);
        _mm_storel_epi64(reinterpret_cast<__m128i*>(to + second), _mm_unpackhi_epi64(bytes, bytes));
        plain &= _mm_movemask_epi8(plain_bytes(bytes));
        if (second + 8 >= size) break;
        at = std::min(at + 16, size - 16);
    }
    return plain == 0xFFFF;
}
#else
bool put_plain_file_address(QStringView name, char* to) {
    return PageBytes::put_if(name, to, [](PageBytes::Chars c) { return plain_in_address(c); });
}
#endif

void add_link_file_address(PageBytes& out, QStringView name) {
    if (!out.add_ascii_if(name, [](PageBytes::Chars c) { return plain_in_address(c); }))
        out << link_file_address(name.toString());
}

QString link_attribute_text(const QString& text) {
    QString result;
    result.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '&':
            result += QLatin1String("&amp;");
            break;
        case '"':
            result += QLatin1String("&quot;");
            break;
        case '\'':
            result += QLatin1String("&#39;");
            break;
        case '<':
            result += QLatin1String("&lt;");
            break;
        default:
            result += c;
        }
    }
    return result;
}

QString outside_text_escaped(const QString& text) {
    QString escaped = text.toHtmlEscaped();
    escaped.replace(u'\'', QLatin1String("&#39;"));
    return escaped;
}

QString link_file_text(const LinkRecords& records, int file, const QString& text) {
    return records.file_from_outside(file) ? outside_text_escaped(text) : text;
}

int leading_number(QStringView text) {
    qsizetype i = 0;
    while (i < text.size() && text[i] == u' ') ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) negative = text[i++] == u'-';
    long long value = 0;
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9' && value < 1000000000; ++i)
        value = value * 10 + (text[i].unicode() - '0');
    return int(negative ? -value : value);
}

bool write_link_file(UserDialogs& dialogs, const QString& path, const QByteArray& bytes, const QString& sentence,
                     const QString& title) {
    QString error;
    if (write_export_file(path, bytes, error)) return true;
    dialogs.message(sentence + QStringLiteral("\r\n") + error, title, MessageIcon::Exclamation);
    return false;
}
