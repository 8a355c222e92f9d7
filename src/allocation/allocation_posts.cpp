#include "allocation/allocation_posts.h"

#include "allocation/staff_entry.h"
#include "model/entity_lists.h"
#include "model/text_helpers.h"
#include "model/text_rules.h"
#include "model/time_of_day.h"
#include "model/timetable.h"
#include "session/session.h"

#include <QSet>

namespace {

const QString staff_tab_title = QStringLiteral("Tjänstefördelning, personal");
const QString subject_tab_title = QStringLiteral("Tjänstefördelning, ämnen");
const QString overlap_message = QStringLiteral("Klasser/arbetsenheter för visst ämne får inte överlappa varandra.");
const QString working_time_message = QStringLiteral("Lägg inte in arbetstid i tjänstefördelningen.");

// Whether the picker shows the entry of the designation: its first word is
// the designation ("AB   Anna Berg"), not one that merely holds it ("ABC").
bool picker_names(const QString& picker_text, const QString& designation) {
    const QString text = normalize_designation(picker_text).trimmed();
    return text.left(text.indexOf(u' ')) == designation;
}

bool confirmed(Session& session, const QString& text, const QString& title) {
    return session.dialogs.question(text, title, QuestionButtons::YesNo) == Answer::Yes;
}

// A number of minutes as the grids keep it: plain decimals without blanks.
QString minutes_text(double minutes) { return trim_blanks(sign_form(minutes)); }

// A time box's text with a time written with "h" turned into minutes,
// written with a leading blank; other texts as they are.
QString converted_time(const QString& text) {
    const QString lower = text.toLower();
    return lower.contains(u'h') ? sign_form(parse_minutes(lower)) : text;
}

bool is_working_time(const Timetable& t, const QString& subject) {
    const int index = find_subject(t, subject);
    return index > 0 && t.subject_kinds[index] == -1;
}

// The first staff post of the signature, subject and class key; 0 when none.
int find_staff_post(const TextGrid& posts, const QString& signature, const QString& subject, const QString& key) {
    for (int row = 1; row < posts.row_count(); ++row)
        if (posts.cell(row, staff_post_signature) == signature && posts.cell(row, staff_post_subject) == subject &&
            posts.cell(row, staff_post_class_key) == key)
            return row;
    return 0;
}

// Whether a staff post of the subject names some of the key's classes
// under another key. An empty key overlaps nothing.
bool overlaps_staff_post(const TextGrid& posts, const QString& subject, const QString& key) {
    for (int row = 1; row < posts.row_count(); ++row) {
        if (posts.cell(row, staff_post_subject) != subject) continue;
        const QString other = posts.cell(row, staff_post_class_key);
        if (other != key && !find_common_word(key, other).isEmpty()) return true;
    }
    return false;
}

bool has_subject_post(const TextGrid& posts, const QString& subject, const QString& key) {
    for (int row = 1; row < posts.row_count(); ++row)
        if (posts.cell(row, subject_post_subject) == subject && posts.cell(row, subject_post_class_key) == key)
            return true;
    return false;
}

// The subject post of the subject with the key itself, else the first whose
// key shares a class with it; 0 when none. The post of the key comes first:
// the staff tab may have made it beside one of a work unit that shares a
// class, and it is still changed as it stands.
int find_matching_subject_post(const TextGrid& posts, const QString& subject, const QString& key) {
    int sharing = 0;
    for (int row = 1; row < posts.row_count(); ++row) {
        if (posts.cell(row, subject_post_subject) != subject) continue;
        const QString other = posts.cell(row, subject_post_class_key);
        if (other == key) return row;
        if (sharing == 0 && !key.isEmpty() && !find_common_word(other, key).isEmpty()) sharing = row;
    }
    return sharing;
}

QStringList new_subject_post(const QString& subject, const QString& key, const QString& planned, const QString& note) {
    return {QString(), subject, key, planned, QString(), QString(), QString(), note, key, subject};
}

QStringList new_staff_post(const QString& signature, const QString& subject, const QString& key, const QString& minutes,
                           const QString& note) {
    return {QString(), signature, subject, key, minutes, note, key, signature};
}

// Removes a staff post and keeps the current row on the post it showed:
// none when that post is the one removed.
void remove_staff_post_row(TextGrid& posts, int row, int& current_row) {
    posts.remove_row(row);
    if (current_row == row)
        current_row = 0;
    else if (current_row > row)
        --current_row;
}

// Both grids rebuilt after a change, the staff grid first, since the staff
// lists of the subject posts are read from it.
void rebuild_after_change(Session& session, const AllocationView& view, PostChange& change,
                          std::optional<StaffPostKey> staff_pending, std::optional<SubjectPostKey> subject_pending) {
    Timetable& t = session.timetable;
    change.staff = rebuild_staff_grid(t, session.settings, view.choices, change.rows.staff_post_row, staff_pending);
    change.rows.staff_post_row = change.staff.current_row;
    change.subjects =
        rebuild_subject_grid(t, session.settings, view.choices, change.rows.subject_post_row, subject_pending);
    change.rows.subject_post_row = change.subjects.shown ? change.subjects.shown->row : 0;
    change.changed = true;
    session.modified = true;
}

// The staff posts of the subject and class key follow the parsed entry:
// named members get their minutes on their first post of the pair (or a new
// post), the others 0 minutes, and then every post of the pair with 0
// minutes goes. A member with two posts of the pair (as Byt personal may
// leave them) so keeps one, and the entry's minutes are not counted twice.
void synchronise_staff_posts(Timetable& t, const QString& subject, const QString& key,
                             const QList<ParsedStaffMember>& staff, int& current_row) {
    TextGrid& posts = t.staff_posts;
    QSet<int> placed;
    const auto of_pair = [&](int row) {
        return posts.cell(row, staff_post_subject) == subject && posts.cell(row, staff_post_class_key) == key;
    };
    for (int row = 1; row < posts.row_count(); ++row) {
        if (!of_pair(row)) continue;
        QString minutes = QStringLiteral("0");
        for (const ParsedStaffMember& member : staff) {
            if (t.staff_signatures[member.staff] != posts.cell(row, staff_post_signature)) continue;
            if (!placed.contains(member.staff)) minutes = number_text(member.minutes);
            placed.insert(member.staff);
            break;
        }
        posts.set_cell(row, staff_post_minutes, minutes);
    }
    for (const ParsedStaffMember& member : staff) {
        if (placed.contains(member.staff) || member.minutes <= 0) continue;
        const QString& signature = t.staff_signatures[member.staff];
        posts.add_row(new_staff_post(signature, subject, key, number_text(member.minutes), QString()));
    }
    for (int row = posts.row_count() - 1; row >= 1; --row) {
        if (of_pair(row) && numeric_value(posts.cell(row, staff_post_minutes)) == 0) {
            posts.remove_row(row);
            current_row = 0;
        }
    }
}

}  // namespace

