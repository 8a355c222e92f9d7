/*
 * Lays out the entity pages of a print job and draws the class, student and overview pages.
 * print_entity_page is the common path. On week pages each entity starts, draws and finishes its
 * own page. In cross layout each entity is one column of a day page, which is started at column 1
 * and finished when full or by finish_cross_page. Lessons come from the job's page lessons and
 * pass lesson_shows_on_page, which keeps them to the day's hours, the day page and the printed
 * week.
 */
#include "printing/timetable_pages.h"

#include "model/entity_lists.h"
#include "model/fixed_tables.h"
#include "model/lessons.h"
#include "model/settings.h"
#include "model/students.h"
#include "model/text_helpers.h"
#include "model/text_rules.h"
#include "model/timetable.h"
#include "model/week_calendar.h"
#include "model/week_spec.h"
#include "output/export_selection.h"
#include "output/text_fitting.h"
#include "printing/lesson_box.h"
#include "printing/page_finish.h"
#include "printing/page_frame.h"
#include "printing/timetable_print_job.h"
#include "printing/title_block.h"

#include <algorithm>

namespace {

// The title and subtitle of a cross page: the day, its date and the week;
// the day's special text below.
EntityPageTexts cross_page_texts(const PrintJobContext& context, const EntityPage& entity,
                                 const QString& week_heading) {
    const TimetablePrintJob& job = context.job;
    const QString date = make_page_day_date(context.settings, context.dialogs, job);
    EntityPageTexts texts;
    texts.title = trim_blanks(entity.cross_title_prefix + fixed_tables().day_names[size_t(job.day_page)] + u' ' +
                              date + entity.cross_date_separator + week_heading);
    // The day's special text is the subtitle only when the selection has no period text.
    if (job.selection.period_text.isEmpty())
        texts.subtitle = find_special_day_text(context.settings, context.dialogs, job.print_week, job.day_page);
    return texts;
}

// Empties the notes, draws the frame and prints the title block.
void start_page(PrintJobContext& context, const EntityPage& entity) {
    TimetablePrintJob& job = context.job;
    job.notes.clear();
    draw_page_frame(context);
    const QString heading = make_week_heading(context.settings, job);
    context.page.set_font_name(context.settings.header_font);
    context.page.set_font_bold(true);
    // Cross pages title themselves by the day printed; week pages call the entity's texts callback
    // with the week heading.
    const EntityPageTexts texts =
        job.cross_layout ? cross_page_texts(context, entity, heading) : entity.texts(heading);
    job.page_name = texts.title;
    print_title_block(context, texts.title, texts.subtitle);
}

void print_column_heading(PrintJobContext& context, const EntityPage& entity, int column) {
    const PrintedPageLayout& layout = context.job.layout;
    PageSurface& page = context.page;
    page.set_font_name(context.settings.box_font);
    page.set_font_size(10);
    // The heading is cut to the column's share of the page width. It is then centred: edge 100,
    // column width 80 and text width 40 give x = 100 + 40 − 20 = 120.
    const QString heading =
        fit_text_to_printer_share(page, entity.column_heading, layout.column_width / layout.page_width);
    page.set_current_x(to_int(layout.column_edges[size_t(column)] + layout.column_width / 2 -
                              page.text_width(heading) / 2.0));
    page.set_current_y(layout.day_name_top);
    page.print(heading);
}

bool cross_page_full(const TimetablePrintJob& job) {
    // A cross page holds 7 columns in landscape and 5 in portrait.
    return job.cross_columns == (job.choices.landscape ? 7 : 5);
}

bool is_vibblosa(const Settings& settings) { return settings.special_use == QStringLiteral("VIBBLOSA"); }

}  // namespace

void print_entity_page(PrintJobContext& context, const EntityPage& entity) {
    TimetablePrintJob& job = context.job;
    // The count is raised before drawing, so the first entity of a cross page gets column 1, and
    // only that column starts the page and prints its title.
    if (job.cross_layout) ++job.cross_columns;
    if (!job.cross_layout || job.cross_columns == 1) start_page(context, entity);
    context.page.set_font_bold(context.settings.box_font_bold != 0);
    if (job.cross_layout) print_column_heading(context, entity, job.cross_columns);
    // 0 tells the callback to place boxes by each lesson's own day.
    entity.draw_lessons(job.cross_layout ? job.cross_columns : 0);
    // A full cross page is finished and the count reset, so the next entity starts a new page.
    if (!job.cross_layout || cross_page_full(job)) {
        job.cross_columns = 0;
        finish_page(context);
    }
}

void finish_cross_page(PrintJobContext& context) {
    // A count of 0 means no column is waiting, so no empty page is finished.
    if (context.job.cross_columns == 0) return;
    context.job.cross_columns = 0;
    finish_page(context);
}

