#include "allocation/allocation_rebuild.h"

#include "model/entity_lists.h"
#include "model/settings.h"
#include "model/text_holds.h"
#include "model/text_rules.h"
#include "model/text_slab.h"
#include "model/text_table.h"
#include "model/time_of_day.h"
#include "model/timetable.h"
#include "model/whole_numbers.h"
#include "model/work_groups.h"

#include <QVarLengthArray>
#include <algorithm>
#include <array>
#include <cstdint>
#include <deque>
#include <limits>
#include <numeric>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

// Whole minutes of a cell: its leading number, a half rounded to even.
int minutes_of(const QString& cell) { return to_int(numeric_value(cell)); }

// A sum held within 32 bits, symmetric so that its magnitude always fits.
int32_t held(int64_t value) {
    constexpr int64_t limit = std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(std::clamp(value, -limit, limit));
}

QString minutes_text(int64_t minutes, bool in_hours) {
    return in_hours ? format_minutes(held(minutes)) : whole_number_text(held(minutes));
}

// The sign and the digits of a deviation in minutes, in parentheses when
// asked, written into a buffer with room for 24 characters; returns the end.
char16_t* put_deviation(char16_t* out, int64_t sum, int64_t target, bool in_parentheses) {
    if (in_parentheses) *out++ = u'(';
    *out++ = sum > target ? u'+' : u'-';
    out = put_whole_number(out, held(sum > target ? sum - target : target - sum));
    if (in_parentheses) *out++ = u')';
    return out;
}

// "+N" above the target, "-N" below it, in hours and minutes; in parentheses when asked.
QString hours_deviation_text(int64_t sum, int64_t target, bool in_parentheses) {
    const char16_t sign = sum > target ? u'+' : u'-';
    const QString text = sign + minutes_text(sum > target ? sum - target : target - sum, true);
    return in_parentheses ? u'(' + text + u')' : text;
}

// The class display of a class key: the name of the first work unit whose
// classes are the key's words, else the key. Kept per key for one rebuild,
// since many posts share a key; the keys asked about are the posts' class
// key cells, which a rebuild leaves as they are.
class ClassDisplays {
public:
    explicit ClassDisplays(const Settings& settings) : settings_(settings) {
        for (int j = 1; j <= settings.work_unit_count; ++j)
            unit_characters_.push_back(word_characters(settings.work_units[j].members));
    }

    const QString& operator()(const QString& key) {
        const int position = by_storage_(key, [this](const QString& text) { return position_of(text); });
        return displays_[static_cast<std::size_t>(position - 1)];
    }

private:
    // The key's position, its display worked out when it is new.
    int position_of(const QString& key) {
        bool added = false;
        const int position = keys_.add(key, added);
        if (!added) return position;
        QString display = key;
        const qsizetype key_characters = word_characters(key);
        for (int j = 1; j <= settings_.work_unit_count; ++j) {
            if (unit_characters_[static_cast<std::size_t>(j - 1)] != key_characters) continue;
            if (compare_word_sets(key, settings_.work_units[j].members) == -1) {
                display = settings_.work_units[j].name;
                break;
            }
        }
        displays_.push_back(std::move(display));
        return position;
    }

    const Settings& settings_;
    std::vector<qsizetype> unit_characters_;  // of work unit j at j - 1
    TextTable keys_;
    std::deque<QString> displays_;  // of key position p at p - 1; kept in place as it grows
    AnswersByStorage by_storage_;
};

// A key's fields in one number of 10 bits a field that orders as the key
// does; nullopt when a field lies outside 0..1023.
std::optional<uint32_t> packed_key(const StaffPostKey& key) {
    for (const int field : {key.staff, key.subject, key.class_position})
        if (field < 0 || field > 1023) return std::nullopt;
    return uint32_t(key.staff) << 20 | uint32_t(key.subject) << 10 | uint32_t(key.class_position);
}

std::optional<uint32_t> packed_key(const SubjectPostKey& key) {
    for (const int field : {key.subject, key.class_position})
        if (field < 0 || field > 1023) return std::nullopt;
    return uint32_t(key.subject) << 10 | uint32_t(key.class_position);
}

