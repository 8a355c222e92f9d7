#include "export_pages/html_timetable_page.h"

#include "export_pages/pdf_file_names.h"
#include "model/fixed_tables.h"
#include "model/lessons.h"
#include "model/settings.h"
#include "model/text_helpers.h"
#include "model/time_of_day.h"
#include "model/timetable.h"
#include "model/week_calendar.h"
#include "model/work_groups.h"
#include "platform/text_file.h"
#include "printing/export_names.h"

#include <cmath>

namespace {

constexpr int first_step_top = 26;
constexpr int description_top = 420;
constexpr int full_width = 90;
const QString q = QStringLiteral("\"");

int day_left(int day) { return (day - 1) * 100 + 10; }

// Nearest whole number, a half going to the even neighbour.
int round_even(double value) { return static_cast<int>(std::nearbyint(value)); }

// The subject colour, stored with red in the lowest byte, as RRGGBB.
QString html_colour(int colour) {
    const QString bgr = (QStringLiteral("0000") + QString::number(colour, 16).toUpper()).right(6);
    return bgr.mid(4, 2) + bgr.mid(2, 2) + bgr.mid(0, 2);
}

QString cut_detail(const QString& line) {
    if (line == QStringLiteral("-")) return {};
    if (line.size() > 64) return line.left(64) + QStringLiteral("...");
    return line;
}

}  // namespace

float html_ten_minute_height(const Settings& settings) {
    const float hours = static_cast<float>(settings.day_end - settings.day_start) / 12.0F;
    if (!(hours > 0)) return 0;
    return static_cast<float>((description_top - first_step_top) * 0.99 / (6 * hours));
}

HtmlPageHeader html_page_header(const Settings& settings, UserDialogs& dialogs, const QString& period_text, int week) {
    HtmlPageHeader header;
    header.heading = settings.school_name;
    if (!settings.school_year.isEmpty()) header.heading += QStringLiteral(" ") + settings.school_year;
    if (settings.weekly_mode == 1) {
        if (period_text.isEmpty()) {
            header.heading += QStringLiteral(", vecka ") + format_week_number(settings, week);
        } else if (!period_text.contains(u';')) {
            header.heading += QStringLiteral(", ") + period_text;
        } else if (!find_week_label(period_text, week).has_value()) {
            header.heading += QStringLiteral(", vecka ") + format_week_number(settings, week);
        } else {
            header.heading += QStringLiteral(", ") + getVECKOspec(period_text, week);
        }
    }
    header.dates_shown = settings.weekly_mode == 1 && period_text.isEmpty();
    for (int d = 1; d <= 5; ++d) {
        const QString& name = fixed_tables().day_names_upper[d];
        if (header.dates_shown) {
            header.day_texts[d - 1] = name.left(3) + QStringLiteral(" ") + format_day_date(settings, dialogs, week, d);
            header.special_day_texts[d - 1] = find_special_day_text(settings, dialogs, week, d);
        } else {
            header.day_texts[d - 1] = name;
        }
    }
    return header;
}

