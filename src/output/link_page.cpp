#include "output/link_page.h"

#include "model/settings.h"
#include "output/page_bytes.h"
#include "output/plain_address.h"

#include <algorithm>
#include <cstring>
#include <string_view>

namespace {

const QString cross_word = QStringLiteral("Tvärscheman");

// A name that holds the cross-timetable word after its kind's letter and "-".
bool is_cross_name(const QString& name) {
    return name.size() >= 2 + cross_word.size() && QStringView(name).sliced(2, cross_word.size()) == cross_word;
}

bool is_digit(char16_t c) { return char16_t(c - u'0') < 10; }

// Whether the four characters are digits.
Q_ALWAYS_INLINE bool four_digits(const char16_t* chars) {
#if defined(__SSE2__)
    const __m128i c = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(chars));
    const __m128i digit =
        _mm_and_si128(_mm_cmpgt_epi16(c, _mm_set1_epi16('0' - 1)), _mm_cmplt_epi16(c, _mm_set1_epi16('9' + 1)));
    return (_mm_movemask_epi8(digit) & 0xFF) == 0xFF;
#else
    return is_digit(chars[0]) && is_digit(chars[1]) && is_digit(chars[2]) && is_digit(chars[3]);
#endif
}
// "v" and the number the label begins with. Up to nine digits without a
// leading zero are that number as written, so they are copied.
void add_week_number(PageBytes& out, QStringView label) {
    const char16_t* text = label.utf16();
    const qsizetype end = std::min<qsizetype>(label.size(), 10);
    qsizetype digits = 0;
    // Nearly every label begins with a four-digit week.
    if (end >= 5 && four_digits(text))
        digits = is_digit(text[4]) ? 5 : 4;
    if (digits == 5 || digits == 0)
        while (digits < end && is_digit(text[digits])) ++digits;
    if (digits >= 1 && digits <= 9 && text[0] != u'0')
        out.add_ascii('v', text, digits);
    else
        out << 'v' << leading_number(label);
}

// A cell's fixed texts by link kind.
struct CellTexts {
    std::string_view head, tail;
};
constexpr CellTexts html_cell{"<td bgcolor=\"#FFFFFF\"><b><a href=\"#\" onClick=\"window.open('",
                              "','popup', 'width=510, height=506');\">"};
constexpr CellTexts plain_cell{"<td bgcolor=\"#FFFFFF\"><b><a href=\"", "\">"};
constexpr std::string_view cell_end = "</a></b></td>\r\n";

class LinkPage {
public:
    LinkPage(const LinkFilesSource& source, int link_kind)
        : source_(source),
          records_(source.records),
          link_kind_(link_kind),
          week_text_(link_kind == 3 || link_kind == 5 || (link_kind == link_kind_html && source.several_weeks())) {}

    QByteArray bytes(const QString& title);

private:
    void head();
    void section(int s, int& next_title);
    void heading_row(int s);
    void cells(const QList<int>& row);
    template <const CellTexts& texts, bool week_text>
    void quick_cells(const QList<int>& row);
    template <const CellTexts& texts, bool week_text>
    char* quick_cell(int file, char* at) const;
    void cell(int file);

    const LinkFilesSource& source_;
    const LinkRecords& records_;
    int link_kind_;
    // Whether the cells show "v" and the week number rather than the title.
    bool week_text_;
    PageBytes out_;
};

void LinkPage::head() {
    const Settings& settings = source_.settings;
    const QString school = link_school_text(settings);
    out_.line("<html>");
    out_.line("<head>");
    (out_ << "<title>" << school).line("</title>");
    out_.line("</head>");
    out_.line("<body bgcolor=#FFFFFF>");
    out_.line("<blockquote>");
    out_.line("&nbsp;<br>");
    if (!settings.link_page_logo.isEmpty())
        (out_ << "<img SRC=\"" << link_attribute_text(settings.link_page_logo)).line("\" vspace=8>");
    (out_ << "<font face=\"" << link_attribute_text(settings.link_page_font)).line("\" color=#000000>");
    (out_ << "<h4>" << school).line("</h4>");
    const OtherExportLinks links = other_export_links(settings, link_kind_);
    if (links.first.isEmpty() && links.second.isEmpty()) return;
    out_.line("<h4><b>");
    if (!links.first.isEmpty()) out_ << links.first << "<br>";
    out_ << links.second;
    out_.line("</b></h4>");
}

