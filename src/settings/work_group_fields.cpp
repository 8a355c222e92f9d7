/*
 * Reads and shows the work unit and work team boxes of the settings dialog. parse_groups walks the
 * box lines and writes each accepted group straight into slots 1.. of the settings table, with
 * accept_name refusing bad, repeated or clashing names. The caller keeps a copy of the table and
 * restores it on any refusal. For units, matches_allocation then checks the class keys of the
 * staff allocation against the new units and may rewrite them. GroupRules and PickRules hold what
 * differs between units and teams, and pick_members serves the "Visa" buttons by splicing chosen
 * designations into the box text.
 */
#include "settings/work_group_fields.h"

#include "grid/pick_list.h"
#include "model/entity_lists.h"
#include "model/text_helpers.h"
#include "model/text_rules.h"
#include "model/work_groups.h"
#include "session/session.h"
#include "settings/box_lines.h"

#include <algorithm>

namespace {

using WorkGroups = std::array<WorkGroup, max_work_groups + 1>;

// What differs between work units and work teams.
struct GroupRules {
    // Left in status_word when the box is refused: 2 for units, 3 for teams.
    int16_t status;
    const char16_t* title;
    const char16_t* blank_in_name;
    const char16_t* bad_name;
    const char16_t* twice_before;  // + name +
    const char16_t* twice_after;
    const char16_t* clash_context;
    // Lists a new name must not clash with; each mask omits its own kind, since repeats within the
    // box are caught by accept_name against the groups already taken.
    int clash_mask;
    // Turns the blank-padded text after "=" into the stored member list.
    QString (*members)(const Timetable&, const QString&);
};

const GroupRules unit_rules{
    2,
    u"Ange arbetsenheter",
    u"Använd inte mellanslag i arbetsenhetsbeteckningar. Tidigare arbetsenheter återställs.",
    u"Felaktig angivelse av arbetsenhet. Tidigare arbetsenheter återställs.",
    u"Arbetsenhetsbeteckningen ",
    u" är använd flera gånger. Tidigare arbetsenheter återställs.",
    u"Arbetsenheter:",
    clash_classes | clash_staff | clash_rooms | clash_work_teams,
    named_classes,
};

const GroupRules team_rules{
    3,
    u"Ange arbetslag",
    u"Använd inte mellanslag i arbetslagsbeteckningar. Tidigare arbetslag återställs.",
    u"Felaktig angivelse av arbetslag. Tidigare arbetslag återställs.",
    u"Arbetslagsbeteckningen ",
    u" är använd flera gånger. Tidigare arbetslag återställs.",
    u"Arbetslag:",
    clash_classes | clash_staff | clash_rooms | clash_work_units,
    named_staff,
};

QString text_of(const char16_t* text) { return QString::fromUtf16(text); }

// Whether the name may stand as the next group; reports it when not. A comma
// in the name is read as a blank, so "7A,7B" is refused like "7A 7B".
bool accept_name(Session& session, const QString& name, const WorkGroups& groups, int taken, const GroupRules& rules) {
    QString refusal;
    // The blank test comes first, so "7A 7B" gets the blank message; an empty name, as in "= 7A",
    // gets the bad-name one.
    if (name.contains(u' '))
        refusal = text_of(rules.blank_in_name);
    else if (name.isEmpty())
        refusal = text_of(rules.bad_name);
    else if (std::any_of(groups.begin() + 1, groups.begin() + 1 + taken,
                         [&name](const WorkGroup& g) { return g.name == name; }))
        refusal = text_of(rules.twice_before) + name + text_of(rules.twice_after);
    if (!refusal.isEmpty()) {
        session.dialogs.message(refusal, text_of(rules.title), MessageIcon::Exclamation);
        return false;
    }
    QString context = text_of(rules.clash_context);
    // check_designation_clash signals a clash through cancel_flag; the flag is cleared here so it
    // does not reach later steps.
    check_designation_clash(session.timetable, session.settings, session.dialogs, session.cancel_flag, name, context,
                            rules.clash_mask);
    const bool clashes = session.cancel_flag;
    session.cancel_flag = false;
    return !clashes;
}

// Parses the box into groups 1.. of the table, which the caller has kept a
// copy of. Returns the number taken, or -1 after a refused name. A pass ends
// at the 100th group or when no "=" is left; a line without "=" is skipped.
int parse_groups(Session& session, const QString& text, WorkGroups& groups, const GroupRules& rules) {
    int taken = 0;
    BoxLines lines(text);
    // The pass ends once no later line holds "=", so trailing lines without one are never read.
    while (taken < max_work_groups && lines.rest().contains(u'=')) {
        const QString line = lines.next();
        const qsizetype equals = line.indexOf(u'=');
        // A line without "=" that comes before a later "=" line is skipped. For example, "A = 7A",
        // "note", "B = 7B" gives two groups.
        if (equals < 0) continue;
        const QString name = trim_blanks(normalize_designation(line.left(equals)));
        if (!accept_name(session, name, groups, taken, rules)) return -1;
        // Padding puts every named designation, the first and last too, between blanks.
        const QString named = u' ' + normalize_designation(line.mid(equals + 1)) + u' ';
        // Slot 0 is unused; groups are numbered from 1.
        groups[++taken] = WorkGroup{name, rules.members(session.timetable, named)};
    }
    return taken;
}

// The first unit 1..count whose member list holds the same words as the key; 0 when none.
int unit_with_members(const WorkGroups& units, int count, const QString& key) {
    // Units are searched in order, so the lowest-numbered match wins.
    for (int i = 1; i <= count; ++i)
        if (compare_word_sets(units[i].members, key) == -1) return i;
    return 0;
}

int unit_named(const WorkGroups& units, int count, const QString& name) {
    for (int i = 1; i <= count; ++i)
        if (units[i].name == name) return i;
    return 0;
}

// The class keys equal to the old key become the new member list: in the
// subject posts from the given row on, and in every staff post.
void rewrite_class_keys(StaffAllocation& allocation, int from_row, const QString& old_key, const QString& members) {
    TextGrid& subjects = allocation.subject_posts;
    // Rows before from_row cannot still hold the old key: such a row would have reached the
    // question first.
    for (int row = from_row; row < subjects.row_count(); ++row)
        if (trim_blanks(subjects.cell(row, subject_post_class_key)) == old_key)
            subjects.set_cell(row, subject_post_class_key, members);
    TextGrid& staff = allocation.staff_posts;
    for (int row = staff.header_rows(); row < staff.row_count(); ++row)
        if (trim_blanks(staff.cell(row, staff_post_class_key)) == old_key)
            staff.set_cell(row, staff_post_class_key, members);
}

// Every subject post whose class key names several classes must name a new
// unit. A key of an old unit that the new units changed is rewritten when the
// user agrees; any other key refuses the new units.
bool matches_allocation(Session& session, const WorkGroups& old_units, int old_count, int new_count) {
    const QString title = QStringLiteral("Bestämning av arbetsenheter");
    const WorkGroups& units = session.settings.work_units;
    StaffAllocation& allocation = session.timetable;
    for (int row = allocation.subject_posts.header_rows(); row < allocation.subject_posts.row_count(); ++row) {
        const QString key = trim_blanks(allocation.subject_posts.cell(row, subject_post_class_key));
        // A one-class key (no blank) and a key that already equals a new unit's members need
        // nothing.
        if (!key.contains(u' ') || unit_with_members(units, new_count, key) > 0) continue;
        const int old = unit_with_members(old_units, old_count, key);
        if (old == 0) {
            session.dialogs.message(QStringLiteral("Arbetsenheterna överenstämmer inte med tjänstefördelningen. "
                                                   "Tidigare arbetsenheter återställs och bör kontrolleras mot "
                                                   "tjänstefördelningen."),
                                    title, MessageIcon::Exclamation);
            return false;
        }
        const QString name = old_units[old].name;
        // The old unit is looked up among the new units by name.
        const int renewed = unit_named(units, new_count, name);
        if (renewed == 0) {
            session.dialogs.message(QStringLiteral("Arbetsenhet ") + name +
                                        QStringLiteral(" som används i tjänstefördelningen har tagits bort. Tidigare "
                                                       "arbetsenheter återställs. Ska arbetsenheten inte användas "
                                                       "måste den först avlägsnas ur tjänstefördelningen."),
                                    title, MessageIcon::Exclamation);
            return false;
        }
        const Answer answer = session.dialogs.question(
            QStringLiteral("Arbetsenhet ") + name +
                QStringLiteral(" som används i tjänstefördelningen har ändrats. Ska ändringen införas i "
                               "tjänstefördelningen? Svarar du NEJ återställs tidigare arbetsenheter."),
            title, QuestionButtons::YesNo, MessageIcon::Exclamation);
        if (answer != Answer::Yes) return false;
        // After rewriting, later rows no longer hold the old key, so the user is asked once per
        // key. For example, old unit A "7A 7B" and new A "7A 7B 7C": the key "7A 7B" becomes "7A
        // 7B 7C" on Yes.
        rewrite_class_keys(allocation, row, key, units[renewed].members);
    }
    return true;
}

// What "Visa" needs of one kind of group.
struct PickRules {
    const char16_t* caption;
    const char16_t* no_name;
    const char16_t* title;
    // True only for classes; staff start unselected.
    bool preselect;  // designations in the selection start selected
};

template <std::size_t N>
bool pick_members(Session& session, QString& box, qsizetype start, qsizetype length, const std::array<QString, N>& keys,
                  int count, const PickRules& rules) {
    // keys are read from slot 1 to count, as in the timetable lists.
    if (count <= 0) return false;
    PickListRequest request{{}, text_of(rules.caption), QString()};
    for (int i = 1; i <= count; ++i) request.entries.append({keys[i], i, false});

    QString before, after;
    // start and length are clamped to the box, so a stale selection cannot index outside it.
    start = std::clamp<qsizetype>(start, 0, box.size());
    length = std::clamp<qsizetype>(length, 0, box.size() - start);
    if (length > 0) {
        before = box.left(start);
        // The blanks keep the inserted designations apart from the text around them.
        if (!before.endsWith(u' ')) before += u' ';
        after = box.mid(start + length);
        if (!after.isEmpty() && !after.startsWith(u' ')) after.prepend(u' ');
        const QString selected = normalize_designation(u' ' + box.mid(start, length) + u' ');
        if (rules.preselect)
            for (PickListEntry& entry : request.entries) entry.selected = contains_word(selected, entry.text);
    } else {
        // Without a selection, trailing blanks and CR LF pairs are stripped. The remaining text
        // must end with "=", as in "8B =", to receive the members.
        before = trim_blanks(box);
        while (before.endsWith(crlf)) before.chop(2);
        before = trim_blanks(before);
        if (!before.endsWith(u'=')) {
            session.dialogs.message(text_of(rules.no_name), text_of(rules.title), MessageIcon::Exclamation);
            return false;
        }
        before += u' ';
    }
    const QString chosen = show_pick_list(session, request);
    // Nothing chosen leaves the box untouched and reports no change.
    if (chosen.isEmpty()) return false;
    box = before + chosen + after;
    return true;
}

}  // namespace