bool lesson_shows_on_page(const PrintJobContext& context, int lesson) {
    const Settings& settings = context.settings;
    const Timetable& timetable = context.timetable;
    const TimetablePrintJob& job = context.job;
    const LessonRow& row = timetable.lesson_table[size_t(lesson)];
    const int subject = std::clamp<int>(row[col_subject], 0, block_subject);
    if (job.hide_unchecked_subjects && timetable.subject_no_collision_check[size_t(subject)] != 0) return false;
    // The box must lie within the day's hours, and its end is start + length / 5: start 10 and
    // length 20 end at 14, which is hidden when day_end is 13.
    if (row[col_start] < settings.day_start || row[col_start] + row[col_length] / 5.0 > settings.day_end) return false;
    // A cross page shows only its own day; on a week page, a day of 0 or less never shows.
    if (job.cross_layout ? row[col_day] != job.day_page : row[col_day] <= 0) return false;
    return is_lesson_in_week(settings, timetable, job.print_week, lesson);
}

int class_scope_part(const PrintJobContext& context, int lesson) {
    // Class pages keep the last two digits of the group code from 10 up: 2345 gives 45, while 2305
    // gives 5 and so 0.
    const int part = context.timetable.lesson_table[size_t(lesson)][col_group_code] % 100;
    return part >= 10 ? part : 0;
}

LessonBoxTexts class_page_texts(const PrintJobContext& context, int lesson) {
    const Timetable& timetable = context.timetable;
    LessonBoxTexts texts;
    texts.first = get_subject_name(timetable, timetable.lesson_table[size_t(lesson)][col_subject],
                                   context.settings.full_subject_names != 0);
    texts.second = list_lesson_staff(timetable, lesson);
    texts.third = list_lesson_rooms(timetable, lesson);
    if (is_vibblosa(context.settings) && texts.third == texts.first) texts.third.clear();
    return texts;
}

void draw_class_page_lesson(PrintJobContext& context, int lesson, int column) {
    const Timetable& timetable = context.timetable;
    TimetablePrintJob& job = context.job;
    const LessonRow& row = timetable.lesson_table[size_t(lesson)];
    draw_lesson_box(context, lesson, column > 0 ? column : row[col_day], class_scope_part(context, lesson),
                    row[col_start], row[col_length]);
    const LessonBoxTexts texts = class_page_texts(context, lesson);
    write_lesson_box_text(context, lesson, texts.first, texts.second, texts.third);
    const int subject = std::clamp<int>(row[col_subject], 0, block_subject);
    job.listed_subjects[size_t(subject)] = 1;
    mark_lesson_staff(timetable, job.listed_staff, lesson);
}

void print_class_timetable(PrintJobContext& context, int class_index) {
    const Timetable& timetable = context.timetable;
    const Settings& settings = context.settings;
    TimetablePrintJob& job = context.job;
    const QString& designation = timetable.class_designations[size_t(class_index)];
    if (!selection_holds(job.selection.classes, designation)) return;

    EntityPage page;
    page.texts = [&](const QString& heading) {
        const QString& description = timetable.class_descriptions[size_t(class_index)];
        EntityPageTexts texts;
        // With class codes replaced, the description takes the designation's place and no subtitle
        // is printed. Otherwise a non-empty description goes below the title after the class
        // teacher label.
        if (settings.replace_class_codes == 1) {
            texts.title = trim_blanks(settings.timetable_heading + u' ' + description + QStringLiteral("  ") + heading);
        } else {
            texts.title = trim_blanks(settings.timetable_heading + u' ' + replace_underscores(designation) +
                                      QStringLiteral("  ") + heading);
            if (!description.isEmpty()) texts.subtitle = settings.class_teacher_label + u' ' + description;
        }
        return texts;
    };
    page.column_heading = replace_underscores(designation);
    page.draw_lessons = [&](int column) {
        const QString code = make_entity_code(class_index);
        for (const PageLesson& listed : job.page_lessons.of_class(timetable, job.added_students_shown,
                                                                  job.group_lists_shown, class_index)) {
            const int lesson = listed.lesson;
            if (!lesson_shows_on_page(context, lesson)) continue;
            // Entries with ask set are checked again: they are drawn only when the lesson's class
            // text holds this class's code or the class has students in the lesson through the
            // shown added students or group lists.
            if (listed.ask && contains_code_item(timetable.lesson_classes[size_t(lesson)], code) != 1 &&
                has_class_students_in_lesson(timetable, context.group_lists, job.added_students_shown,
                                             job.group_lists_shown, class_index, lesson) != 1)
                continue;
            draw_class_page_lesson(context, lesson, column);
        }
    };
    print_entity_page(context, page);
}

