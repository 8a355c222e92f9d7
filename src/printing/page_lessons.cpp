/*
 * Gathers the lessons that each printed class, staff, room or student page lists. Each index is
 * built lazily from the timetable's lesson texts on first use and then kept in the PageLessons
 * object. Lesson texts are runs of four-character items, and an entity code is three digits
 * followed by X. Class pages can also pick up lessons through students, either added to a lesson
 * or found in its classes' group lists. A lesson whose group list cannot be read is entered with
 * the flag true on each class page it did not reach directly, and on every student page. Lessons
 * are visited from 1 upward, so every list comes out in ascending lesson order.
 */
#include "printing/page_lessons.h"

#include "model/students.h"
#include "model/text_helpers.h"
#include "model/text_rules.h"
#include "model/timetable.h"

#include <QHash>

namespace {

// The entity whose code (make_entity_code) the item is, 1 to 999; 0 for
// none and for any other text.
int coded_entity(QStringView item) {
    // A non-digit maps to −1, so one bad character rejects the whole code.
    const auto digit = [&](int at) { return item[at] >= u'0' && item[at] <= u'9' ? item[at].unicode() - u'0' : -1; };
    if (item.size() != 4 || item[3] != u'X') return 0;
    const int hundreds = digit(0), tens = digit(1), ones = digit(2);
    if (hundreds < 0 || tens < 0 || ones < 0) return 0;
    // "042X" gives 42, while "000X" gives 0, the same result as no entity.
    return hundreds * 100 + tens * 10 + ones;
}

// Calls f with each aligned four-character item of the text.
template <typename F>
void for_each_item(const QString& text, F f) {
    // Items start at multiples of four, and a trailing piece shorter than four characters is
    // ignored.
    for (qsizetype at = 0; at + 4 <= text.size(); at += 4) f(QStringView(text).mid(at, 4));
}

void append_once(std::vector<int>& lessons, int lesson) {
    // Only an immediate repeat is dropped. That suffices because lessons arrive in ascending
    // order, so a lesson that names an entity twice is still entered once.
    if (lessons.empty() || lessons.back() != lesson) lessons.push_back(lesson);
}

}  // namespace

const std::vector<int>& PageLessons::named(const Timetable& t, Column column, int entity) {
    static const std::vector<int> none;
    std::optional<std::vector<std::vector<int>>>& lists = named_[column];
    if (!lists) {
        // There is one list per possible code, 0 to 999, built on the first request for this
        // column and reused afterwards.
        lists.emplace(1000);
        const auto& texts = column == classes ? t.lesson_classes : column == staff ? t.lesson_staff : t.lesson_rooms;
        for (int lesson = 1; lesson <= t.lesson_count; ++lesson)
            for_each_item(texts[size_t(lesson)], [&](QStringView item) {
                if (const int coded = coded_entity(item)) append_once((*lists)[size_t(coded)], lesson);
            });
    }
    // Entities are numbered below 1,000, where each has a code of its own.
    return entity > 0 && entity < 1000 ? (*lists)[size_t(entity)] : none;
}

const std::optional<QString>& PageLessons::group_keys(const Timetable& t, int class_index) {
    const auto known = group_keys_.find(class_index);
    if (known != group_keys_.end()) return known->second;
    const std::optional<QStringView> keys = quiet_class_group_students(t, class_index);
    // A class without readable group students is also remembered, so the lookup runs once per
    // class either way.
    return group_keys_.emplace(class_index, keys ? std::optional<QString>(keys->toString()) : std::nullopt)
        .first->second;
}

template <typename F>
void PageLessons::for_each_group_list(const Timetable& t, int lesson, F f) {
    for_each_item(t.lesson_classes[size_t(lesson)], [&](QStringView code) {
        const std::optional<QString>& keys = group_keys(t, entity_code_index(code.toString()));
        if (keys) f(*keys);
    });
}

bool PageLessons::group_list_malformed(const Timetable& t, int lesson) {
    bool malformed = false;
    for_each_item(t.lesson_classes[size_t(lesson)], [&](QStringView code) {
        // After the first failure, || skips the lookups for the remaining classes of this lesson.
        malformed = malformed || !group_keys(t, entity_code_index(code.toString()));
    });
    return malformed;
}