StaffPostAdded add_staff_post(Session& session, const AllocationView& view, const StaffPostInput& input) {
    Timetable& t = session.timetable;
    const Settings& s = session.settings;
    StaffPostAdded result;
    result.rows = view.rows;
    result.minutes_text = input.minutes;
    const QString title = QStringLiteral("Lägg till post");
    if (!input.subject) {
        warn(session, QStringLiteral("Välj ämne."), title);
        return result;
    }
    if (!input.class_code) {
        warn(session, QStringLiteral("Välj klass/arbetsenhet."), title);
        return result;
    }
    result.minutes_text = converted_time(input.minutes);
    const QString subject = *input.subject;
    if (is_working_time(t, subject)) {
        warn(session, working_time_message, title);
        return result;
    }
    if (t.current_staff < 1 || t.current_staff > t.staff_count) return result;

    const QString key = class_key_of_code(t, s, *input.class_code);
    const QString signature = t.staff_signatures[t.current_staff];
    const QString minutes = minutes_text(numeric_value(result.minutes_text));
    const QString note = trim_blanks(input.note);
    TextGrid& posts = t.staff_posts;
    if (const int row = find_staff_post(posts, signature, subject, key); row == 0) {
        if (overlaps_staff_post(posts, subject, key)) {
            warn(session, overlap_message, staff_tab_title);
            return result;
        }
        posts.add_row(new_staff_post(signature, subject, key, minutes, note));
    } else {
        const QString question = signature + QStringLiteral(" har redan tilldelats tid i ") + subject +
                                 QStringLiteral(", ") + posts.cell(row, staff_post_class_display) +
                                 QStringLiteral(". Vill du ändra tidigare data?");
        if (!confirmed(session, question, staff_tab_title)) return result;
        posts.set_cell(row, staff_post_minutes, minutes);
        posts.set_cell(row, staff_post_note, note);
    }
    if (!has_subject_post(t.subject_posts, subject, key))
        t.subject_posts.add_row(new_subject_post(subject, key, minutes, QString()));

    const StaffPostKey pending{t.current_staff, find_subject(t, subject), find_class_key_position(t, s, key)};
    rebuild_after_change(session, view, result, pending, std::nullopt);
    return result;
}

