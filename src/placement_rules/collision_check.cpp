#include "placement_rules/collision_check.h"

#include "model/collision_index.h"
#include "model/fixed_tables.h"
#include "model/lessons.h"
#include "model/staff_conditions.h"
#include "model/students.h"
#include "model/text_helpers.h"
#include "model/text_rules.h"
#include "model/time_of_day.h"
#include "model/week_calendar.h"
#include "model/week_spec.h"
#include "placement_rules/lunch_check.h"
#include "session/session.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <map>
#include <memory>
#include <numeric>
#include <optional>
#include <span>
#include <unordered_map>
#include <vector>

namespace {

constexpr int16_t breach = -9;

// "MA 12": a lesson's subject and its number in sign form.
QString subject_and_number(const Timetable& t, int lesson) {
    return t.subject_designations[t.lesson_table[lesson][col_subject]] + sign_form(lesson);
}

bool ask(Session& session, const QString& text, const QString& title) {
    return session.dialogs.question(text, title, QuestionButtons::YesNo, MessageIcon::Exclamation) == Answer::Yes;
}

// The number of parts of the division that a group part index belongs to:
// 0 "1 AV 1", 1..2 halves, 3..5 thirds, 6..9 quarters.
int division_of(int part) { return part == 0 ? 1 : part <= 2 ? 2 : part <= 5 ? 3 : 4; }

// Whether a shared resource is no collision because the two lessons are
// different parts of the same division, both divided over that resource.
bool other_part_of_division(int own_code, int other_code, bool (*divided_over)(int)) {
    if (!divided_over(own_code) || !divided_over(other_code)) return false;
    const int p = own_code % 10;
    const int q = other_code % 10;
    return p != q && division_of(p) == division_of(q);
}

bool divided_over_staff(int code) { return code % 1000 >= 100; }
bool divided_over_rooms(int code) { return code >= 1000; }
bool divided_over_classes(int code) { return code % 100 >= 10; }

// The days Monday to Friday on which the staff member has a lesson, the day
// being tested included.
int working_days(const Timetable& t, const QString& code, int day) {
    std::array<bool, 8> works{};
    if (day >= 1 && day <= 5) works[day] = true;
    for (int i = 1; i <= t.lesson_count; ++i) {
        const int d = t.lesson_table[i][col_day];
        if (d >= 1 && d <= 5 && contains_code_item(t.lesson_staff[i], code) == 1) works[d] = true;
    }
    return static_cast<int>(std::count(works.begin(), works.end(), true));
}

// The conditions of the staff member's wish text that the placement breaks,
// asked one by one; false when a breach is not accepted.
bool conditions_accepted(Session& session, int staff, int lesson) {
    const Timetable& t = session.timetable;
    const QString wishes = staff_wish_text(t, staff);
    if (wishes.isEmpty()) return true;
    const FixedTables& fixed = fixed_tables();
    const LessonRow& row = t.lesson_table[lesson];
    const int day = row[col_day];
    const int start = row[col_start];
    for (int k = 1; k <= fixed.condition_phrase_count; ++k) {
        const QString& phrase = fixed.condition_phrases[k];
        if (!condition_applies(wishes, phrase)) continue;
        bool broken = false;
        if (k <= 21) {
            if ((k + 2) / 3 == day) {
                switch (k % 3) {
                case 1: broken = true; break;
                case 2: broken = start < noon_slot; break;
                default: broken = start > noon_slot; break;
                }
            }
        } else if (k == 22) {
            broken = start < noon_slot;
        } else if (k == 23) {
            broken = start > noon_slot;
        } else {
            broken = working_days(t, make_entity_code(staff), day) > k - 23;
        }
        if (broken && !ask(session,
                           QStringLiteral("Utläggningen strider mot personalvillkoret ") + phrase +
                               QStringLiteral(" för signaturen ") + t.staff_signatures[staff] + u'.' + crlf +
                               QStringLiteral("Ska lektionen ändå läggas ut?"),
                           QStringLiteral("Kolla personalvillkor")))
            return false;
    }
    return true;
}

// The staff condition code's half days for the lesson's day, without asking.
bool half_days_allow(const Timetable& t, int staff, int lesson, PlacementCheck& result) {
    const LessonRow& row = t.lesson_table[lesson];
    const QStringView pair = QStringView(t.staff_conditions[staff]).mid(2 * (row[col_day] - 1), 2);
    const bool forenoon = row[col_start] < noon_slot;
    auto is = [&](char16_t a, char16_t b) { return pair.size() == 2 && pair[0] == a && pair[1] == b; };
    if (is(u'0', u'0') || (is(u'1', u'0') && !forenoon)) {
        result.suggested_start = -1;
        return false;
    }
    if (is(u'0', u'1') && forenoon) {
        result.suggested_start = noon_slot;
        return false;
    }
    return true;
}

}  // namespace

// The staff members, in list order, whom the lunch rule and the conditions
// concern for the lesson: none for no staff, "000X" or working time.
std::vector<int> PlacementChecker::rule_staff(const Timetable& t, int lesson) {
    std::vector<int> staff;
    const QString& codes = t.lesson_staff[lesson];
    if (codes.isEmpty() || codes.startsWith(QLatin1String("000X"))) return staff;
    if (t.subject_kinds[t.lesson_table[lesson][col_subject]] == -1) return staff;
    for (qsizetype i = 0; i + 4 <= codes.size(); i += 4) {
        const int member = lesson_code_index(QStringView(codes).mid(i, 4));
        if (member >= 1 && member <= max_staff) staff.push_back(member);
    }
    return staff;
}

namespace {

// The lunch rule and the conditions for each staff member given (as
// rule_staff gives them); false when one is broken and the breach was not
// accepted.
bool staff_rules_hold(Session& session, int lesson, const std::vector<int>& rule_staff, int flags,
                      PlacementCheck& result) {
    const Timetable& t = session.timetable;
    const bool asking = flags & placement_ask;
    for (const int staff : rule_staff) {
        const LunchCheck lunch = check_staff_lunch(session.settings, t, staff, lesson);
        result.suggested_start = lunch.suggested_start;
        if (lunch.status_word != 0) {
            if (!asking) return false;
            if (!ask(session,
                     QStringLiteral("Utläggning av ") + subject_and_number(t, lesson) + u'.' + crlf +
                         QStringLiteral("Signaturen ") + t.staff_signatures[staff] +
                         QStringLiteral(" får med denna utläggning inte ") + sign_form(session.settings.lunch_length) +
                         QStringLiteral(" min lunch aktuell dag.") + crlf +
                         QStringLiteral("Ska lektionen ändå läggas ut/flyttas?"),
                     QStringLiteral("Kolla lunchraster")))
                return false;
        }
        if (asking ? !conditions_accepted(session, staff, lesson) : !half_days_allow(t, staff, lesson, result))
            return false;
    }
    return true;
}

// Whether another lesson runs in one of the lesson's weeks. The lesson's weeks
// are expanded once per check, and each week text met is tested once, since
// many lessons share a few week texts.
class CommonWeeks {
public:
    // With pairs, the answers are kept there by week text.
    CommonWeeks(const Settings& settings, const Timetable& t, int lesson, WeekTextPairs* pairs = nullptr)
        : settings_(settings), pairs_(pairs) {
        if (settings.weekly_mode == 0) return;
        if (pairs) {
            own_ = &pairs->of(settings, t.lesson_weeks[lesson]);
            return;
        }
        const WeekList list = expand_week_spec(settings, t.lesson_weeks[lesson]);
        for (int w = 1; w <= list.count(); ++w)
            if (!contains_week(settings.excluded_weeks, list.week_list[w]))
                weeks_.push_back(list.week_list[w]);
    }

