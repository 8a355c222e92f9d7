#pragma once

struct PrintJobContext;

// The lists that end a "Skriv ut" document when chosen: the subjects and the
// staff members met in the printed lessons whose full names say more than
// their designations, in one or two columns a page. Clears the job's marks.
void print_appended_lists(PrintJobContext& context);
