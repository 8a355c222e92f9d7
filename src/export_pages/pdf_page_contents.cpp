/*
 * Decides which lessons each PDF page shows, and builds the page steps. pdf_page_steps returns the
 * callbacks: the lesson steps draw boxes through draw_lesson and the box text step, and mark
 * listed subjects and staff. On staff pages they also collect duty minutes, and the below-grid
 * step writes the duty block and notes. draw_timetable_lessons sets pdf.state.duty_block_mode,
 * which below_grid reads and resets to 0, so the block appears only when the lessons are drawn
 * first. Lessons are chosen by page kind and filtered by week, day and day hours.
 */
#include "export_pages/pdf_page_contents.h"

#include "export_pages/pdf_box_texts.h"
#include "export_pages/pdf_duty_block.h"
#include "export_pages/pdf_file_ends.h"
#include "model/fixed_tables.h"
#include "model/settings.h"
#include "model/students.h"
#include "model/text_helpers.h"
#include "model/timetable.h"
#include "model/week_calendar.h"
#include "model/week_spec.h"
#include "output/export_selection.h"
#include "output/pdf_page_frame.h"
#include "output/text_fitting.h"
#include "platform/pdf_writer.h"

#include <algorithm>
#include <cmath>

namespace {

// Staff pages with this special-use value get no minutes per subject; the week table may be shown
// instead.
const QString special_use_without_minutes = QStringLiteral("DROMKVIST LÄRUM");

int lesson_value(const Timetable& timetable, int lesson, LessonColumn column) {
    return timetable.lesson_table[size_t(lesson)][column];
}

// Codes must match as whole list items: contains_code_item must report exactly 1.
bool holds_aligned_code(const QString& codes, const QString& code) { return contains_code_item(codes, code) == 1; }

// A class's lessons are those that list the class, plus those where its students take part by
// being added or through group lists, as the view's marks choose.
QList<int> class_lessons(const Timetable& t, GroupListReport& group_lists, const PageViewMarks& marks,
                         int class_index) {
    QList<int> lessons;
    const QString code = make_entity_code(class_index);
    for (int l = 1; l <= t.lesson_count; ++l)
        if (holds_aligned_code(t.lesson_classes[size_t(l)], code) ||
            has_class_students_in_lesson(t, group_lists, marks.added_students_shown, marks.group_lists_shown,
                                         class_index, l) == 1)
            lessons.append(l);
    return lessons;
}

// A student's lessons are the class's lessons the student is not removed from, then the lessons
// the student is added to or takes through group lists.
QList<int> student_lessons(const Timetable& t, GroupListReport& group_lists, int student) {
    QList<int> lessons;
    const QString& key = t.student_table[size_t(student)].key;
    const int class_index = find_student_class(t, student);
    const QString code = make_entity_code(class_index);
    // A student with no class (index 0 or less) gets only the added and group lessons.
    if (class_index > 0)
        for (int l = 1; l <= t.lesson_count; ++l)
            if (holds_aligned_code(t.lesson_classes[size_t(l)], code) &&
                contains_code_item(t.lesson_removed_students[size_t(l)], key) != 1)
                lessons.append(l);
    for (int l = 1; l <= t.lesson_count; ++l)
        if (contains_code_item(t.lesson_added_students[size_t(l)], key) == 1 ||
            is_student_in_lesson_groups(t, group_lists, key, l) == 1)
            lessons.append(l);
    return lessons;
}

// Working time first, then the unchecked subjects, then the rest, so that
// ordinary lessons are drawn over the working time they overlap.
QList<int> staff_lessons(const Timetable& t, int staff) {
    QList<int> lessons;
    const QString code = make_entity_code(staff);
    const auto pass = [&](int pass_number) {
        for (int l = 1; l <= t.lesson_count; ++l) {
            if (!holds_aligned_code(t.lesson_staff[size_t(l)], code)) continue;
            const size_t subject = size_t(std::clamp(lesson_value(t, l, col_subject), 0, int(block_subject)));
            // Pass 1 takes subjects of kind -1, pass 2 those without collision check, and pass 3
            // all others; each later pass is drawn on top.
            const int lesson_pass = t.subject_kinds[subject] == -1                ? 1
                                    : t.subject_no_collision_check[subject] == 1 ? 2
                                                                                  : 3;
            if (lesson_pass == pass_number) lessons.append(l);
        }
    };
    for (int p = 1; p <= 3; ++p) pass(p);
    return lessons;
}

QList<int> room_lessons(const Timetable& t, int room) {
    QList<int> lessons;
    const QString code = make_entity_code(room);
    for (int l = 1; l <= t.lesson_count; ++l)
        if (holds_aligned_code(t.lesson_rooms[size_t(l)], code)) lessons.append(l);
    return lessons;
}

// The name a cross page's column is headed with.
QString column_heading(const PdfTimetable& page_timetable) {
    // Staff and student names are shown as stored; other names get their underscores replaced.
    if (page_timetable.page_kind == page_staff || page_timetable.student) return page_timetable.name;
    return replace_underscores(page_timetable.name);
}

// Draws a lesson's box and texts and marks it for the appended lists.
void draw_lesson(PdfTimetableExport& pdf, int lesson, int column, int scoped_group, int start, int length) {
    const int subject = lesson_value(pdf.timetable, lesson, col_subject);
    // The fill depends on the subject and on the chosen fill and lightening percentage.
    const int fill = lesson_fill_colour(pdf.settings, pdf.timetable, pdf.choices.fill, pdf.choices.lighter_percent,
                                        subject);
    const PdfLessonBox box =
        pdf_lesson_box(pdf.geometry, pdf.settings.day_start, start, length, column, scoped_group, fill);
    draw_pdf_lesson_box(pdf.writer, box);
    // The box is always drawn; its texts only when the step is set.
    if (pdf.steps.lesson_box_texts) pdf.steps.lesson_box_texts(pdf, box, lesson);
}

void draw_timetable_lessons(PdfTimetableExport& pdf, const PdfTimetable& page_timetable) {
    const Timetable& t = pdf.timetable;
    const PdfPageGeometry& g = pdf.geometry;
    const bool cross = pdf.choices.cross_timetables;
    const int column = pdf.state.cross_column;
    // On a cross page every timetable is one column of a single day. The column is headed by its
    // name, broken to the column width, between the header text top and the grid.
    if (cross) {
        pdf.writer.set_font_name(pdf.settings.box_font);
        pdf.writer.set_font_size(10);
        const int left = g.column_x[size_t(column)];
        const int right = g.column_x[size_t(column + 1)];
        pdf.writer.text_box(left, g.header_text_top, right, g.grid_top, 2, 0,
                            break_wide_words_for_pdf(pdf.writer, column_heading(page_timetable), right - left));
    }
    const int page_kind = page_timetable.page_kind;
    const bool staff_page = page_kind == page_staff;
    // A staff page lists its own staff member; the other pages the staff of their lessons.
    if (staff_page && page_timetable.index >= 1 && page_timetable.index <= max_staff)
        pdf.listed_staff[size_t(page_timetable.index)] = 1;
    const bool duty_block = staff_page && !cross && pdf.choices.duty_times;
    const bool minutes_per_subject = duty_block && pdf.settings.special_use != special_use_without_minutes;
    // duty_block_mode is -1 for the minutes per subject, -2 for the week table and 0 for none.
    pdf.state.duty_block_mode = minutes_per_subject ? -1 : 0;
    // The sums start empty for each staff page, and each drawn lesson then adds its minutes.
    if (minutes_per_subject) pdf.duty_sums.clear();
    const QString staff_code = make_entity_code(page_timetable.index);
    const PageViewMarks& marks = pdf.inputs.marks;
    for (const int lesson : pdf_timetable_lessons(t, pdf.inputs.group_lists, marks, page_timetable)) {
        // Cross pages keep only the page's day and draw into its column; other pages use the
        // lesson's day as the column.
        if (!pdf_lesson_drawn(pdf.settings, t, marks, pdf.state.week, lesson, cross ? pdf.state.day : 0)) continue;
        const int day = lesson_value(t, lesson, col_day);
        draw_lesson(pdf, lesson, cross ? column : day,
                    scoped_group_value(lesson_value(t, lesson, col_group_code), page_kind),
                    lesson_value(t, lesson, col_start), lesson_value(t, lesson, col_length));
        const int subject = lesson_value(t, lesson, col_subject);
        if (subject >= 0 && subject <= block_subject) pdf.listed_subjects[size_t(subject)] = 1;
        if (!staff_page) mark_lesson_staff(t, pdf.listed_staff, lesson);
        if (minutes_per_subject) add_lesson_duty_minutes(pdf.duty_sums, pdf.settings, t, lesson, staff_code);
    }
    // The week table is chosen only for staff pages without minutes per subject, and only in
    // weekly mode.
    if (duty_block && !minutes_per_subject && pdf.settings.weekly_mode == 1) pdf.state.duty_block_mode = -2;
}

void draw_class_overview(PdfTimetableExport& pdf) {
    const Timetable& t = pdf.timetable;
    pdf.writer.set_font_name(pdf.settings.header_font);
    pdf.writer.set_font_size(14);
    pdf.writer.set_bold(true);
    pdf.writer.set_bold(pdf.settings.box_font_bold != 0);
    for (int d = 1; d <= pdf.settings.days_per_week; ++d) {
        for (const PdfFixedTime& fixed : pdf.fixed_times) {
            // Fixed times with an unset (negative) start or end are skipped.
            if (fixed.start < 0 || fixed.end < 0) continue;
            const int s = fixed.start;
            const int length = fixed.end - fixed.start;
            const QList<int> lessons =
                pdf_overview_slot_lessons(pdf.settings, t, pdf.inputs.marks, pdf.state.week, d, s);
            const double m = lessons.size();
            for (int k = 1; k <= lessons.size(); ++k) {
                // Each lesson shows its share of the fixed time; the lesson
                // table keeps its own start and length.
                pdf.run.error_stage = 3;
                // Lessons starting at a fixed time split it evenly. With 480 to 540 and three
                // lessons, the starts are 480, 500 and 520, and each length is 5 * 60 / 3 = 100,
                // the five-to-one scale that start + length / 5.0 undoes.
                const int start = int(std::nearbyint(s + (k - 1) * length / m));
                const int minutes = int(std::nearbyint(5 * length / m));
                draw_lesson(pdf, lessons[k - 1], d, 0, start, minutes);
                // error_stage stays 3 while the lesson is drawn and checked, and returns to 0 only
                // after the check returns.
                check_pdf_writer(pdf.writer);
                pdf.run.error_stage = 0;
            }
        }
    }
    // The overview leaves the cross column at 0 for the next page.
    pdf.state.cross_column = 0;
}

}  // namespace

