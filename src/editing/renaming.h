#pragma once

#include <QString>

struct Session;

// The renaming commands of the Lektioner menu: a subject or class gets a new
// designation throughout, a staff member's or room's lessons go over to
// another one, and a work unit's classes change together with its lessons.
// Each asks for its answer in an input box and changes nothing until its
// last check or question has passed.

void rename_subject(Session& session);
void rename_class(Session& session);
void transfer_staff(Session& session);
void transfer_room(Session& session);
void change_work_unit_classes(Session& session);

// The text with its first blank-framed word old replaced by new_word, outer
// blanks removed; unchanged when old is not one of its words.
QString replace_whole_word(const QString& text, const QString& old, const QString& new_word);

// The 0-based place where old (a key) stands at the start of a line of the
// text, upper-cased, followed by CR, a blank or the end; -1 when nowhere.
qsizetype find_line_start(const QString& text, const QString& old);
