#pragma once

#include <QString>

struct Session;

// The overview list beside the grid: the lessons of the list kind that the
// box list_kind_box shows, with the subject headers, sums and totals of their rows,
// kept in session.overview_list. The main window shows the result through
// session.overview.show_overview_list.

// The list kinds (texts of list_kind_box); in staff-only mode the second word of each pair.
inline const QString list_all_lessons = QStringLiteral("Alla lektioner");
inline const QString list_all_shifts = QStringLiteral("Alla pass");
inline const QString list_unplaced = QStringLiteral("Ej utlagda");
inline const QString list_subject = QStringLiteral("Valt ämne");
inline const QString list_activity = QStringLiteral("Vald verksamhet");
inline const QString list_class = QStringLiteral("Vald klass");
inline const QString list_staff = QStringLiteral("Vald personal");
inline const QString list_room = QStringLiteral("Vald sal");
inline const QString list_place = QStringLiteral("Vald plats");
// The list kind of a requested listing.
inline const QString requested_listing_kind = QStringLiteral("Begärd listning");

// Rebuilds the list, its heading and overview_row_lessons from the lesson
// table; does nothing at all while suppress_overview_refresh is set. A given
// selected_object_code lists one class, staff member or room (and makes it
// the current one) for this rebuild only. An error is shown as a message
// titled "Visa Översikten"; the rows made until then stay.
void rebuild_overview_list(Session& session);

// Shows the lessons marked in listing_marks (and collision_reasons) as a
// requested listing under the caller's heading: the list kind becomes
// "Begärd listning" without a rebuild of its own, then the list is rebuilt.
void request_listing(Session& session, const QString& heading);

// Shows the list kind in the list-kind box without the box rebuilding the list.
void set_overview_list_kind(Session& session, const QString& kind);

// A requested listing names lessons of the timetable before an opening or
// New: the list-kind box goes back to the kind shown before it, without a
// rebuild of its own.
void end_requested_listing(Session& session);
