/*
 * Sends the refresh to the open window's hook when one is set, else rebuilds the grids alone,
 * dropping the outcome, unless staff_only_mode is 1.
 */
#include "allocation/allocation_refresh.h"

#include "allocation/allocation_rebuild.h"
#include "session/session.h"

void refresh_staff_allocation(Session& session) {
    if (session.allocation_window.refresh_staff_allocation) {
        session.allocation_window.refresh_staff_allocation();
        return;
    }
    if (session.settings.staff_only_mode != 1) fill_class_lists(session.timetable, session.settings);
}