HtmlLessonBox html_lesson_box(const Settings& settings, const Timetable& timetable, bool work_unit_names_ticked,
                              int page_kind, int lesson, float h) {
    const LessonRow& row = timetable.lesson_table[lesson];
    const int subject = row[col_subject];
    const int start = row[col_start];
    const int length = row[col_length];
    const int group_code = row[col_group_code];

    int g = 0;
    if (page_kind == page_class) {
        g = group_code % 100;
        if (g < 10) g = 0;
    } else if (page_kind == page_staff) {
        g = group_code % 1000;
        if (g < 100) g = 0;
    } else {
        g = group_code < 1000 ? 0 : group_code;
    }
    const int p = g % 10;

    HtmlLessonBox box;
    box.colour = html_colour(timetable.subject_colours[subject]);
    const FixedTables& tables = fixed_tables();
    box.left = round_even(day_left(row[col_day]) + static_cast<double>(tables.group_part_offsets[p]) * full_width);
    if (p == 2 || p == 4 || p == 5 || p == 7 || p == 8 || p == 9) box.left += 2;
    box.width = round_even(static_cast<double>(tables.group_part_widths[p]) * full_width);
    box.top = round_even(first_step_top + static_cast<double>(start - settings.day_start) * h / 2);
    box.height = round_even(static_cast<double>(length) * h / 10);

    box.start_text = format_time_of_day(start);
    const QString end_text = format_time_of_day(start + length / 5.0);
    int c = p == 0 ? 6 : (p <= 2 ? 3 : 2);
    if (c == 6 && box.start_text.trimmed().size() == 5) c = 5;

    QString subject_text = timetable.subject_designations[subject].left(c).replace(u'_', u' ');
    box.subject_text = subject_text + QStringLiteral("&nbsp;").repeated(c - subject_text.size() + 1);

    const QString classes = list_lesson_classes(timetable, lesson);
    const QString rooms = list_lesson_rooms(timetable, lesson);
    const QString staff = list_lesson_staff(timetable, lesson);
    const QString second = page_kind == page_class ? rooms : classes;
    if (second != QStringLiteral("-") && (second.size() < 2 * c || !second.contains(u' '))) {
        box.second_text = second.left(2 * c);
    }

    QString full_name = timetable.subject_full_names[subject];
    QString line1 = normalize_designation(full_name.replace(u'_', u' ')) + QStringLiteral(" ") + box.start_text +
                    QStringLiteral("-") + end_text;
    if (!timetable.lesson_weeks[lesson].isEmpty()) line1 += QStringLiteral("  veckor: ") + timetable.lesson_weeks[lesson];
    const QString line2 =
        page_kind == page_class ? staff : apply_work_unit_name(settings, work_unit_names_ticked, classes);
    const QString line3 = page_kind == page_room ? staff : rooms;
    const QString& note = timetable.lesson_notes[lesson];
    const QString line4 = note.isEmpty() ? QString() : QStringLiteral("Not: ") + note;
    box.details = {cut_detail(line1), cut_detail(line2), cut_detail(line3), cut_detail(line4)};
    return box;
}

