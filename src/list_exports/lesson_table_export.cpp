#include "list_exports/lesson_table_export.h"

#include "platform/byte_out.h"

#include "grid/lesson_in_day.h"
#include "list_exports/designation_list_bytes.h"
#include "model/entity_lists.h"
#include "model/fixed_tables.h"
#include "model/lessons.h"
#include "model/students.h"
#include "model/text_helpers.h"
#include "model/time_of_day.h"
#include "model/week_calendar.h"
#include "model/week_spec.h"
#include "output/export_dialog_setup.h"
#include "output/file_export_run.h"
#include "platform/codepage.h"
#include "platform/text_file.h"
#include "session/session.h"

#include <QFileInfo>
#include <QHash>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <deque>
#include <memory>
#include <optional>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

const QString table_title = QStringLiteral("Exportera till kalkylprogram");

// The numeric value of a box's text: its leading number, 0 when it has none
// ("3 x" is 3, "x" and "" are 0, "2.5" is 2.5).
double leading_box_number(const QString& text) {
    const QStringView t = QStringView(text).trimmed();
    qsizetype end = 0;
    if (end < t.size() && (t[end] == u'-' || t[end] == u'+')) ++end;
    // A number of a few plain digits (nearly every box) is read directly.
    unsigned plain = 0;
    bool ascii = end == 0;
    while (end < t.size() && t[end].isDigit()) {
        const unsigned digit = t[end].unicode() - u'0';
        ascii = ascii && digit < 10 && end < 9;
        plain = plain * 10 + digit;
        ++end;
    }
    if (end < t.size() && t[end] == u'.') {
        ascii = false;
        ++end;
        while (end < t.size() && t[end].isDigit()) ++end;
    }
    if (ascii) return plain;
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

// The selection as the tests read it, worked out once for a run.
struct TableChoice {
    QString classes, staff, rooms;
    // The chosen students' keys, four characters each.
    QString student_keys;
    bool everything = false;
    // In weekly scheduling with chosen rows: the weeks of the rows that the
    // chosen weeks hold, and the lessons' weeks among them.
    std::optional<LessonsInWeeks> lesson_weeks;

    TableChoice(const Timetable& timetable, const Settings& settings, const LessonTableInputs& inputs)
        : classes(inputs.selection.classes.toUpper()), staff(inputs.selection.staff.toUpper()),
          rooms(inputs.selection.rooms.toUpper()), student_keys(inputs.selected_students) {
        const ExportSelection& selection = inputs.selection;
        everything = classes.trimmed().isEmpty() && staff.trimmed().isEmpty() && rooms.trimmed().isEmpty() &&
                     student_keys.isEmpty();
        if (settings.weekly_mode != 1 || selection.first_row <= 1 || selection.last_row <= 1) return;
        const WeekSpecTest chosen(settings, selection.weeks);
        std::vector<int> weeks;
        for (int row = selection.first_row; row <= selection.last_row; ++row) {
            const int week = get_row_week_code(row);
            if (chosen.holds(week)) weeks.push_back(week);
        }
        lesson_weeks.emplace(settings, timetable, std::move(weeks));
    }
};

bool passes_selection(const Timetable& t, const TableChoice& choice, int lesson) {
    if (choice.everything) return true;
    const QString lesson_classes = list_lesson_classes(t, lesson).toUpper();
    const std::pair<const QString&, QString> kinds[] = {{choice.classes, lesson_classes},
                                                        {choice.staff, list_lesson_staff(t, lesson).toUpper()},
                                                        {choice.rooms, list_lesson_rooms(t, lesson).toUpper()}};
    for (const auto& [chosen, listed] : kinds) {
        if (!find_common_word(chosen, listed).isEmpty()) return true;
        if (chosen.trimmed() == QStringLiteral("ALLA") && listed != QStringLiteral("-")) return true;
    }
    const QString& keys = choice.student_keys;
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

// A lesson not placed is written without day and start; a placed one only
// inside the day, as the grid shows it.
bool placed_in_day(const Timetable& timetable, const Settings& settings, int lesson) {
    const LessonRow& row = timetable.lesson_table[lesson];
    return row[col_day] <= 0 || lesson_in_day(settings, row);
}


// The room at the end of a ByteOut, filled through a pointer that the line
// writer keeps in a local and passes from field to field (so that the
// compiler keeps it in a register). A line first asks for room for all its
// short fields (line_room); a longer piece asks for its size plus
// line_room, so the room for the rest of the line stays.
class Room {
public:
    explicit Room(ByteOut& bytes) : out_(bytes) {}
    char* start() {
        char* p = out_.end_with_room(0);
        end_ = out_.capacity_end();
        return p;
    }
    // The end of the room is kept here, so that a test of the room is one load.
    Q_ALWAYS_INLINE char* need(char* p, qsizetype n) {
        if (end_ - p < n) return grow(p, n);
        return p;
    }
    void finish(const char* p) { out_.set_end(p); }
    qsizetype offset(const char* p) const { return p - out_.data(); }
    char* at(qsizetype offset) { return out_.data() + offset; }

private:
    Q_NEVER_INLINE char* grow(char* p, qsizetype n) {
        out_.set_end(p);
        p = out_.end_with_room(n);
        end_ = out_.capacity_end();
        return p;
    }
    ByteOut& out_;
    char* end_ = nullptr;
};

// The room a line asks for each short field: a cell's 16 bytes, a number,
// and the TAB after it.
constexpr qsizetype field_room = 24;
// And the room for up to three designations in each of the three lists:
// the usual lists are written without asking for room of their own.
constexpr qsizetype list_codes_in_room = 3;
constexpr qsizetype lists_room = 3 * (list_codes_in_room * 16 - field_room);

// A field's bytes with the separator after it (a TAB, or "," in a list),
// kept in 16 bytes so that a short one is written by one 16-byte copy:
// up to 15 bytes and their count; any other count marks a cell that is not
// made yet, a longer text, or (in a list) a designation the plain list
// cannot take.
struct alignas(16) Cell {
    char bytes[15];
    std::uint8_t size;
};
constexpr std::uint8_t cell_not_made = 0xFF, cell_long = 0xFE, cell_empty = 0xFD, cell_other = 0xFC;
constexpr qsizetype cell_most = 15;

// Makes cells, keeping the longer texts where they stay put.
class Cells {
public:
    static Cell not_made() {
        Cell cell{};
        cell.size = cell_not_made;
        return cell;
    }
    // The text's bytes, a TAB or line break as a blank, with sep after them.
    Cell make(QStringView text, char sep) {
        char* to = begin(text.size() + 1);
        codepage::encode_field_into(to, text);
        to[text.size()] = sep;
        return end(text.size() + 1);
    }
    // Bytes made by the caller into begin(n)'s room.
    char* begin(qsizetype n) {
        if (n <= cell_most) return scratch_;
        longs_.emplace_back(n, Qt::Uninitialized);
        return longs_.back().data();
    }
    Cell end(qsizetype n) {
        Cell cell{};
        if (n <= cell_most) {
            // The bytes after the n are never written out: put_short
            // copies 16 and moves on by the size.
            std::memcpy(cell.bytes, scratch_, sizeof cell.bytes);
            cell.size = static_cast<std::uint8_t>(n);
        } else {
            const char* from = longs_.back().constData();
            const std::int32_t size = static_cast<std::int32_t>(n);
            std::memcpy(cell.bytes, &from, sizeof from);
            std::memcpy(cell.bytes + 8, &size, sizeof size);
            cell.size = cell_long;
        }
        return cell;
    }
    // A long cell's bytes.
    static QByteArrayView long_bytes(const Cell& cell) {
        const char* from;
        std::int32_t size;
        std::memcpy(&from, cell.bytes, sizeof from);
        std::memcpy(&size, cell.bytes + 8, sizeof size);
        return {from, size};
    }

private:
    char scratch_[cell_most + 1]{};
    std::deque<QByteArray> longs_;
};

// Writes a made cell, short or long.
Q_ALWAYS_INLINE char* put_short(char* p, const Cell& cell) {
    std::memcpy(p, cell.bytes, 16);
    return p + cell.size;
}
Q_NEVER_INLINE char* put_long(char* p, Room& room, const Cell& cell, qsizetype line_room) {
    const QByteArrayView bytes = Cells::long_bytes(cell);
    p = room.need(p, bytes.size() + line_room);
    std::memcpy(p, bytes.data(), static_cast<std::size_t>(bytes.size()));
    return p + bytes.size();
}
Q_ALWAYS_INLINE char* put_cell(char* p, Room& room, const Cell& cell, qsizetype line_room) {
    return cell.size <= cell_most ? put_short(p, cell) : put_long(p, room, cell, line_room);
}

// The texts of 0..999 as QString::number writes them and a TAB, with
// their length in the last byte, so that one is written by one copy.
constexpr std::array<std::array<char, 8>, 1000> number_texts = [] {
    std::array<std::array<char, 8>, 1000> texts{};
    for (int v = 0; v < 1000; ++v) {
        auto& text = texts[v];
        if (v < 10) {
            text = {static_cast<char>('0' + v), '\t', 0, 0, 0, 0, 0, 2};
        } else if (v < 100) {
            text = {static_cast<char>('0' + v / 10), static_cast<char>('0' + v % 10), '\t', 0, 0, 0, 0, 3};
        } else {
            text = {static_cast<char>('0' + v / 100), static_cast<char>('0' + v / 10 % 10),
                    static_cast<char>('0' + v % 10), '\t', 0, 0, 0, 4};
        }
    }
    return texts;
}();

constexpr char digit_pairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// Writes the number as QString::number writes it, left-padded with zeros to
// width as rightJustified pads it (the zeros before a minus sign), and a
// TAB; at most 12 bytes for a width up to 6.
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
    to += end - p;
    *to++ = '\t';
    return to;
}

Q_ALWAYS_INLINE char* put_number(char* to, int value) {
    if (static_cast<unsigned>(value) < 1000) {
        const auto& text = number_texts[value];
        std::memcpy(to, text.data(), 8);
        return to + text[7];
    }
    return put_any_number(to, value, 0);
}

// The texts of 000..999, each in four bytes, the last a TAB.
constexpr std::array<std::array<char, 4>, 1000> padded_numbers = [] {
    std::array<std::array<char, 4>, 1000> texts{};
    for (int v = 0; v < 1000; ++v)
        texts[v] = {static_cast<char>('0' + v / 100), static_cast<char>('0' + v / 10 % 10),
                    static_cast<char>('0' + v % 10), '\t'};
    return texts;
}();

// The zero-padded id of six digits and a TAB, by two four-byte copies.
Q_ALWAYS_INLINE char* put_id(char* to, int value) {
    if (static_cast<unsigned>(value) < 1000000) {
        const unsigned high = static_cast<unsigned>(value) / 1000;
        std::memcpy(to, padded_numbers[high].data(), 4);
        std::memcpy(to + 3, padded_numbers[static_cast<unsigned>(value) - high * 1000].data(), 4);
        return to + 7;
    }
    return put_any_number(to, value, 6);
}

// The text's bytes, a TAB or line break as a blank, and a TAB.
Q_NEVER_INLINE char* put_text(char* p, Room& room, QStringView text, qsizetype line_room) {
    p = room.need(p, text.size() + line_room);
    codepage::encode_field_into(p, text);
    p += text.size();
    *p++ = '\t';
    return p;
}

// Cells by a number (a subject), each made at first use in a run; a number
// outside 0..count-1 is made each time. The cells stand in the object
// itself, so that the line writer finds them at a fixed place from the
// fields' object.
template <unsigned count_>
class NumberCells {
public:
    NumberCells() { cells_.fill(Cells::not_made()); }

    // make(to) writes the field's bytes for the number from to on (room for
    // size(number) of them) without the TAB.
    template <typename Size, typename Make>
    Q_ALWAYS_INLINE char* put(char* p, Room& room, Cells& cells, int number, qsizetype line_room, Size size,
                              Make make) {
        if (static_cast<unsigned>(number) < count_) {
            const Cell& cell = cells_[number];
            if (cell.size <= cell_most) return put_short(p, cell);
            if (cell.size == cell_long) return put_long(p, room, cell, line_room);
        }
        return put_other(p, room, cells, number, line_room, size, make);
    }

private:
    template <typename Size, typename Make>
    Q_NEVER_INLINE char* put_other(char* p, Room& room, Cells& cells, int number, qsizetype line_room, Size size,
                                   Make make) {
        const qsizetype n = size(number);
        if (static_cast<unsigned>(number) >= count_) {
            p = room.need(p, n + line_room);
            make(p, number);
            p[n] = '\t';
            return p + n + 1;
        }
        Cell& cell = cells_[number];
        if (cell.size == cell_not_made) {
            char* to = cells.begin(n + 1);
            make(to, number);
            to[n] = '\t';
            cell = cells.end(n + 1);
        }
        return put_cell(p, room, cell, line_room);
    }
    std::array<Cell, count_> cells_;
};

// The cells of what derives from fixed tables alone (the day
// abbreviations, the times of day, the division texts), made once a
// process: nothing in them comes from the timetable or the settings.
struct FixedCells {
    Cells kept;
    std::array<Cell, 8> days;
    std::array<Cell, 512> times;
    std::array<Cell, 1120> divisions;  // group codes up to four parts divided by rooms, staff and classes
    // A day's cell and a start's cell as one (day * times.size() + start),
    // where the two fit in a cell; else marked as not made.
    std::array<Cell, 8 * 512> day_times;

    Q_NEVER_INLINE FixedCells() {
        for (std::size_t day = 0; day < days.size(); ++day)
            days[day] = kept.make(fixed_tables().day_abbreviations[day], '\t');
        for (std::size_t start = 0; start < times.size(); ++start)
            times[start] = kept.make(format_time_of_day(static_cast<int>(start)), '\t');
        for (std::size_t day = 0; day < days.size(); ++day) {
            for (std::size_t start = 0; start < times.size(); ++start) {
                const Cell& first = days[day];
                const Cell& second = times[start];
                Cell& both = day_times[day * times.size() + start];
                both = Cells::not_made();
                if (first.size > cell_most || second.size > cell_most || first.size + second.size > cell_most) continue;
                std::memcpy(both.bytes, first.bytes, first.size);
                std::memcpy(both.bytes + first.size, second.bytes, second.size);
                both.size = static_cast<std::uint8_t>(first.size + second.size);
            }
        }
        for (std::size_t code = 0; code < divisions.size(); ++code)
            divisions[code] = kept.make(division_text(static_cast<int>(code)), '\t');
    }
    static const FixedCells& get() {
        static const FixedCells cells;
        return cells;
    }
};

// Writes the cell for the number, or (outside the table) the text made.
template <std::size_t N, typename Make>
Q_ALWAYS_INLINE char* put_fixed(char* p, Room& room, const std::array<Cell, N>& cells, int number,
                                qsizetype line_room, Make make) {
    if (static_cast<unsigned>(number) < N) return put_cell(p, room, cells[number], line_room);
    return put_text(p, room, make(), line_room);
}

// The three digits and "X" of a lesson's code, else lesson_code_index.
Q_ALWAYS_INLINE int code_at(const char16_t* codes, qsizetype i, qsizetype size) {
    const char16_t* q = codes + i;
    if (i + 4 <= size) {
        const unsigned d0 = q[0] - u'0', d1 = q[1] - u'0', d2 = q[2] - u'0';
        if ((q[3] == u'X') & (d0 < 10) & (d1 < 10) & (d2 < 10)) return static_cast<int>(d0 * 100 + d1 * 10 + d2);
    }
    return lesson_code_index(QStringView(q, std::min<qsizetype>(4, size - i)));
}

// The code of each designation 0..999 (three digits and "X") as the four
// characters read as one number on a little-endian machine.
constexpr std::array<std::uint64_t, 1000> code_units = [] {
    std::array<std::uint64_t, 1000> units{};
    for (std::uint64_t i = 0; i < 1000; ++i)
        units[i] = (u'0' + i / 100) | (u'0' + i / 10 % 10) << 16 | (u'0' + i % 10) << 32 | std::uint64_t(u'X') << 48;
    return units;
}();

// The designations of one kind of entity as written, each made once a run
// into a cell with a "," after it (and one with a TAB, for a list of it
// alone), and the lessons' lists of them.
template <std::size_t count_>
class Designations {
public:
    static_assert(count_ <= code_units.size());
    explicit Designations(const std::array<QString, count_>& written) : written_(written.data()) {
        cells_.fill(Cells::not_made());
        alone_.fill(Cells::not_made());
    }

    // The lesson's designations as list_designations writes them (each and a
    // blank, blanks at both ends cut off, "-" for none) with a blank turned
    // into ",", and "_", a TAB or a line break into a blank; and a TAB.
    Q_ALWAYS_INLINE char* put(char* p, Room& room, Cells& cells, const QString& codes, qsizetype line_room) {
        // The usual lists: whole codes of three digits and "X", each of a
        // short designation already made. One code: its cell as the whole
        // list. More: their cells one after another, the last "," made a TAB.
        const qsizetype size = codes.size();
        if (size == 4) {
            const unsigned index = digits_code(QStringView(codes).utf16());
            if (index < count_ && alone_[index].size <= cell_most) return put_short(p, alone_[index]);
        } else if (size != 0 && (size & 3) == 0) {
            const char16_t* q = QStringView(codes).utf16();
            const char16_t* const end = q + size;
            // Each code writes 16 bytes at most; the line's room holds a
            // few codes' (list_codes_in_room).
            if (size > 4 * list_codes_in_room) p = room.need(p, size * 4 + line_room);
            const Cell* const known = cells_.data();
            char* to = p;
            do {
                const unsigned index = digits_code(q);
                if (index >= count_ || known[index].size > cell_most) return put_other(p, room, cells, codes, line_room);
                to = put_short(to, known[index]);
            } while ((q += 4) != end);
            to[-1] = '\t';
            return to;
        }
        return put_other(p, room, cells, codes, line_room);
    }

private:
    // The digits of a code of three digits and "X" of a designation of
    // this kind, else count_ or more. The four characters are read as one
    // number; the digits' value is worked out as if they were digits and
    // the characters then compared with that designation's code.
    Q_ALWAYS_INLINE unsigned digits_code(const char16_t* q) const {
        std::uint64_t units;
        std::memcpy(&units, q, 8);
        if constexpr (Q_BYTE_ORDER == Q_LITTLE_ENDIAN) {
            const std::uint64_t d = units - 0x0058'0030'0030'0030ull;
            // The digits times 100, 10 and 1 summed in bits 32..47.
            const unsigned index = static_cast<unsigned>((d * 0x0064'000A'0001ull) >> 32 & 0xFFFF);
            return index < count_ && code_units[index] == units ? index : 0x10000;
        } else {
            const unsigned d0 = q[0] - u'0', d1 = q[1] - u'0', d2 = q[2] - u'0';
            if ((q[3] == u'X') & (d0 < 10) & (d1 < 10) & (d2 < 10)) return d0 * 100 + d1 * 10 + d2;
            return 0x10000;
        }
    }

    // Any list: every designation without blanks at its ends stands in the
    // list as its own changed bytes; an empty one gives one more ","
    // between two others and nothing at the ends.
    Q_NEVER_INLINE char* put_other(char* p, Room& room, Cells& cells, const QString& codes, qsizetype line_room) {
        const char16_t* units = QStringView(codes).utf16();
        const qsizetype size = codes.size();
        const qsizetype from = room.offset(p);
        bool first = true;
        qsizetype empties = 0;
        for (qsizetype i = 0; i < size; i += 4) {
            const int index = code_at(units, i, size);
            if (static_cast<std::size_t>(index) >= count_) continue;
            const Cell& designation = cell(cells, index);
            if (designation.size == cell_empty) {
                empties += !first;
                continue;
            }
            if (designation.size == cell_other) return put_any(room.at(from), room, codes, line_room);
            p = room.need(p, empties + line_room);
            for (; empties > 0; --empties) *p++ = ',';
            p = put_cell(p, room, designation, line_room);
            first = false;
        }
        if (first) {
            *p++ = '-';
            *p++ = '\t';
        } else {
            p[-1] = '\t';
        }
        return p;
    }

    const Cell& cell(Cells& cells, int index) {
        Cell& known = cells_[index];
        if (known.size == cell_not_made) make(cells, index);
        return known;
    }

    // A blank becomes ",", and "_", a TAB or a line break a blank.
    static char change(char b) {
        b = designation_list_byte(b);
        return b == '\t' || b == '\r' || b == '\n' ? ' ' : b;
    }

    // The same for the 16 bytes of a cell's room at once: bytes past the
    // text's are changed too, and never written out.
    static void change_cell(char* bytes) {
#if defined(__SSE2__)
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes));
        const __m128i commas = _mm_cmpeq_epi8(b, _mm_set1_epi8(' '));
        const __m128i blanks = _mm_or_si128(
            _mm_or_si128(_mm_cmpeq_epi8(b, _mm_set1_epi8('_')), _mm_cmpeq_epi8(b, _mm_set1_epi8('\t'))),
            _mm_or_si128(_mm_cmpeq_epi8(b, _mm_set1_epi8('\r')), _mm_cmpeq_epi8(b, _mm_set1_epi8('\n'))));
        __m128i changed = _mm_andnot_si128(_mm_or_si128(commas, blanks), b);
        changed = _mm_or_si128(changed, _mm_and_si128(commas, _mm_set1_epi8(',')));
        changed = _mm_or_si128(changed, _mm_and_si128(blanks, _mm_set1_epi8(' ')));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(bytes), changed);
