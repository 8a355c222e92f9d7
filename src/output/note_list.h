#pragma once

#include <QString>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

class TextMeasurer;
struct Settings;
struct Timetable;

// The numbered notes of one timetable page and the duty sums of one staff
// page: what the boxes and the staff section collect for the page finish,
// kept apart from any page so that every output that lays out a timetable
// can use them.

// The notes of one page. Entry 0 is the place of the file name; notes 1 to
// count() are numbered in the order the boxes first need them. The list
// grows as far as the page needs.
struct NoteList {
    std::vector<QString> first_texts{QString()};
    std::vector<QString> second_texts{QString()};

    int count() const { return static_cast<int>(first_texts.size()) - 1; }
    // The number of the note with both texts equal to these, added as the
    // next note when there is none.
    int add(const QString& first_text, const QString& second_text);
    // Empties the list for a new page.
    void clear();
};

// Which duty-time block ends a staff page: none, the minutes per subject, or
// the week table of the DROMKVIST LÄRUM variant.
enum DutyBlockForm : int { duty_block_none = 0, duty_block_subject_list = -1, duty_block_week_table = -2 };

// The minutes of one staff page per subject index: ordinary teaching, and
// other work (subjects that are not teaching, and working time).
struct DutySums {
    std::array<int32_t, 501> teaching_minutes{};
    std::array<int32_t, 501> other_minutes{};

    void clear() {
        teaching_minutes.fill(0);
        other_minutes.fill(0);
    }
};

// Adds a drawn lesson's minutes to a staff page's sums: its length weighted
// by the staff percentage as teaching, or as other work for a subject that is
// not teaching; a working-time lesson adds, outside weekly scheduling only,
// what the staff member (staff_code) is not already counted for at the time.
void add_lesson_duty_minutes(DutySums& sums, const Settings& settings, const Timetable& timetable, int lesson,
                             const QString& staff_code);

// One entry of the notes as a page prints it: the file name, a numbered note
// or the general note, with its two texts.
enum class NoteEntryKind { file_name, numbered, general };
struct NoteEntry {
    NoteEntryKind kind = NoteEntryKind::numbered;
    int number = 0;
    QString first_text;
    QString second_text;
};

// The entries of a page in print order: the file name first when given, the
// page's notes, and the general note last when not empty.
std::vector<NoteEntry> note_entries(const NoteList& notes, const std::optional<QString>& file_name,
                                    const QString& general_note);

// A note text wrapped into lines of at most limit: a "//" ends a line
// (except the one of a web address after "http:"), and a line too wide
// breaks after its last word that fits, or inside a word wider than the
// limit. Every line that is not a "//" break holds at least one character,
// so a limit narrower than one character still comes to an end.
std::vector<QString> wrap_note_lines(const TextMeasurer& measurer, const QString& text, double limit);
