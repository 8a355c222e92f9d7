#include "overview/auto_place_tables.h"

#include "model/collision_index.h"
#include "model/option_arrays.h"
#include "model/text_helpers.h"
#include "model/text_rules.h"
#include "overview/free_positions.h"
#include "placement_rules/collision_check.h"
#include "session/session.h"

#include <algorithm>
#include <numeric>
#include <optional>

namespace {

constexpr std::size_t most_critical_lessons = 50;
constexpr int most_critical_places = 4;
constexpr int default_lunch_point = 133;  // 11.00
// The entities and slots of the occupancy tables.
constexpr int last_class = 100;
constexpr int last_staff = 200;
constexpr int day_slots = 290;

// A subject whose lessons the collision check tests and that is not working time.
bool tested(const Timetable& t, int subject) {
    return subject >= 0 && subject <= block_subject && t.subject_no_collision_check[subject] == 0 &&
           t.subject_kinds[subject] != -1;
}

// numeric_value(text) > 0, where a code list's first three digits are read at once.
bool positive_number(const QString& text) {
    auto digit = [&](qsizetype i) { return text[i] >= u'0' && text[i] <= u'9'; };
    if (text.size() >= 4 && digit(0) && digit(1) && digit(2) && !digit(3) && text[3] != u'.')
        return text[0] != u'0' || text[1] != u'0' || text[2] != u'0';
    return numeric_value(text) > 0;
}

DayMask bit(int day) { return static_cast<DayMask>(1u << day); }

// Counts the placed lessons per weekday for the balances, and records the
// unplaced lessons with few free places.
struct DayCounter {
    std::array<int, last_weekday + 1> class_count{};
    std::array<int, last_weekday + 1> staff_count{};
    int class_total = 0;
    int staff_total = 0;

    void add(int day, bool shares_class, bool shares_staff) {
        if (day < first_weekday || day > last_weekday) return;
        if (shares_class) {
            ++class_count[day];
            ++class_total;
        }
        if (shares_staff) {
            ++staff_count[day];
            ++staff_total;
        }
    }

    void set_balances(AutoPlaceTables& tables) const {
        for (int d = first_weekday; d <= last_weekday; ++d) {
            tables.class_balance[d] = class_total - 5 * class_count[d];
            tables.staff_balance[d] = staff_total - 5 * staff_count[d];
        }
    }
};

void record_if_critical(Session& session, AutoPlaceTables& tables, int lesson, int32_t& checks) {
    const int count = free_positions_of_lesson(session, lesson, checks);
    if (count < 1 || count > most_critical_places) return;
    CriticalLesson critical{lesson, count, {}};
    for (int j = 1; j <= count; ++j) critical.positions[j] = session.free_positions[j];
    tables.critical.push_back(critical);
}

// A SharesText answered from the lessons marked for its codes. With
// placed_marks the marks are those of SharesText::mark_placed and tell
// the lessons whose codes are not whole themselves; else those of
// mark_sharing, where a lesson of whole codes is marked exactly when one of
// them stands in the text and the others are asked of the text.
class ByMarks {
public:
    ByMarks(const SharesText& test, const std::vector<int8_t>& marks, bool placed_marks)
        : test_(test), marks_(marks), placed_marks_(placed_marks) {}
    bool operator()(const QString& lesson_codes, int lesson) const {
        const int8_t mark = marks_[static_cast<std::size_t>(lesson)];
        if (placed_marks_) return test_.placed(lesson_codes, mark);
        if (test_.irregular(lesson)) return test_.by_text(lesson_codes);
        return mark != 0;
    }

private:
    const SharesText& test_;
    const std::vector<int8_t>& marks_;
    bool placed_marks_;
};

}  // namespace

SharesText::SharesText(const CollisionIndex& index, CollisionIndex::Kind kind, const QString& text)
    : index_(index), kind_(kind), text_(text), codes_(CollisionIndex::read_codes(text, kind, false)) {}

bool SharesText::operator()(const QString& lesson_codes, int lesson) const {
    if (const std::optional<bool> known = CollisionIndex::common_code(index_.codes(lesson, kind_), codes_))
        return *known;
    return has_common_code(lesson_codes, text_);
}

bool SharesText::by_text(const QString& lesson_codes) const { return has_common_code(lesson_codes, text_); }

// The index's bits of a lesson's items have bit 63 set exactly for codes that are not whole items.
bool SharesText::irregular(int lesson) const { return (index_.bits(lesson).items[kind_] >> 63) != 0; }

