#include "overview/unplaced_order.h"

#include "model/staff_conditions.h"
#include "model/text_helpers.h"
#include "model/text_rules.h"
#include "overview/free_positions.h"
#include "session/session.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace {

// The number that the first code of a code list names; 0 for none.
int leading_code(const QString& codes) {
    if (const std::optional<int> number = file_code_number(codes)) return *number;
    return static_cast<int>(numeric_value(codes));
}

// The distinct staff members 1..max_staff of a code list.
std::vector<int> distinct_staff_members(const QString& codes) {
    std::vector<int> staff;
    for (qsizetype i = 0; i + 4 <= codes.size(); i += 4) {
        const int s = entity_code_index(codes.mid(i, 4));
        if (s >= 1 && s <= max_staff && std::find(staff.begin(), staff.end(), s) == staff.end()) staff.push_back(s);
    }
    return staff;
}

// Order 2: how many other lessons with classes share a staff member with
// each unplaced lesson that has classes.
void count_possible_collisions(const Timetable& t, std::vector<int16_t>& keys) {
    for (int lesson = 1; lesson <= t.lesson_count; ++lesson)
        if (t.lesson_table[lesson][col_day] == 0 && leading_code(t.lesson_classes[lesson]) > 0)
            keys[lesson] = possible_collisions_key(t, lesson);
}

// Order 3: how far each staff member's lessons are placed ahead of the share
// placed over the whole timetable, or, in a cross timetable, ahead of their
// share of the day shown; the figure of a lesson is that of its staff member
// furthest behind. Lessons count when they have classes and staff, weighted
// by their number of classes.
std::vector<int16_t> staff_placement_figures(const Session& session, std::vector<int16_t>& keys) {
    const Timetable& t = session.timetable;
    const Settings& settings = session.settings;
    const int day = session.view.current_day;
    const bool cross = session.view.view_kind == view_cross;
    std::vector<int16_t> figures(keys.size(), 0);

    double C = 0, P = 0, D = 0;
    std::array<double, max_staff + 1> T{}, Ps{}, Ds{};
    auto counted = [&](int lesson) {
        return leading_code(t.lesson_classes[lesson]) > 0 && leading_code(t.lesson_staff[lesson]) > 0;
    };
    for (int lesson = 1; lesson <= t.lesson_count; ++lesson) {
        if (!counted(lesson)) continue;
        const int placed_day = t.lesson_table[lesson][col_day];
        const double weight = round_half_even(t.lesson_classes[lesson].size() / 4.0);
        const bool on_day = cross && placed_day == day;
        C += weight;
        if (placed_day > 0) P += weight;
        if (on_day) D += weight;
        for (const int s : distinct_staff_members(t.lesson_staff[lesson])) {
            T[s] += 1;
            if (placed_day > 0) Ps[s] += 1;
            if (on_day) Ds[s] += 1;
        }
    }
    if (C < 1) return figures;

    const int days = settings.days_per_week;
    std::array<double, max_staff + 1> F{};
    for (int s = 1; s <= max_staff; ++s) {
        if (!cross) {
            F[s] = Ps[s] - T[s] * P / C;
            continue;
        }
        const QString& stored = t.staff_conditions[s];
        const QString& code = stored.isEmpty() ? no_staff_conditions : stored;
        const QStringView pair = QStringView(code).mid(2 * (day - 1), 2);
        const auto H = static_cast<double>(code.left(2 * days).count(u'1'));
        if (pair == u"00" || H == 0) continue;
        const double f = pair == u"11" ? 1 : 2;
        F[s] = Ds[s] - (2 * T[s] / (f * H)) * (days * D / C);
    }
    for (int lesson = 1; lesson <= t.lesson_count; ++lesson) {
        if (!counted(lesson)) continue;
        double m = 200;
        for (const int s : distinct_staff_members(t.lesson_staff[lesson])) m = std::min(m, F[s]);
        figures[lesson] = to_int16(m);
        keys[lesson] = to_int16(-10 * m);
    }
    return figures;
}

// Sorts the numbers ascending, a byte at a time from the lowest; a byte that
// all numbers share costs no pass, and the bytes above the highest that any
// number sets are not counted.
void sort_numbers(std::vector<uint64_t>& numbers) {
    if (numbers.size() < 2) return;
    uint64_t any = 0;
    for (const uint64_t number : numbers) any |= number;
    std::size_t bytes = 0;
    while (bytes < 8 && any >> (8 * bytes) != 0) ++bytes;
    std::array<std::array<uint32_t, 256>, 8> counts{};
    for (const uint64_t number : numbers)
        for (std::size_t byte = 0; byte < bytes; ++byte) ++counts[byte][(number >> (8 * byte)) & 0xFF];
    std::vector<uint64_t> sorted(numbers.size());
    for (std::size_t byte = 0; byte < bytes; ++byte) {
        std::array<uint32_t, 256>& places = counts[byte];
        const unsigned shift = 8 * static_cast<unsigned>(byte);
        if (places[(numbers.front() >> shift) & 0xFF] == numbers.size()) continue;
        uint32_t next = 0;
        for (uint32_t& place : places) next += std::exchange(place, next);
        for (const uint64_t number : numbers) sorted[places[(number >> shift) & 0xFF]++] = number;
        numbers.swap(sorted);
    }
}

}  // namespace

