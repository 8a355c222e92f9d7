#pragma once

#include "model/settings.h"
#include "model/students.h"
#include "model/text_helpers.h"
#include "model/timetable.h"

#include <QString>
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <unordered_map>
#include <vector>

class TextHolds;

// Whether two week texts have a week in common as the placement check asks
// it: one of the first text's weeks, not excluded, that the second names.
// Each text's weeks and each pair's answer are kept by text while the week
// settings stay as they were.
class WeekTextPairs {
public:
    struct Own {
        std::vector<int> weeks;  // the text's weeks that are not excluded
        std::unordered_map<QString, bool, TextHash, std::equal_to<>> with;
        // The answers by the other text's number (CollisionIndex::week_text_id): -1 not yet known.
        std::vector<int8_t> with_id;
    };
    // The entry of a text; valid until of() is next asked under other week settings.
    Own& of(const Settings& settings, const QString& text);
    // Whether the other text names one of the own text's weeks.
    bool shared(const Settings& settings, Own& own, const QString& other_text) const;
    // shared() of a text known by its number, kept by number, so that the
    // text is read only the first time. id_text is the text the number
    // stands for: an answer is kept only when other_text is that text.
    bool shared(const Settings& settings, Own& own, int other_id, const QString& other_text,
                const QString& id_text) const {
        if (static_cast<std::size_t>(other_id) < own.with_id.size()) {
            const int8_t known = own.with_id[static_cast<std::size_t>(other_id)];
            if (known >= 0) return known == 1;
        } else {
            own.with_id.resize(static_cast<std::size_t>(other_id) + 1, -1);
        }
        const bool answer = shared(settings, own, other_text);
        if (other_text == id_text) own.with_id[static_cast<std::size_t>(other_id)] = answer ? 1 : 0;
        return answer;
    }

private:
    // The settings the weeks of a text derive from.
    struct WeekSettings {
        int16_t weekly_mode = 0;
        int16_t start_week = 0;
        int16_t end_week = 0;
        QString excluded_weeks;
        std::array<QString, max_periods + 1> periods{};
        int16_t period_count = 0;
        // Week codes before this calendar row are not found (it follows the school year).
        int16_t calendar_start_row = 0;
        bool operator==(const WeekSettings&) const = default;
    };
    static WeekSettings week_settings(const Settings& settings);
    WeekSettings seen_;
    std::unordered_map<QString, Own, TextHash, std::equal_to<>> texts_;
};

// An index of the lesson table for the collision work: the placed lessons of
// each day by start, and each lesson's staff, room and class codes and
// students as sets of four-character items, so that a check visits only the
// lessons that overlap it in time and compares texts only where two lessons
// may share something. The table stays the one truth: refresh() compares the
// index with it and brings changed lessons in step, so every command that
// changes a lesson is followed without telling the index. It compares the
// rows that the table's columns marked since the refresh before the last
// one (a reference taken before a refresh and written after it is still
// seen at the next), and every row when a column was replaced or marked
// whole.
class CollisionIndex {
public:
    // The code kinds of a lesson, in the order the collision check tests them.
    enum Kind { staff = 0, rooms = 1, classes = 2 };

    // A run of values read in place: a list the index keeps or a vector.
    // Runs compare by their values.
    template <class T>
    class Run : public std::span<const T> {
    public:
        using const_iterator = typename std::span<const T>::iterator;
        Run() = default;
        Run(const T* data, std::size_t size) : std::span<const T>(data, size) {}
        Run(const std::vector<T>& values) : std::span<const T>(values) {}
        friend bool operator==(Run a, Run b) { return std::equal(a.begin(), a.end(), b.begin(), b.end()); }
    };

    // A lesson's code text of a kind in comparable form, as the index keeps
    // it for each lesson (Codes below holds the same in vectors of its own).
    struct CodesView {
        Run<uint64_t> items;
        Run<uint64_t> windows;
        Run<int> numbers;
        bool irregular = false;
        bool none = true;
        uint64_t item_bits = 0;
        uint64_t window_bits = 0;
        friend bool operator==(const CodesView&, const CodesView&) = default;
    };

