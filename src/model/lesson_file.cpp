#include "model/lesson_file.h"

#include "model/fixed_tables.h"
#include "model/lasting_texts.h"
#include "model/lessons.h"
#include "model/text_helpers.h"
#include "model/text_holds.h"
#include "model/text_rules.h"
#include "model/text_slab.h"
#include "model/time_of_day.h"
#include "platform/codepage.h"

#include <QStringTokenizer>
#include <QVarLengthArray>
#include <algorithm>
#include <array>
#include <cstring>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

const QString weeks_question_text = QStringLiteral(
    "Schemafilen innehåller lektioner som schemalagts för vissa veckor. "
    "Inställningen i Planora.ini/Veckovis är dock inte veckovis schemaläggning.\r\n\r\n"
    "Vill du ta bort alla lektioners veckoangivelser? Klicka i så fall Ja.\r\n"
    "Klicka annars Nej, och ändra i Planora.ini till veckovis schemaläggning. "
    "Du kan då, om detta är vad som önskas, ta bort ej aktuella lektioner, sedan "
    "avmarkera Veckovis schemaläggning och nästa gång schemat öppnas svara Ja på denna fråga.");

}  // namespace

namespace {

// The codes "000X" to "999X" one after another, each followed by a
// terminating zero, from which put_code copies.
constexpr std::array<char16_t, 5000> fixed_code_units = [] {
    std::array<char16_t, 5000> units{};
    for (int i = 0; i < 1000; ++i) {
        char16_t* code = units.data() + 5 * i;
        code[0] = static_cast<char16_t>(u'0' + i / 100);
        code[1] = static_cast<char16_t>(u'0' + i / 10 % 10);
        code[2] = static_cast<char16_t>(u'0' + i % 10);
        code[3] = u'X';
    }
    return units;
}();

// The four characters of the code of an index: three digits and "X".
std::array<QChar, 4> code_characters(int index) {
    return {QChar(u'0' + index / 100 % 10), QChar(u'0' + index / 10 % 10), QChar(u'0' + index % 10), QChar(u'X')};
}

// Writes the code of an index from out on; returns the end.
inline char16_t* put_code(char16_t* out, int index) {
    if (index >= 0 && index < 1000) return std::copy_n(fixed_code_units.data() + 5 * index, 4, out);
    for (const QChar c : code_characters(index)) *out++ = c.unicode();
    return out;
}

}  // namespace

DesignationIndex::DesignationIndex(std::span<const QString> designations, int count) : count_(std::max(count, 0)) {
    std::size_t size = 16;
    while (size < 2 * static_cast<std::size_t>(count_)) size *= 2;
    mask_ = size - 1;
    slots_.assign(size, Slot{});
    std::size_t characters = 0;
    for (int i = 1; i <= count_; ++i) characters += static_cast<std::size_t>(designations[i].size());
    characters_.reserve(characters);
    for (int i = 1; i <= count_; ++i) {
        const QString& designation = designations[i];
        const auto start = static_cast<uint32_t>(characters_.size());
        const auto* units = reinterpret_cast<const char16_t*>(designation.constData());
        characters_.insert(characters_.end(), units, units + designation.size());
        const std::size_t hash = hash_of(designation);
        if (find(designation, hash) != 0) continue;
        std::size_t slot = hash & mask_;
        while (slots_[slot].index != 0) slot = (slot + 1) & mask_;
        slots_[slot] = {head_of(designation), tag_of(hash), i, static_cast<uint32_t>(designation.size()), start};
    }
}

const QString* DesignationIndex::lasting_codes() {
    // The codes of 0..999 are made once a process: they depend on nothing else.
    static const auto& fixed_codes = *new LastingTexts<1000, 4000>(
        [](std::size_t i, char16_t* out) { return put_code(out, static_cast<int>(i)); });
    return &fixed_codes[0];
}

const QString& DesignationIndex::made_code(int index) const {
    if (codes_.empty()) codes_.resize(static_cast<std::size_t>(count_));
    QString& code = codes_[static_cast<std::size_t>(index - 1)];
    if (code.isEmpty()) code = QString(code_characters(index).data(), 4);
    return code;
}