    bool with(const Timetable& t, int other) {
        const QString& text = t.lesson_weeks[other];
        if (text.isEmpty() || settings_.weekly_mode == 0) return true;
        if (t.lesson_table[other][col_subject] == 0) return false;
        if (pairs_) return pairs_->shared(settings_, *own_, text);
        return by_text(text);
    }

    // with() for a caller that knows the other lesson's week text by its
    // number in the index (whose pairs this was made with), as the index
    // read the lesson; id_text is the text the number stands for.
    bool with(const Timetable& t, int other, int text_id, const QString& id_text) {
        if (text_id == 0 || settings_.weekly_mode == 0) return true;
        if (t.lesson_table[other][col_subject] == 0) return false;
        return pairs_->shared(settings_, *own_, text_id, t.lesson_weeks[other], id_text);
    }

private:
    bool by_text(const QString& text) {
        const auto [known, added] = shared_.try_emplace(text, false);
        if (added) {
            const WeekSpecTest test(settings_, text);
            known->second = std::any_of(weeks_.begin(), weeks_.end(), [&](int week) { return test.holds(week); });
        }
        return known->second;
    }

    const Settings& settings_;
    WeekTextPairs* pairs_;
    WeekTextPairs::Own* own_ = nullptr;
    std::vector<int> weeks_;  // the lesson's weeks that are not excluded
    std::unordered_map<QString, bool, TextHash, std::equal_to<>> shared_;
};

// The first resource of a kind that both lessons use, by its designation;
// empty when none is shared or the division into parts lets them share it.
template <std::size_t N>
QString shared_resource(const std::vector<QString>& codes, const std::array<QString, N>& designations, int lesson,
                        int other, int own_group, int other_group, bool (*divided_over)(int)) {
    const QString code = find_common_code(codes[other], codes[lesson]);
    if (code.isEmpty() || other_part_of_division(own_group, other_group, divided_over)) return {};
    const int index = entity_code_index(code);
    return index >= 0 && static_cast<std::size_t>(index) < N ? designations[index] : QString();
}

// The message box of a collision reported without the listing.
QString collision_message(const Timetable& t, int lesson, int other, const QString& reason) {
    const LessonRow& row = t.lesson_table[other];
    const int day = row[col_day];
    QStringList lines{QStringLiteral("Lektionen ") + subject_and_number(t, lesson),
                      reason,
                      QString(),
                      QStringLiteral("kolliderar med "),
                      QString(),
                      subject_and_number(t, other),
                      list_lesson_classes(t, other),
                      list_lesson_staff(t, other),
                      list_lesson_rooms(t, other),
                      (day >= 1 && day <= 7 ? fixed_tables().day_abbreviations[day] : QString()) + u' ' +
                          format_time_of_day(row[col_start])};
    if (!t.lesson_weeks[other].isEmpty()) lines.append(QStringLiteral("VECKOR: ") + t.lesson_weeks[other]);
    return lines.join(crlf);
}

}  // namespace

// The first resource that lesson j shares with the lesson, by its
// designation: staff, rooms (unless their test is off), classes, then a
// student; empty when it shares none. own_students() gives the lesson's
// students and is asked only when no code is shared; students_of(j) gives
// j's students and is asked only when the lesson has students of its own;
// student_of(key) finds a student as find_student does; may_share(kind) is
// false only when the lessons have no code of that kind in common.
template <typename OwnStudents, typename StudentsOf, typename StudentOf, typename MayShare>
QString shared_reason(const Session& session, int lesson, int j, OwnStudents own_students, StudentsOf students_of,
                      StudentOf student_of, MayShare may_share) {
    const Timetable& t = session.timetable;
    const int own_group = t.lesson_table[lesson][col_group_code];
    const int other_group = t.lesson_table[j][col_group_code];
    QString reason;
    if (may_share(CollisionIndex::staff))
        reason =
            shared_resource(t.lesson_staff, t.staff_signatures, lesson, j, own_group, other_group, divided_over_staff);
    if (reason.isEmpty() && !session.view.room_collisions_unchecked && may_share(CollisionIndex::rooms))
        reason = shared_resource(t.lesson_rooms, t.room_designations, lesson, j, own_group, other_group,
                                 divided_over_rooms);
    if (reason.isEmpty() && may_share(CollisionIndex::classes))
        reason = shared_resource(t.lesson_classes, t.class_designations, lesson, j, own_group, other_group,
                                 divided_over_classes);
    if (!reason.isEmpty()) return reason;
    const QString& own = own_students();
    if (!own.isEmpty()) {
        const QString key = find_common_item(students_of(j), own);
        const int student = key.isEmpty() ? 0 : student_of(key);
        if (student > 0) reason = t.student_table[student].name + u' ' + t.student_table[student].class_designation;
    }
    return reason;
}

template <typename OwnStudents, typename StudentsOf>
QString shared_reason(const Session& session, int lesson, int j, OwnStudents own_students, StudentsOf students_of) {
    return shared_reason(
        session, lesson, j, own_students, students_of,
        [&](const QString& key) { return find_student(session.timetable, key); }, [](CollisionIndex::Kind) { return true; });
}

// Whether lesson j is tested against the lesson at all: working-time lessons
// meet only each other, untested subjects meet nothing.
bool tested_against(const Timetable& t, int own_subject, int other_subject) {
    const bool own_working_time = t.subject_kinds[own_subject] == -1;
    const bool other_working_time = t.subject_kinds[other_subject] == -1;
    return !((t.subject_no_collision_check[other_subject] == 1 || other_working_time || own_working_time) &&
             !(other_working_time && own_working_time));
}

CollisionIndex& index_as_it_stands(Session& session) {
    if (!session.collision_index) session.collision_index = std::make_shared<CollisionIndex>();
    return *session.collision_index;
}

CollisionIndex& collision_index(Session& session) {
    CollisionIndex& index = index_as_it_stands(session);
    index.refresh(session.timetable);
    return index;
}

namespace {

// What the index compares of the lesson being checked, read from its row:
// a lesson being drawn stands after the last row that the index knows.
struct OwnCodes {
    OwnCodes(const Timetable& t, int lesson, const QString& own_students)
        : staff(CollisionIndex::read_codes(t.lesson_staff[lesson], CollisionIndex::staff, false)),
          rooms(CollisionIndex::read_codes(t.lesson_rooms[lesson], CollisionIndex::rooms, false)),
          classes(CollisionIndex::read_codes(t.lesson_classes[lesson], CollisionIndex::classes, false)),
          students(own_students),
          keys(CollisionIndex::sorted_items(own_students)) {}