QString work_group_text(const WorkGroups& groups, int16_t count, bool placeholder) {
    // The "- = " placeholder appears only when there are no groups and the caller asks for it.
    if (count <= 0 && placeholder) return QStringLiteral("- = ") + crlf;
    QString text;
    // count is capped at max_work_groups, so a larger stored count cannot read past the array.
    for (int i = 1; i <= std::min<int>(count, max_work_groups); ++i)
        text += groups[i].name + QStringLiteral(" = ") + groups[i].members + crlf;
    return text;
}

bool parse_work_units(Session& session, const QString& text) {
    Settings& s = session.settings;
    // A full copy, since parse_groups overwrites s.work_units in place.
    const WorkGroups previous = s.work_units;
    // Clamped so that matches_allocation never reads past the copied array.
    const int previous_count = std::clamp<int>(s.work_unit_count, 0, max_work_groups);
    const int taken = parse_groups(session, text, s.work_units, unit_rules);
    // Parsing runs first; the allocation check runs only on a complete, accepted set.
    if (taken < 0 || !matches_allocation(session, previous, previous_count, taken)) {
        s.work_units = previous;
        session.status_word = unit_rules.status;
        return false;
    }
    // The count changes only on success, so a restored table keeps its matching count.
    s.work_unit_count = static_cast<int16_t>(taken);
    return true;
}