void LinkPage::heading_row(int s) {
    for (int c = 1; c <= 10; ++c) {
        QString name = records_.link_column_name_value(s, c);
        if (is_cross_name(name))
            name = cross_word;
        else if (records_.link_column_from_outside_value(s, c))
            name = outside_text_escaped(name);
        (out_ << "<td bgcolor=\"#B0FFB0\"><b>" << name).line("</b></td>");
    }
    out_.line("</tr>");
    out_.line("<tr>");
}

// Four ASCII characters as their bytes.
Q_ALWAYS_INLINE void put_four_digits(const char16_t* chars, char* to) {
#if defined(__SSE2__)
    const __m128i c = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(chars));
    const int bytes = _mm_cvtsi128_si32(_mm_packus_epi16(c, c));
    std::memcpy(to, &bytes, 4);
#else
    for (int i = 0; i < 4; ++i) to[i] = char(chars[i]);
#endif
}

// The text a cell shows for a file's title, at most 11 characters.
QStringView cell_label(const QString& title) { return QStringView(is_cross_name(title) ? cross_word : title).left(11); }

// A file name longer than this is written cell by cell.
constexpr qsizetype longest_quick_name = 40;
// Room for a cell with a name that long: a label takes at most 11 bytes.
constexpr qsizetype quick_cell_room =
    qsizetype(html_cell.head.size() + html_cell.tail.size() + cell_end.size()) + longest_quick_name + 11;
static_assert(plain_cell.head.size() + plain_cell.tail.size() <= html_cell.head.size() + html_cell.tail.size());

void LinkPage::cells(const QList<int>& row) {
    if (link_kind_ == link_kind_html)
        week_text_ ? quick_cells<html_cell, true>(row) : quick_cells<html_cell, false>(row);
    else
        week_text_ ? quick_cells<plain_cell, true>(row) : quick_cells<plain_cell, false>(row);
}

// A row's ten cells through one pointer after one test for room; a cell
// that cannot be written that way is written on its own in between.
template <const CellTexts& texts, bool week_text>
void LinkPage::quick_cells(const QList<int>& row) {
    char* at = out_.room_at_end(10 * quick_cell_room);
    for (int c = 1; c <= 10; ++c) {
        const int file = c < row.size() ? row[c] : 0;
        if (char* end = quick_cell<texts, week_text>(file, at)) {
            at = end;
            continue;
        }
        out_.end_at(at);
        cell(file);
        at = out_.room_at_end(10 * quick_cell_room);
    }
    out_.end_at(at);
}

// Nearly every cell is empty or has a plain file name and, as its text, a
// label that begins with a four-digit week or one of the code page's own
// characters only: such a cell is written at at, and the end of what it
// wrote returned; nullptr for any other.
template <const CellTexts& texts, bool week_text>
Q_ALWAYS_INLINE char* LinkPage::quick_cell(int file, char* at) const {
    if (file < 1 || file > records_.export_file_count) {
        constexpr std::string_view empty = "<td></td>\r\n";
        std::memcpy(at, empty.data(), empty.size());
        return at + empty.size();
    }
    const QString& name = records_.export_file_names[file];
    if (name.size() > longest_quick_name) return nullptr;
    const QString& title = records_.export_file_titles[file];
    // A week's label is the title's first five characters: a cross
    // timetable's label has no digits there, so it never passes.
    const QStringView label = week_text ? QStringView(title) : cell_label(title);
    const char16_t* chars = label.utf16();
    if constexpr (week_text) {
        if (label.size() < 5 || chars[0] == u'0' || is_digit(chars[4]) || !four_digits(chars)) return nullptr;
    } else if (records_.file_from_outside(file)) {
        return nullptr;
    }
    std::memcpy(at, texts.head.data(), texts.head.size());
    at += texts.head.size();
    if (!put_plain_address(name, at)) return nullptr;
    at += name.size();
    std::memcpy(at, texts.tail.data(), texts.tail.size());
    at += texts.tail.size();
    if constexpr (week_text) {
        *at = 'v';
        put_four_digits(chars, at + 1);
        at += 5;
    } else {
        if (!PageBytes::put_if(label, at, [](PageBytes::Chars c) { return PageBytes::is_own_byte(c); }))
            return nullptr;
        at += label.size();
    }
    std::memcpy(at, cell_end.data(), cell_end.size());
    return at + cell_end.size();
}

