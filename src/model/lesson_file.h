#pragma once

#include "model/settings.h"
#include "model/text_helpers.h"
#include "model/text_slab.h"
#include "model/timetable.h"
#include "platform/text_file.h"
#include "platform/user_dialogs.h"

#include <QByteArray>
#include <QString>
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

// The lesson file of a timetable (".sca"): one record per lesson or block,
// each ended by an empty line.

// The next line of a lesson file: trimmed of blanks, except a line beginning
// "ELEVER:" or "-ELEVER:", whose student keys may hold blanks; an empty text
// at the end of the file.
QString read_lesson_file_line(LineReader& reader);

// Designations 1..count to their index, for the many lookups of reading
// lesson records; a designation written twice finds its first entry, as a
// search from the start of the list would. An open-addressed table: lists are
// small (a few hundred entries) and lookups must be quick.
class DesignationIndex {
public:
    DesignationIndex() = default;
    DesignationIndex(std::span<const QString> designations, int count);
    // The index of the designation; 0 when the list does not hold it.
    int find(QStringView designation) const { return find(designation, hash_of(designation)); }
    // The same for a designation whose hash_of is known.
    int find(QStringView designation, std::size_t hash) const {
        if (slots_.empty()) return 0;
        const uint32_t tag = tag_of(hash);
        const uint64_t head = head_of(designation);
        const qsizetype size = designation.size();
        for (std::size_t slot = hash & mask_; slots_[slot].index != 0; slot = (slot + 1) & mask_) {
            const Slot& at = slots_[slot];
            if (at.tag != tag || at.head != head || at.size != size) continue;
            if (size <= 4 || std::equal(designation.utf16() + 4, designation.utf16() + size,
                                        characters_.data() + at.start + 4))
                return at.index;
        }
        return 0;
    }

    // The hash of a text: of a text of up to four units, its units mixed as
    // one number; of a longer one, FNV-1a over its units.
    static std::size_t hash_of(QStringView text) {
        if (text.size() <= 4) {
            // Every bit of the units reaches the low bits, which choose the slot.
            uint64_t h = head_of(text);
            h = (h ^ (h >> 30)) * 0xbf58476d1ce4e5b9ull;
            h = (h ^ (h >> 27)) * 0x94d049bb133111ebull;
            return h ^ (h >> 31);
        }
        std::size_t hash = 14695981039346656037ull;
        for (const QChar c : text) hash = (hash ^ c.unicode()) * 1099511628211ull;
        return hash;
    }
    // The code "005X" of index 5, one text shared by every lesson that names
    // that entry alone.
    const QString& code(int index) const {
        return index >= 1 && index < 1000 ? fixed_codes_[index] : made_code(index);
    }

private:
    // A slot holds an entry's index, the upper half of its designation's
    // hash, its length and its first four units, so that a lookup of a short
    // designation (the common one) reads nothing but its slot.
    struct Slot {
        uint64_t head = 0;  // head_of the designation
        uint32_t tag = 0;
        int32_t index = 0;  // 0 empty, else an index 1..count
        uint32_t size = 0;
        uint32_t start = 0;  // where the designation begins in characters_
    };
    // The codes of 0..999, made once a process; entry i is index i.
    static const QString* lasting_codes();
    // The code of an index past 999.
    const QString& made_code(int index) const;
    static uint32_t tag_of(std::size_t hash) { return static_cast<uint32_t>(hash >> 32); }
    // The units' bytes as they lie (zeros past the end of a shorter text);
    // the table and its lookups agree on the order.
    static uint64_t head_of(QStringView text) {
        uint64_t head = 0;
        if (text.size() >= 4) {
            std::memcpy(&head, text.utf16(), sizeof head);
            return head;
        }
        for (qsizetype k = 0; k < text.size(); ++k) head |= uint64_t(text[k].unicode()) << (16 * k);
        return head;
    }
    // The designations one after another.
    std::vector<char16_t> characters_;
    int count_ = 0;
    const QString* fixed_codes_ = lasting_codes();
    mutable std::vector<QString> codes_;  // of indexes past 999, made on first use; entry i - 1 is index i
    std::vector<Slot> slots_;
    std::size_t mask_ = 0;
};

