#include "output/printout_progress.h"

#include "session/session.h"

void set_printout_running(Session& session, const PrintJobProgress& progress, bool on) {
    if (session.main_window.set_busy) session.main_window.set_busy(on);
    session.export_dialog.cancel_button_enabled = on;
    if (progress.set_running) progress.set_running(on);
}

bool yield_to_cancel(Session& session, const PrintJobProgress& progress) {
    if (progress.yield && progress.yield()) session.cancel_flag = true;
    return session.cancel_flag;
}