namespace {

// The text in key form (upper case); copied into buffer only when it changes.
// The full check, for a text with a character from "a" on.
QStringView key_form_checked(QStringView text, QString& buffer) {
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        // Below "a" nothing changes; above "z" only characters outside ASCII
        // may, and not the Latin-1 capitals (and the sign among them).
        if (u < u'a' || (u > u'z' && (u < 128 || (u >= 0xC0 && u <= 0xDE) || c.toUpper() == c))) continue;
        buffer = upper_case(text.toString());
        return buffer;
    }
    return text;
}

// key_form, with the common text whose characters all lie below "a" or
// among the Latin-1 capitals (which key form leaves as they are: "MÅN",
// "Ä001") passed through inline.
inline QStringView key_form(QStringView text, QString& buffer) {
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u >= u'a' && (u < 0xC0 || u > 0xDE)) return key_form_checked(text, buffer);
    }
    return text;
}

// Whether the line holds "%%", the mark before a note line's percentages.
bool holds_percent_marks(QStringView line) {
    for (qsizetype i = 1; i < line.size(); ++i)
        if (line[i] == u'%' && line[i - 1] == u'%') return true;
    return false;
}

// Whether the character separates words: a blank or a comma. The digits and
// capitals that make up most words lie above both: one comparison passes them.
inline bool is_separator(char16_t u) { return u <= u',' && (u == u' ' || u == u','); }

// Where the first word of a trimmed line ends: at its first blank or comma.
qsizetype first_word_end(QStringView line) {
    qsizetype end = 0;
    while (end < line.size() && !is_separator(line[end].unicode())) ++end;
    return end;
}

// What follows the first word of a line, as split_fields gives it: blanks
// trimmed and leading commas dropped.
QStringView after_first_word(QStringView line) {
    QStringView rest = line.mid(first_word_end(line));
    if (!rest.isEmpty()) rest = rest.mid(1);
    while (!rest.isEmpty() && rest.front() == u' ') rest = rest.mid(1);
    while (!rest.isEmpty() && rest.front() == u',') rest = rest.mid(1);
    return trim_blanks_view(rest);
}

// The text of a note line after its first word: blanks trimmed, but a comma
// that begins the note is the note's own, as the writer wrote it.
QStringView note_text(QStringView line) {
    QStringView rest = line.mid(first_word_end(line));
    if (!rest.isEmpty()) rest = rest.mid(1);
    return trim_blanks_view(rest);
}

// The time code of the rest of a position line written as the writer writes
// it, "MÅ  8.00": one or two digits, a point and two digits, which
// parse_time_of_day reads as this; -1 for any other form.
int plain_time_of_day(QStringView line) {
    QStringView rest = line.mid(first_word_end(line));
    if (!rest.isEmpty()) rest = rest.mid(1);
    while (!rest.isEmpty() && rest.front() == u' ') rest = rest.mid(1);
    const qsizetype point = rest.size() - 3;
    if ((point != 1 && point != 2) || rest[point] != u'.') return -1;
    int hours = 0;
    int minutes = 0;
    for (qsizetype k = 0; k < rest.size(); ++k) {
        if (k == point) continue;
        const char16_t c = rest[k].unicode();
        if (c < u'0' || c > u'9') return -1;
        int& part = k < point ? hours : minutes;
        part = part * 10 + (c - u'0');
    }
    // hours * 12 + 1 + minutes / 5 rounded: fifths never round by halves, so
    // whole numbers give what rounding the fraction gives.
    const int fifths = (hours * 12 + 1) * 5 + minutes;
    return fifths / 5 + (fifths % 5 >= 3 ? 1 : 0);
}

}  // namespace

