/*
 * Draws one lesson's box on a printed timetable and writes its texts. draw_lesson_box computes the
 * job's shared lesson_box from the column layout and times and paints it, and
 * write_lesson_box_text reads that same box, so the two must run in that order for each lesson.
 * BoxText does the writing in a fixed sequence: prepare measures the subject and sizes the line
 * slots, and place_times puts the times at the right edge and narrows the slots. place_first_text
 * then fits the subject, and the details and notes are wrapped into the remaining slots or moved
 * into the job's notes with a numbered reference. The job's lunch_mode selects the ordinary layout
 * or the flowing form.
 */
#include "printing/lesson_box.h"

#include "grid/subject_colours.h"
#include "model/fixed_tables.h"
#include "model/settings.h"
#include "model/students.h"
#include "model/text_helpers.h"
#include "model/text_rules.h"
#include "model/time_of_day.h"
#include "model/timetable.h"
#include "output/text_fitting.h"
#include "printing/timetable_print_job.h"

#include <algorithm>
#include <vector>

namespace {

// colour_parts splits the stored value into channels, and QColor is built from red, green and
// blue.
QColor to_qcolor(int32_t value) {
    const ColourParts parts = colour_parts(value);
    return QColor(parts.red, parts.green, parts.blue);
}

// The leading number of a text ("50 %" is 50); 0 when it begins with none.
int leading_integer(const QString& text) {
    const QString trimmed = text.trimmed();
    qsizetype end = 0;
    // One leading sign is accepted, and the digit scan stops after nine characters counting the
    // sign. "50 %" gives 50, while "abc" or a lone "-" leave nothing toInt accepts and give 0.
    if (end < trimmed.size() && (trimmed[end] == u'-' || trimmed[end] == u'+')) ++end;
    while (end < trimmed.size() && trimmed[end].isDigit() && end < 9) ++end;
    bool ok = false;
    const int value = trimmed.left(end).toInt(&ok);
    return ok ? value : 0;
}

// Upper bound on the slot count, so a tall box in a small font gets at most 100 lines.
constexpr int max_slots = 100;

// The lesson's note in the section's working copy of the notes.
QString lesson_note_text(const TimetablePrintJob& job, int lesson) {
    // lesson_notes may be shorter than the lesson table; a lesson outside it has no note.
    return lesson >= 0 && size_t(lesson) < job.lesson_notes.size() ? job.lesson_notes[size_t(lesson)] : QString();
}

// The ordinary box's text lines of the smaller size: their available widths
// and texts, numbered from 1. Slots past the count have no width, and one
// more slot than the count holds a reference line that finds no other room.
class BoxText {
public:
    // The object holds references into the context and lives for one write call only.
    BoxText(PrintJobContext& context, int lesson, bool staff_page)
        : context_(context),
          settings_(context.settings),
          layout_(context.job.layout),
          box_(context.job.lesson_box),
          page_(context.page),
          lesson_(lesson),
          staff_page_(staff_page) {}

    void write(QString first, QString second, QString third);

private:
    int margin() const { return layout_.box_margin; }
    int text_x() const { return to_int(box_.left + margin()); }
    int slot_width(int slot) const { return lines_.width(slot); }
    void prepare(const QString& first);
    void place_times();
    void place_first_text(QString& first, QString& second);
    void wrap_into_box_lines(const QString& text) { ::wrap_into_box_lines(page_, lines_, text); }
    QString students_text(const QString& keys, QChar sign) const;
    void print_slots();
    void write_flowing_text(const QString& text);

    PrintJobContext& context_;
    const Settings& settings_;
    const PrintedPageLayout& layout_;
    const LessonBox& box_;
    PageSurface& page_;
    int lesson_;
    bool staff_page_;