QString unplaced_sort_word(int order, bool staff_only) {
    switch (order) {
    case sort_by_subject: return staff_only ? QStringLiteral("Sort: verksamhet") : QStringLiteral("Sort: ämne");
    case sort_by_staff_count: return QStringLiteral("Sort: antal personal");
    case sort_by_collisions: return QStringLiteral("Sort: kollisioner");
    case sort_by_staff_placement: return QStringLiteral("Sort: pers. utläggning");
    case sort_by_free_positions: return QStringLiteral("Sort: möjliga positioner");
    default: return {};
    }
}

std::vector<int16_t> compute_unplaced_sort_keys(Session& session, int order) {
    const Timetable& t = session.timetable;
    std::vector<int16_t>& keys = session.overview_list.unplaced_sort_keys;
    switch (order) {
    case sort_by_subject: std::fill(keys.begin() + 1, keys.begin() + t.lesson_count + 1, int16_t{1}); break;
    case sort_by_staff_count:
        for (int lesson = 1; lesson <= t.lesson_count; ++lesson)
            keys[lesson] = static_cast<int16_t>(t.lesson_staff[lesson].size());
        break;
    case sort_by_collisions: count_possible_collisions(t, keys); break;
    case sort_by_staff_placement: return staff_placement_figures(session, keys);
    default: break;
    }
    return std::vector<int16_t>(keys.size(), 0);
}

int16_t possible_collisions_key(const Timetable& t, int lesson) {
    if (t.lesson_table[lesson][col_day] != 0 || leading_code(t.lesson_classes[lesson]) <= 0) return 0;
    int count = 0;
    for (int other = 1; other <= t.lesson_count; ++other)
        if (other != lesson && leading_code(t.lesson_classes[other]) > 0 &&
            has_common_code(t.lesson_staff[other], t.lesson_staff[lesson]))
            ++count;
    return static_cast<int16_t>(count);
}

int16_t free_position_key(Session& session, int lesson, int32_t& checks) {
    const Timetable& t = session.timetable;
    const int subject = t.lesson_table[lesson][col_subject];
    if (subject < 1 || t.subject_no_collision_check[subject] == 1 || t.subject_kinds[subject] == -1 ||
        leading_code(t.lesson_classes[lesson]) <= 0)
        return 0;
    return static_cast<int16_t>(6 - free_positions_of_lesson(session, lesson, checks));
}

double listed_order_value(const Session& session, int lesson, int order) {
    const Timetable& t = session.timetable;
    const std::vector<int16_t>& keys = session.overview_list.unplaced_sort_keys;
    const LessonRow& row = t.lesson_table[lesson];
    switch (order) {
    case sort_by_staff_count:
    case sort_by_collisions: return -keys[lesson];
    case sort_by_staff_placement:
    case sort_by_free_positions: return -(keys[lesson] * 100.0 + t.lesson_staff[lesson].size());
    default:
        // A code's number (up to 999) and the day stay below one subject's step,
        // so that staff member 200 of staff-only mode sorts within its subject.
        return row[col_subject] * 10000.0 +
               leading_code(session.settings.staff_only_mode != 0 ? t.lesson_staff[lesson] : t.lesson_classes[lesson]) *
                   10.0 +
               row[col_day];
    }
}

void order_listed_lessons(const Session& session, std::vector<int>& lessons, int order) {
    // Every order's value is a whole number well inside 2^46, so a value and
    // the lesson's place in the given list pack into one number whose order
    // is the stable order by value; a value that does not fit (none today)
    // is ordered by the general stable sort.
    constexpr double limit = 70368744177664.0;  // 2^46
    const std::size_t count = lessons.size();
    std::vector<uint64_t> packed(count);
    bool packs = count <= 0xFFFF;
    int64_t least = 0;
    for (std::size_t i = 0; packs && i < count; ++i) {
        const double value = listed_order_value(session, lessons[i], order);
        packs = value > -limit && value < limit && value == std::trunc(value);
        if (!packs) break;
        const auto whole = static_cast<int64_t>(value);
        least = i == 0 ? whole : std::min(least, whole);
        packed[i] = static_cast<uint64_t>(whole);
    }
    if (packs) {
        // Measured from the least value, so that high bytes the values share stay zero.
        for (std::size_t i = 0; i < count; ++i) packed[i] = (packed[i] - static_cast<uint64_t>(least)) << 16 | i;
        sort_numbers(packed);
        std::vector<int> given(lessons);
        for (std::size_t k = 0; k < count; ++k) lessons[k] = given[packed[k] & 0xFFFF];
        return;
    }
    std::vector<std::pair<double, int>> ordered;
    ordered.reserve(count);
    for (const int lesson : lessons) ordered.emplace_back(listed_order_value(session, lesson, order), lesson);
    std::stable_sort(ordered.begin(), ordered.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t i = 0; i < ordered.size(); ++i) lessons[i] = ordered[i].second;
}