bool read_code_list(QStringView line, const DesignationIndex& designations, const QString& refusal_prefix,
                    const QString& refusal_suffix, QString& codes, QString& message, TextSlab* slab) {
    // Words are separated by blanks or commas and looked up in key form; the
    // writer's own lines are in key form already, so most words need no copy.
    const QStringView text = line;
    // A line of one word shares its entry's code; from the second word on the
    // codes are written straight into a buffer with room for as many words as
    // the line can hold (a word and a separator each, at least).
    QVarLengthArray<char16_t, 256> several;
    char16_t* out = nullptr;
    int words = 0;
    int last_found = 0;
    QString upper_word;
    for (qsizetype i = 0; i < text.size();) {
        if (is_separator(text[i].unicode())) {
            ++i;
            continue;
        }
        // The word's end; a word with a character that key form changes is
        // looked up in key form.
        bool in_key_form = true;
        qsizetype end = i;
        for (; end < text.size(); ++end) {
            const char16_t u = text[end].unicode();
            if (is_separator(u)) break;
            if (u >= u'a' && (u <= u'z' || (u >= 128 && (u < 0xC0 || u > 0xDE) && QChar(u).toUpper() != QChar(u))))
                in_key_form = false;
        }
        QStringView word = text.mid(i, end - i);
        i = end;
        ++words;
        if (word == u'-' || word == u'.') {
            codes = QStringLiteral("000X");
            return true;
        }
        if (!in_key_form) word = key_form(word, upper_word);
        const std::size_t hash = DesignationIndex::hash_of(word);
        const int found = designations.find(word, hash);
        if (found == 0) {
            message = refusal_prefix + word.toString() + refusal_suffix;
            return false;
        }
        if (words == 2) {
            several.resize(2 * (text.size() + 1));
            out = several.data();
            out = put_code(out, last_found);
        }
        if (words >= 2) out = put_code(out, found);
        last_found = found;
    }
    if (words == 0) {
        message = QStringLiteral("Fel i schemafil.");
        return false;
    }
    if (words == 1) {
        codes = designations.code(last_found);
    } else {
        const QStringView written(several.data(), out - several.data());
        codes = slab ? slab->add(written) : written.toString();
    }
    return true;
}

namespace {

// A line's kind (its first three characters in key form) compared inline:
// every line of a record is compared with several kinds.
bool is_kind(QStringView kind, QStringView name) {
    return kind.size() == name.size() && std::equal(kind.begin(), kind.end(), name.begin());
}

// The group code of a trimmed group line as the general reading gives it.
int general_group_code(const QString& line) {
    return parse_group_words(split_fields(normalize_designation(line)).split_rest);
}

// The group code of a trimmed group line. The lines in the writer's form,
// "GRUPP " and the words of group_words, are looked up in a table of what the
// general reading gives for them; other lines are read the general way.
int group_code_of_line(QStringView line) {
    static const auto writer_forms = [] {
        std::unordered_map<QString, int, TextHash, std::equal_to<>> forms;
        for (int part = 0; part <= 9; ++part) {
            for (int scope : {0, 10, 100, 110, 1000, 1010, 1100, 1110}) {
                const QString written = QStringLiteral("GRUPP ") + group_words(part + scope);
                forms.emplace(written, general_group_code(written));
            }
        }
        return forms;
    }();
    const auto found = writer_forms.find(line);
    return found != writer_forms.end() ? found->second : general_group_code(line.toString());
}

// The next line as read_lesson_file_line gives it, as a view into the reader.
template <class Lines>
QStringView next_lesson_line(Lines& reader) {
    const QStringView line = reader.read_line_view();
    // Most lines have no blank at either end: nothing to trim.
    if (line.isEmpty() || (line.front() != u' ' && line.back() != u' ')) return line;
    const bool student_line = (line.front() == u'E' || line.front() == u'-') &&
                              (line.startsWith(u"ELEVER:") || line.startsWith(u"-ELEVER:"));
    return student_line ? line : trim_blanks_view(line);
}

// The numeric value of a length line. Its usual form, blanks, one to four
// digits and then no further digit or point (" 45 min"), is read directly;
// numeric_value gives the same for it and reads every other form.
double lesson_length(QStringView line) {
    qsizetype i = 0;
    while (i < line.size() && line[i] == u' ') ++i;
    int value = 0;
    int digits = 0;
    for (; i < line.size() && digits <= 4 && line[i] >= u'0' && line[i] <= u'9'; ++i, ++digits)
        value = value * 10 + (line[i].unicode() - u'0');
    if (digits == 0 || digits > 4 || (i < line.size() && line[i] == u'.')) return numeric_value(line);
    return value;
}

}  // namespace

QString read_lesson_file_line(LineReader& reader) { return next_lesson_line(reader).toString(); }

int parse_group_words(const QString& words) {
    const auto& names = fixed_tables().group_part_names;
    // Parts 1..9 first, as always; "1 AV 1" last, since our own writer writes it too.
    int part = -1;
    for (int index : {1, 2, 3, 4, 5, 6, 7, 8, 9, 0}) {
        if (words.contains(names[index])) {
            part = index;
            break;
        }
    }
    if (part < 0) return -1;
    int code = part;
    if (words.contains(QLatin1String("KLASS"))) code += 10;
    if (words.contains(QLatin1String("PERS"))) code += 100;
    if (words.contains(QLatin1String("SAL"))) code += 1000;
    if (code == part) code += 10;
    return code;
}

