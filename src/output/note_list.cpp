/*
 * Gathers what a timetable page prints after its grid. NoteList::add numbers notes without
 * duplicates, and note_entries lays them out in print order around the file name and the general
 * note. add_lesson_duty_minutes sums a staff page's minutes per subject by the subject's kind.
 * wrap_note_lines splits a note at "//" and at the width limit.
 */
#include "output/note_list.h"

#include "model/settings.h"
#include "model/text_rules.h"
#include "model/timetable.h"
#include "output/text_fitting.h"
#include "placement_rules/staff_time.h"
#include "platform/text_measurer.h"

#include <algorithm>

int NoteList::add(const QString& first_text, const QString& second_text) {
    // A linear search: a pair already present keeps its earlier number, so boxes needing the same
    // note share it.
    for (int k = 1; k <= count(); ++k)
        if (first_texts[size_t(k)] == first_text && second_texts[size_t(k)] == second_text) return k;
    first_texts.push_back(first_text);
    second_texts.push_back(second_text);
    return count();
}

void NoteList::clear() {
    // Resizing to 1 keeps entry 0, the file name's place.
    first_texts.resize(1);
    second_texts.resize(1);
}

void add_lesson_duty_minutes(DutySums& sums, const Settings& settings, const Timetable& timetable, int lesson,
                             const QString& staff_code) {
    const LessonRow& row = timetable.lesson_table[size_t(lesson)];
    // Clamping to 0..500 keeps both the sums and subject_kinds read in range; an index outside
    // goes to the first or last subject.
    const size_t subject = size_t(std::clamp<int>(row[col_subject], 0, int(sums.teaching_minutes.size()) - 1));
    // Example: length 45 at 50 percent gives 22.5, which rounds half to even as 22.
    const int share = static_cast<int>(round_half_even(row[col_length] / 100.0 * row[col_staff_percent]));
    switch (timetable.subject_kinds[subject]) {
    case 0:
        sums.teaching_minutes[subject] += share;
        break;
    case 1:
        sums.other_minutes[subject] += share;
        break;
    case -1:
        // Only kind -1 outside weekly mode adds the staff member's own minutes; any other kind
        // adds nothing.
        if (settings.weekly_mode == 0)
            sums.other_minutes[subject] += staff_minutes_of_lesson(settings, timetable, lesson, staff_code);
        break;
    default:
        break;
    }
}

std::vector<NoteEntry> note_entries(const NoteList& notes, const std::optional<QString>& file_name,
                                    const QString& general_note) {
    std::vector<NoteEntry> entries;
    if (file_name) entries.push_back({NoteEntryKind::file_name, 0, *file_name, QString()});
    for (int k = 1; k <= notes.count(); ++k)
        entries.push_back({NoteEntryKind::numbered, k, notes.first_texts[size_t(k)], notes.second_texts[size_t(k)]});
    if (!general_note.isEmpty()) entries.push_back({NoteEntryKind::general, notes.count() + 1, general_note, QString()});
    return entries;
}

namespace {

const QString slashes = QStringLiteral("//");

// Whether the first "//" of the text breaks the line: not when it is the one
// of a web address after "http:".
qsizetype line_break_at(const QString& text) {
    const qsizetype at = text.indexOf(slashes);
    if (at >= 5 && text.mid(at - 5, 5).compare(QLatin1String("http:"), Qt::CaseInsensitive) == 0) return -1;
    return at;
}

}  // namespace

std::vector<QString> wrap_note_lines(const TextMeasurer& measurer, const QString& text, double limit) {
    std::vector<QString> lines;
    QString remainder = text;
    while (!remainder.isEmpty()) {
        QString kept;
        const qsizetype at = line_break_at(remainder);
        if (at >= 0) {
            // The text after "//" is set aside, and the remainder ends before it.
            kept = remainder.mid(at + 2);
            remainder.truncate(at);
        }
        const qsizetype length = word_break_length(measurer, remainder, limit, 1);
        // Example "aaa bbb//ccc" with room for "aaa " only: "bbb" goes back before "ccc" with "//"
        // between, so that break comes on a later line.
        if (length < remainder.size()) kept = remainder.mid(length) + (at >= 0 ? slashes : QString()) + kept;
        remainder.truncate(length);
        lines.push_back(trim_blanks(remainder));
        // An empty kept text, as after a final "//", ends the loop.
        remainder = trim_blanks(kept);
    }
    return lines;
}