    CollisionIndex::Codes staff, rooms, classes;
    QString students;
    std::vector<uint64_t> keys;
};

// Whether lesson j may share a resource with the lesson by the index, in
// the kinds shared_reason tests; false only when shared_reason would find none.
bool may_share(const Session& session, const CollisionIndex& index, int j, const OwnCodes& own) {
    return index.may_share(CollisionIndex::staff, j, own.staff) ||
           (!session.view.room_collisions_unchecked && index.may_share(CollisionIndex::rooms, j, own.rooms)) ||
           index.may_share(CollisionIndex::classes, j, own.classes) ||
           (!own.students.isEmpty() && index.may_share_students(j, own.keys));
}

// Whether entity_code_index of the code names an entity with a designation.
template <std::size_t N>
bool names_entity(QStringView code, const std::array<QString, N>& designations) {
    const int index = lesson_code_index(code);
    return index >= 0 && static_cast<std::size_t>(index) < N && !designations[index].isEmpty();
}

// For each window of the codes, whether it names an entity with a designation.
template <std::size_t N>
std::vector<uint8_t> named_windows(const CollisionIndex::Codes& codes, const std::array<QString, N>& designations) {
    std::vector<uint8_t> named;
    named.reserve(codes.windows.size());
    for (const uint64_t window : codes.windows) {
        // The four characters of the window, as the index packed them.
        std::array<char16_t, 4> code{};
        for (std::size_t k = 0; k < code.size(); ++k) code[k] = static_cast<char16_t>(window >> (16 * k));
        named.push_back(names_entity(QStringView(code.data(), code.size()), designations) ? 1 : 0);
    }
    return named;
}

// Whether the first code of the other lesson's list (its codes as the index
// read them) that the own text holds names an entity with a designation
// (own_named as named_windows gives it): whether shared_resource gives a
// reason when the division lets the two lessons share nothing. The texts
// decide where the codes cannot.
template <std::size_t N>
bool first_common_code_named(const CollisionIndex::CodesView& other, const CollisionIndex::Codes& own,
                             const std::vector<uint8_t>& own_named, const QString& other_text,
                             const QString& own_text, const std::array<QString, N>& designations) {
    if (other.irregular) {
        const QString code = find_common_code(other_text, own_text);
        return !code.isEmpty() && names_entity(code, designations);
    }
    if (own.none || (other.item_bits & own.window_bits) == 0) return false;
    for (const uint64_t item : other.items) {
        const auto at = std::lower_bound(own.windows.begin(), own.windows.end(), item);
        if (at != own.windows.end() && *at == item) return own_named[static_cast<std::size_t>(at - own.windows.begin())];
    }
    return false;
}

// A lesson that a check may find in the lesson's way, with its day, start
// and length in the table, and what a check finds between the two lessons
// when they overlap in time, which does not depend on where they stand:
// worked out at their first overlap.
struct Partner {
    enum Verdict : uint8_t { unknown, clear, blocking, colliding };
    Partner() = default;
    Partner(int lesson, const LessonRow& row, int8_t found_by = -1)
        : lesson(lesson), day(row[col_day]), start(row[col_start]), length(row[col_length]), found_by(found_by) {}
    int lesson = 0;
    int16_t day = 0;
    int16_t start = 0;
    int16_t length = 0;
    Verdict verdict = unknown;
    // How the index's lists of placed lessons found the lesson, as
    // find_placed_partners marks it; -1 when it was not found through them.
    int8_t found_by = -1;
};

}  // namespace

// What a check of the lesson needs that its day and start do not change:
// its weeks and students, the index, the lessons that may stand in its way
// and what each of them gives, worked out when first needed.
struct PlacementChecker::Prepared {
    Prepared(Session& session, int lesson, bool indexed, bool index_days_in_step)
        : session(session),
          lesson(lesson),
          index(indexed ? &collision_index(session) : nullptr),
          placed_lists(index && (!index->held() || index_days_in_step)),
          common_weeks(session.settings, session.timetable, lesson, index ? &index->week_pairs() : nullptr),
          students(session.timetable, session.group_lists),
          own_students(session.view.student_collisions_unchecked ? QString() : students.of(lesson)),
          own(session.timetable, lesson, own_students) {}

    // The lessons that may stand in the lesson's way at the start on the
    // day, in lesson order: from the index the blocks and those that may
    // share a resource or a student (every one when the lesson is a block),
    // without it every lesson of the day. The first check takes those that
    // overlap its start; later checks take the day's from a list of every
    // day's, made once, and leave the time to the check. From the index's
    // lists of placed lessons that list costs about what the first check
    // does, so it serves the first check too.
    std::span<Partner> candidates(int day, int start, double end) {
        const Timetable& t = session.timetable;
        const bool own_block = t.lesson_table[lesson][col_subject] == block_subject;
        if (checks++ > 0 || (placed_lists && !own_block)) {
            if (!partners_found) find_partners();
            if (day_ranges) {
                if (day < 1 || day > most_days) return {};
                const auto from = partners.begin() + day_from[static_cast<std::size_t>(day)];
                return {from, partners.begin() + day_from[static_cast<std::size_t>(day) + 1]};
            }
            const auto from = std::partition_point(partners.begin(), partners.end(),
                                                   [day](const Partner& p) { return p.day < day; });
            const auto to =
                std::partition_point(from, partners.end(), [day](const Partner& p) { return p.day == day; });
            return {from, to};
        }
        auto partner = [&](int j) {
            const LessonRow& row = t.lesson_table[j];
            return Partner(j, row);
        };
        std::vector<Partner> found;
        if (!index) {
            for (int j = 1; j <= t.lesson_count; ++j)
                if (j != lesson && t.lesson_table[j][col_day] == day) found.push_back(partner(j));
        } else {
            std::vector<int> overlapping;
            index->overlapping(day, start, end, lesson, overlapping);
            for (const int j : overlapping)
                if (own_block || t.lesson_table[j][col_subject] == block_subject || shares(j))
                    found.push_back(partner(j));
            std::sort(found.begin(), found.end(),
                      [](const Partner& a, const Partner& b) { return a.lesson < b.lesson; });
        }
        first_check = std::move(found);
        return first_check;
    }

    // may_share, for every lesson at once through the index's lists by item.
    bool shares(int j) {
        if (sharing.empty()) {
            // With room to read the marks eight at a time.
            sharing.resize(max_lessons + 8, 0);
            index->mark_sharing(CollisionIndex::staff, own.staff, sharing);
            if (!session.view.room_collisions_unchecked) index->mark_sharing(CollisionIndex::rooms, own.rooms, sharing);
            index->mark_sharing(CollisionIndex::classes, own.classes, sharing);
            if (!own.students.isEmpty()) index->mark_sharing_students(own.keys, sharing);
        }
        return sharing[static_cast<std::size_t>(j)] == 1;
    }

