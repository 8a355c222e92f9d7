/*
 * Makes the six column texts of a lesson's row in the overview list. A WeekCounts passed from row
 * to row keeps week counts, designations and minute texts it has already made, so each one is
 * computed once and later rows reuse it. Those texts are written once into large character blocks
 * owned by a SharedRowTexts, and every row's QString shares a block instead of holding its own
 * copy. Each text holds its own reference to its block, so row texts stay valid after the keeper
 * is destroyed. fill_lesson_row puts the parts together; lesson_row wraps it for callers that need
 * a fresh row.
 */
#include "overview/overview_rows.h"

#include "model/fixed_tables.h"
#include "model/lasting_texts.h"
#include "model/text_rules.h"
#include "model/whole_numbers.h"
#include "overview/unplaced_order.h"
#include "placement_rules/staff_time.h"
#include "session/session.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <new>

namespace {

// The number that a code list starts with, as numeric_value reads it.
long long first_code_number(const QString& codes) {
    // A number read by file_code_number wins; any other list falls back to numeric_value.
    if (const std::optional<int> number = file_code_number(codes)) return *number;
    return static_cast<long long>(numeric_value(codes));
}

// The designation of the entry that a code list's first code names,
// followed by "..." when the list holds more than one code.
template <std::size_t N>
QString first_designation(const QString& codes, const std::array<QString, N>& designations,
                          std::vector<SharedRowTexts::Kept>& made, WeekCounts& shared) {
    const auto number = first_code_number(codes);
    // A negative or too-large number falls back to entry 0 rather than reading outside the table.
    const std::size_t index = number >= 0 && static_cast<std::size_t>(number) < N ? static_cast<std::size_t>(number) : 0;
    // A list longer than four characters counts as holding more than one code and gets the "..."
    // form.
    return shared.designation(made, designations.data(), N, index, codes.size() > 4);
}

// The number of a lesson as a text: every list shows lesson numbers.
QString lesson_number_text(int lesson) {
    // At most four digits each for 0..max_lessons.
    static_assert(max_lessons <= 9999);
    // Built on first call and never destroyed, so references to its texts stay valid for the whole
    // run.
    static const auto& texts = *new LastingTexts<max_lessons + 1, 4 * (max_lessons + 1)>(
        [](std::size_t n, char16_t* out) { return put_whole_number(out, static_cast<long long>(n)); });
    // Numbers outside 0..max_lessons are still shown, just made fresh each time.
    return lesson >= 0 && lesson <= max_lessons ? texts[static_cast<std::size_t>(lesson)] : whole_number_text(lesson);
}

QString extra_text(const Session& session, int lesson, const LessonRowStyle& style) {
    // In a requested listing only lessons marked 2 show their collision reason; other marks leave
    // the column empty.
    if (style.requested_listing)
        return session.timetable.listing_marks[lesson] == 2 ? session.timetable.collision_reasons[lesson] : QString();
    if (!style.unplaced_list) return {};
    // The figure is signed: 3 shows as "+3", -2 as "-2" and 0 as "0".
    if (style.sort_order == sort_by_staff_placement && style.staff_figures) {
        const int figure = (*style.staff_figures)[lesson];
        return (figure > 0 ? QStringLiteral("+") : QString()) + whole_number_text(figure);
    }
    if (style.sort_order == sort_by_free_positions)
        return whole_number_text(6 - session.overview_list.unplaced_sort_keys[lesson]);
    return {};
}

}  // namespace

int WeekCounts::of(const Session& session, int lesson) {
    // A repeat of the previous lesson skips the text and hash work entirely.
    if (last_ != nullptr && lesson == last_lesson_) return last_->second;
    const QString& text = session.timetable.lesson_weeks[lesson];
    // Looked for first where its length and five of its characters place
    // it, then in the map by the whole text.
    const auto size = static_cast<std::size_t>(text.size());
    const QChar* const chars = text.constData();
    // The hash starts from the length and folds in each sampled character with an 11-bit left
    // rotation, so texts of different lengths usually land apart.
    uint64_t mix = size;
    if (size > 0)
        for (const std::size_t at : {std::size_t{0}, size / 4, size / 2, size - 1 - size / 4, size - 1})
            mix = (mix << 11 | mix >> 53) ^ chars[at].unicode();
    // The top six bits of a multiplicative hash pick one of 64 slots; a slot holds the last map
    // entry that landed there.
    const std::pair<const QString, int>*& found = found_counts_[(mix * 0x9E3779B97F4A7C15ull) >> 58];
    // A slot only hints: the whole text is compared, and a different text in the slot means a
    // miss.
    if (found == nullptr || static_cast<std::size_t>(found->first.size()) != size ||
        !std::equal(chars, chars + size, found->first.constData())) {
        const auto [known, added] = counts_.try_emplace(text, 0);
        // lesson_week_count runs only for a week text not seen before; repeats read the stored
        // count.
        if (added) known->second = lesson_week_count(session.settings, session.timetable, lesson);
        found = &*known;
    }
    last_lesson_ = lesson;
    last_ = found;
    return found->second;
}