void SharesText::mark_placed(int8_t sure, int8_t unsure, std::vector<int8_t>& marks, std::vector<int>& newly) {
    sure_ = sure;
    unsure_ = unsure;
    const std::vector<uint8_t> every_window(codes_.windows.size(), 1);
    index_.mark_sharing_placed(kind_, codes_, every_window, sure, unsure, marks, newly);
}

Occupancy::Occupancy(int last_entity)
    : entities_(last_entity + 1), flags_(static_cast<std::size_t>(entities_) * (last_day + 1) * words_per_day, 0) {}

std::size_t Occupancy::word_of(int entity, int day, int slot) {
    return (static_cast<std::size_t>(entity) * (last_day + 1) + day) * words_per_day + static_cast<std::size_t>(slot) / 64;
}

void Occupancy::flag(int entity, int day, int slot) {
    if (entity < 0 || entity >= entities_ || day < 0 || day > last_day || slot < 0 || slot >= slot_count) return;
    flags_[word_of(entity, day, slot)] |= uint64_t{1} << (slot % 64);
}

void Occupancy::flag(int entity, int day, int first, int last) {
    if (entity < 0 || entity >= entities_ || day < 0 || day > last_day) return;
    first = std::max(first, 0);
    last = std::min(last, slot_count - 1);
    for (int slot = first; slot <= last;) {
        // The slots from this one to the end of its word or the last one.
        const int end = std::min(last, slot | 63);
        const int count = end - slot + 1;
        const uint64_t bits = count == 64 ? ~uint64_t{0} : ((uint64_t{1} << count) - 1) << (slot % 64);
        flags_[word_of(entity, day, slot)] |= bits;
        slot = end + 1;
    }
}

void Occupancy::clear(int entity, int day, int slot) {
    if (entity < 0 || entity >= entities_ || day < 0 || day > last_day || slot < 0 || slot >= slot_count) return;
    flags_[word_of(entity, day, slot)] &= ~(uint64_t{1} << (slot % 64));
}

bool Occupancy::flagged(int entity, int day, int slot) const {
    if (entity < 0 || entity >= entities_ || day < 0 || day > last_day || slot < 0 || slot >= slot_count) return false;
    return (flags_[word_of(entity, day, slot)] >> (slot % 64) & 1) != 0;
}

PlacementOccupancy::Held PlacementOccupancy::held_by(const Session& session, int lesson) const {
    const Timetable& t = session.timetable;
    const LessonRow& row = t.lesson_table[lesson];
    Held held;
    const int day = row[col_day];
    if (day < 1 || day > last_day || !tested(t, row[col_subject])) return held;
    const int first = std::max<int>(row[col_start], earliest_);
    const int last = std::min<int>(to_int(row[col_start] + row[col_length] / 5.0 - 1), latest_ - 1);
    if (first > last) return held;
    held.day = day;
    held.first = first;
    held.last = last;
    code_numbers(t.lesson_classes[lesson], held.classes);
    code_numbers(t.lesson_staff[lesson], held.staff);
    return held;
}

void PlacementOccupancy::enter(const Held& held, int sign) {
    if (held.day == 0) return;
    auto count = [&](std::vector<uint16_t>& counts, Occupancy& flags, int last_entity, const std::vector<int>& entities) {
        for (const int entity : entities) {
            if (entity < 0 || entity > last_entity) continue;
            const int first = std::max(held.first, 0);
            const int last = std::min(held.last, day_slots - 1);
            for (int slot = first; slot <= last; ++slot) {
                uint16_t& n = counts[(static_cast<std::size_t>(entity) * (last_day + 1) + held.day) * day_slots + slot];
                if (sign > 0 && n++ == 0) flags.flag(entity, held.day, slot);
                if (sign < 0 && --n == 0) flags.clear(entity, held.day, slot);
            }
        }
    };
    count(class_counts_, class_flags_, last_class, held.classes);
    count(staff_counts_, staff_flags_, last_staff, held.staff);
}

void PlacementOccupancy::start_afresh(const Session& session) {
    const Timetable& t = session.timetable;
    class_counts_.assign(static_cast<std::size_t>(last_class + 1) * (last_day + 1) * day_slots, 0);
    staff_counts_.assign(static_cast<std::size_t>(last_staff + 1) * (last_day + 1) * day_slots, 0);
    class_flags_ = Occupancy(last_class);
    staff_flags_ = Occupancy(last_staff);
    held_.assign(static_cast<std::size_t>(max_lessons) + 1, Held{});
    countable_.assign(held_.size(), 0);
    for (int lesson = 1; lesson <= t.lesson_count; ++lesson) {
        held_[lesson] = held_by(session, lesson);
        enter(held_[lesson], 1);
        set_countable(t, lesson);
    }
}

