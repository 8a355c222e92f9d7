/*
 * Copies the session's Settings into the dialog model when the dialog opens, and again after OK
 * refused a value. Numbers become box texts, with 0 or less usually shown as empty, and 1-valued
 * flags become ticks. The interlock functions then set which controls are enabled. Two helpers
 * also change the settings themselves: an export folder that no longer exists is emptied, and day
 * colours are switched off when there are none. full_service_minutes and update_full_service_sum
 * are shared with OK, which checks the full-service boxes with the same parsing.
 */
#include "settings/settings_dialog_model.h"

#include "model/text_rules.h"
#include "model/time_of_day.h"
#include "session/session.h"
#include "settings/settings_list_fields.h"
#include "settings/work_group_fields.h"

#include <QDir>

namespace {

// A time box: the time when it is set, else empty.
QString time_text(int16_t slot) { return slot > 0 ? format_time_of_day(slot) : QString(); }

// A number box written with one blank before it, empty when not above 0.
QString blank_number_text(int16_t value) { return value > 0 ? u' ' + number_text(value) : QString(); }

// A maximum of 0 means no limit, so its box is left empty.
void fill_printing(const Settings& s, SettingsDialogModel& m) {
    m.timetable_heading = s.timetable_heading;
    m.class_teacher_label = s.class_teacher_label;
    m.header_font = s.header_font;
    m.box_font = s.box_font;
    m.max_characters = s.max_characters > 0 ? number_text(s.max_characters) : QString();
    m.print_file_name = s.print_file_name == 1;
    m.print_date = s.print_date == 1;
    m.box_font_bold = s.box_font_bold == 1;
    m.box_font_size = number_text(s.box_font_size);
    m.full_subject_names = s.full_subject_names == 1;
    m.replace_class_codes = s.replace_class_codes == 1;
    m.line_width = number_text(s.line_width);
    m.shade_level = number_text(s.shade_level);
    m.hyphenations = hyphenations_text(s);
}

// A time slot of 0 or less shows as an empty box.
void fill_times(const Settings& s, SettingsDialogModel& m) {
    m.day_start = time_text(s.day_start);
    m.day_end = time_text(s.day_end);
    m.lunch_start = time_text(s.lunch_start);
    m.lunch_end = time_text(s.lunch_end);
    // For example, a lunch length of 40 becomes " 40", and 0 becomes empty.
    m.lunch_length = blank_number_text(s.lunch_length);
    m.full_time_teaching = blank_number_text(s.full_time_teaching);
    // The first call still sees the previous text in the other-work box; the second call, made
    // after both boxes are filled, gives the sum shown.
    update_full_service_sum(m);
    m.full_time_other = blank_number_text(s.full_time_other);
    update_full_service_sum(m);
    m.lunch_deduction = blank_number_text(s.lunch_deduction);
    // The entered values, which OK stores, come straight from the settings, so they replace the
    // values the sum just parsed from the boxes.
    m.entered_full_time_teaching = s.full_time_teaching;
    m.entered_full_time_other = s.full_time_other;
}

void fill_weeks(const Settings& s, SettingsDialogModel& m) {
    // If either week is set, both boxes are shown; a start of 1332 with end 0 shows "1332" and
    // "0".
    const bool weeks_set = s.start_week != 0 || s.end_week != 0;
    m.start_week = weeks_set ? number_text(s.start_week) : QString();
    m.end_week = weeks_set ? number_text(s.end_week) : QString();
    m.excluded_weeks = trim_blanks(s.excluded_weeks);
}

void fill_export(const Settings& s, SettingsDialogModel& m) {
    m.link_page_font = s.link_page_font;
    m.html_font = s.html_font;
    m.upload_url = s.upload_url;
    m.show_passed_weeks = s.show_passed_weeks == 1;
    m.link_box = s.link_box != 0;
    // An empty background leaves whatever text the box already holds.
    if (!s.link_box_background.isEmpty()) m.link_box_background = s.link_box_background;
    m.upload_folder_pdf = s.upload_folder_pdf;
    m.upload_folder_html = s.upload_folder_html;
    m.upload_folder_lists = s.upload_folder_lists;
    m.link_pdf = s.link_pdf;
    m.link_html = s.link_html;
    m.link_lists = s.link_lists;
    m.upload_user = s.upload_user;
    m.upload_password = s.upload_password;
}

// Each local export folder field shows its folder, else the current folder.
// A folder that no longer exists is emptied in the settings, without a
// message; the field then shows the current folder, which OK takes over.
void fill_export_folders(Session& session, SettingsDialogModel& m) {
    const QDir current(session.working_folder);
    // Each entry refers to both the setting and the field, so the loop can write either one.
    const struct {
        QString& setting;
        QString& field;
    } folders[] = {
        {session.settings.export_folder_html, m.export_folder_html},
        {session.settings.export_folder_lists, m.export_folder_lists},
        {session.settings.export_folder_pdf, m.export_folder_pdf},
    };
    for (const auto& folder : folders) {
        folder.field = current.absolutePath();
        // A setting of two characters or fewer is left as it is, and its field shows the current
        // folder.
        if (folder.setting.size() <= 2) continue;
        // A relative setting is resolved against the working folder.
        const QString path = current.absoluteFilePath(folder.setting);
        if (QDir(path).exists())
            folder.field = QDir::cleanPath(path);
        else
            folder.setting.clear();
    }
}

// Day colours are used in printouts only while there are some.
void fill_day_colours(Settings& s, SettingsDialogModel& m) {
    m.use_day_colours = s.use_day_colours == 1;
    m.day_colours = day_colours_text(s);
    if (!s.day_colours.isEmpty()) return;
    m.use_day_colours = false;
    s.use_day_colours = 0;
}

}  // namespace