SharedRowTexts::~SharedRowTexts() {
    // The holds not handed out and the keeper's own go; the texts keep theirs.
    for (const Holds& holds : blocks_) {
        // The keeper holds one reference of its own plus the prefetched holds that give never
        // used.
        const int dropped = 1 + holds.left;
        // fetchAndSubOrdered returns the old count, so equality means this drop reached zero and
        // no text still uses the block.
        if (holds.block->ref_.fetchAndSubOrdered(dropped) == dropped) Block::deallocate(holds.block);
    }
}

SharedRowTexts::Kept SharedRowTexts::keep(QStringView characters, QStringView more) {
    const qsizetype size = characters.size() + more.size();
    // Each text needs its characters plus a terminating zero; when they do not fit, a new block is
    // started.
    if (blocks_.empty() || blocks_.back().used + size + 1 > blocks_.back().capacity) {
        // A text longer than a normal block gets a block of exactly its own size.
        const qsizetype capacity = std::max(block_characters, size + 1);
        const auto [block, begin] = Block::allocate(capacity);
        if (!block) throw std::bad_alloc();
        blocks_.push_back({block, begin, 0, capacity, 0});
    }
    Holds& holds = blocks_.back();
    char16_t* const at = holds.begin + holds.used;
    // The two parts are copied one after the other, characters first, so keep(plain, u"...")
    // stores the designation followed by "...".
    std::copy_n(more.utf16(), more.size(), std::copy_n(characters.utf16(), characters.size(), at));
    at[size] = 0;
    holds.used += size + 1;
    // The Kept records where the text starts, its length without the terminator and which block
    // holds it, for later calls to give.
    return {at, static_cast<int32_t>(size), static_cast<uint32_t>(blocks_.size() - 1)};
}

QString SharedRowTexts::give(const Kept& kept) {
    Holds& holds = blocks_[kept.block];
    // References are taken holds_at_once at a time, so most calls change no atomic counter at all.
    if (holds.left == 0) {
        holds.block->ref_.fetchAndAddRelaxed(holds_at_once);
        holds.left = holds_at_once;
    }
    --holds.left;
    // The QString points into the shared block and carries one of the prefetched references.
    return QString(QString::DataPointer(holds.block, kept.at, kept.size));
}

QString WeekCounts::designation(std::vector<SharedRowTexts::Kept>& made, const QString* designations,
                                std::size_t count, std::size_t index, bool more) {
    const QString& plain = designations[index];
    // An empty designation stays the text it is (null or empty) where it shows alone.
    if (!more && plain.isEmpty()) return plain;
    // Sized on first use: the first count entries hold plain designations, the next count the
    // "..." forms.
    if (made.empty()) made.resize(2 * count);
    SharedRowTexts::Kept& kept = made[more ? count + index : index];
    // An empty Kept means this form has not been made in this run yet.
    if (!kept) {
        // "..." after the designation is never empty.
        kept = more ? texts.keep(plain, u"...") : texts.keep(plain);
    }
    return texts.give(kept);
}

const SharedRowTexts::Kept* WeekCounts::minutes(uint64_t key) {
    FoundMinutes& found = found_minutes_[static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> 58)];
    // A hit needs the same key, not just the same slot, since many keys share a slot.
    if (found.text && found.key == key) return found.text;
    const auto known = minutes_.find(key);
    // nullptr tells minutes_text to make the text and store it with keep_minutes.
    if (known == minutes_.end()) return nullptr;
    found = {key, &known->second};
    return found.text;
}

QString WeekCounts::keep_minutes(uint64_t key, QStringView text) {
    return texts.give(minutes_.emplace(key, texts.keep(text)).first->second);
}

