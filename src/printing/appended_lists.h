#pragma once

struct PrintJobContext;

// The lists that end a "Skriv ut" document when chosen: the subjects and the
// staff members marked in the document (met in its lessons, or whose pages
// it holds) whose full names say more than their designations, in one or two
// columns a page. A staff list without entries is left out, and no page is
// begun when nothing is left. Clears the job's marks.
void print_appended_lists(PrintJobContext& context);
