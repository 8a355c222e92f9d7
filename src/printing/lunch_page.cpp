/*
 * Prints the lunch page for one room. print_lunch_week looks up the room named on the tab once per
 * job, starts a page with frame and title, gathers each day's lessons of that room in the job's
 * week, and prints them day by day. Each lesson is drawn with lunch_mode 1 so
 * write_lesson_box_text uses the flowing form, and below the day's latest end a list box is
 * written with lunch_mode -1. lunch_mode is set back to 0 after each use, because the ordinary box
 * form is chosen when it is 0.
 */
#include "printing/lunch_page.h"

#include "model/lessons.h"
#include "model/settings.h"
#include "model/text_helpers.h"
#include "model/text_rules.h"
#include "model/time_of_day.h"
#include "model/timetable.h"
#include "model/week_spec.h"
#include "platform/user_dialogs.h"
#include "printing/lesson_box.h"
#include "printing/page_frame.h"
#include "printing/timetable_pages.h"
#include "printing/timetable_print_job.h"
#include "printing/title_block.h"

#include <algorithm>
#include <vector>

namespace {

// The room the lunch text names, as its normalised key; 0 when none.
int find_lunch_room(const Timetable& timetable, const QString& text) {
    // The text is normalised the same way as the stored designations; the first match from room 1
    // wins.
    const QString key = normalize_designation(text.trimmed());
    for (int room = 1; room <= timetable.room_count; ++room)
        if (timetable.room_designations[size_t(room)] == key) return room;
    return 0;
}

// The index of a lesson's first class: the value of its leading digits.
int first_class(const Timetable& timetable, int lesson) {
    // Up to four leading digits are read; an empty prefix gives toInt 0, so classes without
    // leading digits sort first.
    const QString& classes = timetable.lesson_classes[size_t(lesson)];
    qsizetype digits = 0;
    while (digits < classes.size() && digits < 4 && classes[digits].isDigit()) ++digits;
    return classes.left(digits).toInt();
}

// One day of the week: its lessons of the room in time order and the
// latest end among them.
struct LunchDay {
    std::vector<int> lessons;
    int latest_end = 0;
};

std::vector<LunchDay> collect_lunch_days(const PrintJobContext& context, int room) {
    const Timetable& timetable = context.timetable;
    const Settings& settings = context.settings;
    // Days are indexed from 1 and slot 0 stays empty; at least one day slot exists even with
    // days_per_week 0.
    std::vector<LunchDay> days(size_t(std::max<int>(settings.days_per_week, 1)) + 1);
    const QString code = make_entity_code(room);
    for (int lesson = 1; lesson <= timetable.lesson_count; ++lesson) {
        const LessonRow& row = timetable.lesson_table[size_t(lesson)];
        // Only a result of exactly 1 from contains_code_item counts as the room being among the
        // lesson's rooms.
        if (contains_code_item(timetable.lesson_rooms[size_t(lesson)], code) != 1) continue;
        if (row[col_day] <= 0 || row[col_day] >= int(days.size())) continue;
        // The end is start + length/5; for example, start 500 and length 300 end at 560. Lessons
        // outside day_start..day_end are skipped.
        const double end = row[col_start] + row[col_length] / 5.0;
        if (row[col_start] < settings.day_start || end > settings.day_end) continue;
        if (!is_lesson_in_week(settings, timetable, context.job.print_week, lesson)) continue;
        LunchDay& day = days[size_t(row[col_day])];
        day.lessons.push_back(lesson);
        if (end > day.latest_end) day.latest_end = to_int(end);
    }
    for (LunchDay& day : days) {
        // Sorted by start, then by first class; the stable sort keeps lesson-number order for full
        // ties.
        std::stable_sort(day.lessons.begin(), day.lessons.end(), [&](int a, int b) {
            const int start_a = timetable.lesson_table[size_t(a)][col_start];
            const int start_b = timetable.lesson_table[size_t(b)][col_start];
            if (start_a != start_b) return start_a < start_b;
            return first_class(timetable, a) < first_class(timetable, b);
        });
    }
    return days;
}

void start_lunch_page(PrintJobContext& context, int room) {
    TimetablePrintJob& job = context.job;
    const Settings& settings = context.settings;
    // The notes are emptied so notes from earlier pages do not carry onto this one.
    job.notes.clear();
    // The frame is drawn while lunch_mode is 1, and the mode goes back to 0 before the title.
    job.lunch_mode = 1;
    draw_page_frame(context);
    job.lunch_mode = 0;
    const QString heading = make_week_heading(settings, job);
    context.page.set_font_name(settings.header_font);
    context.page.set_font_bold(true);
    // page_name stays in the job and is read later, for example for the heading of the
    // continuation pages.
    job.page_name = room_page_title(context, context.timetable.room_designations[size_t(room)]);
    print_title_block(context, job.page_name, heading);
    context.page.set_font_bold(settings.box_font_bold != 0);
}

// The day's boxes, and below the latest end the list of its start times,
// each with the classes (and notes) of the lessons starting then.
void print_lunch_day(PrintJobContext& context, int day, const LunchDay& lessons) {
    const Timetable& timetable = context.timetable;
    TimetablePrintJob& job = context.job;
    QString list;
    int last_start = 0;
    for (const int lesson : lessons.lessons) {
        const LessonRow& row = timetable.lesson_table[size_t(lesson)];
        const QString classes = list_lesson_classes(timetable, lesson);
        // Each new start time opens a "//" line with the time before "|", which the flowing form
        // underlines. Lessons at T1 for 7A and 7B and one at T2 for 8A give "//T1| 7A 7B//T2| 8A".
        if (row[col_start] != last_start) {
            last_start = row[col_start];
            list += QStringLiteral("//") + format_time_of_day(last_start) + u'|';
        }
        list += u' ' + classes;
        const QString& note = job.lesson_notes.size() > size_t(lesson) ? job.lesson_notes[size_t(lesson)] : QString();
        if (!note.isEmpty()) list += QStringLiteral(" (") + note + u')';
        // Mode 1 around each box selects the flowing text and the times; it is reset at once for
        // other output.
        job.lunch_mode = 1;
        draw_lesson_box(context, lesson, day, 0, row[col_start], row[col_length]);
        write_lesson_box_text(context, lesson, classes, QString(), QString());
        job.lunch_mode = 0;
    }
    // A day without lessons gets neither boxes nor a list.
    if (list.isEmpty()) return;
    const PrintedPageLayout& layout = job.layout;
    job.lunch_mode = -1;
    // The list box spans from the day's latest end in the grid down to 96% of the page height;
    // lesson 0 is passed because the list belongs to no lesson.
    job.lesson_box.top = to_int(layout.grid_top + (lessons.latest_end - context.settings.day_start) *
                                                     layout.step_height / 2);
    job.lesson_box.bottom = to_int(0.96 * layout.page_height);
    write_lesson_box_text(context, 0, list, QString(), QString());
    job.lunch_mode = 0;
}

}  // namespace

void print_lunch_week(PrintJobContext& context) {
    TimetablePrintJob& job = context.job;
    const QString& text = job.choices.lunch_room;
    if (text.trimmed().isEmpty()) return;
    // A negative lunch_room means no lookup has been done yet; a failed lookup stores 0, so the
    // message appears once and later calls return at once.
    if (job.lunch_room < 0) {
        job.lunch_room = find_lunch_room(context.timetable, text);
        if (job.lunch_room == 0)
            context.dialogs.message(normalize_designation(text.trimmed()) + QStringLiteral(" saknas i salslistan."),
                                    QStringLiteral("Skriv ut"),
                                    MessageIcon::Exclamation);
    }
    if (job.lunch_room == 0) return;
    start_lunch_page(context, job.lunch_room);
    const std::vector<LunchDay> days = collect_lunch_days(context, job.lunch_room);
    // Day slot 0 is unused and is skipped.
    for (size_t day = 1; day < days.size(); ++day) print_lunch_day(context, static_cast<int>(day), days[day]);
}
