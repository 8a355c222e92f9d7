#include "model/collision_index.h"

#include "model/changed_items.h"
#include "model/lessons.h"
#include "model/students.h"
#include "model/text_holds.h"
#include "model/text_rules.h"
#include "model/week_calendar.h"
#include "model/week_spec.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <numeric>
#include <utility>

namespace {

// Above this many changed lessons the days are sorted afresh and caches
// built on the index start over.
constexpr int many_changes = 256;
// The change log is dropped once it holds this many entries.
constexpr std::size_t log_limit = 4 * max_lessons;

uint64_t pack(QStringView four) {
    uint64_t value = 0;
    for (int k = 0; k < 4; ++k) value |= uint64_t{four[k].unicode()} << (16 * k);
    return value;
}

// One of the bits 0..62 by a hash of the item; bit 63 marks what may meet anything.
uint64_t bit_of(uint64_t item) { return uint64_t{1} << (((item * 0x9E3779B97F4A7C15ULL) >> 32) % 63); }
constexpr uint64_t any_bit = uint64_t{1} << 63;

uint64_t bits_of(const std::vector<uint64_t>& items) {
    uint64_t bits = 0;
    for (const uint64_t item : items) bits |= bit_of(item);
    return bits;
}

int code_number(QStringView text) { return static_cast<int>(std::clamp(numeric_value(text), -1e6, 1e6)); }

bool digit(QChar c) { return c >= u'0' && c <= u'9'; }

// code_number of the three and of the four characters at a position, the
// common form of three digits and a letter or digit worked out directly.
std::pair<int, int> code_numbers(QStringView text, qsizetype at) {
    const QChar a = text[at], b = text[at + 1], c = text[at + 2];
    if (digit(a) && digit(b) && digit(c)) {
        const int three = (a.unicode() - u'0') * 100 + (b.unicode() - u'0') * 10 + (c.unicode() - u'0');
        if (at + 3 >= text.size()) return {three, three};
        // A fourth character that is not a digit ends the number ("005X",
        // "005."): nothing after a point is within the four.
        const QChar d = text[at + 3];
        return {three, digit(d) ? three * 10 + (d.unicode() - u'0') : three};
    }
    // mid() keeps to the text: where only three characters are left, both read the same.
    return {code_number(text.mid(at, 3)), code_number(text.mid(at, 4))};
}

std::array<int16_t, 5> watched_row(const LessonRow& row) {
    return {row[col_subject], row[col_length], row[col_day], row[col_start], row[col_group_code]};
}

// Texts of equal characters, compared as bytes: equal texts have equal UTF-16 units.
bool equal_characters(const QString& now, const QString& kept) {
    return now.size() == kept.size() &&
           std::memcmp(now.constData(), kept.constData(), static_cast<std::size_t>(now.size()) * sizeof(QChar)) == 0;
}

// Equal texts, compared by their characters; an equal one is kept shared,
// so that the next refresh finds it equal by its storage alone.
bool equal_text(const QString& now, QString& kept) {
    if (!equal_characters(now, kept)) return false;
    kept = now;
    return true;
}

// Equal texts; a text still shared with the copy the index kept is equal
// without comparing its characters.
inline bool same(const QString& now, QString& kept) { return shares_storage(now, kept) || equal_text(now, kept); }

// same, with the copy of an equal text kept through holds.
bool same(const QString& now, QString& kept, TextHolds& holds) {
    if (shares_storage(now, kept)) return true;
    if (!equal_characters(now, kept)) return false;
    keep_copy(now, kept, holds);
    return true;
}

bool no_codes(QStringView text) { return text.isEmpty() || text == QLatin1String("000X"); }

}  // namespace

// Numbers are read for the kinds that the lunch checks compare by number.
CollisionIndex::Codes CollisionIndex::read_codes(const QString& text, Kind kind, bool with_numbers) {
    Codes codes;
    read_codes_into(text, kind, with_numbers, codes);
    return codes;
}

namespace {

// Whether the text is one or more codes of the files' form, three digits and
// "X" each, as the lesson file's reader makes them.
bool plain_codes(const QString& text) {
    if (text.isEmpty() || text.size() % 4 != 0) return false;
    const QChar* c = text.constData();
    for (qsizetype i = 0; i < text.size(); i += 4)
        if (!digit(c[i]) || !digit(c[i + 1]) || !digit(c[i + 2]) || c[i + 3] != u'X') return false;
    return true;
}

}  // namespace

void CollisionIndex::read_codes_into(const QString& text, Kind kind, bool with_numbers, Codes& codes) {
    const bool numbers = with_numbers && kind != rooms;
    codes.items.clear();
    codes.windows.clear();
    codes.numbers.clear();
    codes.irregular = false;
    codes.item_bits = 0;
    codes.window_bits = 0;
    if (plain_codes(text)) {
        read_plain_codes(text, numbers, codes);
        return;
    }
    const QStringView trimmed = trim_blanks_view(text);
    // Each list gets its whole storage at once: a new index reads thousands of lessons.
    if (numbers) {
        codes.numbers.reserve(static_cast<std::size_t>(text.size() / 4 + 1) * 4);
        for (const QStringView form : {QStringView(text), trimmed})
            for (qsizetype i = 0; i + 3 <= form.size(); i += 4) {
                const auto [three, four] = code_numbers(form, i);
                codes.numbers.push_back(four);
                codes.numbers.push_back(three);
            }
        std::sort(codes.numbers.begin(), codes.numbers.end());
    }
    codes.none = no_codes(text);
    if (codes.none) return;
    codes.windows.reserve(static_cast<std::size_t>(std::max<qsizetype>(text.size() - 3, 0)));
    for (qsizetype i = 0; i + 4 <= text.size(); ++i) codes.windows.push_back(pack(QStringView(text).mid(i, 4)));
    std::sort(codes.windows.begin(), codes.windows.end());
    if (!no_codes(trimmed)) {
        codes.irregular = trimmed.size() % 4 != 0;
        codes.items.reserve(static_cast<std::size_t>(trimmed.size() / 4));
        for (qsizetype i = 0; i + 4 <= trimmed.size(); i += 4) codes.items.push_back(pack(trimmed.mid(i, 4)));
    }
    codes.item_bits = bits_of(codes.items);
    codes.window_bits = bits_of(codes.windows);
}