QString group_words(int group_code) {
    QString words = fixed_tables().group_part_names[group_code % 10];
    int scope = group_code - group_code % 10;
    if (scope >= 1000) {
        words += QStringLiteral(" SAL");
        scope -= 1000;
    }
    if (scope >= 100) {
        words += QStringLiteral(" PERSONAL");
        scope -= 100;
    }
    if (scope >= 10) words += QStringLiteral(" KLASS");
    return words;
}

NoteLine parse_note_line(const QString& line) {
    NoteLine result;
    result.note = note_text(line).toString();
    const qsizetype marks = result.note.indexOf(QLatin1String("%%"));
    if (marks < 0) return result;
    const QString percentages = trim_blanks(result.note.mid(marks + 2));
    result.note = trim_blanks(result.note.left(marks));
    const qsizetype blank = percentages.indexOf(u' ');
    result.has_staff_percent = true;
    result.staff_percent = to_int16(numeric_value(blank < 0 ? percentages : percentages.left(blank)));
    if (blank >= 0) {
        result.has_class_percent = true;
        result.class_percent = to_int16(numeric_value(percentages.mid(blank + 1)));
    }
    return result;
}

bool note_is_storable(const QString& note) { return !note.contains(QLatin1String("%%")); }

QString note_refusal() { return QStringLiteral("Not får ej innehålla %%."); }

namespace {

// The lines of a file's bytes as a LineReader of the whole file gives them,
// decoded a piece of whole lines at a time as they are read. The lines are
// short: each one's end is sought inline.
class PiecewiseLines {
public:
    explicit PiecewiseLines(const QByteArray& bytes) : bytes_(bytes) {}
    bool at_end() const { return pos_ >= text_.size() && next_ >= bytes_.size(); }
    QStringView read_line_view() {
        if (pos_ >= text_.size()) {
            if (next_ >= bytes_.size()) return {};
            open_next();
        }
        const QChar* const text = text_.constData();
        const qsizetype size = text_.size();
        const qsizetype end = line_end(text, pos_, size);
        // A CR before the line's end is no part of it, nor one that ends the text.
        const qsizetype stop = end > pos_ && text[end - 1] == u'\r' ? end - 1 : end;
        const QStringView line(text + pos_, stop - pos_);
        pos_ = end < size ? end + 1 : end;
        return line;
    }

private:
    // The next piece runs to the end of the line in which its size is reached.
    void open_next() {
        constexpr qsizetype piece_size = 16384;
        qsizetype end = std::min(bytes_.size(), next_ + piece_size);
        if (end < bytes_.size()) {
            const qsizetype line_end = bytes_.indexOf('\n', end);
            end = line_end < 0 ? bytes_.size() : line_end + 1;
        }
        text_ = codepage::decode(QByteArray::fromRawData(bytes_.constData() + next_, end - next_));
        pos_ = 0;
        next_ = end;
    }

    const QByteArray& bytes_;
    qsizetype next_ = 0;
    QString text_;
    qsizetype pos_ = 0;
};

template <class Lines>
LessonFileResult read_records(Timetable& t, Settings& settings, UserDialogs& dialogs, Lines& reader);

}  // namespace

LessonFileResult read_lesson_file(Timetable& t, Settings& settings, UserDialogs& dialogs, LineReader& reader) {
    return read_records(t, settings, dialogs, reader);
}

LessonFileResult read_lesson_file(Timetable& t, Settings& settings, UserDialogs& dialogs, const QByteArray& bytes) {
    // A file written in an editor that marks its encoding is decoded whole.
    if (has_byte_order_mark(bytes)) {
        LineReader reader;
        reader.open_bytes(bytes);
        return read_records(t, settings, dialogs, reader);
    }
    PiecewiseLines lines(bytes);
    return read_records(t, settings, dialogs, lines);
}

namespace {

// The designation and colour of the blocks, set as a block is read. Every
// block names the same designation: it is made once.
void name_block_subject(Timetable& t) {
    if (t.subject_designations[block_subject] != QStringLiteral("SPÄRR"))
        t.subject_designations[block_subject] = QStringLiteral("SPÄRR");
    t.subject_colours[block_subject] = block_grey;
}

// The designation lists a reading looks codes up in, each 1..count.
std::array<std::span<const QString>, 4> designation_lists(const Timetable& t) {
    const auto list = [](std::span<const QString> designations, int count) {
        return designations.subspan(1, static_cast<std::size_t>(
                                           std::clamp<int>(count, 0, static_cast<int>(designations.size()) - 1)));
    };
    return {list(t.subject_designations, t.subject_count), list(t.class_designations, t.class_count),
            list(t.staff_signatures, t.staff_count), list(t.room_designations, t.room_count)};
}

}  // namespace