void PlacementOccupancy::set_countable(const Timetable& t, int lesson) {
    countable_[static_cast<std::size_t>(lesson)] =
        tested(t, t.lesson_table[lesson][col_subject]) && positive_number(t.lesson_classes[lesson]) ? 1 : 0;
}

void PlacementOccupancy::update(const Session& session, const CollisionIndex& index) {
    const Timetable& t = session.timetable;
    const auto& a = session.settings.auto_conditions;
    std::vector<int8_t> tested_now(block_subject + 1);
    for (int subject = 0; subject <= block_subject; ++subject) tested_now[subject] = tested(t, subject) ? 1 : 0;
    const bool same_basis = index_ == &index && !index.held() && generation_ >= index.floor() &&
                            lesson_count_ == t.lesson_count && earliest_ == a[auto_earliest_start] &&
                            latest_ == a[auto_latest_end] && tested_ == tested_now;
    earliest_ = a[auto_earliest_start];
    latest_ = a[auto_latest_end];
    lesson_count_ = t.lesson_count;
    tested_ = std::move(tested_now);
    if (!same_basis) {
        start_afresh(session);
    } else {
        // The log runs in the order of the generations: the newest last.
        std::vector<int> changed;
        const auto& log = index.changes();
        for (auto change = log.rbegin(); change != log.rend() && change->generation > generation_; ++change)
            if (change->lesson >= 1 && change->lesson <= t.lesson_count) changed.push_back(change->lesson);
        std::sort(changed.begin(), changed.end());
        changed.erase(std::unique(changed.begin(), changed.end()), changed.end());
        for (const int lesson : changed) {
            enter(held_[lesson], -1);
            held_[lesson] = held_by(session, lesson);
            enter(held_[lesson], 1);
            set_countable(t, lesson);
        }
    }
    // A held index may lag the table: the next update starts afresh too.
    index_ = index.held() ? nullptr : &index;
    generation_ = index.generation();
}

const PlacementOccupancy& placement_occupancy(const Session& session, CollisionIndex& index) {
    if (!index.follower) index.follower = std::make_shared<PlacementOccupancy>();
    auto& occupancy = *std::static_pointer_cast<PlacementOccupancy>(index.follower);
    occupancy.update(session, index);
    return occupancy;
}

std::vector<int> code_numbers(const QString& codes) {
    std::vector<int> numbers;
    code_numbers(codes, numbers);
    return numbers;
}

void code_numbers(const QString& codes, std::vector<int>& numbers) {
    numbers.clear();
    const QChar* text = codes.constData();
    auto digit = [](QChar c) { return c >= u'0' && c <= u'9'; };
    for (qsizetype i = 0; i + 4 <= codes.size(); i += 4) {
        // Three digits read at once; anything else as a number text.
        const QChar* code = text + i;
        if (digit(code[0]) && digit(code[1]) && digit(code[2]))
            numbers.push_back((code[0].unicode() - u'0') * 100 + (code[1].unicode() - u'0') * 10 +
                              (code[2].unicode() - u'0'));
        else
            numbers.push_back(static_cast<int>(numeric_value(QStringView(codes).mid(i, 3))));
    }
}