namespace {

// The number of a plain code's three digits.
int plain_code_number(const QChar* code) {
    return (code[0].unicode() - u'0') * 100 + (code[1].unicode() - u'0') * 10 + (code[2].unicode() - u'0');
}

// Sorts values in place; a few, as a lesson's codes mostly are, by insertion,
// which asks less work than std::sort for so few.
template <class T>
void sort_values(T* first, T* last) {
    if (last - first > 32) {
        std::sort(first, last);
        return;
    }
    for (T* i = first + 1; i < last; ++i) {
        const T value = *i;
        T* j = i;
        for (; j > first && value < j[-1]; --j) *j = j[-1];
        *j = value;
    }
}

// What a text that plain_codes accepts reads as: it has no blanks to trim
// and is whole codes, and each code's three- and four-character numbers are
// its three digits, read from the text and its trimmed form alike.
struct PlainCodes {
    const QChar* codes = nullptr;
    std::size_t count = 0;
    bool with_numbers = false;
    // An empty text is no codes, and one code of number 0 ("000X") has numbers alone.
    bool none() const { return count == 0 || (count == 1 && plain_code_number(codes) == 0); }
    std::size_t items() const { return none() ? 0 : count; }
    std::size_t windows() const { return none() ? 0 : 4 * count - 3; }
    std::size_t numbers() const { return with_numbers ? 4 * count : 0; }
};

// Writes the text's items, windows (sorted) and numbers (sorted) where
// given, as many as PlainCodes counts; gives their bits.
void write_plain_codes(const PlainCodes& plain, uint64_t* items, uint64_t* windows, int* numbers,
                       uint64_t& item_bits, uint64_t& window_bits) {
    const QChar* c = plain.codes;
    const std::size_t count = plain.count;
    item_bits = window_bits = 0;
    if (count == 0) return;
    if (plain.with_numbers) {
        for (std::size_t k = 0; k < count; ++k) numbers[k] = plain_code_number(c + 4 * k);
        sort_values(numbers, numbers + count);
        // Each number four times over, in order, spread from the last.
        for (std::size_t k = count; k-- > 0;) std::fill_n(numbers + 4 * k, 4, numbers[k]);
    }
    if (plain.none()) return;
    const std::size_t window_count = plain.windows();
    // Each window is the one before it moved on by a character.
    uint64_t window = pack(QStringView(c, 4));
    for (std::size_t i = 0;; ++i) {
        windows[i] = window;
        window_bits |= bit_of(window);
        if (i % 4 == 0) {
            items[i / 4] = window;
            item_bits |= bit_of(window);
        }
        if (i + 1 == window_count) break;
        window = (window >> 16) | (uint64_t{c[i + 4].unicode()} << 48);
    }
    sort_values(windows, windows + window_count);
}

}  // namespace

void CollisionIndex::read_plain_codes(const QString& text, bool numbers, Codes& codes) {
    const PlainCodes plain{text.constData(), static_cast<std::size_t>(text.size() / 4), numbers};
    codes.none = plain.none();
    codes.items.resize(plain.items());
    codes.windows.resize(plain.windows());
    codes.numbers.resize(plain.numbers());
    write_plain_codes(plain, codes.items.data(), codes.windows.data(), codes.numbers.data(), codes.item_bits,
                      codes.window_bits);
}

bool CollisionIndex::store_plain_codes(int i, const std::array<const QString*, 3>& texts) {
    std::array<PlainCodes, 3> plain;
    std::size_t values = 0;
    std::size_t numbers = 0;
    for (std::size_t kind = 0; kind < texts.size(); ++kind) {
        const QString& text = *texts[kind];
        if (!text.isEmpty() && !plain_codes(text)) return false;
        plain[kind] = {text.constData(), static_cast<std::size_t>(text.size() / 4), kind != rooms};
        values += plain[kind].items() + plain[kind].windows();
        numbers += plain[kind].numbers();
    }
    Stored& lesson = stored_[i];
    uint64_t* value = make_room(code_values_, lesson.codes_slot, values);
    int* number = make_room(number_values_, lesson.numbers_slot, numbers);
    for (std::size_t kind = 0; kind < texts.size(); ++kind) {
        const PlainCodes& codes = plain[kind];
        const std::size_t items = codes.items();
        const std::size_t windows = codes.windows();
        lesson.items[kind] = static_cast<uint32_t>(items);
        lesson.windows[kind] = static_cast<uint32_t>(windows);
        lesson.numbers[kind] = static_cast<uint32_t>(codes.numbers());
        lesson.irregular[kind] = false;
        lesson.none[kind] = codes.none();
        write_plain_codes(codes, value, value + items, number, lesson.item_bits[kind], lesson.window_bits[kind]);
        value += items + windows;
        number += codes.numbers();
    }
    return true;
}

namespace {

template <class T>
bool meet(std::span<const T> sorted_a, std::span<const T> sorted_b) {
    auto a = sorted_a.begin();
    auto b = sorted_b.begin();
    while (a != sorted_a.end() && b != sorted_b.end()) {
        if (*a == *b) return true;
        *a < *b ? ++a : ++b;
    }
    return false;
}

// Whether an item of the one lesson stands among the windows of the other.
// An irregular text may meet anything, so it counts as found.
bool found_in(const CollisionIndex::CodesView& of, const CollisionIndex::CodesView& in) {
    return !in.none && CollisionIndex::common_code(of, in).value_or(true);
}

}  // namespace

std::optional<bool> CollisionIndex::common_code(const CodesView& of, const CodesView& in) {
    if (of.irregular) return std::nullopt;
    // A whole code stands in a text exactly when it is one of its windows.
    if (in.none || (of.item_bits & in.window_bits) == 0) return false;
    for (const uint64_t item : of.items)
        if (std::binary_search(in.windows.begin(), in.windows.end(), item)) return true;
    return false;
}

CollisionIndex::LessonCopy::LessonCopy(const Lesson& lesson)
    : students(lesson.students.begin(), lesson.students.end()),
      student_bits(lesson.student_bits),
      students_known(lesson.students_known) {
    for (std::size_t kind = 0; kind < codes.size(); ++kind) {
        const CodesView& from = lesson.codes[kind];
        codes[kind] = {{from.items.begin(), from.items.end()},
                       {from.windows.begin(), from.windows.end()},
                       {from.numbers.begin(), from.numbers.end()},
                       from.irregular,
                       from.none,
                       from.item_bits,
                       from.window_bits};
    }
}

CollisionIndex::LessonCopy::operator Lesson() const { return {{codes[0], codes[1], codes[2]}, students, student_bits, students_known}; }

std::vector<uint64_t> CollisionIndex::sorted_items(const QString& text) {
    std::vector<uint64_t> items;
    sorted_items_into(text, items);
    return items;
}

void CollisionIndex::sorted_items_into(const QString& text, std::vector<uint64_t>& items) {
    items.clear();
    for (qsizetype i = 0; i + 4 <= text.size(); i += 4) items.push_back(pack(QStringView(text).mid(i, 4)));
    std::sort(items.begin(), items.end());
}

namespace {

// The table's texts that the index watches, in the order of its copies.
std::array<const TrackedColumn<QString>*, 5> watched_texts(const Timetable& t) {
    return {&t.lesson_classes, &t.lesson_staff, &t.lesson_rooms, &t.lesson_added_students, &t.lesson_weeks};
}

}  // namespace

bool CollisionIndex::seen_unchanged(const Timetable& t, int i) {
    const auto at = static_cast<std::size_t>(i);
    if (watched_row(t.lesson_table[at]) != watched_row(seen_rows_[at])) return false;
    const auto texts = watched_texts(t);
    for (int k = 0; k < seen_text_count; ++k)
        if (!same((*texts[k])[at], seen_texts_[k][at])) return false;
    // Only columns that the index does not read changed.
    seen_rows_[at] = t.lesson_table[at];
    return true;
}

