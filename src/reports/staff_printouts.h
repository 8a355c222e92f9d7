#pragma once

#include <QString>
#include <functional>

// The printouts of the staff reports: the staff duty of a chosen week, the
// overview list, the staff conditions and the staff duty times. Each goes to
// the current printer (a PDF file when there is none), breaks its own pages,
// runs under the wait cursor and cannot be cancelled; a printer failure
// abandons the document and says why.

class PageSurface;
struct Session;
struct StaffWeekDuty;

// Opens the current printer for the named document and runs print on it,
// then ends the document. When the printer cannot be opened or a step
// fails, the document is abandoned and failure gets the error's text.
void run_report_printout(Session& session, const QString& document_name,
                         const std::function<void(const QString& error)>& failure,
                         const std::function<void(PageSurface&)>& print);

// The table that the staff duty window shows; nothing without staff.
void print_staff_week_duty(Session& session, const StaffWeekDuty& duty);
// The font of these printouts, and today's date as they print it ("16-12-2026").
inline const QString report_font = QStringLiteral("Times New Roman");
QString today_text(const Session& session);

// The Arkiv menu's three printouts.
void print_overview_list(Session& session);
void print_staff_conditions(Session& session);
void print_staff_duty_times(Session& session);