bool parse_work_teams(Session& session, const QString& text) {
    Settings& s = session.settings;
    const WorkGroups previous = s.work_teams;
    // Teams go through the same parse but skip the allocation check.
    const int taken = parse_groups(session, text, s.work_teams, team_rules);
    if (taken < 0) {
        s.work_teams = previous;
        session.status_word = team_rules.status;
        return false;
    }
    s.work_team_count = static_cast<int16_t>(taken);
    return true;
}

bool pick_work_unit_classes(Session& session, QString& box, qsizetype start, qsizetype length) {
    static constexpr PickRules rules{
        u"Klasser",
        u"Byt markerade klasser mot klasser från lista eller skapa ny arbetsenhet på ny rad. Skriv i det senare "
        u"fallet först arbetsenhetsbeteckningen följd av =",
        u"Skapa/redigera arbetsenheter",
        true,
    };
    const Timetable& t = session.timetable;
    // Class designations, numbered 1..class_count, are offered as the choices.
    return pick_members(session, box, start, length, t.class_designations, t.class_count, rules);
}

bool pick_work_team_staff(Session& session, QString& box, qsizetype start, qsizetype length) {
    static constexpr PickRules rules{
        u"Personal",
        u"Byt markerade signaturer mot signaturer från lista eller skapa nytt arbetslag på ny rad. Skriv i det "
        u"senare fallet först arbetslagsbeteckningen följd av =",
        u"Skapa/redigera arbetslag",
        false,
    };
    const Timetable& t = session.timetable;
    // Staff signatures, numbered 1..staff_count, are offered unselected.
    return pick_members(session, box, start, length, t.staff_signatures, t.staff_count, rules);
}