    // The candidates of every day, by day, then lesson, at their places in
    // the table: between checks only the lesson moves.
    void find_partners() {
        partners_found = true;
        const Timetable& t = session.timetable;
        const int count = std::clamp<int>(t.lesson_count, 0, max_lessons);
        auto take = [&](int j) {
            const LessonRow& row = t.lesson_table[j];
            if (row[col_day] != 0 && j != lesson)
                partners.emplace_back(j, row);
        };
        if (!index || t.lesson_table[lesson][col_subject] == block_subject) {
            for (int j = 1; j <= count; ++j) take(j);
        } else if (placed_lists) {
            find_placed_partners(count, take);
            return;
        } else {
            shares(0);
            const LessonRow* rows = t.lesson_table.data();
            int8_t* marks = sharing.data();
            // Blocks are few: four rows are tested at a time.
            int j = 1;
            for (; j + 3 <= count; j += 4)
                if ((rows[j][col_subject] == block_subject) | (rows[j + 1][col_subject] == block_subject) |
                    (rows[j + 2][col_subject] == block_subject) | (rows[j + 3][col_subject] == block_subject))
                    for (int k = j; k < j + 4; ++k)
                        if (rows[k][col_subject] == block_subject) marks[k] = 1;
            for (; j <= count; ++j)
                if (rows[j][col_subject] == block_subject) marks[j] = 1;
            // The marks (each 0 or 1) are read eight at a time, each set one found by its bit.
            for (int from = 0; from <= count; from += 8) {
                uint64_t eight;
                std::memcpy(&eight, marks + from, sizeof eight);
                for (; eight != 0; eight &= eight - 1) {
                    const int at = from + std::countr_zero(eight) / 8;
                    if (at > count) break;
                    if (at > 0) take(at);
                }
            }
        }
        std::stable_sort(partners.begin(), partners.end(),
                         [](const Partner& a, const Partner& b) { return a.day < b.day; });
    }

    // find_partners from the index's placed lessons: the blocks and those
    // that may share a resource or a student, found through the lists by
    // item of the placed lessons alone, so that the work follows the
    // lessons placed rather than all the lessons sharing something.
    //
    // Each lesson found is marked by how: for a kind, `sure` (bit kind) when
    // it was found through a window of the own codes that names an entity,
    // `unsure` (bit 3 + kind) when through another window or when its codes
    // of the kind are not whole items; students by bit 6. A lesson sure and
    // not unsure in a kind over which the own lesson is not divided has its
    // first common code in that kind named, so shares_resource gives true
    // for it without reading it (when every lesson's students are known, as
    // shares_resource asks).
    template <typename Take>
    void find_placed_partners(int count, Take take) {
        std::vector<int8_t> marks(static_cast<std::size_t>(max_lessons) + 1, 0);
        std::vector<int> found;
        const Timetable& t = session.timetable;
        const int own_group = t.lesson_table[lesson][col_group_code];
        sure_kinds = 0;
        auto mark_kind = [&](CollisionIndex::Kind kind, const CollisionIndex::Codes& codes, const auto& designations,
                             bool (*divided_over)(int)) {
            const std::vector<uint8_t>& named = named_of(kind, codes, designations);
            index->mark_sharing_placed(kind, codes, named, static_cast<int8_t>(1 << kind),
                                       static_cast<int8_t>(8 << kind), marks, found);
            if (!divided_over(own_group)) sure_kinds |= 1 << kind;
        };
        mark_kind(CollisionIndex::staff, own.staff, t.staff_signatures, divided_over_staff);
        if (!session.view.room_collisions_unchecked)
            mark_kind(CollisionIndex::rooms, own.rooms, t.room_designations, divided_over_rooms);
        mark_kind(CollisionIndex::classes, own.classes, t.class_designations, divided_over_classes);
        if (!own.students.isEmpty()) index->mark_sharing_students_placed(own.keys, marks, found, student_mark);
        if (!index->all_students_known()) sure_kinds = 0;
        std::vector<int> blocks;
        index->placed_blocks(blocks);
        for (const int j : blocks)
            if (marks[static_cast<std::size_t>(j)] == 0) found.push_back(j);
        // In lesson order through a bit per lesson.
        std::vector<uint64_t> taken(static_cast<std::size_t>(count) / 64 + 1, 0);
        for (const int j : found)
            if (j >= 1 && j <= count && j != lesson)
                taken[static_cast<std::size_t>(j) / 64] |= uint64_t{1} << (j % 64);
        // Each placed one's row read once, in lesson order, and counted by
        // day; the usual days are then counted out, others stably sorted.
        std::vector<Partner> ordered;
        ordered.reserve(found.size());
        std::array<int, most_days + 2> at{};
        bool usual = true;
        for (std::size_t w = 0; w < taken.size(); ++w)
            for (uint64_t bits = taken[w]; bits != 0; bits &= bits - 1) {
                const int j = static_cast<int>(64 * w) + std::countr_zero(bits);
                const LessonRow& row = t.lesson_table[j];
                const int day = row[col_day];
                if (day == 0) continue;
                if (day < 1 || day > most_days) usual = false;
                else ++at[static_cast<std::size_t>(day) + 1];
                ordered.emplace_back(j, row, marks[static_cast<std::size_t>(j)]);
            }
        if (!usual) {
            for (const Partner& p : ordered) take(p.lesson);
            std::stable_sort(partners.begin(), partners.end(),
                             [](const Partner& a, const Partner& b) { return a.day < b.day; });
            return;
        }
        for (std::size_t d = 1; d < at.size(); ++d) at[d] += at[d - 1];
        day_from = at;
        day_ranges = true;
        partners.resize(ordered.size());
        for (const Partner& p : ordered)
            partners[static_cast<std::size_t>(at[static_cast<std::size_t>(p.day)]++)] = p;
    }

    // What a check finds between the lesson and an overlapping partner.
    Partner::Verdict verdict(Partner& p) {
        if (p.verdict == Partner::unknown) {
            const Timetable& t = session.timetable;
            const int subject = t.lesson_table[lesson][col_subject];
            const int other_subject = t.lesson_table[p.lesson][col_subject];
            // Where the index's placed lessons are the table's, and with them
            // its week texts, which change only through a refresh, j's week
            // text is known by its number there.
            auto common = [&] {
                if (!placed_lists) return common_weeks.with(t, p.lesson);
                const int id = index->week_text_id(p.lesson);
                return common_weeks.with(t, p.lesson, id, index->week_text(id));
            };
            if (!tested_against(t, subject, other_subject) || !common())
                p.verdict = Partner::clear;
            // A block stands in the way of every lesson that gets this far.
            else if (other_subject == block_subject || subject == block_subject)
                p.verdict = Partner::blocking;
            else if (shares_code(p.found_by) || shares_resource(p.lesson, p.found_by))
                p.verdict = Partner::colliding;
            else
                p.verdict = Partner::clear;
        }
        return p.verdict;
    }

