#pragma once

#include "model/allocation_model.h"
#include "model/settings.h"
#include "platform/text_file.h"

// The two files of a timetable that carry its staff allocation: ".tja" (staff
// details with wishes, and staff posts) and ".tim" (subject posts).

// Whether the timetable has anything for the ".tja" file.
bool has_staff_allocation_file(const StaffAllocation& allocation);

// Writes ".tja". Wish texts are cleaned of leading empty lines first, and
// the cleaned texts are kept.
void write_staff_allocation_file(StaffAllocation& allocation, LineWriter& writer);

struct AllocationReadResult {
    // False when the file ended inside a record; what was read stays.
    bool complete = true;
    // Set when the file held more staff details than the table; the rest were left out.
    bool details_cut = false;
};

// Reads ".tja": the staff details from row 1 and the staff posts. The
// details end at the next section also where their count says more, and
// details and posts run on to it where their count says less. A file
// that ends where only the note of its last post is missing reads it as
// empty, as it was written: an editor may drop the empty last line. Service
// values of 200 or more are minutes of older versions and become a percentage
// of full_time_teaching (see service_percent_from_file).
AllocationReadResult read_staff_allocation_file(StaffAllocation& allocation, int full_time_teaching,
                                                LineReader& reader);

// Whether the line begins a section of ".tja": "Önskemål:" or "Poster:",
// blanks around it aside.
bool starts_staff_section(QStringView line);

// After the records that a section's count names: passes over blank lines
// and tells whether another record follows before the next section (the
// line starts_section takes) or the end. A count edited by hand may say less
// than the section holds.
bool more_records_follow(LineReader& reader, bool (*starts_section)(QStringView));

// Whether the line ends a staff detail's wishes: "//SLUT//", blanks around it
// aside (an editor may leave some).
bool ends_wishes(QStringView line);

// Whether a wish text (lines separated by CR LF) saves and reads back as it
// stands: no line of it, as written, is one that ends_wishes takes.
bool is_writable_wish_text(const QString& wish_text);

// Writes ".tim" (the caller leaves it out in staff-only mode or without subject posts).
void write_subject_allocation_file(const StaffAllocation& allocation, LineWriter& writer);

// Reads ".tim": the subject posts, and the work units that older versions
// kept there; a missing note of the last post, and a count of posts that
// says less than the section holds, read as in ".tja".
AllocationReadResult read_subject_allocation_file(StaffAllocation& allocation, Settings& settings,
                                                  LineReader& reader);

// A service value as read: minutes of older versions (200 or more) as the
// percentage of full_time_teaching that they make; empty when that is not set,
// or when the percentage is itself 200 or more, so that what is read saves
// and reads back unchanged.
QString service_percent_from_file(const QString& value, int full_time_teaching);
