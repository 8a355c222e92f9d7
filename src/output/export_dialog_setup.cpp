#include "output/export_dialog_setup.h"

#include "model/text_helpers.h"
#include "model/text_rules.h"
#include "model/week_calendar.h"
#include "session/export_dialog_state.h"
#include "output/export_selection.h"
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

constexpr int column_period = 7;
constexpr int column_classes = 5;
constexpr int column_class_share = 9;
constexpr int column_staff_share = 10;
constexpr int column_id = 12;

void hide_column(ExportDialogState& state, int k) {
    state.Text9[k].clear();
    state.Text9_visible[k] = false;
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
        if (!state.Option11 && !state.Option12) state.Option12 = true;
        state.Check24_caption = QStringLiteral("Visa bara klasser/personal/salar med verksamhet valda veckor");
    } else {
        state.Option11 = false;
        state.Option12 = false;
        state.Check24_caption = QStringLiteral("Visa bara klasser/personal/salar med verksamhet");
    }
}

void set_up_staff_only_controls(ExportDialogState& state, bool staff_only) {
    state.class_controls_visible = !staff_only;
    state.Command27_visible = !staff_only;
    state.Command28_visible = !staff_only;
    if (staff_only) {
        state.Text1[row_classes].clear();
        state.Option7_1_caption = QStringLiteral("Personal");
        state.Frame2_caption = QStringLiteral("Skriv för varje pass ut");
        state.Frame3_caption = QStringLiteral("Visa för varje pass");
    } else {
        state.Option7_1_caption = QStringLiteral("Klass etc");
        state.Frame2_caption = QStringLiteral("Skriv för varje lektion ut");
        state.Frame3_caption = QStringLiteral("Visa för varje lektion");
    }
}

void set_up_merge_options(ExportDialogState& state, bool weekly) {
    if (!weekly && (state.Option7[1] || state.Option7[2])) state.Option7 = {true, false, false, false};
    state.Option7_enabled[1] = weekly;
    state.Option7_enabled[2] = weekly;
}

void set_up_student_buttons(Session& session) {
    ExportDialogState& state = session.export_dialog;
    if (session.timetable.student_count < 1) {
        state.Command27_visible = false;
        state.Command28_visible = false;
        state.Label20_visible = false;
        return;
    }
    state.Command27_visible = true;
    state.Command28_visible = true;
    state.Label20_visible = !session.selected_students.isEmpty();
}

void set_up_preset_columns(ExportDialogState& state, bool weekly) {
    const char* const names[] = {"subject", "day", "starttime", "length", "teacher", "group", "room", "inweek"};
    for (int k = 0; k <= column_period; ++k) state.Label16[k] = QString::fromLatin1(names[k]);
    state.Label16[column_id] = QStringLiteral("externalid");
    for (int k = 0; k < column_period; ++k) {
        state.Text9[k] = QString::number(k + 2);
        state.Text9_visible[k] = true;
    }
    state.Text9[column_id] = QStringLiteral("1");
    state.Text9_visible[column_id] = true;
    for (int k = column_period; k < column_id; ++k) hide_column(state, k);
    if (weekly) {
        state.Text9[column_period] = QStringLiteral("9");
        state.Text9_visible[column_period] = true;
    }
}

void set_up_own_columns(ExportDialogState& state, const Session& session, bool weekly) {
    state.Label16[0] = session.settings.staff_only_mode != 0 ? QStringLiteral("Verksamhet") : QStringLiteral("Ämne");
    const std::array<QString, table_column_count> captions = default_table_captions();
    for (int k = 1; k <= column_period; ++k) state.Label16[k] = captions[k];
    state.Label16[6] = session.rooms_word;
    state.Label16[column_id] = captions[column_id];
    state.Text9_visible.fill(true);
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
    if (std::exchange(state.pick_list_returned, false)) return;
    set_up_weekly_controls(state, s.weekly_mode != 0);
    set_up_staff_only_controls(state, s.staff_only_mode != 0);
    state.Label1_3_caption = session.rooms_word;
    if (s.sum_times == 0) {
        state.Check4 = false;
        state.Check4_enabled = false;
        state.Check7 = false;
        state.Check7_enabled = false;
    }
    if (!session.print_preselection.isEmpty()) apply_print_preselection(session);
    set_up_merge_options(state, s.weekly_mode == 1);
    if (s.staff_only_mode == 1) {
        state.Check1[6] = false;
        state.Check1[11] = false;
    }
    state.Check1_enabled[6] = s.staff_only_mode != 1;
    state.Check1_enabled[11] = s.staff_only_mode != 1;
    state.Check1_5_caption = session.rooms_word.toLower();
    state.Check1_9_caption = session.rooms_word.toLower();
    set_up_student_buttons(session);
    if (std::exchange(session.skip_print_dialog_setup, false)) return;
    set_up_table_columns(session);
}

