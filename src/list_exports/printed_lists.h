#pragma once

struct PrintJobProgress;
struct Session;

// "Skriv ut" of the tab "Listor utskrift": prints the chosen class, student,
// staff and room timetables as text lists on the current printer, each from
// a page of its own, then the appended subject and staff lists when ticked.
// It yields after every candidate and stops after "Avbryt", abandoning the
// document; a failure is reported and the pages made so far are printed.
// Nothing happens when there are no lessons and no appended list is ticked.
void print_timetable_lists(Session& session, const PrintJobProgress& progress);
