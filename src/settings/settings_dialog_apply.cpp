#include "settings/settings_dialog_model.h"

#include "model/students.h"
#include "model/text_helpers.h"
#include "model/text_rules.h"
#include "model/time_of_day.h"
#include "model/week_calendar.h"
#include "session/session.h"
#include "settings/mode_vocabulary.h"
#include "settings/settings_file.h"
#include "settings/settings_list_fields.h"
#include "settings/work_group_fields.h"

#include <QDir>
#include <algorithm>

namespace {

// Refused times are replaced by the built-in defaults (8.00-17.00, lunch 11.00-13.00).
const Settings& defaults() {
    static const Settings built_in;
    return built_in;
}
// The settings reader keeps at most this many characters, so the dialog
// keeps no more either.
constexpr int16_t max_characters_limit = 10000;

// One run of the OK procedure: the session, its settings and the controls.
struct Apply {
    Session& session;
    Settings& s;
    const SettingsDialogModel& m;

    // A refused value: its message, and the status when the row gives one.
    void refuse(const QString& text, int16_t status = 0) {
        session.dialogs.message(text, settings_message_title, MessageIcon::Exclamation);
        if (status != 0) session.status_word = status;
    }
};

// The number of a box: its numeric value as a 16-bit integer.
int16_t box_number(const QString& text) { return to_int16(numeric_value(text)); }

int16_t flag(bool ticked) { return ticked ? 1 : 0; }

// A font box: the text as typed, "Arial" when empty.
QString font_text(const QString& text) { return text.isEmpty() ? QStringLiteral("Arial") : text; }

// A folder on the site: trimmed, ending in "/" unless empty.
QString site_folder(const QString& text) {
    const QString folder = trim_blanks(text);
    return folder.isEmpty() || folder.endsWith(u'/') ? folder : folder + u'/';
}

// A logo name is empty or names a GIF, BMP or JPG file (not at its very start).
bool is_picture_name(const QString& text) {
    const QString key = trim_blanks(normalize_designation(text));
    if (key.isEmpty()) return true;
    for (const QStringView extension : {u".GIF", u".BMP", u".JPG"})
        if (key.indexOf(extension, 1) >= 1) return true;
    return false;
}

// Placed lessons and blocks on Saturday or Sunday.
int weekend_lesson_count(const Timetable& t) {
    int count = 0;
    for (int i = 1; i <= t.lesson_count; ++i)
        if (t.lesson_table[i][col_subject] != 0 && t.lesson_table[i][col_day] >= 6) ++count;
    return count;
}

void take_school(Apply& a) {
    a.session.status_word = 0;
    a.s.school_name = trim_blanks(a.m.school_name);
    const QString year = trim_blanks(a.m.school_year);
    if (year.isEmpty() || year.contains(u'/') || year.contains(u"20"))
        a.s.school_year = year;
    else
        a.refuse(QStringLiteral("Ange läsår i formen 09/10 alternativt kalenderår i formen 2009."), 1);
}

// The day starts on a whole ten minutes: an even time code is lowered by one.
void take_day(Apply& a) {
    int start = parse_time_of_day(a.session.dialogs, a.m.day_start);
    if (start % 2 == 0) --start;
    if (start < 1 || start > 260) {
        a.refuse(QStringLiteral("Felaktig starttid. Tiden satt till 8.00."), 1);
        start = defaults().day_start;
    }
    a.s.day_start = static_cast<int16_t>(start);
    int end = parse_time_of_day(a.session.dialogs, a.m.day_end);
    if (end < 25 || end > 289) {
        a.refuse(QStringLiteral("Felaktig sluttid. Tiden satt till 17.00."), 1);
        end = defaults().day_end;
    }
    a.s.day_end = static_cast<int16_t>(end);
    if (a.s.day_end - a.s.day_start < 24) {
        a.refuse(QStringLiteral("Oanvändbara tidsangivelser. Tiderna satta till 8.00 respektive 17.00."), 1);
        a.s.day_start = defaults().day_start;
        a.s.day_end = defaults().day_end;
    }
}

// The lunch window lies inside the day and lasts at most four hours.
void take_lunch_window(Apply& a) {
    const int start = parse_time_of_day(a.session.dialogs, a.m.lunch_start);
    const int end = parse_time_of_day(a.session.dialogs, a.m.lunch_end);
    const Settings& s = a.s;
    const bool refused = end - start > 48 || start < s.day_start || start > s.day_end || end < s.day_start ||
                         end > s.day_end || start > end;
    if (!refused) {
        a.s.lunch_start = static_cast<int16_t>(start);
        a.s.lunch_end = static_cast<int16_t>(end);
        return;
    }
    // The built-in window, cut to a day that does not hold it, and the
    // message says the times it sets.
    set_default_lunch_within_day(a.s);
    a.refuse(QStringLiteral("Felaktiga lunchtider. Tiderna satta till ") + format_time_of_day(a.s.lunch_start) + u'-' +
                 format_time_of_day(a.s.lunch_end) + u'.',
             1);
}

// Whole five minutes, at most four hours.
void take_lunch_length(Apply& a) {
    const int16_t minutes = to_int16(round_half_even(box_number(a.m.lunch_length) / 5.0) * 5);
    const bool refused = minutes < 0 || minutes > 240;
    if (refused) a.refuse(QStringLiteral("Felaktig lunchlängd. Längden satt till 40 min."), 1);
    a.s.lunch_length = refused ? int16_t{40} : minutes;
}

// Saturday and Sunday are taken away only while no lesson stands on them,
// since such lessons would be neither shown nor checked any longer.
void take_switches_and_days(Apply& a) {
    a.s.shared_use_log = flag(a.m.shared_use_log);
    a.s.schoolsoft_mode = flag(a.m.schoolsoft_mode);
    const int on_weekend = a.m.weekend_days ? 0 : weekend_lesson_count(a.session.timetable);
    if (a.m.weekend_days) {
        a.s.days_per_week = 7;
    } else if (a.s.days_per_week == 7 && on_weekend > 0) {
        QString items = a.session.items_word;
        if (!items.isEmpty()) items[0] = items[0].toUpper();
        a.refuse(QStringLiteral("%1 lagda på lördag eller söndag: %2. Flytta dem till en vardag innan du "
                                "avmarkerar Även lör, sön.")
                     .arg(items)
                     .arg(on_weekend),
                 1);
    } else {
        a.s.days_per_week = 5;
    }
}

void take_service(Apply& a) {
    // A full service is 0 to the 168 hours of a week; another is refused and
    // the service before kept.
    constexpr int week_minutes = 168 * 60;
    const auto in_week = [](const QString& box) {
        const int minutes = full_service_minutes(box);
        return minutes >= 0 && minutes <= week_minutes;
    };
    if (in_week(a.m.full_time_teaching) && in_week(a.m.full_time_other)) {
        a.s.full_time_teaching = a.m.entered_full_time_teaching;
        a.s.full_time_other = a.m.entered_full_time_other;
    } else {
        a.refuse(QStringLiteral("Felaktig angivelse av full tjänst. Ange 0 till 168 timmar."), 1);
    }
    const int16_t deduction = box_number(a.m.lunch_deduction);
    const bool refused = deduction < 0 || deduction > 120;
    if (refused) a.refuse(QStringLiteral("Felaktig angivelse av lunchavdrag. Längden satt till noll."), 1);
    a.s.lunch_deduction = refused ? int16_t{0} : deduction;
}

void take_subjects_without_collision_check(Apply& a) {
    parse_subjects_without_collision_check(a.session, a.m.subjects_without_collision_check);
    rebuild_subject_list_text(a.session.timetable, a.session.modified);
}

void take_student_list(Apply& a) {
    a.s.student_list_file = trim_blanks(a.m.student_list_file);
    read_student_list(a.session.timetable, a.session.settings, a.session.dialogs, a.session.windows, a.session.clock,
                      a.session.clipboard, a.session.config_folder);
}

// Staff-only mode keeps its kind (1, or 9 with direct shifts) while ticked.
void take_modes(Apply& a) {
    a.s.weekly_mode = flag(a.m.weekly_mode);
    a.s.staff_only_mode = !a.m.staff_only_mode       ? int16_t{0}
                          : a.s.staff_only_mode != 0 ? a.s.staff_only_mode
                                                     : int16_t{1};
    a.s.sum_times = flag(a.m.sum_times);
    a.s.print_year_week = flag(a.m.print_year_week);
    apply_weekly_mode_controls(a.session);
    apply_mode_vocabulary(a.session);
}

// The scheduling period and the excluded weeks.
void take_weeks(Apply& a) {
    const bool start_typed = !trim_blanks(a.m.start_week).isEmpty();
    const bool end_typed = !trim_blanks(a.m.end_week).isEmpty();
    const int16_t previous_start = a.s.start_week;
    const int16_t previous_end = a.s.end_week;
    // Weeks are looked up from the school year taken, as when the settings are read again.
    if (a.s.weekly_mode == 1) a.s.calendar_start_row = calendar_start_row_for(a.s.school_year);
    a.s.start_week = box_number(a.m.start_week);
    if (start_typed && find_calendar_row(a.s, a.s.start_week) == 0) {
        a.refuse(QStringLiteral("Ange giltig startvecka i formen 1332."), 1);
        a.s.start_week = 0;
    }
    a.s.end_week = box_number(a.m.end_week);
    if ((start_typed || end_typed) && find_calendar_row(a.s, a.s.end_week) == 0) {
        a.refuse(QStringLiteral("Ange giltig slutvecka i formen 1424."), 1);
        a.s.end_week = 0;
    }
    // A period that ends before it starts holds no week: every week text
    // would be refused. The weeks before are kept.
    const int start_row = find_calendar_row(a.s, a.s.start_week);
    const int end_row = find_calendar_row(a.s, a.s.end_week);
    if (start_row != 0 && end_row != 0 && start_row > end_row) {
        a.refuse(QStringLiteral("Slutveckan ligger före startveckan. Ange en slutvecka efter startveckan."), 1);
        a.s.start_week = previous_start;
        a.s.end_week = previous_end;
    }
    const QString excluded = replace_commas(a.m.excluded_weeks);
    if (excluded.contains(u'-'))
        a.refuse(QStringLiteral("Ange varje enskild vecka för Ej veckorna."), 1);
    else
        a.s.excluded_weeks = excluded;
}

void take_periods(Apply& a) { parse_periods(a.session, a.m.periods); }

void take_special_days(Apply& a) { parse_special_days(a.session, a.m.special_days); }

// The work teams are read only when the work units were taken.
void take_work_groups(Apply& a) {
    if (parse_work_units(a.session, a.m.work_units)) parse_work_teams(a.session, a.m.work_teams);
}

void take_logo(Apply& a) {
    if (is_picture_name(a.m.logo_file)) {
        a.s.logo_file = a.m.logo_file;
        return;
    }
    a.refuse(QStringLiteral("Filnamn på logo: bara GIF, BMP, och JPG-filer kan användas."));
    a.s.logo_file.clear();
}

void take_headings_and_fonts(Apply& a) {
    // Stored as the settings file gives them back.
    a.s.timetable_heading = settings_text_as_read(a.m.timetable_heading);
    a.s.class_teacher_label = settings_text_as_read(a.m.class_teacher_label);
    a.s.header_font = font_text(a.m.header_font);
    a.s.box_font = font_text(a.m.box_font);
    a.s.box_font_bold = flag(a.m.box_font_bold);
    const int16_t size = box_number(a.m.box_font_size);
    a.s.box_font_size = size >= 6 && size <= 14 ? size : int16_t{10};
    a.s.full_subject_names = flag(a.m.full_subject_names);
    a.s.replace_class_codes = flag(a.m.replace_class_codes);
}

// Line width and shade level are replaced with a message but keep no status.
void take_drawing(Apply& a) {
    const int16_t width = box_number(a.m.line_width);
    const bool width_refused = width < 1 || width > 20;
    if (width_refused) a.refuse(QStringLiteral("Felaktig linjebredd. Bredden satt till 4."));
    a.s.line_width = width_refused ? int16_t{4} : width;
    const int16_t shade = box_number(a.m.shade_level);
    const bool shade_refused = shade < 100 || shade > 255;
    if (shade_refused) a.refuse(QStringLiteral("Felaktig toningsgrad. Toningsgraden satt till 230."));
    a.s.shade_level = shade_refused ? int16_t{230} : shade;
    a.s.print_date = flag(a.m.print_date);
    a.s.print_file_name = flag(a.m.print_file_name);
    // Below 5 there is no limit.
    const int16_t characters = box_number(a.m.max_characters);
    a.s.max_characters = characters < 5 ? int16_t{0} : std::min(characters, max_characters_limit);
}

void take_hyphenations(Apply& a) { parse_hyphenations(a.session, a.m.hyphenations); }

void take_link_page(Apply& a) {
    if (is_picture_name(a.m.link_page_logo)) {
        a.s.link_page_logo = a.m.link_page_logo;
    } else {
        a.refuse(QStringLiteral("Bara GIF, BMP, och JPG-filer kan användas (ej GIF vid PDF-export)."));
        a.s.link_page_logo.clear();
    }
    a.s.link_page_font = font_text(a.m.link_page_font);
    a.s.html_font = font_text(a.m.html_font);
    a.s.upload_user = trim_blanks(a.m.upload_user);
    a.s.upload_password = trim_blanks(a.m.upload_password);
    a.s.show_passed_weeks = flag(a.m.show_passed_weeks);
    a.s.link_box = a.m.link_box ? int16_t{-1} : int16_t{0};
}

// Six hexadecimal digits, written with or without "&H"; a shorter value is
// padded with zeros on the left, a longer one keeps its last six characters.
void take_link_box_background(Apply& a) {
    QString colour = upper_case(trim_blanks(a.m.link_box_background));
    if (colour.startsWith(u'&')) colour.remove(0, 1);
    if (colour.startsWith(u'H')) colour.remove(0, 1);
    a.s.link_box_background = colour.isEmpty() ? QString() : (QStringLiteral("000000") + colour).right(6);
}

// Every export folder becomes what its field shows.
void take_export_folders(Apply& a) {
    a.s.export_folder_html = a.m.export_folder_html;
    a.s.export_folder_lists = a.m.export_folder_lists;
    a.s.export_folder_pdf = a.m.export_folder_pdf;
}

void take_site(Apply& a) {
    a.s.upload_url = trim_blanks(a.m.upload_url);
    a.s.upload_folder_html = site_folder(a.m.upload_folder_html);
    a.s.upload_folder_lists = site_folder(a.m.upload_folder_lists);
    a.s.upload_folder_pdf = site_folder(a.m.upload_folder_pdf);
    a.s.link_html = trim_blanks(a.m.link_html);
    a.s.link_lists = trim_blanks(a.m.link_lists);
    a.s.link_pdf = trim_blanks(a.m.link_pdf);
}

void take_cross_timetables(Apply& a) { parse_cross_timetables(a.session, a.m.cross_timetables); }

void take_fixed_time_switches(Apply& a) {
    a.s.fixed_times_on = flag(a.m.fixed_times_on);
    if (a.s.fixed_times_on == 0) call_hook(a.session.main_window.hide_fixed_time_lines);
    a.s.no_classes = flag(a.m.no_classes);
}

// The fixed times; switched on without any interval taken, they are
// switched off again, and so is "Inga klasser".
void take_fixed_times(Apply& a) {
    parse_fixed_times(a.session, a.m.fixed_times);
    if (a.s.fixed_times_on != 1 || a.s.fixed_time_count > 0) return;
    a.session.dialogs.message(QStringLiteral("Inga fasta tider är angivna."), QStringLiteral("Ange fasta tider"),
                              MessageIcon::Exclamation);
    a.s.fixed_times_on = 0;
    a.s.no_classes = 0;
}

void take_special(Apply& a) {
    a.s.special_use = upper_case(trim_blanks(a.m.special_use));
    a.s.use_day_colours = flag(a.m.use_day_colours);
    parse_day_colours(a.session, a.m.day_colours);
}

// The main window follows the new settings.
void show_in_main_window(Apply& a) {
    fill_view_list(a.session);
    call_hook(a.session.main_window.show_staff_day_sums_menu, a.s.special_use == QStringLiteral("DROMKVIST LÄRUM"));
}

using Step = void (*)(Apply&);

// The OK procedure's steps, in order; each takes its controls over, so that a
// later step sees what an earlier one set.
constexpr Step steps[] = {
    take_school,                            // 1-3
    take_day,                               // 4-6
    take_lunch_window,                      // 7
    take_lunch_length,                      // 8
    take_switches_and_days,                 // 9
    take_service,                           // 10-11
    take_subjects_without_collision_check,  // 12
    take_student_list,                      // 13
    take_modes,                             // 14
    take_weeks,                             // 15-17
    take_periods,                           // 18
    take_special_days,                      // 19
    take_work_groups,                       // 20
    take_logo,                              // 21
    take_headings_and_fonts,                // 22-25
    take_drawing,                           // 26-29
    take_hyphenations,                      // 30
    take_link_page,                         // 31-34
    take_link_box_background,               // 35
    take_export_folders,                    // 36
    take_site,                              // 37-38
    take_cross_timetables,                  // 39
    take_fixed_time_switches,               // 40-41
    take_fixed_times,                       // 42
    take_special,                           // 43-44
    show_in_main_window,                    // 45-46
};

}  // namespace