    // A lesson's texts in comparable form. Items are four characters packed
    // into a number.
    struct Codes {
        // The aligned items of the code text, blanks trimmed, in list order;
        // empty for no codes or "000X".
        std::vector<uint64_t> items;
        // Every four characters of the untrimmed text at any offset, sorted;
        // empty for no codes or "000X". A common code is an item of one
        // lesson found among the windows of the other.
        std::vector<uint64_t> windows;
        // The numbers the codes name, sorted, read from three and from four
        // characters, for the lunch checks that compare by number.
        std::vector<int> numbers;
        // Set when the trimmed text is not a whole number of items.
        bool irregular = false;
        // Set for no codes or "000X" (untrimmed): nothing is found in them.
        bool none = true;
        // One bit per item and per window, by a hash: an item can stand
        // among the windows only where their bits meet.
        uint64_t item_bits = 0;
        uint64_t window_bits = 0;
        bool operator==(const Codes&) const = default;
        operator CodesView() const { return {items, windows, numbers, irregular, none, item_bits, window_bits}; }
    };

    // What the index read of a lesson, read in place: valid until the next refresh.
    struct Lesson {
        std::array<CodesView, 3> codes;
        // The student keys the collision check compares, sorted; unknown when
        // a group list of one of the lesson's classes is malformed.
        Run<uint64_t> students;
        uint64_t student_bits = 0;  // as item_bits, of the student keys
        bool students_known = true;
        friend bool operator==(const Lesson&, const Lesson&) = default;
    };

    // A Lesson with values of its own, kept past later refreshes.
    struct LessonCopy {
        std::array<Codes, 3> codes;
        std::vector<uint64_t> students;
        uint64_t student_bits = 0;
        bool students_known = true;
        LessonCopy() = default;
        explicit LessonCopy(const Lesson& lesson);
        operator Lesson() const;
    };

    // Brings the index in step with the table: only lessons whose row or
    // texts changed are worked out again. Does nothing while held.
    void refresh(const Timetable& t);
    // Brings the index's copy of the students, the class group lists and
    // the classes in step and works out each class's students, so that the
    // next refresh finds them ready. It reads nothing of the lessons, so it
    // may run on another thread while they are read. Does nothing while held.
    void prepare_students(const Timetable& t);
    // refresh() for a caller that changed the given lessons itself: they
    // are compared and logged as touched whether their columns marked them
    // or not.
    void refresh_lessons(const Timetable& t, std::vector<int> lessons);

    // Every lesson whose row (any column) or watched texts a refresh found
    // changed in its bytes is logged, so that a copy of the table kept
    // elsewhere, taken while the index was in step, need compare only those.
    // touches() counts the entries so far; touched_since appends those after
    // a count (with repeats) and is false when the log no longer reaches back
    // that far.
    uint64_t touches() const { return touches_before_ + touched_.size(); }
    bool touched_since(uint64_t touches, std::vector<int>& out) const;

    // Holds the index as it is, refreshed once, for a run of checks during
    // which only the lesson being tried moves (it is never its own candidate).
    class Hold {
    public:
        Hold(CollisionIndex& index, const Timetable& t) : index_(index) {
            index.refresh(t);
            ++index.holds_;
        }
        // Holds an index already in step with the table.
        explicit Hold(CollisionIndex& index) : index_(index) { ++index.holds_; }
        ~Hold() { --index_.holds_; }
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;

    private:
        CollisionIndex& index_;
    };

    // Whether a Hold keeps the index as it is, so that it may lag the table.
    bool held() const { return holds_ > 0; }

    // The lessons other than skip placed on the day that may run at some
    // time between start and end (in slots), in no particular order.
    void overlapping(int day, int start, double end, int skip, std::vector<int>& out) const;

    // A code text of the kind in comparable form; without numbers, for a
    // caller that only finds common codes with it.
    static Codes read_codes(const QString& text, Kind kind, bool with_numbers = true);

    // has_common_code of the two texts read as of and in, from the codes
    // alone; nullopt when of's text is not a whole number of codes, which
    // only the texts can decide.
    static std::optional<bool> common_code(const CodesView& of, const CodesView& in);

    // Whether a common code of the kind could be found between lesson j's
    // codes and the given ones (find_common_code(codes[j], text of own)):
    // false only when none can.
    bool may_share(Kind kind, int j, const CodesView& own) const;
    // Whether the lessons may share a student: false only when j's students
    // are known and no key of them is among the keys given.
    bool may_share_students(int j, const std::vector<uint64_t>& keys) const;

    // may_share and may_share_students of lesson j with lesson i's codes
    // and students as the index read them, rooms and students only when asked.
    bool may_meet(int j, int i, bool with_rooms, bool with_students) const;

