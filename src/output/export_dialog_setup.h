#pragma once

#include "session/export_dialog_state.h"

#include <QString>
#include <array>

struct Session;
struct Settings;

// The set-up and the control rules of the print/export dialog, as functions
// of its state in the session. A control set here from code runs its own
// rule explicitly, as a user's click on it would.

// What every activation of the dialog does: the words and controls of
// weekly scheduling and of staff-only mode, the duty-time boxes, a
// preselection handed over by the main window, the merge options, the
// student buttons and the columns of the "Tabell" tab. The activation after
// a pick list does nothing; the one after a help window leaves the columns.
void activate_export_dialog(Session& session);

// The timetable the toolbar handed over in print_preselection becomes the
// selection, and the preselection is used up.
void apply_print_preselection(Session& session);

// The captions, numbers and shown boxes of the table columns, with or
// without the Schoolsoft preset.
void set_up_table_columns(Session& session);

// The captions of the table columns: the Schoolsoft preset's names while its
// box is ticked, else the designed captions in the words of the mode
// ("Verksamhet", the rooms word). The table export heads its columns with
// them, whether or not the dialog has been set up since the settings were read.
std::array<QString, table_column_count> table_column_captions(const Session& session);

// Click rules of the check boxes; each runs after the box has taken its new value.
void print_duty_times_clicked(Session& session);
void pdf_duty_times_clicked(Session& session);
void pdf_cross_timetables_clicked(ExportDialogState& state);
void list_link_page_clicked(ExportDialogState& state);
void merge_pdf_files_clicked(ExportDialogState& state);
void schoolsoft_preset_clicked(Session& session);

// Whether "Slå ihop pdf-filer" can be ticked: while "PDF", not "HTML", is the
// writer of "Listor export". It follows the writer however that was chosen;
// the box keeps its value while it is greyed.
bool merge_pdf_files_enabled(const ExportDialogState& state);

// A help button of the dialog, by its object name ("help_button",
// "print_help_button", ...): shows its section of the manual, and the next
// activation leaves the columns as they are. False for a name that is no help button.
bool export_dialog_help(Session& session, const QString& button);

// "Avbryt": the running output stops at its next poll.
void cancel_export(Session& session);

// Unloads the dialog: the window goes and its state starts again from the
// design, as after every settings read.
void unload_export_dialog(Session& session);
