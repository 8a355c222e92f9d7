/*
 * Turns one lesson into the texts of its box on a PDF page. pdf_box_text_inputs picks the subject
 * and two detail texts by page kind. lay_out_lesson_box_texts measures them with the writer and
 * fits them into the lines the box height allows, and draw_lesson_box_texts writes the result. The
 * layout fills a 1-based BoxTextLines, where lines.used is the last line taken. Text that
 * overflows is undone by resetting used and goes to a numbered NoteList entry, whose numbers then
 * take the next line.
 */
#include "export_pages/pdf_box_texts.h"

#include "export_pages/pdf_page_grid.h"
#include "model/entity_lists.h"
#include "model/lessons.h"
#include "model/settings.h"
#include "model/students.h"
#include "model/text_helpers.h"
#include "model/time_of_day.h"
#include "model/timetable.h"
#include "model/work_groups.h"
#include "output/note_list.h"
#include "output/pdf_file_names.h"
#include "output/pdf_page_geometry.h"
#include "output/text_fitting.h"
#include "platform/pdf_writer.h"

#include <algorithm>
#include <cmath>

namespace {

// Upper bound on the lines counted for one box, however tall the box is.
constexpr int max_box_lines = 100;

// The "+" or "-" lines of the students of the keys that the student list
// knows, each cut to width, joined by "//".
QString student_lines(const PdfWriter& writer, const Timetable& timetable, const QString& keys, QChar sign,
                      double width) {
    QString text;
    // Keys are packed four characters each, and the count is rounded, so 12 characters give 3 keys
    // and 14 characters count as 4, the last one short.
    const qsizetype count = qsizetype(std::lround(keys.size() / 4.0));
    for (qsizetype k = 1; k <= count; ++k) {
        const int student = find_student(timetable, keys.mid(4 * k - 4, 4));
        // A key the student list does not find (find_student at 0 or below) adds no line.
        if (student <= 0) continue;
        const StudentRecord& record = timetable.student_table[size_t(student)];
        text += fit_text_to_pdf_width(writer, sign + record.class_designation + u' ' + record.name, width);
        if (k < count) text += QStringLiteral("//");
    }
    return text;
}

}  // namespace

PdfBoxTextInputs pdf_box_text_inputs(const Settings& settings, const Timetable& timetable, bool work_unit_names,
                                     int page_kind, int lesson) {
    PdfBoxTextInputs inputs;
    // The subject number is clamped into 0..block_subject, so an out-of-range value still names an
    // entry of the subject tables.
    const int subject = std::clamp<int>(timetable.lesson_table[size_t(lesson)][col_subject], 0, block_subject);
    inputs.subject_text = get_subject_name(timetable, subject, settings.full_subject_names != 0);
    // With this one special-use value, rooms() drops a room list that only repeats the subject
    // text.
    const bool own_rooms = settings.special_use == QLatin1String("VIBBLOSA");
    const auto rooms = [&] {
        QString text = list_lesson_rooms(timetable, lesson);
        if (own_rooms && text == inputs.subject_text) text.clear();
        return text;
    };
    // Classes are left out entirely when no_classes is 1; otherwise their list may be replaced by
    // work unit names, as the view chooses.
    const auto classes = [&] {
        return settings.no_classes == 1
                   ? QString()
                   : apply_work_unit_name(settings, work_unit_names, list_lesson_classes(timetable, lesson));
    };
    switch (page_kind) {
    case page_staff:
        inputs.first_detail = classes();
        inputs.second_detail = rooms();
        // Only staff pages turn the lesson's added and removed students into a note.
        inputs.student_changes = true;
        break;
    case page_room:
        inputs.first_detail = classes();
        inputs.second_detail = list_lesson_staff(timetable, lesson);
        break;
    case page_overview: {
        inputs.first_detail = list_lesson_staff(timetable, lesson);
        inputs.second_detail = rooms();
        // The overview joins short staff and room texts on one line: "AB" and "B12" become "AB,
        // B12", and the second detail is left empty.
        if (inputs.first_detail.size() < 7 && inputs.second_detail.size() < 12) {
            inputs.first_detail += QStringLiteral(",   ") + inputs.second_detail;
            inputs.second_detail.clear();
        }
        break;
    }
    // Class pages and any other kind show staff, then rooms.
    default:
        inputs.first_detail = list_lesson_staff(timetable, lesson);
        inputs.second_detail = rooms();
        break;
    }
    return inputs;
}