    // A lesson's bits side by side, so that may_meet rules most pairs out
    // without reading the lessons: as the lesson that may share (items) and
    // as the lesson checked (windows). Items hash to bits 0..62; bit 63
    // stands for texts not whole codes and students that are not known.
    struct Bits {
        std::array<uint64_t, 3> items{};
        std::array<uint64_t, 3> windows{};
        uint64_t student_items = 0;
        uint64_t student_keys = uint64_t{1} << 63;  // as set_bits gives them for no lesson
        bool operator==(const Bits&) const = default;
    };
    const Bits& bits(int i) const { return bits_[static_cast<std::size_t>(i)]; }

    // Whether the students of every lesson are known, so that working them
    // out shows no message.
    bool all_students_known() const { return unknown_students_.empty(); }

    // The week texts' answers kept for the placement checks.
    WeekTextPairs& week_pairs() { return week_pairs_; }
    // The number of the week text the index read for lesson i: equal texts
    // have equal numbers, the empty text 0. Numbers are never reused.
    int week_text_id(int i) const { return week_ids_[static_cast<std::size_t>(i)]; }
    // The week text a number stands for.
    const QString& week_text(int id) const { return week_texts_[static_cast<std::size_t>(id)]; }

    // find_student in the student table as at the last refresh.
    int find_student(QStringView key) const { return student_keys_.find(key); }

    // Marks (1) every lesson that may_share finds for the codes of a kind
    // given, and, with keys, every lesson that may_share_students finds;
    // marks holds a place for every row and is not cleared. With newly, the
    // lessons marked here that were not marked before are appended to it
    // (in no order), so that a caller can visit the few found without
    // reading every row.
    void mark_sharing(Kind kind, const Codes& own, std::vector<int8_t>& marks,
                      std::vector<int>* newly = nullptr) const;
    void mark_sharing_students(const std::vector<uint64_t>& keys, std::vector<int8_t>& marks) const;
    // mark_sharing of the lessons placed on a day (as the index read them)
    // alone, for a caller that looks at placed lessons only.
    void mark_sharing_placed(Kind kind, const Codes& own, std::vector<int8_t>& marks, std::vector<int>& newly) const;
    // mark_sharing_placed telling how each lesson was found: the marks are
    // bits ored in, `sure` for a lesson found through one of the own
    // windows flagged in sure_windows (one flag per window of own), `unsure`
    // for one found through another window or whose codes of the kind are
    // not whole items. A lesson with `sure` and without `unsure` is a whole
    // code lesson all of whose items among the own windows are flagged ones.
    void mark_sharing_placed(Kind kind, const Codes& own, const std::vector<uint8_t>& sure_windows, int8_t sure,
                             int8_t unsure, std::vector<int8_t>& marks, std::vector<int>& newly) const;
    // mark_sharing_students of the lessons placed on a day alone, appending
    // those newly marked as mark_sharing_placed does; the mark is ored in.
    void mark_sharing_students_placed(const std::vector<uint64_t>& keys, std::vector<int8_t>& marks,
                                      std::vector<int>& newly, int8_t mark = 1) const;
    // Appends the blocks placed on a day (as the index read them), in no order.
    void placed_blocks(std::vector<int>& out) const;

    // Whether two lessons, as the index read them, can meet in a collision
    // check or a lunch rule: a code of one found in the other either way, by
    // text or by number, or a student in common.
    static bool related(const Lesson& a, const Lesson& b);

    // What the index read of lesson i, of one kind of codes, of its students.
    Lesson lesson(int i) const {
        return {{codes(i, staff), codes(i, rooms), codes(i, classes)}, students(i),
                stored(i).student_bits, stored(i).students_known};
    }
    CodesView codes(int i, Kind kind) const;
    Run<uint64_t> students(int i) const;
    bool students_known(int i) const { return stored(i).students_known; }

    // What a lesson was before a refresh changed it, for keeping caches
    // built on the index in step.
    struct Change {
        uint64_t generation;
        int lesson;
        LessonCopy before;
        bool was_block;
    };
    // The refreshes that changed something are numbered; the changes of
    // the generations after floor() are all in changes().
    uint64_t generation() const { return generation_; }
    uint64_t floor() const { return floor_; }
    const std::vector<Change>& changes() const { return changes_; }

    // The aligned four-character items of a text, packed, sorted.
    static std::vector<uint64_t> sorted_items(const QString& text);
    // sorted_items into the given vector, whose storage is kept.
    static void sorted_items_into(const QString& text, std::vector<uint64_t>& items);

    // The memory the index holds, roughly, in bytes (the texts it keeps are
    // shared with the table).
    std::size_t memory_bytes() const;

