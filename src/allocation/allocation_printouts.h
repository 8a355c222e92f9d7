#pragma once

class PageSurface;
struct Session;

// The staff allocation printed on the current printer: the subject posts by
// subject, and the staff posts by staff member. Each reads the rebuilt grids,
// changes nothing, and shows a message when there is nothing to print or the
// printing fails.
void print_allocation_by_subject(Session& session);
void print_allocation_by_staff(Session& session);

// The pages of each printout drawn on a printer; the document is left open.
void print_allocation_by_subject(const Session& session, PageSurface& printer);
void print_allocation_by_staff(const Session& session, PageSurface& printer);
