/*
 * Draws the staff and room pages of a print job. Each page function checks its entity against the
 * selection, then fills an EntityPage with title texts and a drawing callback and hands it to
 * print_entity_page, which calls the callback with the cross column or 0. The callback takes the
 * entity's lessons from the job's page lessons and keeps those that lesson_shows_on_page accepts.
 * It draws each one through draw_staff_room_lesson, which also marks the subject and staff for the
 * appended lists.
 */
#include "model/entity_lists.h"
#include "model/lessons.h"
#include "model/settings.h"
#include "model/text_helpers.h"
#include "model/text_rules.h"
#include "model/timetable.h"
#include "model/work_groups.h"
#include "output/export_selection.h"
#include "placement_rules/staff_time.h"
#include "printing/lesson_box.h"
#include "printing/timetable_pages.h"
#include "printing/timetable_print_job.h"

#include <algorithm>

namespace {

// That special use turns off the subject duty list on staff pages and, in weekly mode, selects the
// week table form.
bool is_dromkvist(const Settings& settings) { return settings.special_use == QStringLiteral("DROMKVIST LÄRUM"); }

int subject_of(const Timetable& timetable, int lesson) {
    // The subject is clamped to 0..block_subject so it can index the subject tables; −3 reads as
    // 0.
    return std::clamp<int>(timetable.lesson_table[size_t(lesson)][col_subject], 0, block_subject);
}

// The box of a lesson on a staff or room page, with the marks for the
// appended lists.
void draw_staff_room_lesson(PrintJobContext& context, int lesson, int column, int part, const QString& third,
                            bool staff_page) {
    const Timetable& timetable = context.timetable;
    TimetablePrintJob& job = context.job;
    const LessonRow& row = timetable.lesson_table[size_t(lesson)];
    // A positive column is the cross page's column; 0 places the box in the lesson's own day.
    draw_lesson_box(context, lesson, column > 0 ? column : row[col_day], part, row[col_start], row[col_length]);
    const int subject = subject_of(timetable, lesson);
    const QString first = get_subject_name(timetable, subject, context.settings.full_subject_names != 0);
    QString rooms = third;
    // Under one special use, a staff page drops the rooms text when it equals the subject name, so
    // the word is not printed twice.
    if (staff_page && context.settings.special_use == QStringLiteral("VIBBLOSA") && rooms == first) rooms.clear();
    write_lesson_box_text(context, lesson, first, lesson_classes_text(context, lesson), rooms, staff_page);
    job.listed_subjects[size_t(subject)] = 1;
    mark_lesson_staff(timetable, job.listed_staff, lesson);
}

}  // namespace

QString lesson_classes_text(const PrintJobContext& context, int lesson) {
    if (context.settings.no_classes == 1) return QString();
    return apply_work_unit_name(context.settings, context.job.work_unit_names_shown,
                                list_lesson_classes(context.timetable, lesson));
}

QString room_page_title(const PrintJobContext& context, const QString& designation) {
    // "sal " goes before the designation only when the room word is "Salar" and the designation
    // lacks "SAL" (the check is case-sensitive). "A12" gets the prefix; "SAL3" does not.
    const bool sal = context.job.rooms_word == QStringLiteral("Salar") && !designation.contains(QStringLiteral("SAL"));
    return context.settings.timetable_heading + u' ' + (sal ? QStringLiteral("sal ") : QString()) +
           replace_underscores(designation);
}

void print_staff_timetable(PrintJobContext& context, int staff_index) {
    const Timetable& timetable = context.timetable;
    const Settings& settings = context.settings;
    TimetablePrintJob& job = context.job;
    const QString& signature = timetable.staff_signatures[size_t(staff_index)];
    if (!selection_holds(job.selection.staff, signature)) return;

    const QString code = make_entity_code(staff_index);
    job.page_staff = staff_index;
    // Duty sums restart for each staff member, so each page totals only its own lessons.
    job.duty_sums.clear();
    const bool subject_list = job.choices.duty_times && !job.cross_layout && !is_dromkvist(settings);
    if (subject_list) job.duty_block_form = duty_block_subject_list;

    EntityPage page;
    page.texts = [&](const QString& heading) {
        return EntityPageTexts{settings.timetable_heading + u' ' + cut_at_comma(timetable.staff_names[size_t(staff_index)]),
                               heading};
    };
    page.cross_title_prefix = QStringLiteral("Personalschema ");
    page.cross_date_separator = QStringLiteral(" ");
    page.column_heading = signature;
    page.draw_lessons = [&](int column) {
        // The page's staff member is listed even without a lesson on the page.
        job.listed_staff[size_t(staff_index)] = 1;
        // Working time first, then subjects without collision checks, the
        // other lessons last, on top.
        const std::vector<int>& lessons = job.page_lessons.named(timetable, PageLessons::staff, staff_index);
        // Pass 2 draws subjects of kind −1, pass 1 the subjects without collision checks, and pass
        // 0 the rest. Each pass walks the whole list, so later passes overdraw earlier ones.
        for (const int pass : {2, 1, 0}) {
            for (const int lesson : lessons) {
                const int subject = subject_of(timetable, lesson);
                const int kind = timetable.subject_kinds[size_t(subject)];
                const int lesson_pass = kind == -1 ? 2 : timetable.subject_no_collision_check[size_t(subject)] == 1 ? 1 : 0;
                if (lesson_pass != pass || !lesson_shows_on_page(context, lesson)) continue;
                if (subject_list)
                    add_lesson_duty_minutes(context.job.duty_sums, context.settings, timetable, lesson, code);
                // Only the last three digits of the group code count, and only from 100 up: 2345
                // gives 345, while 1050 gives 50 and so 0.
                const int part = timetable.lesson_table[size_t(lesson)][col_group_code] % 1000;
                draw_staff_room_lesson(context, lesson, column, part >= 100 ? part : 0,
                                       list_lesson_rooms(timetable, lesson), true);
            }
        }
        // Set after drawing, once per page. Duty minutes are added only in subject list mode,
        // which this special use excludes.
        if (is_dromkvist(settings) && job.choices.duty_times && !job.cross_layout && settings.weekly_mode == 1)
            job.duty_block_form = duty_block_week_table;
    };
    print_entity_page(context, page);
}

void print_room_timetable(PrintJobContext& context, int room_index) {
    const Timetable& timetable = context.timetable;
    TimetablePrintJob& job = context.job;
    const QString& designation = timetable.room_designations[size_t(room_index)];
    if (!selection_holds(job.selection.rooms, designation)) return;

    EntityPage page;
    page.texts = [&](const QString& heading) {
        return EntityPageTexts{room_page_title(context, designation), heading};
    };
    page.cross_title_prefix = QStringLiteral("Salsschema ");
    page.cross_date_separator = QStringLiteral(" ");
    page.column_heading = replace_underscores(designation);
    page.draw_lessons = [&](int column) {
        for (const int lesson : job.page_lessons.named(timetable, PageLessons::rooms, room_index)) {
            if (!lesson_shows_on_page(context, lesson)) continue;
            // Room pages pass the whole group code from 1000 up: 1050 stays 1050, and 345 gives 0.
            const int group = timetable.lesson_table[size_t(lesson)][col_group_code];
            draw_staff_room_lesson(context, lesson, column, group >= 1000 ? group : 0,
                                   list_lesson_staff(timetable, lesson), false);
        }
    };
    print_entity_page(context, page);
}
