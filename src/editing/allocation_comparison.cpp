/*
 * Builds the texts and grid rows with which the lesson dialog compares the created lessons with
 * the staff allocation. allocation_panel_text describes one subject post: its classes, student
 * time, per-class differences, the named staff with class-teacher notes and per-staff differences,
 * and the note. show_allocation_comparison steps among the current subject's posts and stores the
 * chosen row and text in the dialog. class_rows and staff_rows sum the allocated minutes from the
 * subject and staff post grids, then subtract the created lesson minutes, taken as a mean per
 * week. Differences are allocated minus created, so a positive amount means missing.
 */
#include "editing/allocation_comparison.h"

#include "editing/lesson_dialog_state.h"
#include "model/text_helpers.h"
#include "model/text_rules.h"
#include "model/time_of_day.h"
#include "placement_rules/staff_time.h"
#include "session/session.h"

#include <QHash>
#include <algorithm>
#include <vector>
#include <cstdlib>

namespace {

// Minutes read from a grid cell: its leading number rounded half to even, 0 without one.
int cell_minutes(const QString& cell) {
    // The value is clamped to ±1e8 before the cast, so a huge number in a cell cannot overflow the
    // int conversion; half to even turns 2.5 into 2 and 3.5 into 4.
    return static_cast<int>(std::clamp(round_half_even(numeric_value(cell)), -1e8, 1e8));
}

QString with_leading_blank(int number) {
    // A non-negative number gets a leading blank: 5 gives " 5", -5 stays "-5".
    return number >= 0 ? QLatin1Char(' ') + QString::number(number) : QString::number(number);
}

// The current subject's designation, which is the key that subject and staff post rows are matched
// on.
const QString& current_subject_key(const Timetable& t) { return t.subject_designations[t.current_subject]; }

bool lesson_has(const QString& codes, int index) { return contains_code_item(codes, make_entity_code(index)) != 0; }

// Whether the signature occurs in the blank-framed staff list after a blank
// and before one of the given characters.
bool staff_list_names(const QString& framed_list, const QString& signature, const QString& followers) {
    // Only a match preceded by a blank and followed by one of followers counts, so signature AB is
    // not found in " ABC ". The caller frames the list with blanks, so the first and last names
    // can match as well.
    const QString needle = QLatin1Char(' ') + signature;
    for (int from = framed_list.indexOf(needle); from >= 0; from = framed_list.indexOf(needle, from + 1)) {
        const int next = from + static_cast<int>(needle.size());
        if (next < framed_list.size() && followers.contains(framed_list[next])) return true;
    }
    return false;
}

// A class or staff member with its allocated minus created minutes; positive means minutes are
// missing.
struct Differing {
    QString name;
    int difference = 0;
};

// The prefix used when all differ by the same missing amount, the prefix when all are over by the
// same amount, the sentence when more than 6 differ and that is all of them, and the suffix after
// the count when more than 6 but not all differ.
struct DifferenceTexts {
    QString all_missing;
    QString all_over;
    QString all_differ;
    QString some_differ;
};

// The lines for the differing classes or staff of a post with n in all.
QStringList difference_lines(const QList<Differing>& differing, int n, const DifferenceTexts& texts) {
    // Example: three classes all 60 minutes short give the single line "Fattas:  60", the prefix
    // followed by the blank-led amount. The equal-amount case applies only when all n differ;
    // otherwise more than 6 differing gives one summary line, and up to 6 give one line each, such
    // as "7A: 30 fattas".
    const int d = static_cast<int>(differing.size());
    if (d == 0) return {};
    const bool same = std::all_of(differing.begin(), differing.end(), [&](const Differing& x) {
        return x.difference == differing.first().difference;
    });
    const int first = differing.first().difference;
    if (same && d == n) return {(first > 0 ? texts.all_missing : texts.all_over) + with_leading_blank(std::abs(first))};
    if (d > 6 && d == n) return {texts.all_differ};
    if (d > 6) return {QString::number(d) + texts.some_differ};
    QStringList lines;
    for (const Differing& x : differing)
        lines << x.name + QStringLiteral(": ") + QString::number(std::abs(x.difference)) +
                     (x.difference > 0 ? QStringLiteral(" fattas") : QStringLiteral(" överutlagt"));
    return lines;
}

// The classes of the list whose designation is a word of the class key.
QList<int> post_classes(const Timetable& t, const QString& class_key) {
    // Classes are taken in list order, each at most once, whatever the order of the words in the
    // key.
    QList<int> classes;
    for (int j = 1; j <= t.class_count; ++j)
        if (contains_word(class_key, t.class_designations[j])) classes << j;
    return classes;
}

// The allocation holds minutes per week, the lessons' minutes run over all
// their weeks: created minutes are compared as their mean over the period.
int per_week(const Settings& settings, int created) {
    // Example: 300 created minutes over a 4-week period compare as 75 per week; a one-week period
    // returns the sum unchanged, without rounding.
    const int weeks = period_week_count(settings);
    return weeks == 1 ? created : to_int(created / static_cast<double>(weeks));
}

bool is_subject_lesson(const Timetable& t, int lesson) {
    return t.lesson_table[lesson][col_subject] == t.current_subject;
}

// For each class of the post, sums the class-weighted minutes of the current subject's lessons
// that include the class. A class is listed only when it differs by more than 2 minutes a week.
QStringList class_difference_lines(const Session& session, TextGrid::Row post) {
    const Timetable& t = session.timetable;
    const QList<int> classes = post_classes(t, post[subject_post_class_key]);
    const int planned = cell_minutes(post[subject_post_planned_minutes]);
    QList<Differing> differing;
    for (int j : classes) {
        int created = 0;
        for (int i = 1; i <= t.lesson_count; ++i)
            if (is_subject_lesson(t, i) && lesson_has(t.lesson_classes[i], j))
                created += lesson_weighted_minutes(session.settings, t, i, col_class_percent);
        created = per_week(session.settings, created);
        if (std::abs(planned - created) > 2) differing.append({t.class_designations[j], planned - created});
    }
    return difference_lines(differing, static_cast<int>(classes.size()),
                            {QStringLiteral("Fattas: "), QStringLiteral("Överutlagt: "),
                             QStringLiteral("Alla klassernas tider i skapade lektioner skiljer från tjänstefördelningen"),
                             QStringLiteral(" klassers tider i skapade lektioner skiljer från tjänstefördelningen")});
}

struct CountedStaff {
    int staff = 0;
    int posted = 0;
};

// For each counted staff member, sums the staff-weighted minutes of the current subject's lessons
// with that member and, when the post has a class key, at least one of its classes; an empty key
// counts all of them. Any difference, even of one minute, is listed.
QStringList staff_difference_lines(const Session& session, TextGrid::Row post, const QList<CountedStaff>& counted) {
    const Timetable& t = session.timetable;
    const QString& class_key = post[subject_post_class_key];
    const QList<int> classes = post_classes(t, class_key);
    const auto in_post_classes = [&](int lesson) {
        if (class_key.isEmpty()) return true;
        return std::any_of(classes.begin(), classes.end(), [&](int j) { return lesson_has(t.lesson_classes[lesson], j); });
    };
    QList<Differing> differing;
    for (const CountedStaff& s : counted) {
        int created = 0;
        for (int i = 1; i <= t.lesson_count; ++i)
            if (is_subject_lesson(t, i) && lesson_has(t.lesson_staff[i], s.staff) && in_post_classes(i))
                created += lesson_weighted_minutes(session.settings, t, i, col_staff_percent);
        created = per_week(session.settings, created);
        if (s.posted != created) differing.append({t.staff_signatures[s.staff], s.posted - created});
    }
    return difference_lines(
        differing, static_cast<int>(counted.size()),
        {QStringLiteral("För alla signaturerna fattas: "), QStringLiteral("För alla signaturerna är överutlagt: "),
         QStringLiteral("Alla signaturernas tider i skapade lektioner skiljer från tjänstefördelningen"),
         QStringLiteral(" signaturers tider i skapade lektioner skiljer från tjänstefördelningen")});
}

// The staff post of the current subject for the signature and class key; 0 when none.
int find_staff_post(const Timetable& t, const QString& signature, const QString& class_key) {
    // The subject, signature and class key must all match exactly; the first matching row wins.
    const TextGrid& posts = t.staff_posts;
    for (int r = posts.header_rows(); r < posts.row_count(); ++r)
        if (posts.cell(r, staff_post_subject) == current_subject_key(t) &&
            posts.cell(r, staff_post_signature) == signature && posts.cell(r, staff_post_class_key) == class_key)
            return r;
    return 0;
}

// The staff line and, when every named member has a staff post, its line
// ends and the staff difference lines; a member without a post ends the
// staff part where it stands.
QString staff_part(const Session& session, TextGrid::Row post) {
    // Staff are visited in staff-table order, not in the order of the post's list. The
    // class-teacher note is added only when the framed list is under 50 characters. A named member
    // without a staff post ends the text right there, without the blank lines or difference lines.
    const Timetable& t = session.timetable;
    const QString framed = QLatin1Char(' ') + post[subject_post_staff_list] + QLatin1Char(' ');
    const bool sums = session.settings.sum_times > 0;
    QString text;
    QList<CountedStaff> counted;
    for (int s = 1; s <= t.staff_count; ++s) {
        const QString& signature = t.staff_signatures[s];
        if (!staff_list_names(framed, signature, QStringLiteral("( *"))) continue;
        text += signature + QLatin1Char(' ');
        const QString& class_teacher = t.staff_details[find_staff_detail_row(t, signature)].class_teacher_text;
        if (!class_teacher.isEmpty() && framed.size() < 50) text += QLatin1Char('(') + class_teacher + QStringLiteral(") ");
        const int staff_post = find_staff_post(t, signature, post[subject_post_class_key]);
        if (staff_post == 0) return text;
        // Posted minutes are collected only when time sums are on, because only then are the staff
        // differences written.
        if (sums) counted.append({s, cell_minutes(t.staff_posts.cell(staff_post, staff_post_minutes))});
    }
    // Two line ends close the staff line, the difference lines follow, and a final line end leaves
    // a blank line before the note.
    text += crlf + crlf;
    if (sums)
        for (const QString& line : staff_difference_lines(session, post, counted)) text += line + crlf;
    return text + crlf;
}

// The entity indexes that a lesson's code list names, each once (none for "000X").
QList<int> code_indexes(const QString& codes, int count) {
    // The list is read in fixed four-character codes, and any shorter tail is ignored. Indexes
    // outside 1..count are dropped, and a code repeated in the list yields its index once.
    QList<int> indexes;
    for (int at = 0; at + 4 <= codes.size(); at += 4) {
        const int index = entity_code_index(codes.mid(at, 4));
        if (index >= 1 && index <= count && !indexes.contains(index)) indexes << index;
    }
    return indexes;
}

// A staff member's minutes of a lesson in the difference grid, for a lesson
// running the given number of weeks.
int grid_staff_minutes(const Session& session, int lesson, int staff, int weeks) {
    const Timetable& t = session.timetable;
    const auto& row = t.lesson_table[lesson];
    // Subjects of kind -1 take the staff member's minutes from staff_minutes_of_lesson. Any other
    // subject scales the lesson length by the staff percent: 60 minutes at 50% give 30, and 45 at
    // 50% give 22.5, which rounds to 22. Either way the result is multiplied by weeks.
    if (t.subject_kinds[row[col_subject]] == -1)
        return staff_minutes_of_lesson(session.settings, t, lesson, make_entity_code(staff)) * weeks;
    int minutes = row[col_length];
    if (row[col_staff_percent] != 100)
        minutes = static_cast<int>(round_half_even(minutes / 100.0 * row[col_staff_percent]));
    return minutes * weeks;
}

QString difference_cell(int difference, bool in_hours) {
    // Differences of 2 minutes or less in either direction leave the cell empty. A missing amount
    // shows "-" and an excess "+": 90 missing minutes give "-90", or "-" with format_minutes(90)
    // in hours.
    if (std::abs(difference) <= 2) return {};
    const int amount = std::abs(difference);
    return (difference > 0 ? QStringLiteral("-") : QStringLiteral("+")) +
           (in_hours ? format_minutes(amount) : QString::number(amount));
}

// Allocated minus created minutes per class, each post and lesson read once.
QList<QStringList> class_rows(const Session& session, bool in_hours) {
    // The hash is filled from the last class to the first, so with repeated designations the later
    // inserts replace the earlier ones and the lowest index wins. A word of a post's class key
    // that is not a designation gives 0 and is skipped, and a class repeated in one key is counted
    // once.
    const Timetable& t = session.timetable;
    QHash<QString, int> class_of;
    for (int j = t.class_count; j >= 1; --j) class_of.insert(t.class_designations[j], j);
    std::vector<int> difference(t.class_count + 1, 0);
    const TextGrid& posts = t.subject_posts;
    for (int r = posts.header_rows(); r < posts.row_count(); ++r) {
        const int planned = cell_minutes(posts.cell(r, subject_post_planned_minutes));
        QList<int> counted;
        for (const QString& word : posts.cell(r, subject_post_class_key).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            const int j = class_of.value(word);
            if (j > 0 && !counted.contains(j)) {
                counted << j;
                difference[j] += planned;
            }
        }
    }
    // Each lesson's class-weighted minutes over its weeks go in full to every class it names; the
    // sum becomes a per-week mean only when it is subtracted below.
    LessonWeekCounter weeks(session.settings, t);
    std::vector<int> created(t.class_count + 1, 0);
    for (int i = 1; i <= t.lesson_count; ++i) {
        const QList<int> classes = code_indexes(t.lesson_classes[i], t.class_count);
        if (classes.isEmpty()) continue;
        const int minutes = lesson_weighted_minutes(t, i, col_class_percent, weeks.count(i));
        for (int j : classes) created[j] += minutes;
    }
    QList<QStringList> rows;
    for (int j = 1; j <= t.class_count; ++j) {
        difference[j] -= per_week(session.settings, created[j]);
        // The third column is always empty for classes, keeping the row as wide as a staff row.
        rows.append({t.class_designations[j], difference_cell(difference[j], in_hours), QString()});
    }
    return rows;
}

// Allocated minus created minutes per staff member, teaching and other work apart.
QList<QStringList> staff_rows(const Session& session, bool in_hours) {
    // Posts with a signature not in the staff table are skipped. The subject's kind decides the
    // column: kind 0 counts as teaching and every other kind as other work, both for posts and for
    // lessons.
    const Timetable& t = session.timetable;
    QHash<QString, int> staff_of;
    for (int s = t.staff_count; s >= 1; --s) staff_of.insert(t.staff_signatures[s], s);
    std::vector<int> teaching(t.staff_count + 1, 0);
    std::vector<int> other(t.staff_count + 1, 0);
    const TextGrid& posts = t.staff_posts;
    for (int r = posts.header_rows(); r < posts.row_count(); ++r) {
        const int s = staff_of.value(posts.cell(r, staff_post_signature));
        if (s == 0) continue;
        const int subject = find_subject(t, posts.cell(r, staff_post_subject));
        (t.subject_kinds[subject] == 0 ? teaching : other)[s] += cell_minutes(posts.cell(r, staff_post_minutes));
    }
    LessonWeekCounter week_counter(session.settings, t);
    std::vector<int> created_teaching(t.staff_count + 1, 0);
    std::vector<int> created_other(t.staff_count + 1, 0);
    for (int i = 1; i <= t.lesson_count; ++i) {
        const QList<int> staff = code_indexes(t.lesson_staff[i], t.staff_count);
        if (staff.isEmpty()) continue;
        const int weeks = week_counter.count(i);
        auto& created = t.subject_kinds[t.lesson_table[i][col_subject]] == 0 ? created_teaching : created_other;
        for (int s : staff) created[s] += grid_staff_minutes(session, i, s, weeks);
    }
    QList<QStringList> rows;
    for (int s = 1; s <= t.staff_count; ++s) {
        teaching[s] -= per_week(session.settings, created_teaching[s]);
        other[s] -= per_week(session.settings, created_other[s]);
        const QString other_cell = difference_cell(other[s], in_hours);
        // The other-work difference is shown in parentheses and left empty when it is within 2
        // minutes.
        rows.append({t.staff_signatures[s], difference_cell(teaching[s], in_hours),
                     other_cell.isEmpty() ? QString() : QLatin1Char('(') + other_cell + QLatin1Char(')')});
    }
    return rows;
}

}  // namespace

