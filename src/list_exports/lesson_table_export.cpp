#include "list_exports/lesson_table_export.h"

#include "platform/byte_out.h"

#include "model/entity_lists.h"
#include "model/fixed_tables.h"
#include "model/lessons.h"
#include "model/students.h"
#include "model/text_helpers.h"
#include "model/time_of_day.h"
#include "model/week_calendar.h"
#include "model/week_spec.h"
#include "platform/codepage.h"
#include "platform/text_file.h"
#include "printing/file_export_run.h"
#include "session/session.h"

#include <QHash>
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <optional>
#include <utility>

namespace {

const QString table_title = QStringLiteral("Exportera till kalkylprogram");

// The numeric value of a box's text: its leading number, 0 when it has none
// ("3 x" is 3, "x" and "" are 0, "2.5" is 2.5).
double leading_number(const QString& text) {
    const QString t = text.trimmed();
    qsizetype end = 0;
    if (end < t.size() && (t[end] == u'-' || t[end] == u'+')) ++end;
    while (end < t.size() && t[end].isDigit()) ++end;
    if (end < t.size() && t[end] == u'.') {
        ++end;
        while (end < t.size() && t[end].isDigit()) ++end;
    }
    bool ok = false;
    const double value = t.left(end).toDouble(&ok);
    return ok ? value : 0;
}

QString division_text(int group_code) {
    if (group_code == 0) return {};
    QString text = fixed_tables().group_part_names[group_code % 10];
    int rest = group_code - group_code % 10;
    if (rest >= 1000) {
        text += QStringLiteral(" SAL");
        rest -= 1000;
    }
    if (rest >= 100) {
        text += QStringLiteral(" PERSONAL");
        rest -= 100;
    }
    if (rest >= 10) text += QStringLiteral(" KLASS");
    return text;
}

// A four-character student key as one number.
quint64 key_number(QStringView key) {
    quint64 value = 0;
    for (const QChar c : key) value = value << 16 | c.unicode();
    return value;
}

// The selection as the tests read it, worked out once for a run.
struct TableChoice {
    QString classes, staff, rooms;
    bool everything = false;
    // In weekly scheduling with chosen rows: the weeks of the rows that the
    // chosen weeks hold, and the lessons' weeks among them.
    std::optional<LessonsInWeeks> lesson_weeks;

    TableChoice(const Session& session, const ExportSelection& selection)
        : classes(selection.classes.toUpper()), staff(selection.staff.toUpper()), rooms(selection.rooms.toUpper()) {
        everything = classes.trimmed().isEmpty() && staff.trimmed().isEmpty() && rooms.trimmed().isEmpty() &&
                     session.selected_students.isEmpty();
        if (session.settings.weekly_mode != 1 || selection.first_row <= 1 || selection.last_row <= 1) return;
        const WeekSpecTest chosen(session.settings, selection.weeks);
        std::vector<int> weeks;
        for (int row = selection.first_row; row <= selection.last_row; ++row) {
            const int week = get_row_week_code(row);
            if (chosen.holds(week)) weeks.push_back(week);
        }
        lesson_weeks.emplace(session.settings, session.timetable, std::move(weeks));
    }
};

bool passes_selection(const Session& session, const TableChoice& choice, int lesson) {
    if (choice.everything) return true;
    const Timetable& t = session.timetable;
    const QString lesson_classes = list_lesson_classes(t, lesson).toUpper();
    const std::pair<const QString&, QString> kinds[] = {{choice.classes, lesson_classes},
                                                        {choice.staff, list_lesson_staff(t, lesson).toUpper()},
                                                        {choice.rooms, list_lesson_rooms(t, lesson).toUpper()}};
    for (const auto& [chosen, listed] : kinds) {
        if (!find_common_word(chosen, listed).isEmpty()) return true;
        if (chosen.trimmed() == QStringLiteral("ALLA") && listed != QStringLiteral("-")) return true;
    }
    const QString& keys = session.selected_students;
    for (qsizetype p = 0; p + 4 <= keys.size(); p += 4) {
        const QString key = keys.mid(p, 4);
        const int student = find_student(t, key);
        if (student == 0 || contains_code_item(t.lesson_removed_students[lesson], key) == 1) continue;
        if (contains_code_item(t.lesson_added_students[lesson], key) == 1) return true;
        const QString framed = u' ' + t.student_table[student].class_designation.toUpper() + u' ';
        if ((u' ' + lesson_classes + u' ').contains(framed)) return true;
    }
    return false;
}

bool passes_weeks(TableChoice& choice, int lesson) {
    return !choice.lesson_weeks || !choice.lesson_weeks->of(lesson).empty();
}


// Appends to a ByteOut through a pointer of its own: a line's many short
// fields are written without a room check each. A line first asks for room
// for all its short fields (line_room); a longer piece asks for its size
// plus line_room, so the room for the rest of the line stays.
struct Cursor {
    ByteOut& out;
    char* p;
    char* limit;

