/*
 * Turns the session's settings and timetable into plain data for the staff reports. These are the
 * week-duty table that the duty window shows and prints, the overview list's heading and print
 * lines, the staff conditions report with its shared-lesson pairs, and the per-subject duty
 * blocks. Staff, lessons and subjects are numbered from 1, and index 0 is never reported. Lesson
 * staff lists are read through staff_of, which keeps each staff number only once. Most functions
 * take the session or timetable as const and return values; staff_week_duty can also show a
 * message.
 */
#include "reports/staff_reports.h"

#include "model/fixed_tables.h"
#include "model/lessons.h"
#include "model/staff_conditions.h"
#include "model/text_helpers.h"
#include "model/text_rules.h"
#include "model/time_of_day.h"
#include "model/week_calendar.h"
#include "placement_rules/staff_time.h"
#include "session/session.h"

#include <algorithm>
#include <map>

// A zero gives empty text, so zero cells print and show as blanks.
QString duty_figure(int32_t minutes, bool hours) {
    if (minutes == 0) return {};
    return hours ? format_minutes(minutes) : QString::number(minutes);
}

namespace {

// The staff indexes of a code list, each once, in list order.
std::vector<int> staff_of(const QString& list, int staff_count) {
    std::vector<int> staff;
    for (qsizetype n = 0; n + 4 <= list.size(); n += 4) {
        const int s = static_cast<int>(numeric_value(QStringView(list).mid(n, 3)));
        if (s >= 1 && s <= staff_count && QStringView(list).mid(n, 4) == make_entity_code(s) &&
            std::find(staff.begin(), staff.end(), s) == staff.end())
            staff.push_back(s);
    }
    return staff;
}

QString blank_number(int value) { return QLatin1Char(' ') + number_text(value); }

QString duty_caption(const Session& session) {
    const Settings& s = session.settings;
    QString caption = QStringLiteral("Personals tjänstgöring vecka") + blank_number(session.view.current_week);
    if (session.view.view_kind == view_room) {
        // The index is clamped to 0 to 2 × max_rooms before indexing room_designations.
        const int room = std::clamp<int>(session.timetable.current_room, 0, 2 * max_rooms);
        caption += QStringLiteral(",  ") + session.timetable.room_designations[room];
    }
    return caption + QStringLiteral("     Period: ") + blank_number(s.start_week) + QStringLiteral(" -") +
           blank_number(s.end_week);
}

// Column 0 is the signature, left without a heading. Column 1 is the target, columns 2 to 8 are
// days 1 to 7 (three letters each), column 9 is the week's sum, column 10 is this week's deviation
// and column 11 is the deviation since the start week. Column 11 stays empty in the start week
// itself.
DutyRow duty_headings(const Session& session) {
    const Settings& s = session.settings;
    const int week = session.view.current_week;
    DutyRow headings;
    headings[1] = QStringLiteral("Tjänst");
    for (int d = 1; d <= 7; ++d) headings[d + 1] = fixed_tables().day_names[d].left(3);
    headings[9] = QStringLiteral("Summa");
    headings[10] = QStringLiteral("Avvik. v") + number_text(week);
    if (week != s.start_week)
        headings[11] = QStringLiteral("Avvik. v") + number_text(s.start_week) + QLatin1Char('-') + number_text(week);
    return headings;
}

}  // namespace

std::optional<StaffWeekDuty> staff_week_duty(Session& session, bool hours) {
    const Settings& s = session.settings;
    const Timetable& t = session.timetable;
    // Weeks of 99 or less count as unset. The message is shown, and nullopt makes the duty window
    // keep what it shows.
    if (s.start_week <= 99 || s.end_week <= 99) {
        session.dialogs.message(QStringLiteral("Ange start- och slutvecka i Planora.ini / Veckovis"), QString(),
                                MessageIcon::Exclamation);
        return std::nullopt;
    }
    StaffWeekDuty duty;
    duty.caption = duty_caption(session);
    duty.headings = duty_headings(session);
    const int week = session.view.current_week;
    const int week_row = find_calendar_row(s, week);
    const int start_row = find_calendar_row(s, s.start_week);
    const StaffStretchMinutes minutes = staff_stretch_minutes(s, t, start_row, week_row);
    duty.week_tests = minutes.week_tests;
    const int staff_count = std::clamp<int>(t.staff_count, 0, max_staff);
    // One row per staff member, filled from the front as staff are listed. Unused rows at the end
    // stay empty.
    duty.rows.assign(static_cast<std::size_t>(staff_count), DutyRow{});
    for (int j = 1; j <= staff_count; ++j) {
        const int32_t period_total = minutes.stretch_totals[j];
        const auto& days = minutes.by_day[j].staff_minutes_by_day;
        const int32_t target = t.staff_service_minutes[j];
        // Staff without minutes in the period are skipped, as are staff without minutes this week
        // and without a target.
        if (period_total <= 0 || (days[0] <= 0 && target <= 0)) continue;
        DutyRow& row = duty.rows[static_cast<std::size_t>(duty.listed++)];
        row[0] = t.staff_signatures[j].toUpper();
        row[1] = duty_figure(target, hours);
        for (int d = 1; d <= 7; ++d) row[d + 1] = duty_figure(days[d], hours);
        row[9] = duty_figure(days[0], hours);
        // Without a target there is no deviation, so columns 10 and 11 stay empty.
        if (target <= 0) continue;
        row[10] = duty_figure(days[0] - target, hours);
        // The stretch covers week_row − start_row + 1 calendar rows of target. With start row 3,
        // week row 6 and a target of 1200, the expected total is 4800, so a period total of 5000
        // shows 200.
        if (week != s.start_week) row[11] = duty_figure(period_total - (week_row - start_row + 1) * target, hours);
    }
    return duty;
}