std::array<bool, 501> subject_set_of(const Session& session, const QString& subjects_text) {
    std::array<bool, 501> in_set{};
    const QString text = upper_case(subjects_text);
    const auto& designations = session.timetable.subject_designations;
    // A blank-framed designation stands in the text exactly when it equals
    // the text between two of the text's blanks; with few blanks those
    // parts are compared character by character, without making texts.
    std::vector<qsizetype> blanks;
    for (qsizetype i = 0; i < text.size(); ++i)
        if (text[i] == u' ') blanks.push_back(i);
    constexpr std::size_t most_blanks = 12;
    if (blanks.size() > most_blanks) {
        for (int subject = 1; subject <= block_subject; ++subject)
            in_set[subject] = !designations[subject].isEmpty() &&
                              text.contains(u' ' + upper_case(designations[subject]) + u' ');
        return in_set;
    }
    std::vector<QStringView> framed;
    for (std::size_t a = 0; a < blanks.size(); ++a)
        for (std::size_t b = a + 1; b < blanks.size(); ++b)
            framed.push_back(QStringView(text).mid(blanks[a] + 1, blanks[b] - blanks[a] - 1));
    // ASCII letters are raised here, as upper_case raises them, without its
    // table; of the others the last one raised is kept, since designations
    // often begin alike.
    QChar last_other{u'a'};
    QChar last_raised{u'A'};
    auto upper = [&](QChar c) {
        const char16_t u = c.unicode();
        if (u < 128) return QChar(u >= u'a' && u <= u'z' ? u - 32 : u);
        if (c != last_other) {
            last_other = c;
            last_raised = upper_case(c);
        }
        return last_raised;
    };
    // Compared from the end, since designations often begin alike.
    auto equals_upper = [&](QStringView part, const QString& designation) {
        if (part.size() != designation.size()) return false;
        for (qsizetype k = part.size() - 1; k >= 0; --k)
            if (part[k] != upper(designation[k])) return false;
        return true;
    };
    for (int subject = 1; subject <= block_subject; ++subject) {
        const QString& designation = designations[subject];
        if (designation.isEmpty()) continue;
        for (const QStringView part : framed)
            if (equals_upper(part, designation)) {
                in_set[subject] = true;
                break;
            }
    }
    return in_set;
}

void fill_tables(Session& session, CollisionIndex& index, AutoPlaceTables& tables,
                 const std::vector<ChosenLesson>& chosen, const QString& classes_text, const QString& staff_text,
                 int32_t& checks) {
    const Timetable& t = session.timetable;
    const auto& a = session.settings.auto_conditions;
    // At most a few lessons are chosen: they are looked for rather than marked in a table of every lesson.
    auto is_chosen = [&](int l) {
        return std::any_of(chosen.begin(), chosen.end(), [l](const ChosenLesson& c) { return c.lesson == l; });
    };
    const bool leave_out_divided = a[auto_leave_out_divided] == 1;
    const bool advanced = a[auto_advanced_search] == 1;

    DayCounter counter;
    // The free-position searches of the critical lessons move only the lesson they try.
    std::optional<CollisionIndex::Hold> hold;
    if (advanced) hold.emplace(index);
    // Only the lessons that the index finds may share a class or staff
    // member with the texts are counted or mark a day; the others share
    // none. Without the advanced search, which looks at every unplaced
    // lesson, only those are visited, and of them only the placed ones when
    // the index knows the days: an unplaced lesson marks day 0 alone, which
    // no test reads. What is visited adds up in any order.
    std::vector<int8_t> class_marks(static_cast<std::size_t>(max_lessons) + 1, 0);
    std::vector<int8_t> staff_marks(class_marks.size(), 0);
    std::vector<int> sharing;
    std::vector<int> staff_sharing;
    SharesText class_test(index, CollisionIndex::classes, classes_text);
    SharesText staff_test(index, CollisionIndex::staff, staff_text);
    // Only placed lessons are visited then: their marks answer the tests.
    const bool placed_marks = !advanced && tables.index_days_in_step;
    if (placed_marks) {
        class_test.mark_placed(1, 2, class_marks, sharing);
        staff_test.mark_placed(1, 2, staff_marks, staff_sharing);
    } else {
        index.mark_sharing(CollisionIndex::classes, class_test.codes(), class_marks, &sharing);
        index.mark_sharing(CollisionIndex::staff, staff_test.codes(), staff_marks, &staff_sharing);
    }
    for (const int l : staff_sharing)
        if (class_marks[l] == 0) sharing.push_back(l);
    const ByMarks shares_class(class_test, class_marks, placed_marks);
    const ByMarks shares_staff(staff_test, staff_marks, placed_marks);
    const PlacementOccupancy& occupancy = index.follower ? *std::static_pointer_cast<PlacementOccupancy>(index.follower)
                                                         : placement_occupancy(session, index);
    // The advanced search visits every lesson in order, which is the order of its critical lessons.
    if (advanced) {
        sharing.resize(static_cast<std::size_t>(std::max<int>(t.lesson_count, 0)));
        std::iota(sharing.begin(), sharing.end(), 1);
    }
    for (const int l : sharing) {
        if (l > t.lesson_count) continue;
        const LessonRow& row = t.lesson_table[l];
        const int day = row[col_day];
        const int subject = row[col_subject];
        if (day < 0 || day > last_day || subject < 0 || subject > block_subject) continue;
        if (tables.in_subject_set[subject] && shares_class(t.lesson_classes[l], l) &&
            !(leave_out_divided && row[col_group_code] != 0)) {
            tables.existing_days |= bit(day);
            tables.subject_days[subject] |= bit(day);
        }
        // A tested subject and a class number above 0, as the occupancy read them.
        if (is_chosen(l) || !occupancy.countable(l)) continue;
        const bool counted = day > 0 ? class_marks[l] != 0 || staff_marks[l] != 0
                                     : advanced && tables.critical.size() < most_critical_lessons;
        if (!counted) continue;
        if (day > 0)
            counter.add(day, shares_class(t.lesson_classes[l], l), shares_staff(t.lesson_staff[l], l));
        else if (advanced && tables.critical.size() < most_critical_lessons)
            record_if_critical(session, tables, l, checks);
    }
    counter.set_balances(tables);
    tables.class_occupancy = &occupancy.classes();
    tables.staff_occupancy = &occupancy.staff();
    tables.index = &index;
}

