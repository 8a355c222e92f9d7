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

// A printout or export that runs or has ended: the wait cursor, "Avbryt"
// and, through set_running, the dialog's lock of its other commands.
void set_printout_running(Session& session, const std::function<void(bool running)>& set_running, bool on);
inline void set_printout_running(Session& session, const PrintJobProgress& progress, bool on) {
    set_printout_running(session, progress.set_running, on);
}
// Lets pending events run through yield; true when "Avbryt" has set cancel_flag.
bool yield_to_cancel(Session& session, const std::function<bool()>& yield);
inline bool yield_to_cancel(Session& session, const PrintJobProgress& progress) {
    return yield_to_cancel(session, progress.yield);
}
