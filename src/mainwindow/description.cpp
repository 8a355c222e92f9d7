/*
 * Builds the texts of the description box from the timetable's lesson rows: a lesson's lines, a
 * block's single line and the staff allocation's notes, joined with CR LF. show_lesson_description
 * chooses what the box gets. It records the lesson last described in view.described_lesson, so
 * that a repeated call for that lesson changes nothing. refresh_lesson_description clears that
 * mark first, so the same lesson is described anew. The helpers in the anonymous namespace each
 * build one line or note from the row and the timetable's tables.
 */
#include "mainwindow/description.h"

#include "model/fixed_tables.h"
#include "model/lessons.h"
#include "model/students.h"
#include "model/text_helpers.h"
#include "model/text_rules.h"
#include "model/time_of_day.h"
#include "model/work_groups.h"
#include "session/session.h"

#include <algorithm>
#include <cmath>

namespace {

// Put between the lesson's lines and the allocation notes, and only when no length change by mouse
// is running.
const QString separator_line = QString(38, u'-');

// Above these many keys a student list is given as a count.
constexpr int listed_added_students = 15;
constexpr int listed_removed_students = 4;

// The clamp keeps any day value, including a negative or oversized one, inside the table's entries
// 0..7.
QString day_abbreviation(int day) { return fixed_tables().day_abbreviations[std::clamp(day, 0, 7)]; }

// "TIS 10.00-11.00  (60 min)" for a placed lesson, " 60 min" for an unplaced one.
QString time_line(const LessonRow& row) {
    const QString length = number_text(row[col_length]);
    // Day 0 marks an unplaced lesson, so only its length is shown.
    if (row[col_day] == 0) return u' ' + length + QStringLiteral(" min");
    // The end adds a fifth of the length to the start, rounded half to even: start 96 with length
    // 60 gives end 108.
    const int end = static_cast<int>(round_half_even(row[col_start] + row[col_length] / 5.0));
    return day_abbreviation(row[col_day]) + u' ' + format_time_of_day(row[col_start]) + u'-' + format_time_of_day(end) +
           QStringLiteral("  (") + length + QStringLiteral(" min)");
}

QString flags_line(const Timetable& t, int subject) {
    QString flags;
    if (t.subject_kinds[subject] == -1) flags += QStringLiteral("Arbetstid ");
    if (t.subject_kinds[subject] == 1) flags += QStringLiteral("Ej undervisning ");
    if (t.subject_no_collision_check[subject] != 0) flags += QStringLiteral("Ej kollisionskoll");
    // The trim drops the blank after the last flag. With no flag the text is empty, and the caller
    // then adds no line.
    return trim_blanks(flags);
}

// One line per known student ("+3A Anna Berg"), or one count line when the
// list holds more than `listed` keys.
void add_student_lines(QStringList& lines, const Timetable& t, const QString& keys, QChar sign, int listed) {
    // Each key is four characters, and a trailing partial key is not counted. With listed 15,
    // twenty keys give the one line "+20 elev(er)".
    const int k = static_cast<int>(keys.size() / 4);
    if (k > listed) {
        lines << sign + number_text(k) + QStringLiteral(" elev(er)");
        return;
    }
    for (int i = 0; i < k; ++i) {
        const int student = find_student(t, keys.mid(4 * i, 4));
        // find_student gives 0 for a key that is not in the student table, so such a key adds no
        // line.
        if (student == 0) continue;
        const StudentRecord& r = t.student_table[student];
        lines << sign + r.class_designation + u' ' + r.name;
    }
}

// The students of the group lists of the lesson's classes, counted.
int group_list_students(Session& session, int lesson) {
    const QString& codes = session.timetable.lesson_classes[lesson];
    double count = 0;
    // The class codes come in groups of four whose first three characters are the class index. A
    // trailing group shorter than four is skipped.
    for (qsizetype i = 0; i + 4 <= codes.size(); i += 4) {
        const int class_index = static_cast<int>(numeric_value(QStringView(codes).mid(i, 3)));
        const qsizetype keys =
            get_class_group_students(session.timetable, session.group_lists, class_index).group_students.size();
        // Rounded after each class, not once at the end: two group lists of ten characters give
        // 2.5 → 2, then 4.5 → 4.
        count = round_half_even(count + keys / 4.0);
    }
    return static_cast<int>(count);
}

// "KLASS PERS SAL 2 AV 2" for the group code 1112.
QString division_line(int group_code) {
    QString scope;
    // Each threshold is taken at most once and its word is put in front, so the words read KLASS
    // PERS SAL. The rest, clamped to 0..9, picks the part name.
    int g = group_code;
    if (g >= 1000) {
        scope = QStringLiteral("SAL ");
        g -= 1000;
    }
    if (g >= 100) {
        scope = QStringLiteral("PERS ") + scope;
        g -= 100;
    }
    if (g >= 10) {
        scope = QStringLiteral("KLASS ") + scope;
        g -= 10;
    }
    return scope + fixed_tables().group_part_names[std::clamp(g, 0, 9)];
}

void add_percent_lines(QStringList& lines, const LessonRow& row) {
    const int class_percent = row[col_class_percent];
    const int staff_percent = row[col_staff_percent];
    QString line;
    // Only a percentage other than 100 is shown. Class 50 with staff 100 gives "KLASS 50% ", and
    // two values of 100 add no line.
    if (class_percent != 100) line = QStringLiteral("KLASS ") + number_text(class_percent) + QStringLiteral("% ");
    if (staff_percent != 100) line += QStringLiteral("PERS ") + number_text(staff_percent) + u'%';
    if (!line.isEmpty()) lines << line;
}

// Whether a grid row's class key names one of the lesson's classes.
bool shares_class(const QString& row_classes, const QString& lesson_classes) {
    // A lesson whose class list is exactly "-" shares a class with no row.
    return lesson_classes != QLatin1String("-") && !find_common_word(row_classes, lesson_classes).isEmpty();
}

QString subject_posts_note(const Timetable& t, const QString& subject, const QString& classes) {
    const TextGrid& grid = t.subject_posts;
    QString notes;
    // Row 0 is not examined. Each matching row overwrites the text, so the last match in the grid
    // wins, followed by two CR LF.
    for (int r = 1; r < grid.row_count(); ++r) {
        const QString note = grid.cell(r, subject_post_note);
        if (grid.cell(r, subject_post_subject) == subject &&
            shares_class(grid.cell(r, subject_post_class_key), classes) && !note.isEmpty())
            notes = note + crlf + crlf;
    }
    return notes;
}

// The staff member's wish text and the note of the first matching staff post, under a signature line.
QString staff_notes(const Timetable& t, int staff, const QString& subject, const QString& classes) {
    const QString& signature = t.staff_signatures[staff];
    const StaffDetailRecord& detail = t.staff_details[find_staff_detail_row(t, signature)];
    // The wish text is taken whether or not a staff post matches.
    QString extra = detail.wish_text.isEmpty() ? QString() : detail.wish_text + crlf;
    const TextGrid& grid = t.staff_posts;
    // Unlike the subject posts, the first matching row ends the search.
    for (int r = 1; r < grid.row_count(); ++r) {
        const QString note = grid.cell(r, staff_post_note);
        if (grid.cell(r, staff_post_signature) == signature && grid.cell(r, staff_post_subject) == subject &&
            shares_class(grid.cell(r, staff_post_class_key), classes) && !note.isEmpty()) {
            extra += QStringLiteral("> ") + note + crlf;
            break;
        }
    }
    // A staff member with neither a wish text nor a matching note adds nothing, not even the
    // signature line.
    if (extra.isEmpty()) return {};
    return signature + u' ' + detail.class_teacher_text + crlf + extra + crlf;
}

// Lesson numbers run 1..max_lessons; 0 and below mean no lesson.
bool is_lesson_row(int lesson) { return lesson >= 1 && lesson <= max_lessons; }

}  // namespace

