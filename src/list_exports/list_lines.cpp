/*
 * Builds the text of each line of the timetable lists: the heading, week labels, day lines, and
 * each lesson's line with its further lines. A lesson's texts are made once per run, at the
 * lesson's first listing, and are kept as start/length spans in the text store of TimetableLists.
 * Time texts and subject names that many lessons share are cached in the shared texts.
 * visit_lesson_lines hands out views into that store, and list_lesson copies them into strings.
 * Visiting a lesson also marks its subject in the listed-subject flags and, through a staff line,
 * its staff.
 */
#include "list_exports/list_lines.h"

#include "model/entity_lists.h"
#include "model/fixed_tables.h"
#include "model/lessons.h"
#include "model/settings.h"
#include "model/text_helpers.h"
#include "model/text_rules.h"
#include "model/time_of_day.h"
#include "model/timetable.h"
#include "model/week_calendar.h"
#include "model/work_groups.h"
#include "output/export_names.h"
#include "output/export_selection.h"

namespace {

// Whether a divided lesson counts as divided in a list of this kind: it has
// a part, and its scope names the kind.
bool divided_for(ListKind kind, int group_code) {
    // The group code is read by decimal digits: a ones digit above zero means the lesson has a
    // part, and the tens, hundreds and thousands place the scope. For example, 111 counts as
    // divided in class, student and staff lists (111 % 1000 >= 100) but not in room lists (111 <
    // 1000).
    if (group_code % 10 <= 0) return false;
    switch (kind) {
    case ListKind::classes:
    case ListKind::students: return group_code % 100 >= 10;
    case ListKind::staff: return group_code % 1000 >= 100;
    case ListKind::rooms: return group_code >= 1000;
    }
    // Reached only by a kind value outside the four listed.
    return false;
}

// The further lines of each kind of list, in their order.
std::array<DetailLine, 3> detail_order(ListKind kind) {
    // Each kind leaves out its own designation. Staff lists show classes then rooms, room lists
    // show classes then staff, class and student lists show staff then rooms, and the note always
    // comes last.
    switch (kind) {
    case ListKind::staff: return {DetailLine::classes, DetailLine::rooms, DetailLine::note};
    case ListKind::rooms: return {DetailLine::classes, DetailLine::staff, DetailLine::note};
    default: return {DetailLine::staff, DetailLine::rooms, DetailLine::note};
    }
}

}  // namespace

QString heading_week_text(const Settings& settings, const ExportSelection& selection) {
    if (settings.weekly_mode != 1) return {};
    const QString& label = selection.period_text;
    // A label containing ";" is treated as no label, and the weeks are taken from the week codes
    // of the first and last rows.
    if (!label.isEmpty() && !label.contains(u';')) return label;
    QString text = QStringLiteral("v ") + format_week_number(settings, get_row_week_code(selection.first_row));
    // When one row is chosen the range collapses to a single week, such as "v 34".
    if (selection.last_row != selection.first_row)
        text += QStringLiteral(" - v ") + format_week_number(settings, get_row_week_code(selection.last_row));
    return text;
}

QString heading_line(const Settings& settings, const QString& week_text, const QString& name) {
    QString line = settings.timetable_heading + u' ' + name;
    // Outside weekly mode the line is just the heading word, a blank and the name, such as
    // "<heading> 7A".
    if (settings.weekly_mode == 1) line += QStringLiteral(", ") + week_text;
    return line;
}

QString week_label(const Settings& settings, const ExportSelection& selection, int week) {
    const QString label = week_label_heading(selection.period_text, week);
    // An empty label from the week label list falls back to "vecka " and the formatted number.
    if (!label.isEmpty()) return label;
    return QStringLiteral("vecka ") + format_week_number(settings, week);
}

bool day_shows_date(const Settings& settings, const ExportSelection& selection, int week) {
    if (settings.weekly_mode != 1) return false;
    const QString& label = selection.period_text;
    // With no period designation every week shows dates. With one, dates show only when several
    // rows are chosen and the label's text does not contain the week number.
    if (label.isEmpty()) return true;
    return selection.last_row != selection.first_row && !label.contains(QString::number(week));
}

