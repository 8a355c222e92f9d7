#pragma once

#include "platform/page_surface.h"
#include "settings/printer_choice.h"

#include <QDialog>
#include <memory>

class QLabel;
class QListWidget;
class QPushButton;
struct Session;

// "Välj skrivare", where the printer of this run's printouts is chosen from
// the installed printers. Built afresh for every showing.
class PrinterChoiceDialog : public QDialog {
    Q_OBJECT
public:
    PrinterChoiceDialog(Session& session, const PrinterProvider& printers, QWidget* parent = nullptr);

    QLabel* printers_found_label;  // "Funna skrivare"
    QListWidget* printer_list;     // one device name per installed printer
    QLabel* no_printer_label;      // shown when there is no printer: printouts go to PDF files
    QPushButton* ok_button;
    QPushButton* close_button;  // "Stäng"

private:
    Session& session_;
};

// The printers that Qt finds on the system.
class SystemPrinters : public PrinterProvider {
public:
    QStringList printer_names() const override;
};

// Shows the printer choice modally over the parent; it is unloaded when it closes.
void show_printer_choice(Session& session, QWidget* parent);

// A document on the named printer (empty: the system's default) in the run's
// orientation, or none when the printer cannot be opened. Without a system
// printer (has_printer false) it writes a PDF file, whose name is asked when
// the document ends; no name discards the document.
std::unique_ptr<PageSurface> open_printer_document(Session& session, const QString& printer_name,
                                                   const QString& document_name, bool has_printer);