bool CollisionIndex::seen_cleared(int i) {
    const auto at = static_cast<std::size_t>(i);
    static const QString none;
    if (watched_row(seen_rows_[at]) != std::array<int16_t, 5>{}) return false;
    for (std::vector<QString>& texts : seen_texts_)
        if (!same(none, texts[at])) return false;
    return true;
}

WeekTextPairs::WeekSettings WeekTextPairs::week_settings(const Settings& settings) {
    return {settings.weekly_mode, settings.start_week,  settings.end_week,
            settings.excluded_weeks, settings.periods, settings.period_count, settings.calendar_start_row};
}

WeekTextPairs::Own& WeekTextPairs::of(const Settings& settings, const QString& text) {
    if (WeekSettings now = week_settings(settings); !(now == seen_)) {
        texts_.clear();
        seen_ = std::move(now);
    }
    const auto [entry, added] = texts_.try_emplace(text);
    if (added) {
        const WeekList list = expand_week_spec(settings, text);
        for (int w = 1; w <= list.count(); ++w)
            if (!contains_week(settings.excluded_weeks, list.week_list[w]))
                entry->second.weeks.push_back(list.week_list[w]);
    }
    return entry->second;
}

bool WeekTextPairs::shared(const Settings& settings, Own& own, const QString& other_text) const {
    const auto [known, added] = own.with.try_emplace(other_text, false);
    if (added) {
        const WeekSpecTest test(settings, other_text);
        known->second = std::any_of(own.weeks.begin(), own.weeks.end(), [&](int week) { return test.holds(week); });
    }
    return known->second;
}

bool CollisionIndex::prepare_refresh(const Timetable& t) {
    student_keys_.refresh(t);
    if (seen_rows_.empty()) {
        seen_rows_.resize(max_lessons + 1);
        for (std::vector<QString>& texts : seen_texts_) texts.resize(max_lessons + 1);
        stored_.resize(max_lessons + 1);
        bits_.resize(max_lessons + 1);
        week_ids_.resize(max_lessons + 1, 0);
    }
    const bool students_changed = students_differ(t);
    if (students_changed) {
        for (ClassStudents& of_class : class_students_) of_class.read = false;
        student_count_ = t.student_count;
        group_lists_ = t.class_group_lists;
        std::copy(t.class_designations.begin(), t.class_designations.begin() + max_classes + 1,
                  class_designations_.begin());
    }
    return std::exchange(students_changed_before_, false) || students_changed;
}

void CollisionIndex::prepare_students(const Timetable& t) {
    if (holds_ > 0) return;
    students_changed_before_ = prepare_refresh(t);
    for (int class_index = 1; class_index <= std::min<int>(t.class_count, max_classes); ++class_index)
        class_students(t, class_index);
}

bool CollisionIndex::students_differ(const Timetable& t) const {
    // The copies share the table's texts until one is replaced or edited.
    auto differs = [](const QString& now, const QString& kept) {
        return (now.constData() != kept.constData() || now.size() != kept.size()) && now != kept;
    };
    if (t.student_count != student_count_) return true;
    // Equal bytes throughout: every text still shares the table's.
    if (std::memcmp(static_cast<const void*>(t.class_group_lists.data()), static_cast<const void*>(group_lists_.data()),
                    sizeof(group_lists_)) == 0 &&
        std::memcmp(static_cast<const void*>(t.class_designations.data()),
                    static_cast<const void*>(class_designations_.data()), sizeof(class_designations_)) == 0)
        return false;
    for (int i = 1; i <= max_class_group_lists; ++i)
        if (differs(t.class_group_lists[i], group_lists_[i])) return true;
    for (int i = 0; i <= max_classes; ++i)
        if (differs(t.class_designations[i], class_designations_[i])) return true;
    return false;
}

void CollisionIndex::refresh(const Timetable& t) {
    if (holds_ > 0) return;
    update(t, {});
}

void CollisionIndex::refresh_lessons(const Timetable& t, std::vector<int> lessons) {
    if (holds_ > 0) return;
    update(t, std::move(lessons));
}

CollisionIndex::Stands CollisionIndex::stands(const Timetable& t) {
    Stands now;
    now[0] = t.lesson_table.stand();
    const auto texts = watched_texts(t);
    for (int k = 0; k < seen_text_count; ++k) now[k + 1] = texts[k]->stand();
    return now;
}

bool CollisionIndex::append_marked_changes(const Timetable& t, int last, std::vector<int>& out) const {
    std::vector<int> marked;
    auto compare = [&](const auto& now, const auto& kept) {
        append_marked_items(now, kept, marked, 1, last, out);
        marked.clear();
    };
    // Every column is asked first, so that nothing is compared when one of
    // them must be compared whole anyway.
    const auto texts = watched_texts(t);
    if (!t.lesson_table.marked_since(stood_before_[0], marked)) return false;
    for (int k = 0; k < seen_text_count; ++k)
        if (!texts[k]->marked_since(stood_before_[k + 1], marked)) return false;
    if (too_many_marks(marked.size(), last)) return false;
    marked.clear();
    (void)t.lesson_table.marked_since(stood_before_[0], marked);
    compare(t.lesson_table, seen_rows_);
    for (int k = 0; k < seen_text_count; ++k) {
        (void)texts[k]->marked_since(stood_before_[k + 1], marked);
        compare(*texts[k], seen_texts_[k]);
    }
    return true;
}

void CollisionIndex::compare_every_row(const Timetable& t, int last, std::vector<int> named, std::vector<int>& changed) {
    sort_unique(named);
    named.push_back(std::numeric_limits<int>::max());
    auto next_named = std::lower_bound(named.begin(), named.end(), 1);
    const auto texts = watched_texts(t);
    const auto& table = t.lesson_table;
    std::vector<int> touched;
    auto bytes_differ = [](const auto& now, const auto& kept, std::size_t at, std::size_t n) {
        return std::memcmp(static_cast<const void*>(&now[at]), static_cast<const void*>(&kept[at]),
                           n * sizeof(kept[at])) != 0;
    };
    // Stretches of rows equal in every column by their bytes are passed
    // whole, as on the refresh after one that took a replaced table.
    constexpr int stretch = 64;
    // The holds of texts found equal, applied after each stretch, whose
    // texts lie in few blocks of either table.
    TextHolds holds;
    for (int from = 1; from <= last; from += stretch) {
        const int to = std::min(last, from + stretch - 1);
        const auto first = static_cast<std::size_t>(from);
        const auto n = static_cast<std::size_t>(to - from + 1);
        bool any = bytes_differ(table, seen_rows_, first, n);
        for (int k = 0; k < seen_text_count && !any; ++k) any = bytes_differ(*texts[k], seen_texts_[k], first, n);
        if (!any) {
            for (; *next_named <= to; ++next_named) touched.push_back(*next_named);
            continue;
        }
        for (int i = from; i <= to; ++i) {
            const auto at = static_cast<std::size_t>(i);
            const LessonRow& row = table[at];
            LessonRow& seen = seen_rows_[at];
            bool differs = bytes_differ(table, seen_rows_, at, 1);
            // Whether what the index reads of the lesson stands: its watched
            // row first, then each text that differs by its bytes, by its
            // characters (an equal one is shared from here on), until one
            // differs.
            bool stands = !differs || watched_row(row) == watched_row(seen);
            for (int k = 0; k < seen_text_count; ++k) {
                if (!bytes_differ(*texts[k], seen_texts_[k], at, 1)) continue;
                differs = true;
                if (stands && !same((*texts[k])[at], seen_texts_[k][at], holds)) stands = false;
            }
            const bool is_named = *next_named == i;
            if (is_named) ++next_named;
            if (differs || is_named) touched.push_back(i);
            if (!differs) continue;
            if (stands) {
                // Only columns that the index does not read changed.
                seen = row;
            } else {
                changed.push_back(i);
            }
        }
        holds.apply();
    }
    touch(touched);
}

