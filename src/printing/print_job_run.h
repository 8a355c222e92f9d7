#pragma once

#include "platform/page_surface.h"

#include <functional>

struct PrintJobContext;

// What a running print job changes in the program besides its page, handed
// in by the command that starts it, and how it reaches the dialog.
struct PrintJobControls {
    // Set by "Avbryt"; the job clears it when it ends.
    bool& cancel_flag;
    // The printer's orientation for this run, as the job leaves the page.
    PageOrientation& printer_orientation;
    // The printout runs (true) or has ended (false): the wait cursor, "Avbryt"
    // and the dialog's lock of its other commands.
    std::function<void(bool running)> set_running;
    // Lets pending events run after an entity; true when the job must stop.
    std::function<bool()> yield_stops;
};

// Runs a job whose selection and choices the command has read into the
// context's job: sets the page up, prints the blank form and the sections in
// order, and ends, or after "Avbryt" abandons, the document. Failures are
// reported with a message.
void run_print_job(PrintJobContext& context, const PrintJobControls& controls);
