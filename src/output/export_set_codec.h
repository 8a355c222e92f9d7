#pragma once

#include "model/export_sets.h"
#include "session/export_dialog_state.h"

#include <QString>
#include <QStringView>
#include <functional>

// The print/export dialog's choices as an export settings set and back: the
// common selection with the set's name and the appended lists in section 0,
// each tab's choices in sections 1 to 8. Items are written in a fixed order
// and found again in any order (model/export_sets.h).

// The nine sections of the dialog's state. The week item is written only in
// weekly scheduling; the students item only when students are chosen.
ExportSettingsSet write_export_set(const ExportDialogState& state, const QString& selected_students, bool weekly_mode);

// Told a control's name, as the dialog's model names it
// ("pdf_cross_timetables_check", "list_html_option", "weeks_edit"), each time
// reading a set changes that control's value; an option button is told when
// it becomes the chosen one of its group.
using ControlChanged = std::function<void(QStringView control)>;

// Puts the set into the controls, section by section, each item in the
// order it is written, so that a rule run for one control comes before the
// items that follow it. A control whose item is missing gets 0 or empty.
// The "Alla" boxes are not kept: a row of all comes back as the text "ALLA".
void read_export_set(const ExportSettingsSet& set, ExportDialogState& state, QString& selected_students,
                     const ControlChanged& changed = {});

// The set's name: the text of the "REM:" item of section 0, empty without one.
QString export_set_name(const ExportSettingsSet& set);
