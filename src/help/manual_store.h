#pragma once

#include "help/help_index.h"

#include <QString>
#include <QStringList>
#include <QTextDocument>
#include <QTextDocumentFragment>

// The manual's file name.
inline constexpr char16_t manual_file_name[] = u"planora.rtf";

// The manual in the first of the folders that holds it (or its sibling in
// another letter case); empty when none does.
QString find_manual(const QStringList& folders);

// The first occurrence of the anchor in the text at or after start,
// case-sensitive; a CR LF in the anchor stands for the one line end of the
// text. -1 when there is none.
int find_anchor(const QString& text, const QString& anchor, int start);

// A stretch of the manual: its start and length in the plain text.
struct ManualSection {
    int start = 0;
    int length = 0;
};

// Why the manual is not loaded: there is no file, the file cannot be opened,
// or what it holds is not whole rich text.
enum class ManualProblem { None, Missing, Unreadable, Damaged };

// The manual as the program holds it for the whole run: the document, its
// plain text, the keyword index and the section the popup showed last. The
// help window, the popup and every help button read it; the file itself is
// only ever read.
class ManualStore {
public:
    // Reads the manual and fills the keyword index. False, with the document
    // and the index empty, when the file cannot be read as a manual. The
    // section last shown is kept either way.
    bool load(const QString& path);
    bool loaded() const { return problem_ == ManualProblem::None; }
    // Whether a manual has been read or tried.
    bool looked_up() const { return looked_up_; }
    // Missing until a manual has been loaded.
    ManualProblem problem() const { return problem_; }
    // The file last read or tried.
    const QString& path() const { return path_; }

    const QTextDocument& document() const { return document_; }
    // One character per line end, at the document's own positions.
    const QString& plain_text() const { return plain_text_; }

    // find_anchor in the plain text.
    int find(const QString& anchor, int start) const { return find_anchor(plain_text_, anchor, start); }
    // The stretch with its formatting. The section must lie inside the text.
    QTextDocumentFragment fragment(const ManualSection& section) const;

    HelpIndexRows help_index;
    int help_index_count = 0;
    // The two anchors, marks stripped, that a help button showed last.
    QString help_section_start;
    QString help_section_end;

private:
    QTextDocument document_;
    QString plain_text_;
    ManualProblem problem_ = ManualProblem::Missing;
    bool looked_up_ = false;
    QString path_;
};