// Matched in upper case, so "Ej utlagda" in any letter case counts.
bool overview_list_asks_first_page(const Session& session) {
    return session.view.overview_list_kind.toUpper() == QStringLiteral("EJ UTLAGDA") &&
           session.unplaced_sort_order == 2;
}

bool overview_list_compact(const Session& session) {
    return session.view.overview_list_kind.toUpper() == QStringLiteral("EJ UTLAGDA") &&
           (session.unplaced_sort_order == 1 || session.unplaced_sort_order == 2);
}

// The sort order is clamped to the five known names, and five blanks are appended after the
// heading.
QString overview_list_heading(const Session& session) {
    static const char* const orders[] = {"ämne", "antal personal", "möjliga kollisioner", "personalens utläggning",
                                         "möjliga positioner"};
    QString heading = session.view.overview_list_kind;
    if (heading.toUpper() == QStringLiteral("EJ UTLAGDA"))
        heading += QStringLiteral(", sorterade efter ") +
                   QString::fromUtf8(orders[std::clamp<int>(session.unplaced_sort_order, 0, 4)]);
    return heading + QStringLiteral("     ");
}

std::vector<OverviewPrintLine> overview_list_lines(const Session& session) {
    const Timetable& t = session.timetable;
    const bool compact = overview_list_compact(session);
    std::vector<OverviewPrintLine> lines;
    for (const OverviewRow& row : session.overview_list.rows) {
        // Lessons out of range are treated as 0, which marks the row as plain text rather than a
        // lesson.
        const int lesson = row.lesson >= 1 && row.lesson <= t.lesson_count ? row.lesson : 0;
        OverviewPrintLine line;
        if (compact) {
            // The compact form has room for lessons only, so plain text rows are dropped.
            if (lesson == 0) continue;
            const QString& classes = t.lesson_classes[lesson];
            // The first class number comes from the first entry of the class list. "..." marks a
            // list longer than one 4-character entry.
            const int first_class = static_cast<int>(numeric_value(QStringView(classes).left(3)));
            line.format = OverviewPrintLine::Format::compact;
            line.first =
                t.subject_designations[std::clamp<int>(t.lesson_table[lesson][col_subject], 0, block_subject)] +
                QLatin1Char(' ') +
                (first_class >= 0 && first_class <= max_classes ? t.class_designations[first_class] : QString());
            if (classes.size() > 4) line.first += QStringLiteral("...");
            line.staff = list_lesson_staff(t, lesson);
        } else if (lesson == 0) {
            line.first = row.texts[1] + QStringLiteral("  ") + row.texts[2] + QLatin1Char(' ') + row.texts[3] +
                         QLatin1Char(' ') + row.texts[4];
        } else {
            line.format = OverviewPrintLine::Format::lesson;
            line.first = list_lesson_classes(t, lesson);
            line.staff = list_lesson_staff(t, lesson);
            line.minutes = row.texts[3];
            line.day = row.texts[4];
        }
        lines.push_back(line);
    }
    return lines;
}