LessonFileResult KeptLessonReading::read(Timetable& t, Settings& settings, UserDialogs& dialogs,
                                         const QByteArray& bytes) {
    const Basis basis{settings.days_per_week, settings.weekly_mode, settings.last_lesson_id};
    to_keep_ = QByteArray();
    last_read_kept_ = !bytes_.isNull() && basis_ == basis && bytes_ == bytes && same_designations(t);
    if (last_read_kept_) {
        restore(t, settings);
        return {};
    }
    const LessonFileResult result = read_lesson_file(t, settings, dialogs, bytes);
    if (result.status == LessonFileResult::Status::Read && !result.asked_user) {
        to_keep_ = bytes;
        basis_to_keep_ = basis;
    } else {
        forget();
    }
    return result;
}

void KeptLessonReading::keep_last_read(const Timetable& t, const Settings& settings) {
    if (!to_keep_.isNull()) keep(t, settings, basis_to_keep_, std::exchange(to_keep_, QByteArray()));
}

void KeptLessonReading::forget() {
    bytes_ = QByteArray();
    // The kept texts share a few storage blocks: their holds go block by block.
    TextHolds holds;
    for (std::vector<QString>& kept : texts_) {
        for (QString& text : kept) holds.release(text);
        kept.clear();
    }
    for (std::vector<QString>& designations : designations_) designations.clear();
    rows_.clear();
}

bool KeptLessonReading::same_designations(const Timetable& t) const {
    const auto lists = designation_lists(t);
    for (std::size_t k = 0; k < lists.size(); ++k)
        if (!std::equal(lists[k].begin(), lists[k].end(), designations_[k].begin(), designations_[k].end()))
            return false;
    return true;
}

void KeptLessonReading::keep(const Timetable& t, const Settings& settings, const Basis& basis,
                             const QByteArray& bytes) {
    const auto count = static_cast<std::ptrdiff_t>(t.lesson_count);
    bytes_ = bytes;
    basis_ = basis;
    const auto lists = designation_lists(t);
    for (std::size_t k = 0; k < lists.size(); ++k) designations_[k].assign(lists[k].begin(), lists[k].end());
    rows_.assign(t.lesson_table.begin() + 1, t.lesson_table.begin() + 1 + count);
    // The texts share the few blocks the reading stored them in, as those
    // kept before do: their holds are taken and let go block by block, in
    // the storage kept before.
    TextHolds holds;
    const auto columns = t.text_columns();
    for (std::size_t k = 0; k < columns.size(); ++k) {
        std::vector<QString>& kept = texts_[k];
        for (std::size_t row = static_cast<std::size_t>(count); row < kept.size(); ++row) holds.release(kept[row]);
        kept.resize(static_cast<std::size_t>(count));
        for (std::ptrdiff_t row = 1; row <= count; ++row) {
            keep_copy((*columns[k])[row], kept[static_cast<std::size_t>(row - 1)], holds);
            if (row % 64 == 0) holds.apply();
        }
        holds.apply();
    }
    last_lesson_id_ = settings.last_lesson_id;
}

void KeptLessonReading::restore(Timetable& t, Settings& settings) const {
    const auto count = static_cast<int>(rows_.size());
    // Written as the reading writes: the columns marked whole, every row whole.
    const std::span<LessonRow> table = t.lesson_table.whole();
    std::copy(rows_.begin(), rows_.end(), table.begin() + 1);
    TextHolds holds;
    const auto columns = t.text_columns();
    for (std::size_t k = 0; k < columns.size(); ++k) {
        const std::span<QString> column = columns[k]->whole();
        const std::vector<QString>& kept = texts_[k];
        for (int row = 1; row <= count; ++row) {
            // A text the program did not change since it was read is the kept one.
            renew_copy(kept[static_cast<std::size_t>(row - 1)], column[static_cast<std::size_t>(row)], holds);
            if (row % 64 == 0) holds.apply();
        }
        holds.apply();
    }
    clear_lesson_rows(t, count + 1);
    t.lesson_count = static_cast<int16_t>(count);
    if (std::any_of(rows_.begin(), rows_.end(), [](const LessonRow& row) { return row[col_subject] == block_subject; }))
        name_block_subject(t);
    settings.last_lesson_id = last_lesson_id_;
}