QString block_description_text(const Session& session, int lesson) {
    const LessonRow& row = session.timetable.lesson_table[lesson];
    // Computed as in time_line, but a block's line always shows a day and both times.
    const int end = static_cast<int>(round_half_even(row[col_start] + row[col_length] / 5.0));
    return QStringLiteral("SPÄRR ") + day_abbreviation(row[col_day]) + u' ' + format_time_of_day(row[col_start]) +
           u'-' + format_time_of_day(end) + QStringLiteral("  (") + number_text(row[col_length]) +
           QStringLiteral(" min)");
}

QString lesson_description_text(Session& session, int lesson) {
    const Timetable& t = session.timetable;
    const LessonRow& row = t.lesson_table[lesson];
    // The clamp keeps the subject index inside the subject tables, with block_subject as the
    // highest index.
    const int subject = std::clamp<int>(row[col_subject], 0, block_subject);
    QStringList lines;
    lines << t.subject_full_names[subject] + sign_form(lesson);
    if (const QString flags = flags_line(t, subject); !flags.isEmpty()) lines << flags;
    lines << apply_work_unit_name(session.settings, session.view.work_unit_names_ticked,
                                  list_lesson_classes(t, lesson));
    add_student_lines(lines, t, t.lesson_added_students[lesson], u'+', listed_added_students);
    add_student_lines(lines, t, t.lesson_removed_students[lesson], u'-', listed_removed_students);
    // The group-list count is only looked for when the timetable has students, and a count of 0
    // adds no line.
    if (t.student_count > 0) {
        if (const int students = group_list_students(session, lesson); students > 0)
            lines << number_text(students) + QStringLiteral(" elev(er) i grupp(er)");
    }
    lines << list_lesson_staff(t, lesson) << list_lesson_rooms(t, lesson) << time_line(row);
    if (row[col_group_code] > 0) lines << division_line(row[col_group_code]);
    add_percent_lines(lines, row);
    if (!t.lesson_weeks[lesson].isEmpty()) lines << QStringLiteral("VECKOR: ") + t.lesson_weeks[lesson];
    if (!t.lesson_notes[lesson].isEmpty()) lines << QStringLiteral("NOT: ") + t.lesson_notes[lesson];
    return lines.join(crlf);
}