#else
        for (qsizetype k = 0; k < 16; ++k) bytes[k] = change(bytes[k]);
#endif
    }

    // The designation's cell in a list, and as a list alone.
    void make(Cells& cells, int index) {
        const QString& text = written_[index];
        Cell& joined = cells_[index];
        Cell& alone = alone_[index];
        joined = alone = Cell{};
        if (text.isEmpty()) {
            joined.size = cell_empty;
            std::memcpy(alone.bytes, "-\t", 2);
            alone.size = 2;
        } else if (text.front() == u' ' || text.back() == u' ') {
            joined.size = alone.size = cell_other;
        } else {
            const qsizetype n = text.size();
            char* bytes = cells.begin(n + 1);
            codepage::encode_into(bytes, text);
            if (n + 1 <= cell_most) {
                change_cell(bytes);  // the scratch room of a short cell
            } else {
                for (qsizetype k = 0; k < n; ++k) bytes[k] = change(bytes[k]);
            }
            bytes[n] = ',';
            joined = cells.end(n + 1);
            if (joined.size <= cell_most) {
                alone = joined;
                alone.bytes[n] = '\t';
            } else {
                alone.size = cell_other;
            }
        }
    }

    // The list made as list_designations makes it, then changed.
    char* put_any(char* p, Room& room, const QString& codes, qsizetype line_room) {
        const qsizetype from = room.offset(p);
        const char16_t* units = QStringView(codes).utf16();
        for (qsizetype i = 0; i < codes.size(); i += 4) {
            const int index = code_at(units, i, codes.size());
            if (static_cast<std::size_t>(index) >= count_) continue;
            const QString& text = written_[index];
            p = room.need(p, text.size() + 1 + line_room);
            codepage::encode_into(p, text);
            p += text.size();
            *p++ = ' ';
        }
        char* begin = room.at(from);
        char* end = p;
        while (begin < end && *begin == ' ') ++begin;
        while (end > begin && end[-1] == ' ') --end;
        char* to = room.at(from);
        if (begin == end) {
            *to++ = '-';
        } else {
            for (const char* b = begin; b < end; ++b) *to++ = change(*b);
        }
        *to++ = '\t';
        return to;
    }

    const QString* written_;
    std::array<Cell, count_> cells_, alone_;
};