    // Whether the other lesson gives a reason, as !reason(j).isEmpty(), from
    // the codes and students the index read wherever they decide it. Where
    // working out students may show a message, the reason itself is found.
    // found_by (Partner::found_by) tells where the index's lists already
    // show that j holds no code of a kind among the own windows, or no
    // student in common: j's codes and students are then not read.
    bool shares_resource(int j, int8_t found_by = -1) {
        if (!index || !index->all_students_known()) return !reason(j).isEmpty();
        const Timetable& t = session.timetable;
        const int own_group = t.lesson_table[lesson][col_group_code];
        const int other_group = t.lesson_table[j][col_group_code];
        auto kind_shares = [&](CollisionIndex::Kind kind, const std::vector<QString>& texts, const auto& designations,
                               const CollisionIndex::Codes& codes, bool (*divided_over)(int)) {
            if (other_part_of_division(own_group, other_group, divided_over)) return false;
            // Not marked in the kind: j's codes are whole items, none of them
            // among the own windows. Own codes that are none mark nothing,
            // so for them the codes decide.
            if (found_by >= 0 && !codes.none && (found_by & (9 << kind)) == 0) return false;
            return first_common_code_named(index->codes(j, kind), codes, named_of(kind, codes, designations), texts[j],
                                           texts[lesson], designations);
        };
        // Any kind gives a reason, so the kinds are asked in the order that
        // most often ends early: classes are the most shared.
        if (kind_shares(CollisionIndex::classes, t.lesson_classes, t.class_designations, own.classes,
                        divided_over_classes) ||
            kind_shares(CollisionIndex::staff, t.lesson_staff, t.staff_signatures, own.staff, divided_over_staff) ||
            (!session.view.room_collisions_unchecked &&
             kind_shares(CollisionIndex::rooms, t.lesson_rooms, t.room_designations, own.rooms, divided_over_rooms)))
            return true;
        if (own_students.isEmpty()) return false;
        // Not marked through a student key: no key in common.
        if (found_by >= 0 && (found_by & student_mark) == 0) return false;
        // The first common key in j's list order gives the reason when it is a
        // student; only where some common keys are students and some are not
        // does that order count.
        if (own_key_known.empty()) {
            own_keys_known = 0;
            for (const uint64_t key : own.keys) {
                std::array<char16_t, 4> text{};
                for (std::size_t k = 0; k < text.size(); ++k) text[k] = static_cast<char16_t>(key >> (16 * k));
                own_key_known.push_back(index->find_student(QStringView(text.data(), text.size())) > 0 ? 1 : 0);
                own_keys_known += own_key_known.back();
            }
        }
        // Marked through a key: some key is common, and when the own keys
        // are all students or none is, that decides without reading j's.
        if (found_by >= 0 && !own.keys.empty()) {
            if (own_keys_known == own.keys.size()) return true;
            if (own_keys_known == 0) return false;
        }
        bool known = false;
        bool unknown = false;
        const CollisionIndex::Run<uint64_t> others = index->students(j);
        for (std::size_t a = 0, b = 0; a < others.size() && b < own.keys.size();) {
            if (others[a] < own.keys[b]) {
                ++a;
            } else if (own.keys[b] < others[a]) {
                ++b;
            } else {
                (own_key_known[b] ? known : unknown) = true;
                ++b;
            }
        }
        if (known == unknown) {
            if (!known) return false;
            const QString key = find_common_item(students.of(j), own_students);
            return !key.isEmpty() && index->find_student(key) > 0;
        }
        return known;
    }

    // named_windows of the own codes of a kind, worked out when first asked.
    template <typename Designations>
    const std::vector<uint8_t>& named_of(CollisionIndex::Kind kind, const CollisionIndex::Codes& codes,
                                         const Designations& designations) {
        std::optional<std::vector<uint8_t>>& named = own_named[kind];
        if (!named) named = named_windows(codes, designations);
        return *named;
    }

    // The first resource the other lesson shares with this one, by its
    // designation; empty when it shares none.
    const QString& reason(int j) {
        const auto [known, added] = reasons.try_emplace(j);
        if (added)
            known->second = ::shared_reason(
                session, lesson, j, [this]() -> const QString& { return own_students; },
                [this](int other) { return students.of(other); },
                [this](const QString& key) {
                    return index ? index->find_student(key) : find_student(session.timetable, key);
                },
                [this, j](CollisionIndex::Kind kind) {
                    // The index tells a kind without a common code before its texts are searched.
                    if (!index) return true;
                    const CollisionIndex::Codes& codes =
                        kind == CollisionIndex::staff ? own.staff : kind == CollisionIndex::rooms ? own.rooms : own.classes;
                    return CollisionIndex::common_code(index->codes(j, kind), codes) != false;
                });
        return known->second;
    }

    Session& session;
    int lesson;
    CollisionIndex* index;
    // Whether the index's lists of placed lessons are the table's placed lessons.
    bool placed_lists;
    CommonWeeks common_weeks;
    LessonStudents students;
    QString own_students;
    OwnCodes own;
    // By code kind, whether each window of the lesson's codes names an
    // entity with a designation; worked out when first needed.
    std::array<std::optional<std::vector<uint8_t>>, 3> own_named;
    // For each of own.keys, whether it is a student's key, and how many are;
    // worked out when first needed.
    std::vector<uint8_t> own_key_known;
    std::size_t own_keys_known = 0;
    // The mark of a lesson found through a student key in find_placed_partners.
    static constexpr int8_t student_mark = 64;
    // The code kinds (bit kind) in which find_placed_partners' sure marks
    // decide: those over which the lesson is not divided, none while some
    // lesson's students are unknown.
    int sure_kinds = 0;
    // Whether the lesson marked so (Partner::found_by) shares a named code
    // that no division lets them share, so that they collide wherever they
    // meet in common weeks: sure and not unsure in a kind that decides.
    bool shares_code(int8_t found_by) const { return found_by >= 0 && (found_by & ~(found_by >> 3) & sure_kinds) != 0; }
    int checks = 0;
    // The first check's candidates.
    std::vector<Partner> first_check;
    // The candidates of every day, by day, then lesson, once found.
    bool partners_found = false;
    std::vector<Partner> partners;
    // By lesson, 1 where the index finds that it may share a resource or a
    // student, without the lists of placed lessons.
    std::vector<int8_t> sharing;
    // Where the partners were counted out by day (days 1..most_days), those
    // of day d stand from day_from[d] to day_from[d + 1].
    static constexpr int most_days = 15;
    bool day_ranges = false;
    std::array<int, most_days + 2> day_from{};
    std::unordered_map<int, QString> reasons;
};

PlacementChecker::PlacementChecker(Session& session, int lesson, bool indexed, bool index_days_in_step)
    : session_(session), lesson_(lesson), indexed_(indexed), index_days_in_step_(index_days_in_step) {}

PlacementChecker::~PlacementChecker() = default;