SettingsDialogOutcome apply_settings_dialog(Session& session, SettingsDialogModel& model) {
    // The settings are saved with the timetable: a change of what its
    // settings file would hold is one of the timetable's, which quitting or
    // opening another offers to save.
    const bool something_to_save = session.timetable.holds_something_to_save();
    const QStringList before =
        something_to_save ? settings_file_lines(session, SettingsFileKind::Timetable) : QStringList();
    Apply apply{session, session.settings, model};
    for (const Step step : steps) step(apply);
    keep_current_week_within_search(session);
    if (something_to_save && settings_file_lines(session, SettingsFileKind::Timetable) != before)
        session.modified = true;
    return settings_dialog_outcome(session, model);
}

SettingsDialogOutcome settings_dialog_outcome(Session& session, SettingsDialogModel& model) {
    SettingsDialogOutcome outcome = SettingsDialogOutcome::kept;
    if (model.save_to_global_file == 0 && session.status_word == 0) outcome = SettingsDialogOutcome::unload;
    model.save_to_global_file = 0;
    if (session.status_word >= 1 && session.status_word <= 3) {
        fill_settings_dialog(session, model);
        outcome = SettingsDialogOutcome::refilled;
    }
    session.status_word = 0;
    // The option panel keeps alt_options up to date itself; it is shown again
    // so that its staff-lunch option follows the new lunch length.
    if (session.view.option_panel == 1) call_hook(session.overview.show_list_options);
    return outcome;
}

