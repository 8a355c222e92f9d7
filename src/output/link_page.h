#pragma once

#include "output/link_files.h"

#include <QByteArray>
#include <QString>

// The link page: a static page with the school's name, an optional logo,
// links to the other kinds of export and, per section of the run's link
// grid, a table whose cells link to the files.

// The page's bytes in the code page, lines ending in CR LF; empty when no
// file was exported.
QByteArray link_page_bytes(const LinkFilesSource& source, const QString& title, int link_kind);

// Writes the page to path; nothing when no file was exported. On a failure
// "Fel vid skrivning av länksida." with the error, and the earlier file of
// that name stays. True when the page was written.
bool write_link_page(const LinkFilesSource& source, const QString& path, const QString& title, int link_kind);