namespace {

// read_lesson_file from the lines of a LineReader or of PiecewiseLines.
template <class Lines>
LessonFileResult read_records(Timetable& t, Settings& settings, UserDialogs& dialogs, Lines& reader) {
    const FixedTables& fixed = fixed_tables();
    LessonFileResult result;
    int count = 0;
    auto refuse = [&](const QString& message) {
        result.status = LessonFileResult::Status::Refused;
        result.message = message;
        // The rows after the one read last are empty, as when the table was emptied first.
        clear_lesson_rows(t, count + 1);
        return result;
    };
    bool weeks_asked = false;
    bool drop_weeks = false;
    const DesignationIndex subjects(t.subject_designations, t.subject_count);
    const DesignationIndex classes(t.class_designations, t.class_count);
    const DesignationIndex staff(t.staff_signatures, t.staff_count);
    const DesignationIndex rooms(t.room_designations, t.room_count);
    const int last_day = std::min<int>(settings.days_per_week, 7);
    // The lessons' texts share a few blocks of storage.
    TextSlab texts;
    // The columns are written through spans marked whole once, instead of
    // each write looking at its item's mark. This holds while nothing looks
    // at the marks in between: the one question below marks them again.
    const std::span<LessonRow> table = t.lesson_table.whole();
    const std::span<QString> lesson_classes = t.lesson_classes.whole();
    const std::span<QString> lesson_staff = t.lesson_staff.whole();
    const std::span<QString> lesson_rooms = t.lesson_rooms.whole();
    const std::span<QString> lesson_notes = t.lesson_notes.whole();
    const std::span<QString> lesson_weeks = t.lesson_weeks.whole();
    const std::span<QString> added_students = t.lesson_added_students.whole();
    const std::span<QString> removed_students = t.lesson_removed_students.whole();
    // Each row read is written whole: what its record leaves out is empty.
    // The texts it held before let go of their holds block by block.
    TextHolds replaced;
    auto empty_row = [&](int row) {
        table[row] = LessonRow{};
        for (const std::span<QString>& texts : {lesson_classes, lesson_staff, lesson_rooms, lesson_notes, lesson_weeks,
                                                added_students, removed_students})
            if (!texts[row].isNull()) replaced.release(texts[row]);
        if (row % 64 == 0) replaced.apply();
    };

    for (;;) {
        QStringView line = next_lesson_line(reader);
        while (line.isEmpty() && !reader.at_end()) line = next_lesson_line(reader);
        if (line.isEmpty()) break;
        if (count == max_lessons) {
            // Keep nothing of a file that the table cannot hold whole.
            for (int row = 1; row <= count; ++row) clear_lesson(t, row);
            t.lesson_count = 0;
            result.status = LessonFileResult::Status::TooManyLessons;
            result.message = QStringLiteral("Programmet är dimensionerat för högst 4000 lektioner.");
            return result;
        }
        const int row = ++count;
        empty_row(row);
        LessonRow& columns = table[row];

        QString subject_buffer;
        const QStringView subject = key_form(line.left(first_word_end(line)), subject_buffer);
        if (subject == QStringLiteral("SPÄRR")) {
            columns[col_subject] = block_subject;
            name_block_subject(t);
        } else {
            const int found = subjects.find(subject);
            if (found == 0)
                return refuse(QStringLiteral("Ämnesbeteckning ") + subject.toString() +
                              QStringLiteral(" i schemafil saknas i ämneslistan."));
            columns[col_subject] = static_cast<int16_t>(found);
        }

        QString message;
        if (!read_code_list(next_lesson_line(reader), classes, QStringLiteral("Klassbeteckning "),
                            QStringLiteral(" i schemafil saknas i klasslistan."), lesson_classes[row], message,
                            &texts) ||
            !read_code_list(next_lesson_line(reader), staff, QStringLiteral("Signatur "),
                            QStringLiteral(" i schemafil saknas i personallistan."), lesson_staff[row], message,
                            &texts) ||
            !read_code_list(next_lesson_line(reader), rooms, QStringLiteral("Beteckning "),
                            QStringLiteral(" i schemafil saknas i sals-/platslistan."), lesson_rooms[row], message,
                            &texts))
            return refuse(message);

        // The numeric value skips the blanks that trimming would take away.
        const double length = lesson_length(reader.read_line_view());
        if (length < 5 || length > 2000) return refuse(QStringLiteral("Felaktig lektionslängd i schemafil."));
        columns[col_length] = to_int16(length);
        columns[col_staff_percent] = 100;
        columns[col_class_percent] = 100;

        for (line = next_lesson_line(reader); !line.isEmpty(); line = next_lesson_line(reader)) {
            // Lines are trimmed as they are read, so the kind is their first three characters.
            QString kind_buffer;
            const QStringView kind = key_form(line.left(3), kind_buffer);
            // The first character tells the kinds apart, and a position line,
            // the common one, passes every kind at that one comparison.
            const char16_t first = kind.front().unicode();
            if (first == u'G' && is_kind(kind, u"GRU")) {
                const int code = group_code_of_line(line);
                if (code < 0) return refuse(QStringLiteral("Felaktig form på gruppangivelse i schemafil."));
                columns[col_group_code] = static_cast<int16_t>(code);
            } else if (first == u'N' && is_kind(kind, u"NOT") && !holds_percent_marks(line)) {
                // Without percentages the note is what follows the first word.
                lesson_notes[row] = texts.add(note_text(line));
            } else if (first == u'N' && is_kind(kind, u"NOT")) {
                // As parse_note_line reads it, on views: the note before
                // "%%", then the staff and class percentages.
                const QStringView rest = note_text(line);
                const qsizetype marks = rest.indexOf(QLatin1String("%%"));
                if (marks < 0) {
                    lesson_notes[row] = texts.add(rest);
                    continue;
                }
                const QStringView percentages = trim_blanks_view(rest.mid(marks + 2));
                lesson_notes[row] = texts.add(trim_blanks_view(rest.left(marks)));
                const qsizetype blank = percentages.indexOf(u' ');
                columns[col_staff_percent] = to_int16(numeric_value(blank < 0 ? percentages : percentages.left(blank)));
                if (blank >= 0) columns[col_class_percent] = to_int16(numeric_value(percentages.mid(blank + 1)));
            } else if (first == u'V' && is_kind(kind, u"VEC")) {
                const qsizetype colon = line.indexOf(u':');
                lesson_weeks[row] = texts.add(colon < 0 ? line : trim_blanks_view(line.mid(colon + 1)));
                if (settings.weekly_mode == 0) {
                    if (!weeks_asked) {
                        weeks_asked = true;
                        result.asked_user = true;
                        drop_weeks = dialogs.question(weeks_question_text, QStringLiteral("Öppna schema"),
                                                      QuestionButtons::YesNo, MessageIcon::Exclamation) == Answer::Yes;
                        // A look at the marks while the question was open would
                        // miss what the spans write after it.
                        t.lesson_table.whole();
                        for (TrackedColumn<QString>* column : t.text_columns()) column->whole();
                    }
                    if (drop_weeks) lesson_weeks[row].clear();
                }
            } else if (first == u'E' && is_kind(kind, u"ELE")) {
                added_students[row] = texts.add(line.mid(line.indexOf(u':') + 2));
            } else if (first == u'-' && is_kind(kind, u"-EL")) {
                removed_students[row] = texts.add(line.mid(line.indexOf(u':') + 2));
            } else if (first == u'I' && is_kind(kind, u"ID:")) {
                columns[col_lesson_id] = to_int16(numeric_value(line.mid(3)));
            } else {
                // The last day of the week whose abbreviation the kind is.
                int day = 0;
                for (int d = last_day; d >= 1 && day == 0; --d)
                    if (is_kind(kind, fixed.day_abbreviations[d])) day = d;
                if (day == 0) return refuse(QStringLiteral("Fel i schemafil: ") + line.toString());
                const int plain = plain_time_of_day(line);
                // A time in another form may be refused with a message.
                if (plain < 0) result.asked_user = true;
                const int start = plain >= 0 ? plain : parse_time_of_day(dialogs, after_first_word(line).toString());
                // A time that cannot be read leaves the lesson unplaced rather
                // than placed at an impossible time.
                columns[col_day] = static_cast<int16_t>(start < 0 ? 0 : day);
                columns[col_start] = static_cast<int16_t>(start < 0 ? 0 : start);
            }
        }
    }

    clear_lesson_rows(t, count + 1);
    t.lesson_count = static_cast<int16_t>(count);
    // The highest id handed out is kept with the settings ("IDMAX:").
    if (settings.last_lesson_id == 0) {
        for (int row = 1; row <= count; ++row) table[row][col_lesson_id] = static_cast<int16_t>(row);
        settings.last_lesson_id = static_cast<int16_t>(count);
    }
    return result;
}
}  // namespace

