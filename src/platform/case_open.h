#pragma once

#include "platform/text_file.h"

#include <QString>

// Opens a file of the program's own for reading, or when opening it by its
// exact name fails, the sibling of the same name in another letter case (as
// resolve_path_case finds it; the exact name again when it exists). The exact name is tried first, so that the
// common case asks the file system nothing beyond the open itself.
inline bool open_in_any_case(LineReader& reader, const QString& path) {
    return reader.open(path) || reader.open(resolve_path_case(path));
}