PlacementCheck PlacementChecker::check(int flags) {
    Session& session = session_;
    const int lesson = lesson_;
    Timetable& t = session.timetable;
    PlacementCheck result;
    auto finish = [&](int16_t status) {
        result.status_word = status;
        session.status_word = status;
        return result;
    };

    const LessonRow& own = t.lesson_table[lesson];
    const int subject = own[col_subject];
    if (t.subject_no_collision_check[subject] == 1 || own[col_day] == 0) return finish(0);

    if (flags & placement_staff_rules) {
        if (!rule_staff_) rule_staff_ = rule_staff(t, lesson);
        if (!staff_rules_hold(session, lesson, *rule_staff_, flags, result)) return finish(breach);
    }
    if (session.view.collision_check_disabled) return finish(0);

    if (!prepared_) prepared_ = std::make_unique<Prepared>(session, lesson, indexed_, index_days_in_step_);
    Prepared& p = *prepared_;
    const int own_start = own[col_start];
    const double own_end = lesson_end(own);
    // The overlap in fifths of a slot, whole numbers: a start plus a length
    // in fifths lies after a whole start exactly when its fifths do.
    const int own_start_fifths = 5 * own_start;
    const int own_end_fifths = own_start_fifths + own[col_length];

    int last = 0;
    bool reasons_cleared = false;
    for (Partner& other : p.candidates(own[col_day], own_start, own_end)) {
        const int other_start_fifths = 5 * other.start;
        if (!(other_start_fifths + other.length > own_start_fifths && other_start_fifths < own_end_fifths)) continue;
        const Partner::Verdict verdict = p.verdict(other);
        if (verdict == Partner::clear) continue;
        const int j = other.lesson;
        if (verdict == Partner::blocking) return finish(static_cast<int16_t>(j));

        last = j;
        if (flags & placement_listing) {
            if (!reasons_cleared) {
                std::fill(t.collision_reasons.begin(), t.collision_reasons.end(), QString());
                reasons_cleared = true;
            }
            t.collision_reasons[j] = p.reason(j);
        }
        result.suggested_start = static_cast<int16_t>(round_half_even(other.start + other.length / 5.0));
    }
    if (last == 0) return finish(0);

    finish(static_cast<int16_t>(last));
    if (flags & placement_listing) {
        result.collisions_marked = true;
    } else if (flags & placement_ask) {
        session.dialogs.message(collision_message(t, lesson, last, p.reason(last)), QStringLiteral("Kollision"),
                                MessageIcon::Exclamation);
    }
    return result;
}

PlacementCheck check_placement(Session& session, int lesson, int flags) {
    return PlacementChecker(session, lesson).check(flags);
}

PlacementCheck check_placement_by_walk(Session& session, int lesson, int flags) {
    return PlacementChecker(session, lesson, false).check(flags);
}

namespace {

// A placed lesson of one day, for the scan's walk by start.
struct PlacedLesson {
    int start;
    double end;
    int lesson;
    bool block;
};

// The placed lessons of each day, by start, lessons of one start in row
// order. Days and starts of a real timetable span a few hundred pairs, so the
// rows are counted into one bucket per day and start and taken out in row
// order; wider values go through one sort of day, start and row packed into a
// number (the 16-bit columns raised by 2^15 so that they order as numbers).
// Both give the order of a stable sort by day and start.
std::map<int, std::vector<PlacedLesson>> placed_by_day(const Timetable& t) {
    std::vector<int> rows;
    rows.reserve(static_cast<std::size_t>(std::max(0, int(t.lesson_count))));
    int first_day = 0, last_day = 0, first_start = 0, last_start = 0;
    for (int j = 1; j <= t.lesson_count; ++j) {
        const LessonRow& row = t.lesson_table[j];
        if (row[col_day] == 0) continue;
        if (rows.empty()) {
            first_day = last_day = row[col_day];
            first_start = last_start = row[col_start];
        }
        first_day = std::min<int>(first_day, row[col_day]);
        last_day = std::max<int>(last_day, row[col_day]);
        first_start = std::min<int>(first_start, row[col_start]);
        last_start = std::max<int>(last_start, row[col_start]);
        rows.push_back(j);
    }
    const std::size_t starts = static_cast<std::size_t>(last_start - first_start + 1);
    const std::size_t buckets = static_cast<std::size_t>(last_day - first_day + 1) * starts;
    std::vector<int> order(rows.size());
    if (buckets <= 4 * rows.size() + 4096) {
        auto bucket = [&](int j) {
            const LessonRow& row = t.lesson_table[j];
            return static_cast<std::size_t>(row[col_day] - first_day) * starts +
                   static_cast<std::size_t>(row[col_start] - first_start);
        };
        std::vector<int> next(buckets + 1, 0);
        for (const int j : rows) ++next[bucket(j) + 1];
        std::partial_sum(next.begin(), next.end(), next.begin());
        for (const int j : rows) order[static_cast<std::size_t>(next[bucket(j)]++)] = j;
    } else {
        std::vector<uint64_t> packed;
        packed.reserve(rows.size());
        for (const int j : rows) {
            const LessonRow& row = t.lesson_table[j];
            packed.push_back(uint64_t(row[col_day] + 32768) << 48 | uint64_t(row[col_start] + 32768) << 32 |
                             uint64_t(j));
        }
        std::sort(packed.begin(), packed.end());
        for (std::size_t k = 0; k < packed.size(); ++k) order[k] = static_cast<int>(packed[k] & 0xffffffffu);
    }
    std::map<int, std::vector<PlacedLesson>> days;
    std::vector<PlacedLesson>* day = nullptr;
    int day_number = 0;
    for (const int j : order) {
        const LessonRow& row = t.lesson_table[j];
        if (!day || row[col_day] != day_number) {
            day_number = row[col_day];
            day = &days.emplace_hint(days.end(), day_number, std::vector<PlacedLesson>{})->second;
        }
        day->push_back({row[col_start], lesson_end(row), j, row[col_subject] == block_subject});
    }
    return days;
}

// What the scan shares between the lessons it tests: each week text's
// common weeks and each lesson's students, worked out once.
struct ScanShared {
    explicit ScanShared(Session& session)
        : session(session), students(session.timetable, session.group_lists), index(collision_index(session)) {}

    CommonWeeks& weeks_of(int lesson) {
        const QString& text = session.timetable.lesson_weeks[lesson];
        auto found = weeks.find(text);
        if (found == weeks.end())
            found = weeks.try_emplace(text, session.settings, session.timetable, lesson, &index.week_pairs()).first;
        return found->second;
    }

    // A lesson's students, worked out at its first asking; few lessons are
    // asked, so they are kept by lesson (the texts stay in place as more are added).
    const QString& students_of(int lesson) {
        const auto [known, added] = lesson_students.try_emplace(lesson);
        if (added) known->second = students.of(lesson);
        return known->second;
    }

    Session& session;
    LessonStudents students;
    // Its week answers are kept from scan to scan while the week settings stay.
    CollisionIndex& index;
    std::unordered_map<QString, CommonWeeks, TextHash, std::equal_to<>> weeks;
    std::unordered_map<int, QString> lesson_students;
};

// check_placement with flags 0 of one placed lesson, but stopping at the
// first lesson in its way, and walking only the lessons of its day that
// begin before it ends.
bool collides(ScanShared& shared, const std::vector<PlacedLesson>& day, int lesson) {
    Session& session = shared.session;
    const Timetable& t = session.timetable;
    const LessonRow& own = t.lesson_table[lesson];
    const int subject = own[col_subject];
    if (t.subject_no_collision_check[subject] == 1) return false;
    const int own_start = own[col_start];
    const double own_end = lesson_end(own);
    CommonWeeks& weeks = shared.weeks_of(lesson);
    std::optional<QString> own_students;
    std::optional<OwnCodes> own_codes;
    for (const PlacedLesson& other : day) {
        if (other.start >= own_end) break;
        const int j = other.lesson;
        if (j == lesson || !(other.end > own_start)) continue;
        const int other_subject = t.lesson_table[j][col_subject];
        if (!tested_against(t, subject, other_subject) || !weeks.with(t, j)) continue;
        if (other_subject == block_subject || subject == block_subject) return true;
        if (!own_students) {
            own_students = session.view.student_collisions_unchecked ? QString() : shared.students_of(lesson);
            own_codes.emplace(t, lesson, *own_students);
        }
        if (may_share(session, shared.index, j, *own_codes) &&
            !shared_reason(
                 session, lesson, j, [&]() -> const QString& { return *own_students; },
                 [&](int k) { return shared.students_of(k); })
                 .isEmpty())
            return true;
    }
    return false;
}

// Whether the week texts of two lessons have a week in common, as
// CommonWeeks::with finds it, each pair of texts worked out once.
class WeekPairs {
public:
    explicit WeekPairs(ScanShared& shared) : shared_(shared) {
        const Timetable& t = shared.session.timetable;
        text_of_.assign(static_cast<std::size_t>(t.lesson_count) + 1, 0);
        // The texts are numbered here in the order they are met, through
        // the numbers the index, in step with the table, gives them.
        std::vector<int> number_of_id;
        for (int i = 1; i <= t.lesson_count; ++i) {
            const auto id = static_cast<std::size_t>(shared.index.week_text_id(i));
            if (id >= number_of_id.size()) number_of_id.resize(id + 1, -1);
            int& number = number_of_id[id];
            if (number < 0) {
                number = texts_++;
                first_with_.push_back(i);
            }
            text_of_[i] = number;
        }
        weeks_.assign(static_cast<std::size_t>(texts_), nullptr);
        if (texts_ <= max_table_texts) known_.assign(static_cast<std::size_t>(texts_) * texts_, -1);
    }

