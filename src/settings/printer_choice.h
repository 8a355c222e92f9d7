#pragma once

#include <QString>
#include <QStringList>

// The printer choice: the installed printers, and the one that the printouts
// of this run go to (Session::current_printer).

struct Session;

// The system's installed printers by their device names, in the system's order.
class PrinterProvider {
public:
    virtual ~PrinterProvider() = default;
    virtual QStringList printer_names() const = 0;
};

// What the printer choice says when the system has no printer.
QString no_printer_text();

// "OK" of the printer choice: listed is what the list shows, selected the
// selected row (-1 for none). The chosen printer becomes the current
// printer; an empty list or no selection is reported and changes nothing.
// True when a printer was chosen and the choice closes.
bool choose_printer(Session& session, const QStringList& listed, int selected);