void apply_print_preselection(Session& session) {
    ExportDialogState& state = session.export_dialog;
    clear_export_selection(session);
    const QString& handed = session.print_preselection;
    const qsizetype cut = handed.indexOf(QStringLiteral("//"));
    const QString kind = trim_blanks(normalize_designation(handed.left(cut)));
    const QString object = trim_blanks(handed.mid(cut + 2));
    const Timetable& t = session.timetable;
    if (kind == QLatin1String("PERSONAL")) {
        state.Text1[row_staff] = object;
    } else if (kind == upper_case(session.rooms_word)) {
        state.Text1[row_rooms] = object;
    } else if (kind == QLatin1String("KLASSER")) {
        state.Text1[row_classes] = object;
    } else if (kind == QLatin1String("ELEVER")) {
        const int student = session.view.current_student;
        session.selected_students = student >= 1 && student <= t.student_count ? t.student_table[student].key : QString();
    } else {
        // A cross timetable: its view-kind text lists the designations it shows.
        state.Text1[row_classes] = designations_in(kind, t.class_designations, t.class_count);
        state.Text1[row_staff] = designations_in(kind, t.staff_signatures, t.staff_count);
        state.Text1[row_rooms] = designations_in(kind, t.room_designations, t.room_count);
        state.Check2 = true;
    }
    if (session.settings.weekly_mode == 1) {
        const QString week_box = week_box_text(session.view.current_week);
        state.Text2 = week_box.left(2) + week_box.right(2);
    }
    session.print_preselection.clear();
}

void set_up_table_columns(Session& session) {
    ExportDialogState& state = session.export_dialog;
    const Settings& s = session.settings;
    const bool weekly = s.weekly_mode != 0;
    if (state.Check22)
        set_up_preset_columns(state, weekly);
    else
        set_up_own_columns(state, session, weekly);
    state.Check23_visible = weekly;
    if (!weekly) state.Check23 = false;
    if (s.staff_only_mode == 1) {
        hide_column(state, column_classes);
        hide_column(state, column_class_share);
    }
    if (s.sum_times == 0) {
        hide_column(state, column_class_share);
        hide_column(state, column_staff_share);
    }
    state.Check22_visible = s.schoolsoft_mode != 0;
    if (s.schoolsoft_mode != 0) {
        state.Text9_visible[column_id] = true;
        return;
    }
    hide_column(state, column_id);
    // Unticking the preset runs its rule: the set-up again, without it.
    if (std::exchange(state.Check22, false)) Check22_click(session);
}

void Check4_click(Session& session) {
    ExportDialogState& state = session.export_dialog;
    if (session.settings.sum_times != 0 || !state.Check4) return;
    state.Check4 = false;
    show_duty_time_message(session);
}

void Check7_click(Session& session) {
    ExportDialogState& state = session.export_dialog;
    if (session.settings.sum_times != 0 || !state.Check7) return;
    state.Check7 = false;
    show_duty_time_message(session);
}

void Check8_click(ExportDialogState& state) {
    if (state.Check8) state.Option7 = {true, false, false, false};
}

void Check13_click(ExportDialogState& state) {
    if (!state.Check13 || !state.Check14) return;
    state.Check14 = false;
    Check14_click(state);
}

void Check14_click(ExportDialogState& state) {
    state.list_suffixes_enabled = !state.Check14;
    if (state.Check14 && state.Check13) {
        state.Check13 = false;
        Check13_click(state);
    }
}

bool merge_pdf_files_enabled(const ExportDialogState& state) { return !state.Option5; }

void Check22_click(Session& session) { activate_export_dialog(session); }

bool export_dialog_help(Session& session, const QString& button) {
    struct HelpSection {
        const char* button;
        const char* from;
        const char* to;
    };
    static const HelpSection sections[] = {
        {"Command3", "8.1 Allmänt", "8.2 Utskrift"},    {"Command9", "8.2 Utskrift", "8.3 Export"},
        {"Command14", "8.3 Export", "8.4 Export"},      {"Command10", "8.4 Export", "8.5 Utskrift"},
        {"Command11", "8.5 Utskrift", "8.6 Export"},    {"Command12", "8.6 Export", "8.7 Export"},
        {"Command21", "8.7 Export", "8.8 Översikter"}, {"Command30", "8.8 Översikter", "8.9 Google Calendar"},
        {"Command38", "8.9 Google Calendar", "8.10 Utskrift av tjänstgöringstider"},
    };
    for (const HelpSection& section : sections) {
        if (button != QLatin1String(section.button)) continue;
        session.windows.show_manual_section(QString::fromUtf8(section.from), QString::fromUtf8(section.to), 1);
        session.skip_print_dialog_setup = true;
        return true;
    }
    return false;
}

void cancel_export(Session& session) { session.cancel_flag = true; }

void unload_export_dialog(Session& session) {
    session.export_dialog = ExportDialogState{};
    session.windows.unload_print_dialog();
}