const std::vector<PageLesson>& PageLessons::of_class(const Timetable& t, bool added_students_shown,
                                                     bool group_lists_shown, int class_index) {
    static const std::vector<PageLesson> none;
    // The lists are rebuilt whenever either display flag differs from the one used in the last
    // build.
    if (!classes_ || classes_shown_ != std::pair(added_students_shown, group_lists_shown)) {
        classes_shown_ = {added_students_shown, group_lists_shown};
        std::vector<std::vector<PageLesson>>& lists = classes_.emplace(max_classes + 1);
        const bool students = t.student_count > 0 && (added_students_shown || group_lists_shown);
        // The classes a student's class designation names, by the student's row.
        QHash<QString, std::vector<int>> classes_named;
        // Classes that share a designation all collect under it, so a student with that
        // designation joins each of them.
        for (int c = 1; c <= max_classes; ++c) classes_named[t.class_designations[size_t(c)]].push_back(c);
        StudentKeyIndex rows;
        if (students) rows.refresh(t);
        std::vector<std::optional<std::vector<int>>> student_classes(size_t(max_students) + 1);

        // The lesson last entered in each class's list.
        std::vector<int> entered(size_t(max_classes) + 1, 0);
        for (int lesson = 1; lesson <= t.lesson_count; ++lesson) {
            const auto enter = [&](int c) {
                // The stamp keeps a class from receiving the same lesson twice, whether it is
                // reached by code or through several students.
                if (entered[size_t(c)] == lesson) return;
                entered[size_t(c)] = lesson;
                lists[size_t(c)].push_back({lesson, false});
            };
            const auto enter_student = [&](QStringView key) {
                const int row = rows.find(key);
                // Row 0 means the key names no student, so nothing is entered.
                if (row == 0) return;
                std::optional<std::vector<int>>& of_row = student_classes[size_t(row)];
                if (!of_row) of_row = classes_named.value(upper_case(t.student_table[size_t(row)].class_designation));
                for (const int c : *of_row) enter(c);
            };
            // Classes named directly in the lesson are entered first, so the malformed case below
            // can leave them out.
            for_each_item(t.lesson_classes[size_t(lesson)], [&](QStringView code) {
                const int c = coded_entity(code);
                if (c > 0 && c <= max_classes) enter(c);
            });
            if (!students) continue;
            // A lesson with a malformed group list gets no student entries at all, not even its
            // added students.
            if (group_lists_shown && group_list_malformed(t, lesson)) {
                // Every other class's page asks, since the check itself
                // reports the list, wherever it comes to it.
                for (int c = 1; c <= max_classes; ++c)
                    if (entered[size_t(c)] != lesson) lists[size_t(c)].push_back({lesson, true});
                continue;
            }
            if (added_students_shown) for_each_item(t.lesson_added_students[size_t(lesson)], enter_student);
            if (group_lists_shown)
                for_each_group_list(t, lesson, [&](const QString& keys) { for_each_item(keys, enter_student); });
        }
    }
    return class_index > 0 && class_index <= max_classes ? (*classes_)[size_t(class_index)] : none;
}

std::vector<PageLesson> PageLessons::with_student(const Timetable& t, const QString& key) {
    if (!students_) {
        // The index is built once, on the first call. Each added-student key and group-list key
        // maps to the lessons that name it, and malformed lessons are gathered in the same pass.
        QHash<QString, std::vector<int>>& lessons = students_.emplace();
        for (int lesson = 1; lesson <= t.lesson_count; ++lesson) {
            const auto enter = [&](QStringView item) { append_once(lessons[item.toString()], lesson); };
            for_each_item(t.lesson_added_students[size_t(lesson)], enter);
            for_each_group_list(t, lesson, [&](const QString& keys) { for_each_item(keys, enter); });
            if (group_list_malformed(t, lesson)) malformed_lessons_.push_back(lesson);
        }
    }
    // The student's lessons and those that must ask, merged in lesson order.
    static const std::vector<int> no_lessons;
    const auto found = students_->constFind(key);
    const std::vector<int>& own = found == students_->cend() ? no_lessons : *found;
    std::vector<PageLesson> merged;
    merged.reserve(own.size() + malformed_lessons_.size());
    auto a = own.begin();
    auto b = malformed_lessons_.begin();
    while (a != own.end() || b != malformed_lessons_.end()) {
        if (b == malformed_lessons_.end() || (a != own.end() && *a < *b)) {
            merged.push_back({*a++, false});
        } else {
            // A lesson held by both lists appears once, flagged true. Own lessons {3, 7} with
            // malformed {5, 7} give 3 false, 5 true and 7 true.
            if (a != own.end() && *a == *b) ++a;
            merged.push_back({*b++, true});
        }
    }
    return merged;
}