QString day_line(TimetableLists& lists, const ListedDay& day) {
    QString line = fixed_tables().day_names[day.day];
    if (day_shows_date(lists.settings(), lists.selection(), day.week)) {
        // The special-day text goes after crlf, and only when the date is shown.
        line += u' ' + lists.day_date(day.week, day.day);
        if (!day.special_day_text.isEmpty()) line += crlf + day.special_day_text;
    }
    return line;
}

namespace {

// The times of a start and length and the name of a subject, made once per
// run as many lessons share them: "start - end  " and the name, which the
// lesson line "start - end  subject" joins.
std::pair<const QString*, const QString*> lesson_line_parts(TimetableLists& lists, int lesson) {
    const Timetable& timetable = lists.timetable();
    const LessonRow& row = timetable.lesson_table[lesson];
    TimetableLists::SharedTexts& shared = lists.shared_texts();
    const int start = row[col_start];
    // The start is shifted into the upper bits and the length's low 16 bits form the lower part,
    // so each start/length pair has its own key; for example, start 480 and length 225 give (480
    // << 16) | 225.
    const qint64 span = qint64(start) << 16 | quint16(row[col_length]);
    auto times = shared.times.find(span);
    // The end time is start + length / 5.0. The returned pointers are read at once by made_texts.
    if (times == shared.times.end())
        times = shared.times.insert(span, format_time_of_day(start) + QStringLiteral(" - ") +
                                              format_time_of_day(start + row[col_length] / 5.0) +
                                              QStringLiteral("  "));
    const int subject = row[col_subject];
    auto name = shared.subjects.find(subject);
    if (name == shared.subjects.end())
        name = shared.subjects.insert(
            subject,
            replace_underscores(get_subject_name(timetable, subject, lists.settings().full_subject_names == 1)));
    return {&*times, &*name};
}

constexpr QStringView divided_mark = u" (delad)";
constexpr QStringView none = u"-";

// Stores list_designations' text of the codes (list_lesson_staff and its
// kin): each designation and a blank, blanks at both ends cut off, "-" for
// none; written straight into the store rather than made as a text.
template <std::size_t N>
StoredText store_designations(ListTextBuffer& store, const QString& codes,
                              const std::array<QString, N>& designations) {
    const qsizetype from = store.size();
    const QStringView all(codes);
    // The codes are read in fields of four characters. A code whose index is negative or past the
    // designation array is skipped.
    for (qsizetype i = 0; i < all.size(); i += 4) {
        const int index = lesson_code_index(all.mid(i, 4));
        if (index < 0 || static_cast<std::size_t>(index) >= N) continue;
        store += designations[index];
        store += u' ';
    }
    const QStringView trimmed = trim_blanks_view(store.view(from, store.size() - from));
    // No valid codes, or only blanks, leave the none marker "-", which later visits treat as no
    // line.
    if (trimmed.isEmpty()) {
        store.truncate(from);
        store += none;
    } else if (trimmed.data() != store.view(from, 0).data()) {
        // Leading blanks, seldom: the trimmed text moved to the front.
        const QString kept = trimmed.toString();
        // The trimmed view points into the store, so it is copied out before truncate and the
        // re-append overwrite those characters.
        store.truncate(from);
        store += kept;
    } else {
        // Only trailing blanks remain to drop, and the text already starts at from, so cutting the
        // length is enough.
        store.truncate(from + trimmed.size());
    }
    return {from, store.size() - from};
}

// Stores a text made elsewhere.
StoredText store_text(ListTextBuffer& store, QStringView text) {
    const qsizetype from = store.size();
    // The span's length comes from the text itself, because nothing else is stored in between.
    store += text;
    return {from, text.size()};
}

// The lesson's texts, made at its first listing in the run.
LessonTexts& made_texts(TimetableLists& lists, int lesson) {
    LessonTexts& texts = lists.lesson_texts(lesson);
    // Later listings of the lesson, in any list of the run, reuse the stored spans.
    if (texts.made) return texts;
    const Timetable& t = lists.timetable();
    ListTextBuffer& store = lists.text_store();
    texts.made = true;
    const auto [times, name] = lesson_line_parts(lists, lesson);
    // The lesson line is the cached time text followed by the subject name, stored next to each
    // other as one span.
    texts.line.start = store.size();
    store += *times;
    store += *name;
    texts.line.length = store.size() - texts.line.start;
    texts.staff = store_designations(store, t.lesson_staff[lesson], t.staff_signatures);
    texts.rooms = store_designations(store, t.lesson_rooms[lesson], t.room_designations);
    texts.classes = store_designations(store, t.lesson_classes[lesson], t.class_designations);
    // The class text is replaced only when work unit names are ticked and there are classes.
    // Truncating at its start works because the class span was the last thing stored.
    if (lists.inputs().work_unit_names && lists.stored(texts.classes) != none) {
        const QString named =
            apply_work_unit_name(lists.settings(), true, lists.stored(texts.classes).toString());
        store.truncate(texts.classes.start);
        texts.classes = store_text(store, named);
    }
    return texts;
}

}  // namespace

