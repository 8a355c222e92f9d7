/*
 * Lays out, as positioned texts, the block under the grid of a staff page, measuring with a
 * TextMeasurer; nothing is drawn here. Each function returns the texts and the place where the
 * notes continue. The minutes per subject also return the rows that found no column. The page's
 * below-grid step writes the texts and hands the place and spilled rows to the notes.
 */
#include "export_pages/pdf_duty_block.h"

#include "model/fixed_tables.h"
#include "model/settings.h"
#include "model/text_helpers.h"
#include "model/text_rules.h"
#include "model/time_of_day.h"
#include "model/timetable.h"
#include "model/week_calendar.h"
#include "output/note_list.h"
#include "output/pdf_page_geometry.h"
#include "placement_rules/staff_time.h"
#include "platform/text_measurer.h"

#include <algorithm>

PdfDutyBlockLayout lay_out_pdf_minutes_per_subject(const TextMeasurer& measurer, const PdfPageGeometry& geometry,
                                                   const Timetable& timetable, const DutySums& sums,
                                                   double line_height) {
    const double W = geometry.page_width;
    const bool landscape = geometry.landscape;
    // Capacity depends on orientation: 12 rows in 4 columns in portrait, 9 rows in 5 columns in
    // landscape.
    const int rows = landscape ? 9 : 12;
    const int last_column = landscape ? 5 : 4;
    const int cut = landscape ? 22 : 16;
    const double figure_offset = (landscape ? 0.16 : 0.19) * W;
    PdfDutyBlockLayout layout;
    PdfBelowGridPlace& place = layout.place;
    place = {1, 0, double(geometry.below_grid_top)};
    // Each row is a name at the column's left and a figure right-aligned at figure_offset. Once
    // the columns run out, rows go to spilled_rows instead.
    const auto put = [&](const QString& text, const QString& figure) {
        if (place.column > last_column) {
            layout.spilled_rows.push_back({text, figure});
            return;
        }
        const double x = round_position(geometry.column_x[0] + (landscape ? 0.188 : 0.225) * W * (place.column - 1));
        layout.texts.push_back({x, place.y, text});
        layout.texts.push_back({round_position(x + figure_offset) - double(measurer.text_width(figure)), place.y,
                                figure});
        place.y += line_height;
    };
    int64_t teaching = 0;
    int64_t other = 0;
    // The sums are indexed from 1, so at most size - 1 subjects are read.
    const int subjects = std::min<int>(timetable.subject_count, int(sums.teaching_minutes.size()) - 1);
    for (int j = 1; j <= subjects; ++j) {
        const QString name = replace_underscores(timetable.subject_designations[size_t(j)]).left(cut);
        const int32_t counted = sums.teaching_minutes[size_t(j)];
        const int32_t others = sums.other_minutes[size_t(j)];
        if (counted > 0) {
            put(name, format_minutes(counted));
            ++place.row;
            teaching += counted;
        }
        if (others > 0) {
            put(name, u'(' + format_minutes(others) + u')');
            ++place.row;
            other += others;
        }
        // The column break is checked only after both rows of a subject. A column may thus hold
        // one row over the limit rather than split a subject.
        if (place.row >= rows) {
            ++place.column;
            place.row = 0;
            place.y = geometry.below_grid_top;
        }
    }
    if (teaching + other > 0) {
        QString sum = teaching > 0 ? format_minutes(int(teaching)) : QString();
        // With other work the sum shows teaching, then the total in parentheses: 90 and 30 minutes
        // give the 90 followed by "(" and the 120. With no teaching, trimming leaves only the
        // parenthesised total.
        if (other > 0) sum = trim_blanks(sum + QStringLiteral("  (") + format_minutes(int(teaching + other)) + u')');
        put(QStringLiteral("SUMMA:"), sum);
    }
    // A block that spilled marks the place under the grid as full.
    if (place.column > last_column) place.column = PdfBelowGridPlace::full;
    place.row = 12;
    return layout;
}

PdfDutyBlockLayout lay_out_pdf_week_table(const TextMeasurer& measurer, const PdfPageGeometry& geometry,
                                          const Settings& settings, const Timetable& timetable, int staff,
                                          double line_height) {
    PdfDutyBlockLayout layout;
    PdfBelowGridPlace& place = layout.place;
    place.row = 12;
    // Week numbers of 100 or less mean the period is not set, and the layout then holds no texts.
    if (settings.start_week <= 100 || settings.end_week <= 100) return layout;
    const double W = geometry.page_width;
    const double left = geometry.column_x[0];
    const int first = find_calendar_row(settings, settings.start_week);
    // At most six weeks are shown, counted from the start week's calendar row.
    const int last = std::min(find_calendar_row(settings, settings.end_week), first + 5);
    const int days = settings.days_per_week;
    const int target = staff >= 0 && size_t(staff) < timetable.staff_service_minutes.size()
                           ? timetable.staff_service_minutes[size_t(staff)]
                           : 0;
    // The notes then start in the second column.
    place.column = 2;
    place.y = geometry.below_grid_top;
    if (target > 0) {
        layout.texts.push_back({left, place.y, QStringLiteral("Tjänst: ") + format_minutes(target)});
        place.y += 2 * line_height;
    }
    const auto cell = [&](int d, const QString& text, double offset) {
        if (text.isEmpty()) return;
        // Cells are days + 3 evenly spaced columns over 0.4 of the page width. Text ends at x +
        // offset * W, so each cell is right-aligned.
        const double x = round_position(left + 0.022 * W + d * 0.4 * W / (days + 3));
        layout.texts.push_back({x + offset * W - measurer.text_width(text), place.y, text});
    };
    int32_t running = 0;
    // Row 0 is the header, then one row per week, and the last row totals all weeks' sums.
    for (int r = 0; r <= last - first + 2; ++r) {
        if (r == 0) {
            for (int d = 1; d <= days; ++d) cell(d, fixed_tables().day_names[size_t(d)].left(2), -0.01);
            cell(days + 1, QStringLiteral("Summa"), 0.015);
            if (target > 0) cell(days + 2, QStringLiteral("Avvikelse"), 0.04);
        } else if (r <= last - first + 1) {
            const int week = get_row_week_code(first + r - 1);
            const StaffDayMinutes minutes = staff_day_minutes(settings, timetable, staff, week);
            cell(0, u'v' + QString::number(week), 0);
            for (int d = 1; d <= days; ++d) {
                const int32_t day_minutes = minutes.staff_minutes_by_day[size_t(d)];
                cell(d, day_minutes >= 1 ? format_minutes(day_minutes) : QString(), 0);
            }
            // Index 0 of staff_minutes_by_day is the week's sum; it is written under "Summa" and
            // added to the running total.
            cell(days + 1, format_minutes(minutes.staff_minutes_by_day[0]), 0.011);
            running += minutes.staff_minutes_by_day[0];
            // The deviation is measured against the target of every week so far. A target of 2400
            // with weeks of 2300 and 2500 shows -100, then 0.
            if (target > 0) cell(days + 2, format_minutes(running - r * target), 0.03);
        } else {
            cell(days + 1, format_minutes(running), 0.011);
        }
        place.y += line_height;
    }
    return layout;
}