PostChange remove_staff_post(Session& session, const AllocationView& view, const QString& picker_text) {
    Timetable& t = session.timetable;
    PostChange result;
    result.rows = view.rows;
    TextGrid& posts = t.staff_posts;
    const int row = view.rows.staff_post_row;
    if (row < 1 || row >= posts.row_count()) return result;
    const QString signature = posts.cell(row, staff_post_signature);
    // The post belongs to another staff member than the one shown.
    if (!picker_names(picker_text, signature)) return result;
    const QString question = QStringLiteral("Vill du ta bort ") + posts.cell(row, staff_post_subject) +
                             QStringLiteral(", ") + posts.cell(row, staff_post_class_display) +
                             QStringLiteral(" för ") + signature + u'?';
    if (!confirmed(session, question, QStringLiteral("Ta bort ämne"))) return result;
    posts.remove_row(row);
    result.rows.staff_post_row = 0;
    rebuild_after_change(session, view, result, std::nullopt, std::nullopt);
    return result;
}

SubjectPostAdded add_subject_post(Session& session, const AllocationView& view, const SubjectPostInput& input) {
    Timetable& t = session.timetable;
    const Settings& s = session.settings;
    SubjectPostAdded result;
    result.rows = view.rows;
    result.planned_text = input.planned;
    if (!input.class_code) {
        warn(session, QStringLiteral("Ingen klass vald."), subject_tab_title);
        return result;
    }
    if (!t.current_subject_listed()) return result;
    const QString subject = t.subject_designations[t.current_subject];
    if (t.subject_kinds[t.current_subject] == -1) {
        warn(session, working_time_message, subject_tab_title);
        return result;
    }
    const QString key = class_key_of_code(t, s, *input.class_code);
    if (trim_blanks(input.planned).isEmpty() &&
        !confirmed(session, QStringLiteral("Ingen tid är angiven. Vill du ändå skapa posten?"), subject_tab_title))
        return result;
    QString planned = input.planned.toLower();
    if (numeric_value(planned) < 0) {
        warn(session, QStringLiteral("Felaktig tidsangivelse"), subject_tab_title);
        return result;
    }
    if (planned.contains(u'h')) result.planned_text = planned = converted_time(planned);

    const StaffEntryParse parse = parse_staff_entry(t, s, input.staff_entry, numeric_value(planned));
    if (!parse.error.isEmpty()) {
        warn(session, parse.error, subject_tab_title);
        return result;
    }

    TextGrid& posts = t.subject_posts;
    if (const int row = find_matching_subject_post(posts, subject, key); row == 0) {
        posts.add_row(new_subject_post(subject, key, planned, input.note));
    } else if (posts.cell(row, subject_post_class_key) != key) {
        {
            warn(session, overlap_message, QStringLiteral("Lägg/redigera till ämnespost"));
            return result;
        }
    } else {
        const QString question =
            QStringLiteral("Vill du ändra data för ") + subject + QStringLiteral(", ") + key + u'?';
        if (!confirmed(session, question, QStringLiteral("Lägg/redigera ämnespost"))) return result;
        const QStringList cells = new_subject_post(subject, key, planned, input.note);
        for (int c = subject_post_class_display; c < posts.columns(); ++c) posts.set_cell(row, c, cells[c]);
    }
    synchronise_staff_posts(t, subject, key, parse.staff, result.rows.staff_post_row);

    const SubjectPostKey pending{t.current_subject, find_class_key_position(t, s, key)};
    rebuild_after_change(session, view, result, std::nullopt, pending);
    return result;
}

PostChange remove_subject_post(Session& session, const AllocationView& view, const QString& picker_text) {
    Timetable& t = session.timetable;
    PostChange result;
    result.rows = view.rows;
    TextGrid& posts = t.subject_posts;
    const int row = view.rows.subject_post_row;
    if (row < 1 || row >= posts.row_count()) return result;
    const QString subject = posts.cell(row, subject_post_subject);
    if (!picker_names(picker_text, subject)) return result;
    const QString question = QStringLiteral("Vill du ta bort ") + subject + QStringLiteral(" för ") +
                             posts.cell(row, subject_post_class_display) + u'?';
    if (!confirmed(session, question, subject_tab_title)) return result;

    // The staff posts that its staff list names, for the same subject and
    // class key: every one of a member who has two, and those of a signature
    // the staff list lacks, which the post's staff list names too.
    const QString key = posts.cell(row, subject_post_class_key);
    const QString listed = u' ' + posts.cell(row, subject_post_staff_list) + u' ';
    for (int staff_row = t.staff_posts.row_count() - 1; staff_row >= 1; --staff_row) {
        const TextGrid::Row cells = t.staff_posts.row(staff_row);
        if (cells[staff_post_subject] != subject || cells[staff_post_class_key] != key) continue;
        const QString item = u' ' + cells[staff_post_signature];
        if (!listed.contains(item + u'(') && !listed.contains(item + u' ') && !listed.contains(item + u'*')) continue;
        remove_staff_post_row(t.staff_posts, staff_row, result.rows.staff_post_row);
    }
    posts.remove_row(row);
    result.rows.subject_post_row = 0;
    rebuild_after_change(session, view, result, std::nullopt, std::nullopt);
    return result;
}