QStringList write_html_timetable_page(const Settings& settings, const HtmlPageHeader& header,
                                      const QString& entity_name, const QList<HtmlLessonBox>& boxes) {
    const QString& font = settings.html_font;
    const QString font_small = QStringLiteral("<font face='") + font + QStringLiteral("' size=-2>");
    QStringList lines;
    lines << QStringLiteral("<html>") << QStringLiteral("<head>");
    lines << QStringLiteral("<title>") + header.heading + QStringLiteral(" -  Schema för ") + entity_name +
                 QStringLiteral("</title>");
    lines << QStringLiteral("<style>");
    for (int d = 1; d <= 5; ++d) {
        lines << QStringLiteral("#dag%1{position: absolute; left: %2px;  top: 4 px}").arg(d).arg(day_left(d));
    }
    lines << QStringLiteral("#beskrivning {position: absolute; left: 10px; top: %1px; z-index: 1}").arg(description_top);
    for (qsizetype k = 1; k <= boxes.size(); ++k) {
        const HtmlLessonBox& box = boxes[k - 1];
        lines << QStringLiteral("#ruta%1 {position: absolute; left:  %2px; top:  %3px}").arg(k).arg(box.left).arg(box.top);
        lines << QStringLiteral("#text%1 {position: absolute; left: 15px; top: %2px; z-index: 2}")
                     .arg(k)
                     .arg(description_top + 5);
    }
    lines << QStringLiteral("#text0 {position: absolute; left: 15px; top: %1px; z-index: 2}").arg(description_top + 64);
    if (header.dates_shown) {
        for (int d = 1; d <= 5; ++d) {
            lines << QStringLiteral("#textdag%1 {position: absolute; left: %2px; top: 30px; z-index: 2}")
                         .arg(d)
                         .arg(day_left(d));
        }
    }
    lines << QStringLiteral("</style>") << QStringLiteral("</head>") << QStringLiteral("<body bgcolor=#FFFFFF>");
    for (int d = 1; d <= 5; ++d) {
        lines << QStringLiteral("<table cellpadding=0 cellspacing=0 bgcolor=#D0E080  id=dag%1>").arg(d);
        lines << QStringLiteral("<tr><td width=94 height=20 valign=center><center><font face='") + font +
                     QStringLiteral("' size=-1>") + header.day_texts[d - 1] +
                     QStringLiteral("</font></center></td></tr>");
        lines << QStringLiteral("</table>");
    }
    if (header.dates_shown) {
        for (int d = 1; d <= 5; ++d) {
            const QString& special = header.special_day_texts[d - 1];
            if (special.isEmpty()) continue;
            lines << QStringLiteral("<div id=") + q + QStringLiteral("textdag%1").arg(d) + q + QStringLiteral(" style=") +
                         q + QStringLiteral(" display: 'block' ") + q + QStringLiteral(">");
            lines << font_small << special.left(18) << QStringLiteral("</font>") << QStringLiteral("</div>");
        }
    }
    lines << QStringLiteral("<table border=0 cellpadding=0 cellspacing=0 bgcolor=#D0E080 id=beskrivning>");
    lines << QStringLiteral("<tr><td width=490 height=62 valign=top></td></tr>");
    lines << QStringLiteral("</table>");
    lines << QStringLiteral("<div id=") + q + QStringLiteral("text0") + q + QStringLiteral(" style=") + q +
                 QStringLiteral(" display: 'block' ") + q + QStringLiteral(">");
    lines << font_small << QStringLiteral("Peka på lektion för lektionsdata") << QStringLiteral("</font>")
          << QStringLiteral("</div>");
    for (qsizetype k = 1; k <= boxes.size(); ++k) {
        const HtmlLessonBox& box = boxes[k - 1];
        const QString number = QString::number(k);
        lines << QStringLiteral("<table border=1 cellpadding=0 cellspacing=0 bgcolor=#") + box.colour +
                     QStringLiteral(" bordercolor=#705012 id=ruta") + number + QStringLiteral(" onmouseover=") + q +
                     QStringLiteral("document.all.text") + number + QStringLiteral(".style.display='block'") + q +
                     QStringLiteral(" onmouseout = ") + q + QStringLiteral("document.all.text") + number +
                     QStringLiteral(".style.display='none'") + q + QStringLiteral(">");
        lines << QStringLiteral("<tr><td width= %1 height= %2 valign=top><font face='").arg(box.width).arg(box.height) +
                     font + QStringLiteral("'><font size=-1>") + box.subject_text + QStringLiteral("</font>");
        if (box.width == full_width) {
            lines << QStringLiteral("<font size=-2>") + box.start_text + QStringLiteral("</font>");
        }
        if (box.height > 34) {
            lines << QStringLiteral("<font size=-2><br>") + box.second_text + QStringLiteral("</font>");
        }
        lines << QStringLiteral("</font></td></tr>") << QStringLiteral("</table>");
        lines << QStringLiteral("<div id=") + q + QStringLiteral("text") + number + q + QStringLiteral(" style=") + q +
                     QStringLiteral("display: none") + q + QStringLiteral(">");
        lines << font_small;
        lines << box.details[0] + QStringLiteral("<br>") + box.details[1] + QStringLiteral("<br>") + box.details[2] +
                     QStringLiteral("<br>") + box.details[3];
        lines << QStringLiteral("</font>") << QStringLiteral("</div>");
    }
    lines << QStringLiteral("</body>") << QStringLiteral("</html>");
    return lines;
}

bool save_html_timetable_page(const QString& path, const QStringList& lines, QString& error) {
    LineWriter writer(path, WriteMode::export_file);
    if (!writer.open()) {
        error = writer.error();
        return false;
    }
    for (const QString& line : lines) writer.write_line(line);
    if (!writer.commit()) {
        error = writer.error();
        return false;
    }
    return true;
}
