#pragma once

#include "export_pages/export_page_inputs.h"
#include "model/week_spec.h"
#include "output/export_frame.h"
#include "session/export_dialog_state.h"

#include <QList>
#include <QString>
#include <array>
#include <functional>
#include <span>
#include <vector>

struct Session;
struct Settings;
struct Timetable;
class GroupListReport;

// The HTML timetable export: one web page per chosen class or student,
// staff member and room and per chosen week, the link box or link page over
// them, and the upload.

// The choices of the "HTML" tab, as the run read them when it started.
struct HtmlTabChoices {
    bool link_page = true;  // "Skapa länksida"
    bool upload = false;    // "Uppladdning till webbplats"
    bool aspx = false;      // "Filtillägg .aspx"
};
HtmlTabChoices read_html_tab_choices(const ExportDialogState& state);

// The link box or link page of the run's files (path, title, link kind);
// true when it was written.
using HtmlLinkPageStep = std::function<bool(const ExportPageInputs& inputs, FileExportRun& run, const QString& path,
                                            const QString& title, int link_kind)>;

// The link box or link page the program writes, from the run's records and
// weeks and the inputs' lists and settings.
bool write_html_link_page(const ExportPageInputs& inputs, FileExportRun& run, const QString& path,
                          const QString& title, int link_kind);

// The lessons that stand on the pages of one kind's timetables, in page
// order, for any of the run's weeks: each distinct week text is read once.
class HtmlPageLessons {
public:
    HtmlPageLessons(const Settings& settings, const Timetable& timetable, GroupListReport& group_lists,
                    const PageViewMarks& marks, std::vector<int> weeks);

    // The lessons of a class, a student (index into the student table), a
    // staff member (working time first, then the unchecked subjects, then
    // the rest) or a room that run in the week at the position in the run's
    // weeks, are not hidden and lie inside the school day. The list stays
    // until the next question.
    const std::vector<int>& of_class(int class_index, int position);
    const std::vector<int>& of_student(int student, int position);
    const std::vector<int>& of_staff(int staff, int position);
    const std::vector<int>& of_room(int room, int position);

private:
    // A timetable's lessons in any week, found when first asked for.
    struct Found {
        bool made = false;
        std::vector<int> lessons;
    };
    // The found lessons of the entry at index (found by find the first
    // time) that are held in the week at the position.
    template <typename Find>
    const std::vector<int>& in_week(std::vector<Found>& found, int index, int position, const Find& find);
    // Each entity's lessons of a code list, one after another: entity e's
    // from first[e] to first[e + 1].
    struct CodeIndex {
        std::vector<int> first;
        std::vector<int> lessons;
    };
    // The shown lessons whose code list (lesson_classes, lesson_staff or
    // lesson_rooms) names the entity, in row order; the lists are read the
    // first time into codes.
    std::span<const int> holding_code(CodeIndex& codes, const std::vector<QString>& lists, int index);

    const Settings& settings_;
    const Timetable& timetable_;
    GroupListReport& group_lists_;
    const PageViewMarks marks_;
    // Per lesson: 0 when it is hidden or lies outside the school day, else 1.
    std::vector<char> shown_;
    LessonsInWeeks in_weeks_;
    // Found lessons by entity: students, classes, staff, rooms.
    std::array<std::vector<Found>, 4> found_;
    // Whether a lesson is held in a week, by week position: 1 or 0, -1 not asked yet.
    std::vector<std::vector<signed char>> held_;
    // The lessons naming each class, staff member and room.
    std::array<CodeIndex, 3> by_code_;
    std::vector<int> answer_;
};

// The title of the link box or link page of the pages.
QString html_link_title(const Settings& settings, const QString& period_text, int first_week, int last_week);

// The values of the HTML export for the shared run.
FileExportValues html_export_values(const Settings& settings, const ExportDialogState& state);

// Exports the chosen timetables as HTML pages; link_page writes the link box
// or link page when the tab asks for one.
void export_html_timetables(Session& session, const HtmlLinkPageStep& link_page, const ExportRunControls& controls);

// "Exportera" of the "HTML" tab, and the HTML section of the automatic export.
void export_html_timetables(Session& session, const ExportRunControls& controls);
