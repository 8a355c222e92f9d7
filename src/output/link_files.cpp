/*
 * Builds the parts the exported link pages share: the choice between link box and link page, the
 * links to the other exports, file names turned into link addresses, and text escaped for
 * attributes and option texts. An address keeps a name unchanged when every character is plain
 * ASCII. Otherwise the name goes through transliterate_file_name, and each character that an
 * address encodes or that the code page cannot hold becomes percent-encoded UTF-8. Two
 * compile-time checks tie the fast character tests to EncodedInAddress, so changing that set
 * breaks the build until the tests match.
 */
#include "output/link_files.h"

#include "model/settings.h"
#include "output/export_names.h"
#include "output/link_box.h"
#include "output/link_page.h"
#include "output/page_bytes.h"
#include "output/plain_address.h"
#include "platform/codepage.h"
#include "platform/text_file.h"
#include "platform/user_dialogs.h"

#include <algorithm>


namespace {

// An empty address gives an empty string, so an unset setting gives no link, and body leaves out
// the line when both links are empty.
QString link(const QString& address, const QString& text) {
    if (address.isEmpty()) return {};
    return QStringLiteral("<a href=\"") + link_attribute_text(address) + QStringLiteral("\">") + text +
           QStringLiteral("</a>");
}

}  // namespace

bool write_link_files_page(const LinkFilesSource& source, const QString& path, const QString& title, int link_kind) {
    // Any nonzero link_box setting chooses the box. write_link_box returns false without writing
    // when no file was exported.
    if (source.settings.link_box != 0) return write_link_box(source, path, title, link_kind);
    return write_link_page(source, path, title, link_kind);
}

QString link_school_text(const Settings& settings) { return school_line(settings); }

OtherExportLinks other_export_links(const Settings& settings, int link_kind) {
    const QString web = link(settings.link_html, QStringLiteral("Scheman webbvisning"));
    const QString lists = link(settings.link_lists, QStringLiteral("Schemalistor"));
    const QString pdf = link(settings.link_pdf, QStringLiteral("Scheman PDF"));
    // Each kind links to the other two exports. Any kind not listed gets two empty links.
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
    // A fold over the template characters. It can run at compile time, so the static_asserts below
    // can call it.
    static constexpr bool holds(char16_t c) { return ((c == char16_t(Set)) || ...); }
};

// The characters a file name's address encodes.
using EncodedInAddress = AsciiSet<'%', '"', '\'', '&', '<', '>', '#', '?', '\\'>;

constexpr bool is_encoded_in_address(char16_t c) { return EncodedInAddress::holds(c); }

}  // namespace

QString link_address_file_name(const QString& name) {
    // A character the page's code page has no byte for goes in as the
    // percent-encoded UTF-8 of the file's name on disk, not as "?".
    const auto encoded = [](QChar c) { return is_encoded_in_address(c.unicode()) || !codepage::is_encodable(c); };
    // When no character needs encoding, the name is returned as it is. Otherwise the part before
    // the first such character is copied, and the rest is walked. Example: "a#b" gives "a", then
    // "%23", then "b", so "a%23b".
    const auto first = std::find_if(name.begin(), name.end(), encoded);
    if (first == name.end()) return name;
    QString result = name.left(first - name.begin());
    for (auto it = first; it != name.end(); ++it) {
        if (!encoded(*it)) {
            result += *it;
            continue;
        }
        // A surrogate pair is one character of the name.
        const qsizetype size = it->isHighSurrogate() && it + 1 != name.end() && (it + 1)->isLowSurrogate() ? 2 : 1;
        result += QString::fromLatin1(QStringView(&*it, size).toUtf8().toPercentEncoding());
        // Steps over the low half already encoded.
        it += size - 1;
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
    // Clearing bit 0 maps '"' (0x22) and '#' (0x23) to 0x22, and '>' (0x3E) and '?' (0x3F) to
    // 0x3E, so one compare tests each pair. The unsigned c - '%' < 3 catches '%', '&' and '\'';
    // lower characters wrap to large values.
    const Chars pair = c & quint16(0xFFFE);
    const Chars left_out = Chars(pair == quint16('"')) | Chars(Chars(c - quint16('%')) < 3) | Chars(c == quint16('/')) |
                           Chars(c == quint16('<')) | Chars(pair == quint16('>')) | Chars(c == quint16('\\'));
    // c - 0x21 < 0x5E keeps 0x21 to 0x7E, the visible ASCII range. A blank (0x20) wraps to 0xFFFF
    // and fails.
    return Chars(Chars(c - 0x21) < 0x5E) & ~left_out;
}
// The pairs and runs above are the characters an address encodes and "/".
constexpr bool pairs_are_the_left_out_characters() {
    for (char16_t c = 0; c < 0x80; ++c) {
        const bool grouped = (c & 0xFFFE) == '"' || char16_t(c - '%') < 3 || c == '/' || c == '<' ||
                             (c & 0xFFFE) == '>' || c == '\\';
        // Any ASCII character on which the grouped test and the encoded set plus '/' disagree
        // makes the function false, so the static_assert fails.
        if (grouped != (EncodedInAddress::holds(c) || c == '/')) return false;
    }
    return true;
}
static_assert(pairs_are_the_left_out_characters());

// The character is added to an all-zero Chars, and its result is read from element 0.
bool is_plain_in_address(QChar c) { return plain_in_address(PageBytes::Chars{} + quint16(c.unicode()))[0] != 0; }

}  // namespace