    explicit Cursor(ByteOut& bytes) : out(bytes), p(bytes.end_with_room(0)), limit(bytes.capacity_end()) {}
    Q_ALWAYS_INLINE void need(qsizetype n) {
        if (limit - p < n) grow(n);
    }
    Q_NEVER_INLINE void grow(qsizetype n) {
        out.set_end(p);
        p = out.end_with_room(n);
        limit = out.capacity_end();
    }
    void finish() { out.set_end(p); }
    qsizetype offset() const { return p - out.data(); }
    char* at(qsizetype offset) const { return out.data() + offset; }
};

// The room a line asks for each short field: a text of up to 16 bytes
// copied as 16 (Pieces), a number, and the TAB after it.
constexpr qsizetype field_room = 24;

// The texts of 0..999 as QString::number writes them, with their length in
// the last byte, so that one is written by one four-byte copy.
constexpr std::array<std::array<char, 4>, 1000> small_numbers = [] {
    std::array<std::array<char, 4>, 1000> texts{};
    for (int v = 0; v < 1000; ++v) {
        auto& text = texts[v];
        if (v < 10) {
            text = {static_cast<char>('0' + v), 0, 0, 1};
        } else if (v < 100) {
            text = {static_cast<char>('0' + v / 10), static_cast<char>('0' + v % 10), 0, 2};
        } else {
            text = {static_cast<char>('0' + v / 100), static_cast<char>('0' + v / 10 % 10),
                    static_cast<char>('0' + v % 10), 3};
        }
    }
    return texts;
}();

constexpr char digit_pairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// Writes the number as QString::number writes it, left-padded with zeros to
// width as rightJustified pads it (the zeros before a minus sign); at most 11
// bytes for a width up to 6.
Q_NEVER_INLINE char* put_any_number(char* to, int value, int width) {
    char text[32];
    char* end = text + sizeof text;
    char* p = end;
    unsigned magnitude = value < 0 ? 0u - static_cast<unsigned>(value) : static_cast<unsigned>(value);
    while (magnitude >= 100) {
        p -= 2;
        std::memcpy(p, digit_pairs + 2 * (magnitude % 100), 2);
        magnitude /= 100;
    }
    if (magnitude >= 10) {
        p -= 2;
        std::memcpy(p, digit_pairs + 2 * magnitude, 2);
    } else {
        *--p = static_cast<char>('0' + magnitude);
    }
    if (value < 0) *--p = '-';
    const qsizetype zeros = std::min<qsizetype>(width - (end - p), p - text);
    for (qsizetype k = 0; k < zeros; ++k) *--p = '0';
    std::memcpy(to, p, static_cast<std::size_t>(end - p));
    return to + (end - p);
}

Q_ALWAYS_INLINE char* put_number(char* to, int value) {
    if (static_cast<unsigned>(value) < 1000) {
        const auto& text = small_numbers[value];
        std::memcpy(to, text.data(), 4);
        return to + text[3];
    }
    return put_any_number(to, value, 0);
}

// The texts of 000..999, each in four bytes.
constexpr std::array<std::array<char, 4>, 1000> padded_numbers = [] {
    std::array<std::array<char, 4>, 1000> texts{};
    for (int v = 0; v < 1000; ++v)
        texts[v] = {static_cast<char>('0' + v / 100), static_cast<char>('0' + v / 10 % 10),
                    static_cast<char>('0' + v % 10), 0};
    return texts;
}();

// The zero-padded id of six digits, by two four-byte copies.
Q_ALWAYS_INLINE char* put_id(char* to, int value) {
    if (static_cast<unsigned>(value) < 1000000) {
        const unsigned high = static_cast<unsigned>(value) / 1000;
        std::memcpy(to, padded_numbers[high].data(), 4);
        std::memcpy(to + 3, padded_numbers[static_cast<unsigned>(value) - high * 1000].data(), 4);
        return to + 6;
    }
    return put_any_number(to, value, 6);
}

// The text's bytes, a TAB or line break as a blank.
void put_text(Cursor& c, QStringView text, qsizetype line_room) {
    c.need(text.size() + line_room);
    codepage::encode_field_into(c.p, text);
    c.p += text.size();
}

// Texts made once a run, as file bytes in one flat buffer; a piece is its
// place there. Every piece has 16 readable bytes after its start, so a short
// one is copied by one fixed-size copy.
class Pieces {
public:
    struct Piece {
        std::uint32_t at = 0;
        std::int32_t size = -1;  // -1: not made yet
        bool made() const { return size >= 0; }
    };

