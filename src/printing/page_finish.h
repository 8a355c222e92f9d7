#pragma once

#include <QString>
#include <vector>

struct PrintJobContext;

// The page finish below the grid of a class, student, staff or room page:
// the duty-time block the staff section chose, then the page's numbered
// notes, in foot columns; what does not fit goes on continuation pages
// headed with the page's name.

// Ends the page: prints the duty block of job.duty_block_form (and sets the
// form back to none) and the notes of job.notes, with the file name when the
// settings ask for it and the selection's general note, which it empties so
// that only the job's first page prints it. Leaves the font box_font, 8
// points.
void finish_page(PrintJobContext& context);