void set_first_starts(const Session& session, const CollisionIndex& index, bool index_days_in_step,
                      std::vector<ChosenLesson>& chosen) {
    const Timetable& t = session.timetable;
    const Settings& s = session.settings;
    const auto& a = s.auto_conditions;
    int lunch_point = a[auto_class_lunch_start];
    if (s.lunch_start > 0 && s.lunch_start < lunch_point) lunch_point = s.lunch_start;
    if (lunch_point == 0) lunch_point = default_lunch_point;
    const int least_break = a[auto_least_break];

    std::vector<int8_t> related(static_cast<std::size_t>(max_lessons) + 1);
    std::vector<int> found;
    for (ChosenLesson& c : chosen) {
        // Only the lessons that the index finds may share a code with the
        // lesson are related, and only placed ones count (the index's placed
        // lessons when it knows the days); they are visited in lesson order.
        for (const int l : found) related[static_cast<std::size_t>(l)] = 0;
        found.clear();
        SharesText class_test(index, CollisionIndex::classes, t.lesson_classes[c.lesson]);
        SharesText staff_test(index, CollisionIndex::staff, t.lesson_staff[c.lesson]);
        SharesText room_test(index, CollisionIndex::rooms, t.lesson_rooms[c.lesson]);
        if (index_days_in_step) {
            // Each kind's bits in the one mark, which answers the tests.
            class_test.mark_placed(1, 2, related, found);
            staff_test.mark_placed(4, 8, related, found);
            room_test.mark_placed(16, 32, related, found);
        } else {
            for (const SharesText* test : {&class_test, &staff_test, &room_test})
                index.mark_sharing(test->kind(), test->codes(), related, &found);
        }
        auto shares = [&](int l) {
            if (index_days_in_step) {
                const int8_t mark = related[static_cast<std::size_t>(l)];
                return class_test.placed(t.lesson_classes[l], mark) || staff_test.placed(t.lesson_staff[l], mark) ||
                       room_test.placed(t.lesson_rooms[l], mark);
            }
            return class_test(t.lesson_classes[l], l) || staff_test(t.lesson_staff[l], l) ||
                   room_test(t.lesson_rooms[l], l);
        };
        // The earliest start of each day is the least of those found in any
        // order, but a start of 0 counts as none found, so that the lessons
        // after it decide: only then does lesson order count.
        if (std::any_of(found.begin(), found.end(), [&](int l) {
                return l <= t.lesson_count && t.lesson_table[l][col_start] == 0;
            }))
            std::sort(found.begin(), found.end());
        std::array<int, last_weekday + 1> earliest{};
        for (const int l : found) {
            if (l > t.lesson_count) continue;
            const LessonRow& row = t.lesson_table[l];
            const int day = row[col_day];
            if (day < first_weekday || day > last_weekday) continue;
            if (earliest[day] != 0 && earliest[day] <= row[col_start]) continue;
            if (tested(t, row[col_subject]) && shares(l)) earliest[day] = row[col_start];
        }
        const double length_slots = t.lesson_table[c.lesson][col_length] / 5.0;
        for (int d = first_weekday; d <= last_weekday; ++d) {
            int first = earliest[d] != 0 ? earliest[d] : a[auto_earliest_start];
            if (first > lunch_point) first = lunch_point + least_break;
            c.first_start[d] = std::max<int>(to_int(first - length_slots - least_break), a[auto_earliest_start]);
        }
    }
}
