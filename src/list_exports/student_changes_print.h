#pragma once

class PageSurface;
struct Session;

// "Översikt" beside "Elever" of the print/export dialog: after a question,
// prints every student whose own timetable differs from the class's, with a
// line per lesson the student is added to ("+") or removed from ("-").
void print_student_changes(Session& session);

// The printout itself on an open document; false after a printer error,
// which has been shown and has abandoned the document.
bool print_student_changes_on(Session& session, PageSurface& page);
