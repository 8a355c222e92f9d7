#pragma once

#include <QString>

struct Timetable;

// Staff condition codes: 15 characters per staff member, for each of the
// seven days a forenoon and an afternoon character ("1" may work, "0" not),
// then the greatest number of working days ("1".."4", "5" not limited).

inline const QString no_staff_conditions = QStringLiteral("111111111111115");

// Whether a condition phrase applies to a wish text: some line of the text
// ends with the phrase, compared exactly (case-sensitive).
bool condition_applies(const QString& wish_text, const QString& phrase);

// The staff member's wish text: the wish text of their staff detail row,
// empty when they have none.
QString staff_wish_text(const Timetable& timetable, int staff);

// Rebuilds staff_conditions for staff 1..staff_count from their wish texts.
// Phrases later in the phrase table overwrite earlier ones, whatever the
// order of the lines.
void compile_staff_conditions(Timetable& timetable);
