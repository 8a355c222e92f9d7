#pragma once

struct Session;

// Brings the staff allocation up to date after the lists of staff, subjects,
// classes or work units changed: through the allocation window when it
// exists, which refills its pickers and lists and shows the rebuilt grids,
// else by rebuilding the grids alone. Staff-only mode keeps the posts as
// they are, since only the staff details are in use there.
void refresh_staff_allocation(Session& session);