void save_settings_to_global_file(Session& session, SettingsDialogModel& model) {
    model.save_to_global_file = 1;
    apply_settings_dialog(session, model);
    const QString path = global_settings_path(session);
    const SettingsWriteResult written = write_settings_file(session, path, SettingsFileKind::Global);
    session.view.view_list_position = 0;
    const Timetable& t = session.timetable;
    if (!written.ok || (t.lesson_count <= 0 && t.staff_count <= 0)) return;
    session.dialogs.message(QStringLiteral("Spara även schemat för att inställningarna ska vara aktiva.\r\n"
                                           "Den ini-fil som sparas med schemat gäller alltid över\r\n"
                                           "inställningarna i filen planora.ini."),
                            settings_message_title, MessageIcon::Information);
}

namespace {

struct HelpSection {
    const char16_t* from;
    const char16_t* to;
};

const HelpSection tab_help[settings_tab_count] = {
    {u"Läsår anges i formen", u"Arbetsenheter, arbetslag"},
    {u"Med en arbetsenhet menas här", u"Tjänstgöring"},
    {u"Om du i tjänstefördelningen vill lägga in", u"Veckovis schemaläggning"},
    {u"Kryssa rutan Veckovis schemaläggning", u"Tvärscheman"},
    {u"I stället för visning av veckoscheman för klass", u"Utskrifter"},
    {u"Filnamn på logo: Filnamn", u"Export"},
    {u"Scheman kan exporteras som PDF-", u"Exportmappar"},
    {u"För export av scheman eller schemalistor som", u"Fasta tider"},
    {u"Se 9.4.", u"Special"},
    {u"Rutan Speciell användning används", u"Spara i Planora.ini"},
};

}  // namespace

void show_settings_help(Session& session) {
    session.windows.show_manual_section(QStringLiteral("Ytterligare en lista är Planora.ini"),
                                        QStringLiteral("2.9 Egna"), 1);
}

void show_settings_tab_help(Session& session, int tab) {
    if (tab < 0 || tab >= settings_tab_count) return;
    session.windows.show_manual_section(QString::fromUtf16(tab_help[tab].from), QString::fromUtf16(tab_help[tab].to),
                                        1);
}
