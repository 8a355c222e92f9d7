#pragma once

#include "session/session.h"
#include "workflows/file_set.h"

#include <QDir>
#include <QFile>
#include <QString>

// Copies the bundled example school into the folder and opens the copy, as
// the program opens a file named on its command line.
inline void open_example_school(Session& session, const QString& folder) {
    const QDir examples(QStringLiteral(PLANORA_TESTS "/../examples"));
    const QDir copy(folder);
    for (const QString& name : examples.entryList({"exempelskolan.*"}, QDir::Files))
        QFile::copy(examples.filePath(name), copy.filePath(name));
    session.command_line_file = copy.filePath("exempelskolan.sca");
    open_timetable(session);
}
