#pragma once

#include "help/manual_store.h"

#include <QString>
#include <optional>

// Context help: every help button shows the manual between two anchors.

struct Session;
class UserDialogs;

// The session's manual store, made empty the first time it is asked for.
ManualStore& manual_store(Session& session);

// Loads the manual from the session's data folders into its store; false
// when there is none that can be read.
bool load_manual_store(Session& session);

// Whether the session has no manual to show. The manual is read the first
// time help asks for it, not at start-up: most runs never open it.
bool manual_missing(Session& session);

// Why the session's manual cannot be shown: "Hittar inte manualen ..." with
// the title "Hjälptext saknas" when there is no file; a file that is there
// but cannot be opened or is damaged is named, with the title "Fel i
// hjälptext".
void report_manual_unavailable(Session& session);

// "Fel i hjälptext: " and the description, with the title "Fel i hjälptext".
void report_help_error(UserDialogs& dialogs, const QString& description);

// The anchor cut before its mark " *", then before its mark " (*)".
QString strip_help_marks(const QString& anchor);

// The section from the first occurrence of from up to the character before
// the first occurrence of to at or after it, that character left out; the
// anchors are used as they stand. Without a section, error describes why.
struct SectionLookup {
    std::optional<ManualSection> section;
    QString error;
};
SectionLookup find_manual_section(const ManualStore& store, const QString& from, const QString& to);

// What a help button asks for: the section between the two anchors, marks
// stripped. With show 1 the stripped anchors become the section last shown.
// Nothing, after a message, when the manual is missing or the section
// cannot be found; the section last shown is then kept.
std::optional<ManualSection> select_manual_section(Session& session, const QString& from, const QString& to,
                                                   int show);