void CollisionIndex::update(const Timetable& t, std::vector<int> named) {
    // Taken first: a mark made from here on is seen by the next refresh.
    const Stands now = stands(t);
    const bool students_changed = prepare_refresh(t);
    const int count = std::clamp<int>(t.lesson_count, 0, max_lessons);
    std::vector<int> changed;
    const int rows = std::max(count, count_);
    int first_row = 1;
    // The rows present before and now, while the students stand: most are
    // unchanged, their bytes still equal to the index's copies.
    if (!students_changed) {
        const int common = std::min(count, count_);
        std::vector<int> differing;
        if (append_marked_changes(t, common, differing)) {
            // The named lessons are logged as touched whether they changed or not.
            for (const int i : named)
                if (i >= 1 && i <= common) differing.push_back(i);
            sort_unique(differing);
            touch(differing);
            for (const int i : differing)
                if (!seen_unchanged(t, i)) changed.push_back(i);
        } else {
            // A column replaced or marked whole, as after opening: every row
            // is compared in one pass.
            compare_every_row(t, common, std::move(named), changed);
        }
        first_row = common + 1;
    } else {
        // Which rows changed in columns the index does not read is not known.
        lose_touches();
    }
    std::vector<int> beyond;
    for (int i = first_row; i <= rows; ++i) {
        const bool present = i <= count;
        if (!students_changed) beyond.push_back(i);
        if (present ? seen_unchanged(t, i) : seen_cleared(i)) {
            if (students_changed && present) read_lesson(t, i, true);
            continue;
        }
        changed.push_back(i);
    }
    touch(beyond);
    apply_changes(t, changed, students_changed);
    stood_before_ = stood_;
    stood_ = now;
    if (ColumnMarks::checking())
        if (const std::optional<Unmarked> missed = unmarked_change(t))
            qFatal("Collision index: lesson %d changed in %s without a mark on its column", missed->lesson,
                   qPrintable(missed->column));
}

std::optional<CollisionIndex::Unmarked> CollisionIndex::unmarked_change(const Timetable& t) const {
    if (seen_rows_.empty()) return std::nullopt;
    const int count = std::clamp<int>(t.lesson_count, 0, max_lessons);
    if (count != count_) return Unmarked{std::min(count, count_) + 1, QStringLiteral("lesson count")};
    static const std::array<const char*, seen_text_count> names{"classes", "staff", "rooms", "added students",
                                                                "weeks"};
    const auto texts = watched_texts(t);
    for (int i = 1; i <= count; ++i) {
        const auto at = static_cast<std::size_t>(i);
        for (int c = 0; c < static_cast<int>(LessonRow{}.size()); ++c)
            if (t.lesson_table[at][c] != seen_rows_[at][c]) return Unmarked{i, QStringLiteral("column %1").arg(c)};
        for (int k = 0; k < seen_text_count; ++k)
            if ((*texts[k])[at] != seen_texts_[k][at]) return Unmarked{i, QString::fromLatin1(names[k])};
    }
    return std::nullopt;
}

void CollisionIndex::touch(const std::vector<int>& lessons) {
    if (touched_.size() + lessons.size() > log_limit) lose_touches();
    touched_.insert(touched_.end(), lessons.begin(), lessons.end());
}

void CollisionIndex::lose_touches() {
    // The count moves on by one more than the entries dropped, so that no
    // count taken before this answers as complete.
    touches_before_ += touched_.size() + 1;
    touched_.clear();
}

bool CollisionIndex::touched_since(uint64_t touches, std::vector<int>& out) const {
    if (touches < touches_before_ || touches > this->touches()) return false;
    out.insert(out.end(), touched_.begin() + static_cast<std::ptrdiff_t>(touches - touches_before_), touched_.end());
    return true;
}

void CollisionIndex::apply_changes(const Timetable& t, const std::vector<int>& changed, bool students_changed) {
    const int count = std::clamp<int>(t.lesson_count, 0, max_lessons);
    const bool sweeping = students_changed || static_cast<int>(changed.size()) > many_changes;
    if (!changed.empty() || students_changed) ++generation_;
    if (sweeping) {
        floor_ = generation_;
        changes_.clear();
        sweep(t, changed);
        return;
    }
    const auto texts = watched_texts(t);
    // Whether the lesson was read before and its texts stand: what it holds
    // derives from them and the student data alone, so only its row is new.
    auto row_only = [&](int i) {
        if (i > count || i > count_) return false;
        for (int k = 0; k < seen_text_count; ++k)
            if (!same((*texts[k])[i], seen_texts_[k][i])) return false;
        return true;
    };
    for (const int i : changed) {
        log_change(i, seen_rows_[i][col_subject] == block_subject);
        unplace(i);
        if (row_only(i)) {
            list_items(i, false, true);
            seen_rows_[i] = t.lesson_table[i];
            place(i);
            list_items(i, true, true);
            continue;
        }
        list_items(i, false);
        list_unknown_students(i, false);
        take_lesson(t, i, count);
        place(i);
        list_items(i, true);
        list_unknown_students(i, true);
    }
    count_ = count;
    // The slots left behind are laid out once they grow many.
    // In checking mode every slot left behind is laid out at once, so
    // that the tests' many small edits go through the layout too.
    auto many_loose = [](const auto& list) {
        constexpr std::size_t few = 4096;
        return list.loose > 0 && (ColumnMarks::checking() || list.loose >= std::max(few, list.used / 2));
    };
    if (many_loose(code_values_) || many_loose(number_values_) || many_loose(student_values_)) lay_out();
}

void CollisionIndex::take_lesson(const Timetable& t, int i, int count, TextHolds* holds) {
    if (i <= count) {
        read_lesson(t, i, false, holds);
        return;
    }
    seen_rows_[i] = LessonRow{};
    for (std::vector<QString>& texts : seen_texts_) texts[i] = QString();
    Stored& lesson = stored_[i];
    let_go(code_values_, lesson.codes_slot);
    let_go(number_values_, lesson.numbers_slot);
    let_go(student_values_, lesson.students_slot);
    lesson = Stored{};
    bits_[i] = Bits{};
    week_ids_[i] = 0;
}