void show_allocation_comparison(const Session& session, LessonDialogState& dialog, int step) {
    const Timetable& t = session.timetable;
    const TextGrid& posts = t.subject_posts;
    // The panel is cleared first, so every early return leaves it empty.
    dialog.fields.comparison_text.clear();
    int& row = dialog.allocation_row;
    // Step 0, an out-of-range row and row 0 all lead to a forward search from the first row, which
    // finds the subject's first post.
    if (step == 0) row = 0;
    if (row >= posts.row_count() || row < 0) row = 0;
    if (row == 0) step = 2;
    if (!posts.has_posts()) return;
    const auto is_subject_post = [&](int r) { return posts.cell(r, subject_post_subject) == current_subject_key(t); };
    if (step == 2) {
        // When no later post of the subject exists, the row stays as it was and that post is shown
        // again.
        for (int r = row + 1; r < posts.row_count(); ++r)
            if (is_subject_post(r)) {
                row = r;
                break;
            }
    } else if (step == 1) {
        // Backward search stops at row 1; with no earlier post the current one is shown again. Any
        // step other than 0, 1 or 2 keeps the row as it is.
        for (int r = row - 1; r >= 1; --r)
            if (is_subject_post(r)) {
                row = r;
                break;
            }
    }
    // Row 0 here means the subject has no post at all.
    if (row == 0) return;
    dialog.fields.comparison_text = allocation_panel_text(session, row);
}

