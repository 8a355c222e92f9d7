#pragma once

#include "output/link_files.h"

#include <QByteArray>
#include <QString>

// The link box: a small form with a drop-down list per kind of timetable
// (classes, staff, rooms), in weekly scheduling a list of weeks, and an "OK"
// button per kind whose script opens the chosen file in a new window.

// The page's bytes in the code page, lines ending in CR LF; empty when no
// file was exported. Link kinds 2 and 4 never have the week list.
QByteArray link_box_bytes(const LinkFilesSource& source, const QString& title, int link_kind);

// Writes the box to path; nothing when no file was exported. On a failure
// "Fel vid skrivning av länkruta." with the error, and the earlier file of
// that name stays. True when the box was written.
bool write_link_box(const LinkFilesSource& source, const QString& path, const QString& title, int link_kind);
