/*
 * Turns the export dialog's left side into an ExportSelection. Each of the classes, staff and
 * rooms rows becomes "ALLA" or an expanded list framed by blanks, which selection_holds searches.
 * With weekly scheduling, the weeks entry becomes the calendar rows first_row to last_row. A
 * refused week entry shows a message, sets both rows to 0 and raises session.cancel_flag, which
 * the output reads to stop. The remaining functions serve the dialog's buttons: the pick list and
 * clearing of a row, clearing everything, and the weeks' "Alla" box. One more marks a lesson's
 * staff.
 */
#include "output/export_selection.h"

#include "grid/pick_list.h"
#include "model/text_helpers.h"
#include "model/text_rules.h"
#include "model/week_calendar.h"
#include "model/week_spec.h"
#include "model/work_groups.h"
#include "session/export_dialog_state.h"
#include "session/session.h"

#include <cmath>

namespace {

const QString all_word = QStringLiteral("ALLA");
const QString selection_title = QStringLiteral("Utskrift/export");
const QString invalid_weeks = QStringLiteral("Ange giltiga veckor (i formen 1306) eller periodbeteckningar.");
const QString descending_weeks =
    QStringLiteral("Ange giltiga veckor (i formen 1306) eller periodbeteckningar. Veckorna ska anges i växande ordning.");
const QString period_for_one_week = QStringLiteral(
    "Periodbeteckning används endast när schema skrivs ut/exporteras för en vecka men avser en period av flera "
    "veckor, alternativt när flera perioder med gemensamt schema specificeras. Se Hjälp beträffande formatet för "
    "sistnämnda specifikationer.");
const QString no_scheduling_period =
    QStringLiteral("Funktionen tillämplig bara om Start- och Slutvecka angivits i Planora.ini.");

// One row of the selection: "ALLA" when the box says so or its "Alla" is
// ticked, else the expanded text framed by blanks.
struct RowReading {
    QString field;
    bool chosen = false;
};

RowReading read_row(const Session& session, SelectionRow row) {
    const ExportDialogState& state = session.export_dialog;
    const QString& text = state.selection_edits[row];
    // " alla " in any case counts as ALLA, as does the row's ticked "Alla" box; both make the row
    // chosen.
    if (upper_case(trim_blanks(text)) == all_word || state.checks[row]) return {all_word, true};
    const Timetable& t = session.timetable;
    QString expanded;
    switch (row) {
    case row_classes: expanded = expand_work_units(t, session.settings, text); break;
    case row_staff: expanded = expand_work_teams(t, session.settings, text); break;
    case row_rooms: expanded = normalize_designation(text); break;
    }
    // The framing lets a search for " 7A " find 7A without matching 7AB: "7A 7B" becomes " 7A 7B
    // ". The row counts as chosen when its box held any text, even if expansion gave nothing.
    return {u' ' + expanded + u' ', !text.isEmpty()};
}

// The selection refused: the message, no rows and the output stops.
void refuse(Session& session, ExportSelection& selection, const QString& text) {
    session.dialogs.message(text, selection_title, MessageIcon::Exclamation);
    // Rows 0 name no calendar row, and the raised cancel_flag makes the output stop.
    selection.first_row = 0;
    selection.last_row = 0;
    session.cancel_flag = true;
}

// The weeks and the period designation; false when the entry is refused.
bool read_weeks(Session& session, ExportSelection& selection) {
    const ExportDialogState& state = session.export_dialog;
    const QString p = expand_periods(session.settings, trim_blanks(state.weeks_edit));
    // The first four and the last four characters are read as week codes. "1306-1310" gives 1306
    // and 1310, and a single "1306" gives 1306 for both.
    if (p.size() < 4) {
        refuse(session, selection, invalid_weeks);
        return false;
    }
    const double first = numeric_value(QStringView(p).left(4));
    const double last = numeric_value(QStringView(p).right(4));
    // A negative value or a last week before the first is refused with the message about
    // increasing order.
    if (first < 0 || last < 0 || last < first) {
        refuse(session, selection, descending_weeks);
        return false;
    }
    const int first_row = find_calendar_row(session.settings, to_int(first));
    const int last_row = find_calendar_row(session.settings, to_int(last));
    // A week or period the calendar does not know would give an output that
    // silently prints nothing; it is refused like any other bad entry.
    if (first_row == 0 || last_row == 0) {
        refuse(session, selection, invalid_weeks);
        return false;
    }
    // Rows are set only after both weeks were found, so a refused entry never leaves half a range.
    selection.first_row = static_cast<int16_t>(first_row);
    selection.last_row = static_cast<int16_t>(last_row);
    selection.weeks = p;
    selection.period_text = trim_blanks(state.period_edit);
    // A period designation for a range of several weeks needs ";" (several periods). Otherwise it
    // is dropped with a message, while the run itself goes on.
    if (!selection.period_text.isEmpty() && first_row != last_row && !selection.period_text.contains(u';')) {
        session.dialogs.message(period_for_one_week, QStringLiteral("Utskrift/Export"), MessageIcon::Exclamation);
        selection.period_text.clear();
    }
    return true;
}

}  // namespace