// A four-character student key as one number.
Q_ALWAYS_INLINE quint64 key_number(QStringView key) {
    quint64 value;
    std::memcpy(&value, key.utf16(), sizeof value);
    return value;
}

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

// The fields of the table's lines, each with a TAB after it. What many
// lessons share (a subject's name, a start time, a week text's period, a
// designation) is made once per run.
class TableFields {
public:
    TableFields(const Timetable& timetable, const Settings& settings, bool week_numbers_only)
        : settings_(settings), week_numbers_only_(week_numbers_only), t_(timetable),
          staff_(t_.staff_signatures_as_written),
          classes_(t_.class_designations_as_written), rooms_(t_.room_designations_as_written),
          staff_texts_(t_.lesson_staff.data()), class_texts_(t_.lesson_classes.data()),
          room_texts_(t_.lesson_rooms.data()), week_texts_(t_.lesson_weeks.data()), note_texts_(t_.lesson_notes.data()),
          added_texts_(t_.lesson_added_students.data()), removed_texts_(t_.lesson_removed_students.data()) {}

    // The lesson's line: the fields of the columns separated by TABs, and CR LF.
    Q_ALWAYS_INLINE char* put_line(char* p, Room& room, int lesson, const std::vector<int>& columns) {
        p = room.need(p, line_room_);
        const LessonRow& row = t_.lesson_table[lesson];
        if (ascending_mask_ == all_columns) {
            p = put_ascending<true>(p, room, row, lesson, std::make_integer_sequence<int, table_column_count>{});
        } else if (ascending_mask_ != 0) {
            p = put_ascending<false>(p, room, row, lesson, std::make_integer_sequence<int, table_column_count>{});
        } else {
            for (const int column : columns) p = put(p, room, row, lesson, column, line_room_);
        }
        // The TAB after the last field becomes the line's end.
        p[-1] = '\r';
        *p++ = '\n';
        return p;
    }

