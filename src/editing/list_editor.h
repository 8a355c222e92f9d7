#pragma once

#include "platform/user_dialogs.h"

#include <QString>
#include <QStringList>

struct Session;

// The list editor: one of the four base lists shown as the text of its
// list file, one entry per line. The caption names the list and decides what
// every command works on. The edited text is stored only by OK
// (apply_list_changes); everything else here works on the editor's state.

// What the list editor shows.
struct ListEditorState {
    // One of "Ämneslista", "Verksamhetslista", "Klasslista",
    // "Personallista", "Salslista", "Platslista".
    QString caption;
    // The list text, lines joined by CR LF.
    QString text;
    QStringList combo_items;
    QString combo_text;
    // "Öppna": a list file may replace the text only while there are no lessons.
    bool open_enabled = true;
    // list_editor_changed: the text holds changes that are not applied.
    bool list_editor_changed = false;

    bool operator==(const ListEditorState&) const = default;
};

// The lists that the menu "Listor" opens the editor on.
enum ListEditorKind { list_kind_subjects = 1, list_kind_classes = 2, list_kind_staff = 3, list_kind_rooms = 4 };

// The caption the editor opens with for a list kind: the subject list is the
// activity list in staff-only mode, the room list the place list when
// rooms_word is "Platser". Empty for an unknown kind.
QString list_editor_caption(const Session& session, int list_kind);

// Opening from the menu: the caption, its list text, nothing changed.
void open_list_editor(const Session& session, ListEditorState& state, int list_kind);

// Every activation: the list entries of the mode, the caption's entry chosen
// (which runs the list switch), "Öppna" only without lessons, nothing
// changed, and the numbers of the marking template cleared.
void activate_list_editor(Session& session, ListEditorState& state);

// The user changed the text.
void edit_list_text(ListEditorState& state, const QString& text);

// Choosing or typing an entry of the list box: the question about unapplied
// changes, then the list whose entry the text names is shown; a text that
// names none (partly typed) leaves caption and text alone.
void switch_list(Session& session, ListEditorState& state, const QString& combo_text);

// OK: applies the shown text as the caption's list; a refusal puts the
// stored list back into the text.
void apply_list_editor(Session& session, ListEditorState& state);

// The question about unapplied changes, asked only while the text holds
// some; Yes applies them first. The answer, or No when nothing was asked.
Answer ask_to_keep_list_changes(Session& session, ListEditorState& state, QuestionButtons buttons);

// "Stäng": the question (Yes/No); the editor then hides.
void close_list_editor(Session& session, ListEditorState& state);

// The close box: the question (Yes/No/Cancel). False when cancelled: the
// editor stays open with its changes.
bool close_box_list_editor(Session& session, ListEditorState& state);

// The lines of a list text, trimmed and without the empty ones, sorted by
// their keys (upper case, commas as blanks) in character order, except that
// a key beginning with "Å" goes before one beginning with "Ä"; equal keys
// keep their order. Joined by CR LF, with no line end after the last line.
QString sort_list_lines(const QString& text);

// "Sortera", after the user's Yes.
void sort_list_text(Session& session, ListEditorState& state);

// "Öppna": a list file chosen for the caption's list replaces the text; an
// unreadable or empty file is reported and leaves the text alone.
void open_list_file(Session& session, ListEditorState& state);

// "Skriv ut": the timetable's path, the caption and the text on the current
// printer, without a printer dialog.
void print_list_text(Session& session, const ListEditorState& state);

// "Hjälp": the manual's chapter on the lists.
void show_list_editor_help(Session& session);