constexpr int packed_fields(const StaffPostKey&) { return 3; }
constexpr int packed_fields(const SubjectPostKey&) { return 2; }

// The positions of the keys in the order of a stable sort by key. Keys that
// all pack into numbers are ordered by their fields, the last field first,
// each pass by counting and keeping the order of the pass before, which is
// a stable sort by the whole key.
template <typename Key>
std::vector<int> stable_order(const std::vector<Key>& keys) {
    std::vector<int> order(keys.size());
    std::iota(order.begin(), order.end(), 0);
    std::vector<uint32_t> packed;
    packed.reserve(keys.size());
    for (const Key& key : keys) {
        const std::optional<uint32_t> number = packed_key(key);
        if (!number) break;
        packed.push_back(*number);
    }
    if (packed.size() == keys.size()) {
        std::vector<int> next(keys.size());
        std::array<int, 1025> firsts;
        for (int field = 0; field < packed_fields(Key{}); ++field) {
            const int shift = 10 * field;
            firsts.fill(0);
            for (const uint32_t number : packed) ++firsts[((number >> shift) & 1023u) + 1];
            std::partial_sum(firsts.begin(), firsts.end(), firsts.begin());
            for (const int i : order)
                next[static_cast<std::size_t>(firsts[(packed[static_cast<std::size_t>(i)] >> shift) & 1023u]++)] = i;
            order.swap(next);
        }
        return order;
    }
    std::stable_sort(order.begin(), order.end(), [&keys](int a, int b) { return keys[a] < keys[b]; });
    return order;
}

// Orders the posts of a grid: writes each post's sort key into column 0,
// sorts the posts stably by their keys, and shows the text of the source
// column in the display column on the first of each run of equal texts.
// Returns the keys in the new order.
template <typename KeyOf>
auto order_posts(TextGrid& grid, int source_column, int display_column, KeyOf key_of) {
    std::vector<decltype(key_of(1))> keys;
    keys.reserve(grid.row_count() - 1);
    TextSlab texts;
    for (int row = 1; row < grid.row_count(); ++row) {
        keys.push_back(key_of(row));
        char16_t number[20];
        grid.edit_row(row)[0] = texts.add(QStringView(number, put_whole_number(number, keys.back().number())));
    }
    const std::vector<int> order = stable_order(keys);

    grid.reorder_rows(1, order);
    std::vector<decltype(key_of(1))> sorted_keys;
    sorted_keys.reserve(keys.size());
    for (int i : order) sorted_keys.push_back(keys[i]);

    TextHolds holds;
    for (int row = 1; row < grid.row_count(); ++row) {
        const QString& source = grid.row(row)[source_column];
        if (row > 1 && source == grid.row(row - 1)[source_column])
            holds.release(grid.edit_row(row)[display_column]);
        else
            grid.set_cell(row, display_column, source);
    }
    return sorted_keys;
}

// The last post row whose key is the pending one; 0 when none.
template <typename Key>
int pending_row(const std::vector<Key>& keys, const std::optional<Key>& pending) {
    int row = 0;
    if (pending)
        for (int i = 0; i < static_cast<int>(keys.size()); ++i)
            if (keys[i] == *pending) row = i + 1;
    return row;
}

struct TimeSums {
    int64_t teaching = 0;
    int64_t other = 0;
};