    // Columns in their table order (the usual case) are written field by
    // field without looking each column up: the set of them, else 0.
    void set_columns(const std::vector<int>& columns) {
        line_room_ = field_room * static_cast<qsizetype>(columns.size()) + lists_room + 2;
        ascending_mask_ = 0;
        for (std::size_t k = 0; k < columns.size(); ++k)
            if (k > 0 && columns[k] <= columns[k - 1]) return;
        for (const int column : columns) ascending_mask_ |= 1u << column;
    }

    // Field k of the lesson's line, as the column table defines it, with a
    // TAB or line break inside turned into a blank, and a TAB. There is room
    // for a short field.
    Q_ALWAYS_INLINE char* put(char* p, Room& room, const LessonRow& row, int lesson, int column,
                              qsizetype line_room) {
        switch (column) {
        case 0: {
            // The name as get_subject_name_as_written gives it, read in
            // place (a copy's count on the name's storage, which the run
            // finds out of the cache, costs more than the rest of the cell),
            // with "_" as a blank: in the code page only "_" is that byte.
            const auto name = [this](int code) -> const QString& {
                return settings_.full_subject_names != 0 ? t_.subject_full_names[code]
                                                         : t_.subject_designations_as_written[code];
            };
            return subjects_.put(
                p, room, cells_, row[col_subject], line_room, [&](int code) { return name(code).size(); },
                [&](char* to, int code) {
                    const QString& text = name(code);
                    codepage::encode_field_into(to, text);
                    for (qsizetype k = 0; k < text.size(); ++k)
                        if (to[k] == '_') to[k] = ' ';
                });
        }
        case 1:
            if (const int day = row[col_day]; day > 0)
                return put_fixed(p, room, fixed_.days, day, line_room,
                                 [day] { return fixed_tables().day_abbreviations[day]; });
            break;
        case 2:
            if (row[col_day] > 0) {
                const int start = row[col_start];
                return put_fixed(p, room, fixed_.times, start, line_room, [start] { return format_time_of_day(start); });
            }
            break;
        case 3: return put_number(p, row[col_length]);
        case 4: return staff_.put(p, room, cells_, staff_texts_[lesson], line_room);
        case 5: return classes_.put(p, room, cells_, class_texts_[lesson], line_room);
        case 6: return rooms_.put(p, room, cells_, room_texts_[lesson], line_room);
        case 7: {
            // Most lessons run over the whole scheduling period.
            const QString& weeks = week_texts_[lesson];
            if (weeks.isEmpty() && whole_period_.size <= cell_most) return put_short(p, whole_period_);
            return put_cell(p, room, period(weeks), line_room);
        }
        case 8: {
            const int code = row[col_group_code];
            return put_fixed(p, room, fixed_.divisions, code, line_room, [code] { return division_text(code); });
        }
        case 9: return put_number(p, row[col_class_percent]);
        case 10: return put_number(p, row[col_staff_percent]);
        case 11: {
            const QString& note = note_texts_[lesson];
            if ((added_texts_[lesson].size() | removed_texts_[lesson].size()) == 0) {
                if (note.isEmpty()) break;
                // A note alone that begins and ends in a printable ASCII
                // character (nearly all) has nothing to trim.
                if (plain_end(note.front()) && plain_end(note.back())) {
                    const qsizetype n = note.size();
                    p = room.need(p, n + line_room);
                    codepage::encode_field_into(p, note);
                    p[n] = '\t';
                    return p + n + 1;
                }
            }
            return put_note(p, room, lesson);
        }
        case 12: return put_id(p, row[col_lesson_id]);
        default: break;
        }
        *p++ = '\t';
        return p;
    }

private:
    static bool plain_end(QChar ch) { return ch.unicode() > u' ' && ch.unicode() < 0x7F; }