void CollisionIndex::sweep(const Timetable& t, const std::vector<int>& changed) {
    const int count = std::clamp<int>(t.lesson_count, 0, max_lessons);
    // The day lists are filled again in their storage; those left empty are
    // dropped afterwards.
    for (auto& [day, d] : days_) {
        d.by_start.clear();
        d.long_ones.clear();
        d.blocks.clear();
        d.longest = 0;
    }
    unknown_students_.clear();
    lists_built_ = false;
    auto next = changed.begin();
    const int rows = std::max(count, count_);
    // The copies of the texts read are held per storage block, applied every
    // so many rows, whose texts lie in few blocks.
    TextHolds holds;
    constexpr int stretch = 64;
    // The lists are laid out afresh as the lessons are read, in lesson
    // order, each made large enough at once: at most what the lessons
    // carried over held before and what the lessons read can give (a code
    // text's items and windows, its numbers, for each character about one);
    // the student keys as many as before, growing where the lessons read
    // have more.
    const std::size_t students_before = student_values_.used;
    std::size_t codes_most = code_values_.used;
    std::size_t numbers_most = number_values_.used;
    for (const int i : changed) {
        if (i > count) break;
        for (const QString* text : {&t.lesson_staff[i], &t.lesson_rooms[i], &t.lesson_classes[i]}) {
            const auto size = static_cast<std::size_t>(text->size());
            codes_most += size + size / 4;
            numbers_most += size + 4;
        }
    }
    begin_layout();
    code_values_.reserve(codes_most);
    number_values_.reserve(numbers_most);
    student_values_.reserve(students_before);
    for (int i = 1; i <= rows; ++i) {
        if (i % stretch == 0) holds.apply();
        if (next != changed.end() && *next == i) {
            ++next;
            Stored& lesson = stored_[i];
            lesson.codes_slot = lesson.numbers_slot = lesson.students_slot = Slot{};
            take_lesson(t, i, count, &holds);
        } else {
            carry_over(i);
        }
        if (i > count) continue;
        place(i, true);
        if (!stored_[i].students_known) unknown_students_.push_back(i);
    }
    for (int i = rows + 1; i <= max_lessons; ++i) carry_over(i);
    count_ = count;
    // Lessons of one start stay in row order, as place() inserting one by one leaves them.
    std::vector<Placed> sorted;
    for (auto& [day, d] : days_) sort_by_start(d.by_start, sorted);
    std::erase_if(days_, [](const auto& entry) {
        return entry.second.by_start.empty() && entry.second.long_ones.empty();
    });
}

void CollisionIndex::sort_by_start(std::vector<Placed>& placed, std::vector<Placed>& scratch) {
    if (placed.size() < 2) return;
    const auto [first, last] = std::minmax_element(placed.begin(), placed.end(),
                                                   [](const Placed& a, const Placed& b) { return a.start < b.start; });
    const int lowest = first->start;
    const auto starts = static_cast<std::size_t>(last->start - lowest + 1);
    if (starts > 4 * placed.size() + 4096) {
        std::stable_sort(placed.begin(), placed.end(), [](const Placed& a, const Placed& b) { return a.start < b.start; });
        return;
    }
    // The starts of a day span a few hundred slots: the lessons are counted
    // out by start, in the order given.
    std::vector<int> next(starts + 1, 0);
    for (const Placed& p : placed) ++next[static_cast<std::size_t>(p.start - lowest) + 1];
    std::partial_sum(next.begin(), next.end(), next.begin());
    scratch.resize(placed.size());
    for (const Placed& p : placed) scratch[static_cast<std::size_t>(next[static_cast<std::size_t>(p.start - lowest)]++)] = p;
    std::copy(scratch.begin(), scratch.end(), placed.begin());
}

void CollisionIndex::build_lists() const {
    if (lists_built_) return;
    // The lists are filled again in their storage; those left empty are
    // dropped afterwards.
    for (Holders& holders : holders_)
        for (auto& [item, holding] : holders) {
            holding.all.clear();
            holding.placed.clear();
        }
    for (auto& [key, holding] : student_holders_) {
        holding.all.clear();
        holding.placed.clear();
    }
    for (std::vector<int>& lessons : irregular_) lessons.clear();
    lists_built_ = true;
    for (int i = 1; i <= count_; ++i) list_items(i, true);
    auto unheld = [](const auto& entry) { return entry.second.all.empty(); };
    for (Holders& holders : holders_) std::erase_if(holders, unheld);
    std::erase_if(student_holders_, unheld);
}

void CollisionIndex::list_unknown_students(int i, bool enter) {
    if (stored_[i].students_known) return;
    if (enter)
        unknown_students_.push_back(i);
    else if (const auto at = std::find(unknown_students_.begin(), unknown_students_.end(), i);
             at != unknown_students_.end())
        unknown_students_.erase(at);
}

void CollisionIndex::list_items(int i, bool enter, bool placed_only) const {
    if (!lists_built_) return;
    auto change = [&](std::vector<int>& lessons) {
        if (enter) {
            lessons.push_back(i);
        } else if (const auto at = std::find(lessons.begin(), lessons.end(), i); at != lessons.end()) {
            lessons.erase(at);
        }
    };
    const bool placed = seen_rows_[i][col_day] != 0;
    if (placed_only && !placed) return;
    for (int kind = 0; kind < 3; ++kind) {
        const CodesView codes = this->codes(i, static_cast<Kind>(kind));
        if (codes.irregular && !placed_only) change(irregular_[kind]);
        unique_items_.assign(codes.items.begin(), codes.items.end());
        std::sort(unique_items_.begin(), unique_items_.end());
        unique_items_.erase(std::unique(unique_items_.begin(), unique_items_.end()), unique_items_.end());
        for (const uint64_t item : unique_items_) {
            Holding& holding = holders_[kind][item];
            if (!placed_only) change(holding.all);
            if (placed) change(holding.placed);
        }
    }
    // The student keys are sorted: a repeated key follows its first.
    const Run<uint64_t> keys = students(i);
    for (std::size_t k = 0; k < keys.size(); ++k) {
        const uint64_t key = keys[k];
        if (k > 0 && key == keys[k - 1]) continue;
        Holding& holding = student_holders_[key];
        if (!placed_only) change(holding.all);
        if (placed) change(holding.placed);
    }
}

void CollisionIndex::read_lesson(const Timetable& t, int i, bool students_only, TextHolds* holds) {
    if (!students_only) {
        seen_rows_[i] = t.lesson_table[i];
        const auto texts = watched_texts(t);
        for (int k = 0; k < seen_text_count; ++k) {
            if (holds)
                keep_copy((*texts[k])[i], seen_texts_[k][i], *holds);
            else
                seen_texts_[k][i] = (*texts[k])[i];
        }
        // Most texts are in the files' form, whose values are written where
        // the lesson keeps them; any other is read aside first.
        const std::array<const QString*, 3> by_kind{&seen_texts_[seen_staff][i], &seen_texts_[seen_rooms][i],
                                                    &seen_texts_[seen_classes][i]};
        if (!store_plain_codes(i, by_kind)) {
            for (const Kind kind : {staff, rooms, classes}) read_codes_into(*by_kind[kind], kind, true, reading_[kind]);
            store_codes(i);
        }
        read_week_text(i);
    }
    read_students(t, i);
    set_bits(i);
}