QList<int> pdf_timetable_lessons(const Timetable& timetable, GroupListReport& group_lists, const PageViewMarks& marks,
                                 const PdfTimetable& page_timetable) {
    switch (page_timetable.page_kind) {
    case page_class:
        // Class pages serve both classes and single students; the overview and any other kind get
        // no lesson list here.
        return page_timetable.student ? student_lessons(timetable, group_lists, page_timetable.index)
                                      : class_lessons(timetable, group_lists, marks, page_timetable.index);
    case page_staff:
        return staff_lessons(timetable, page_timetable.index);
    case page_room:
        return room_lessons(timetable, page_timetable.index);
    default:
        return {};
    }
}

bool pdf_lesson_drawn(const Settings& settings, const Timetable& timetable, const PageViewMarks& marks, int week,
                      int lesson, int day) {
    if (!is_lesson_in_week(settings, timetable, week, lesson)) return false;
    const size_t subject = size_t(std::clamp(lesson_value(timetable, lesson, col_subject), 0, int(block_subject)));
    if (marks.hide_unchecked_subjects && timetable.subject_no_collision_check[subject] == 1) return false;
    const int start = lesson_value(timetable, lesson, col_start);
    const int length = lesson_value(timetable, lesson, col_length);
    // The lesson must lie within the day hours. With start 480 and length 300 it ends at 480 + 300
    // / 5 = 540, which must not pass day_end.
    if (start < settings.day_start || start + length / 5.0 > settings.day_end) return false;
    const int lesson_day = lesson_value(timetable, lesson, col_day);
    // day 0 accepts any lesson whose day is above 0; any other day picks that day only.
    return day == 0 ? lesson_day > 0 : lesson_day == day;
}

