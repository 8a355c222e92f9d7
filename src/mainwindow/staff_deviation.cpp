/*
 * Builds the text of the staff deviation box. It holds the staff member's signature and duty
 * target, then the running deviation of the weekly totals from that target over the calendar rows
 * from the start week to the current one, then the current week's minutes per day and their sum.
 * Weeks are located as calendar rows through find_calendar_row.
 */
#include "mainwindow/staff_deviation.h"

#include "model/fixed_tables.h"
#include "model/text_rules.h"
#include "model/time_of_day.h"
#include "model/week_calendar.h"
#include "placement_rules/staff_time.h"
#include "session/session.h"

#include <algorithm>

namespace {

// A deviation with "+" before a positive value.
QString signed_sum(int32_t sum) { return (sum > 0 ? QStringLiteral("+") : QString()) + number_text(sum); }

// The deviation lines from the start week to the current week (calendar rows a..c).
QString deviation_lines(const Session& session, int staff, int target, int a, int c) {
    const Settings& s = session.settings;
    const Timetable& t = session.timetable;
    // 32 bits: a long period or a large target never wraps the sum.
    int32_t up_to_last_week = 0;
    int32_t sum = 0;
    // up_to_last_week holds the sum taken before the last week is added. Example: totals 100 and
    // 130 against a target of 120 give -20 up to last week and -10 in all.
    for (const int32_t week_total : staff_week_totals(s, t, staff, a, c)) {
        up_to_last_week = sum;
        sum += week_total - target;
    }
    const QString start = u'V' + number_text(s.start_week);
    QString text = QStringLiteral("Avvikelse") + crlf;
    // A single week has nothing before it, so only one line is written.
    if (c == a) return text + start + QStringLiteral("  ") + signed_sum(sum) + crlf + crlf;
    // With two weeks, the week before the current one is the start week itself, so it is written
    // without a range.
    const QString last_week = c == a + 1 ? start : start + u'-' + number_text(get_row_week_code(c - 1));
    text += last_week + QStringLiteral("  ") + signed_sum(up_to_last_week) + crlf;
    text += start + u'-' + number_text(session.view.current_week) + QStringLiteral("  ") + signed_sum(sum) + crlf;
    return text + crlf;
}

}  // namespace

QString staff_deviation_text(const Session& session) {
    const Settings& s = session.settings;
    const Timetable& t = session.timetable;
    const int staff = t.current_staff;
    // A staff index outside 1..max_staff, or either week code at 100 or below, gives the empty
    // text.
    if (staff < 1 || staff > max_staff || s.start_week <= 100 || s.end_week <= 100) return {};
    const int target = t.staff_service_minutes[staff];
    if (target < 1) return {};

    QString text = t.staff_signatures[staff] + QStringLiteral("   Tjänst: ") + sign_form(target) +
                   QStringLiteral(" (") + format_minutes(target) + u')' + crlf + crlf;
    const int a = find_calendar_row(s, s.start_week);
    const int e = find_calendar_row(s, s.end_week);
    const int c = find_calendar_row(s, session.view.current_week);
    // The deviation lines appear only while the current week's row lies within the period. The day
    // lines are written either way.
    if (a >= 1 && a <= c && c <= e) text += deviation_lines(session, staff, target, a, c);

    const StaffDayMinutes week = staff_day_minutes(s, t, staff, session.view.current_week);
    const auto& minutes = week.staff_minutes_by_day;
    const int days = std::clamp<int>(s.days_per_week, 0, 7);
    for (int d = 1; d <= days; ++d)
        text += fixed_tables().day_names[d].left(2) + u' ' + sign_form(minutes[d]) + crlf;
    return text + QStringLiteral("Summa: ") + sign_form(minutes[0]) + crlf;
}