QString link_file_address(const QString& name) {
    if (std::all_of(name.begin(), name.end(), [](QChar c) { return is_plain_in_address(c); })) return name;
    // Only a name with some non-plain character pays for transliteration and encoding.
    return link_address_file_name(transliterate_file_name(name));
}

#if defined(__SSE2__)
namespace {

// The pairs that put_plain_address tests ("#" with '"', "'" with "&", "?"
// with ">") and its single characters are the characters an address encodes
// and "/".
constexpr bool byte_tests_are_the_left_out_characters() {
    for (char16_t c = 0; c < 0x80; ++c) {
        // c | 1 joins each even and odd pair: '"' | 1 is '#', '&' | 1 is '\'', '>' | 1 is '?'.
        const char16_t odd = c | 1;
        const bool tested = odd == '#' || odd == '\'' || odd == '?' || c == '%' || c == '/' || c == '<' || c == '\\';
        if (tested != (EncodedInAddress::holds(c) || c == '/')) return false;
    }
    return true;
}
static_assert(byte_tests_are_the_left_out_characters());

}  // namespace

bool put_plain_file_address(QStringView name, char* to) { return put_plain_address(name, to); }
#else
// Without SSE2, each character is tested with plain_in_address. The result is false as soon as a
// character is not plain.
bool put_plain_file_address(QStringView name, char* to) {
    return PageBytes::put_if(name, to, [](PageBytes::Chars c) { return plain_in_address(c); });
}
#endif

void add_link_file_address(PageBytes& out, QStringView name) {
    // Plain names are appended as ASCII at once. Any other name gets the full conversion.
    if (!out.add_ascii_if(name, [](PageBytes::Chars c) { return plain_in_address(c); }))
        out << link_file_address(name.toString());
}

QString link_attribute_text(const QString& text) {
    QString result;
    result.reserve(text.size());
    for (const QChar c : text) {
        // Escapes the characters that could end a quoted attribute or start markup or an entity.
        // '>' is kept as it is.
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
    // toHtmlEscaped leaves the apostrophe alone, so it is replaced by its numeric reference here.
    escaped.replace(u'\'', QLatin1String("&#39;"));
    return escaped;
}

QString link_file_text(const LinkRecords& records, int file, const QString& text) {
    return records.file_from_outside(file) ? outside_text_escaped(text) : text;
}

// Skips leading blanks, reads one optional sign, then digits until a non-digit. For example, "
// -12x" gives -12, and text without digits gives 0.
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
    // The message is the given sentence, then CR LF, then the error text from write_export_file,
    // shown under title with an exclamation icon.
    dialogs.message(sentence + QStringLiteral("\r\n") + error, title, MessageIcon::Exclamation);
    return false;
}
