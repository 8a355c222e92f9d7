/*
 * Gathers what the printed lists show for each timetable: the candidate entities, the lessons that
 * belong to a timetable, the listed weeks, and the lessons of each day in start order.
 * for_each_candidate offers every entity of a kind against the selection. for_each_day takes a
 * timetable's lessons from timetable_lessons, keeps those listed_on each listed week and hands
 * each day to the visitor. Work done once per run is kept: the code index, the listed weeks with
 * their lesson week slots and day texts, and the last scanned lesson list. listed_weeks builds the
 * week state that week_slot_of and listed_on read, so it must run before them.
 */
#include "list_exports/timetable_lists.h"

#include "grid/lesson_in_day.h"
#include "model/students.h"
#include "model/text_helpers.h"
#include "model/week_calendar.h"
#include "model/week_spec.h"
#include "output/export_selection.h"
#include "platform/user_dialogs.h"

#include <algorithm>

namespace {

// The entity numbers of every code ("NNNX") that occurs in the text as a
// substring, each once, up to limit: the entities a plain substring search
// for their code would find. Each is handed to found with the lesson.
template <typename Found>
void codes_in_text(const QString& text, int limit, int lesson, Found&& found) {
    const char16_t* chars = QStringView(text).utf16();
    const qsizetype n = text.size();
    int last = -1;
    // Each "X" from index 3 on ends a code when the three characters before it are digits. With
    // limit 20, "003X017X" gives 3 and then 17, and "000X" gives 0.
    for (qsizetype i = 3; i < n; ++i) {
        if (chars[i] != u'X') continue;
        int value = 0;
        bool digits = true;
        for (qsizetype k = i - 3; k < i; ++k) {
            const char16_t c = chars[k];
            if (c < u'0' || c > u'9') {
                digits = false;
                break;
            }
            value = value * 10 + (c - u'0');
        }
        if (!digits || value > limit || value == last) continue;
        last = value;
        found(value, lesson);
    }
}

TimetableKey cache_key(const ListedTimetable& listed) {
    return {static_cast<int>(listed.kind), listed.entity, listed.student_key};
}

}  // namespace

// code_texts is indexed by lesson number from 1, so it needs lesson_count + 1 entries. The result
// holds one list per entity from 0 to limit, each in ascending lesson order.
std::vector<std::vector<int>> lessons_by_code(const std::vector<QString>& code_texts, int lesson_count, int limit) {
    // The pairs in one pass, then each entity's list made at its size.
    std::vector<std::pair<int, int>> found;
    found.reserve(static_cast<std::size_t>(lesson_count) * 2);
    std::vector<int> counts(limit + 1);
    for (int lesson = 1; lesson <= lesson_count; ++lesson)
        codes_in_text(code_texts[lesson], limit, lesson, [&](int entity, int l) {
            found.emplace_back(entity, l);
            ++counts[entity];
        });
    std::vector<std::vector<int>> lessons_of(limit + 1);
    for (int entity = 0; entity <= limit; ++entity) lessons_of[entity].reserve(counts[entity]);
    for (const auto& [entity, lesson] : found) {
        std::vector<int>& lessons = lessons_of[entity];
        // Pairs come in lesson order, so a lesson found twice for one entity is always the last in
        // that entity's list. Skipping the repeat keeps each list ascending and free of
        // duplicates.
        if (lessons.empty() || lessons.back() != lesson) lessons.push_back(lesson);
    }
    return lessons_of;
}

bool lists_chosen(const ListRunInputs& inputs) {
    // False only when names_no_timetable holds, no student key is selected and neither appended
    // list is ticked.
    return !inputs.selection.names_no_timetable() || !inputs.selected_students.isEmpty() || inputs.subject_list ||
           inputs.staff_list;
}

bool check_lists_chosen(UserDialogs& dialogs, const ListRunInputs& inputs, const QString& title) {
    if (lists_chosen(inputs)) return true;
    dialogs.message(QStringLiteral("Inga val gjorda."), title, MessageIcon::Exclamation);
    return false;
}

TimetableLists::TimetableLists(const Timetable& timetable, const Settings& settings, UserDialogs& dialogs,
                               GroupListReport& group_lists, ListRunInputs inputs, ListedStaff& listed_staff,
                               ListedSubjects& listed_subjects)
    : timetable_(timetable),
      settings_(settings),
      dialogs_(dialogs),
      group_lists_(group_lists),
      inputs_(std::move(inputs)),
      listed_staff_(listed_staff),
      listed_subjects_(listed_subjects) {}

