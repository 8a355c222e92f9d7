/*
 * Sets up the print/export dialog's state from the settings and the session, and holds the rules
 * of its check boxes. activate_export_dialog runs its parts in a fixed order: weekly and
 * staff-only controls, duty-time boxes, a handed-over preselection, merge options, student buttons
 * and last the table columns. Two one-shot flags in the session can stop it early. Some rules call
 * one another: set_up_table_columns can rerun the whole activation through
 * schoolsoft_preset_clicked, and the two PDF merge boxes untick each other. Each chain ends
 * because the box it changes is false by then.
 */
#include "output/export_dialog_setup.h"

#include "model/text_helpers.h"
#include "model/text_rules.h"
#include "model/week_calendar.h"
#include "output/export_selection.h"
#include "session/export_dialog_state.h"
#include "session/session.h"

#include <QStringList>
#include <utility>

std::array<QString, table_column_count> default_table_captions() {
    return {QStringLiteral("Ämne"),
            QStringLiteral("Dag"),
            QStringLiteral("Starttid"),
            QStringLiteral("Längd"),
            QStringLiteral("Personal"),
            QStringLiteral("Klasser"),
            QStringLiteral("Salar"),
            QStringLiteral("Period"),
            QStringLiteral("Delning"),
            QStringLiteral("Proc snittid klass"),
            QStringLiteral("Proc snittid personal"),
            QStringLiteral("Noter"),
            QStringLiteral("Id")};
}

namespace {

// Indexes into the caption and column arrays, matching default_table_captions: Period 7, Klasser
// 5, the two share columns 9 and 10, Id 12.
constexpr int column_period = 7;
constexpr int column_classes = 5;
constexpr int column_class_share = 9;
constexpr int column_staff_share = 10;
constexpr int column_id = 12;

// A hidden column also has its order number cleared.
void hide_column(ExportDialogState& state, int k) {
    state.column_order_edits[k].clear();
    state.columns_visible[k] = false;
}

// The designations of one list, in list order, that stand as words in the text.
QString designations_in(const QString& text, const auto& designations, int count) {
    QStringList found;
    for (int i = 1; i <= count; ++i)
        if (contains_word(text, designations[i])) found.append(designations[i]);
    return found.join(u' ');
}

void set_up_weekly_controls(ExportDialogState& state, bool weekly) {
    state.weekly_controls_visible = weekly;
    if (weekly) {
        // Weekly scheduling keeps one of the two output options chosen, per entity when neither
        // was; outside it both are cleared.
        if (!state.per_week_option && !state.per_entity_option) state.per_entity_option = true;
        state.only_active_caption = QStringLiteral("Visa bara klasser/personal/salar med verksamhet valda veckor");
    } else {
        state.per_week_option = false;
        state.per_entity_option = false;
        state.only_active_caption = QStringLiteral("Visa bara klasser/personal/salar med verksamhet");
    }
}

void set_up_staff_only_controls(ExportDialogState& state, bool staff_only) {
    state.class_controls_visible = !staff_only;
    state.students_button_visible = !staff_only;
    state.student_overview_button_visible = !staff_only;
    if (staff_only) {
        state.selection_edits[row_classes].clear();
        state.pdf_merge_per_timetable_caption = QStringLiteral("Personal");
        state.list_print_frame_caption = QStringLiteral("Skriv för varje pass ut");
        state.list_export_frame_caption = QStringLiteral("Visa för varje pass");
    } else {
        state.pdf_merge_per_timetable_caption = QStringLiteral("Klass etc");
        state.list_print_frame_caption = QStringLiteral("Skriv för varje lektion ut");
        state.list_export_frame_caption = QStringLiteral("Visa för varje lektion");
    }
}

void set_up_merge_options(ExportDialogState& state, bool weekly) {
    // Merge options 1 and 2 are offered only in weekly scheduling; if either was chosen without
    // it, the choice falls back to option 0 alone.
    if (!weekly && (state.pdf_merge_options[1] || state.pdf_merge_options[2]))
        state.pdf_merge_options = {true, false, false, false};
    state.pdf_merge_options_enabled[1] = weekly;
    state.pdf_merge_options_enabled[2] = weekly;
}

void set_up_student_buttons(Session& session) {
    ExportDialogState& state = session.export_dialog;
    // With no students the three student controls are hidden; otherwise the chosen-students label
    // shows only while some students are selected.
    if (session.timetable.student_count < 1) {
        state.students_button_visible = false;
        state.student_overview_button_visible = false;
        state.students_chosen_label_visible = false;
        return;
    }
    state.students_button_visible = true;
    state.student_overview_button_visible = true;
    state.students_chosen_label_visible = !session.selected_students.isEmpty();
}

void set_up_preset_columns(ExportDialogState& state, bool weekly) {
    // The preset order puts Id first (1), then columns 0..6 numbered 2..8, hides columns 7..11,
    // and in weekly scheduling brings Period back as 9.
    for (int k = 0; k < column_period; ++k) {
        state.column_order_edits[k] = QString::number(k + 2);
        state.columns_visible[k] = true;
    }
    state.column_order_edits[column_id] = QStringLiteral("1");
    state.columns_visible[column_id] = true;
    for (int k = column_period; k < column_id; ++k) hide_column(state, k);
    if (weekly) {
        state.column_order_edits[column_period] = QStringLiteral("9");
        state.columns_visible[column_period] = true;
    }
}

void set_up_own_columns(ExportDialogState& state, bool weekly) {
    // Own columns keep whatever order numbers they had; only their visibility is reset, with
    // Period hidden outside weekly scheduling.
    state.columns_visible.fill(true);
    if (!weekly) hide_column(state, column_period);
}

void show_duty_time_message(Session& session) {
    session.dialogs.message(QStringLiteral("Summering av tjänstgöringstid är avstängd i Planora.ini."),
                            QStringLiteral("Skriv ut"), MessageIcon::Exclamation);
}

}  // namespace