// keys are the staff posts' keys, as AllocationIndex::staff_post_keys gives them.
StaffSumSelection fill_staff_sums(Timetable& t, const Settings& s, const AllocationIndex& index,
                                  const std::vector<StaffPostKey>& keys, bool in_hours, int staff_index) {
    // Non-teaching and working-time subjects count as non-teaching here; a
    // subject that is not in the list as teaching. A post's minutes are summed
    // under the first staff member of its signature, whom every member of that
    // signature finds; posts of a signature not in the list sum under 0.
    std::vector<TimeSums> sums(static_cast<std::size_t>(t.staff_count) + 1);
    const TextGrid& posts = t.staff_posts;
    AnswersByStorage minutes_by_storage;
    for (int row = 1; row < posts.row_count(); ++row) {
        const StaffPostKey& key = keys[static_cast<std::size_t>(row - 1)];
        TimeSums& sum = sums[static_cast<std::size_t>(key.staff)];
        const int64_t minutes = minutes_by_storage(posts.row(row)[staff_post_minutes], minutes_of);
        (t.subject_kinds[key.subject] != 0 ? sum.other : sum.teaching) += minutes;
    }

    TextGrid& grid = t.staff_sums;
    grid.set_row_count(0);
    // The sums in minutes are written as digits and made in one slab.
    TextSlab texts;
    auto minutes_cell = [&](int64_t minutes, bool in_parentheses) {
        if (in_hours) {
            const QString text = minutes_text(minutes, true);
            return in_parentheses ? u'(' + text + u')' : text;
        }
        char16_t text[24];
        char16_t* out = text;
        if (in_parentheses) *out++ = u'(';
        out = put_whole_number(out, held(minutes));
        if (in_parentheses) *out++ = u')';
        return texts.add(QStringView(text, out - text));
    };
    // "+N" above the target, "-N" below it, empty on it.
    auto deviation = [&](int64_t sum, int64_t target, bool in_parentheses) {
        if (sum == target) return QString();
        if (in_hours) return hours_deviation_text(sum, target, in_parentheses);
        char16_t text[24];
        return texts.add(QStringView(text, put_deviation(text, sum, target, in_parentheses) - text));
    };
    for (int c = 1; c <= t.staff_count; ++c) {
        const TimeSums sum = sums[static_cast<std::size_t>(index.staff(t.staff_signatures[c]))];
        QString teaching = sum.teaching == 0 ? QString() : minutes_cell(sum.teaching, false);
        QString other = sum.other == 0 ? QString() : minutes_cell(sum.other, true);
        QString teaching_deviation;
        QString other_deviation;
        const StaffDetailRecord& detail = t.staff_details[index.staff_detail_row(t.staff_signatures[c])];
        const double percent = numeric_value(detail.service_percent);
        if (percent > 0) {
            const int64_t teaching_target = to_int(s.full_time_teaching * percent / 100);
            const int64_t other_target = to_int(s.full_time_other * percent / 100);
            teaching_deviation = deviation(sum.teaching, teaching_target, false);
            other_deviation = deviation(sum.other, other_target, true);
        }
        char16_t number[20];
        const QString index_text = texts.add(QStringView(number, put_whole_number(number, c) - number));
        QString* cells = grid.add_empty_row();
        cells[0] = t.staff_signatures[c];
        cells[1] = std::move(teaching);
        cells[2] = std::move(teaching_deviation);
        cells[4] = index_text;
        if (!other.isEmpty()) {
            cells = grid.add_empty_row();
            cells[1] = std::move(other);
            cells[2] = std::move(other_deviation);
            cells[4] = index_text;
        }
    }

    StaffSumSelection selection;
    if (grid.row_count() == 0) return selection;
    if (staff_index > 0)
        selection.row = select_staff_sum_row(t, staff_index);
    else
        selection.hidden = posts.has_posts();
    return selection;
}

// The staff-post rows of each pair of class key and subject, in grid order:
// an open-addressed table of the first row of each pair, and for each row
// the next row of its pair. It reads the staff posts' cells and is asked
// about the subject posts' cells, which all stay as they are while it is used.
class StaffPostsByPair {
public:
    explicit StaffPostsByPair(const TextGrid& posts) : posts_(posts) {
        const int rows = std::max(posts.row_count(), 1);
        std::size_t size = 16;
        while (size < 2 * static_cast<std::size_t>(rows)) size *= 2;
        mask_ = size - 1;
        firsts_.assign(size, 0);
        pair_hashes_.assign(size, 0);
        next_.assign(static_cast<std::size_t>(rows), 0);
        std::vector<int> lasts(size, 0);
        for (int row = 1; row < posts.row_count(); ++row) {
            const TextGrid::Row cells = posts.row(row);
            const uint32_t pair_hash = hash_of(cells[staff_post_class_key], cells[staff_post_subject]);
            const std::size_t slot = slot_of(cells[staff_post_class_key], cells[staff_post_subject], pair_hash);
            if (firsts_[slot] == 0) {
                firsts_[slot] = row;
                pair_hashes_[slot] = pair_hash;
            } else {
                next_[static_cast<std::size_t>(lasts[slot])] = row;
            }
            lasts[slot] = row;
        }
    }