// Every entity number from 1 to the kind's count is visited. Those the selection does not hold get
// an empty candidate. A false from visit ends the walk at once and is returned. listed is reused,
// so a field set for one candidate stays set for later ones of the same walk.
bool TimetableLists::for_each_candidate(ListKind kind,
                                        const std::function<bool(const std::optional<ListedTimetable>&)>& visit) {
    const Timetable& t = timetable_;
    const ExportSelection& selection = inputs_.selection;
    ListedTimetable listed;
    listed.kind = kind;
    switch (kind) {
    case ListKind::classes:
        for (int c = 1; c <= t.class_count; ++c) {
            std::optional<ListedTimetable> candidate;
            if (selection_holds(selection.classes, t.class_designations[c])) {
                listed.entity = c;
                listed.name = replace_underscores(t.class_designations[c]);
                listed.page_title = listed.name;
                listed.heading_class = c;
                candidate = listed;
            }
            if (!visit(candidate)) return false;
        }
        return true;
    case ListKind::students: {
        const QString& keys = inputs_.selected_students;
        // Two students of one class and name get files of their own; the
        // headings name each by the name it has.
        const QStringList names = student_page_names(t, keys);
        // Keys are four characters each, and a shorter last part is not visited: with 10
        // characters, only the keys at 0 and 4 are visited.
        for (qsizetype k = 0; k + 4 <= keys.size(); k += 4) {
            std::optional<ListedTimetable> candidate;
            listed.student_key = keys.mid(k, 4);
            listed.entity = find_student(t, listed.student_key);
            // A key that find_student does not find still gets its call, as an empty candidate.
            if (listed.entity > 0) {
                const StudentRecord& student = t.student_table[listed.entity];
                listed.name = student.class_designation + u' ' + student.name;
                listed.page_title = listed.name;
                listed.link_name = names[k / 4];
                candidate = listed;
            }
            if (!visit(candidate)) return false;
        }
        return true;
    }
    case ListKind::staff:
        for (int p = 1; p <= t.staff_count; ++p) {
            std::optional<ListedTimetable> candidate;
            if (selection_holds(selection.staff, t.staff_signatures[p])) {
                listed.entity = p;
                // The heading carries the staff name up to its comma. When that is empty, the
                // list's name falls back to the signature while the heading stays empty.
                listed.page_title = cut_at_comma(t.staff_names[p]);
                listed.name = listed.page_title.isEmpty() ? t.staff_signatures[p] : listed.page_title;
                candidate = listed;
            }
            if (!visit(candidate)) return false;
        }
        return true;
    case ListKind::rooms:
        for (int r = 1; r <= t.room_count; ++r) {
            std::optional<ListedTimetable> candidate;
            if (selection_holds(selection.rooms, t.room_designations[r])) {
                listed.entity = r;
                listed.name = replace_underscores(t.room_designations[r]);
                listed.page_title = listed.name;
                candidate = listed;
            }
            if (!visit(candidate)) return false;
        }
        return true;
    }
    return true;
}

const std::vector<int>& TimetableLists::listed_weeks() {
    // Built once per run. The rows from first_row to last_row give their week codes, and those the
    // week specification holds become the listed weeks, in row order. The lesson weeks and one set
    // of day texts per week follow from them.
    if (!weeks_) {
        weeks_.emplace();
        const WeekSpecTest chosen(settings_, inputs_.selection.weeks);
        for (int row = inputs_.selection.first_row; row <= inputs_.selection.last_row; ++row) {
            const int week = get_row_week_code(row);
            if (chosen.holds(week)) weeks_->push_back(week);
        }
        lesson_weeks_.emplace(settings_, timetable_, *weeks_);
        day_texts_.assign(weeks_->size(), {});
    }
    return *weeks_;
}

int TimetableLists::week_slot_of(int week) const {
    // listed_weeks must have run. A week outside the listed ones gives -1, and a repeated week
    // gives its first slot.
    const auto it = std::find(weeks_->begin(), weeks_->end(), week);
    return it == weeks_->end() ? -1 : static_cast<int>(it - weeks_->begin());
}

