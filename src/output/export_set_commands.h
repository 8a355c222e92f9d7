#pragma once

#include <QString>
#include <cstdint>

struct Session;

// The saved export settings sets in the print/export dialog: putting one
// into the controls, and the commands of the frame "Spara inställningar".
// The sets themselves live in the settings (model/export_sets.h).

// Puts set current_export_set into the dialog's controls. Each control that
// changes runs its rule as a user's change would (the duty-time boxes,
// "Tvärscheman", the list export's boxes, the Schoolsoft preset, which runs
// the activation set-up again, and the option buttons of the list and
// overview exports). Unless option_set_picked is set, the list of the set names' box is filled
// again with the names of all sets. Does nothing while it already runs.
void apply_option_set(Session& session);

enum class StoreMode : int16_t { add = 1, change = 2 };
// "Lägg till" (add) and "Ändra" (change): the dialog's state becomes a new
// set, or replaces the current one. Refused with a message when the name is
// blank, when a new set's name is taken, when a changed set's name was
// edited, or when the sets are full; a refusal changes nothing.
void store_option_set(Session& session, StoreMode mode);

// "<" and ">": the set before or after the current one, none past the ends.
void previous_option_set(Session& session);
void next_option_set(Session& session);

// "Ta bort": the current set goes after the user agrees, the later ones move
// down. The only set is never deleted.
void delete_option_set(Session& session);

// A name chosen in the set names' list: the first set of that name becomes the
// current one. Typing in the box chooses nothing.
void option_set_chosen(Session& session, const QString& name);

// The caption of the frame: "Spara inställningar 2 / 5".
QString export_sets_frame_caption(const Session& session);