const CollisionIndex::ClassStudents& CollisionIndex::class_students(const Timetable& t, int class_index) {
    const bool in_range = class_index >= 0 && class_index <= max_classes;
    ClassStudents& of_class = class_students_[static_cast<std::size_t>(in_range ? class_index : max_classes + 1)];
    if (!of_class.read) {
        of_class.read = true;
        of_class.keys.clear();
        const std::optional<QStringView> keys = quiet_class_group_students(t, class_index);
        of_class.malformed = !keys;
        if (keys)
            for (qsizetype at = 0; at + 4 <= keys->size(); at += 4) of_class.keys.push_back(pack(keys->mid(at, 4)));
        std::sort(of_class.keys.begin(), of_class.keys.end());
        of_class.bits = bits_of(of_class.keys);
    }
    return of_class;
}

void CollisionIndex::read_students(const Timetable& t, int i) {
    const QString& added = t.lesson_added_students[i];
    std::vector<uint64_t>& keys = student_reading_;
    const bool group_lists = !t.class_group_lists[1].isEmpty();
    stored_[i].students_known = true;
    if (group_lists && added.size() % 4 != 0) {
        // The group lists' keys would not stand on four-character
        // boundaries of the joined text: it is made and read as a text.
        const std::optional<QString> students = quiet_lesson_students(t, i);
        stored_[i].students_known = students.has_value();
        sorted_items_into(students.value_or(QString()), keys);
        store_students(i, keys, bits_of(keys));
        return;
    }
    // The group lists of the lesson's classes; a few fit here, the others
    // are looked up again.
    const QString& classes = t.lesson_classes[i];
    const qsizetype class_count = group_lists ? classes.size() / 4 : 0;
    constexpr qsizetype kept_most = 8;
    std::array<const ClassStudents*, kept_most> kept{};
    auto of_class = [&](qsizetype k) -> const ClassStudents& {
        return k < kept_most ? *kept[static_cast<std::size_t>(k)]
                             : class_students(t, lesson_code_index(QStringView(classes).mid(4 * k, 4)));
    };
    std::size_t most = static_cast<std::size_t>(added.size() / 4);
    keys.clear();
    for (qsizetype k = 0; k < class_count; ++k) {
        const ClassStudents& found = class_students(t, lesson_code_index(QStringView(classes).mid(4 * k, 4)));
        if (k < kept_most) kept[static_cast<std::size_t>(k)] = &found;
        if (found.malformed) {
            stored_[i].students_known = false;
            store_students(i, keys, 0);
            return;
        }
        most += found.keys.size();
    }
    // One class's sorted keys are the lesson's when it adds none: the
    // lesson reads them where the class keeps them.
    if (added.isEmpty() && class_count == 1) {
        const ClassStudents& found = of_class(0);
        store_students(i, keys, found.bits);
        stored_[i].students_class = static_cast<int32_t>(&found - class_students_.data());
        return;
    }
    // The added keys sorted, then each class's sorted keys merged in, the
    // last class's straight into where the lesson keeps its keys.
    keys.reserve(most);
    uint64_t bits = 0;
    for (qsizetype at = 0; at + 4 <= added.size(); at += 4) {
        keys.push_back(pack(QStringView(added).mid(at, 4)));
        bits |= bit_of(keys.back());
    }
    std::sort(keys.begin(), keys.end());
    for (qsizetype k = 0; k + 1 < class_count; ++k) {
        const ClassStudents& found = of_class(k);
        if (keys.empty()) {
            keys = found.keys;
        } else {
            merged_.resize(keys.size() + found.keys.size());
            std::merge(keys.begin(), keys.end(), found.keys.begin(), found.keys.end(), merged_.begin());
            keys.swap(merged_);
        }
        bits |= found.bits;
    }
    if (class_count == 0) {
        store_students(i, keys, bits);
        return;
    }
    const ClassStudents& last = of_class(class_count - 1);
    uint64_t* out = student_room(i, keys.size() + last.keys.size(), bits | last.bits);
    std::merge(keys.begin(), keys.end(), last.keys.begin(), last.keys.end(), out);
}

template <class T>
T* CollisionIndex::make_room(RunList<T>& list, Slot& slot, std::size_t n) {
    if (n > slot.room) {
        list.loose += slot.room;
        slot = list.add(n);
    }
    return list.values.get() + slot.at;
}

template <class T>
void CollisionIndex::let_go(RunList<T>& list, Slot& slot) {
    list.loose += slot.room;
    slot = Slot{};
}

namespace {

// Copies the values to out on; returns the end. Most runs of a lesson hold one value.
template <class T>
T* put(const std::vector<T>& values, T* out) {
    if (values.size() == 1) {
        *out = values.front();
        return out + 1;
    }
    return std::copy(values.begin(), values.end(), out);
}

}  // namespace

void CollisionIndex::store_codes(int i) {
    Stored& lesson = stored_[i];
    std::size_t values = 0;
    std::size_t numbers = 0;
    for (const Codes& codes : reading_) {
        values += codes.items.size() + codes.windows.size();
        numbers += codes.numbers.size();
    }
    uint64_t* value = make_room(code_values_, lesson.codes_slot, values);
    int* number = make_room(number_values_, lesson.numbers_slot, numbers);
    for (std::size_t kind = 0; kind < reading_.size(); ++kind) {
        const Codes& codes = reading_[kind];
        value = put(codes.items, value);
        value = put(codes.windows, value);
        number = put(codes.numbers, number);
        lesson.items[kind] = static_cast<uint32_t>(codes.items.size());
        lesson.windows[kind] = static_cast<uint32_t>(codes.windows.size());
        lesson.numbers[kind] = static_cast<uint32_t>(codes.numbers.size());
        lesson.irregular[kind] = codes.irregular;
        lesson.none[kind] = codes.none;
        lesson.item_bits[kind] = codes.item_bits;
        lesson.window_bits[kind] = codes.window_bits;
    }
}

void CollisionIndex::store_students(int i, const std::vector<uint64_t>& keys, uint64_t bits) {
    std::copy(keys.begin(), keys.end(), student_room(i, keys.size(), bits));
}

uint64_t* CollisionIndex::student_room(int i, std::size_t count, uint64_t bits) {
    Stored& lesson = stored_[i];
    lesson.student_count = static_cast<uint32_t>(count);
    lesson.students_class = -1;
    lesson.student_bits = bits;
    return make_room(student_values_, lesson.students_slot, count);
}

void CollisionIndex::carry_over(int i) {
    Stored& lesson = stored_[i];
    auto carry = [](auto& list, Slot& slot, std::size_t used) {
        const std::size_t from = slot.at;
        slot = list.add(used);
        std::copy_n(list.before.get() + from, used, list.values.get() + slot.at);
    };
    std::size_t values = 0;
    std::size_t numbers = 0;
    for (std::size_t kind = 0; kind < 3; ++kind) {
        values += lesson.items[kind] + lesson.windows[kind];
        numbers += lesson.numbers[kind];
    }
    carry(code_values_, lesson.codes_slot, values);
    carry(number_values_, lesson.numbers_slot, numbers);
    carry(student_values_, lesson.students_slot, lesson.students_class >= 0 ? 0 : lesson.student_count);
}