StaffConditionsReport staff_conditions_report(const Settings& settings, const Timetable& t) {
    StaffConditionsReport report;
    const int staff_count = std::clamp<int>(t.staff_count, 0, max_staff);
    const int days = std::clamp<int>(settings.days_per_week, 1, 7);
    // Indexed by staff number, with slot 0 unused: conditioned marks staff with conditions, and
    // working holds their working half-day bits.
    std::vector<bool> conditioned(static_cast<std::size_t>(staff_count) + 1, false);
    std::vector<uint16_t> working(static_cast<std::size_t>(staff_count) + 1, 0);
    for (int j = 1; j <= staff_count; ++j) {
        const QString& stored = t.staff_conditions[j];
        const QString& code = stored.isEmpty() ? no_staff_conditions : stored;
        if (code == no_staff_conditions) continue;
        conditioned[j] = true;
        ConditionedStaff staff;
        staff.staff = j;
        staff.signature = t.staff_signatures[j];
        for (int k = 1; k <= 2 * days; ++k)
            if (code.mid(k - 1, 1) == QStringLiteral("1")) staff.working_half_days |= uint16_t(1u << (k - 1));
        for (int d = 1; d <= days; ++d)
            staff.free_half_days.push_back(
                {code.mid(2 * d - 2, 1) == QStringLiteral("0"), code.mid(2 * d - 1, 1) == QStringLiteral("0")});
        const QString last = code.right(1);
        // The last character is kept as the days figure unless it is "5".
        if (last != QStringLiteral("5")) staff.days_figure = last;
        working[j] = staff.working_half_days;
        report.staff.push_back(staff);
    }
    // Subject counts of the lessons each ordered pair of conditioned staff shares.
    std::map<std::pair<int, int>, std::map<int, int>> shared;
    for (int i = 1; i <= t.lesson_count; ++i) {
        // Every lesson is counted, including lessons without conditioned staff.
        ++report.lesson_tests;
        std::vector<int> staff = staff_of(t.lesson_staff[i], staff_count);
        std::erase_if(staff, [&conditioned](int s) { return !conditioned[s]; });
        const int subject = std::clamp<int>(t.lesson_table[i][col_subject], 0, block_subject);
        for (int a : staff)
            for (int b : staff)
                if (a != b) ++shared[{a, b}][subject];
    }
    for (auto it = shared.begin(); it != shared.end(); ++it) {
        const auto [a, b] = it->first;
        // The map iterates sorted by the first member, so all of a staff member's pairs come
        // together and back() is the right group.
        if (report.pairs.empty() || report.pairs.back().staff != a) report.pairs.push_back({a, {}});
        SharedLessonsLine line;
        line.other = b;
        line.text = t.staff_signatures[b] + QLatin1Char(' ');
        for (const auto& [subject, count] : it->second)
            if (subject >= 1 && subject <= t.subject_count)
                line.text +=
                    blank_number(count) + QLatin1Char('*') + t.subject_designations[subject] + QLatin1Char(' ');
        // No common working half-day makes the pair impossible: the masks 0b0011 and 0b1100 share
        // no bit.
        line.impossible = (working[a] & working[b]) == 0;
        if (line.impossible) line.text += QStringLiteral("  Omöjliga villkor EJ FM och EJ EM!");
        report.pairs.back().lines.push_back(line);
    }
    return report;
}

std::vector<StaffDutyBlock> staff_duty_blocks(const Settings& settings, const Timetable& t) {
    const int staff_count = std::clamp<int>(t.staff_count, 0, max_staff);
    // Per staff member and subject: the teaching and the other minutes.
    std::vector<std::map<int, std::pair<int32_t, int32_t>>> sums(static_cast<std::size_t>(staff_count) + 1);
    LessonWeekCounter weeks(settings, t);
    for (int i = 1; i <= t.lesson_count; ++i) {
        const std::vector<int> staff = staff_of(t.lesson_staff[i], staff_count);
        if (staff.empty()) continue;
        const int subject = std::clamp<int>(t.lesson_table[i][col_subject], 0, block_subject);
        const int kind = t.subject_kinds[subject];
        // Kinds 0 and 1 use the weighted minutes. Every other kind, kind −1 included, reaches the
        // last branch, which takes the lesson's own staff minutes instead.
        const int weighted = kind == -1 ? 0 : lesson_weighted_minutes(t, i, col_staff_percent, weeks.count(i));
        for (int s : staff) {
            auto& sum = sums[s][subject];
            if (kind == 0)
                sum.first += weighted;
            else if (kind == 1)
                sum.second += weighted;
            else
                sum.second += staff_minutes_of_lesson(settings, t, i, make_entity_code(s));
        }
    }
    std::vector<StaffDutyBlock> blocks;
    for (int j = 1; j <= staff_count; ++j) {
        StaffDutyBlock block;
        block.staff = j;
        block.signature = t.staff_signatures[j];
        block.name = cut_at_comma(t.staff_names[j]);
        for (const auto& [subject, minutes] : sums[j]) {
            if (subject < 1 || subject > t.subject_count) continue;
            const QString designation = t.subject_designations[subject].left(15);
            // A subject with teaching minutes is listed as teaching, and its other minutes are
            // then left out of the block. Only subjects without teaching list their other minutes.
            if (minutes.first > 0) {
                block.lines.push_back({designation, minutes.first, false});
                block.teaching_total += minutes.first;
            } else if (minutes.second > 0) {
                block.lines.push_back({designation, minutes.second, true});
                block.other_total += minutes.second;
            }
        }
        // Every staff member gets a block, even without lines; print_block prints nothing for such
        // a block.
        blocks.push_back(block);
    }
    return blocks;
}