    // The text's bytes, a TAB or line break as a blank.
    Piece add(QStringView text) {
        char* to = room(text.size());
        codepage::encode_field_into(to, text);
        return close(text.size());
    }
    // The texts' bytes one after another as one piece.
    template <std::size_t N>
    Piece add(const QStringView (&texts)[N]) {
        qsizetype size = 0;
        for (const QStringView text : texts) size += text.size();
        char* to = room(size);
        for (const QStringView text : texts) {
            codepage::encode_field_into(to, text);
            to += text.size();
        }
        return close(size);
    }
    // The text's bytes as they are, for the caller to change.
    Piece add_raw(QStringView text, char*& to) {
        to = room(text.size());
        codepage::encode_into(to, text);
        return close(text.size());
    }
    const char* at(Piece piece) const { return base_ + piece.at; }

    Q_ALWAYS_INLINE void put(Cursor& c, Piece piece, qsizetype line_room) const {
        const char* from = at(piece);
        if (piece.size <= 16) {
            std::memcpy(c.p, from, 16);
        } else {
            c.need(piece.size + line_room);
            std::memcpy(c.p, from, static_cast<std::size_t>(piece.size));
        }
        c.p += piece.size;
    }

private:
    char* room(qsizetype n) {
        if (used_ + n + 16 > bytes_.size()) {
            bytes_.resize(std::max(2 * bytes_.size(), used_ + n + 16 + 8192));
            base_ = bytes_.data();
        }
        return base_ + used_;
    }
    Piece close(qsizetype n) {
        const Piece piece{static_cast<std::uint32_t>(used_), static_cast<std::int32_t>(n)};
        used_ += n;
        return piece;
    }
    QByteArray bytes_;
    char* base_ = nullptr;
    qsizetype used_ = 0;
};
using Piece = Pieces::Piece;

// Pieces by a number (a subject, a day, a start, a group code), each made at
// first use; a number outside 0..limit-1 is made each time.
class NumberPieces {
public:
    explicit NumberPieces(int limit) : count_(static_cast<unsigned>(limit)), pieces_(count_) {}

    template <typename Make>
    Q_ALWAYS_INLINE void put(Cursor& c, Pieces& pieces, int number, qsizetype line_room, Make make) {
        if (static_cast<unsigned>(number) < count_) {
            Piece& piece = pieces_[number];
            if (!piece.made()) piece = pieces.add(make());
            pieces.put(c, piece, line_room);
        } else {
            put_text(c, make(), line_room);
        }
    }

private:
    unsigned count_;
    std::vector<Piece> pieces_;
};

// The three digits and "X" of a lesson's code, else lesson_code_index.
Q_ALWAYS_INLINE int code_at(const char16_t* codes, qsizetype i, qsizetype size) {
    const char16_t* q = codes + i;
    if (i + 4 <= size) {
        const unsigned d0 = q[0] - u'0', d1 = q[1] - u'0', d2 = q[2] - u'0';
        if ((q[3] == u'X') & (d0 < 10) & (d1 < 10) & (d2 < 10)) return static_cast<int>(d0 * 100 + d1 * 10 + d2);
    }
    return lesson_code_index(QStringView(q, std::min<qsizetype>(4, size - i)));
}

// The designations of one kind of entity as written, each encoded once a
// run, and the lessons' lists of them.
class Designations {
public:
    template <std::size_t N>
    explicit Designations(const std::array<QString, N>& written)
        : written_(written.data()), count_(N), slots_(N), shorts_(N) {}