    // For tests: the derived content equals that of an index built afresh.
    bool same_content(const CollisionIndex& other) const;

    // The first lesson whose row or watched texts in the table differ from
    // what the index read, and the column ("column 5", "staff", ...); none
    // when in step. After a refresh a difference is a change that the
    // table's marks missed: in checking mode (ColumnMarks::checking) each
    // refresh asks this and stops the program on a difference.
    struct Unmarked {
        int lesson = 0;
        QString column;
    };
    std::optional<Unmarked> unmarked_change(const Timetable& t) const;

    // A cache that follows the index through its change log, kept beside
    // it (automatic placement's occupancy); made and read by its user.
    std::shared_ptr<void> follower;

private:
    // What the index read of each lesson's row and texts: a copy of the
    // row and of the texts it watches, compared with the table by bytes.
    // Only the subject, length, day, start and group code of the row count,
    // and weeks and group code are only watched, so that a change to them
    // is logged.
    enum SeenText { seen_classes, seen_staff, seen_rooms, seen_added_students, seen_weeks, seen_text_count };
    std::vector<LessonRow> seen_rows_;
    std::array<std::vector<QString>, seen_text_count> seen_texts_;
    // Where the index stood in the table's row column (first) and watched
    // texts at the last refresh and at the one before.
    using Stands = std::array<ColumnStand, seen_text_count + 1>;
    Stands stood_{};
    Stands stood_before_{};
    static Stands stands(const Timetable& t);
    // Refreshes, comparing also the named lessons.
    void update(const Timetable& t, std::vector<int> named);
    // Appends the rows 1..last marked since stood_before_ that differ by
    // their bytes from the index's copies; false, having appended nothing,
    // when a column's marks do not reach back that far or are so many that
    // comparing every row costs less.
    bool append_marked_changes(const Timetable& t, int last, std::vector<int>& out) const;
    // Compares rows 1..last with the index's copies in one pass: logs as
    // touched those that differ by their bytes and the named ones, takes
    // the row of those whose watched row and texts stand, and appends the
    // others to changed.
    void compare_every_row(const Timetable& t, int last, std::vector<int> named, std::vector<int>& changed);
    // Whether lesson i's row and texts in the table equal what the index read.
    bool seen_unchanged(const Timetable& t, int i);
    // Whether the index read lesson i as no lesson, as it reads a row past the table's end.
    bool seen_cleared(int i);
    // A placed lesson of a day.
    struct Placed {
        int16_t start;
        int16_t length;
        int lesson;
        bool operator==(const Placed&) const = default;
    };
    // The lessons of a day up to long_minutes by start, so that a search
    // starts a little before the time it asks for; the longer ones apart.
    static constexpr int long_minutes = 180;
    struct Day {
        std::vector<Placed> by_start;
        std::vector<Placed> long_ones;
        // At least the length of every lesson in by_start (it only grows
        // until the days are sorted afresh), so that a search starts only
        // that far before the time it asks for.
        int16_t longest = 0;
        // The blocks among the day's lessons.
        std::vector<int> blocks;
    };