    // The first row of the pair; 0 when none.
    int first(const QString& class_key, const QString& subject) {
        return firsts_[slot_of(class_key, subject, hash_of(class_key, subject))];
    }
    // The row after row of the same pair; 0 after the last.
    int next(int row) const { return next_[static_cast<std::size_t>(row)]; }

private:
    uint32_t hash_of(const QString& class_key, const QString& subject) {
        return static_cast<uint32_t>(hash(class_key) * 31 + hash(subject));
    }

    // The slot of the pair, or the empty slot where it would go. Only a slot
    // with the pair's hash has its texts compared, inline: they are short.
    std::size_t slot_of(const QString& class_key, const QString& subject, uint32_t pair_hash) const {
        auto same = [](const QString& a, const QString& b) {
            return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin());
        };
        std::size_t slot = pair_hash & mask_;
        for (; firsts_[slot] != 0; slot = (slot + 1) & mask_) {
            if (pair_hashes_[slot] != pair_hash) continue;
            const TextGrid::Row cells = posts_.row(firsts_[slot]);
            if (same(cells[staff_post_class_key], class_key) && same(cells[staff_post_subject], subject)) break;
        }
        return slot;
    }

    // A text's hash (its low bits are enough for the slots), worked out once per storage.
    std::size_t hash(const QString& text) {
        return static_cast<unsigned>(
            hashes_(text, [](const QString& cell) { return static_cast<int>(TextHash{}(cell)); }));
    }

    const TextGrid& posts_;
    AnswersByStorage hashes_;
    std::vector<int> firsts_;
    std::vector<uint32_t> pair_hashes_;  // the hash of each slot's pair
    std::vector<int> next_;
    std::size_t mask_ = 0;
};

// The staff list and staff sum of one subject post from the staff posts of
// its class key and subject (from first_row on, in grid order): each
// signature alone when it teaches the planned time, "*k" for k times the
// planned time, else its minutes in parentheses.
struct StaffListOfPost {
    QString list;
    int64_t sum = 0;
};

StaffListOfPost staff_list_of(const TextGrid& staff_posts, const StaffPostsByPair& pairs, int first_row,
                              int64_t planned, TextSlab& texts) {
    StaffListOfPost result;
    // Written into a buffer, then made in the slab without its outer blanks;
    // a post without staff posts keeps a null list.
    QVarLengthArray<char16_t, 128> list;
    for (int row = first_row; row != 0; row = pairs.next(row)) {
        const TextGrid::Row cells = staff_posts.row(row);
        const int64_t m = minutes_of(cells[staff_post_minutes]);
        result.sum += m;
        const QString& signature = cells[staff_post_signature];
        list.append(reinterpret_cast<const char16_t*>(signature.constData()), signature.size());
        if (m != planned) {
            char16_t number[24];
            char16_t* out = number;
            const bool times = planned != 0 && m % planned == 0;
            *out++ = times ? u'*' : u'(';
            out = put_whole_number(out, times ? m / planned : m);
            if (!times) *out++ = u')';
            list.append(number, out - number);
        }
        list.append(u' ');
    }
    if (!list.isEmpty()) result.list = texts.add(trim_blanks_view(QStringView(list.data(), list.size())));
    return result;
}

QString sum_text(int64_t minutes) { return minutes == 0 ? QString() : format_minutes(held(minutes)); }

