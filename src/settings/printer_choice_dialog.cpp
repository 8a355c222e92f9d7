/*
 * Holds the printer choice dialog and the opening of print documents. The dialog lists the
 * provider's printer names once; its OK button rebuilds the listed names and the selected row and
 * passes them to choose_printer, closing only when that succeeds. open_printer_document sets up a
 * QPrinter and returns either a surface painting on it, or, without a system printer, a surface
 * painting into a PdfPrintout. The PDF surface asks for the file name just before painting and
 * finishes the file after it, using callbacks that capture the printout and the session.
 */
#include "settings/printer_choice_dialog.h"

#include "platform/pdf_printout.h"
#include "session/session.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QVBoxLayout>

PrinterChoiceDialog::PrinterChoiceDialog(Session& session, const PrinterProvider& printers, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      session_(session) {
    setObjectName(QStringLiteral("PrinterChoiceDialog"));
    setWindowTitle(QStringLiteral("Välj skrivare"));
    setModal(true);

    printers_found_label = new QLabel(QStringLiteral("Funna skrivare"), this);
    printers_found_label->setObjectName(QStringLiteral("printers_found_label"));
    QFont bold = printers_found_label->font();
    bold.setBold(true);
    printers_found_label->setFont(bold);

    printer_list = new QListWidget(this);
    printer_list->setObjectName(QStringLiteral("printer_list"));
    printer_list->setSelectionMode(QAbstractItemView::SingleSelection);
    // The names come from the provider, so anything implementing PrinterProvider can fill the
    // list.
    printer_list->addItems(printers.printer_names());

    // Without printers the list would stand empty without a word.
    no_printer_label = new QLabel(no_printer_text(), this);
    no_printer_label->setObjectName(QStringLiteral("no_printer_label"));
    no_printer_label->setWordWrap(true);
    // The list is filled only here, so this visibility holds for the dialog's whole showing.
    no_printer_label->setVisible(printer_list->count() == 0);

    ok_button = new QPushButton(QStringLiteral("OK"), this);
    ok_button->setObjectName(QStringLiteral("ok_button"));
    close_button = new QPushButton(QStringLiteral("Stäng"), this);
    close_button->setObjectName(QStringLiteral("close_button"));
    // Not auto-default, so Enter does not press OK or Stäng on its own.
    for (QPushButton* button : {ok_button, close_button}) button->setAutoDefault(false);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok_button);
    buttons->addWidget(close_button);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(printers_found_label);
    layout->addWidget(printer_list);
    layout->addWidget(no_printer_label);
    layout->addLayout(buttons);
    resize(320, 260);
    // The size is fixed at the size just set, so the dialog cannot be resized.
    setFixedSize(size());

    connect(ok_button, &QPushButton::clicked, this, [this] {
        QStringList listed;
        // The names are read from the list at each press, so choose_printer sees exactly the rows
        // on screen.
        for (int i = 0; i < printer_list->count(); ++i) listed << printer_list->item(i)->text();
        const QList<QListWidgetItem*> selected = printer_list->selectedItems();
        // With single selection at most one item is selected; no selection is passed as -1, which
        // choose_printer reports.
        if (choose_printer(session_, listed, selected.isEmpty() ? -1 : printer_list->row(selected.first()))) accept();
    });
    connect(close_button, &QPushButton::clicked, this, &QDialog::reject);
}

QStringList SystemPrinters::printer_names() const { return QPrinterInfo::availablePrinterNames(); }

void show_printer_choice(Session& session, QWidget* parent) {
    // The system's printers are asked for once per showing, when the dialog is built.
    const SystemPrinters printers;
    PrinterChoiceDialog dialog(session, printers, parent);
    dialog.exec();
}

namespace {

// The name of the PDF file of a printout, asked when its pages are painted;
// a file that exists is replaced only after a Yes. Empty when the user
// gives no name.
QString ask_printout_file(Session& session, const QString& document_name) {
    const QString title = QStringLiteral("Spara utskrift som PDF");
    QString name = document_name + QStringLiteral(".pdf");
    // Repeats the save dialog while the user declines to replace an existing file; a cancelled
    // dialog gives an empty path, and a path that does not exist yet is returned at once.
    for (;;) {
        const QString path = session.dialogs.save_file_name(
            {title, QStringLiteral("PDF (*.pdf)"), session.working_folder, name});
        if (path.isEmpty() || !QFileInfo::exists(path)) return path;
        if (session.dialogs.question(QStringLiteral("Filen %1 finns redan.\r\nVill du ersätta den?").arg(path), title,
                                     QuestionButtons::YesNo, MessageIcon::Question) == Answer::Yes)
            return path;
        // Only the declined file's name is proposed again; the dialog opens in working_folder each
        // time.
        name = QFileInfo(path).fileName();
    }
}

}  // namespace

std::unique_ptr<PageSurface> open_printer_document(Session& session, const QString& printer_name,
                                                   const QString& document_name, bool has_printer) {
    // Held by a shared pointer that is also handed to the surface along with the device.
    auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
    if (has_printer) {
        // An empty name leaves the QPrinter on its default printer.
        if (!printer_name.isEmpty()) printer->setPrinterName(printer_name);
    } else {
        // Set before isValid and before the page layout and resolution are read, so these describe
        // PDF output.
        printer->setOutputFormat(QPrinter::PdfFormat);
    }
    printer->setDocName(document_name);
    printer->setPageOrientation(session.printer_orientation == PageOrientation::landscape ? QPageLayout::Landscape
                                                                                          : QPageLayout::Portrait);
    // An invalid printer gives no surface at all, not a surface that fails later.
    if (!printer->isValid()) return nullptr;
    if (has_printer) return std::make_unique<PainterPageSurface>(*printer, printer);

    // Without a printer the pages go to a PDF file laid out as the printer
    // would have laid them out, written whole or not at all.
    auto printout = std::make_shared<PdfPrintout>(printer->pageLayout(), printer->resolution(), document_name);
    auto surface = std::make_unique<PainterPageSurface>(printout->device(), printout);
    // The callback keeps a plain pointer, so the session must outlive the surface.
    Session* owner = &session;
    // Returning false when no name is given tells the surface not to paint; a chosen path opens
    // the printout file first.
    surface->set_before_painting([owner, document_name, printout](QPagedPaintDevice&) {
        const QString path = ask_printout_file(*owner, document_name);
        if (path.isEmpty()) return false;
        printout->open(path);
        return true;
    });
    // The surface passes whether the document was painted whole; the printout's answer is returned
    // as the callback's result.
    surface->set_after_painting([printout](bool whole) { return printout->finish(whole); });
    return surface;
}