// Reads a class, staff or room line of a lesson record into a code list of
// the designations' entries; "-" or "." means none ("000X") and ends the line.
// False with the refusal message for an empty line or an unknown word
// (refusal_prefix + word + refusal_suffix). A list of several codes is made
// in the slab when one is given.
bool read_code_list(QStringView line, const DesignationIndex& designations, const QString& refusal_prefix,
                    const QString& refusal_suffix, QString& codes, QString& message, TextSlab* slab = nullptr);

// The part of a group line after its first word ("2 AV 3 PERSONAL") as a
// group code; -1 when it names no part.
int parse_group_words(const QString& words);
// The group line's words for a group code: "1 AV 2 PERSONAL KLASS" for 111.
QString group_words(int group_code);

struct NoteLine {
    QString note;
    bool has_staff_percent = false;
    bool has_class_percent = false;
    int16_t staff_percent = 100;
    int16_t class_percent = 100;
};
// The note and the two percentages of a note line ("NOT: Lab %% 80 100").
NoteLine parse_note_line(const QString& line);
// A note holding "%%" cannot be stored: the note line would read back cut at the
// marks, with the rest taken as percentages. The refusal names the note field.
bool note_is_storable(const QString& note);
QString note_refusal();

struct LessonFileResult {
    enum class Status { Read, Refused, TooManyLessons };
    Status status = Status::Read;
    // The refusal's message (shown by the caller with its own title).
    QString message;
    // Whether the reading asked the user a question or may have shown a message.
    bool asked_user = false;
};

// Reads every record into the lesson table from row 1, each row written
// whole, and empties the rows after the last one read. In a timetable
// without weekly scheduling, the first weeks line asks once whether all week
// lists are to be dropped. A timetable with more lessons than the table
// holds is refused as a whole.
LessonFileResult read_lesson_file(Timetable& timetable, Settings& settings, UserDialogs& dialogs, LineReader& reader);
// The same of a whole file's bytes, decoded a piece at a time as the records
// are read, so that the decoded text stays small beside the table it fills; a
// file with a byte order mark is decoded whole, as a LineReader decodes it.
LessonFileResult read_lesson_file(Timetable& timetable, Settings& settings, UserDialogs& dialogs,
                                  const QByteArray& bytes);

// The lessons of the last lesson file read through it, kept with the bytes
// and the lists and settings they were read against, so that reading the
// same file again unchanged (opening the set that is open) copies them
// instead of reading every record once more; the result is the same in every
// column. A reading that was refused, or asked or told the user anything, is
// not kept, so that reading that file again asks again.
class KeptLessonReading {
public:
    // read_lesson_file of the bytes, taken from what is kept when that was
    // read from the same bytes against the same lists and settings. A
    // reading to keep is kept by keep_last_read().
    LessonFileResult read(Timetable& timetable, Settings& settings, UserDialogs& dialogs, const QByteArray& bytes);
    // Keeps what the last read() wrote, when it is to be kept. It reads the
    // timetable and the settings only, so that it can run beside other
    // readers of them, before anything changes what the reading wrote.
    void keep_last_read(const Timetable& timetable, const Settings& settings);
    // Whether the last read() was taken from what was kept.
    bool last_read_kept() const { return last_read_kept_; }

private:
    // The settings a reading depends on.
    struct Basis {
        int16_t days_per_week = 0;
        int16_t weekly_mode = 0;
        int16_t last_lesson_id = 0;
        bool operator==(const Basis&) const = default;
    };
    // Whether the timetable's subject, class, staff and room lists are those kept.
    bool same_designations(const Timetable& timetable) const;
    void keep(const Timetable& timetable, const Settings& settings, const Basis& basis, const QByteArray& bytes);
    // Keeps nothing, the storage of the lists aside.
    void forget();
    void restore(Timetable& timetable, Settings& settings) const;

    // What the reading was read from: null when nothing is kept.
    QByteArray bytes_;
    // What the last reading was read from, until it is kept; null when it is
    // not to be kept.
    QByteArray to_keep_;
    Basis basis_to_keep_;
    Basis basis_;
    std::array<std::vector<QString>, 4> designations_;
    // What it wrote: rows 1..count and their texts, column by column.
    std::vector<LessonRow> rows_;
    std::array<std::vector<QString>, 7> texts_;
    int16_t last_lesson_id_ = 0;
    bool last_read_kept_ = false;
};

// Writes every lesson and block: per subject in list order, the lessons
// without a class first, then those of each class in class-list order (a
// lesson under the first of its classes), then the blocks.
void write_lesson_file(const Timetable& timetable, const Settings& settings, LineWriter& writer);
