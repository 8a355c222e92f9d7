#include "platform/pdf_printout.h"

#include "platform/atomic_file.h"

#include <QIODevice>

// The device that the PDF writer writes to for its whole life: it passes the
// bytes on to the file of the painting under way. A failed file takes them
// and drops them, so that the painting ends and the file tells the cause.
class PrintoutFileDevice : public QIODevice {
public:
    PrintoutFileDevice() { open(QIODevice::WriteOnly | QIODevice::Unbuffered); }
    void set_target(QIODevice* target) { target_ = target; }
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override {
        if (target_ && target_->write(data, size) != size) target_ = nullptr;
        return size;
    }

private:
    QIODevice* target_ = nullptr;
};

PdfPrintout::PdfPrintout(const QPageLayout& layout, int resolution, const QString& title)
    : output_(std::make_unique<PrintoutFileDevice>()), writer_(output_.get()) {
    writer_.setResolution(resolution);
    writer_.setPageLayout(layout);
    writer_.setTitle(title);
    writer_.setCreator(QStringLiteral("Planora"));
}

PdfPrintout::~PdfPrintout() = default;

void PdfPrintout::open(const QString& path) {
    file_ = std::make_unique<AtomicFile>(path);
    output_->set_target(file_->open() ? file_->device() : nullptr);
}

QString PdfPrintout::finish(bool keep) {
    output_->set_target(nullptr);
    if (!file_) return {};
    if (!keep) {
        file_.reset();
        return {};
    }
    const bool whole = file_->commit();
    const QString error = file_->error();
    file_.reset();
    return whole ? QString() : error;
}
