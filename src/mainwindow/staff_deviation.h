#pragma once

#include <QString>

struct Session;

// The staff deviation box of the customer variant DROMKVIST LÄRUM in weekly
// scheduling: the shown staff member's duty target, the running deviation of
// the weekly working time from it since the start of the scheduling period
// (up to last week and up to the current week), the working time of each day
// of the current week and its sum. Empty without a staff member, a complete
// period or a duty target.
QString staff_deviation_text(const Session& session);