QString minutes_text(const Session& session, int lesson, int weighting_column, WeekCounts& weeks) {
    const Timetable& t = session.timetable;
    const Settings& settings = session.settings;
    const LessonRow& row = t.lesson_table[lesson];
    const bool not_teaching = t.subject_kinds[row[col_subject]] != 0;
    const bool weekly = settings.weekly_mode == 1;
    const long long week_count = weekly ? weeks.of(session, lesson) : 0;
    // A weighting of 100 counts as unweighted, as does a zero weighting column or sum_times not
    // above zero.
    const bool weighted = settings.sum_times > 0 && weighting_column != 0 && row[weighting_column] != 100;
    const long long minutes =
        weighted ? static_cast<long long>(round_half_even(row[col_length] / 100.0 * row[weighting_column]))
                 : row[col_length];
    // A group code whose last three digits exceed 10, such as 1012, marks the lesson as divided.
    const bool divided = row[col_group_code] % 1000 > 10;
    const bool students = !t.lesson_added_students[lesson].isEmpty() || !t.lesson_removed_students[lesson].isEmpty();

    // Lessons share a few columns: each is made once a rebuild, found by
    // what it shows packed into a number.
    const bool packs = week_count >= 0 && week_count <= 0xFFFF && minutes >= INT32_MIN && minutes <= INT32_MAX;
    const uint64_t key = uint64_t(week_count) << 37 | uint64_t(uint32_t(int32_t(minutes))) << 5 |
                         uint64_t(not_teaching) << 4 | uint64_t(weekly) << 3 | uint64_t(weighted) << 2 |
                         uint64_t(divided) << 1 | uint64_t(students);
    if (packs)
        if (const SharedRowTexts::Kept* known = weeks.minutes(key)) return weeks.texts.give(*known);

    // Written into one buffer and made a text once.
    char16_t text[48];
    char16_t* out = text;
    if (not_teaching) *out++ = u'(';
    if (weekly) {
        out = put_whole_number(out, week_count);
        *out++ = u'*';
    }
    out = put_whole_number(out, minutes);
    if (weighted) *out++ = u'*';
    if (divided) *out++ = u'/';
    if (not_teaching) *out++ = u')';
    if (students) {
        *out++ = u' ';
        *out++ = u'E';
    }
    const QStringView made(text, out - text);
    // Texts that cannot be packed into a key are made fresh and never stored.
    return packs ? weeks.keep_minutes(key, made) : made.toString();
}

QString weekday_mask_text(int16_t mask) {
    // Only days 1..5 show: 32 texts of five letters, made once.
    static const auto& texts = *new LastingTexts<32, 32 * 5>([](std::size_t days, char16_t* out) {
        // Each of days 1..5 shows its letter or '-', in day order.
        static const char16_t letters[] = u"mtotf";
        for (std::size_t day = 1; day <= 5; ++day) *out++ = (days & (1u << (day - 1))) ? letters[day - 1] : u'-';
        return out;
    });
    // Bit 0 of the mask is skipped: a mask of 6 (days 1 and 2) gives index 3, shown as "mt---".
    return texts[static_cast<std::size_t>((mask >> 1) & 31)];
}

void fill_lesson_row(OverviewRow& row, const Session& session, int lesson, const LessonRowStyle& style,
                     WeekCounts& weeks) {
    const Timetable& t = session.timetable;
    const int day = t.lesson_table[lesson][col_day];
    // Only kind, lesson and texts 0..5 are written; any other field of the row keeps its old
    // value.
    row.kind = OverviewRowKind::lesson;
    row.lesson = static_cast<int16_t>(lesson);
    row.texts[0] = lesson_number_text(lesson);
    row.texts[1] = first_designation(t.lesson_classes[lesson], t.class_designations, weeks.class_texts, weeks);
    row.texts[2] = first_designation(t.lesson_staff[lesson], t.staff_signatures, weeks.staff_texts, weeks);
    row.texts[3] = minutes_text(session, lesson, style.weighting_column, weeks);
    // The unplaced list shows the subject's day mask instead of the lesson's day; an unplaced day
    // 0 shows "---".
    row.texts[4] = style.unplaced_list ? weekday_mask_text(session.overview_list.subject_day_mask[lesson])
                   : day == 0          ? QStringLiteral("---")
                                       : fixed_tables().day_abbreviations[day];
    row.texts[5] = extra_text(session, lesson, style);
}

OverviewRow lesson_row(const Session& session, int lesson, const LessonRowStyle& style, WeekCounts& weeks) {
    // A default row filled in place, so callers that reuse rows can call fill_lesson_row directly.
    OverviewRow row;
    fill_lesson_row(row, session, lesson, style, weeks);
    return row;
}
