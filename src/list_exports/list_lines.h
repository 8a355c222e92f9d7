#pragma once

#include "list_exports/timetable_lists.h"

#include <QString>
#include <functional>
#include <optional>
#include <vector>

struct ExportSelection;
struct Settings;
struct Timetable;

// The text of each line of the timetable lists. The clipboard text joins
// them; the printed lists draw them in their own fonts and columns.


// The weeks a heading names: outside weekly scheduling none; a period
// designation without ";" as it stands; otherwise "v 34", or "v 34 - v 35"
// when several weeks are chosen.
QString heading_week_text(const Settings& settings, const ExportSelection& selection);

// The heading word, a blank and the name, with ", " and the weeks
// (heading_week_text, the same for every timetable of a run) in weekly
// scheduling.
QString heading_line(const Settings& settings, const QString& week_text, const QString& name);

// The label of a week: its text in the week label list, else "vecka 34".
QString week_label(const Settings& settings, const ExportSelection& selection, int week);

// Whether the day lines of a week carry their date: in weekly scheduling,
// without a period designation, or with several weeks when the designation
// does not name this week.
bool day_shows_date(const Settings& settings, const ExportSelection& selection, int week);

// The day's name; with its date and then, on a line of its own, the
// special-day text when the week's days show dates.
QString day_line(TimetableLists& lists, const ListedDay& day);

// What a further line of a lesson holds.
enum class DetailLine { staff, rooms, classes, note };

struct LessonDetail {
    DetailLine kind = DetailLine::note;
    QString text;
};

// The lines of one listed lesson: the lesson line "start - end  subject",
// with " (delad)" when the lesson is divided for the kind of list, then the
// further lines of the kind of list that are ticked and have content. Listing the lesson
// marks its subject for the subject list, and a staff line marks its staff
// for the staff list.
struct ListedLesson {
    QString line;
    std::vector<LessonDetail> details;
};
ListedLesson list_lesson(TimetableLists& lists, ListKind kind, int lesson);

// The same lines handed out one at a time as they come, without gathering
// them: the lesson line (with no detail kind), then the further lines. A
// line's view is good until the visit returns.
void visit_lesson_lines(TimetableLists& lists, ListKind kind, int lesson,
                        const std::function<void(std::optional<DetailLine>, QStringView)>& visit);

// "Not för detta schema: " and the general note.
QString general_note_line(const ExportSelection& selection);