void activate_export_dialog(Session& session) {
    ExportDialogState& state = session.export_dialog;
    const Settings& s = session.settings;
    // std::exchange clears the flag and returns its old value, so only the one activation right
    // after a pick list does nothing.
    if (std::exchange(state.pick_list_returned, false)) return;
    set_up_weekly_controls(state, s.weekly_mode != 0);
    set_up_staff_only_controls(state, s.staff_only_mode != 0);
    state.rooms_row_caption = session.rooms_word;
    // With duty-time summing off, the boxes are unticked and greyed in both the print and the PDF
    // tab.
    if (s.sum_times == 0) {
        state.print_duty_times_check = false;
        state.print_duty_times_check_enabled = false;
        state.pdf_duty_times_check = false;
        state.pdf_duty_times_check_enabled = false;
    }
    if (!session.print_preselection.isEmpty()) apply_print_preselection(session);
    set_up_merge_options(state, s.weekly_mode == 1);
    // In staff-only mode the class list boxes are unticked; their enabled state follows the mode
    // on every activation.
    if (s.staff_only_mode == 1) {
        state.checks[list_print_classes_check] = false;
        state.checks[list_export_classes_check] = false;
    }
    state.checks_enabled[list_print_classes_check] = s.staff_only_mode != 1;
    state.checks_enabled[list_export_classes_check] = s.staff_only_mode != 1;
    state.list_print_rooms_caption = session.rooms_word.toLower();
    state.list_export_rooms_caption = session.rooms_word.toLower();
    set_up_student_buttons(session);
    // After a help window the flag stops the activation here, leaving the columns as they were; it
    // is cleared for the activation after.
    if (std::exchange(session.skip_print_dialog_setup, false)) return;
    set_up_table_columns(session);
}

void apply_print_preselection(Session& session) {
    ExportDialogState& state = session.export_dialog;
    clear_export_selection(session);
    const QString& handed = session.print_preselection;
    // The preselection reads "kind//object": "PERSONAL//AB" puts "AB" in the staff row. The kind
    // is normalised before it is compared, and the rooms kind is the session's rooms word
    // upper-cased.
    const qsizetype cut = handed.indexOf(QStringLiteral("//"));
    const QString kind = trim_blanks(normalize_designation(handed.left(cut)));
    const QString object = trim_blanks(handed.mid(cut + 2));
    const Timetable& t = session.timetable;
    if (kind == QLatin1String("PERSONAL")) {
        state.selection_edits[row_staff] = object;
    } else if (kind == upper_case(session.rooms_word)) {
        state.selection_edits[row_rooms] = object;
    } else if (kind == QLatin1String("KLASSER")) {
        state.selection_edits[row_classes] = object;
    } else if (kind == QLatin1String("ELEVER")) {
        const int student = session.view.current_student;
        // The students selection takes the key of the student in the current view, or becomes
        // empty when no student in range is shown.
        session.selected_students = student >= 1 && student <= t.student_count ? t.student_table[student].key : QString();
    } else {
        // A cross timetable: its view-kind text lists the designations it shows.
        state.selection_edits[row_classes] = designations_in(kind, t.class_designations, t.class_count);
        state.selection_edits[row_staff] = designations_in(kind, t.staff_signatures, t.staff_count);
        state.selection_edits[row_rooms] = designations_in(kind, t.room_designations, t.room_count);
        state.print_cross_timetables_check = true;
    }
    if (session.settings.weekly_mode == 1) {
        const QString week_box = week_box_text(session.view.current_week);
        // Only the first two and the last two characters of the current week's box text go into
        // the weeks box.
        state.weeks_edit = week_box.left(2) + week_box.right(2);
    }
    // Cleared so that the next activation does not apply it again.
    session.print_preselection.clear();
}