void LinkPage::cell(int file) {
    if (file < 1 || file > records_.export_file_count) {
        out_.line("<td></td>");
        return;
    }
    const QString& name = records_.export_file_names[file];
    const QStringView label = cell_label(records_.export_file_titles[file]);
    if (link_kind_ == link_kind_html) {
        out_ << "<td bgcolor=\"#FFFFFF\"><b><a href=\"#\" onClick=\"window.open('";
        add_link_file_address(out_, name);
        out_ << "','popup', 'width=510, height=506');\">";
    } else {
        out_ << "<td bgcolor=\"#FFFFFF\"><b><a href=\"";
        add_link_file_address(out_, name);
        out_ << "\">";
    }
    // Escaping a student-list text changes no digit, so the week number is
    // read from the text as it is.
    if (week_text_)
        add_week_number(out_, label);
    else if (records_.file_from_outside(file))
        out_ << outside_text_escaped(label.toString());
    else
        out_ << label;
    out_ << "</a></b></td>\r\n";
}

void LinkPage::section(int s, int& next_title) {
    const int title_count = records_.link_section_count;
    if ((title_count > 1 || link_kind_ == 5) && next_title <= title_count &&
        next_title < records_.link_section_titles.size()) {
        const QString& section_title = records_.link_section_titles[next_title];
        if (leading_number(section_title) == s) {
            (out_ << "<h4>" << QStringView(section_title).mid(2)).line("</h4>");
            ++next_title;
        }
    }
    out_.line("<table BORDER=0 CELLSPACING=0 CELLPADDING=4 COLS=10 >");
    const bool heading = source_.several_weeks() && (link_kind_ == link_kind_html || link_kind_ == 3);
    const int rows = records_.link_cell_value(s, 0, 0);
    // The section's rows read in place; a row or cell never written is 0.
    const QList<QList<int>> no_rows;
    const QList<QList<int>>& section_rows = s < records_.link_cells.size() ? records_.link_cells[s] : no_rows;
    const QList<int> no_cells;
    for (int r = 1; r <= rows; ++r) {
        out_.line("<tr>");
        if (r == 1 && heading) heading_row(s);
        const QList<int>& row = r < section_rows.size() ? section_rows[r] : no_cells;
        cells(row);
        out_.line("</tr>");
    }
    out_.line("</table><br>&nbsp;<br>");
}

QByteArray LinkPage::bytes(const QString& title) {
    out_.reserve(4096 + 160 * qsizetype(records_.export_file_count));
    head();
    (out_ << "<h2>" << title).line("</h2>");
    int next_title = 1;
    for (int s = 1; s <= records_.link_section; ++s) section(s, next_title);
    out_.line("</font></blockquote></body></html>");
    return out_.take();
}

}  // namespace

QByteArray link_page_bytes(const LinkFilesSource& source, const QString& title, int link_kind) {
    if (source.records.export_file_count == 0) return {};
    return LinkPage(source, link_kind).bytes(title);
}

bool write_link_page(const LinkFilesSource& source, const QString& path, const QString& title, int link_kind) {
    if (source.records.export_file_count == 0) return false;
    return write_link_file(source.dialogs, path, link_page_bytes(source, title, link_kind),
                           QStringLiteral("Fel vid skrivning av länksida."), QStringLiteral("Skriv länksida"));
}