PdfPageTitles pdf_page_titles(const Settings& settings, const Timetable& timetable, const QString& rooms_word,
                              const PdfTimetable* timetable_shown, const QString& week_text) {
    PdfPageTitles titles;
    const QString& heading = settings.timetable_heading;
    // With no shown timetable the title is the week text alone and the notes heading stays empty;
    // the page_titles step fills it for the overview.
    if (!timetable_shown) {
        titles.title = week_text;
        return titles;
    }
    const PdfTimetable& shown = *timetable_shown;
    const size_t index = size_t(shown.index);
    const QString week_part = QStringLiteral("  ") + week_text;
    if (shown.student) {
        const StudentRecord& student = timetable.student_table[index];
        titles.title = (student.class_designation + u' ' + student.name + week_part).trimmed();
    } else if (shown.page_kind == page_class) {
        const QString& description = timetable.class_descriptions[index];
        // With replace_class_codes set, the class description stands in for the code. Otherwise
        // the code is shown, and a non-empty description becomes the sub-title after the teacher
        // label.
        if (settings.replace_class_codes == 1) {
            titles.title = (heading + u' ' + description + week_part).trimmed();
        } else {
            titles.title = (heading + u' ' + replace_underscores(shown.name) + week_part).trimmed();
            if (!description.isEmpty()) titles.sub_title = settings.class_teacher_label + u' ' + description;
        }
    } else if (shown.page_kind == page_staff) {
        // Staff titles use the name passed through cut_at_comma, and the week text moves to the
        // sub-title.
        titles.title = heading + u' ' + cut_at_comma(timetable.staff_names[index]);
        titles.sub_title = week_text;
    } else {
        // "sal " is added only when the rooms word is "Salar" and the name does not already
        // contain "SAL".
        const bool add_room_word = !shown.name.contains(QLatin1String("SAL")) && rooms_word == QLatin1String("Salar");
        titles.title = heading + u' ' + (add_room_word ? QStringLiteral("sal ") : QString()) + replace_underscores(shown.name);
        titles.sub_title = week_text;
    }
    titles.notes_heading = titles.title;
    return titles;
}

