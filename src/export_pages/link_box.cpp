#include "export_pages/link_box.h"

#include "model/fixed_tables.h"
#include "model/settings.h"
#include "model/timetable.h"
#include "model/week_calendar.h"
#include "printing/export_names.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>

namespace {

const QString crlf = QStringLiteral("\r\n");

// A number as the text output writes it: a blank before a positive value.
QString spaced_number(int value) { return value >= 0 ? u' ' + QString::number(value) : QString::number(value); }

std::u16string_view utf16_view(const QString& text) {
    return {reinterpret_cast<const char16_t*>(text.constData()), size_t(text.size())};
}

// One kind's list: its name in the form, the marks of its merged files, and
// the entries the list walks.
struct KindList {
    int kind;
    QString select_name;
    QString function_name;
    QString cross_mark;
    QString merged_word;
    QString separator;  // after the last button's cell
};

class LinkBox {
public:
    LinkBox(const LinkFilesSource& source, int link_kind)
        : source_(source), records_(source.records), link_kind_(link_kind) {
        several_weeks_ = source.several_weeks() && link_kind != link_kind_lists && link_kind != 4;
    }

    QString text(const QString& title);

private:
    void line(const QString& text) {
        out_ += text;
        out_ += crlf;
    }
    void week_script();
    void open_function(int number, const QString& select_name);
    void body(const QString& title);
    void week_list();
    void kind_list(const KindList& kind);
    void options(const KindList& kind);
    // The name and text of file k as the lists use them: the week cut off with several weeks.
    QString value(int file) const;
    QString display(int file) const;
    // The first file of each name an entry can find it by, made once.
    const std::unordered_map<std::u16string_view, int>& files_by_name();
    void option(const QString& value, const QString& text, const QString& after = QString()) {
        out_ += QStringLiteral("<option value='") + value + QStringLiteral("'>") + text + QStringLiteral("</option>") +
                after + crlf;
    }

