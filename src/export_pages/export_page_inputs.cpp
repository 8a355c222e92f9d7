/*
 * Gathers from the session the state the timetable page exporters read. The view's check marks
 * become PageViewMarks, and export_page_inputs bundles them with references to the timetable,
 * settings, dialogs and group lists, plus the selected students, today's week and date, the room
 * word and the path.
 */
#include "export_pages/export_page_inputs.h"

#include "session/session.h"

PageViewMarks page_view_marks(const ViewState& view) {
    PageViewMarks marks;
    marks.hide_unchecked_subjects = view.hide_unchecked_subjects;
    marks.added_students_shown = view.added_students_ticked;
    marks.group_lists_shown = view.group_lists_ticked;
    marks.work_unit_names_shown = view.work_unit_names_ticked;
    return marks;
}

ExportPageInputs export_page_inputs(Session& session) {
    // The reference members bind to the session's own objects, so the result must not outlive the
    // session.
    return ExportPageInputs{session.timetable,
                            session.settings,
                            session.dialogs,
                            session.group_lists,
                            session.selected_students,
                            page_view_marks(session.view),
                            session.view.todays_week,
                            session.clock.today(),
                            session.rooms_word,
                            session.timetable_path};
}
