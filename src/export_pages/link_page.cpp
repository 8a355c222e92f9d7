/*
 * Builds an HTML link page as one QString: a head with the school line, an optional logo, the font
 * and links to the other exports, then a title and one ten-column table per section whose cells
 * link to exported files. LinkPage appends each line to out_ followed by CR LF. text() drives
 * head(), then section() for sections 1 to records_.link_section, which share a next_title counter
 * so that section titles are printed in order. A source with no exported files gives no text and
 * no file.
 */
#include "export_pages/link_page.h"

#include "model/settings.h"
#include "printing/export_names.h"

namespace {

// Each line() ends with CR LF, not a bare line feed.
const QString crlf = QStringLiteral("\r\n");
const QString cross_word = QStringLiteral("Tvärscheman");

// A name that holds the cross-timetable word after its kind's letter and "-".
bool is_cross_name(const QString& name) { return QStringView(name).mid(2, cross_word.size()) == cross_word; }

class LinkPage {
public:
    LinkPage(const LinkFilesSource& source, int link_kind)
        : source_(source), records_(source.records), link_kind_(link_kind) {}

    // The whole page; out_ is never cleared, so each LinkPage object should build one page only.
    QString text(const QString& title);

private:
    void line(const QString& text) {
        out_ += text;
        out_ += crlf;
    }
    void head();
    void section(int s, int& next_title);
    void heading_row(int s);
    void cell(int file);

