/*
 * Reads the pictures a PDF document draws. It accepts only a file that exists and that
 * QImageReader reports as JPEG or BMP, and it turns each failure into a message naming the file.
 */
#include "platform/pdf_drawing.h"

#include <QFileInfo>
#include <QImageReader>

namespace {

// Why a picture could not be read, in Swedish.
QString image_read_cause(QImageReader::ImageReaderError error) {
    // Maps the reader's error after a failed read to the cause added to the message. Any error not
    // listed here gives the generic cause.
    switch (error) {
    case QImageReader::FileNotFoundError: return QStringLiteral("Filen finns inte.");
    case QImageReader::DeviceError: return QStringLiteral("Filen kan inte läsas.");
    case QImageReader::UnsupportedFormatError: return QStringLiteral("Bildformatet kan inte läsas.");
    case QImageReader::InvalidDataError: return QStringLiteral("Bilden är skadad.");
    default: return QStringLiteral("Okänt fel.");
    }
}

}  // namespace

bool read_pdf_picture(const QString& file, QImage& image, QString& error) {
    if (!QFileInfo(file).isFile()) {
        error = QStringLiteral("Hittar inte bildfilen %1.").arg(file);
        return false;
    }
    QImageReader reader(file);
    const QByteArray format = reader.format();
    // When the reader recognises no format, the empty format fails here too, before any read is
    // tried.
    if (format != "jpeg" && format != "bmp") {
        error = QStringLiteral("Bildfilen %1 är varken i jpg- eller bmp-format.").arg(file);
        return false;
    }
    image = reader.read();
    if (image.isNull()) {
        error = QStringLiteral("Kan inte läsa bildfilen %1. %2").arg(file, image_read_cause(reader.error()));
        return false;
    }
    return true;
}