void TimetableLists::build_code_index() {
    if (index_built_) return;
    index_built_ = true;
    const Timetable& t = timetable_;
    class_lessons_ = lessons_by_code(t.lesson_classes, t.lesson_count, max_classes);
    staff_lessons_ = lessons_by_code(t.lesson_staff, t.lesson_count, max_staff);
    // The room index spans every index of the room designations, from 0 to size − 1.
    room_lessons_ =
        lessons_by_code(t.lesson_rooms, t.lesson_count, static_cast<int>(t.room_designations.size()) - 1);
}

bool TimetableLists::lesson_belongs(const ListedTimetable& listed, int lesson) {
    const Timetable& t = timetable_;
    switch (listed.kind) {
    case ListKind::classes:
        return t.lesson_classes[lesson].contains(make_entity_code(listed.entity)) ||
               has_class_students_in_lesson(t, group_lists_, inputs_.added_students_shown, inputs_.group_lists_shown,
                                            listed.entity, lesson) == 1;
    case ListKind::students: {
        const QString& key = listed.student_key;
        // Removal is checked first, so it outweighs the class, an addition and the groups.
        if (contains_code_item(t.lesson_removed_students[lesson], key) == 1) return false;
        // A student whose class is not in the class list takes no class's
        // lessons: "000X" is the code of a lesson without classes.
        const int class_index = find_student_class(t, listed.entity);
        return (class_index > 0 && t.lesson_classes[lesson].contains(make_entity_code(class_index))) ||
               contains_code_item(t.lesson_added_students[lesson], key) == 1 ||
               is_student_in_lesson_groups(t, group_lists_, key, lesson) == 1;
    }
    case ListKind::staff: return t.lesson_staff[lesson].contains(make_entity_code(listed.entity));
    case ListKind::rooms: return t.lesson_rooms[lesson].contains(make_entity_code(listed.entity));
    }
    return false;
}

const std::vector<int>& TimetableLists::timetable_lessons(const ListedTimetable& listed) {
    const Timetable& t = timetable_;
    // Classes need the full scan only when there are students and added students or group lists
    // are shown, since students can then bring a class into a lesson whose codes do not name it.
    const bool class_students =
        listed.kind == ListKind::classes && t.student_count > 0 &&
        (inputs_.added_students_shown || inputs_.group_lists_shown);
    if (listed.kind != ListKind::students && !class_students) {
        // The code index's own list, which lives as long as the run.
        build_code_index();
        const auto& index = listed.kind == ListKind::classes ? class_lessons_
                            : listed.kind == ListKind::staff ? staff_lessons_
                                                             : room_lessons_;
        static const std::vector<int> no_lessons;
        // An entity outside the index gets a static empty list rather than a read past the end.
        if (listed.entity < 0 || listed.entity >= static_cast<int>(index.size())) return no_lessons;
        return index[listed.entity];
    }
    TimetableKey key = cache_key(listed);
    // Only the last scanned timetable is kept, so a reference returned from here stays valid only
    // until a call for another key replaces it.
    if (lessons_cache_ && lessons_cache_->first == key) return lessons_cache_->second;
    std::vector<int> lessons;
    for (int lesson = 1; lesson <= t.lesson_count; ++lesson)
        if (lesson_belongs(listed, lesson)) lessons.push_back(lesson);
    lessons_cache_.emplace(std::move(key), std::move(lessons));
    return lessons_cache_->second;
}

bool TimetableLists::listed_on(int lesson, int week_slot) {
    const Timetable& t = timetable_;
    if (!lesson_in_day(settings_, t.lesson_table[lesson])) return false;
    const int subject = t.lesson_table[lesson][col_subject];
    // With hide_unchecked_subjects, lessons of a subject marked 1 in subject_no_collision_check
    // are left out; subject numbers outside that table are kept.
    if (inputs_.hide_unchecked_subjects && subject >= 0 &&
        subject < static_cast<int>(t.subject_no_collision_check.size()) && t.subject_no_collision_check[subject] == 1)
        return false;
    // binary_search needs each lesson's week slots in ascending order, and lesson_weeks_ exists
    // only after listed_weeks has run.
    const std::vector<int>& runs = lesson_weeks_->of(lesson);
    return std::binary_search(runs.begin(), runs.end(), week_slot);
}