    // The chosen fields in column order; with all of them, the day and the
    // start as one.
    template <bool all, int... k>
    Q_ALWAYS_INLINE char* put_ascending(char* p, Room& room, const LessonRow& row, int lesson,
                                        std::integer_sequence<int, k...>) {
        const unsigned chosen = ascending_mask_;
        const qsizetype line_room = line_room_;
        ((p = put_chosen<all, k>(p, room, row, lesson, chosen, line_room)), ...);
        return p;
    }
    template <bool all, int k>
    Q_ALWAYS_INLINE char* put_chosen(char* p, Room& room, const LessonRow& row, int lesson, unsigned chosen,
                                     qsizetype line_room) {
        if constexpr (all && k == 1) {
            return put_day_and_start(p, room, row, lesson, line_room);
        } else if constexpr (all && k == 2) {
            return p;
        } else {
            return (all || (chosen >> k & 1u)) ? put(p, room, row, lesson, k, line_room) : p;
        }
    }

    // Fields 1 and 2: both empty for a lesson not placed, else by one cell.
    Q_ALWAYS_INLINE char* put_day_and_start(char* p, Room& room, const LessonRow& row, int lesson,
                                            qsizetype line_room) {
        const int day = row[col_day];
        if (day <= 0) {
            std::memcpy(p, "\t\t", 2);
            return p + 2;
        }
        const unsigned start = static_cast<unsigned>(row[col_start]);
        constexpr unsigned starts = std::tuple_size_v<decltype(FixedCells::times)>;
        if (day < 8 && start < starts) {
            const Cell& both = fixed_.day_times[static_cast<unsigned>(day) * starts + start];
            if (both.size <= cell_most) return put_short(p, both);
        }
        p = put(p, room, row, lesson, 1, line_room);
        return put(p, room, row, lesson, 2, line_room);
    }
    static constexpr unsigned all_columns = (1u << table_column_count) - 1;

