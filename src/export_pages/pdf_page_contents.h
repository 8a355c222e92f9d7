#pragma once

#include "export_pages/pdf_timetable_export.h"

#include <QList>
#include <QString>

class GroupListReport;
class UserDialogs;
struct PageViewMarks;
struct Settings;
struct Timetable;

// What each page of a PDF timetable export shows: which lessons, in which
// order, and with which titles.

// The lessons that belong to a timetable, in drawing order; a student's
// lesson that belongs twice is listed twice. Whether a lesson is drawn also
// depends on the page (pdf_lesson_drawn).
QList<int> pdf_timetable_lessons(const Timetable& timetable, GroupListReport& group_lists, const PageViewMarks& marks,
                                 const PdfTimetable& page_timetable);

// The tests every drawn lesson passes besides belonging to the timetable:
// it runs in the week, is not hidden with the unchecked subjects, lies inside
// the school day, and is placed (day 0: any day; else on that day).
bool pdf_lesson_drawn(const Settings& settings, const Timetable& timetable, const PageViewMarks& marks, int week,
                      int lesson, int day);

// The title, sub-title and notes heading of a page of the timetable, or of
// the class overview (timetable none).
PdfPageTitles pdf_page_titles(const Settings& settings, const Timetable& timetable, const QString& rooms_word,
                              const PdfTimetable* timetable_shown, const QString& week_text);

// The titles of a cross page of the kind on day: the day's name and date, and
// the special day's text.
PdfPageTitles pdf_cross_page_titles(const Settings& settings, UserDialogs& dialogs, const ExportSelection& selection,
                                    int page_kind, int week, int day, const QString& week_text);

// The lessons of the class overview starting at start on day, in the order
// their boxes share the fixed time: by subject, in lesson order among equals.
QList<int> pdf_overview_slot_lessons(const Settings& settings, const Timetable& timetable, const PageViewMarks& marks,
                                     int week, int day, int start);

// The steps of the pages as the program draws them.
PdfPageSteps pdf_page_steps();