    // Sorts a day's lessons by start, those of one start in the order given.
    static void sort_by_start(std::vector<Placed>& placed, std::vector<Placed>& scratch);
    // Brings the key table and the student data in step; true when the
    // students may have changed since the last refresh (prepare_students
    // included).
    bool prepare_refresh(const Timetable& t);
    // Whether prepare_students found the students changed, not yet seen by a refresh.
    bool students_changed_before_ = false;
    // Whether the student count, class group lists or class designations differ from the index's copies.
    bool students_differ(const Timetable& t) const;
    // The packed keys of a class's group list as a lesson's students join
    // them, by class index, worked out when a lesson first asks: they
    // depend only on the student data, which stand still while the index
    // keeps them. Entry max_classes + 1 stands for every index outside the
    // classes, which all find the same list.
    struct ClassStudents {
        bool read = false;
        bool malformed = false;
        std::vector<uint64_t> keys;  // sorted
        uint64_t bits = 0;           // as bits_of gives them
    };
    std::array<ClassStudents, max_classes + 2> class_students_;
    const ClassStudents& class_students(const Timetable& t, int class_index);
    // The lesson's students as quiet_lesson_students gives them, sorted.
    void read_students(const Timetable& t, int i);
    // Where read_students gathers and merges sorted lists of keys.
    std::vector<uint64_t> student_reading_;
    std::vector<uint64_t> merged_;
    // read_codes into the given codes, whose storage is kept.
    static void read_codes_into(const QString& text, Kind kind, bool with_numbers, Codes& codes);
    // read_codes_into of a text of codes in the files' form alone.
    static void read_plain_codes(const QString& text, bool numbers, Codes& codes);
    // Works the changed lessons (ascending) out again, or everything when the students changed.
    void apply_changes(const Timetable& t, const std::vector<int>& changed, bool students_changed);
    // apply_changes of many lessons: the changed ones read and every lesson
    // placed in one pass; the lists by item are left to their first use.
    void sweep(const Timetable& t, const std::vector<int>& changed);
    void touch(const std::vector<int>& lessons);
    void lose_touches();
    // With holds, the copies of the lesson's texts are held through them.
    void read_lesson(const Timetable& t, int i, bool students_only, TextHolds* holds = nullptr);
    // read_lesson of a row up to count; a row past it is read as no lesson.
    void take_lesson(const Timetable& t, int i, int count, TextHolds* holds = nullptr);
    // Works out the lesson's bits from what the index read of it.
    void set_bits(int i);
    // Enters the lesson in its day's lists; appended is for a caller that
    // enters the lessons in row order and sorts the days afterwards.
    void place(int i, bool appended = false);
    void unplace(int i);
    void log_change(int i, bool was_block);
    // Enters the lesson in the lists of the lessons by item, or takes it out;
    // placed_only for the lists of placed lessons alone. Nothing while the
    // lists are not built.
    void list_items(int i, bool enter, bool placed_only = false) const;
    // Enters the lesson among those whose students are unknown, or takes it out.
    void list_unknown_students(int i, bool enter);
    // Builds the lists by item from every lesson, unless they are built.
    void build_lists() const;

