/*
 * Carries out the main window's toolbar and stepping commands. It changes the session's view and
 * timetable state, then writes into the view-kind and object boxes through main_window hooks.
 * Stepping dispatches on the view kind: list entries by index, students through students_to_list,
 * and days in the cross view, which roll over into weeks in weekly mode. The split-view commands
 * copy a panel's saved selection back into the current state. go_back and watch_back_memory keep
 * one step of navigation history.
 */
#include "mainwindow/toolbar_commands.h"

#include "grid/view_kind.h"
#include "model/fixed_tables.h"
#include "model/students.h"
#include "model/week_calendar.h"
#include "model/work_groups.h"
#include "overview/overview_list.h"
#include "session/session.h"

#include <algorithm>
#include <optional>

namespace {

void set_object_box(Session& session, const QString& text) { call_hook(session.main_window.set_object_box_text, text); }

// Sets the view-kind box; the same text again runs its change handling directly.
void set_view_kind_box(Session& session, const QString& text) {
    if (session.view.view_kind_text == text)
        call_hook(session.main_window.apply_view_kind);
    else
        call_hook(session.main_window.set_view_kind_text, text);
}

int stepped_index(int index, int count, EntryStep step) {
    switch (step) {
    // A result of 0 means no step. First gives 1 only when there are two or more entries, while
    // Last still reaches a single one. Previous stops at 1 and Next at count. Example: index 3 of
    // 5 gives 1, 2, 4 or 5 for First, Previous, Next and Last.
    case EntryStep::First: return count >= 2 ? 1 : 0;
    case EntryStep::Previous: return index > 1 ? index - 1 : 0;
    case EntryStep::Next: return index < count ? index + 1 : 0;
    case EntryStep::Last: return count >= 1 ? count : 0;
    }
    return 0;
}

template <typename Designations>
void step_list_entry(Session& session, int16_t& index, const Designations& designations, int count,
                     EntryStep step) {
    // Entries start at 1. Capping the count at the list's size minus one keeps designations[next]
    // in range when the stored count is larger.
    count = std::min<int>(count, static_cast<int>(designations.size()) - 1);
    const int next = stepped_index(index, count, step);
    if (next == 0) return;
    index = static_cast<int16_t>(next);
    set_object_box(session, designations[next]);
}

// The position in the list of the student that a step reaches; -1 for none.
int stepped_student(const std::vector<int>& students, int current, EntryStep step) {
    const int n = static_cast<int>(students.size());
    if (n == 0) return -1;
    switch (step) {
    case EntryStep::First: return 0;
    case EntryStep::Last: return n - 1;
    case EntryStep::Previous: {
        // Previous takes the first student at or after the current one and steps one before it. A
        // current student beyond them all gives the last one. Example: students 4, 9, 15 with
        // current 9 or 10 give position 1 for 10 and 0 for 9.
        const auto at = std::find_if(students.begin(), students.end(), [&](int s) { return s >= current; });
        if (at == students.end()) return n - 1;
        return at == students.begin() ? -1 : static_cast<int>(at - students.begin()) - 1;
    }
    case EntryStep::Next: {
        // Next takes the last student at or before the current one and steps one past it. With
        // students 4, 9, 15 and current 9 it gives position 2; a current student below them all
        // gives position 0.
        const auto at = std::find_if(students.rbegin(), students.rend(), [&](int s) { return s <= current; });
        if (at == students.rend()) return 0;
        const int position = n - 1 - static_cast<int>(at - students.rbegin());
        return position == n - 1 ? -1 : position + 1;
    }
    }
    return -1;
}

void step_student(Session& session, EntryStep step) {
    Timetable& t = session.timetable;
    ViewState& view = session.view;
    const std::vector<int> students = students_to_list(t);
    const int position = stepped_student(students, view.current_student, step);
    if (position < 0) return;
    const int student = students[position];
    set_object_box(session, student_entry(t, student));
    // Students of equal class and name share their entry text: the box's
    // change handling may have taken the first of them.
    const bool other_taken = view.current_student != student;
    // current_student is set after the box, so the stepped student wins over whichever one the box
    // took. current_class follows that student's class.
    view.current_student = static_cast<int16_t>(student);
    t.current_class = static_cast<int16_t>(find_student_class(t, student));
    if (other_taken) call_hook(session.main_window.display);
}

// The week step calendar rows from the given one, when the week box would
// take it (find_calendar_row finds it); none past either end of the calendar.
std::optional<int> stepped_week(const Settings& settings, int week, int step) {
    const std::optional<int> stepped = add_weeks(settings, week, step);
    if (!stepped || find_calendar_row(settings, *stepped) == 0) return std::nullopt;
    return stepped;
}

void step_day(Session& session, EntryStep step) {
    ViewState& view = session.view;
    // Clamped to 1..7 so that a zero or oversized setting still leaves a day to land on.
    const int days = std::clamp<int>(session.settings.days_per_week, 1, 7);
    const bool weekly = session.settings.weekly_mode == 1;
    int day = view.current_day;
    int week_step = 0;
    switch (step) {
    case EntryStep::First: day = 1; break;
    case EntryStep::Previous:
        // Stepping before day 1 or past the last day wraps only in weekly mode, carrying a week
        // step. Otherwise the day stays put and the early return ends the call.
        if (day > 1) --day;
        else if (weekly) day = days, week_step = -1;
        break;
    case EntryStep::Next:
        if (day < days) ++day;
        else if (weekly) day = 1, week_step = 1;
        break;
    case EntryStep::Last: day = days; break;
    }
    if (day == view.current_day && week_step == 0) return;
    // The week is checked before anything changes, so a step past the calendar's end leaves the
    // day and the box as they were.
    if (week_step != 0 && !stepped_week(session.settings, view.current_week, week_step)) return;
    view.current_day = static_cast<int16_t>(day);
    set_object_box(session, fixed_tables().day_abbreviations[day]);
    // step_week checks the week again, sets it and shows its code.
    if (week_step != 0) step_week(session, week_step);
}

}  // namespace

