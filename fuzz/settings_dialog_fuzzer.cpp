// The settings dialog: the input is what a user types and ticks in it on the
// example school, then "Spara i planora.ini". The first line gives the ticks
// ('1' ticked, '0' not, anything else as it was), each further line the text
// of one box in the order of the table below ("=" leaves the box as it was;
// "\n" in a line is a line break of a multi-line box). Whatever the dialog
// refused and replaced, the settings it leaves save, as the global file and
// as the timetable's own, into files that read again without a message.
#include "fuzz_support.h"

#include "settings/settings_dialog_model.h"
#include "settings/settings_file.h"

#include <QFileInfo>
#include <array>

namespace {

using Model = SettingsDialogModel;

constexpr std::array ticks = {
    &Model::shared_use_log,    &Model::schoolsoft_mode, &Model::weekend_days,       &Model::weekly_mode,
    &Model::staff_only_mode,   &Model::sum_times,       &Model::print_year_week,    &Model::print_file_name,
    &Model::print_date,        &Model::box_font_bold,   &Model::full_subject_names, &Model::replace_class_codes,
    &Model::show_passed_weeks, &Model::link_box,        &Model::fixed_times_on,     &Model::no_classes,
    &Model::use_day_colours,
};

// The student list's box is left out: a file that it names and that does
// not exist is told at every reading, as it should be.
constexpr std::array boxes = {
    &Model::school_name,
    &Model::school_year,
    &Model::day_start,
    &Model::day_end,
    &Model::lunch_start,
    &Model::lunch_end,
    &Model::lunch_length,
    &Model::subjects_without_collision_check,
    &Model::work_units,
    &Model::work_teams,
    &Model::working_time_subject,
    &Model::full_time_teaching,
    &Model::full_time_other,
    &Model::lunch_deduction,
    &Model::start_week,
    &Model::end_week,
    &Model::excluded_weeks,
    &Model::periods,
    &Model::special_days,
    &Model::cross_timetables,
    &Model::logo_file,
    &Model::timetable_heading,
    &Model::class_teacher_label,
    &Model::header_font,
    &Model::box_font,
    &Model::max_characters,
    &Model::hyphenations,
    &Model::box_font_size,
    &Model::line_width,
    &Model::shade_level,
    &Model::link_page_logo,
    &Model::link_page_font,
    &Model::html_font,
    &Model::upload_url,
    &Model::upload_user,
    &Model::link_box_background,
    &Model::upload_folder_pdf,
    &Model::upload_folder_html,
    &Model::upload_folder_lists,
    &Model::link_pdf,
    &Model::link_html,
    &Model::link_lists,
    &Model::fixed_times,
    &Model::special_use,
    &Model::day_colours,
};

// Sets the dialog's controls from the input, running the handlers that a
// change of the controls they follow runs.
void type_into(Model& m, const QByteArray& input) {
    const QList<QByteArray> lines = input.split('\n');
    const QByteArray& ticked = lines.value(0);
    for (std::size_t i = 0; i < ticks.size() && i < static_cast<std::size_t>(ticked.size()); ++i) {
        const char c = ticked[static_cast<qsizetype>(i)];
        if (c == '0' || c == '1') m.*ticks[i] = c == '1';
    }
    for (std::size_t i = 0; i < boxes.size() && i + 1 < static_cast<std::size_t>(lines.size()); ++i) {
        const QByteArray& line = lines[static_cast<qsizetype>(i + 1)];
        if (line == "=") continue;
        m.*boxes[i] = QString::fromUtf8(line).replace(QStringLiteral("\\n"), QStringLiteral("\r\n"));
    }
    weekly_mode_interlock(m);
    no_classes_interlock(m);
    fixed_times_interlock(m);
    update_full_service_sum(m);
}

// The file reads without a message. Reading brings some values into line
// with others (the automatic placement's times with the day), so what it
// writes then is the fixed point: it reads without a message and writes the
// same bytes again.
void check_reads_again(const QString& written, SettingsFileKind kind, const QString& folder) {
    const auto read = fuzz::new_session();
    read_settings_file(read->session, written);
    if (!fuzz::ended_without_message(*read))
        fuzz::fault(QStringLiteral("settings that the dialog saved do not read again without a message: ") + written,
                    read.get());
    const QString second = fuzz::write_settings_into(*read, folder + QStringLiteral("_second"), kind);
    const auto read_again = fuzz::new_session();
    read_settings_file(read_again->session, second);
    if (!fuzz::ended_without_message(*read_again))
        fuzz::fault(QStringLiteral("settings written again do not read without a message"), read_again.get());
    const QString third = fuzz::write_settings_into(*read_again, folder + QStringLiteral("_third"), kind);
    fuzz::expect_same_files(QFileInfo(second).path(), QFileInfo(third).path());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::initialize();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::fresh_program_folder();
    const QString folder = fuzz::fresh_folder(QStringLiteral("set"));
    if (!fuzz::copy_stored_set(QStringLiteral("exempelskolan"), folder))
        fuzz::fault(QStringLiteral("no example school"));
    const auto ts = fuzz::open_set(folder, QStringLiteral("exempelskolan"));
    Model m;
    fill_settings_dialog(ts->session, m);
    type_into(m, QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    save_settings_to_global_file(ts->session, m);
    const QString global = global_settings_path(ts->session);
    if (!QFileInfo::exists(global)) fuzz::fault(QStringLiteral("the global settings file was not written"), ts.get());
    check_reads_again(global, SettingsFileKind::Global, QStringLiteral("global_again"));
    const QString own = fuzz::write_settings_into(*ts, QStringLiteral("timetable"), SettingsFileKind::Timetable);
    check_reads_again(own, SettingsFileKind::Timetable, QStringLiteral("timetable_again"));
    return 0;
}