// The planned sums: per class the planned minutes of every subject post that names the
// class among the words of its class key (a work unit's post counts for
// each of its classes), or per subject the staff sums of its posts, given
// as the numbers their cells were written from (post row r at r - 1).
void fill_planned_sums(Timetable& t, bool per_class, const std::vector<int32_t>& staff_sums) {
    const TextGrid& posts = t.subject_posts;
    TextTable keys;
    std::vector<int64_t> sums;  // of key position p at p - 1
    // The key's position, a new key starting at a sum of 0.
    auto position_of = [&](const auto& key) {
        bool added = false;
        const int position = keys.add(key, added);
        if (added) sums.push_back(0);
        return static_cast<std::size_t>(position - 1);
    };
    std::vector<std::size_t> counted;  // the row's words, each word counted once
    for (int row = 1; row < posts.row_count(); ++row) {
        const TextGrid::Row cells = posts.row(row);
        if (per_class) {
            const int64_t planned = minutes_of(cells[subject_post_planned_minutes]);
            counted.clear();
            for (const QStringView word : QStringView(cells[subject_post_class_key]).tokenize(u' ', Qt::SkipEmptyParts)) {
                const std::size_t at = position_of(word);
                if (std::find(counted.begin(), counted.end(), at) != counted.end()) continue;
                counted.push_back(at);
                sums[at] += planned;
            }
        } else {
            sums[position_of(cells[subject_post_subject])] += staff_sums[static_cast<std::size_t>(row - 1)];
        }
    }
    auto sum_of = [&](const QString& key) {
        const int position = keys.find(key);
        return position == 0 ? int64_t{0} : sums[static_cast<std::size_t>(position - 1)];
    };

    TextGrid& grid = t.planned_sums;
    grid.set_row_count(0);
    if (per_class) {
        for (int j = 1; j <= t.class_count; ++j) {
            QString* cells = grid.add_empty_row();
            cells[0] = t.class_designations[j];
            cells[1] = sum_text(sum_of(t.class_designations[j]));
        }
        return;
    }
    for (int j = 1; j <= t.subject_count; ++j) {
        const int64_t sum = sum_of(t.subject_designations[j]);
        QString text = sum_text(sum);
        if (t.subject_kinds[j] == 1 && sum > 0) text = u'(' + text + u')';
        QString* cells = grid.add_empty_row();
        cells[0] = t.subject_designations[j];
        cells[1] = std::move(text);
    }
}

QString totals_line(int64_t teaching, int64_t other) {
    QString line = QStringLiteral("Total planerad tid:\r\n") + format_minutes(held(teaching));
    if (other > 0)
        line += QStringLiteral(" + (") + format_minutes(held(other)) + QStringLiteral(") = ") +
                format_minutes(held(teaching + other));
    return line;
}

// A current row that names no post counts as none.
int post_row_or_none(const TextGrid& grid, int row) { return row > 0 && row < grid.row_count() ? row : 0; }

}  // namespace

std::optional<int> select_staff_sum_row(const Timetable& t, int staff_index) {
    const TextGrid& grid = t.staff_sums;
    for (int row = 0; row < grid.row_count(); ++row)
        if (numeric_value(grid.cell(row, 4)) == staff_index) return row;
    return std::nullopt;
}

StaffSumSelection rebuild_staff_sums(Timetable& t, const Settings& s, bool sums_in_hours, int staff_index) {
    const AllocationIndex index(t, s);
    return fill_staff_sums(t, s, index, index.staff_post_keys(t.staff_posts), sums_in_hours, staff_index);
}

