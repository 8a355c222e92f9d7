#include "list_exports/html_lists.h"

#include "list_exports/list_lines.h"
#include "list_exports/list_text_buffer.h"
#include "model/fixed_tables.h"
#include "model/settings.h"
#include "model/text_rules.h"
#include "model/timetable.h"
#include "model/week_calendar.h"
#include "output/appended_list_entries.h"
#include "output/export_names.h"
#include "output/html_link.h"

#include <type_traits>

namespace {

// The name in the list's heading: a staff member's full name as written.
QString heading_name(const Timetable& t, const ListedTimetable& listed) {
    switch (listed.kind) {
    case ListKind::staff: return t.staff_names[listed.entity];
    case ListKind::students: return listed.name.toHtmlEscaped();
    default: return listed.name;
    }
}

// ", vecka 34", ", v 34 - v 35" or ", " and the period designation; nothing
// outside weekly scheduling.
QString heading_weeks(const Settings& settings, const ExportSelection& selection) {
    if (settings.weekly_mode != 1) return {};
    const QString& period = selection.period_text;
    if ((period.isEmpty() || period.contains(u';')) && selection.first_row == selection.last_row)
        return QStringLiteral(", vecka ") + format_week_number(settings, get_row_week_code(selection.first_row));
    return QStringLiteral(", ") + heading_week_text(settings, selection);
}

// The fragments are appended one by one onto the body, which grows in
// place, so that no text is made only to be copied into it.
template <typename Text>
void write_day_head(TimetableLists& lists, const ListedDay& day, Text& body) {
    const Settings& settings = lists.settings();
    const ExportSelection& selection = lists.selection();
    body += u"<font size=-1>";
    if (day.first_of_week && selection.first_row != selection.last_row) {
        body += u"<b>----------------- ";
        body += week_label(settings, selection, day.week);
        body += u" -----------------</b><br><br>\r\n";
    }
    body += u"<b><u>";
    body += fixed_tables().day_names[day.day];
    if (day_shows_date(settings, selection, day.week)) {
        body += u' ';
        body += lists.day_date(day.week, day.day);
        body += u"</u>";
        if (!day.special_day_text.isEmpty()) {
            body += u"<br>\r\n";
            body += day.special_day_text;
        }
    } else {
        body += u"</u>";
    }
    body += u"</b><br>\r\n</font>";
}

// The text with its e-mail and web addresses made into anchors.
template <typename Text>
void append_html_with_links(Text& out, const QString& text) {
    QString rest = text;
    while (true) {
        const HtmlLink link = make_html_link(rest);
        if (link.link_text.isEmpty()) break;
        out += link.split_first;
        out += link.link_anchor;
        rest = link.split_rest;
        if (rest.isEmpty()) break;
    }
    out += rest;
}

// A lesson's entry: the lesson line, then its further lines.
template <typename Text>
void append_lesson_entry(TimetableLists& lists, ListKind kind, int lesson, Text& body) {
    body += u"<font size=-1>";
    visit_lesson_lines(lists, kind, lesson, [&body](std::optional<DetailLine> detail, QStringView text) {
        if (!detail) {
            body += text;
            body += u"</font><br><font size=-2>";
            return;
        }
        body += u"&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;";
        if (*detail == DetailLine::note)
            append_html_with_links(body, text.toString());
        else
            body += text;
        body += u"<br>\r\n";
    });
    body += u"</font>";
}

// An appended list: its heading, then one line per entry.
QString appended_list(const QString& heading, const QStringList& entries) {
    QString text = QStringLiteral("<br>") + crlf + QStringLiteral("<font size=-1><b>") + heading +
                   QStringLiteral("</b></font><br><br><font size=-2>") + crlf;
    for (const QString& entry : entries) text += entry + QStringLiteral("<br>") + crlf;
    return text + QStringLiteral("</font>");
}

}  // namespace

int list_kind_bit(ListKind kind) {
    switch (kind) {
    case ListKind::staff: return 4;
    case ListKind::rooms: return 8;
    default: return 2;
    }
}