PdfPageTitles pdf_cross_page_titles(const Settings& settings, UserDialogs& dialogs, const ExportSelection& selection,
                                    int page_kind, int week, int day, const QString& week_text) {
    const QString& day_name = fixed_tables().day_names[size_t(day)];
    // The date is shown only in weekly mode and only when no period text is chosen.
    const bool dated = selection.period_text.isEmpty() && settings.weekly_mode == 1;
    const QString date = dated ? format_day_date(settings, dialogs, week, day) : QString();
    PdfPageTitles titles;
    if (page_kind == page_class)
        titles.title = (day_name + u' ' + date + QStringLiteral("  ") + week_text).trimmed();
    else
        titles.title = ((page_kind == page_staff ? QStringLiteral("Personalschema ") : QStringLiteral("Salsschema ")) +
                        day_name + u' ' + date + u' ' + week_text)
                           .trimmed();
    // The special day text is shown only when there is no period text.
    if (selection.period_text.isEmpty()) titles.sub_title = find_special_day_text(settings, dialogs, week, day);
    titles.notes_heading = titles.title;
    return titles;
}

QList<int> pdf_overview_slot_lessons(const Settings& settings, const Timetable& timetable, const PageViewMarks& marks,
                                     int week, int day, int start) {
    QList<int> lessons;
    for (int l = 1; l <= timetable.lesson_count; ++l) {
        if (!is_lesson_in_week(settings, timetable, week, l)) continue;
        const size_t subject = size_t(std::clamp(lesson_value(timetable, l, col_subject), 0, int(block_subject)));
        if (marks.hide_unchecked_subjects && timetable.subject_no_collision_check[subject] == 1) continue;
        // Only lessons starting exactly at the slot's start on that day belong to it.
        if (lesson_value(timetable, l, col_day) == day && lesson_value(timetable, l, col_start) == start)
            lessons.append(l);
    }
    // The sort is stable, so lessons of the same subject keep their lesson-table order.
    std::stable_sort(lessons.begin(), lessons.end(), [&](int a, int b) {
        return lesson_value(timetable, a, col_subject) < lesson_value(timetable, b, col_subject);
    });
    return lessons;
}