QString allocation_panel_text(const Session& session, int row) {
    const Timetable& t = session.timetable;
    const TextGrid::Row post = t.subject_posts.row(row);
    QString text = post[subject_post_class_display] + crlf;
    // A subject of any kind other than 0 shows "Ej undervisning" in place of the student time;
    // class differences appear only when time sums are on.
    if (t.subject_kinds[t.current_subject] != 0)
        text += QStringLiteral("Ej undervisning") + crlf;
    else
        text += QStringLiteral("Elevtid: ") + with_leading_blank(cell_minutes(post[subject_post_planned_minutes])) + crlf;
    if (session.settings.sum_times > 0) {
        for (const QString& line : class_difference_lines(session, post)) text += line + crlf;
        text += crlf;
    }
    text += staff_part(session, post);
    if (!post[subject_post_note].isEmpty()) text += QStringLiteral("Not: ") + post[subject_post_note];
    return text;
}

QList<QStringList> allocation_difference_rows(const Session& session, bool per_class, bool in_hours) {
    // With time sums off there is nothing to compare, so the grid gets no rows.
    if (session.settings.sum_times == 0) return {};
    return per_class ? class_rows(session, in_hours) : staff_rows(session, in_hours);
}

void fill_allocation_difference_grid(const Session& session, LessonDialogState& dialog) {
    dialog.fields.difference_rows =
        allocation_difference_rows(session, dialog.fields.per_class, dialog.fields.in_hours);
}