void CollisionIndex::begin_layout() {
    code_values_.begin_layout();
    number_values_.begin_layout();
    student_values_.begin_layout();
}

void CollisionIndex::lay_out() {
    begin_layout();
    for (int i = 1; i <= max_lessons; ++i) carry_over(i);
}

void CollisionIndex::read_week_text(int i) {
    const QString& text = seen_texts_[seen_weeks][i];
    int id = 0;
    if (!text.isEmpty()) {
        const auto [entry, added] = week_id_of_.try_emplace(text, static_cast<int>(week_texts_.size()));
        if (added) week_texts_.push_back(text);
        id = entry->second;
    }
    week_ids_[i] = id;
}

void CollisionIndex::set_bits(int i) {
    const Stored& lesson = stored_[i];
    Bits& bits = bits_[i];
    for (std::size_t kind = 0; kind < 3; ++kind) {
        // Items not whole codes meet any text with codes, even one too short for a window.
        bits.items[kind] = lesson.irregular[kind] ? ~uint64_t{0} : lesson.item_bits[kind];
        bits.windows[kind] = lesson.none[kind] ? 0 : lesson.window_bits[kind] | any_bit;
    }
    // Unknown students meet any lesson.
    bits.student_items = lesson.students_known ? lesson.student_bits : ~uint64_t{0};
    bits.student_keys = lesson.student_bits | any_bit;
}

void CollisionIndex::place(int i, bool appended) {
    const LessonRow& row = seen_rows_[i];
    const int16_t day = row[col_day];
    if (day == 0) return;
    Day& d = days_[day];
    const Placed placed{row[col_start], row[col_length], i};
    if (row[col_subject] == block_subject) d.blocks.push_back(i);
    if (placed.length > long_minutes) {
        d.long_ones.push_back(placed);
        return;
    }
    d.longest = std::max(d.longest, placed.length);
    if (appended) {
        d.by_start.push_back(placed);
        return;
    }
    auto at = std::upper_bound(d.by_start.begin(), d.by_start.end(), placed.start,
                               [](int16_t start, const Placed& p) { return start < p.start; });
    d.by_start.insert(at, placed);
}

void CollisionIndex::unplace(int i) {
    const int16_t day = seen_rows_[i][col_day];
    if (day == 0) return;
    const auto found = days_.find(day);
    if (found == days_.end()) return;
    std::erase(found->second.blocks, i);
    for (auto* placed : {&found->second.by_start, &found->second.long_ones}) {
        const auto at = std::find_if(placed->begin(), placed->end(), [i](const Placed& p) { return p.lesson == i; });
        if (at != placed->end()) {
            placed->erase(at);
            return;
        }
    }
}

void CollisionIndex::log_change(int i, bool was_block) {
    if (changes_.size() >= log_limit) {
        floor_ = generation_;
        changes_.clear();
        return;
    }
    changes_.push_back({generation_, i, LessonCopy(lesson(i)), was_block});
}

void CollisionIndex::overlapping(int day, int start, double end, int skip, std::vector<int>& out) const {
    out.clear();
    const auto found = days_.find(day);
    if (found == days_.end()) return;
    const Day& d = found->second;
    // In whole numbers: a start before end is one before end rounded up,
    // and a lesson ends after start (its length in fifths of a slot) when
    // its end in fifths lies after start's.
    constexpr int beyond = 1 << 20;
    const int end_slot = end >= beyond ? beyond : end > -beyond ? static_cast<int>(std::ceil(end)) : -beyond;
    const int start_fifths = 5 * start;
    auto overlaps = [&](const Placed& p) {
        return p.lesson != skip && p.start < end_slot && 5 * p.start + p.length > start_fifths;
    };
    const int from = static_cast<int>(std::floor(start - d.longest / 5.0)) - 1;
    auto at = std::lower_bound(d.by_start.begin(), d.by_start.end(), from,
                               [](const Placed& p, int value) { return p.start < value; });
    for (; at != d.by_start.end() && at->start < end_slot; ++at)
        if (overlaps(*at)) out.push_back(at->lesson);
    for (const Placed& p : d.long_ones)
        if (overlaps(p)) out.push_back(p.lesson);
}

bool CollisionIndex::may_share(Kind kind, int j, const CodesView& own) const { return found_in(codes(j, kind), own); }

bool CollisionIndex::may_share_students(int j, const std::vector<uint64_t>& keys) const {
    return !stored_[j].students_known || meet<uint64_t>(students(j), keys);
}

bool CollisionIndex::may_meet(int j, int i, bool with_rooms, bool with_students) const {
    const Bits& of = bits_[j];
    const Bits& in = bits_[i];
    const uint64_t any = (of.items[staff] & in.windows[staff]) | (with_rooms ? of.items[rooms] & in.windows[rooms] : 0) |
                         (of.items[classes] & in.windows[classes]) |
                         (with_students ? of.student_items & in.student_keys : 0);
    if (any == 0) return false;
    const Stored& other = stored_[j];
    const Stored& own = stored_[i];
    return found_in(codes(j, staff), codes(i, staff)) || (with_rooms && found_in(codes(j, rooms), codes(i, rooms))) ||
           found_in(codes(j, classes), codes(i, classes)) ||
           (with_students && (!other.students_known || ((other.student_bits & own.student_bits) != 0 &&
                                                         meet<uint64_t>(students(j), students(i)))));
}

void CollisionIndex::mark_sharing(Kind kind, const Codes& own, std::vector<int8_t>& marks,
                                  std::vector<int>* newly) const {
    mark_in(kind, false, own, marks, newly);
}

void CollisionIndex::mark_sharing_placed(Kind kind, const Codes& own, std::vector<int8_t>& marks,
                                         std::vector<int>& newly) const {
    mark_in(kind, true, own, marks, &newly);
}

void CollisionIndex::mark_sharing_placed(Kind kind, const Codes& own, const std::vector<uint8_t>& sure_windows,
                                         int8_t sure, int8_t unsure, std::vector<int8_t>& marks,
                                         std::vector<int>& newly) const {
    mark_in(kind, true, own, marks, &newly, &sure_windows, sure, unsure);
}

void CollisionIndex::mark_in(Kind kind, bool placed_only, const Codes& own, std::vector<int8_t>& marks,
                             std::vector<int>* newly, const std::vector<uint8_t>* sure_windows, int8_t sure,
                             int8_t unsure) const {
    if (own.none) return;
    build_lists();
    auto mark = [&](int j, int8_t bits) {
        if (newly && marks[j] == 0) newly->push_back(j);
        marks[j] = static_cast<int8_t>(marks[j] | bits);
    };
    for (const int j : irregular_[kind])
        if (!placed_only || seen_rows_[j][col_day] != 0) mark(j, unsure);
    const Holders& holders = holders_[kind];
    for (std::size_t w = 0; w < own.windows.size(); ++w) {
        if (w > 0 && own.windows[w] == own.windows[w - 1]) continue;
        const int8_t bits = !sure_windows || (*sure_windows)[w] ? sure : unsure;
        if (const auto found = holders.find(own.windows[w]); found != holders.end())
            for (const int j : placed_only ? found->second.placed : found->second.all) mark(j, bits);
    }
}

