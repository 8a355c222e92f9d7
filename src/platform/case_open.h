#pragma once

#include "platform/text_file.h"

#include <QByteArray>
#include <QFile>
#include <QString>

// Opens a file of the program's own for reading, or when opening it by its
// exact name fails, the sibling of the same name in another letter case (as
// resolve_path_case finds it; the exact name again when it exists). The exact name is tried first, so that the
// common case asks the file system nothing beyond the open itself.
inline bool open_in_any_case(LineReader& reader, const QString& path) {
    return reader.open(path) || reader.open(resolve_path_case(path));
}

// The bytes of a file of the program's own, opened as open_in_any_case opens
// it; false when neither name can be opened.
inline bool read_in_any_case(QByteArray& bytes, const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        file.setFileName(resolve_path_case(path));
        if (!file.open(QIODevice::ReadOnly)) return false;
    }
    bytes = file.readAll();
    return true;
}