namespace {

// The grids' rebuilds with the lookups and class displays they share.
StaffGridOutcome rebuild_staff_grid(Timetable& t, const Settings& s, AllocationChoices choices, int current_row,
                                    std::optional<StaffPostKey> pending, const AllocationIndex& index,
                                    ClassDisplays& class_display) {
    StaffGridOutcome outcome;
    TextGrid& grid = t.staff_posts;
    const std::vector<StaffPostKey> unordered_keys = index.staff_post_keys(grid);
    outcome.sums = fill_staff_sums(t, s, index, unordered_keys, choices.sums_in_hours, 0);
    if (!grid.has_posts()) return outcome;

    const std::vector<StaffPostKey> keys =
        order_posts(grid, staff_post_signature, staff_post_signature_display,
                    [&](int row) { return unordered_keys[static_cast<std::size_t>(row - 1)]; });
    for (int row = 1; row < grid.row_count(); ++row)
        grid.set_cell(row, staff_post_class_display, class_display(grid.row(row)[staff_post_class_key]));

    outcome.current_row = post_row_or_none(grid, current_row);
    if (const int row = pending_row(keys, pending); row > 0) outcome.current_row = outcome.top_row = row;
    if (outcome.current_row > 0) outcome.shown = show_staff_post(t, s, outcome.current_row);
    return outcome;
}

SubjectGridOutcome rebuild_subject_grid(Timetable& t, const Settings& s, AllocationChoices choices, int current_row,
                                        std::optional<SubjectPostKey> pending, const AllocationIndex& index,
                                        ClassDisplays& class_display) {
    SubjectGridOutcome outcome;
    TextGrid& grid = t.subject_posts;
    if (!grid.has_posts()) {
        t.planned_sums.set_row_count(0);
        t.totals_line.clear();
        return outcome;
    }
    const std::vector<SubjectPostKey> unordered_keys = index.subject_post_keys(grid);
    const std::vector<SubjectPostKey> keys =
        order_posts(grid, subject_post_subject, subject_post_subject_display,
                    [&](int row) { return unordered_keys[static_cast<std::size_t>(row - 1)]; });

    StaffPostsByPair staff_posts(t.staff_posts);
    int64_t teaching = 0;
    int64_t other = 0;
    TextSlab texts;
    std::vector<int32_t> staff_sums;
    staff_sums.reserve(keys.size());
    AnswersByStorage planned_by_storage;
    for (int row = 1; row < grid.row_count(); ++row) {
        // The row's cells are read in place before any of them is set.
        const TextGrid::Row cells = grid.row(row);
        StaffListOfPost staff = staff_list_of(
            t.staff_posts, staff_posts, staff_posts.first(cells[subject_post_class_key], cells[subject_post_subject]),
            planned_by_storage(cells[subject_post_planned_minutes], minutes_of), texts);
        const QString& display = class_display(cells[subject_post_class_key]);
        // Texts made here are moved into their cells: no hold taken and let go again.
        QString* edited = grid.edit_row(row);
        edited[subject_post_staff_list] = std::move(staff.list);
        char16_t sum[12];
        staff_sums.push_back(held(staff.sum));
        edited[subject_post_staff_sum] = texts.add(QStringView(sum, put_whole_sign_form(sum, staff_sums.back())));
        (t.subject_kinds[keys[static_cast<std::size_t>(row - 1)].subject] == 0 ? teaching : other) += staff.sum;
        grid.set_cell(row, subject_post_class_display, display);
    }
    t.totals_line = totals_line(teaching, other);
    outcome.top_row = pending_row(keys, pending);
    fill_planned_sums(t, choices.sums_per_class, staff_sums);

    if (const int row = post_row_or_none(grid, current_row); row > 0) outcome.shown = show_subject_post(t, s, row);
    return outcome;
}

}  // namespace

StaffGridOutcome rebuild_staff_grid(Timetable& t, const Settings& s, AllocationChoices choices, int current_row,
                                    std::optional<StaffPostKey> pending) {
    ClassDisplays class_display(s);
    return rebuild_staff_grid(t, s, choices, current_row, pending, AllocationIndex(t, s), class_display);
}

SubjectGridOutcome rebuild_subject_grid(Timetable& t, const Settings& s, AllocationChoices choices, int current_row,
                                        std::optional<SubjectPostKey> pending) {
    ClassDisplays class_display(s);
    return rebuild_subject_grid(t, s, choices, current_row, pending, AllocationIndex(t, s), class_display);
}

// The staff grid's rebuild changes none of the lists the lookups read, nor the work units.
AllocationRebuild fill_class_lists(Timetable& t, const Settings& s, AllocationChoices choices, PostGridRows rows) {
    AllocationRebuild rebuild;
    rebuild.class_list = class_list_entries(t, s);
    const AllocationIndex index(t, s);
    ClassDisplays class_display(s);
    rebuild.staff = rebuild_staff_grid(t, s, choices, rows.staff_post_row, std::nullopt, index, class_display);
    rebuild.subjects = rebuild_subject_grid(t, s, choices, rows.subject_post_row, std::nullopt, index, class_display);
    return rebuild;
}

char16_t* put_whole_sign_form(char16_t* out, int32_t value) {
    // A blank or "-", then the digits: a whole number has no decimals to find.
    *out = value < 0 ? u'-' : u' ';
    return put_whole_number(out + 1, value < 0 ? -static_cast<long long>(value) : value);
}