    // What the index read of each lesson: its runs of values stand in three
    // lists that all lessons share (codes, numbers, student keys), one slot
    // of each per lesson, so that reading a whole table writes a few
    // contiguous lists instead of many small ones. A lesson read again
    // writes in its slots where it fits and takes new ones at a list's end
    // where not; the lists are laid out afresh, lesson by lesson, when a
    // refresh reads many lessons or the slots left behind grow many.
    struct Slot {
        uint32_t at = 0;
        uint32_t room = 0;
    };
    struct Stored {
        // In the codes' slot, the items and then the windows of each kind in
        // turn; in the numbers' slot, the numbers of each kind in turn.
        Slot codes_slot;
        Slot numbers_slot;
        Slot students_slot;
        std::array<uint32_t, 3> items{};
        std::array<uint32_t, 3> windows{};
        std::array<uint32_t, 3> numbers{};
        // The student keys: in the lesson's slot, or a class's whole (its
        // entry in class_students_) for a lesson of one class without added
        // students.
        uint32_t student_count = 0;
        int32_t students_class = -1;
        std::array<uint64_t, 3> item_bits{};
        std::array<uint64_t, 3> window_bits{};
        uint64_t student_bits = 0;
        std::array<bool, 3> irregular{};
        std::array<bool, 3> none{true, true, true};
        bool students_known = true;
    };
    const Stored& stored(int i) const { return stored_[static_cast<std::size_t>(i)]; }
    // A list of runs and the storage it was laid out in before, kept for
    // the next layout. Only the first `used` values are in slots; the
    // storage is not cleared when made, so that adding a slot writes only
    // its values.
    template <class T>
    struct RunList {
        std::unique_ptr<T[]> values;
        std::size_t capacity = 0;
        std::size_t used = 0;
        std::unique_ptr<T[]> before;
        std::size_t before_capacity = 0;
        std::size_t loose = 0;  // values in slots no lesson holds
        const T* data() const { return values.get(); }
        // Room for n values in all, those in slots kept.
        void reserve(std::size_t n) {
            if (n <= capacity) return;
            auto grown = std::make_unique_for_overwrite<T[]>(n);
            std::copy_n(values.get(), used, grown.get());
            values = std::move(grown);
            capacity = n;
        }
        // A new slot of n values at the end.
        Slot add(std::size_t n) {
            if (used + n > capacity) reserve(std::max({2 * capacity, used + n, std::size_t{1024}}));
            const Slot slot{static_cast<uint32_t>(used), static_cast<uint32_t>(n)};
            used += n;
            return slot;
        }
        // Moves the values to before, to be carried over into an empty list.
        void begin_layout() {
            std::swap(values, before);
            std::swap(capacity, before_capacity);
            used = 0;
            loose = 0;
        }
    };
    // Makes room for n values in the slot, in place where they fit; returns where they go.
    template <class T>
    static T* make_room(RunList<T>& list, Slot& slot, std::size_t n);
    // Lets the slot go, its values left loose.
    template <class T>
    static void let_go(RunList<T>& list, Slot& slot);
    // Lays every list out afresh, lesson by lesson, with slots as large as what they hold.
    void lay_out();
    // A layout moves the lists to their `before` and carries each lesson's
    // values over, or reads them anew, into its new slots in turn.
    void begin_layout();
    void carry_over(int i);
    // Stores the codes read into reading_ as lesson i's.
    void store_codes(int i);
    // Stores the staff, room and class codes of lesson i where they are all
    // empty or in the files' form; false, having stored nothing, where not.
    bool store_plain_codes(int i, const std::array<const QString*, 3>& texts);
    // Stores the keys as lesson i's students.
    void store_students(int i, const std::vector<uint64_t>& keys, uint64_t bits);
    // Room for lesson i's count student keys, sorted, to be written there.
    uint64_t* student_room(int i, std::size_t count, uint64_t bits);
    std::vector<Stored> stored_;
    RunList<uint64_t> code_values_;
    RunList<int> number_values_;
    RunList<uint64_t> student_values_;
    // Where a lesson's codes are read before they are stored.
    std::array<Codes, 3> reading_;
    std::vector<Bits> bits_;
    std::map<int, Day> days_;
    // The lessons by the items of their codes of each kind and by their
    // student keys; those whose codes are not whole items stand apart,
    // since they may share anything. The lessons of an item or key: all,
    // and those placed on a day. Built at their first use after a refresh
    // that read many lessons (as after opening), which needs them not; kept
    // in step from then on.
    struct Holding {
        std::vector<int> all;
        std::vector<int> placed;
    };
    using Holders = std::unordered_map<uint64_t, Holding>;
    mutable bool lists_built_ = false;
    mutable std::array<Holders, 3> holders_;
    mutable std::array<std::vector<int>, 3> irregular_;
    mutable Holders student_holders_;
    // mark_sharing over all lessons or the placed ones alone.
    // With sure_windows, the marks are ored in as mark_sharing_placed tells them; else 1.
    void mark_in(Kind kind, bool placed_only, const Codes& own, std::vector<int8_t>& marks, std::vector<int>* newly,
                 const std::vector<uint8_t>* sure_windows = nullptr, int8_t sure = 1, int8_t unsure = 1) const;
    // The lessons whose students are unknown: they may share any student.
    std::vector<int> unknown_students_;
    // The items of a lesson, each once, while list_items enters or removes it.
    mutable std::vector<uint64_t> unique_items_;
    int count_ = 0;
    int holds_ = 0;
    // What the students of every lesson depend on besides its own texts.
    std::array<QString, max_class_group_lists + 1> group_lists_{};
    std::array<QString, max_classes + 1> class_designations_{};
    int student_count_ = -1;
    uint64_t generation_ = 0;
    uint64_t floor_ = 0;
    std::vector<Change> changes_;
    std::vector<int> touched_;
    uint64_t touches_before_ = 0;
    StudentKeyIndex student_keys_;
    WeekTextPairs week_pairs_;
    // Each lesson's week text by number, and the numbers given so far.
    std::vector<int> week_ids_;
    std::unordered_map<QString, int, TextHash, std::equal_to<>> week_id_of_;
    std::vector<QString> week_texts_{QString()};
    void read_week_text(int i);
};

inline CollisionIndex::CodesView CollisionIndex::codes(int i, Kind kind) const {
    const Stored& s = stored(i);
    std::size_t at = s.codes_slot.at;
    std::size_t numbers_at = s.numbers_slot.at;
    for (int k = 0; k < kind; ++k) {
        at += s.items[k] + s.windows[k];
        numbers_at += s.numbers[k];
    }
    const uint64_t* values = code_values_.data() + at;
    return {{values, s.items[kind]},
            {values + s.items[kind], s.windows[kind]},
            {number_values_.data() + numbers_at, s.numbers[kind]},
            s.irregular[kind],
            s.none[kind],
            s.item_bits[kind],
            s.window_bits[kind]};
}

inline CollisionIndex::Run<uint64_t> CollisionIndex::students(int i) const {
    const Stored& s = stored(i);
    if (s.students_class >= 0) return class_students_[static_cast<std::size_t>(s.students_class)].keys;
    return {student_values_.data() + s.students_slot.at, s.student_count};
}