QString html_with_links(const QString& text) {
    QString result;
    append_html_with_links(result, text);
    return result;
}

HtmlListBuilder::HtmlListBuilder(TimetableLists& lists) : lists_(lists) {}

void HtmlListBuilder::append_entry(const ListedTimetable& listed, int lesson, ListByteBuffer& body) {
    // Class and student lists show a lesson alike.
    const int group = listed.kind == ListKind::staff ? 1 : listed.kind == ListKind::rooms ? 2 : 0;
    if (entries_.empty()) entries_.resize(lists_.timetable().lesson_count + 1);
    QByteArray& entry = entries_[lesson][group];
    if (entry.isNull()) {
        const qsizetype start = body.size();
        append_lesson_entry(lists_, listed.kind, lesson, body);
        entry = body.stretch(start);
        return;
    }
    // The lines are known; listing the lesson still marks it for the appended
    // lists, which are all the marks are read for.
    const ListRunInputs& inputs = lists_.inputs();
    if (inputs.subject_list || inputs.staff_list)
        visit_lesson_lines(lists_, listed.kind, lesson, [](std::optional<DetailLine>, QStringView) {});
    body.append_stretch(entry);
}

void HtmlListBuilder::append_day_head(const ListedDay& day, ListByteBuffer& body) {
    // A day's head is the same in every list of the run, with or without the
    // week's separator.
    const qint64 key = (qint64(day.week) * 8 + day.day) * 2 + (day.first_of_week ? 1 : 0);
    const auto known = day_heads_.constFind(key);
    if (known != day_heads_.cend()) {
        body.append_stretch(*known);
        return;
    }
    const qsizetype start = body.size();
    write_day_head(lists_, day, body);
    day_heads_.insert(key, body.stretch(start));
}

QByteArray HtmlListBuilder::build_file(const ListedTimetable& listed, int& kinds_mask,
                                       const std::function<bool()>& week_done) {
    TimetableLists& lists = lists_;
    const Timetable& t = lists.timetable();
    const Settings& settings = lists.settings();
    const ExportSelection& selection = lists.selection();
    // The head first, then the body appended onto it in place.
    const QString school = school_line(settings);
    ListByteBuffer text;
    text.reserve(size_hint_);
    text += u"<html><head><title>";
    text += school;
    // Quoted, as in the timetable pages: a font name may hold blanks.
    text += u"</title></head>\r\n<body bgcolor=#FFFFFF><blockquote>\r\n<font face='";
    text += settings.html_font;
    text += u"'><h4>";
    text += school;
    text += u"</h4><h3>Schema för ";
    text += heading_name(t, listed);
    text += heading_weeks(settings, selection);
    text += u"</h3>\r\n";
    lists.for_each_day(
        listed,
        [&](const ListedDay& day) {
            if (!day.lessons.empty()) kinds_mask |= list_kind_bit(listed.kind);
            append_day_head(day, text);
            for (const int lesson : day.lessons) append_entry(listed, lesson, text);
            text += u"<br>";
        },
        week_done);
    if (!selection.note.isEmpty())
        text += QStringLiteral("<br><font size=-1>") + crlf + QStringLiteral("<b>Not för detta schema: </b>") +
                selection.note + QStringLiteral("</font><br>");
    if (lists.inputs().subject_list)
        text += appended_list(QStringLiteral("Ämnen"), subject_list_entries(t, lists.listed_subjects()));
    if (lists.inputs().staff_list) {
        // The signature holds no address, so only the name can carry links.
        QStringList entries = staff_list_entries(t, lists.listed_staff());
        for (QString& entry : entries) entry = html_with_links(entry);
        text += appended_list(QStringLiteral("Signaturer"), entries);
    }
    lists.clear_appended_marks();
    text += crlf;
    text += u"</font></blockquote></body></html>";
    // The next list of the run is likely of a like size.
    size_hint_ = text.size();
    text += u"\r\n";
    return text.take();
}