void visit_lesson_lines(TimetableLists& lists, ListKind kind, int lesson,
                        const std::function<void(std::optional<DetailLine>, QStringView)>& visit) {
    const Timetable& t = lists.timetable();
    const LessonLineBoxes& boxes = lists.inputs().boxes;
    LessonTexts& texts = made_texts(lists, lesson);
    // Whether a lesson is divided depends on the list kind, so the same lesson may show a plain
    // line in one list and " (delad)" in another. The divided line is built on first need by
    // copying the store's own line span.
    if (divided_for(kind, t.lesson_table[lesson][col_group_code])) {
        if (!texts.divided_line.made()) {
            ListTextBuffer& store = lists.text_store();
            texts.divided_line.start = store.size();
            store.append_own(texts.line.start, texts.line.length);
            store += divided_mark;
            texts.divided_line.length = store.size() - texts.divided_line.start;
        }
        // A nullopt detail marks the lesson line itself.
        visit(std::nullopt, lists.stored(texts.divided_line));
    } else {
        visit(std::nullopt, lists.stored(texts.line));
    }
    for (const DetailLine detail : detail_order(kind)) {
        switch (detail) {
        case DetailLine::staff:
            // Staff are marked for the staff list once per lesson per run, guarded by
            // staff_marked, and only when the staff line is actually shown.
            if (!boxes.staff || lists.stored(texts.staff) == none) continue;
            if (!texts.staff_marked) mark_lesson_staff(t, lists.listed_staff(), lesson);
            texts.staff_marked = true;
            visit(detail, lists.stored(texts.staff));
            break;
        case DetailLine::rooms:
            if (boxes.rooms && lists.stored(texts.rooms) != none) visit(detail, lists.stored(texts.rooms));
            break;
        case DetailLine::classes:
            if (boxes.classes && lists.stored(texts.classes) != none) visit(detail, lists.stored(texts.classes));
            break;
        case DetailLine::note:
            // Notes are not copied into the store; the view points straight into the timetable's
            // note.
            if (boxes.notes && !t.lesson_notes[lesson].isEmpty()) visit(detail, t.lesson_notes[lesson]);
            break;
        }
    }
    const int subject = t.lesson_table[lesson][col_subject];
    // The subject is marked whether or not any further line was shown; codes outside the flag
    // vector are ignored.
    if (subject >= 0 && subject < static_cast<int>(lists.listed_subjects().size()))
        lists.listed_subjects()[subject] = 1;
}

ListedLesson list_lesson(TimetableLists& lists, ListKind kind, int lesson) {
    ListedLesson listed;
    // Views last only for the visit, so each one is copied into a QString.
    visit_lesson_lines(lists, kind, lesson, [&listed](std::optional<DetailLine> detail, QStringView text) {
        if (detail)
            listed.details.push_back({*detail, text.toString()});
        else
            listed.line = text.toString();
    });
    return listed;
}

QString general_note_line(const ExportSelection& selection) {
    // An empty note would give the prefix alone; write_list_general_note tests the note first.
    return QStringLiteral("Not för detta schema: ") + selection.note;
}