void TimetableLists::sort_by_start(std::vector<int>& lessons) const {
    const Timetable& t = timetable_;
    const auto earlier = [&t](int a, int b) { return t.lesson_table[a][col_start] < t.lesson_table[b][col_start]; };
    // Both paths keep lessons with equal starts in their given order: starts 480, 600 and 480 for
    // lessons 5, 6 and 7 sort to 5, 7, 6.
    if (lessons.size() > 32) {
        std::stable_sort(lessons.begin(), lessons.end(), earlier);
        return;
    }
    // A day's few lessons by insertion, which keeps equal starts in order
    // without the buffer a stable sort takes.
    for (std::size_t i = 1; i < lessons.size(); ++i) {
        const int lesson = lessons[i];
        std::size_t j = i;
        for (; j > 0 && earlier(lesson, lessons[j - 1]); --j) lessons[j] = lessons[j - 1];
        lessons[j] = lesson;
    }
}

LessonTexts& TimetableLists::lesson_texts(int lesson) {
    // Sized on first use to lesson_count + 1, so lessons index it from 1.
    if (lesson_texts_.empty()) lesson_texts_.resize(timetable_.lesson_count + 1);
    return lesson_texts_[lesson];
}

void TimetableLists::clear_appended_marks() {
    listed_staff_.fill(0);
    listed_subjects_.fill(0);
    // When no appended list of the run reads the marks, the lessons keep
    // theirs: clearing them would only make every later timetable mark again.
    if (!inputs_.subject_list && !inputs_.staff_list) return;
    for (LessonTexts& texts : lesson_texts_) texts.staff_marked = false;
}

QString TimetableLists::special_day_text(int week, int day) {
    // A selection with a period text gets no special day texts.
    if (!inputs_.selection.period_text.isEmpty()) return {};
    listed_weeks();
    const int slot = week_slot_of(week);
    // Only listed weeks have a cache slot, so any other week is looked up again on every call.
    if (slot < 0) return find_special_day_text(settings_, dialogs_, week, day);
    std::optional<QString>& text = day_texts_[slot][day].special;
    if (!text) text = find_special_day_text(settings_, dialogs_, week, day);
    return *text;
}

QString TimetableLists::day_date(int week, int day) {
    listed_weeks();
    const int slot = week_slot_of(week);
    // Dates are cached per listed week and day like the special day texts, but without the period
    // text rule.
    if (slot < 0) return format_day_date(settings_, dialogs_, week, day);
    std::optional<QString>& text = day_texts_[slot][day].date;
    if (!text) text = format_day_date(settings_, dialogs_, week, day);
    return *text;
}

void TimetableLists::for_each_day(const ListedTimetable& listed, const std::function<void(const ListedDay&)>& visit,
                                  const std::function<bool()>& week_done) {
    const std::vector<int>& weeks = listed_weeks();
    const std::vector<int>& lessons = timetable_lessons(listed);
    // days_per_week is held to the range 1 to 7, so the eight lists of by_day serve days 1 to 7 by
    // their number.
    const int days = std::clamp<int>(settings_.days_per_week, 1, 7);
    // day_lessons_ is a member, so its lists keep their capacity across weeks and timetables.
    std::array<std::vector<int>, 8>& by_day = day_lessons_;
    for (int slot = 0; slot < static_cast<int>(weeks.size()); ++slot) {
        const int week = weeks[slot];
        // The week's lessons by day in one pass, then each day in start order.
        for (std::vector<int>& day_list : by_day) day_list.clear();
        for (const int lesson : lessons) {
            const int day = timetable_.lesson_table[lesson][col_day];
            if (day >= 1 && day <= days && listed_on(lesson, slot)) by_day[day].push_back(lesson);
        }
        bool week_started = false;
        for (int day = 1; day <= days; ++day) {
            ListedDay listed_day;
            listed_day.week = week;
            listed_day.day = day;
            listed_day.special_day_text = special_day_text(week, day);
            // A day with neither lessons nor a special day text is skipped. Only the first day
            // shown in a week is marked first_of_week.
            if (by_day[day].empty() && listed_day.special_day_text.isEmpty()) continue;
            listed_day.lessons = std::move(by_day[day]);
            sort_by_start(listed_day.lessons);
            listed_day.first_of_week = !week_started;
            week_started = true;
            visit(listed_day);
            // The day's list keeps its room for the next week.
            by_day[day] = std::move(listed_day.lessons);
        }
        // An empty week_done lets every week run; a week_done that returns false stops the walk
        // after the current week.
        if (week_done && !week_done()) return;
    }
}