    BoxTextLines lines_;
    // The first slot that print_slots prints; the slots before it hold subject lines that write
    // printed directly in the full size.
    int first_print_ = 1;
    // The subject's width in the full box font size, measured before the size is reduced.
    int w1_ = 0;
    // The subject of a one-slot box, joined in front of slot 1 when printing.
    QString held_;
    // Set when the subject could not be split and was moved into the second text; this sends the
    // details to the notes.
    bool moved_ = false;
    std::vector<QString> first_lines_;
};

void BoxText::prepare(const QString& first) {
    page_.set_font_name(settings_.box_font);
    page_.set_font_size(settings_.box_font_size);
    w1_ = page_.text_width(first);
    page_.set_font_size(settings_.box_font_size - 2);
    // The usable height is the box length less 2, times step_height/10. For example, length 40 and
    // step_height 100 give 380; with a line height of 150 that is 2 slots, clamped to 1..100.
    const double room = (box_.length - 2) * layout_.step_height / 10;
    lines_.line_count = std::clamp(static_cast<int>(room / page_.line_height()), 1, max_slots);
    // Slots are numbered from 1, and one extra slot takes the reference line, hence count+2
    // entries. Each starts at the inner width, box width less two margins.
    lines_.line_widths.assign(size_t(lines_.line_count) + 2, to_int(box_.width - 2 * margin()));
    lines_.lines.assign(size_t(lines_.line_count) + 2, QString());
}

// The start and end times at the box's right edge, when there is room.
void BoxText::place_times() {
    const QString note = lesson_note_text(context_.job, lesson_);
    // A sample reference text whose width stays free on one-line boxes, made longer when the
    // lesson has a note that may add a second reference.
    const int reserve = page_.text_width(note.isEmpty() ? QStringLiteral(" 15)") : QStringLiteral(" 15)15)"));
    // With fixed times the start text is empty, so a is the full width less a margin and no time
    // is printed.
    const bool fixed = settings_.fixed_times_on == 1;
    const QString start_text = fixed ? QString() : format_time_of_day(box_.start);
    double a = lines_.line_widths[1] - page_.text_width(start_text) - margin();
    if (lines_.line_count == 1) a -= reserve;
    int placement = 0;
    // Placement 1 puts the start time beside the first line, either because the subject fits there
    // or because the box has two or more lines and room for "XXXX". Otherwise boxes of four or
    // more lines use placement 2 (time alone on the top line) and smaller ones use 0 (no times).
    // Example: width 1000, start text 300, margin 20 gives a = 680; a subject of 600 takes
    // placement 1 and slot 1 becomes 680.
    if (a >= w1_ || (lines_.line_count >= 2 && a > page_.text_width(QStringLiteral("XXXX")))) {
        placement = 1;
        lines_.line_widths[1] = to_int(a);
    } else {
        placement = lines_.line_count < 4 ? 0 : 2;
    }
    const int top_y = to_int(box_.top + layout_.nominal_step_height / 10);
    const double right = box_.left + box_.width - margin();
    if (placement >= 1 && !fixed) {
        if (lines_.line_count >= 2) {
            const QString end_text = format_time_of_day(box_.start + box_.length / 5.0);
            const int end_width = page_.text_width(end_text);
            // The end time sits at the bottom right, so the last slot is narrowed by its width and
            // a margin, and in a two-line box also by the reference reserve.
            lines_.line_widths[size_t(lines_.line_count)] -= to_int(end_width + margin());
            if (lines_.line_count == 2) lines_.line_widths[size_t(lines_.line_count)] -= reserve;
            page_.set_current_x(to_int(right - end_width));
            page_.set_current_y(box_.bottom - page_.line_height());
            page_.print(end_text);
        }
        page_.set_current_x(to_int(right - page_.text_width(start_text)));
        page_.set_current_y(top_y);
        page_.print(start_text);
    }
    // Placement 2 uses slot 1 for the time, so the text starts at slot 2; otherwise y returns to
    // the top so the text starts beside or without the time.
    if (placement == 2 && !fixed) {
        lines_.used = 1;
    } else {
        lines_.used = 0;
        page_.set_current_y(top_y);
    }
}

// The subject on the lines it fits, split by the hyphenation list or by
// width; held aside in a one-slot box, or put in front of the details.
void BoxText::place_first_text(QString& first, QString& second) {
    // The widths of the next two free slots; a slot past the count has width 0, so a subject can
    // never be split into a slot that does not exist.
    const int room1 = slot_width(lines_.used + 1);
    const int room2 = slot_width(lines_.used + 2);
    // If the whole subject fits, a one-slot box holds it to print in front of slot 1 in the
    // smaller size, and larger boxes print it on one full-size line.
    if (w1_ <= room1) {
        if (lines_.line_count == 1)
            held_ = first;
        else
            first_lines_ = {first};
        return;
    }
    qsizetype cut = -1;
    // A hyphenation entry "ab//cd" matches the subject "abcd" and cuts it at index 2, where the
    // "//" stood.
    const int count = std::min<int>(settings_.hyphenation_count, max_hyphenations);
    for (int j = 1; j <= count; ++j) {
        const QString& entry = settings_.hyphenations[size_t(j)];
        const qsizetype q = entry.indexOf(QStringLiteral("//"));
        if (q >= 1 && entry.left(q) + entry.mid(q + 2) == first) {
            cut = q;
            break;
        }
    }
    // With no matching entry, or when either half is too wide, the longest prefix that fits room1
    // is used; cut stays 0 when not even one character fits.
    if (cut < 0 || page_.text_width(first.left(cut)) > room1 || page_.text_width(first.mid(cut)) > room2) {
        cut = 0;
        for (qsizetype b = first.size() - 1; b >= 1; --b) {
            if (page_.text_width(first.left(b)) <= room1) {
                cut = b;
                break;
            }
        }
    }
    QString line1 = first.left(cut);
    // A hyphen is added unless the first part already ends with one.
    if (!line1.endsWith(u'-')) line1 += u'-';
    const QString line2 = first.mid(cut);
    // If the rest does not fit or there is only one slot, the subject is not split but put in
    // front of the details as "subject, details", and moved_ later pushes them into the notes.
    if (lines_.line_count == 1 || page_.text_width(line2) > room2) {
        second = second.isEmpty() ? first : first + QStringLiteral(", ") + second;
        moved_ = true;
        return;
    }
    first_lines_ = {line1, line2};
}

// "+7A Name" for each found student of the keys, one a line in the notes.
QString BoxText::students_text(const QString& keys, QChar sign) const {
    const Timetable& timetable = context_.timetable;
    // Each student line is fitted to a share of the printer width, smaller in landscape.
    const double share = 0.195 - (context_.job.choices.landscape ? 0.032 : 0.0);
    QString text;
    // Keys come in groups of four characters, and keys that find_student does not resolve (0) are
    // skipped. A "//" follows each found student that is not in the last group, so each student
    // gets its own line in the note.
    for (qsizetype at = 0; at < keys.size(); at += 4) {
        const int student = find_student(timetable, keys.mid(at, 4));
        if (student == 0) continue;
        const StudentRecord& record = timetable.student_table[size_t(student)];
        text += fit_text_to_printer_share(page_, sign + record.class_designation + u' ' + record.name, share);
        if (at + 4 < keys.size()) text += QStringLiteral("//");
    }
    return text;
}

void BoxText::print_slots() {
    page_.set_font_size(settings_.box_font_size - 2);
    // With a held subject only slot 1 is printed, carrying subject and references; otherwise the
    // slots from first_print_ to used are printed.
    const int last = held_.isEmpty() ? lines_.used : 1;
    for (int slot = held_.isEmpty() ? first_print_ : 1; slot <= last; ++slot) {
        page_.set_current_x(text_x());
        page_.print(lines_.lines[size_t(slot)]);
    }
}

void BoxText::write(QString first, QString second, QString third) {
    // A lone "-" stands for no text.
    if (second == QStringLiteral("-")) second.clear();
    if (third == QStringLiteral("-")) third.clear();
    first = replace_underscores(first);
    second = replace_underscores(second);
    third = replace_underscores(third);
    prepare(first);
    const int mode = context_.job.lunch_mode;
    if (mode != -1) place_times();
    page_.set_font_size(settings_.box_font_size);
    // Lunch modes 1 and -1 use only the flowing text; mode 1 has already placed the times above.
    if (mode != 0) {
        write_flowing_text(first);
        return;
    }

    place_first_text(first, second);
    for (const QString& line : first_lines_) {
        if (line.isEmpty()) continue;
        page_.set_current_x(text_x());
        page_.print(line);
        ++lines_.used;
    }

    page_.set_font_size(settings_.box_font_size - 2);
    NoteList& notes = context_.job.notes;
    const QString note = lesson_note_text(context_.job, lesson_);
    const bool has_note = !note.isEmpty();
    // From here on, slots are printed in the smaller size by print_slots.
    first_print_ = lines_.used + 1;
    int restart = lines_.used;
    int detail_note = 0;
    const qsizetype details = second.size() + third.size();
    // The details are dropped without a note when both texts are empty or their combined length
    // reaches max_characters (0 means no limit). For example, with a maximum of 40, texts of 25
    // and 15 characters are left out.
    const bool left_out = details == 0 || (settings_.max_characters != 0 && details >= settings_.max_characters);
    if (!left_out) {
        wrap_into_box_lines(second);
        wrap_into_box_lines(third);
        // The details become one note entry, and their wrapped lines are abandoned by resetting
        // used, in any of these cases: the subject was moved or held, the details overflow the
        // slots, or they fill every slot while a lesson note still needs a reference. notes.add
        // returns the number shown as the reference.
        if (moved_ || !held_.isEmpty() || lines_.used > lines_.line_count || (has_note && lines_.used == lines_.line_count)) {
            detail_note = notes.add(second, third);
            lines_.used = restart;
        }
    }
    int students_note = 0;
    const Timetable& timetable = context_.timetable;
    const QString& added = timetable.lesson_added_students[size_t(lesson_)];
    const QString& removed = timetable.lesson_removed_students[size_t(lesson_)];
    // Added and removed students go only to the notes, and only on staff pages.
    if (staff_page_ && (!added.isEmpty() || !removed.isEmpty())) {
        const QString added_text = students_text(added, u'+');
        const QString removed_text = students_text(removed, u'-');
        if (!added_text.isEmpty() || !removed_text.isEmpty()) students_note = notes.add(added_text, removed_text);
    }
    restart = lines_.used;
    int lesson_note = 0;
    if (has_note) {
        wrap_into_box_lines(note);
        // The lesson note is moved to the notes by the same rule, where a pending detail or
        // student reference needs the last slot.
        if (moved_ || !held_.isEmpty() || lines_.used > lines_.line_count || ((detail_note > 0 || students_note > 0) && lines_.used == lines_.line_count)) {
            lesson_note = notes.add(note, QString());
            lines_.used = restart;
        }
    }
    // References are joined in the order details, students, note, for example "2)5)", and take the
    // next slot; the extra slot at count+1 exists for this.
    QString references;
    for (const int number : {detail_note, students_note, lesson_note})
        if (number > 0) references += QString::number(number) + u')';
    if (!references.isEmpty()) lines_.lines[size_t(++lines_.used)] = references;
    // The held subject goes in front of slot 1, which by now holds at most the reference line.
    if (!held_.isEmpty()) lines_.lines[1] = held_ + u' ' + lines_.lines[1];
    print_slots();
}

// The lunch forms: the text in lines of the box's width less five margins,
// broken at "//", at the last blank or with a hyphen; what stands before
// "|" is underlined.
void BoxText::write_flowing_text(const QString& text) {
    // The line limit is the box width less five margins, and lines start 1.5 margins in. For
    // example, width 1000 and margin 20 give a limit of 900.
    const int right_limit = to_int(box_.left + box_.width - margin());
    const double limit = right_limit - box_.left - 4 * margin();
    const int x = to_int(box_.left + 1.5 * margin());
    // The list form starts at the box top; the lunch box continues at the y that place_times left.
    if (context_.job.lunch_mode == -1) page_.set_current_y(box_.top);
    QString remainder = text;
    while (!remainder.isEmpty()) {
        QString line = remainder;
        QString carried;
        // A "//" break is taken only when the part before it fits; otherwise the width rules below
        // cut the line.
        const qsizetype slashes = remainder.indexOf(QStringLiteral("//"));
        if (slashes >= 0 && page_.text_width(remainder.left(slashes)) <= limit) {
            line = remainder.left(slashes);
            carried = remainder.mid(slashes + 2);
        }
        if (page_.text_width(line) > limit) {
            // At least one character stays on the line.
            while (line.size() > 1 && page_.text_width(line) > limit) {
                carried.prepend(line.back());
                line.chop(1);
            }
            // If the cut fell inside a word, the word moves back to the carried text from the last
            // blank; with no blank the line gets a hyphen instead.
            if (!carried.isEmpty() && !carried.startsWith(u' ')) {
                const qsizetype blank = line.lastIndexOf(u' ');
                if (blank < 0) {
                    if (!line.isEmpty() && !line.endsWith(u'-')) line += u'-';
                } else {
                    carried.prepend(line.mid(blank + 1));
                    line.truncate(blank);
                }
            }
        }
        page_.set_current_x(x);
        const qsizetype bar = line.indexOf(u'|');
        // The text before "|" is printed underlined without ending the line, so the rest follows
        // on the same line.
        if (bar >= 0) {
            page_.set_font_underline(true);
            page_.print(line.left(bar), false);
            page_.set_font_underline(false);
            page_.print(line.mid(bar + 1));
        } else {
            page_.print(trim_blanks(line));
        }
        // The trimmed carried text is the next line's input; the loop ends when nothing is left.
        remainder = trim_blanks(carried);
    }
}

}  // namespace