void set_up_table_columns(Session& session) {
    ExportDialogState& state = session.export_dialog;
    const Settings& s = session.settings;
    const bool weekly = s.weekly_mode != 0;
    state.column_labels = table_column_captions(session);
    if (state.schoolsoft_check)
        set_up_preset_columns(state, weekly);
    else
        set_up_own_columns(state, weekly);
    state.week_number_only_check_visible = weekly;
    if (!weekly) state.week_number_only_check = false;
    // These hides come after the preset or own set-up, so they override both.
    if (s.staff_only_mode == 1) {
        hide_column(state, column_classes);
        hide_column(state, column_class_share);
    }
    if (s.sum_times == 0) {
        hide_column(state, column_class_share);
        hide_column(state, column_staff_share);
    }
    state.schoolsoft_check_visible = s.schoolsoft_mode != 0;
    // In preset mode the Id column always shows and the preset box keeps its value.
    if (s.schoolsoft_mode != 0) {
        state.columns_visible[column_id] = true;
        return;
    }
    // Outside preset mode Id is hidden; a preset box still ticked is then cleared and the
    // activation rerun, which reaches this point with the box false and so goes no further.
    hide_column(state, column_id);
    // Unticking the preset runs its rule: the set-up again, without it.
    if (std::exchange(state.schoolsoft_check, false)) schoolsoft_preset_clicked(session);
}

std::array<QString, table_column_count> table_column_captions(const Session& session) {
    std::array<QString, table_column_count> captions = default_table_captions();
    if (session.export_dialog.schoolsoft_check) {
        // Eight preset names cover columns 0 to 7, Period included; columns 8 to 11 keep their
        // Swedish captions and Id becomes "externalid".
        const char* const names[] = {"subject", "day", "starttime", "length", "teacher", "group", "room", "inweek"};
        for (int k = 0; k <= column_period; ++k) captions[k] = QString::fromLatin1(names[k]);
        captions[column_id] = QStringLiteral("externalid");
    } else {
        if (session.settings.staff_only_mode != 0) captions[0] = QStringLiteral("Verksamhet");
        captions[6] = session.rooms_word;
    }
    return captions;
}

void print_duty_times_clicked(Session& session) {
    ExportDialogState& state = session.export_dialog;
    // Acts only when summing is off and the box has just been ticked: the box is unticked again
    // and the message gives the reason.
    if (session.settings.sum_times != 0 || !state.print_duty_times_check) return;
    state.print_duty_times_check = false;
    show_duty_time_message(session);
}

void pdf_duty_times_clicked(Session& session) {
    ExportDialogState& state = session.export_dialog;
    if (session.settings.sum_times != 0 || !state.pdf_duty_times_check) return;
    state.pdf_duty_times_check = false;
    show_duty_time_message(session);
}

void pdf_cross_timetables_clicked(ExportDialogState& state) {
    // Ticking cross timetables sets the merge choice back to option 0 alone; unticking changes
    // nothing.
    if (state.pdf_cross_timetables_check) state.pdf_merge_options = {true, false, false, false};
}

void list_link_page_clicked(ExportDialogState& state) {
    // The two merge boxes exclude each other: ticking one unticks the other and runs its rule,
    // which stops at once because its own box is now false.
    if (!state.list_link_page_check || !state.merge_pdf_files_check) return;
    state.merge_pdf_files_check = false;
    merge_pdf_files_clicked(state);
}

void merge_pdf_files_clicked(ExportDialogState& state) {
    // List suffixes can be set only while the PDF files are not merged.
    state.list_suffixes_enabled = !state.merge_pdf_files_check;
    if (state.merge_pdf_files_check && state.list_link_page_check) {
        state.list_link_page_check = false;
        list_link_page_clicked(state);
    }
}

bool merge_pdf_files_enabled(const ExportDialogState& state) { return !state.list_html_option; }

// Reruns the whole activation, not only the columns, so every control follows the new preset
// value.
void schoolsoft_preset_clicked(Session& session) { activate_export_dialog(session); }

bool export_dialog_help(Session& session, const QString& button) {
    struct HelpSection {
        const char* button;
        const char* from;
        const char* to;
    };
    static const HelpSection sections[] = {
        {"help_button", "8.1 Allmänt", "8.2 Utskrift"},
        {"print_help_button", "8.2 Utskrift", "8.3 Export"},
        {"pdf_help_button", "8.3 Export", "8.4 Export"},
        {"html_help_button", "8.4 Export", "8.5 Utskrift"},
        {"list_print_help_button", "8.5 Utskrift", "8.6 Export"},
        {"list_export_help_button", "8.6 Export", "8.7 Export"},
        {"table_help_button", "8.7 Export", "8.8 Översikter"},
        {"overview_help_button", "8.8 Översikter", "8.9 Google Calendar"},
        {"calendar_help_button", "8.9 Google Calendar", "8.10 Utskrift av tjänstgöringstider"},
    };
    // Each help button opens the manual from its section's heading up to the next section's
    // heading; the flag set after it makes the next activation keep the columns.
    for (const HelpSection& section : sections) {
        if (button != QLatin1String(section.button)) continue;
        session.windows.show_manual_section(QString::fromUtf8(section.from), QString::fromUtf8(section.to), 1);
        session.skip_print_dialog_setup = true;
        return true;
    }
    return false;
}

// Only sets the flag; stopping is left to the output that polls it.
void cancel_export(Session& session) { session.cancel_flag = true; }

void unload_export_dialog(Session& session) {
    // The state is replaced by a default-built one before the window is unloaded.
    session.export_dialog = ExportDialogState{};
    session.windows.unload_print_dialog();
}