void CollisionIndex::mark_sharing_students(const std::vector<uint64_t>& keys, std::vector<int8_t>& marks) const {
    build_lists();
    for (const int j : unknown_students_) marks[j] = 1;
    for (const uint64_t key : keys)
        if (const auto found = student_holders_.find(key); found != student_holders_.end())
            for (const int j : found->second.all) marks[j] = 1;
}

void CollisionIndex::mark_sharing_students_placed(const std::vector<uint64_t>& keys, std::vector<int8_t>& marks,
                                                  std::vector<int>& newly, int8_t bits) const {
    build_lists();
    auto mark = [&](int j) {
        if (marks[j] == 0) newly.push_back(j);
        marks[j] = static_cast<int8_t>(marks[j] | bits);
    };
    for (const int j : unknown_students_)
        if (seen_rows_[j][col_day] != 0) mark(j);
    // Students who take the same lessons (most of a class) hold equal
    // lists, entered in the same order: a list equal to one already walked
    // marks nothing new, so the first few lists walked are kept to compare.
    std::array<const std::vector<int>*, 8> walked{};
    std::size_t walked_count = 0;
    for (const uint64_t key : keys) {
        const auto found = student_holders_.find(key);
        if (found == student_holders_.end()) continue;
        const std::vector<int>& placed = found->second.placed;
        if (placed.empty()) continue;
        const auto walked_end = walked.begin() + static_cast<std::ptrdiff_t>(walked_count);
        if (std::any_of(walked.begin(), walked_end, [&](const std::vector<int>* list) { return *list == placed; }))
            continue;
        if (walked_count < walked.size()) walked[walked_count++] = &placed;
        for (const int j : placed) mark(j);
    }
}

void CollisionIndex::placed_blocks(std::vector<int>& out) const {
    for (const auto& [day, d] : days_) out.insert(out.end(), d.blocks.begin(), d.blocks.end());
}

bool CollisionIndex::related(const Lesson& a, const Lesson& b) {
    for (int kind = 0; kind < 3; ++kind) {
        const CodesView& x = a.codes[kind];
        const CodesView& y = b.codes[kind];
        if (found_in(x, y) || found_in(y, x) || meet<int>(x.numbers, y.numbers)) return true;
    }
    return !a.students_known || !b.students_known || meet<uint64_t>(a.students, b.students);
}

std::size_t CollisionIndex::memory_bytes() const {
    std::size_t bytes = sizeof(*this) + seen_rows_.capacity() * sizeof(LessonRow) +
                        seen_texts_.size() * seen_texts_[0].capacity() * sizeof(QString) +
                        stored_.capacity() * sizeof(Stored);
    for (const RunList<uint64_t>* list : {&code_values_, &student_values_})
        bytes += (list->capacity + list->before_capacity) * sizeof(uint64_t);
    bytes += (number_values_.capacity + number_values_.before_capacity) * sizeof(int);
    for (const ClassStudents& of_class : class_students_) bytes += of_class.keys.capacity() * sizeof(uint64_t);
    for (const auto& [day, d] : days_)
        bytes += sizeof(Day) + (d.by_start.capacity() + d.long_ones.capacity()) * sizeof(Placed) +
                 d.blocks.capacity() * sizeof(int);
    bytes += changes_.capacity() * sizeof(Change) + touched_.capacity() * sizeof(int);
    bytes += week_ids_.capacity() * sizeof(int) + week_texts_.capacity() * sizeof(QString) +
             week_id_of_.bucket_count() * sizeof(void*) +
             week_id_of_.size() * (sizeof(std::pair<const QString, int>) + sizeof(void*));
    // The lists of lessons by item, with the hash tables' nodes and buckets.
    auto listed = [](const auto& holders) {
        std::size_t n = holders.bucket_count() * sizeof(void*);
        for (const auto& entry : holders) n += sizeof(entry) + sizeof(void*);
        return n;
    };
    for (const Holders* holders : {&holders_[0], &holders_[1], &holders_[2], &student_holders_}) {
        bytes += listed(*holders);
        for (const auto& [item, holding] : *holders)
            bytes += (holding.all.capacity() + holding.placed.capacity()) * sizeof(int);
    }
    return bytes;
}

bool CollisionIndex::same_content(const CollisionIndex& other) const {
    if (count_ != other.count_) return false;
    build_lists();
    other.build_lists();
    for (int i = 1; i <= count_; ++i)
        if (!(lesson(i) == other.lesson(i)) || !(bits_[i] == other.bits_[i]) ||
            week_texts_[static_cast<std::size_t>(week_ids_[i])] !=
                other.week_texts_[static_cast<std::size_t>(other.week_ids_[i])])
            return false;
    // A day may keep an empty list where a fresh index has none.
    auto placed_on = [](const std::map<int, Day>& days, int day) {
        std::vector<std::array<int, 3>> placed;
        if (const auto found = days.find(day); found != days.end())
            for (const auto* list : {&found->second.by_start, &found->second.long_ones})
                for (const Placed& p : *list) placed.push_back({p.lesson, p.start, p.length});
        std::sort(placed.begin(), placed.end());
        return placed;
    };
    auto blocks_on = [](const std::map<int, Day>& days, int day) {
        std::vector<int> blocks;
        if (const auto found = days.find(day); found != days.end()) blocks = found->second.blocks;
        std::sort(blocks.begin(), blocks.end());
        return blocks;
    };
    for (const auto* days : {&days_, &other.days_})
        for (const auto& [day, unused] : *days)
            if (placed_on(days_, day) != placed_on(other.days_, day) ||
                blocks_on(days_, day) != blocks_on(other.days_, day))
                return false;
    // The lessons by item, in any order; an item may keep an empty list.
    auto by_item = [](const auto& holders, auto lessons_of) {
        std::map<uint64_t, std::vector<int>> lists;
        for (const auto& [item, held] : holders) {
            const std::vector<int>& lessons = lessons_of(held);
            if (lessons.empty()) continue;
            std::vector<int>& sorted = lists[item];
            sorted = lessons;
            std::sort(sorted.begin(), sorted.end());
        }
        return lists;
    };
    auto all = [](const Holding& h) -> const std::vector<int>& { return h.all; };
    auto placed = [](const Holding& h) -> const std::vector<int>& { return h.placed; };
    for (int kind = 0; kind < 3; ++kind)
        if (by_item(holders_[kind], all) != by_item(other.holders_[kind], all) ||
            by_item(holders_[kind], placed) != by_item(other.holders_[kind], placed))
            return false;
    return by_item(student_holders_, all) == by_item(other.student_holders_, all) &&
           by_item(student_holders_, placed) == by_item(other.student_holders_, placed);
}