    // The lesson's weeks, or the scheduling period when it has none.
    Q_NEVER_INLINE const Cell& period(const QString& weeks) {
        const qsizetype size = weeks.size();
        if (size == 0) return whole_period();
        // Lessons of one period hold equal week texts, often in storage of
        // their own: a text met before in this run is found in a slot by
        // its length and end characters, and then by its bytes.
        const char16_t* units = QStringView(weeks).utf16();
        Known& known = known_[static_cast<std::size_t>(size * 5 + units[0] * 3 + units[size - 1]) % known_.size()];
        if (known.size == size && (known.data == weeks.constData() ||
                                   std::memcmp(known.data, units, static_cast<std::size_t>(size) * sizeof(QChar)) == 0))
            return *known.cell;
        if (QStringView(weeks).trimmed().isEmpty()) return whole_period();
        auto it = periods_.find(weeks);
        if (it == periods_.end()) {
            period_cells_.push_back(cells_.make(shortened(expand_periods(settings_, weeks).toUpper()), '\t'));
            it = periods_.insert(weeks, &period_cells_.back());
        }
        // The hash's key shares the text's storage, which stays for the run.
        known = {it.key().constData(), size, *it};
        return **it;
    }

    // The scheduling period, for a lesson without weeks of its own.
    const Cell& whole_period() {
        if (whole_period_.size == cell_not_made) {
            const Settings& s = settings_;
            QString text;
            if (s.start_week > 0 && s.end_week > 0)
                text = QString::number(s.start_week) + u'-' + QString::number(s.end_week);
            whole_period_ = cells_.make(shortened(text), '\t');
        }
        return whole_period_;
    }