    const LinkFilesSource& source_;
    const LinkRecords& records_;
    int link_kind_;
    QString out_;
};

void LinkPage::head() {
    const Settings& settings = source_.settings;
    const QString school = link_school_text(settings);
    line(QStringLiteral("<html>"));
    line(QStringLiteral("<head>"));
    line(QStringLiteral("<title>") + school + QStringLiteral("</title>"));
    line(QStringLiteral("</head>"));
    line(QStringLiteral("<body bgcolor=#FFFFFF>"));
    line(QStringLiteral("<blockquote>"));
    line(QStringLiteral("&nbsp;<br>"));
    if (!settings.link_page_logo.isEmpty())
        line(QStringLiteral("<img SRC=\"") + link_attribute_text(settings.link_page_logo) +
             QStringLiteral("\" vspace=8>"));
    line(QStringLiteral("<font face=\"") + link_attribute_text(settings.link_page_font) +
         QStringLiteral("\" color=#000000>"));
    line(QStringLiteral("<h4>") + school + QStringLiteral("</h4>"));
    const OtherExportLinks links = other_export_links(settings, link_kind_);
    // With neither link there is no link heading; when only the first is empty, the second is
    // written alone.
    if (links.first.isEmpty() && links.second.isEmpty()) return;
    line(QStringLiteral("<h4><b>"));
    if (!links.first.isEmpty()) out_ += links.first + QStringLiteral("<br>");
    out_ += links.second;
    line(QStringLiteral("</b></h4>"));
}

void LinkPage::heading_row(int s) {
    for (int c = 1; c <= 10; ++c) {
        QString name = records_.link_column_name_value(s, c);
        // Cross-timetable names show the word alone; names from outside are escaped, since nothing
        // else escapes them.
        if (is_cross_name(name))
            name = cross_word;
        else if (records_.link_column_from_outside_value(s, c))
            name = outside_text_escaped(name);
        line(QStringLiteral("<td bgcolor=\"#B0FFB0\"><b>") + name + QStringLiteral("</b></td>"));
    }
    // section() has already opened the first row's <tr>, so this closes it as the heading row and
    // opens the row that the first cells go into.
    line(QStringLiteral("</tr>"));
    line(QStringLiteral("<tr>"));
}

void LinkPage::cell(int file) {
    // A file number outside 1 to export_file_count, such as 0 for an unused cell, gives an empty
    // cell, so each row keeps its ten columns.
    if (file < 1 || file > records_.export_file_count) return line(QStringLiteral("<td></td>"));
    const QString address = link_address_file_name(transliterate_file_name(records_.export_file_names[file]));
    const QString& title = records_.export_file_titles[file];
    // The label is cut to 11 characters after a cross-timetable title is replaced by the word
    // alone.
    const QString label = link_file_text(records_, file, (is_cross_name(title) ? cross_word : title).left(11));
    // Week labels are "v" and the label's leading number, so a title "12 ..." gives "v12"; used
    // for kinds 3 and 5, and for HTML when there are several weeks.
    const bool week_text = link_kind_ == 3 || link_kind_ == 5 || (link_kind_ == link_kind_html && source_.several_weeks());
    out_ += QLatin1String("<td bgcolor=\"#FFFFFF\"><b><a href=\"");
    // HTML exports open the file in a 510 by 506 popup from onClick, with "#" as the href; other
    // kinds link to the file directly.
    if (link_kind_ == link_kind_html) {
        out_ += QLatin1String("#\" onClick=\"window.open('");
        out_ += address;
        out_ += QLatin1String("','popup', 'width=510, height=506');\">");
    } else {
        out_ += address;
        out_ += QLatin1String("\">");
    }
    if (week_text) {
        out_ += u'v';
        out_ += QString::number(leading_number(label));
    } else {
        out_ += label;
    }
    line(QStringLiteral("</a></b></td>"));
}

void LinkPage::section(int s, int& next_title) {
    const int title_count = records_.link_section_count;
    // Titles show only when there are more than one, or for kind 5; next_title moves on only when
    // the title's leading number is s. For example, "3 X" at section 3 prints "X", because mid(2)
    // drops the first two characters.
    if ((title_count > 1 || link_kind_ == 5) && next_title <= title_count &&
        next_title < records_.link_section_titles.size()) {
        const QString& section_title = records_.link_section_titles[next_title];
        if (leading_number(section_title) == s) {
            line(QStringLiteral("<h4>") + section_title.mid(2) + QStringLiteral("</h4>"));
            ++next_title;
        }
    }
    line(QStringLiteral("<table BORDER=0 CELLSPACING=0 CELLPADDING=4 COLS=10 >"));
    const bool heading = source_.several_weeks() && (link_kind_ == link_kind_html || link_kind_ == 3);
    // The section's row count is kept at row 0, column 0 of its cells.
    const int rows = records_.link_cell_value(s, 0, 0);
    for (int r = 1; r <= rows; ++r) {
        line(QStringLiteral("<tr>"));
        if (r == 1 && heading) heading_row(s);
        for (int c = 1; c <= 10; ++c) cell(records_.link_cell_value(s, r, c));
        line(QStringLiteral("</tr>"));
    }
    line(QStringLiteral("</table><br>&nbsp;<br>"));
}

QString LinkPage::text(const QString& title) {
    // About 80 characters for each of ten cells per exported file, on top of the head.
    out_.reserve(4096 + 80 * 10 * records_.export_file_count);
    head();
    line(QStringLiteral("<h2>") + title + QStringLiteral("</h2>"));
    int next_title = 1;
    for (int s = 1; s <= records_.link_section; ++s) section(s, next_title);
    line(QStringLiteral("</font></blockquote></body></html>"));
    return out_;
}

}  // namespace

QString link_page_text(const LinkFilesSource& source, const QString& title, int link_kind) {
    // No exported files gives no text; write_link_page then returns false without a file or a
    // message.
    if (source.records.export_file_count == 0) return {};
    return LinkPage(source, link_kind).text(title);
}

bool write_link_page(const LinkFilesSource& source, const QString& path, const QString& title, int link_kind) {
    if (source.records.export_file_count == 0) return false;
    return write_link_text_file(source.dialogs, path, link_page_text(source, title, link_kind),
                                QStringLiteral("Fel vid skrivning av länksida."), QStringLiteral("Skriv länksida"));
}