namespace {

void write_record(const Timetable& t, const Settings& settings, LineWriter& writer, int row) {
    const auto& columns = t.lesson_table[row];
    const FixedTables& fixed = fixed_tables();
    const bool block = columns[col_subject] == block_subject;
    const int day = columns[col_day];
    const QString position = day >= 1 && day <= 7
                                 ? fixed.day_abbreviations[day] + u' ' + format_time_of_day(columns[col_start])
                                 : QString();
    const QString length = print_form(columns[col_length]) + QStringLiteral("min");

    if (block) {
        writer.write_line(QStringLiteral("SPÄRR"));
        for (int i = 0; i < 3; ++i) writer.write_line(QStringLiteral("-"));
        writer.write_line(length);
        if (!position.isEmpty()) writer.write_line(position);
        if (!t.lesson_weeks[row].isEmpty()) writer.write_line(QStringLiteral("VECKOR: ") + t.lesson_weeks[row]);
        writer.write_line(QString());
        return;
    }

    writer.write_line(t.subject_designations[columns[col_subject]]);
    writer.write_line(list_lesson_classes(t, row));
    writer.write_line(list_lesson_staff(t, row));
    writer.write_line(list_lesson_rooms(t, row));
    writer.write_line(length);
    if (!position.isEmpty()) writer.write_line(position);
    if (columns[col_group_code] > 0) writer.write_line(QStringLiteral("GRUPP ") + group_words(columns[col_group_code]));
    const bool percentages = columns[col_staff_percent] != 100 || columns[col_class_percent] != 100;
    if (!t.lesson_notes[row].isEmpty() || percentages) {
        QString note = QStringLiteral("NOT: ") + t.lesson_notes[row];
        if (percentages)
            note += QStringLiteral(" %%") + print_form(columns[col_staff_percent]) + u' ' +
                    print_form(columns[col_class_percent]);
        writer.write_line(note);
    }
    if (!t.lesson_weeks[row].isEmpty()) writer.write_line(QStringLiteral("VECKOR: ") + t.lesson_weeks[row]);
    if (!t.lesson_added_students[row].isEmpty())
        writer.write_line(QStringLiteral("ELEVER: ") + t.lesson_added_students[row]);
    if (!t.lesson_removed_students[row].isEmpty())
        writer.write_line(QStringLiteral("-ELEVER: ") + t.lesson_removed_students[row]);
    if (settings.last_lesson_id > 0 && settings.schoolsoft_mode == 1)
        writer.write_line(QStringLiteral("ID:") + number_text(columns[col_lesson_id]));
    writer.write_line(QString());
}

// The position of the first class of the class list that the lesson holds;
// 0 for a lesson without class. Lessons are written under that class.
int first_listed_class(const Timetable& t, int row) {
    const QString& codes = t.lesson_classes[row];
    int first = 0;
    for (qsizetype i = 0; i + 4 <= codes.size(); i += 4) {
        const int index = entity_code_index(codes.mid(i, 4));
        if (index >= 1 && index <= t.class_count && (first == 0 || index < first)) first = index;
    }
    return first;
}

}  // namespace

void write_lesson_file(const Timetable& t, const Settings& settings, LineWriter& writer) {
    struct Entry {
        int subject;
        int first_class;
        int row;
    };
    std::vector<Entry> lessons;
    std::vector<int> blocks;
    for (int row = 1; row <= t.lesson_count; ++row) {
        const int subject = t.lesson_table[row][col_subject];
        if (subject == block_subject) {
            blocks.push_back(row);
        } else if (subject >= 1 && subject <= t.subject_count) {
            lessons.push_back({subject, first_listed_class(t, row), row});
        }
    }
    std::sort(lessons.begin(), lessons.end(), [](const Entry& a, const Entry& b) {
        return std::tie(a.subject, a.first_class, a.row) < std::tie(b.subject, b.first_class, b.row);
    });
    for (const Entry& lesson : lessons) write_record(t, settings, writer, lesson.row);
    for (int row : blocks) write_record(t, settings, writer, row);
}
