/*
 * Keeps the wait cursor, "Avbryt" and the dialog's lock switching together, and turns a yield's
 * answer into the session's cancel flag.
 */
#include "output/printout_progress.h"

#include "session/session.h"

void set_printout_running(Session& session, const std::function<void(bool running)>& set_running, bool on) {
    if (session.main_window.set_busy) session.main_window.set_busy(on);
    session.export_dialog.cancel_button_enabled = on;
    if (set_running) set_running(on);
}

bool yield_to_cancel(Session& session, const std::function<bool()>& yield) {
    // Once raised, the flag stays set; yield cannot clear it.
    if (yield && yield()) session.cancel_flag = true;
    return session.cancel_flag;
}