    // The weeks with their week numbers alone when "Bara veckonumret" is ticked.
    QString shortened(const QString& text) const { return week_numbers_only_ ? shorten_week_spec(text) : text; }

    // The note, then the added ("+") and removed ("-") single students: the
    // note, a blank and the students, trimmed, without the blank when no
    // student is found.
    Q_NEVER_INLINE char* put_note(char* p, Room& room, int lesson) {
        const qsizetype line_room = line_room_;
        const QString& note = note_texts_[lesson];
        const QString& added = added_texts_[lesson];
        const QString& removed = removed_texts_[lesson];
        if (added.isEmpty() && removed.isEmpty()) return put_text(p, room, QStringView(note).trimmed(), line_room);
        found_.clear();
        find_students(added, '+');
        find_students(removed, '-');
        if (found_.empty()) return put_text(p, room, QStringView(note).trimmed(), line_room);
        // A note of blanks goes with the blank after it; the trimming of the
        // end stops at the last student's mark.
        QStringView kept(note);
        while (!kept.isEmpty() && kept.front().isSpace()) kept = kept.mid(1);
        if (!kept.isEmpty()) {
            p = put_text(p, room, kept, line_room);
            p[-1] = ' ';
        }
        for (std::size_t k = 0; k < found_.size(); ++k) {
            const auto [mark, student] = found_[k];
            const StudentText& text = student_text(student);
            const qsizetype size = k + 1 < found_.size() ? text.size : text.trimmed_size;
            p = room.need(p, size + 1 + line_room);
            *p++ = mark;
            std::memcpy(p, student_bytes_.constData() + text.at, static_cast<std::size_t>(size));
            p += size;
        }
        *p++ = '\t';
        return p;
    }

    void find_students(const QString& keys, char mark) {
        for (qsizetype p = 0; p + 4 <= keys.size(); p += 4)
            if (const int student = students_.find(t_, QStringView(keys).mid(p, 4)); student != 0)
                found_.emplace_back(mark, student);
    }

    // A student's class, a blank, the name and a blank; and its length
    // without blanks at the end, as it ends the note.
    struct StudentText {
        qsizetype at = 0, size = 0;   // in student_bytes_
        qsizetype trimmed_size = -1;  // -1: not made yet
    };
    const StudentText& student_text(int student) {
        if (student_texts_.empty()) student_texts_.resize(static_cast<std::size_t>(t_.student_count) + 1);
        StudentText& text = student_texts_[student];
        if (text.trimmed_size < 0) {
            const StudentRecord& record = t_.student_table[student];
            const QString& group = record.class_designation;
            const qsizetype size = group.size() + 1 + record.name.size() + 1;
            text.at = student_bytes_.size();
            text.size = size;
            if (student_bytes_.capacity() < text.at + size)
                student_bytes_.reserve(std::max<qsizetype>(2 * student_bytes_.capacity(), text.at + size + 4096));
            student_bytes_.resize(text.at + size);
            char* to = student_bytes_.data() + text.at;
            codepage::encode_field_into(to, group);
            to += group.size();
            *to++ = ' ';
            codepage::encode_field_into(to, record.name);
            to[record.name.size()] = ' ';
            // Blanks at the end go up to the name's last character, or
            // without one up to the class's.
            const auto trimmed = [](QStringView part) {
                while (!part.isEmpty() && part.back().isSpace()) part.chop(1);
                return part.size();
            };
            const qsizetype name = trimmed(record.name);
            text.trimmed_size =
                name > 0 ? record.class_designation.size() + 1 + name : trimmed(record.class_designation);
        }
        return text;
    }

    // A week text met in this run: its characters and length, and its cell.
    struct Known {
        const QChar* data = nullptr;
        qsizetype size = 0;
        const Cell* cell = nullptr;
    };

    const Settings& settings_;
    const bool week_numbers_only_;
    const Timetable& t_;
    Cells cells_;
    template <typename Written>
    using DesignationsOf = Designations<std::tuple_size_v<Written>>;
    DesignationsOf<decltype(Timetable::staff_signatures_as_written)> staff_;
    DesignationsOf<decltype(Timetable::class_designations_as_written)> classes_;
    DesignationsOf<decltype(Timetable::room_designations_as_written)> rooms_;
    // The lessons' texts, found by one step from the fields' object: the
    // timetable does not change while the table is written.
    const QString *staff_texts_, *class_texts_, *room_texts_, *week_texts_, *note_texts_, *added_texts_,
        *removed_texts_;
    NumberCells<512> subjects_;  // 1..499
    const FixedCells& fixed_ = FixedCells::get();
    QHash<QString, const Cell*> periods_;
    std::deque<Cell> period_cells_;
    std::array<Known, 64> known_{};
    Cell whole_period_ = Cells::not_made();
    StudentKeys students_;
    std::vector<StudentText> student_texts_;
    QByteArray student_bytes_;
    std::vector<std::pair<char, int>> found_;
    unsigned ascending_mask_ = 0;
    qsizetype line_room_ = field_room + lists_room + 2;
};

