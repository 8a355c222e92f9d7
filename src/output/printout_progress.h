#pragma once

#include <functional>

struct Session;

// How the job reaches the dialog while it runs. Besides the wait cursor and
// "Avbryt" enabled, set_running(true) from the printer set-up to the end
// (false) lets the dialog lock its other commands.
struct PrintJobProgress {
    std::function<void(bool running)> set_running;
    // Lets pending events run; true when "Avbryt" was pressed.
    std::function<bool()> yield;
};

// A printout that runs or has ended: the wait cursor, "Avbryt" and the
// dialog's lock of its other commands.
void set_printout_running(Session& session, const PrintJobProgress& progress, bool on);
// Lets pending events run; true when "Avbryt" has set cancel_flag.
bool yield_to_cancel(Session& session, const PrintJobProgress& progress);
