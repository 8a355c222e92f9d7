#include "model/staff_conditions.h"

#include "model/fixed_tables.h"
#include "model/text_helpers.h"
#include "model/timetable.h"

#include <QVarLengthArray>
#include <algorithm>
#include <unordered_map>

bool condition_applies(const QString& wish_text, const QString& phrase) {
    // The phrase followed by CR within the text followed by CR: a line ends with it.
    const qsizetype length = phrase.size();
    for (qsizetype at = wish_text.indexOf(phrase); at >= 0; at = wish_text.indexOf(phrase, at + 1)) {
        const qsizetype after = at + length;
        if (after == wish_text.size() || wish_text[after] == u'\r') return true;
    }
    return false;
}

QString staff_wish_text(const Timetable& t, int staff) {
    const int row = find_staff_detail_row(t, t.staff_signatures[staff]);
    return row == 0 ? QString() : t.staff_details[row].wish_text;
}

void compile_staff_conditions(Timetable& t) {
    const FixedTables& fixed = fixed_tables();
    // The first detail row of each signature, as find_staff_detail_row finds it,
    // looked up once per staff member instead of searched for.
    std::unordered_map<QStringView, int, TextHash> detail_rows;
    detail_rows.reserve(static_cast<std::size_t>(t.staff_detail_count));
    for (int row = 1; row <= t.staff_detail_count; ++row) detail_rows.try_emplace(t.staff_details[row].signature, row);
    for (int s = 1; s <= t.staff_count; ++s) {
        QString code = no_staff_conditions;
        const auto found = detail_rows.find(QStringView(t.staff_signatures[s]));
        if (found == detail_rows.end()) {
            t.staff_conditions[s] = code;
            continue;
        }
        const QString& wishes = t.staff_details[found->second].wish_text;
        // The text's lines up to each CR, split once: a phrase applies, as
        // condition_applies finds it, when one of them ends with it.
        QVarLengthArray<QStringView, 8> lines;
        for (qsizetype from = 0; from < wishes.size();) {
            qsizetype end = wishes.indexOf(u'\r', from);
            if (end < 0) end = wishes.size();
            lines.append(QStringView(wishes).mid(from, end - from));
            from = end + 1;
        }
        const auto applies = [&](const QString& phrase) {
            return std::any_of(lines.begin(), lines.end(), [&](QStringView line) { return line.endsWith(phrase); });
        };
        for (int k = 1; !wishes.isEmpty() && k <= fixed.condition_phrase_count; ++k) {
            if (!applies(fixed.condition_phrases[k])) continue;
            if (k <= 21) {
                // "EJ <day>", "EJ <day> FM", "EJ <day> EM" for each day in turn.
                static const QString pairs[] = {QStringLiteral("10"), QStringLiteral("00"), QStringLiteral("01")};
                code.replace(2 * ((k - 1) / 3), 2, pairs[k % 3]);
            } else if (k <= 23) {
                // "EJ FM" clears every forenoon, "EJ EM" every afternoon.
                for (int c = k - 22; c < 14; c += 2) code[c] = u'0';
            } else {
                code[14] = QChar(u'0' + (k - 23));
            }
        }
        t.staff_conditions[s] = code;
    }
}
