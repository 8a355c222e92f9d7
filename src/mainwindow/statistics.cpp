/*
 * Counts the timetable's lessons and renders the counts as the description box's statistics. It
 * also decides what the box shows while the pointer is over the background. count_lessons makes
 * one pass over lesson rows 1..lesson_count. timetable_statistics_text answers the simple cases
 * with one short message before building the full breakdown per day.
 */
#include "mainwindow/statistics.h"

#include "mainwindow/staff_deviation.h"
#include "model/fixed_tables.h"
#include "model/text_rules.h"
#include "session/session.h"

#include <QStringList>
#include <algorithm>
#include <array>

namespace {

const QString deviation_variant = QStringLiteral("DROMKVIST LÄRUM");

struct LessonCounts {
    int created = 0;
    int with_class = 0;
    int class_sum = 0;
    int placed = 0;
    int placed_with_class = 0;
    std::array<int, 8> class_sum_by_day{};
};

// The number of classes of a code list; 0 when it names none ("000X").
int class_count_of(const QString& codes) {
    if (numeric_value(codes) == 0) return 0;
    // Each class code takes four characters: "001A002B" gives 2. The division rounds half to even,
    // so a length of 6 also gives 2.
    return static_cast<int>(round_half_even(codes.size() / 4.0));
}

LessonCounts count_lessons(const Timetable& t) {
    LessonCounts c;
    for (int i = 1; i <= t.lesson_count; ++i) {
        const LessonRow& row = t.lesson_table[i];
        if (row[col_subject] < 1 || row[col_subject] >= block_subject) continue;
        ++c.created;
        const int n = class_count_of(t.lesson_classes[i]);
        const int day = row[col_day];
        if (n > 0) {
            ++c.with_class;
            c.class_sum += n;
        }
        if (day > 0) ++c.placed;
        if (day > 0 && n > 0) {
            ++c.placed_with_class;
            // A day above 7 counts as placed but adds to no day's share.
            if (day <= 7) c.class_sum_by_day[day] += n;
        }
    }
    return c;
}

QString percent_of(int part, int whole) {
    return number_text(static_cast<long long>(round_half_even(part * 100.0 / whole)));
}

}  // namespace

QString timetable_statistics_text(const Session& session) {
    const LessonCounts c = count_lessons(session.timetable);
    if (c.created == 0) return QStringLiteral("Inga lektioner skapade.");
    if (c.created == 1) return QStringLiteral("1 lektion skapad.") + crlf;
    // Checked in this order: when every lesson is placed, that single line wins even if no lesson
    // has a class.
    if (c.created == c.placed)
        return QStringLiteral("Alla ") + number_text(c.placed) + QStringLiteral(" lektionerna utlagda.");
    if (c.with_class == 0)
        return number_text(c.created) + QStringLiteral(" lektioner skapade, varav ingen med klass.") + crlf +
               number_text(c.placed) + QStringLiteral(" lektioner utlagda.") + crlf;
    QStringList lines{
        number_text(c.created) + QStringLiteral(" lektioner skapade varav"),
        number_text(c.with_class) + QStringLiteral(" med klass."),
        QString(),
        number_text(c.placed) + QStringLiteral(" (") + percent_of(c.placed, c.created) +
            QStringLiteral("%) lektioner utlagda varav"),
        number_text(c.placed_with_class) + QStringLiteral(" (") + percent_of(c.placed_with_class, c.with_class) +
            QStringLiteral("%) med klass."),
        QString(),
        QStringLiteral("Utlagt med klass"),
    };
    const int days = std::clamp<int>(session.settings.days_per_week, 0, 7);
    for (int d = 1; d <= days; ++d) {
        // The divisor also counts unplaced lessons with a class, so the shares add up to under 100
        // while some are unplaced. Example: 3 of 8 gives 37.5, shown as 38.
        const double q = round_half_even(c.class_sum_by_day[d] * 100.0 / c.class_sum);
        lines << fixed_tables().day_abbreviations[d] + u' ' + sign_form(q) + u'%';
    }
    return lines.join(crlf) + crlf;
}

DescriptionUpdate describe_background(Session& session) {
    ViewState& view = session.view;
    const Settings& s = session.settings;
    // described_lesson is -1 once the statistics have been shown. Only the statistics path sets
    // it, so the deviation box is rebuilt on every move.
    if (view.described_lesson == -1) return {};
    if (s.special_use == deviation_variant && s.weekly_mode == 1) return {true, staff_deviation_text(session)};
    if (s.weekly_mode == 1 || s.staff_only_mode == 1) return {true, QString()};
    view.described_lesson = -1;
    return {true, timetable_statistics_text(session)};
}
