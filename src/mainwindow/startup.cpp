/*
 * Derives start-up strings from the session: the file named on the command line, the window
 * caption, and the object box entry for the current view kind.
 */
#include "mainwindow/startup.h"

#include "session/session.h"

QString command_line_file_from(const QString& command_line) {
    // Only the opening quote is dropped; a closing quote stays in the result.
    return command_line.startsWith(u'"') ? command_line.mid(1) : command_line;
}

QString main_window_caption(const Session& session) {
    if (session.timetable_path.isEmpty()) return QStringLiteral("Planora");
    return session.settings.school_name + QStringLiteral("  ") + session.timetable_path;
}

std::optional<QString> object_box_entry(const Session& session) {
    const EntityLists& lists = session.timetable;
    switch (session.view.view_kind) {
    // The current index is used as it stands, with no range check here.
    case view_class: return lists.class_designations[lists.current_class];
    case view_staff: return lists.staff_signatures[lists.current_staff];
    case view_room: return lists.room_designations[lists.current_room];
    case view_student: {
        const StudentRecord& student = session.timetable.student_table[session.view.current_student];
        return student.class_designation + u' ' + student.name;
    }
    default: return std::nullopt;
    }
}