QString allocation_notes_text(const Session& session, int lesson) {
    const Timetable& t = session.timetable;
    const QString& subject =
        t.subject_designations[std::clamp<int>(t.lesson_table[lesson][col_subject], 0, block_subject)];
    const QString classes = list_lesson_classes(t, lesson);
    QString notes = subject_posts_note(t, subject, classes);
    // Staff are visited by index 1..staff_count, so their notes follow that order rather than the
    // order of the lesson's staff text.
    for (int j = 1; j <= t.staff_count; ++j)
        if (t.lesson_staff[lesson].contains(make_entity_code(j))) notes += staff_notes(t, j, subject, classes);
    return notes;
}

DescriptionUpdate show_lesson_description(Session& session, int lesson, const QString& box_text, bool resize_active) {
    int16_t& described = session.view.described_lesson;
    // A block is checked first and never touches described_lesson, so it is described on every
    // call.
    if (is_lesson_row(lesson) && session.timetable.lesson_table[lesson][col_subject] == block_subject)
        return {true, block_description_text(session, lesson)};
    // An empty box forgets the described lesson, so the same lesson is described again below
    // instead of returning no change.
    if (box_text.isEmpty()) described = 0;
    if (!is_lesson_row(lesson)) {
        described = 0;
        return {true, QString()};
    }
    // This is the only case where the box keeps its text: the lesson is the one already described
    // and no resize is running.
    if (lesson == described && !resize_active) return {};
    described = static_cast<int16_t>(lesson);
    const QString description = lesson_description_text(session, lesson);
    // During a resize only the lesson's lines are shown, without the separator or the allocation
    // notes.
    if (resize_active) return {true, description};
    return {true, description + crlf + separator_line + crlf + allocation_notes_text(session, lesson)};
}

DescriptionUpdate refresh_lesson_description(Session& session, const QString& box_text) {
    const int lesson = session.view.described_lesson;
    if (!is_lesson_row(lesson)) return {};
    // Cleared so that show_lesson_description does not treat the lesson as already described and
    // builds a new text.
    session.view.described_lesson = 0;
    // Subject 0 marks an emptied row: the box is emptied and described_lesson stays 0.
    if (session.timetable.lesson_table[lesson][col_subject] == 0) return {true, QString()};
    return show_lesson_description(session, lesson, box_text, false);
}
