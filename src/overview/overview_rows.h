#pragma once

#include "model/text_helpers.h"
#include "session/overview_state.h"

#include <QString>
#include <QStringView>
#include <array>
#include <cstdint>
#include <unordered_map>
#include <vector>

struct Session;

// Texts that many rows share, each copied once into blocks of characters.
// A block counts holds for its texts in bulk beforehand, so that handing a
// kept text to a row costs neither an allocation nor an atomic operation;
// the holds not handed out are given back when the keeper goes. Every text
// handed out is an ordinary QString sharing its block, which is freed with
// the last text that uses it.
class SharedRowTexts {
public:
    // Where a kept text stands; null until kept.
    struct Kept {
        char16_t* at = nullptr;
        int32_t size = 0;
        uint32_t block = 0;
        explicit operator bool() const { return at != nullptr; }
    };

    SharedRowTexts() = default;
    ~SharedRowTexts();
    SharedRowTexts(const SharedRowTexts&) = delete;
    SharedRowTexts& operator=(const SharedRowTexts&) = delete;

    // Copies characters (at least one), followed by more, into a block.
    Kept keep(QStringView characters, QStringView more = {});
    // The kept text as a QString.
    QString give(const Kept& kept);

private:
    using Block = QTypedArrayData<char16_t>;
    struct Holds {
        Block* block = nullptr;
        char16_t* begin = nullptr;
        qsizetype used = 0;
        qsizetype capacity = 0;
        int left = 0;  // holds counted and not yet handed out
    };
    static constexpr qsizetype block_characters = 4096;
    static constexpr int holds_at_once = 1024;
    std::vector<Holds> blocks_;
};

// What the lesson rows of one rebuild share, each worked out once:
// lesson_week_count of the listed lessons (none an empty row) per week text,
// the designations shown (alone and followed by "..."), and each distinct
// minutes column. Rows share these texts instead of each making its own copy.
class WeekCounts {
public:
    int of(const Session& session, int lesson);
    // The designation at index of designations (of count entries), followed
    // by "..." when more; in made, kept by index and by more.
    QString designation(std::vector<SharedRowTexts::Kept>& made, const QString* designations, std::size_t count,
                        std::size_t index, bool more);
    // The minutes column kept under a key of what it shows; null when none is.
    const SharedRowTexts::Kept* minutes(uint64_t key);
    // Keeps the column under its key and gives it.
    QString keep_minutes(uint64_t key, QStringView text);

    std::vector<SharedRowTexts::Kept> class_texts;
    std::vector<SharedRowTexts::Kept> staff_texts;
    SharedRowTexts texts;

private:
    std::unordered_map<QString, int, TextHash, std::equal_to<>> counts_;
    // The last lesson asked about and its week text's entry: the list asks
    // for a lesson's count twice in a row.
    int last_lesson_ = 0;
    const std::pair<const QString, int>* last_ = nullptr;
    // The entries last found, each in a place given by the text's length
    // and a few of its characters, in front of the map.
    std::array<const std::pair<const QString, int>*, 64> found_counts_{};
    std::unordered_map<uint64_t, SharedRowTexts::Kept> minutes_;
    // The columns last found, each in a place given by bits of its key, in
    // front of the map: a list holds few distinct columns.
    struct FoundMinutes {
        uint64_t key = 0;
        const SharedRowTexts::Kept* text = nullptr;
    };
    std::array<FoundMinutes, 64> found_minutes_{};
};

// What decides how a lesson row of the list reads.
struct LessonRowStyle {
    // The list of unplaced lessons: the day column shows the weekday mask and
    // the extra column what the sort order gives.
    bool unplaced_list = false;
    int sort_order = 0;
    // The staff placement figure of each lesson under sort order 3.
    const std::vector<int16_t>* staff_figures = nullptr;
    // A requested listing: the extra column shows the collision reason of mark 2.
    bool requested_listing = false;
    // col_class_percent or col_staff_percent when the minutes are weighted; 0 when not.
    int weighting_column = 0;
};

// The row of a listed lesson: number, first class and staff member (with
// "..." when there are more), minutes with their marks, day, extra value.
OverviewRow lesson_row(const Session& session, int lesson, const LessonRowStyle& style, WeekCounts& weeks);
// The same row written over row.
void fill_lesson_row(OverviewRow& row, const Session& session, int lesson, const LessonRowStyle& style,
                     WeekCounts& weeks);

// The minutes column: the length (weighted, with "*"), in weekly
// scheduling preceded by the number of weeks and "*", then "/" for a
// division of classes or staff, parentheses for a subject that is not
// teaching, and " E" for a lesson that adds or removes students.
QString minutes_text(const Session& session, int lesson, int weighting_column, WeekCounts& weeks);

// Monday to Friday as "mtotf", a day without a lesson as "-".
QString weekday_mask_text(int16_t mask);