void print_shown_timetable(Session& session) {
    if (session.timetable.lesson_count == 0) return;
    // The print dialog gets both box texts joined with "//".
    session.print_preselection = session.view.view_kind_text + QStringLiteral("//") + session.view.object_box_text;
    session.export_dialog.current_tab = tab_print;
    session.windows.show_print_dialog();
}

void split_view_button(Session& session) {
    // Refused before the lesson check, so the message shows even without any lessons.
    if (session.view.view_kind == view_student) {
        session.dialogs.message(QStringLiteral("Delad visning ej möjlig med elevschema."),
                                QStringLiteral("Delad visning"), MessageIcon::Exclamation);
        return;
    }
    if (session.timetable.lesson_count == 0) return;
    call_hook(session.main_window.switch_split_view);
}

void swap_active_panel(Session& session) {
    ViewState& view = session.view;
    Timetable& t = session.timetable;
    // Only split states 1 and 2 swap. From state 2 the upper selection is restored and the state
    // becomes 1; from state 1 the lower selection is restored and the state becomes 2.
    if (view.split_view_state != 1 && view.split_view_state != 2) return;
    {
        const bool to_upper = view.split_view_state == 2;
        // from is a copy, so whatever the box hooks change in view.upper or view.lower does not
        // alter the values applied after them.
        const ViewSelection from = to_upper ? view.upper : view.lower;
        t.current_class = from.class_;
        t.current_staff = from.staff;
        t.current_room = from.room;
        view.current_day = from.day;
        view.view_kind = from.view_kind;
        view.split_view_state = to_upper ? 1 : 2;
        set_view_kind_box(session, from.kind_text);
        set_object_box(session, from.object_text);
    }
    call_hook(session.main_window.drop_marked_interval);
    call_hook(session.main_window.mark_active_panel);
    rebuild_overview_list(session);
    // Only the week overview needs an explicit display here.
    if (view.week_overview_in_split_view) call_hook(session.main_window.display);
}

void go_back(Session& session) {
    const ViewState& view = session.view;
    if (view.previous_kind_text.isEmpty() && view.previous_object_text.isEmpty()) return;
    // Read before the first hook runs, so anything that hook changes in view cannot alter the
    // object text applied afterwards.
    const QString object_text = view.previous_object_text;
    call_hook(session.main_window.set_view_kind_text, view.previous_kind_text);
    set_object_box(session, object_text);
}

// Upper-cased, so a change of letter case alone is not recorded as a move. When the pair differs
// from the last seen pair, that pair becomes the previous one.
void watch_back_memory(ViewState& view) {
    const QString kind = view.view_kind_text.toUpper();
    const QString object = view.object_box_text.toUpper();
    if (kind == view.last_seen_kind_text && object == view.last_seen_object_text) return;
    view.previous_kind_text = view.last_seen_kind_text;
    view.previous_object_text = view.last_seen_object_text;
    view.last_seen_kind_text = kind;
    view.last_seen_object_text = object;
}

void step_entry(Session& session, EntryStep step) {
    Timetable& t = session.timetable;
    switch (session.view.view_kind) {
    case view_class: step_list_entry(session, t.current_class, t.class_designations, t.class_count, step); break;
    case view_staff: step_list_entry(session, t.current_staff, t.staff_signatures, t.staff_count, step); break;
    case view_room: step_list_entry(session, t.current_room, t.room_designations, t.room_count, step); break;
    case view_student: step_student(session, step); break;
    case view_cross:
        // Inside the week cross layout, and for other view kinds, the step is ignored.
        if (session.view.week_cross_layout == 0) step_day(session, step);
        break;
    default: break;
    }
}

void step_cross_list(Session& session, int step) {
    const Settings& s = session.settings;
    const Timetable& t = session.timetable;
    int16_t& position = session.view.view_list_position;
    // With configured cross timetables the position moves between 1 and count. A backward step
    // from 0 does nothing, a backward step at 1 or a forward step at count selects the same entry
    // again, and a forward step from 0 goes to 1.
    const int count = std::clamp<int>(s.cross_timetable_count, 0, max_cross_timetables);
    if (count > 0) {
        if (step < 0 && position == 0) return;
        if (step > 0 && position < count) ++position;
        if (step < 0 && position > 1) --position;
        set_view_kind_box(session, get_view_entry_name(s, s.cross_timetables[std::clamp<int>(position, 0, count)]));
        return;
    }
    auto joined = [](const auto& designations, int n) {
        QStringList names;
        for (int i = 1; i <= n && i < static_cast<int>(designations.size()); ++i) names << designations[i];
        return names.join(u' ');
    };
    // Without configured cross timetables the box gets all the class designations joined by
    // blanks. Failing classes it gets the staff signatures, then the rooms. Nothing is set when
    // all three counts are zero.
    if (t.class_count > 0)
        set_view_kind_box(session, joined(t.class_designations, t.class_count));
    else if (t.staff_count > 0)
        set_view_kind_box(session, joined(t.staff_signatures, t.staff_count));
    else if (t.room_count > 0)
        set_view_kind_box(session, joined(t.room_designations, t.room_count));
}

void step_week(Session& session, int step) {
    ViewState& view = session.view;
    // A step past the calendar leaves the week unchanged, but the hook still shows the week code.
    if (const std::optional<int> week = stepped_week(session.settings, view.current_week, step))
        view.current_week = static_cast<int16_t>(*week);
    call_hook(session.main_window.show_week_code, view.current_week);
}