QString difference_row_name(const Session& session, bool per_class, int row) {
    const Timetable& t = session.timetable;
    // Grid rows count from 0 and entities from 1; an index outside the table gives an empty name.
    const int index = row + 1;
    if (per_class) return index >= 1 && index <= t.class_count ? t.class_designations[index] : QString();
    return index >= 1 && index <= t.staff_count ? t.staff_names[index] : QString();
}

void copy_post_into_lesson(const Session& session, LessonDialogState& dialog) {
    const Timetable& t = session.timetable;
    const int row = dialog.allocation_row;
    // Row 0 or a row past the grid means no post is shown, and the fields stay as they are.
    if (row <= 0 || row >= t.subject_posts.row_count()) return;
    const TextGrid::Row post = t.subject_posts.row(row);
    const QString framed = QLatin1Char(' ') + post[subject_post_staff_list] + QLatin1Char(' ');
    QStringList signatures;
    // Signatures are collected in staff-table order and joined with single blanks.
    for (int s = 1; s <= t.staff_count; ++s)
        if (staff_list_names(framed, t.staff_signatures[s], QStringLiteral(" (*"))) signatures << t.staff_signatures[s];
    set_field(dialog, field_classes, post[subject_post_class_key]);
    set_field(dialog, field_staff, signatures.join(QLatin1Char(' ')));
}