void start_at_todays_week(const Settings& settings, int todays_week, bool passed_weeks_shown,
                          ExportSelection& selection) {
    // Applies only with weekly_mode 1 and passed weeks hidden.
    if (settings.weekly_mode != 1 || passed_weeks_shown) return;
    const int today_row = find_calendar_row(settings, todays_week);
    // The bounds are strict. With rows 10 to 20, today's row 15 moves the start to 15, while row
    // 10 or row 20 leaves the selection unchanged.
    if (today_row > selection.first_row && today_row < selection.last_row) selection.first_row = int16_t(today_row);
}

ExportSelection read_export_selection(Session& session, std::optional<ExportTab> output_tab) {
    ExportDialogState& state = session.export_dialog;
    // selection refers to the dialog's own copy, so the dialog keeps what was read; the caller
    // gets a copy.
    ExportSelection& selection = state.selection;
    bool chosen = false;
    for (const SelectionRow row : {row_classes, row_staff, row_rooms}) {
        const RowReading reading = read_row(session, row);
        chosen = chosen || reading.chosen;
        (row == row_classes ? selection.classes : row == row_staff ? selection.staff : selection.rooms) =
            reading.field;
    }
    // Besides the rows, a lunch room, chosen students or an appended list also count as a choice,
    // so the weeks are read for them.
    chosen = chosen || !state.lunch_room_edit.isEmpty() || !session.selected_students.isEmpty() ||
             state.append_subject_list_check || state.append_staff_list_check;
    selection.note = trim_blanks(state.general_note_edit);
    // Rows 1 to 1 and no period stand whenever the weeks are not read.
    selection.first_row = 1;
    selection.last_row = 1;
    selection.period_text.clear();
    const int tab = output_tab.value_or(static_cast<ExportTab>(state.current_tab));
    const bool weeks_needed = chosen || tab == tab_table || tab == tab_calendar;
    // The result of read_weeks is not needed here: a refusal shows through rows 0 and cancel_flag.
    if (session.settings.weekly_mode == 1 && weeks_needed) read_weeks(session, selection);
    return selection;
}

bool selection_holds(const QString& selection, const QString& designation) {
    return selection == QLatin1String("ALLA") || selection.contains(u' ' + designation + u' ');
}

void mark_lesson_staff(const Timetable& timetable, ListedStaff& listed_staff, int lesson) {
    const QString& codes = timetable.lesson_staff[lesson];
    // Staff codes sit in slots of four characters, each read from its first three. For example,
    // "012,034," gives staff 12 and 34. Numbers outside 0 to max_staff are skipped.
    const int n = to_int(codes.size() / 4.0);
    for (int i = 1; i <= n; ++i) {
        const int v = to_int(numeric_value(QStringView(codes).mid(4 * i - 4, 3)));
        if (v >= 0 && v <= max_staff) listed_staff[v] = 1;
    }
}

void pick_selection_row(Session& session, SelectionRow row) {
    const EntityLists& lists = session.timetable;
    const int count = row == row_classes ? lists.class_count : row == row_staff ? lists.staff_count : lists.room_count;
    if (count == 0) return;
    const QString three_blanks = QStringLiteral("   ");
    PickListRequest request;
    for (int i = 1; i <= count; ++i) {
        QString text;
        switch (row) {
        case row_classes: text = lists.class_designations[i]; break;
        case row_staff:
            text = lists.staff_signatures[i];
            // Staff show the signature, three blanks and the name only when the name differs;
            // rooms always show the designation, three blanks and the description. Each entry
            // carries its index, counted from 1.
            if (lists.staff_names[i] != lists.staff_signatures[i]) text += three_blanks + lists.staff_names[i];
            break;
        case row_rooms: text = lists.room_designations[i] + three_blanks + lists.room_descriptions[i]; break;
        }
        request.entries.append({text, i});
    }
    request.caption = row == row_classes ? QStringLiteral("Klasser")
                      : row == row_staff ? QStringLiteral("Personal")
                                         : session.rooms_word;
    ExportDialogState& state = session.export_dialog;
    state.pick_list_returned = true;
    // The box's text is the pick list's starting text, and its result replaces the box.
    request.dialog_text = state.selection_edits[row];
    state.selection_edits[row] = show_pick_list(session, request);
}

void clear_selection_row(ExportDialogState& state, SelectionRow row) { state.selection_edits[row].clear(); }

void clear_export_selection(Session& session) {
    ExportDialogState& state = session.export_dialog;
    for (QString& text : state.selection_edits) text.clear();
    state.weeks_edit.clear();
    state.period_edit.clear();
    // Only the first four checks are cleared; the other checks and boxes of the dialog keep their
    // state.
    for (int k = 0; k <= 3; ++k) state.checks[k] = false;
    state.print_cross_timetables_check = false;
    state.print_landscape_check = false;
    state.all_weeks_check = false;
    session.selected_students.clear();
}

void weeks_all_clicked(Session& session) {
    ExportDialogState& state = session.export_dialog;
    if (!state.all_weeks_check) return;
    const Settings& s = session.settings;
    // Both the start week and the end week must be set; with either of them missing, the box is
    // refused.
    if (s.start_week != 0 && s.end_week != 0) {
        // Four digits on each side, so that the reading finds both weeks
        // also for the years 2001 to 2009.
        state.weeks_edit = four_digit_week(s.start_week) + u'-' + four_digit_week(s.end_week);
        return;
    }
    session.dialogs.message(no_scheduling_period, selection_title, MessageIcon::Exclamation);
    state.all_weeks_check = false;
}