    // The lesson's designations as list_designations writes them (each and a
    // blank, blanks at both ends cut off, "-" for none) with a blank turned
    // into ",", and "_", a TAB or a line break into a blank.
    Q_ALWAYS_INLINE void put(Cursor& c, Pieces& pieces, const QString& codes, qsizetype line_room) {
        if (put_shorts(c, codes, line_room)) return;
        if (codes.size() == 4) {
            // One code, the usual case.
            const int index = code_at(QStringView(codes).utf16(), 0, 4);
            if (static_cast<std::size_t>(index) >= count_) {
                *c.p++ = '-';
                return;
            }
            const Slot& designation = slot(pieces, index);
            if (designation.kind == Kind::plain) {
                pieces.put(c, designation.joined, line_room);
                return;
            }
            if (designation.kind == Kind::empty) {
                *c.p++ = '-';
                return;
            }
        }
        put_list(c, pieces, codes, line_room);
    }

private:
    // The digits of a code of three digits and "X", else -1.
    // The four characters are read as one number and tested together: less
    // "0", "0", "0" and "X" each must leave 0..9, 0..9, 0..9 and 0.
    static Q_ALWAYS_INLINE int digits_code(const char16_t* q) {
        std::uint64_t units;
        std::memcpy(&units, q, 8);
        if constexpr (Q_BYTE_ORDER == Q_LITTLE_ENDIAN) {
            const std::uint64_t d = units - 0x0058'0030'0030'0030ull;
            if (((d & 0xFFFF'FFF0'FFF0'FFF0ull) | ((d + 0x0006'0006'0006ull) & 0x0010'0010'0010ull)) != 0) return -1;
            // The digits times 100, 10 and 1 summed in bits 32..47.
            return static_cast<int>((d * 0x0064'000A'0001ull) >> 32 & 0xFFFF);
        } else {
            const unsigned d0 = q[0] - u'0', d1 = q[1] - u'0', d2 = q[2] - u'0';
            if ((q[3] == u'X') & (d0 < 10) & (d1 < 10) & (d2 < 10)) return static_cast<int>(d0 * 100 + d1 * 10 + d2);
            return -1;
        }
    }

    // The usual list: whole codes of three digits and "X", each of a short
    // designation already made, written as the slots' bytes with a ","
    // between them. False, with nothing written, for any other list.
    Q_ALWAYS_INLINE bool put_shorts(Cursor& c, const QString& codes, qsizetype line_room) {
        const qsizetype size = codes.size();
        if (size == 0 || (size & 3) != 0) return false;
        // Each code gives at most a "," and a copy of 16 bytes; the line's
        // room holds one code's.
        if (size > 4) c.need(size * 5 + line_room);
        const char16_t* q = QStringView(codes).utf16();
        const char16_t* const end = q + size;
        int index = digits_code(q);
        if (static_cast<std::size_t>(index) >= count_) return false;
        const Short* designation = &shorts_[index];
        if (designation->size <= 0) return false;
        char* p = c.p;
        std::memcpy(p, designation->bytes, 16);
        p += designation->size;
        while ((q += 4) != end) {
            index = digits_code(q);
            if (static_cast<std::size_t>(index) >= count_) return false;
            designation = &shorts_[index];
            if (designation->size <= 0) return false;
            *p = ',';
            std::memcpy(p + 1, designation->bytes, 16);
            p += designation->size + 1;
        }
        c.p = p;
        return true;
    }

    Q_NEVER_INLINE void put_list(Cursor& c, Pieces& pieces, const QString& codes, qsizetype line_room) {
        // Every designation without blanks at its ends stands in the list as
        // its own changed bytes; an empty one gives one more "," between two
        // others and nothing at the ends.
        const char16_t* units = QStringView(codes).utf16();
        const qsizetype size = codes.size();
        const qsizetype from = c.offset();
        bool first = true;
        qsizetype empties = 0;
        for (qsizetype i = 0; i < size; i += 4) {
            const int index = code_at(units, i, size);
            if (static_cast<std::size_t>(index) >= count_) continue;
            const Slot& designation = slot(pieces, index);
            if (designation.kind == Kind::empty) {
                empties += !first;
                continue;
            }
            if (designation.kind != Kind::plain) {
                c.p = c.at(from);
                put_any(c, codes, line_room);
                return;
            }
            c.need(designation.joined.size + empties + 1 + line_room);
            if (!first) {
                for (qsizetype k = 0; k <= empties; ++k) *c.p++ = ',';
                empties = 0;
            }
            pieces.put(c, designation.joined, line_room);
            first = false;
        }
        if (first) *c.p++ = '-';
    }

    enum class Kind : std::uint8_t { unknown, plain, empty, other };
    struct Slot {
        Piece joined;
        Kind kind = Kind::unknown;
    };
    // A plain designation of up to 15 bytes as its changed bytes, copied
    // as 16; size 0 for any other or one not made yet.
    struct alignas(16) Short {
        char bytes[15] = {};
        std::int8_t size = 0;
    };

    // A blank becomes ",", and "_", a TAB or a line break a blank.
    static void change(char& b) {
        if (b == ' ')
            b = ',';
        else if (b == '_' || b == '\t' || b == '\r' || b == '\n')
            b = ' ';
    }

    Q_ALWAYS_INLINE const Slot& slot(Pieces& pieces, int index) {
        const Slot& known = slots_[index];
        return known.kind != Kind::unknown ? known : make(pieces, index);
    }

    Q_NEVER_INLINE const Slot& make(Pieces& pieces, int index) {
        Slot& made = slots_[index];
        const QString& text = written_[index];
        if (text.isEmpty()) {
            made.kind = Kind::empty;
        } else if (text.front() == u' ' || text.back() == u' ') {
            made.kind = Kind::other;
        } else {
            char* bytes = nullptr;
            made.joined = pieces.add_raw(text, bytes);
            for (qsizetype k = 0; k < text.size(); ++k) change(bytes[k]);
            made.kind = Kind::plain;
            if (text.size() <= qsizetype(sizeof(Short::bytes))) {
                Short& short_bytes = shorts_[index];
                std::memcpy(short_bytes.bytes, bytes, static_cast<std::size_t>(text.size()));
                short_bytes.size = static_cast<std::int8_t>(text.size());
            }
        }
        return made;
    }

    // The list made as list_designations makes it, then changed.
    void put_any(Cursor& c, const QString& codes, qsizetype line_room) {
        const qsizetype from = c.offset();
        const char16_t* units = QStringView(codes).utf16();
        for (qsizetype i = 0; i < codes.size(); i += 4) {
            const int index = code_at(units, i, codes.size());
            if (static_cast<std::size_t>(index) >= count_) continue;
            const QString& text = written_[index];
            c.need(text.size() + 1 + line_room);
            codepage::encode_into(c.p, text);
            c.p += text.size();
            *c.p++ = ' ';
        }
        char* begin = c.at(from);
        char* end = c.p;
        while (begin < end && *begin == ' ') ++begin;
        while (end > begin && end[-1] == ' ') --end;
        char* to = c.at(from);
        if (begin == end) {
            *to++ = '-';
        } else {
            for (const char* b = begin; b < end; ++b) {
                *to = *b;
                change(*to++);
            }
        }
        c.p = to;
    }

    const QString* written_;
    std::size_t count_;
    std::vector<Slot> slots_;
    std::vector<Short> shorts_;
};

// find_student for four-character keys, through a hash table made at first
// use; of equal keys the first student is found.
class StudentKeys {
public:
    int find(const Timetable& t, QStringView key) {
        if (cells_.empty()) make(t);
        const quint64 number = key_number(key);
        for (std::size_t i = hash(number);; i = (i + 1) & mask_) {
            const Cell& cell = cells_[i];
            if (cell.student == 0) return 0;
            if (cell.key == number) return cell.student;
        }
    }

private:
    struct Cell {
        quint64 key = 0;
        int student = 0;
    };
    std::size_t hash(quint64 number) const {
        return static_cast<std::size_t>((number * 0x9E3779B97F4A7C15ull) >> shift_);
    }
    void make(const Timetable& t) {
        int bits = 4;
        while ((1 << bits) < 2 * t.student_count + 2) ++bits;
        cells_.assign(std::size_t(1) << bits, Cell{});
        mask_ = cells_.size() - 1;
        shift_ = 64 - bits;
        for (int s = 1; s <= t.student_count; ++s) {
            const QString& key = t.student_table[s].key;
            if (key.size() != 4) continue;
            const quint64 number = key_number(key);
            std::size_t i = hash(number);
            while (cells_[i].student != 0 && cells_[i].key != number) i = (i + 1) & mask_;
            if (cells_[i].student == 0) cells_[i] = {number, s};
        }
    }
    std::vector<Cell> cells_;
    std::size_t mask_ = 0;
    int shift_ = 0;
};

// The fields of the table's lines. What many lessons share (a subject's
// name, a start time, a week text's period, a designation) is made once
// per run.
class TableFields {
public:
    explicit TableFields(const Session& session)
        : session_(session), t_(session.timetable), staff_(t_.staff_signatures_as_written),
          classes_(t_.class_designations_as_written), rooms_(t_.room_designations_as_written) {}

    // The lesson's line: the fields of the columns separated by TABs, and CR LF.
    void put_line(Cursor& c, int lesson, const std::vector<int>& columns) {
        const qsizetype line_room = field_room * static_cast<qsizetype>(columns.size()) + 2;
        c.need(line_room);
        const LessonRow& row = t_.lesson_table[lesson];
        if (ascending_mask_ == all_columns) {
            put_ascending<true>(c, row, lesson, line_room, std::make_integer_sequence<int, table_column_count>{});
        } else if (ascending_mask_ != 0) {
            put_ascending<false>(c, row, lesson, line_room, std::make_integer_sequence<int, table_column_count>{});
        }
        if (ascending_mask_ != 0) {
            // The TAB after the last field becomes the line's end.
            c.p[-1] = '\r';
            *c.p++ = '\n';
            return;
        }
        const int* column = columns.data();
        const int* const end = column + columns.size();
        put(c, row, lesson, *column, line_room);
        while (++column != end) {
            *c.p++ = '\t';
            put(c, row, lesson, *column, line_room);
        }
        std::memcpy(c.p, "\r\n", 2);
        c.p += 2;
    }

    // Columns in their table order (the usual case) are written field by
    // field without looking each column up: the set of them, else 0.
    void set_columns(const std::vector<int>& columns) {
        ascending_mask_ = 0;
        for (std::size_t k = 0; k < columns.size(); ++k)
            if (k > 0 && columns[k] <= columns[k - 1]) return;
        for (const int column : columns) ascending_mask_ |= 1u << column;
    }

    // Field k of the lesson's line, as the column table defines it, with a
    // TAB or line break inside turned into a blank. There is room for a
    // short field.
    Q_ALWAYS_INLINE void put(Cursor& c, const LessonRow& row, int lesson, int column, qsizetype line_room) {
        switch (column) {
        case 0: {
            const int code = row[col_subject];
            subjects_.put(c, pieces_, code, line_room, [&] {
                QString name = get_subject_name_as_written(t_, code, session_.settings.full_subject_names != 0);
                name.replace(u'_', u' ');
                return name;
            });
            break;
        }
        case 1:
            if (const int day = row[col_day]; day > 0)
                days_.put(c, pieces_, day, line_room, [day] { return fixed_tables().day_abbreviations[day]; });
            break;
        case 2:
            if (row[col_day] > 0) {
                const int start = row[col_start];
                times_.put(c, pieces_, start, line_room, [start] { return format_time_of_day(start); });
            }
            break;
        case 3: c.p = put_number(c.p, row[col_length]); break;
        case 4: staff_.put(c, pieces_, t_.lesson_staff[lesson], line_room); break;
        case 5: classes_.put(c, pieces_, t_.lesson_classes[lesson], line_room); break;
        case 6: rooms_.put(c, pieces_, t_.lesson_rooms[lesson], line_room); break;
        case 7:
            // Most lessons run over the whole scheduling period.
            pieces_.put(c, t_.lesson_weeks[lesson].isEmpty() && whole_period_.made() ? whole_period_ : period(lesson),
                        line_room);
            break;
        case 8: {
            const int code = row[col_group_code];
            divisions_.put(c, pieces_, code, line_room, [code] { return division_text(code); });
            break;
        }
        case 9: c.p = put_number(c.p, row[col_class_percent]); break;
        case 10: c.p = put_number(c.p, row[col_staff_percent]); break;
        case 11:
            if (!t_.lesson_notes[lesson].isEmpty() || !t_.lesson_added_students[lesson].isEmpty() ||
                !t_.lesson_removed_students[lesson].isEmpty())
                put_note(c, lesson, line_room);
            break;
        case 12: c.p = put_id(c.p, row[col_lesson_id]); break;
        default: break;
        }
    }

private:
    // The chosen fields in column order, each with a TAB after it.
    template <bool all, int... k>
    Q_ALWAYS_INLINE void put_ascending(Cursor& c, const LessonRow& row, int lesson, qsizetype line_room,
                                       std::integer_sequence<int, k...>) {
        const unsigned chosen = ascending_mask_;
        (((all || (chosen >> k & 1u)) ? (put(c, row, lesson, k, line_room), *c.p++ = '\t') : 0), ...);
    }
    static constexpr unsigned all_columns = (1u << table_column_count) - 1;

    // The lesson's weeks, or the scheduling period when it has none.
    Q_NEVER_INLINE Piece period(int lesson) {
        const QString& weeks = t_.lesson_weeks[lesson];
        if (weeks.isEmpty() || QStringView(weeks).trimmed().isEmpty()) {
            if (!whole_period_.made()) {
                const Settings& s = session_.settings;
                QString text;
                if (s.start_week > 0 && s.end_week > 0)
                    text = QString::number(s.start_week) + u'-' + QString::number(s.end_week);
                whole_period_ = pieces_.add(shortened(text));
            }
            return whole_period_;
        }
        // Lessons often share one week text's storage: the last few are
        // known by it, the rest by the text.
        for (const Recent& recent : recent_)
            if (recent.data == weeks.constData() && recent.size == weeks.size()) return recent.piece;
        auto it = periods_.find(weeks);
        if (it == periods_.end())
            it = periods_.insert(weeks, pieces_.add(shortened(expand_periods(session_.settings, weeks).toUpper())));
        recent_[next_recent_] = {weeks.constData(), weeks.size(), *it};
        next_recent_ = (next_recent_ + 1) % recent_.size();
        return *it;
    }

    // The weeks with their week numbers alone when Check23 is ticked.
    QString shortened(const QString& text) const {
        return session_.export_dialog.Check23 ? shorten_week_spec(text) : text;
    }

    // The note, then the added ("+") and removed ("-") single students: the
    // note, a blank and the students, trimmed, without the blank when no
    // student is found.
    Q_NEVER_INLINE void put_note(Cursor& c, int lesson, qsizetype line_room) {
        const QString& note = t_.lesson_notes[lesson];
        const QString& added = t_.lesson_added_students[lesson];
        const QString& removed = t_.lesson_removed_students[lesson];
        if (added.isEmpty() && removed.isEmpty()) {
            if (note.isEmpty()) return;
            // A note that begins and ends in a printable ASCII character
            // (nearly all) has nothing to trim.
            const auto plain = [](QChar ch) { return ch.unicode() > u' ' && ch.unicode() < 0x7F; };
            if (plain(note.front()) && plain(note.back()))
                put_text(c, note, line_room);
            else
                put_text(c, QStringView(note).trimmed(), line_room);
            return;
        }
        found_.clear();
        find_students(added, '+');
        find_students(removed, '-');
        if (found_.empty()) {
            put_text(c, QStringView(note).trimmed(), line_room);
            return;
        }
        // A note of blanks goes with the blank after it; the trimming of the
        // end stops at the last student's mark.
        QStringView kept(note);
        while (!kept.isEmpty() && kept.front().isSpace()) kept = kept.mid(1);
        if (!kept.isEmpty()) {
            put_text(c, kept, line_room);
            *c.p++ = ' ';
        }
        for (std::size_t k = 0; k < found_.size(); ++k) {
            const auto [mark, student] = found_[k];
            const StudentText& text = student_text(student);
            const qsizetype size = k + 1 < found_.size() ? text.bytes.size : text.trimmed_size;
            c.need(size + 1 + line_room);
            *c.p++ = mark;
            std::memcpy(c.p, pieces_.at(text.bytes), static_cast<std::size_t>(size));
            c.p += size;
        }
    }

    void find_students(const QString& keys, char mark) {
        for (qsizetype p = 0; p + 4 <= keys.size(); p += 4)
            if (const int student = students_.find(t_, QStringView(keys).mid(p, 4)); student != 0)
                found_.emplace_back(mark, student);
    }

    // A student's class, a blank, the name and a blank; and its length
    // without blanks at the end, as it ends the note.
    struct StudentText {
        Piece bytes;
        qsizetype trimmed_size = 0;
    };
    const StudentText& student_text(int student) {
        if (student_texts_.empty()) student_texts_.resize(static_cast<std::size_t>(t_.student_count) + 1);
        StudentText& text = student_texts_[student];
        if (!text.bytes.made()) {
            const StudentRecord& record = t_.student_table[student];
            const QStringView parts[] = {record.class_designation, u" ", record.name, u" "};
            // Blanks at the end go up to the name's last character, or
            // without one up to the class's.
            const auto trimmed = [](QStringView part) {
                while (!part.isEmpty() && part.back().isSpace()) part.chop(1);
                return part.size();
            };
            const qsizetype name = trimmed(record.name);
            text = {pieces_.add(parts), name > 0 ? record.class_designation.size() + 1 + name
                                                 : trimmed(record.class_designation)};
        }
        return text;
    }

    struct Recent {
        const QChar* data = nullptr;
        qsizetype size = 0;
        Piece piece;
    };

    const Session& session_;
    const Timetable& t_;
    Pieces pieces_;
    Designations staff_, classes_, rooms_;
    NumberPieces subjects_{1024}, days_{8}, times_{1024}, divisions_{2048};
    QHash<QString, Piece> periods_;
    std::array<Recent, 8> recent_{};
    std::size_t next_recent_ = 0;
    Piece whole_period_;
    StudentKeys students_;
    std::vector<StudentText> student_texts_;
    std::vector<std::pair<char, int>> found_;
    unsigned ascending_mask_ = 0;
};

void write_table(Session& session, const ExportSelection& selection) {
    ExportDialogState& state = session.export_dialog;
    const Timetable& t = session.timetable;
    const QString path = session.timetable_path + QStringLiteral(".txt");
    const QString question = QStringLiteral("Vill du exportera vald lektionslista (") + state.Combo1 +
                             QStringLiteral(")\r\ntill ") + path + u'.';
    if (session.dialogs.question(question, table_title, QuestionButtons::YesNo, MessageIcon::Question) !=
        Answer::Yes)
        return;
    const std::vector<int> columns = table_column_order(state.Text9);
    if (columns.empty()) {
        session.dialogs.message(QStringLiteral("Inga kolumnnummer angivna"), table_title, MessageIcon::Exclamation);
        return;
    }
    LineWriter file(path, WriteMode::export_file);
    bool written = file.open();
    if (written) {
        // The whole table in the file's bytes, handed to the file at once.
        ByteOut bytes;
        QStringList captions;
        for (int k : columns) captions << state.Label16[k];
        const QByteArray header = codepage::encode(captions.join(u'\t'));
        bytes.append(header.constData(), header.size());
        bytes.append("\r\n", 2);
        // Room for lines of the usual length at once, rather than by doubling.
        bytes.reserve(bytes.size() + qsizetype(t.lesson_count) * 96);
        TableChoice choice(session, selection);
        TableFields fields(session);
        fields.set_columns(columns);
        Cursor cursor(bytes);
        for (int lesson = 1; lesson <= t.lesson_count; ++lesson) {
            const int subject = t.lesson_table[lesson][col_subject];
            if (subject < 1 || subject > 499) continue;
            if (!choice.everything && !passes_selection(session, choice, lesson)) continue;
            if (!passes_weeks(choice, lesson)) continue;
            fields.put_line(cursor, lesson, columns);
        }
        cursor.finish();
        file.write_bytes(bytes.take());
        written = file.commit();
    }
    if (!written)
        session.dialogs.message(QStringLiteral("Kan inte skriva ") + path + QStringLiteral(".\r\n") + file.error(),
                                table_title, MessageIcon::Exclamation);
}

}  // namespace

std::vector<int> table_column_order(const std::array<QString, table_column_count>& boxes) {
    std::array<double, table_column_count> numbers{};
    for (int k = 0; k < table_column_count; ++k) numbers[k] = leading_number(boxes[k]);
    std::vector<int> order;
    for (int n = 1; n <= 100; ++n)
        for (int k = 0; k < table_column_count; ++k)
            if (numbers[k] == n) order.push_back(k);
    return order;
}

QString lesson_table_field(Session& session, int lesson, int column) {
    ByteOut bytes;
    Cursor cursor(bytes);
    cursor.need(field_room);
    TableFields(session).put(cursor, session.timetable.lesson_table[lesson], lesson, column, field_room);
    cursor.finish();
    return codepage::decode(bytes.take());
}

bool lesson_table_selected(Session& session, const ExportSelection& selection, int lesson) {
    TableChoice choice(session, selection);
    return passes_selection(session, choice, lesson) && passes_weeks(choice, lesson);
}

void export_lesson_table(Session& session, const std::function<void()>& save_as) {
    if (session.timetable.lesson_count == 0) return;
    if (session.timetable_path.isEmpty()) {
        if (save_as) save_as();
        if (session.timetable_path.isEmpty()) return;
    }
    run_file_export(session, [&session](const ExportSelection& selection) { write_table(session, selection); });
}

void clear_table_columns(ExportDialogState& state) {
    for (QString& box : state.Text9) box.clear();
}