    bool with(int lesson, int other) {
        const Timetable& t = shared_.session.timetable;
        const int text = text_of_[lesson];
        CommonWeeks*& of_text = weeks_[static_cast<std::size_t>(text)];
        if (!of_text) of_text = &shared_.weeks_of(first_with_[text]);
        CommonWeeks& weeks = *of_text;
        // A lesson without subject has no weeks, whatever its text.
        if (known_.empty() || t.lesson_table[other][col_subject] == 0) return weeks.with(t, other);
        int8_t& known = known_[static_cast<std::size_t>(text) * texts_ + text_of_[other]];
        if (known < 0) known = weeks.with(t, other) ? 1 : 0;
        return known == 1;
    }

private:
    static constexpr int max_table_texts = 512;
    ScanShared& shared_;
    std::vector<int> text_of_;     // the number of each lesson's week text
    std::vector<int> first_with_;  // a lesson with each week text
    std::vector<CommonWeeks*> weeks_;  // each week text's, once asked for
    int texts_ = 0;
    std::vector<int8_t> known_;    // by pair of texts: -1 not yet known
};

// Whether the other lesson stands in the way of the lesson, as collides
// tests each lesson of the day; the two overlap.
bool stands_in_way(ScanShared& shared, WeekPairs& weeks, int lesson, int other) {
    Session& session = shared.session;
    const Timetable& t = session.timetable;
    const int subject = t.lesson_table[lesson][col_subject];
    const int other_subject = t.lesson_table[other][col_subject];
    if (t.subject_no_collision_check[subject] == 1 || !tested_against(t, subject, other_subject)) return false;
    if (!weeks.with(lesson, other)) return false;
    if (other_subject == block_subject || subject == block_subject) return true;
    if (!shared.index.may_meet(other, lesson, !session.view.room_collisions_unchecked,
                               !session.view.student_collisions_unchecked))
        return false;
    static const QString none;
    auto own_students = [&]() -> const QString& {
        return session.view.student_collisions_unchecked ? none : shared.students_of(lesson);
    };
    return !shared_reason(session, lesson, other, own_students, [&](int k) { return shared.students_of(k); })
                .isEmpty();
}

// What the scan's walk keeps of a placed lesson, side by side, so that most
// pairs of overlapping lessons are ruled out without reading the lessons: by
// code kind the bits of its codes as the index hashed them, as the lesson that
// may share (items) and as the lesson checked (windows), and its students as
// bits by their number in the scan. A pair can collide only where a block
// takes part, the items of one meet the windows of the other in a kind, or
// they have a student in common; stands_in_way then decides.
struct ScanLesson {
    int start;
    double end;
    int lesson;
    bool block;
    // Students not numbered (too many in the school): they may meet any.
    bool any_students;
    // Where the bits of the students stand among the scan's, once numbered
    // (when first needed); -1 before.
    int students;
    std::array<uint64_t, 3> items;
    std::array<uint64_t, 3> windows;

    bool codes_may_meet(const ScanLesson& other) const {
        for (int kind = 0; kind < 3; ++kind)
            if ((items[kind] & other.windows[kind]) != 0 || (other.items[kind] & windows[kind]) != 0) return true;
        return false;
    }
};

// Makes the scan's entries of placed lessons, numbering the students met.
class ScanLessons {
public:
    // Room is made at once for the students of the given number of lessons.
    ScanLessons(const Session& session, const CollisionIndex& index, int lessons)
        : session_(session), index_(index) {
        student_bits_.reserve(static_cast<std::size_t>(std::max(lessons, 0)));
    }

    ScanLesson operator()(const PlacedLesson& placed) {
        ScanLesson scanned{placed.start, placed.end, placed.lesson, placed.block, false, -1, {}, {}};
        // The index's own code bits, so that the scan lets through every pair
        // the index's check could find.
        const CollisionIndex::Bits& bits = index_.bits(placed.lesson);
        for (int kind = 0; kind < 3; ++kind) {
            if (kind == CollisionIndex::rooms && session_.view.room_collisions_unchecked) continue;
            scanned.items[kind] = bits.items[kind];
            scanned.windows[kind] = bits.windows[kind];
        }
        return scanned;
    }

    // Whether two lessons may share a resource or a student, as
    // CollisionIndex::may_meet could find it one way or the other.
    bool may_meet(ScanLesson& a, ScanLesson& b) {
        if (a.codes_may_meet(b)) return true;
        if (session_.view.student_collisions_unchecked) return false;
        number_students(a);
        number_students(b);
        if (a.any_students || b.any_students) return true;
        const StudentBits& of_a = student_bits_[static_cast<std::size_t>(a.students)];
        const StudentBits& of_b = student_bits_[static_cast<std::size_t>(b.students)];
        for (int w = 0; w < student_words; ++w)
            if ((of_a[w] & of_b[w]) != 0) return true;
        return false;
    }

private:
    static constexpr int student_words = 10;
    using StudentBits = std::array<uint64_t, student_words>;

    void number_students(ScanLesson& scanned) {
        if (scanned.students >= 0) return;
        scanned.students = static_cast<int>(student_bits_.size());
        StudentBits& bits = student_bits_.emplace_back();
        scanned.any_students = !index_.students_known(scanned.lesson);
        for (const uint64_t key : index_.students(scanned.lesson)) {
            const int number = number_of(key);
            if (number >= student_words * 64) {
                scanned.any_students = true;
                break;
            }
            bits[static_cast<std::size_t>(number / 64)] |= uint64_t{1} << (number % 64);
        }
    }

