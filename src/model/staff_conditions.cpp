#include "model/staff_conditions.h"

#include "model/fixed_tables.h"
#include "model/text_helpers.h"
#include "model/timetable.h"

#include <QVarLengthArray>
#include <algorithm>
#include <bitset>
#include <unordered_map>
#include <vector>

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

namespace {

constexpr int max_phrases = 200;

// The condition phrases 1..count by their text, and their lengths; made once
// a process from the fixed tables.
struct ConditionPhrases {
    std::unordered_map<QStringView, std::vector<int>, TextHash> by_text;
    std::vector<qsizetype> lengths;
};

const ConditionPhrases& condition_phrases() {
    static const ConditionPhrases phrases = [] {
        const FixedTables& fixed = fixed_tables();
        ConditionPhrases made;
        for (int k = 1; k <= std::min<int>(fixed.condition_phrase_count, max_phrases); ++k) {
            const QString& phrase = fixed.condition_phrases[static_cast<std::size_t>(k)];
            made.by_text[QStringView(phrase)].push_back(k);
            if (std::find(made.lengths.begin(), made.lengths.end(), phrase.size()) == made.lengths.end())
                made.lengths.push_back(phrase.size());
        }
        return made;
    }();
    return phrases;
}

}  // namespace

void compile_staff_conditions(Timetable& t) {
    const FixedTables& fixed = fixed_tables();
    const ConditionPhrases& phrases = condition_phrases();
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
        // The phrases that end a line, found by each line's ends of the
        // phrases' lengths rather than by testing every phrase on every line.
        std::bitset<max_phrases + 1> applies;
        for (const QStringView line : lines)
            for (const qsizetype length : phrases.lengths)
                if (length <= line.size())
                    if (const auto found = phrases.by_text.find(line.right(length)); found != phrases.by_text.end())
                        for (const int k : found->second) applies.set(static_cast<std::size_t>(k));
        for (int k = 1; !wishes.isEmpty() && k <= fixed.condition_phrase_count; ++k) {
            if (!applies.test(static_cast<std::size_t>(k))) continue;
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
