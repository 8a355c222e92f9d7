/*
 * Builds the class-list entries of the allocation window, turns entry codes back into class keys
 * and numbers the posts for ordering. AllocationIndex fills its lookups once from the timetable
 * and settings, then staff_post_keys and subject_post_keys turn every grid row into a key, caching
 * each column's answers by text storage.
 */
#include "allocation/class_lists.h"

#include "model/entity_lists.h"
#include "model/settings.h"
#include "model/timetable.h"

#include <algorithm>

namespace {

constexpr int work_unit_code_base = 100;

}  // namespace

QList<ClassListEntry> class_list_entries(const Timetable& t, const Settings& s) {
    QList<ClassListEntry> entries;
    // One "-" entry, then every work unit, then every class, in the order the window lists them.
    entries.reserve(1 + s.work_unit_count + t.class_count);
    entries.append({QStringLiteral("-"), 0});
    // Work unit j gets code 100 + j, so work unit 3 has code 103, kept apart from class codes
    // 1..100.
    for (int j = 1; j <= s.work_unit_count; ++j) entries.append({s.work_units[j].name, work_unit_code_base + j});
    for (int j = 1; j <= t.class_count; ++j) entries.append({t.class_designations[j], j});
    return entries;
}

QString class_key_of_code(const Timetable& t, const Settings& s, int code) {
    // Class codes come first; code 0 and negative codes fall through to the empty key.
    if (code >= 1 && code <= max_classes) return t.class_designations[code];
    if (code > work_unit_code_base && code <= work_unit_code_base + max_work_groups)
        return s.work_units[code - work_unit_code_base].members;
    return {};
}

// Entries are compared by the key their code stands for, not by their text, so the "-" entry at
// position 1 matches the empty key.
int find_class_key_position(const Timetable& t, const Settings& s, const QString& key) {
    const QList<ClassListEntry> entries = class_list_entries(t, s);
    for (int p = 1; p <= entries.size(); ++p)
        if (class_key_of_code(t, s, entries[p - 1].code) == key) return p;
    return 0;
}

qsizetype word_characters(const QString& text) { return text.size() - text.count(u' '); }

int find_staff_by_signature(const Timetable& t, const QString& signature) {
    for (int j = 1; j <= t.staff_count; ++j)
        if (t.staff_signatures[j] == signature) return j;
    return 0;
}

void AllocationIndex::Lookup::add(const QString& text, int number) {
    bool added = false;
    // The number is stored only when the text is new, so numbers stays aligned with the positions
    // of texts and a repeated text keeps its first number.
    texts.add(text, added);
    if (added) numbers.push_back(number);
}

AllocationIndex::AllocationIndex(const Timetable& t, const Settings& s) {
    // Each text keeps its first index.
    for (int j = 1; j <= t.staff_count; ++j) staff_.add(t.staff_signatures[j], j);
    for (int j = 1; j <= t.subject_count; ++j) subjects_.add(t.subject_designations[j], j);
    const QList<ClassListEntry> entries = class_list_entries(t, s);
    // Keyed by class key like find_class_key_position, so both give the same position for a key.
    for (int p = 1; p <= static_cast<int>(entries.size()); ++p)
        class_positions_.add(class_key_of_code(t, s, entries[p - 1].code), p);
    for (int row = 1; row <= t.staff_detail_count; ++row) staff_detail_rows_.add(t.staff_details[row].signature, row);
}

int AllocationIndex::find(const Lookup& lookup, const QString& text) {
    const int position = lookup.texts.find(text);
    // Position 0 means the text is absent; otherwise position p maps to numbers[p - 1].
    return position == 0 ? 0 : lookup.numbers[static_cast<std::size_t>(position - 1)];
}

std::vector<StaffPostKey> AllocationIndex::staff_post_keys(const TextGrid& posts) const {
    std::vector<StaffPostKey> keys;
    // Row 0 holds no post, so an empty grid reserves nothing rather than a negative count.
    keys.reserve(static_cast<std::size_t>(std::max(posts.row_count() - 1, 0)));
    // One cache per column, so an answer cached for a signature is never returned for a subject or
    // class key sharing its storage.
    AnswersByStorage by_signature;
    AnswersByStorage by_subject;
    AnswersByStorage by_class_key;
    for (int row = 1; row < posts.row_count(); ++row) {
        const TextGrid::Row cells = posts.row(row);
        keys.push_back({by_signature(cells[staff_post_signature], [this](const QString& text) { return staff(text); }),
                        by_subject(cells[staff_post_subject], [this](const QString& text) { return subject(text); }),
                        by_class_key(cells[staff_post_class_key],
                                     [this](const QString& text) { return class_position(text); })});
    }
    return keys;
}

std::vector<SubjectPostKey> AllocationIndex::subject_post_keys(const TextGrid& posts) const {
    std::vector<SubjectPostKey> keys;
    keys.reserve(static_cast<std::size_t>(std::max(posts.row_count() - 1, 0)));
    AnswersByStorage by_subject;
    AnswersByStorage by_class_key;
    for (int row = 1; row < posts.row_count(); ++row) {
        const TextGrid::Row cells = posts.row(row);
        keys.push_back({by_subject(cells[subject_post_subject], [this](const QString& text) { return subject(text); }),
                        by_class_key(cells[subject_post_class_key],
                                     [this](const QString& text) { return class_position(text); })});
    }
    return keys;
}
