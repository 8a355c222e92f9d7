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

Form19::Form19(Session& session, const PrinterProvider& printers, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      session_(session) {
    setObjectName(QStringLiteral("Form19"));
    setWindowTitle(QStringLiteral("Välj skrivare"));
    setModal(true);

    Label1 = new QLabel(QStringLiteral("Funna skrivare"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    QFont bold = Label1->font();
    bold.setBold(true);
    Label1->setFont(bold);

    List1 = new QListWidget(this);
    List1->setObjectName(QStringLiteral("List1"));
    List1->setSelectionMode(QAbstractItemView::SingleSelection);
    List1->addItems(printers.printer_names());

    // Without printers the list would stand empty without a word.
    Label2 = new QLabel(no_printer_text(), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setWordWrap(true);
    Label2->setVisible(List1->count() == 0);

    Command1 = new QPushButton(QStringLiteral("OK"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command3 = new QPushButton(QStringLiteral("Stäng"), this);
    Command3->setObjectName(QStringLiteral("Command3"));
    for (QPushButton* button : {Command1, Command3}) button->setAutoDefault(false);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Command1);
    buttons->addWidget(Command3);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(List1);
    layout->addWidget(Label2);
    layout->addLayout(buttons);
    resize(320, 260);
    setFixedSize(size());

    connect(Command1, &QPushButton::clicked, this, [this] {
        QStringList listed;
        for (int i = 0; i < List1->count(); ++i) listed << List1->item(i)->text();
        const QList<QListWidgetItem*> selected = List1->selectedItems();
        if (choose_printer(session_, listed, selected.isEmpty() ? -1 : List1->row(selected.first()))) accept();
    });
    connect(Command3, &QPushButton::clicked, this, &QDialog::reject);
}

QStringList SystemPrinters::printer_names() const { return QPrinterInfo::availablePrinterNames(); }

void show_printer_choice(Session& session, QWidget* parent) {
    const SystemPrinters printers;
    Form19 dialog(session, printers, parent);
    dialog.exec();
}

namespace {

// The name of the PDF file of a printout, asked when its pages are painted;
// a file that exists is replaced only after a Yes. Empty when the user
// gives no name.
QString ask_printout_file(Session& session, const QString& document_name) {
    const QString title = QStringLiteral("Spara utskrift som PDF");
    QString name = document_name + QStringLiteral(".pdf");
    for (;;) {
        const QString path = session.dialogs.save_file_name(
            {title, QStringLiteral("PDF (*.pdf)"), session.working_folder, name});
        if (path.isEmpty() || !QFileInfo::exists(path)) return path;
        if (session.dialogs.question(QStringLiteral("Filen %1 finns redan.\r\nVill du ersätta den?").arg(path), title,
                                     QuestionButtons::YesNo, MessageIcon::Question) == Answer::Yes)
            return path;
        name = QFileInfo(path).fileName();
    }
}

}  // namespace

std::unique_ptr<PageSurface> open_printer_document(Session& session, const QString& printer_name,
                                                   const QString& document_name, bool has_printer) {
    auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
    if (has_printer) {
        if (!printer_name.isEmpty()) printer->setPrinterName(printer_name);
    } else {
        printer->setOutputFormat(QPrinter::PdfFormat);
    }
    printer->setDocName(document_name);
    printer->setPageOrientation(session.printer_orientation == PageOrientation::landscape ? QPageLayout::Landscape
                                                                                          : QPageLayout::Portrait);
    if (!printer->isValid()) return nullptr;
    if (has_printer) return std::make_unique<PainterPageSurface>(*printer, printer);

    // Without a printer the pages go to a PDF file laid out as the printer
    // would have laid them out, written whole or not at all.
    auto printout = std::make_shared<PdfPrintout>(printer->pageLayout(), printer->resolution(), document_name);
    auto surface = std::make_unique<PainterPageSurface>(printout->device(), printout);
    Session* owner = &session;
    surface->set_before_painting([owner, document_name, printout](QPagedPaintDevice&) {
        const QString path = ask_printout_file(*owner, document_name);
        if (path.isEmpty()) return false;
        printout->open(path);
        return true;
    });
    surface->set_after_painting([printout](bool whole) { return printout->finish(whole); });
    return surface;
}