// The table in the file's bytes: the captions of the columns, then the line
// of each lesson of a subject that is not placed or placed inside the day,
// and passes the selection and the weeks.
QByteArray table_bytes(const Timetable& t, const Settings& settings, const LessonTableInputs& inputs,
                       const std::vector<int>& columns, const std::array<QString, table_column_count>& captions) {
    ByteOut bytes;
    QStringList caption_list;
    for (int k : columns) caption_list << captions[k];
    const QByteArray header = codepage::encode(caption_list.join(u'\t'));
    bytes.append(header.constData(), header.size());
    bytes.append("\r\n", 2);
    // Room for lines of the usual length at once, rather than by doubling.
    bytes.reserve(bytes.size() + qsizetype(t.lesson_count) * 96);
    TableChoice choice(t, settings, inputs);
    // The fields' cells are many: kept off the stack.
    const auto fields_kept = std::make_unique<TableFields>(t, settings, inputs.week_numbers_only);
    TableFields& fields = *fields_kept;
    fields.set_columns(columns);
    Room room(bytes);
    char* p = room.start();
    // Without a selection or chosen weeks (the usual run) every lesson
    // of a subject is written.
    const bool tested = !choice.everything || choice.lesson_weeks;
    for (int lesson = 1; lesson <= t.lesson_count; ++lesson) {
        const int subject = t.lesson_table[lesson][col_subject];
        if (subject < 1 || subject > 499 || !placed_in_day(t, settings, lesson)) continue;
        if (tested) {
            if (!choice.everything && !passes_selection(t, choice, lesson)) continue;
            if (!passes_weeks(choice, lesson)) continue;
        }
        p = fields.put_line(p, room, lesson, columns);
    }
    room.finish(p);
    return bytes.take();
}

void write_table(Session& session, const ExportSelection& selection) {
    ExportDialogState& state = session.export_dialog;
    const QString path = session.timetable_path + QStringLiteral(".txt");
    if (const QString error = folder_write_error(QFileInfo(path).path()); !error.isEmpty()) {
        session.dialogs.message(error, table_title, MessageIcon::Exclamation);
        return;
    }
    const QString question = QStringLiteral("Vill du exportera vald lektionslista (") + state.set_name_combo +
                             QStringLiteral(")\r\ntill ") + path + u'.';
    if (session.dialogs.question(question, table_title, QuestionButtons::YesNo, MessageIcon::Question) !=
        Answer::Yes)
        return;
    const std::vector<int> columns = table_column_order(state.column_order_edits);
    if (columns.empty()) {
        session.dialogs.message(QStringLiteral("Inga kolumnnummer angivna"), table_title, MessageIcon::Exclamation);
        return;
    }
    const LessonTableInputs inputs{selection, session.selected_students, state.week_number_only_check};
    // The whole table is handed to the file by one write, which costs the
    // file system less than the same bytes in pieces; a file that already
    // holds them is left as it is.
    QString error;
    const QByteArray bytes =
        table_bytes(session.timetable, session.settings, inputs, columns, table_column_captions(session));
    if (!write_export_file(path, bytes, error))
        session.dialogs.message(error, table_title, MessageIcon::Exclamation);
}

}  // namespace

std::vector<int> table_column_order(const std::array<QString, table_column_count>& boxes) {
    std::array<double, table_column_count> numbers{};
    for (int k = 0; k < table_column_count; ++k) numbers[k] = leading_box_number(boxes[k]);
    std::vector<int> order;
    for (int k = 0; k < table_column_count; ++k)
        if (numbers[k] >= 1 && numbers[k] <= 100 && numbers[k] == std::floor(numbers[k])) order.push_back(k);
    std::stable_sort(order.begin(), order.end(), [&numbers](int a, int b) { return numbers[a] < numbers[b]; });
    return order;
}

QString lesson_table_field(const Timetable& timetable, const Settings& settings, bool week_numbers_only, int lesson,
                           int column) {
    ByteOut bytes;
    Room room(bytes);
    char* p = room.need(room.start(), field_room + lists_room + 2);
    p = std::make_unique<TableFields>(timetable, settings, week_numbers_only)
            ->put(p, room, timetable.lesson_table[lesson], lesson, column, field_room + lists_room + 2);
    // Without the TAB after the field.
    room.finish(p - 1);
    return codepage::decode(bytes.take());
}

bool lesson_table_selected(const Timetable& timetable, const Settings& settings, const LessonTableInputs& inputs,
                           int lesson) {
    TableChoice choice(timetable, settings, inputs);
    return placed_in_day(timetable, settings, lesson) && passes_selection(timetable, choice, lesson) &&
           passes_weeks(choice, lesson);
}

void export_lesson_table(Session& session, const std::function<void()>& save_as) {
    if (session.timetable.lesson_count == 0) return;
    if (session.timetable_path.isEmpty()) {
        if (save_as) save_as();
        if (session.timetable_path.isEmpty()) return;
    }
    run_file_export(
        session, [&session](const ExportSelection& selection) { write_table(session, selection); }, tab_table);
}

void clear_table_columns(ExportDialogState& state) {
    for (QString& box : state.column_order_edits) box.clear();
}