PdfPageSteps pdf_page_steps() {
    PdfPageSteps steps;
    steps.day_headers_and_time_column = [](PdfTimetableExport& pdf, int week, bool blank_form) {
        // Day headers are drawn only when cross_page is 0; the time column is always drawn.
        if (pdf.geometry.cross_page == 0)
            draw_pdf_day_headers(pdf.writer, pdf.settings, pdf.inputs.dialogs, pdf.geometry, pdf.run.selection, week,
                                 blank_form);
        draw_pdf_time_column(pdf.writer, pdf.settings, pdf.geometry, pdf.fixed_times);
    };
    steps.blank_form_heading = [](PdfTimetableExport& pdf) {
        PdfWriter& writer = pdf.writer;
        writer.set_font_name(pdf.settings.header_font);
        writer.set_font_size(14);
        writer.set_bold(true);
        // The heading starts at 35% of the page width and is broken to fit the rest; cross
        // timetables get none. Bold goes back to the box setting afterwards.
        const int left = round_position(0.35 * pdf.geometry.page_width);
        if (!pdf.choices.cross_timetables)
            writer.text_box(left, pdf.geometry.heading_top, pdf.geometry.page_width, pdf.geometry.page_height, 0, 0,
                            break_wide_words_for_pdf(writer, pdf.settings.timetable_heading,
                                                     pdf.geometry.page_width - left));
        writer.set_bold(pdf.settings.box_font_bold != 0);
    };
    steps.page_titles = [](PdfTimetableExport& pdf, const PdfTimetable* timetable, const QString& week_text) {
        // A cross timetable gets day titles. Otherwise the normal titles are used, and the
        // overview's notes heading is the first suffix, or "Översikt" when that is empty.
        if (timetable && pdf.choices.cross_timetables)
            return pdf_cross_page_titles(pdf.settings, pdf.inputs.dialogs, pdf.run.selection,
                                         timetable->page_kind, pdf.state.week, pdf.state.day, week_text);
        PdfPageTitles titles =
            pdf_page_titles(pdf.settings, pdf.timetable, pdf.inputs.rooms_word, timetable, week_text);
        if (!timetable) {
            const QString& suffix = pdf.choices.suffixes[0];
            titles.notes_heading = suffix.isEmpty() ? QStringLiteral("Översikt") : suffix;
        }
        return titles;
    };
    steps.lesson_box_texts = [](PdfTimetableExport& pdf, const PdfLessonBox& box, int lesson) {
        // With no page timetable the box texts are chosen as for the overview.
        const int page_kind = pdf.page_timetable ? pdf.page_timetable->page_kind : page_overview;
        const PdfBoxTextInputs inputs = pdf_box_text_inputs(pdf.settings, pdf.timetable,
                                                            pdf.inputs.marks.work_unit_names_shown, page_kind, lesson);
        draw_lesson_box_texts(pdf.writer, pdf.settings, pdf.timetable, pdf.geometry, box, lesson, inputs, pdf.notes);
    };
    steps.below_grid = [](PdfTimetableExport& pdf) {
        PdfWriter& writer = pdf.writer;
        writer.set_font_name(pdf.settings.box_font);
        writer.set_font_size(8);
        const double line = writer.line_height();
        PdfDutyBlockLayout duty;
        // The duty block is laid out at size 8 with the writer's line height. With no block, the
        // notes start at pdf.below_grid.
        if (pdf.state.duty_block_mode == -1)
            duty = lay_out_pdf_minutes_per_subject(writer, pdf.geometry, pdf.timetable, pdf.duty_sums, line);
        else if (pdf.state.duty_block_mode == -2 && pdf.page_timetable)
            duty = lay_out_pdf_week_table(writer, pdf.geometry, pdf.settings, pdf.timetable,
                                          pdf.page_timetable->index, line);
        else
            duty.place = pdf.below_grid;
        // Clearing the mode here keeps the block from repeating on a later page that does not set
        // it.
        pdf.state.duty_block_mode = 0;
        for (const PdfPlacedText& text : duty.texts)
            writer.text_box(text.x, text.y, pdf.geometry.page_width, pdf.geometry.page_height, 0, 0, text.text);
        // The timetable path joins the notes only when print_file_name is 1.
        const std::optional<QString> file_name =
            pdf.settings.print_file_name == 1 ? std::optional<QString>(pdf.inputs.timetable_path) : std::nullopt;
        const std::vector<NoteEntry> entries = note_entries(pdf.notes, file_name, pdf.run.selection.note.trimmed());
        draw_pdf_notes(writer, pdf.geometry, entries, pdf.notes.count(), duty.place, pdf.titles.notes_heading,
                       pdf.settings.box_font_bold != 0, duty.spilled_rows);
    };
    steps.timetable_lessons = draw_timetable_lessons;
    steps.class_overview_lessons = draw_class_overview;
    steps.appended_lists = draw_pdf_appended_lists;
    steps.link_page = write_pdf_link_page;
    return steps;
}
