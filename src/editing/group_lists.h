#pragma once

#include <QString>
#include <QStringList>

struct Session;

// The class group lists as the students dialog edits, prints and copies
// them. A group is named by the text of the dialog's class box.

// Writes the group of the named class (upper-cased, a class designation)
// with the members' keys into its own entry or the first empty one, and
// marks the timetable changed. A name of no class gets no_class_message and
// a full table "Max 100 klasser/grupper kan skapas."; false then, and
// nothing is stored.
bool store_class_group(Session& session, const QString& class_name, const QString& member_keys,
                       const QString& no_class_message);

// The clipboard text of a group: the name trimmed, then each member's line,
// every line ending in CR LF.
QString group_list_clipboard_text(const QString& class_name, const QStringList& member_lines);

// Puts the group on the clipboard; with no group named, "Välj grupp".
void copy_group_list(Session& session, const QString& class_name, const QStringList& member_lines);

// Prints the group as one document; with no group named, "Välj grupp".
void print_group_list(Session& session, const QString& class_name, const QStringList& member_lines);

// Prints every group list, each as a document of its own; keys of no
// student are left out and not counted. The first failure ends it.
void print_all_group_lists(Session& session);
