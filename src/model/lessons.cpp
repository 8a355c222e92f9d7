/*
 * Carries out operations on lesson rows and on the whole lesson store: clearing or copying one
 * row's nine columns and seven texts, emptying every row from a given one on, and turning a
 * lesson's code list into blank-separated designations. The six listing functions share one
 * template, which reads each four-unit code through lesson_code_index and looks it up in the
 * designation array it is given.
 */
#include "model/lessons.h"

#include "model/text_helpers.h"
#include "model/text_holds.h"
#include "model/text_rules.h"

#include <algorithm>

// The usual form, three digits then "X", is read directly: "012X" gives 0*100 + 1*10 + 2 = 12; any
// other text goes to numeric_value.
int lesson_code_index(QStringView code) {
    const auto digit = [](QChar c) { return c >= u'0' && c <= u'9'; };
    if (code.size() == 4 && code[3] == u'X' && digit(code[0]) && digit(code[1]) && digit(code[2]))
        return (code[0].unicode() - u'0') * 100 + (code[1].unicode() - u'0') * 10 + (code[2].unicode() - u'0');
    return static_cast<int>(numeric_value(code));
}

namespace {

template <std::size_t N>
QString list_designations(const QString& codes, const std::array<QString, N>& designations) {
    const QStringView all(codes);
    // The designations and their length first, so that the text is made in
    // one piece and filled by plain copies.
    constexpr int kept_most = 16;
    // Up to 16 designations found in the first pass are kept, so the second pass can copy them
    // without decoding again; a longer list is decoded a second time.
    std::array<const QString*, kept_most> kept;
    int kept_count = 0;
    bool all_kept = true;
    qsizetype length = 0;
    for (qsizetype i = 0; i < all.size(); i += 4) {
        const int index = lesson_code_index(all.mid(i, 4));
        if (index < 0 || static_cast<std::size_t>(index) >= N) continue;
        length += designations[index].size() + 1;
        if (kept_count < kept_most)
            kept[kept_count++] = &designations[index];
        else
            all_kept = false;
    }
    // No code named a known entry.
    if (length == 0) return QStringLiteral("-");
    QString result(length, Qt::Uninitialized);
    QChar* out = result.data();
    const auto put = [&out](const QString& designation) {
        std::copy(designation.cbegin(), designation.cend(), out);
        out += designation.size();
        *out++ = u' ';
    };
    if (all_kept) {
        for (int k = 0; k < kept_count; ++k) put(*kept[k]);
    } else {
        for (qsizetype i = 0; i < all.size(); i += 4) {
            const int index = lesson_code_index(all.mid(i, 4));
            if (index >= 0 && static_cast<std::size_t>(index) < N) put(designations[index]);
        }
    }
    // Drops the blank put writes after the last designation, and any edge blanks the designations
    // themselves carry.
    const QStringView trimmed = trim_blanks_view(result);
    // Every designation found was empty or blank.
    if (trimmed.isEmpty()) return QStringLiteral("-");
    // A trimmed start past the first unit needs a copy; a view trimmed only at the end is cut in
    // place.
    if (trimmed.data() != result.constData()) return trimmed.toString();
    result.truncate(trimmed.size());
    return result;
}

}  // namespace

void clear_lesson(Timetable& t, int lesson) {
    // Column 0 is left as it is.
    for (int column = 1; column <= 9; ++column) t.lesson_table[lesson][column] = 0;
    t.lesson_classes[lesson].clear();
    t.lesson_staff[lesson].clear();
    t.lesson_rooms[lesson].clear();
    t.lesson_weeks[lesson].clear();
    t.lesson_notes[lesson].clear();
    t.lesson_added_students[lesson].clear();
    t.lesson_removed_students[lesson].clear();
}

void copy_lesson(Timetable& t, int from, int to) {
    for (int column = 1; column <= 9; ++column) t.lesson_table[to][column] = t.lesson_table[from][column];
    t.lesson_classes[to] = t.lesson_classes[from];
    t.lesson_staff[to] = t.lesson_staff[from];
    t.lesson_rooms[to] = t.lesson_rooms[from];
    t.lesson_weeks[to] = t.lesson_weeks[from];
    t.lesson_notes[to] = t.lesson_notes[from];
    t.lesson_added_students[to] = t.lesson_added_students[from];
    t.lesson_removed_students[to] = t.lesson_removed_students[from];
}

void clear_lesson_rows(LessonStore& lessons, int first) {
    // A negative first is taken as 0.
    const auto from = static_cast<std::size_t>(std::max(first, 0));
    const std::span<LessonRow> table = lessons.lesson_table.whole();
    if (from < table.size()) std::fill(table.begin() + static_cast<std::ptrdiff_t>(from), table.end(), LessonRow{});
    // The texts of a file read share a few storage blocks, rows after rows:
    // their holds go block by block, applied every so many rows, not one
    // atomic operation a text.
    TextHolds holds;
    constexpr std::size_t stretch = 256;
    for (TrackedColumn<QString>* column : lessons.text_columns()) {
        const std::span<QString> texts = column->whole();
        for (std::size_t i = from; i < texts.size(); ++i) {
            // A null text holds no storage, so only non-null texts are released.
            if (!texts[i].isNull()) holds.release(texts[i]);
            // Holds are applied once every 256 indexes of each column.
            if (i % stretch == stretch - 1) holds.apply();
        }
    }
}

void clear_all_lessons(LessonStore& lessons) {
    // From row 0, so the unused row 0 is emptied as well.
    clear_lesson_rows(lessons, 0);
    clear_run_time_marks(lessons);
    lessons.lesson_count = 0;
}

void clear_run_time_marks(LessonStore& lessons) {
    std::fill(lessons.listing_marks.begin(), lessons.listing_marks.end(), 0);
    TextHolds holds;
    // Collision reasons are released through holds, as the lesson texts are, rather than cleared
    // one at a time.
    for (QString& reason : lessons.collision_reasons)
        if (!reason.isNull()) holds.release(reason);
}

QString list_lesson_classes(const Timetable& t, int lesson) {
    return list_designations(t.lesson_classes[lesson], t.class_designations);
}

QString list_lesson_classes_as_written(const Timetable& t, int lesson) {
    return list_designations(t.lesson_classes[lesson], t.class_designations_as_written);
}

QString list_lesson_staff(const Timetable& t, int lesson) {
    return list_designations(t.lesson_staff[lesson], t.staff_signatures);
}

QString list_lesson_staff_as_written(const Timetable& t, int lesson) {
    return list_designations(t.lesson_staff[lesson], t.staff_signatures_as_written);
}

QString list_lesson_rooms(const Timetable& t, int lesson) {
    return list_designations(t.lesson_rooms[lesson], t.room_designations);
}

QString list_lesson_rooms_as_written(const Timetable& t, int lesson) {
    return list_designations(t.lesson_rooms[lesson], t.room_designations_as_written);
}
