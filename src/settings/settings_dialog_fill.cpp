#include "settings/settings_dialog_model.h"

#include "model/text_rules.h"
#include "model/time_of_day.h"
#include "session/session.h"
#include "settings/settings_list_fields.h"
#include "settings/work_group_fields.h"

#include <QDir>

namespace {

const QString crlf = QStringLiteral("\r\n");

// A time box: the time when it is set, else empty.
QString time_text(int16_t slot) { return slot > 0 ? format_time_of_day(slot) : QString(); }

// A number box written with one blank before it, empty when not above 0.
QString blank_number_text(int16_t value) { return value > 0 ? u' ' + number_text(value) : QString(); }

void fill_printing(const Settings& s, SettingsDialogModel& m) {
    m.Text40 = s.timetable_heading;
    m.Text5 = s.class_teacher_label;
    m.Text6 = s.header_font;
    m.Text7 = s.box_font;
    m.Text37 = s.max_characters > 0 ? number_text(s.max_characters) : QString();
    m.Check12 = s.print_file_name == 1;
    m.Check1 = s.print_date == 1;
    m.Check2 = s.box_font_bold == 1;
    m.Text42 = number_text(s.box_font_size);
    m.Check8 = s.full_subject_names == 1;
    m.Check14 = s.replace_class_codes == 1;
    m.Text8 = number_text(s.line_width);
    m.Text9 = number_text(s.shade_level);
    m.Text38 = hyphenations_text(s);
}

void fill_times(const Settings& s, SettingsDialogModel& m) {
    m.Text1 = time_text(s.day_start);
    m.Text4 = time_text(s.day_end);
    m.Text16 = time_text(s.lunch_start);
    m.Text17 = time_text(s.lunch_end);
    m.Text18 = blank_number_text(s.lunch_length);
    m.Text19 = blank_number_text(s.full_time_teaching);
    update_full_service_sum(m);
    m.Text20 = blank_number_text(s.full_time_other);
    update_full_service_sum(m);
    m.Text33 = blank_number_text(s.lunch_deduction);
    m.entered_full_time_teaching = s.full_time_teaching;
    m.entered_full_time_other = s.full_time_other;
}

void fill_weeks(const Settings& s, SettingsDialogModel& m) {
    const bool weeks_set = s.start_week != 0 || s.end_week != 0;
    m.Text34 = weeks_set ? number_text(s.start_week) : QString();
    m.Text35 = weeks_set ? number_text(s.end_week) : QString();
    m.Text36 = trim_blanks(s.excluded_weeks);
}

void fill_export(const Settings& s, SettingsDialogModel& m) {
    m.Text11 = s.link_page_font;
    m.Text13 = s.html_font;
    m.Text27 = s.upload_url;
    m.Check5 = s.show_passed_weeks == 1;
    m.Option5 = s.link_box != 0;
    if (!s.link_box_background.isEmpty()) m.Text41 = s.link_box_background;
    m.Text26 = s.upload_folder_pdf;
    m.Text25 = s.upload_folder_html;
    m.Text28 = s.upload_folder_lists;
    m.Text29 = s.link_pdf;
    m.Text30 = s.link_html;
    m.Text22 = s.link_lists;
    m.Text23 = s.upload_user;
    m.Text24 = s.upload_password;
}

// Each local export folder field shows its folder, else the current folder.
// A folder that no longer exists is emptied in the settings, without a
// message; the field then shows the current folder, which OK takes over.
void fill_export_folders(Session& session, SettingsDialogModel& m) {
    const QDir current(session.working_folder);
    const struct {
        QString& setting;
        QString& field;
    } folders[] = {
        {session.settings.export_folder_html, m.Dir2},
        {session.settings.export_folder_lists, m.Dir3},
        {session.settings.export_folder_pdf, m.Dir1},
    };
    for (const auto& folder : folders) {
        folder.field = current.absolutePath();
        if (folder.setting.size() <= 2) continue;
        const QString path = current.absoluteFilePath(folder.setting);
        if (QDir(path).exists())
            folder.field = QDir::cleanPath(path);
        else
            folder.setting.clear();
    }
}

// Day colours are used in printouts only while there are some.
void fill_day_colours(Settings& s, SettingsDialogModel& m) {
    m.Check15 = s.use_day_colours == 1;
    m.Text45 = day_colours_text(s);
    if (!s.day_colours.isEmpty()) return;
    m.Check15 = false;
    s.use_day_colours = 0;
}

}  // namespace

void fill_settings_dialog(Session& session, SettingsDialogModel& m) {
    Settings& s = session.settings;
    session.status_word = 0;
    m.Text2 = s.logo_file;
    m.Text12 = s.link_page_logo;
    m.Text46 = s.school_name;
    m.Text3 = s.school_year;
    fill_printing(s, m);
    m.Text39 = s.student_list_file;
    m.Check3 = s.weekly_mode == 1;
    weekly_mode_interlock(m);
    m.Check6 = s.staff_only_mode != 0;
    m.Check4 = s.sum_times == 1;
    m.Check16 = s.print_year_week == 1;
    m.Check10 = s.shared_use_log == 1;
    m.Check7 = s.schoolsoft_mode == 1;
    m.Check11 = s.days_per_week == 7;
    m.Text44 = s.special_use;
    fill_times(s, m);
    m.Text31 = subjects_without_collision_check_text(session.timetable);
    m.Text10 = cross_timetables_text(s);
    fill_weeks(s, m);
    m.Text14 = periods_text(s);
    m.Text15 = work_group_text(s.work_units, s.work_unit_count, true);
    m.Text32 = work_group_text(s.work_teams, s.work_team_count, false);
    m.Text21 = special_days_text(s);
    fill_export(s, m);
    fill_export_folders(session, m);

    refill_subject_kind_lists(session, m);
    m.Check9 = s.fixed_times_on == 1;
    fixed_times_interlock(m);
    m.Check13 = s.no_classes == 1;
    no_classes_interlock(m);
    session.status_word = 0;
    m.Text43 = fixed_times_text(s);
    m.Text43_enabled = s.fixed_times_on != 0;
    m.work_units_visible = s.staff_only_mode == 0;
    fill_day_colours(s, m);
}

void weekly_mode_interlock(SettingsDialogModel& m) {
    m.weekly_fields_enabled = m.Check3;
    m.working_time_enabled = !m.Check3;
}

void fixed_times_interlock(SettingsDialogModel& m) { m.Text43_enabled = m.Check9; }

void no_classes_interlock(SettingsDialogModel& m) {
    if (!m.Check13) return;
    m.Check9 = true;
    fixed_times_interlock(m);
}

namespace {

// Minutes of a full-service box: "16H30" is 990, a plain number its value.
int full_service_minutes(const QString& text) {
    const QString t = upper_case(trim_blanks(text));
    const qsizetype h = t.indexOf(u'H');
    if (h < 0) return to_int16(numeric_value(t));
    return to_int16(numeric_value(t) * 60 + numeric_value(QStringView(t).mid(h + 1)));
}

}  // namespace

void update_full_service_sum(SettingsDialogModel& m) {
    m.entered_full_time_teaching = static_cast<int16_t>(full_service_minutes(m.Text19));
    m.entered_full_time_other = static_cast<int16_t>(full_service_minutes(m.Text20));
    const int sum = m.entered_full_time_teaching + m.entered_full_time_other;
    m.Label23 = sum > 0 ? format_minutes(sum) + crlf + u' ' + number_text(sum) + QStringLiteral(" min") : QString();
}