    const LinkFilesSource& source_;
    const LinkRecords& records_;
    int link_kind_;
    bool several_weeks_ = false;
    QString out_;
    std::unordered_map<std::u16string_view, int> files_by_name_;
    bool files_by_name_made_ = false;
};

// A display text D belongs to the entry E when D + "-" begins with E + "-",
// so D up to any of its "-" and D whole are the names it can be found by.
// Going backwards leaves the first file of each name.
const std::unordered_map<std::u16string_view, int>& LinkBox::files_by_name() {
    if (files_by_name_made_) return files_by_name_;
    files_by_name_made_ = true;
    const int count = records_.export_file_count;
    files_by_name_.reserve(size_t(count) * 2);
    for (int k = count; k >= 1; --k) {
        const QString& title = records_.export_file_titles[k];
        const qsizetype start = several_weeks_ ? std::min<qsizetype>(5, title.size()) : 0;
        const std::u16string_view shown = utf16_view(title).substr(size_t(start));
        for (size_t p = shown.find(u'-'); p != shown.npos; p = shown.find(u'-', p + 1))
            files_by_name_.insert_or_assign(shown.substr(0, p), k);
        files_by_name_.insert_or_assign(shown, k);
    }
    return files_by_name_;
}

QString LinkBox::value(int file) const {
    const QString& name = records_.export_file_names[file];
    return link_address_file_name(transliterate_file_name(several_weeks_ ? name.mid(5) : name));
}

QString LinkBox::display(int file) const {
    const QString& title = records_.export_file_titles[file];
    return several_weeks_ ? title.mid(5) : title;
}

void LinkBox::week_script() {
    const int first = source_.first_week_row;
    const int last = source_.last_week_row;
    line(QStringLiteral("var v1=") + spaced_number(get_row_week_code(first)) + u';');
    line(QStringLiteral("var v2=") + spaced_number(get_row_week_code(last)) + u';');
    out_ += QStringLiteral("var v=new Array(");
    const auto& months = fixed_tables().month_names;
    for (int row = first; row <= last; ++row) {
        const QString monday = format_day_date(source_.settings, source_.dialogs, get_row_week_code(row), 1);
        int month = 1;
        while (month <= 12 && !monday.contains(months[size_t(month)])) ++month;
        out_ += spaced_number(100 * month + leading_number(monday)) + u',';
    }
    line(QStringLiteral("1231);"));
    for (const char* text : {"function datum(){", "nu=new Date();", "v0=100*(nu.getMonth()+1)+nu.getDate();",
                             "for(i=0;i<=v2-v1;i=i+1){", "  if(v0>=v[i]&&v0<v[i+1]){",
                             "    document.form1.vruta.selectedIndex=i;", "    break;", "  }", "}", "}"})
        line(QLatin1String(text));
}

void LinkBox::open_function(int number, const QString& select_name) {
    line(QStringLiteral("function ok%1(){").arg(number));
    line(QStringLiteral("var namn=document.form1.") + select_name + QStringLiteral(".value"));
    line(QStringLiteral("if(namn=='')return;"));
    if (several_weeks_) line(QStringLiteral("namn=document.form1.vruta.value+'-'+namn"));
    switch (link_kind_) {
    case link_kind_html:
        line(QStringLiteral("window.open(namn,'','toolbar=no,location=no,status=no,menubar=no,scrollbars=no,"
                            "resizable=no,width = 510,height=506;');"));
        break;
    case link_kind_lists:
        line(QStringLiteral("window.open(namn,'','toolbar=no,location=no,status=no,menubar=no,scrollbars=yes,"
                            "resizable=yes,width = 600,height=600;');"));
        break;
    default:
        line(QStringLiteral("window.open(namn);"));
    }
    line(QStringLiteral("}"));
}

void LinkBox::week_list() {
    line(QStringLiteral("<td valign='top'>"));
    line(QStringLiteral("<select name='vruta' size='1'>"));
    for (int row = source_.first_week_row; row <= source_.last_week_row; ++row) {
        const int week = get_row_week_code(row);
        option(QStringLiteral("%1").arg(week, 4, 10, QLatin1Char('0')), spaced_number(week));
    }
    line(QStringLiteral("</select></td>"));
}

void LinkBox::options(const KindList& kind) {
    const int count = records_.export_file_count;
    for (int k = 1; k <= count; ++k) {
        const QString& title = records_.export_file_titles[k];
        if (title.contains(kind.cross_mark)) return option(value(k), QStringLiteral("Tvärscheman"));
        if (title.contains(kind.merged_word)) return option(value(k), kind.merged_word);
        if (records_.export_file_kinds.value(k) == kind.kind)
            return option(value(k), link_file_text(records_, k, display(k)));
    }
    const std::unordered_map<std::u16string_view, int>& first_file = files_by_name();
    const Timetable& t = source_.timetable;
    const auto entry_option = [&](const QString& designation, const QString* text, const QString& after) {
        const auto found = first_file.find(utf16_view(designation));
        if (found == first_file.end()) return;
        const int k = found->second;
        option(value(k), text ? *text : link_file_text(records_, k, display(k)), after);
    };
    switch (kind.kind) {
    case 1:
        for (int c = 1; c <= t.class_count; ++c) entry_option(t.class_designations[size_t(c)], nullptr, {});
        break;
    case 2:
        for (int s = 1; s <= t.staff_count; ++s)
            entry_option(t.staff_signatures[size_t(s)], &t.staff_names[size_t(s)], {});
        break;
    default:
        for (int r = 1; r <= t.room_count; ++r)
            entry_option(t.room_designations[size_t(r)], nullptr, QStringLiteral("&nbsp;&nbsp;&nbsp;&nbsp;"));
    }
}

void LinkBox::kind_list(const KindList& kind) {
    line(QStringLiteral("<td  valign='top'>"));
    line(QStringLiteral("<select name='") + kind.select_name + QStringLiteral("' size='1'>"));
    options(kind);
    line(QStringLiteral("</select>"));
    line(QStringLiteral("<input type='button' value='OK' OnClick='") + kind.function_name + QStringLiteral("()'>") +
         kind.separator + QStringLiteral("</td>"));
}

void LinkBox::body(const QString& title) {
    const Settings& settings = source_.settings;
    QString body = QStringLiteral("<body");
    if (!settings.link_box_background.isEmpty()) body += QStringLiteral(" bgcolor=#") + settings.link_box_background;
    if (several_weeks_) body += QStringLiteral(" onLoad='datum()'");
    line(body + u'>');
    line(QStringLiteral("<font face=Arial>"));
    line(QStringLiteral("<b>") + title + QStringLiteral("</b><br>"));
    line(QStringLiteral("<form name='form1'>"));
    line(QStringLiteral("<table border='0'><tr>"));
    const int mask = records_.export_kinds_mask;
    if (several_weeks_) line(QStringLiteral("<td><font size=-1>Vecka&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;</font></td>"));
    if (mask & 2) line(QStringLiteral("<td><font size=-1>Klass</font></td>"));
    if (mask & 4) line(QStringLiteral("<td><font size=-1>Personal</font></td>"));
    if (mask & 8) line(QStringLiteral("<td><font size=-1>Sal</font></td>"));
    line(QStringLiteral("<tr>"));
    if (several_weeks_) week_list();
    const QString gap = QStringLiteral("&nbsp;&nbsp;&nbsp;&nbsp;");
    if (mask & 2)
        kind_list({1, QStringLiteral("kruta"), QStringLiteral("ok1"), QStringLiteral("K-Tvärscheman"),
                   QStringLiteral("Klasser"), gap});
    if (mask & 4)
        kind_list({2, QStringLiteral("pruta"), QStringLiteral("ok2"), QStringLiteral("P-Tvärscheman"),
                   QStringLiteral("Personal"), gap});
    if (mask & 8)
        kind_list({3, QStringLiteral("sruta"), QStringLiteral("ok3"), QStringLiteral("S-Tvärscheman"),
                   QStringLiteral("Salar"), QString()});
    line(QStringLiteral("</tr></table>"));
    line(QStringLiteral("</form>"));
    const OtherExportLinks links = other_export_links(settings, link_kind_);
    if (!links.first.isEmpty() || !links.second.isEmpty()) {
        out_ += QStringLiteral("<b><font size=-1>");
        if (!links.first.isEmpty()) out_ += links.first + QStringLiteral("<br>");
        line(links.second + QStringLiteral("</font></b>"));
    }
    line(QStringLiteral("</font></body></html>"));
}

QString LinkBox::text(const QString& title) {
    out_.reserve(4096 + 80 * records_.export_file_count);
    line(QStringLiteral("<html><head>"));
    line(QStringLiteral("<title>") + link_school_text(source_.settings) + QStringLiteral("</title>"));
    line(QStringLiteral("<script>"));
    if (several_weeks_) week_script();
    open_function(1, QStringLiteral("kruta"));
    open_function(2, QStringLiteral("pruta"));
    open_function(3, QStringLiteral("sruta"));
    line(QStringLiteral("</script>"));
    line(QStringLiteral("</head>"));
    body(title);
    return out_;
}

}  // namespace

QString link_box_text(const LinkFilesSource& source, const QString& title, int link_kind) {
    if (source.records.export_file_count == 0) return {};
    return LinkBox(source, link_kind).text(title);
}

bool write_link_box(const LinkFilesSource& source, const QString& path, const QString& title, int link_kind) {
    if (source.records.export_file_count == 0) return false;
    return write_link_text_file(source.dialogs, path, link_box_text(source, title, link_kind),
                                QStringLiteral("Fel vid skrivning av länkruta."), QStringLiteral("Skapa länkruta"));
}