    // The key's number, a new key taking the next; past the numbers that
    // fit in the bits every key answers with that limit.
    int number_of(uint64_t key) {
        constexpr int limit = student_words * 64;
        if (numbered_ == limit) {
            for (std::size_t slot = slot_of(key); slots_[slot].number >= 0; slot = (slot + 1) & slot_mask)
                if (slots_[slot].key == key) return slots_[slot].number;
            return limit;
        }
        std::size_t slot = slot_of(key);
        for (; slots_[slot].number >= 0; slot = (slot + 1) & slot_mask)
            if (slots_[slot].key == key) return slots_[slot].number;
        slots_[slot] = {key, numbered_};
        return numbered_++;
    }

private:
    // An open-addressed table of the keys numbered, at most a third full.
    struct Slot {
        uint64_t key = 0;
        int number = -1;
    };
    static constexpr std::size_t slot_mask = 2047;
    static_assert(3 * student_words * 64 <= slot_mask + 1);
    static std::size_t slot_of(uint64_t key) { return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> 40) & slot_mask; }

    const Session& session_;
    const CollisionIndex& index_;
    // The bits of the students numbered so far, by lesson in the order numbered.
    std::vector<StudentBits> student_bits_;
    std::vector<Slot> slots_ = std::vector<Slot>(slot_mask + 1);
    int numbered_ = 0;
};

// The scan of one day when every lesson's students are known, so that the
// order of the tests shows nowhere: each lesson that is tested at all is tried
// against the blocks of the day, then the lessons that overlap it, nearest
// start first, until one stands in its way; pairs that cannot meet are
// passed over. The index holds each lesson's codes and students as collides
// reads them. untested marks the lessons never tested. The status word of
// a check of status_lesson, when it is placed on the day, is set as
// check_placement with flags 0 gives it: the first block in its way in
// lesson order, else the last lesson in its way.
void find_colliding_on_day(ScanShared& shared, WeekPairs& weeks, ScanLessons& scan_lesson,
                           const std::vector<PlacedLesson>& placed, const std::vector<uint8_t>& untested,
                           std::vector<bool>& colliding, int status_lesson, int16_t& status) {
    std::vector<ScanLesson> day;
    day.reserve(placed.size());
    // The times of the day's lessons side by side, for the walks by start,
    // which pass over many lessons to find the few that overlap.
    struct Span {
        double end;
        int start;
        bool block;
    };
    std::vector<Span> spans;
    spans.reserve(placed.size());
    std::vector<std::size_t> blocks;
    double longest = 0;
    double longest_block = 0;
    // Lessons come by start, not by row, so each one's bits in the index are
    // fetched a few lessons ahead, both cache lines that they may lie across.
    constexpr std::size_t ahead = 16;
    auto fetch = [&](int lesson) {
        const char* bits = reinterpret_cast<const char*>(&shared.index.bits(lesson));
        __builtin_prefetch(bits);
        __builtin_prefetch(bits + sizeof(CollisionIndex::Bits) - 1);
    };
    for (std::size_t k = 0; k < std::min(ahead, placed.size()); ++k) fetch(placed[k].lesson);
    for (std::size_t k = 0; k < placed.size(); ++k) {
        const PlacedLesson& p = placed[k];
        if (k + ahead < placed.size()) fetch(placed[k + ahead].lesson);
        day.push_back(scan_lesson(p));
        spans.push_back({p.end, p.start, day.back().block});
        if (day.back().block) {
            blocks.push_back(day.size() - 1);
            longest_block = std::max(longest_block, p.end - p.start);
        }
        longest = std::max(longest, p.end - p.start);
    }
    // The blocks come by start, as the lessons do: those that end before the
    // lesson tested starts (one unit more than the longest block before it,
    // since ends are not whole units) are passed for every lesson after it.
    auto stands_in_way_of = [&](std::size_t a, std::size_t b) {
        ScanLesson& own = day[a];
        if (b == a || !(spans[b].start < own.end && spans[b].end > own.start)) return false;
        ScanLesson& other = day[b];
        if (!own.block && !other.block && !scan_lesson.may_meet(own, other)) return false;
        return stands_in_way(shared, weeks, own.lesson, other.lesson);
    };
    std::size_t first_block = 0;
    for (std::size_t a = 0; a < day.size(); ++a) {
        ScanLesson& own = day[a];
        const int i = own.lesson;
        if (untested[i]) continue;
        auto in_way = [&](std::size_t b) { return stands_in_way_of(a, b); };
        const double earliest_block = own.start - longest_block - 1;
        while (first_block < blocks.size() && spans[blocks[first_block]].start < earliest_block) ++first_block;
        bool found = false;
        for (std::size_t k = first_block; !found && k < blocks.size() && spans[blocks[k]].start < own.end; ++k)
            found = in_way(blocks[k]);
        // The lessons that start later, then earlier; blocks were tested above.
        for (std::size_t b = a + 1; !found && b < spans.size() && spans[b].start < own.end; ++b)
            found = !spans[b].block && in_way(b);
        // One unit more than the longest lesson, since ends are not whole units.
        const double earliest = own.start - longest - 1;
        for (std::size_t b = a; !found && b-- > 0 && spans[b].start >= earliest;)
            found = !spans[b].block && in_way(b);
        if (found) colliding[i] = true;
    }
    for (std::size_t a = 0; a < day.size(); ++a) {
        if (day[a].lesson != status_lesson || untested[status_lesson]) continue;
        int first_blocking = 0;
        int last_colliding = 0;
        for (std::size_t b = 0; b < day.size() && spans[b].start < day[a].end; ++b) {
            if (!stands_in_way_of(a, b)) continue;
            const int j = day[b].lesson;
            if (day[a].block || day[b].block)
                first_blocking = first_blocking == 0 ? j : std::min(first_blocking, j);
            else
                last_colliding = std::max(last_colliding, j);
        }
        status = static_cast<int16_t>(first_blocking != 0 ? first_blocking : last_colliding);
    }
}

}  // namespace

CollisionScan scan_colliding_lessons(Session& session, int status_lesson) {
    const Timetable& t = session.timetable;
    CollisionScan scan;
    std::vector<bool>& colliding = scan.colliding;
    colliding.assign(static_cast<std::size_t>(std::max(0, int(t.lesson_count))) + 1, false);
    if (session.view.collision_check_disabled) return scan;
    const auto days = placed_by_day(t);
    ScanShared shared(session);
    if (shared.index.all_students_known()) {
        WeekPairs weeks(shared);
        std::vector<uint8_t> untested(colliding.size(), 0);
        for (int i = 1; i <= t.lesson_count; ++i)
            if (t.subject_no_collision_check[t.lesson_table[i][col_subject]] == 1) untested[i] = 1;
        ScanLessons scan_lessons(session, shared.index, t.lesson_count);
        const int status_of = status_lesson >= 1 && status_lesson <= t.lesson_count ? status_lesson : 0;
        for (const auto& [day, lessons] : days)
            find_colliding_on_day(shared, weeks, scan_lessons, lessons, untested, colliding, status_of,
                                  scan.status_word);
        return scan;
    }
    // A malformed group list gives its message as the students are first
    // worked out: lesson by lesson, in the order of the days and starts,
    // then as the given lesson is checked.
    for (const auto& [day, lessons] : days)
        for (const PlacedLesson& placed : lessons) colliding[placed.lesson] = collides(shared, lessons, placed.lesson);
    if (status_lesson > 0) scan.status_word = check_placement(session, status_lesson, 0).status_word;
    return scan;
}