int32_t lesson_box_fill(PrintJobContext& context, int subject) {
    const int choice = context.job.choices.fill;
    // Choice 2 is the subject's own grey, 3 its colour, and any other value the default shade; the
    // percentage comes from the leading number of the "% ljusare" text.
    const BoxFill fill = choice == 2 ? BoxFill::own_grey : choice == 3 ? BoxFill::colour : BoxFill::shade;
    return subject_box_fill(context.settings, context.timetable, fill,
                            leading_integer(context.job.choices.lighter_percent), subject);
}

void draw_lesson_box(PrintJobContext& context, int lesson, int column, int part_code, int start, int length) {
    const PrintedPageLayout& layout = context.job.layout;
    const FixedTables& tables = fixed_tables();
    // Only the units digit of the absolute part code picks the width and offset from the fixed
    // tables, so 13 and -13 both use part 3.
    const size_t part = static_cast<size_t>(std::abs(part_code) % 10);
    LessonBox& box = context.job.lesson_box;
    box.start = start;
    box.length = length;
    box.width = layout.column_width * tables.group_part_widths[part];
    box.left = to_int(layout.column_edges[size_t(column)] + layout.column_width * tables.group_part_offsets[part]);
    // Example: day_start 480, start 500 and step_height 100 give top = grid_top + 1000; length 40
    // then gives bottom = top + 400.
    box.top = to_int(layout.grid_top + (start - context.settings.day_start) * layout.step_height / 2);
    box.bottom = to_int(box.top + length * layout.step_height / 10);
    box.fill_colour = lesson_box_fill(context, context.timetable.lesson_table[size_t(lesson)][col_subject]);
    PageSurface& page = context.page;
    const int right = to_int(box.left + box.width);
    page.fill_rectangle(box.left, box.top, right, box.bottom, to_qcolor(box.fill_colour));
    // The frame is drawn unfilled so it does not paint over the fill, and the previous fill mode
    // is restored afterwards.
    const bool solid = page.fill_solid();
    page.set_fill_solid(false);
    page.set_line_colour(Qt::black);
    page.draw_rectangle(box.left, box.top, right, box.bottom);
    page.set_fill_solid(solid);
}

void write_lesson_box_text(PrintJobContext& context, int lesson, const QString& first_text,
                           const QString& second_text, const QString& third_text, bool staff_page) {
    // A fresh BoxText per call; between lessons only job.notes and job.lesson_box carry state.
    BoxText(context, lesson, staff_page).write(first_text, second_text, third_text);
}
