/*
 * Expands work unit and work team names into the class and staff keys they stand for, and finds a
 * group's name from a member list. expand_groups pools the text with the members of every group it
 * names and keeps only the pool's words that are keys, in key-list order. collect_designations
 * chains the unit and team passes and then reads all three key lists. find_group_name and
 * compare_word_sets go the other way, matching a list against each group's members.
 */
#include "model/work_groups.h"

#include "model/settings.h"
#include "model/text_helpers.h"
#include "model/text_rules.h"
#include "model/timetable.h"

#include <QStringList>

namespace {

// Appends the keys 1..count that occur as whole words of the text, in list order.
template <std::size_t N>
void append_named_keys(QStringList& out, const std::array<QString, N>& keys, int count, const QString& text) {
    // Keys 1..count are tested one by one, so each is appended at most once, in list order,
    // however often the text names it.
    for (int i = 1; i <= count; ++i)
        if (contains_word(text, keys[i])) out.append(keys[i]);
}

template <std::size_t G, std::size_t N>
QString expand_groups(const std::array<WorkGroup, G>& groups, int group_count, const std::array<QString, N>& keys,
                      int key_count, const QString& text) {
    const QString framed = u' ' + normalize_designation(text) + u' ';
    QString members = framed;
    bool named = false;
    for (int i = 1; i <= group_count; ++i) {
        if (!contains_word(framed, groups[i].name)) continue;
        members += u' ' + groups[i].members + u' ';
        named = true;
    }
    // Without a named group the normalised text comes back with its non-key words; only a named
    // group turns the result into a pure key list.
    if (!named) return trim_blanks(framed);
    QStringList result;
    append_named_keys(result, keys, key_count, members);
    // Example: "U1 3B", with unit U1 holding "3A 3C" and the classes listed 3A, 3B, 3C, gives "3A
    // 3B 3C"; U1 is no key and drops out.
    return result.join(u' ');
}

// The name of the first group whose member list equals the text exactly, or,
// with by_words, holds the same words; empty when none.
template <std::size_t G>
QString find_group_name(const std::array<WorkGroup, G>& groups, int count, const QString& text, bool by_words) {
    for (int i = 1; i <= count; ++i) {
        const bool same = by_words ? compare_word_sets(groups[i].members, text) == -1 : groups[i].members == text;
        if (same) return groups[i].name;
    }
    return {};
}

}  // namespace

QString expand_work_units(const Timetable& t, const Settings& s, const QString& text) {
    return expand_groups(s.work_units, s.work_unit_count, t.class_designations, t.class_count, text);
}

QString expand_work_teams(const Timetable& t, const Settings& s, const QString& text) {
    // Staff lists with percentages "MA(50)" or the wildcard "*" are no plain designations.
    if (text.contains(u'(') || text.contains(u'*')) return trim_blanks(text);
    return expand_groups(s.work_teams, s.work_team_count, t.staff_signatures, t.staff_count, text);
}

QString named_classes(const Timetable& t, const QString& text) {
    QStringList result;
    append_named_keys(result, t.class_designations, t.class_count, text);
    return result.join(u' ');
}

QString named_staff(const Timetable& t, const QString& text) {
    QStringList result;
    append_named_keys(result, t.staff_signatures, t.staff_count, text);
    return result.join(u' ');
}

QString collect_designations(const Timetable& t, const Settings& s, const QString& text) {
    // The text is added again because a named unit leaves only class keys, which would lose staff
    // and room words; the team pass is fed both for the same reason.
    const QString units = expand_work_units(t, s, text) + u' ' + text;
    const QString all = u' ' + expand_work_teams(t, s, units) + u' ' + units + u' ';
    QStringList result;
    append_named_keys(result, t.class_designations, t.class_count, all);
    append_named_keys(result, t.staff_signatures, t.staff_count, all);
    append_named_keys(result, t.room_designations, t.room_count, all);
    return result.join(u' ');
}

QString get_view_entry_name(const Settings& s, const QString& text) {
    const QString u = upper_case(trim_blanks(text));
    // Exact matches come before word-set matches, and units before teams; teams are never matched
    // by words here.
    QString name = find_group_name(s.work_units, s.work_unit_count, u, false);
    if (name.isEmpty()) name = find_group_name(s.work_teams, s.work_team_count, u, false);
    if (name.isEmpty()) name = find_group_name(s.work_units, s.work_unit_count, u, true);
    return name.isEmpty() ? u : name;
}

QString apply_work_unit_name(const Settings& s, bool work_unit_names_ticked, const QString& text) {
    // These cases come back exactly as given, neither trimmed nor upper-cased.
    if (text.isEmpty() || text == QLatin1String("-") || !work_unit_names_ticked) return text;
    const QString u = upper_case(trim_blanks(text));
    QString name = find_group_name(s.work_units, s.work_unit_count, u, false);
    if (name.isEmpty()) name = find_group_name(s.work_units, s.work_unit_count, u, true);
    return name.isEmpty() ? u : name;
}

int compare_word_sets(const QString& a, const QString& b) {
    QString rest_a = trim_blanks(upper_case(a));
    QString rest_b = trim_blanks(upper_case(b));
    if (rest_a == rest_b) return -1;
    // Take the words of a one by one out of b; a word of a missing in b ends it.
    for (qsizetype blank = rest_a.indexOf(u' '); !rest_a.isEmpty() && blank >= 0; blank = rest_a.indexOf(u' ')) {
        const QString word = u' ' + rest_a.left(blank) + u' ';
        rest_a = trim_blanks(rest_a.mid(blank + 1));
        const QString framed_b = u' ' + rest_b + u' ';
        const qsizetype found = framed_b.indexOf(word);
        if (found < 0) return 0;
        // Only the first occurrence leaves b, so a repeated word must repeat there too: "3A 3A"
        // against "3A" ends with b empty and a still "3A", giving 0.
        rest_b = trim_blanks(framed_b.left(found) + u' ' + framed_b.mid(found + word.size()));
    }
    // The loop stops with a's last word still in rest_a, so that word must be all that remains of
    // b: "3A 3B" against "3B 3A" leaves "3B" on both sides, giving -1.
    return rest_b == rest_a ? -1 : 0;
}