PdfBoxTextLayout lay_out_lesson_box_texts(PdfWriter& writer, const Settings& settings, const Timetable& timetable,
                                          const PdfPageGeometry& geometry, const PdfLessonBox& box, int lesson,
                                          PdfBoxTextInputs inputs, NoteList& notes) {
    PdfBoxTextLayout layout;
    const LessonRow& row = timetable.lesson_table[size_t(lesson)];
    const int start = row[col_start];
    const int length = row[col_length];
    const int gap = geometry.text_gap;
    const double large = settings.box_font_size;
    // Details, times and note numbers use a size two below the subject's.
    const double small = settings.box_font_size - 2;
    const double text_x = box.box_left + gap;
    const double box_right = box.box_left + box.box_width;
    // Flowing texts are left-aligned at text_x; their y comes from the writer's current position
    // when they are drawn.
    const auto put = [&](double size, const QString& text) {
        layout.texts.push_back({text_x, 0, true, size, text});
    };

    // The texts, with "-" for none.
    for (QString* detail : {&inputs.first_detail, &inputs.second_detail})
        if (*detail == QLatin1String("-")) detail->clear();
    const QString subject = replace_underscores(inputs.subject_text);
    QString first = replace_underscores(inputs.first_detail);
    QString second = replace_underscores(inputs.second_detail);

    // The subject is measured at the large size, but h is the line height at the small size. h is
    // at least 1, so the line count below never divides by zero.
    writer.set_font_name(settings.box_font);
    writer.set_font_size(large);
    const int subject_width = writer.text_width(subject);
    writer.set_font_size(small);
    const int h = std::max(1, writer.line_height());

    // The lines the box can hold, two minutes of its height left free.
    BoxTextLines lines;
    // With length 62, ten_minute_height 20 and h 10, this gives (62 - 2) * 20 / 10 / 10 = 12
    // lines. The result is floored, at least 1 and capped at max_box_lines.
    const double room = (length - 2) * double(geometry.ten_minute_height) / 10 / h;
    lines.line_count = room >= max_box_lines ? max_box_lines : std::max(1, int(std::floor(room)));
    // Both arrays are indexed from 1. Every line starts at the box width less a gap on each side,
    // and lines has one spare slot past the last line.
    lines.line_widths.assign(size_t(lines.line_count) + 1, round_position(box.box_width - 2.0 * gap));
    lines.lines.assign(size_t(lines.line_count) + 2, QString());
    const int count = lines.line_count;

    const QString& note = timetable.lesson_notes[size_t(lesson)];
    // Reserve is the width kept free for note numbers such as " 15)". It is doubled when the
    // lesson has its own note and so may need a second number.
    const int reserve = writer.text_width(note.isEmpty() ? QStringLiteral(" 15)") : QStringLiteral(" 15)15)"));
    const bool fixed = settings.fixed_times_on == 1;

    // The times: at the right edge of the first and last lines, when there
    // is room beside the subject or the first line to spare.
    const QString start_text = fixed ? QString() : format_time_of_day(start);
    const int start_width = writer.text_width(start_text);
    int beside = lines.line_widths[1] - start_width - gap;
    if (count == 1) beside -= reserve;
    int place = 0;
    if (beside >= subject_width || (count > 1 && beside > writer.text_width(QStringLiteral("XXXX")))) {
        place = 1;
        lines.line_widths[1] = beside;
    } else if (count > 3) {
        place = 2;
    }
    // Fixed-position texts start a tenth of a text line below the box top.
    const double top = box.box_top + 0.1 * geometry.text_line_height;
    if (place > 0 && !fixed) {
        if (count > 1) {
            // The end time is start plus length / 5.0, the same conversion pdf_lesson_drawn uses.
            // It is right-aligned on the box's last line, which is narrowed to keep clear of it.
            const QString end_text = format_time_of_day(start + length / 5.0);
            const int end_width = writer.text_width(end_text);
            lines.line_widths[size_t(count)] -= end_width + gap;
            if (count == 2) lines.line_widths[2] -= reserve;
            // The end time is pushed before the start time. The flowing lines may continue from
            // the writer's position, and that must be below the start time, the last fixed text
            // written.
            layout.texts.push_back(
                {box_right - end_width - gap, double(box.box_bottom - writer.line_height()), false, small, end_text});
        }
        layout.texts.push_back({box_right - start_width - gap, top, false, small, start_text});
    }
    if (place < 2 || fixed) {
        lines.used = 0;
        layout.sets_flow_top = true;
        layout.flow_top = top;
    } else {
        lines.used = 1;
    }

    // The subject: on its line, split over two, in front of the numbers
    // (one-line box), or moved in front of the details.
    writer.set_font_size(large);
    QString head = subject;
    QString tail;
    QString one_line;
    bool moved = false;
    // The subject is split only when it is wider than the next free line. A hyphenation entry such
    // as "Ma//tematik" that equals the subject without its "//" gives the split point, if both
    // halves fit.
    if (subject_width > lines.width(lines.used + 1)) {
        const int room1 = lines.width(lines.used + 1);
        const int room2 = lines.width(lines.used + 2);
        qsizetype split = -1;
        const int entries = std::min<int>(settings.hyphenation_count, max_hyphenations);
        for (int k = 1; k <= entries; ++k) {
            const QString& entry = settings.hyphenations[size_t(k)];
            const qsizetype at = entry.indexOf(QStringLiteral("//"));
            if (at > 0 && subject == entry.left(at) + entry.mid(at + 2)) {
                split = at;
                break;
            }
        }
        if (split < 0 || writer.text_width(head.left(split)) > room1 || writer.text_width(head.mid(split)) > room2) {
            split = 0;
            // Otherwise the longest prefix narrower than the line is taken, scanning down. If even
            // one character is too wide, split stays 0: the head is just the hyphen and the whole
            // subject goes to the tail.
            for (qsizetype n = head.size() - 1; n >= 1; --n)
                if (writer.text_width(head.left(n)) < room1) {
                    split = n;
                    break;
                }
        }
        tail = head.mid(split);
        head = head.left(split);
        // A split right after a hyphen already in the subject adds no second one.
        if (!head.endsWith(u'-')) head += u'-';
        // If the second half still does not fit, or the box has one line, the whole subject leads
        // the first detail text instead. moved then forces the details into a note.
        if (writer.text_width(tail) > room2 || count == 1) {
            first = first.isEmpty() ? subject : subject + QStringLiteral(", ") + first;
            head.clear();
            tail.clear();
            moved = true;
        }
    } else if (count == 1) {
        one_line = subject;
        head.clear();
    }
    for (const QString& text : {head, tail}) {
        if (text.isEmpty()) continue;
        put(large, text);
        ++lines.used;
    }

    writer.set_font_size(small);
    // first_rest is the first line the detail wrap fills; the subject lines before it have already
    // been put.
    int first_rest = lines.used + 1;
    int mark = lines.used;
    int details_note = 0;
    int students_note = 0;
    int lesson_note = 0;

    // The details, or their note; left out when too long together.
    const bool too_long =
        settings.max_characters != 0 && first.size() + second.size() >= settings.max_characters;
    if (!too_long && (!first.isEmpty() || !second.isEmpty())) {
        wrap_into_box_lines(writer, lines, first);
        wrap_into_box_lines(writer, lines, second);
        // The wrapped details are undone and sent to a note in four cases: they overflow, they
        // fill the last line while a lesson note still needs room for its number, the box has one
        // line, or the subject was moved into them. Resetting lines.used to mark keeps the wrapped
        // lines from being drawn.
        if (!one_line.isEmpty() || lines.used > count || (!note.isEmpty() && lines.used == count) || moved) {
            details_note = notes.add(first, second);
            lines.used = mark;
        }
    }

    // The students added to and removed from the lesson, always a note.
    if (inputs.student_changes) {
        const QString& added = timetable.lesson_added_students[size_t(lesson)];
        const QString& removed = timetable.lesson_removed_students[size_t(lesson)];
        if (!added.isEmpty() || !removed.isEmpty()) {
            // The student lines are cut to 0.195 of the page width, or 0.163 in landscape.
            const double width = (0.195 - 0.032 * (geometry.landscape ? 1 : 0)) * geometry.page_width;
            const QString plus = student_lines(writer, timetable, added, u'+', width);
            const QString minus = student_lines(writer, timetable, removed, u'-', width);
            // A note is added only when at least one key was found.
            if (!plus.isEmpty() || !minus.isEmpty()) students_note = notes.add(plus, minus);
        }
    }
    mark = lines.used;

    // The lesson's note, or its number.
    if (!note.isEmpty()) {
        wrap_into_box_lines(writer, lines, note);
        // The lesson note follows the same rule, except that an exactly full box forces a note
        // only when another note number must share it.
        if (!one_line.isEmpty() || lines.used > count ||
            ((details_note > 0 || students_note > 0) && lines.used == count) || moved) {
            lesson_note = notes.add(note, QString());
            lines.used = mark;
        }
    }

    QString numbers;
    // Numbers go in the order details, students, lesson note, each followed by ")": notes 3 and 5
    // give "3)5)".
    for (const int number : {details_note, students_note, lesson_note})
        if (number > 0) numbers += QString::number(number) + u')';
    if (!numbers.isEmpty()) lines.line(++lines.used) = numbers;
    if (!one_line.isEmpty()) {
        lines.used = 1;
        first_rest = 1;
        lines.line(1) = one_line + u' ' + lines.line(1);
    }
    for (int k = first_rest; k <= lines.used; ++k) put(small, lines.line(k));
    return layout;
}

void draw_lesson_box_texts(PdfWriter& writer, const Settings& settings, const Timetable& timetable,
                           const PdfPageGeometry& geometry, const PdfLessonBox& box, int lesson,
                           const PdfBoxTextInputs& inputs, NoteList& notes) {
    const PdfBoxTextLayout layout =
        lay_out_lesson_box_texts(writer, settings, timetable, geometry, box, lesson, inputs, notes);
    const double W = geometry.page_width;
    const double H = geometry.page_height;
    bool flow_started = false;
    // Texts are written in layout order. Flowing texts take their y from where the previous text
    // left the writer, so list order is vertical order.
    for (const PdfBoxText& text : layout.texts) {
        writer.set_font_size(text.size);
        if (!text.at_current_position) {
            writer.text_box(text.x, text.y, W, H, 0, 0, text.text);
            continue;
        }
        // flow_top is applied once, before the first flowing text only.
        if (!flow_started && layout.sets_flow_top) writer.set_current_y(layout.flow_top);
        flow_started = true;
        writer.text_box(text.x, 0, W, H, 0, 0, text.text);
    }
    // Leaves the small box size set for whatever the page writes next.
    writer.set_font_size(settings.box_font_size - 2);
}
