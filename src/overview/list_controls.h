#pragma once

#include <QString>
#include <optional>

struct Session;

// The overview list's own controls: the subject box, the list-kind
// box, the overview toolbar's buttons 1..6 and the sort orders of
// "Ej utlagda".

// The subject box's text changed: a text that names a subject (upper-cased,
// commas read as blanks) makes it current_subject and is returned for the
// box to show; the list is rebuilt when it lists by subject. Any other text
// changes nothing.
std::optional<QString> subject_box_changed(Session& session, const QString& text);

// Whether a change of the list kind to the text folds the option panels away.
bool list_kind_folds_option_area(const QString& kind);

// The list kind changed: the remembered top row is forgotten and the list
// rebuilt, unless there are no lessons or the refresh is suppressed.
void list_kind_changed(Session& session);

// The click (or double click) of overview toolbar button 1..6.
void overview_button_click(Session& session, int index);
