#pragma once

class PageSurface;
class QDate;
class UserDialogs;
struct Session;
struct Timetable;

// "Översikt" beside "Elever" of the print/export dialog: after a question,
// prints every student whose own timetable differs from the class's, with a
// line per lesson the student is added to ("+") or removed from ("-").
void print_student_changes(Session& session);

// The printout itself on an open document, headed with today's date; false
// after a printer error, which has been shown and has abandoned the document.
bool print_student_changes_on(const Timetable& timetable, UserDialogs& dialogs, const QDate& today,
                              PageSurface& page);
