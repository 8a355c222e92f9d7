#pragma once

#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QString>

// A link box or link page as a browser parses it (support/link_pages.py with
// Debian's python3-html5lib): title, body, images, headings, links, tables,
// select lists and scripts. Empty when the parser could not run.
inline QJsonObject parsed_link_page(const QString& path) {
    QProcess process;
    process.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral(PLANORA_TESTS "/support/link_pages.py"), path});
    if (!process.waitForFinished(30000) || process.exitCode() != 0) return {};
    return QJsonDocument::fromJson(process.readAllStandardOutput()).object();
}
