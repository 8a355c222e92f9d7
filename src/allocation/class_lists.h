#pragma once

#include <QList>
#include <QString>
#include <array>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "model/allocation_model.h"
#include "model/text_helpers.h"
#include "model/text_table.h"

struct Settings;
struct Timetable;

// How the posts of the staff allocation name their classes and how they are
// ordered. A class key is a class designation, the class list of a work unit
// (its members separated by blanks) or empty; the allocation window offers
// the keys in its two class lists, "-" first, then the work units, then the
// classes.

// One entry of the class lists: its text and its ClassChoiceCode: 0 for "-",
// the class index 1..100 for a class, 100 + the index for work unit 1..100.
struct ClassListEntry {
    QString text;
    int code = 0;
    bool operator==(const ClassListEntry&) const = default;
};

// The entries of the class lists (staff_class_list and subject_class_list, which are the same).
QList<ClassListEntry> class_list_entries(const Timetable& timetable, const Settings& settings);

// The class key that a ClassChoiceCode stands for; empty for 0 and for a
// code that names no class or work unit.
QString class_key_of_code(const Timetable& timetable, const Settings& settings, int code);

// The 1-based position of the first class-list entry whose class key equals
// the key exactly; 0 when none. The empty key is at position 1.
int find_class_key_position(const Timetable& timetable, const Settings& settings, const QString& key);

// The characters of a text besides blanks. Two texts that hold the same words
// (compare_word_sets) hold as many, since upper case keeps every character a
// character and every blank a blank: a cheap test that rules most pairs out.
qsizetype word_characters(const QString& text);

// Index 1..staff_count of the first staff member whose signature equals the
// text exactly; 0 when none.
int find_staff_by_signature(const Timetable& timetable, const QString& signature);

// The answers of a lookup for the cells of grids, kept per text storage
// while those cells stay as they are: texts read from one file share the
// storage of equal texts, so most cells ask what another cell asked before.
// Each place keeps the last storage asked about there.
class AnswersByStorage {
public:
    // find's answer for the text, found again only for another storage.
    template <typename Find>
    int operator()(const QString& text, Find find) {
        const QString::DataPointer& data = text.data_ptr();
        // The pointer's top bits after a multiplicative hash.
        const std::size_t place =
            (reinterpret_cast<std::uintptr_t>(data.ptr) * 0x9E3779B97F4A7C15ull) >> (64 - place_bits);
        Answer& answer = answers_[place];
        const int size = static_cast<int>(data.size);
        if (answer.at != data.ptr || answer.size != size) answer = {data.ptr, size, find(text)};
        return answer.number;
    }

private:
    static constexpr int place_bits = 10;
    struct Answer {
        const char16_t* at = nullptr;
        int size = -1;  // none asked here yet
        int number = 0;
    };
    std::array<Answer, std::size_t{1} << place_bits> answers_{};
};

// The order of the staff posts: staff index, subject index, class-list
// position, each 0 when the post's signature, subject or class key names no
// entry. Posts are compared by the whole tuple, so that no part runs into
// the next one however long the class lists are.
struct StaffPostKey {
    int staff = 0;
    int subject = 0;
    int class_position = 0;
    auto operator<=>(const StaffPostKey&) const = default;
    // The key written into the grid's hidden column 0:
    // staff × 50000 + subject × 100 + position.
    int32_t number() const { return staff * 50000 + subject * 100 + class_position; }
};

// The order of the subject posts: subject index, class-list position.
struct SubjectPostKey {
    int subject = 0;
    int class_position = 0;
    auto operator<=>(const SubjectPostKey&) const = default;
    // subject × 100 + position, as written into column 0.
    int32_t number() const { return subject * 100 + class_position; }
};

// The lookups that ordering all posts needs, each answering as its find
// function does (the first equal entry), built once for a whole rebuild.
class AllocationIndex {
public:
    AllocationIndex(const Timetable& timetable, const Settings& settings);

    int staff(const QString& signature) const { return find(staff_, signature); }
    int subject(const QString& designation) const { return find(subjects_, designation); }
    int class_position(const QString& key) const { return find(class_positions_, key); }
    // The row of staff_details that find_staff_detail_row gives.
    int staff_detail_row(const QString& signature) const { return find(staff_detail_rows_, signature); }

    // The keys of all posts of a grid, the key of row r at r - 1: a post's
    // signature, subject and class key through staff, subject and
    // class_position.
    std::vector<StaffPostKey> staff_post_keys(const TextGrid& staff_posts) const;
    std::vector<SubjectPostKey> subject_post_keys(const TextGrid& subject_posts) const;

private:
    // Texts to numbers; the first number given for a text stays.
    struct Lookup {
        TextTable texts;
        std::vector<int> numbers;  // of position p at p - 1
        void add(const QString& text, int number);
    };
    static int find(const Lookup& lookup, const QString& text);

    Lookup staff_;
    Lookup subjects_;
    Lookup class_positions_;
    Lookup staff_detail_rows_;
};