void fill_settings_dialog(Session& session, SettingsDialogModel& m) {
    Settings& s = session.settings;
    // The status word is cleared so that refusals left from an earlier OK do not carry over.
    session.status_word = 0;
    m.logo_file = s.logo_file;
    m.link_page_logo = s.link_page_logo;
    m.school_name = s.school_name;
    m.school_year = s.school_year;
    fill_printing(s, m);
    m.student_list_file = s.student_list_file;
    m.weekly_mode = s.weekly_mode == 1;
    // The weekly-mode tick must be set before this call, which reads it.
    weekly_mode_interlock(m);
    m.staff_only_mode = s.staff_only_mode != 0;
    m.sum_times = s.sum_times == 1;
    m.print_year_week = s.print_year_week == 1;
    m.shared_use_log = s.shared_use_log == 1;
    m.schoolsoft_mode = s.schoolsoft_mode == 1;
    m.weekend_days = s.days_per_week == 7;
    m.special_use = s.special_use;
    fill_times(s, m);
    m.subjects_without_collision_check = subjects_without_collision_check_text(session.timetable);
    m.cross_timetables = cross_timetables_text(s);
    fill_weeks(s, m);
    m.periods = periods_text(s);
    m.work_units = work_group_text(s.work_units, s.work_unit_count, true);
    m.work_teams = work_group_text(s.work_teams, s.work_team_count, false);
    m.special_days = special_days_text(s);
    fill_export(s, m);
    fill_export_folders(session, m);

    // The subject lists are rebuilt from the timetable's subject kinds.
    refill_subject_kind_lists(session, m);
    m.fixed_times_on = s.fixed_times_on == 1;
    fixed_times_interlock(m);
    m.no_classes = s.no_classes == 1;
    // This may tick fixed times on; the enabled state is then taken from the settings two lines
    // below.
    no_classes_interlock(m);
    session.status_word = 0;
    m.fixed_times = fixed_times_text(s);
    m.fixed_times_enabled = s.fixed_times_on != 0;
    // Work units are shown only while staff-only mode is off.
    m.work_units_visible = s.staff_only_mode == 0;
    fill_day_colours(s, m);
}

void weekly_mode_interlock(SettingsDialogModel& m) {
    // Weekly mode enables the week fields and disables the working-time controls; leaving weekly
    // mode does the reverse.
    m.weekly_fields_enabled = m.weekly_mode;
    m.working_time_enabled = !m.weekly_mode;
}

void fixed_times_interlock(SettingsDialogModel& m) { m.fixed_times_enabled = m.fixed_times_on; }

void no_classes_interlock(SettingsDialogModel& m) {
    // Ticking "no classes" also ticks fixed times on; unticking it leaves fixed times as they are.
    if (!m.no_classes) return;
    m.fixed_times_on = true;
    fixed_times_interlock(m);
}

// Hours and minutes: the number before H counts as hours and the number after it as minutes.
// "7h30" gives 7*60 + 30 = 450; a text without H, such as "450", is read as minutes.
int full_service_minutes(const QString& text) {
    const QString t = upper_case(trim_blanks(text));
    const qsizetype h = t.indexOf(u'H');
    if (h < 0) return to_int(numeric_value(t));
    return to_int(numeric_value(t) * 60 + numeric_value(QStringView(t).mid(h + 1)));
}

void update_full_service_sum(SettingsDialogModel& m) {
    m.entered_full_time_teaching = to_int16(full_service_minutes(m.full_time_teaching));
    m.entered_full_time_other = to_int16(full_service_minutes(m.full_time_other));
    // A sum of 0 or less shows nothing; otherwise the box shows the formatted time, a line break,
    // and the same sum in minutes.
    const int sum = m.entered_full_time_teaching + m.entered_full_time_other;
    m.full_service_sum =
        sum > 0 ? format_minutes(sum) + crlf + u' ' + number_text(sum) + QStringLiteral(" min") : QString();
}
