#pragma once

#include "session/export_dialog_state.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

struct Session;
struct Settings;
struct Timetable;

// The tab "Tabell" of the print/export dialog: the chosen lessons as one
// TAB-separated text file beside the timetable (its path + ".txt"), with the
// columns the user numbered in the boxes column_order_edits(0..12).

// The box indices of the columns in file order: numbers 1..100 in turn, equal
// numbers by box index. A box whose leading number is not a whole number in
// 1..100 gives no column.
std::vector<int> table_column_order(const std::array<QString, table_column_count>& boxes);

// What the table reads besides the timetable and the settings, taken once by
// its command: the selection, the chosen students' keys and "Bara
// veckonumret" (the weeks by their week numbers alone).
struct LessonTableInputs {
    ExportSelection selection;
    QString selected_students;
    bool week_numbers_only = false;
};

// Field k of the lesson's line, as the column table defines it, with a TAB or
// line break inside turned into a blank.
QString lesson_table_field(const Timetable& timetable, const Settings& settings, bool week_numbers_only, int lesson,
                           int column);

// Whether the lesson passes the selection test and the week test.
bool lesson_table_selected(const Timetable& timetable, const Settings& settings, const LessonTableInputs& inputs,
                           int lesson);

// The export, from "Exportera" and from the automatic export after saving.
// save_as is run when the timetable has no path yet; it may leave it empty.
void export_lesson_table(Session& session, const std::function<void()>& save_as);

// "Töm": empties the thirteen column boxes.
void clear_table_columns(ExportDialogState& state);
