/*
 * Reads a staff entry into staff members and minutes. The entry is padded with a blank at each
 * end, so a signature first or last still matches " sig " and the other forms. For each staff
 * member it looks for the three item forms, refuses a second item with the same signature, and
 * sums the minutes of the one found.
 */
#include "allocation/staff_entry.h"

#include "model/text_rules.h"
#include "model/timetable.h"
#include "model/work_groups.h"

#include <array>
#include <cmath>

namespace {

const QString twice_message =
    QStringLiteral("Skriv varje signatur bara en gång. Se Hjälp beträffande signaturs tjänstgöring i flera grupper.");
const QString negative_message = QStringLiteral("Felaktig tidsangivelse efter signatur");

// Indexes patterns and at: blank-ended, "*" and "(" items.
enum Form { plain, times, given };

}  // namespace

StaffEntryParse parse_staff_entry(const Timetable& t, const Settings& s, const QString& entry, double planned_minutes) {
    StaffEntryParse parse;
    const QString e = u' ' + expand_work_teams(t, s, entry) + u' ';
    // Signatures are indexed from 1 to staff_count; an empty one is skipped.
    for (int j = 1; j <= t.staff_count; ++j) {
        const QString& signature = t.staff_signatures[j];
        if (signature.isEmpty()) continue;
        const std::array<QString, 3> patterns = {u' ' + signature + u' ', u' ' + signature + u'*',
                                                 u' ' + signature + u'('};
        std::array<qsizetype, 3> at{};
        bool named = false;
        for (int form = plain; form <= given; ++form) {
            at[form] = e.indexOf(patterns[form]);
            named = named || at[form] >= 0;
        }
        if (!named) continue;

        double minutes = 0;
        for (int form = plain; form <= given; ++form) {
            if (at[form] < 0) continue;
            for (const QString& pattern : patterns) {
                // Each form searches on from its own match, so two items with one signature refuse
                // in either order.
                if (e.indexOf(pattern, at[form] + 1) >= 0) return {{}, twice_message};
            }
            // The number that follows the "*" or "(" of the item.
            const double number = numeric_value(QStringView(e).mid(at[form] + patterns[form].size()));
            if (form == plain) {
                minutes += planned_minutes;
            } else if (form == times) {
                // Example: planned 45, "AB*1.5" gives 67.5, rounded to even 68; "*-2" counts as 2.
                minutes += std::abs(number) * planned_minutes;
            } else {
                if (number < 0) return {{}, negative_message};
                minutes += number;
            }
            minutes = round_half_even(minutes);
        }
        parse.staff.append({j, to_int(minutes)});
    }
    return parse;
}