void print_overview_week(PrintJobContext& context) {
    const Timetable& timetable = context.timetable;
    const Settings& settings = context.settings;
    TimetablePrintJob& job = context.job;
    // Same start as start_page, but the title is the week heading itself and the page name is
    // fixed.
    job.notes.clear();
    draw_page_frame(context);
    const QString heading = make_week_heading(settings, job);
    context.page.set_font_name(settings.header_font);
    context.page.set_font_bold(true);
    job.page_name = QStringLiteral("Översikt");
    print_title_block(context, heading, QString());

    // The fixed times whose start and end both read.
    std::vector<std::pair<int, int>> intervals;
    // Each start mark pairs with every end mark of the same interval, so a start with two ends
    // gives two spans and one with none gives none.
    for (const FixedTimeMark& start : job.fixed_time_marks) {
        if (!start.start) continue;
        for (const FixedTimeMark& end : job.fixed_time_marks)
            if (!end.start && end.interval == start.interval) intervals.emplace_back(start.time, end.time);
    }
    for (int day = 1; day <= settings.days_per_week; ++day) {
        for (const auto& [start, end] : intervals) {
            std::vector<int> lessons;
            for (int lesson = 1; lesson <= timetable.lesson_count; ++lesson) {
                const LessonRow& row = timetable.lesson_table[size_t(lesson)];
                // Only lessons on this day whose start equals the span's start exactly are taken.
                if (row[col_day] != day || row[col_start] != start) continue;
                const int subject = std::clamp<int>(row[col_subject], 0, block_subject);
                if (job.hide_unchecked_subjects && timetable.subject_no_collision_check[size_t(subject)] != 0)
                    continue;
                if (is_lesson_in_week(settings, timetable, job.print_week, lesson)) lessons.push_back(lesson);
            }
            // The stable sort keeps lessons of the same subject in lesson order.
            std::stable_sort(lessons.begin(), lessons.end(), [&](int a, int b) {
                return timetable.lesson_table[size_t(a)][col_subject] < timetable.lesson_table[size_t(b)][col_subject];
            });
            // The span is shared evenly. With start 480, end 540 and 3 lessons, box j starts at
            // 480 + 20j with length 5 × 20 = 100, which the length / 5 rule reads back as 20. With
            // no lessons the loop does not run, so n is never a zero divisor.
            const double span = end - start;
            const double n = static_cast<double>(lessons.size());
            for (size_t j = 0; j < lessons.size(); ++j) {
                const int lesson = lessons[j];
                LessonBoxTexts texts = class_page_texts(context, lesson);
                // Staff texts under 7 characters and room texts under 12 share the second line,
                // joined by a comma and three blanks.
                if (texts.second.size() < 7 && texts.third.size() < 12) {
                    texts.second += QStringLiteral(",   ") + texts.third;
                    texts.third.clear();
                }
                // The box's own start and length stand only in the box.
                job.error_stage = stage_overview_box;
                draw_lesson_box(context, lesson, day, 0, to_int(start + j * span / n), to_int(5 * span / n));
                write_lesson_box_text(context, lesson, texts.first, texts.second, texts.third);
                if (context.page.failed()) throw PrintJobError(context.page.error_text().toStdString());
                job.error_stage = stage_general;
            }
        }
    }
    finish_page(context);
}

void print_student_timetable(PrintJobContext& context, const QString& student_key) {
    const Timetable& timetable = context.timetable;
    const Settings& settings = context.settings;
    const int student = find_student(timetable, student_key);
    if (student == 0) return;
    const StudentRecord& record = timetable.student_table[size_t(student)];
    // A class index of 0 means no class: no class lessons and no subtitle.
    const int class_index = find_student_class(timetable, student);

    EntityPage page;
    page.texts = [&](const QString& heading) {
        EntityPageTexts texts;
        texts.title = trim_blanks(settings.timetable_heading + u' ' + record.name + u' ' + record.class_designation +
                                  QStringLiteral("  ") + heading);
        if (class_index > 0 && !timetable.class_descriptions[size_t(class_index)].isEmpty())
            texts.subtitle = settings.class_teacher_label + u' ' + timetable.class_descriptions[size_t(class_index)];
        return texts;
    };
    page.column_heading = record.name;
    page.draw_lessons = [&](int column) {
        // The class's lessons the student was not taken out of, then those
        // the student was added to or is in a group list of.
        PageLessons& lessons = context.job.page_lessons;
        if (class_index > 0) {
            for (const int lesson : lessons.named(timetable, PageLessons::classes, class_index)) {
                // A class lesson whose removed students hold the key is left out.
                if (contains_code_item(timetable.lesson_removed_students[size_t(lesson)], student_key) == 1) continue;
                if (lesson_shows_on_page(context, lesson)) draw_class_page_lesson(context, lesson, column);
            }
        }
        for (const PageLesson& listed : lessons.with_student(timetable, student_key)) {
            const int lesson = listed.lesson;
            if (!lesson_shows_on_page(context, lesson)) continue;
            // As on class pages, ask entries are drawn only when the student is added to the
            // lesson or is in one of its group lists.
            if (listed.ask &&
                contains_code_item(timetable.lesson_added_students[size_t(lesson)], student_key) != 1 &&
                is_student_in_lesson_groups(timetable, context.group_lists, student_key, lesson) != 1)
                continue;
            draw_class_page_lesson(context, lesson, column);
        }
    };
    print_entity_page(context, page);
}
