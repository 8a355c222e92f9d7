/*
 * Builds the ten-tab settings dialog and keeps its controls in step with a SettingsDialogModel.
 * Three tables pair each line box, multi-line box and check box with a model member, so model()
 * reads every control into a model and show_fields writes a model back, only the changed members
 * when an earlier model is given. Every editing button and interlocked check box goes through
 * run_handler: read the model, let the handler change a copy, then show only what differs. OK
 * hands the read model to apply_settings_dialog and "Spara i planora.ini" to
 * save_settings_to_global_file. Multi-line text holds CR LF in the model and line feeds in the
 * boxes, converted with model_lines and box_lines.
 */
#include "settings/settings_dialog.h"

#include "platform/controls_window.h"
#include "platform/text_fit_window.h"

#include "session/session.h"
#include "settings/work_group_fields.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTextCursor>
#include <QVBoxLayout>

namespace {

// Which control shows which value of the model.
template <typename Control, typename Value>
struct Field {
    // A pointer to the dialog's control member and one to the model's member that control shows.
    Control* SettingsDialog::*control;
    Value SettingsDialogModel::*value;
};
// A control is named as the value it shows, with "_edit" or "_check" after it.
#define EDIT_FIELD(value) {&SettingsDialog::value##_edit, &SettingsDialogModel::value}
#define CHECK_FIELD(value) {&SettingsDialog::value##_check, &SettingsDialogModel::value}

// model() reads and show_fields writes only the controls listed here: a new line box needs an
// entry, a SettingsDialog member ending in "_edit" and a model member of the same stem, or it is
// neither filled nor read.
const Field<QLineEdit, QString> line_fields[] = {
    EDIT_FIELD(school_name), EDIT_FIELD(school_year), EDIT_FIELD(day_start), EDIT_FIELD(day_end),
    EDIT_FIELD(lunch_start), EDIT_FIELD(lunch_end), EDIT_FIELD(lunch_length),
    EDIT_FIELD(subjects_without_collision_check), EDIT_FIELD(student_list_file), EDIT_FIELD(full_time_teaching),
    EDIT_FIELD(full_time_other), EDIT_FIELD(lunch_deduction), EDIT_FIELD(start_week), EDIT_FIELD(end_week),
    EDIT_FIELD(excluded_weeks), EDIT_FIELD(logo_file), EDIT_FIELD(timetable_heading), EDIT_FIELD(class_teacher_label),
    EDIT_FIELD(header_font), EDIT_FIELD(box_font), EDIT_FIELD(max_characters), EDIT_FIELD(box_font_size),
    EDIT_FIELD(line_width), EDIT_FIELD(shade_level), EDIT_FIELD(link_page_logo), EDIT_FIELD(link_page_font),
    EDIT_FIELD(html_font), EDIT_FIELD(upload_url), EDIT_FIELD(upload_user), EDIT_FIELD(upload_password),
    EDIT_FIELD(link_box_background), EDIT_FIELD(upload_folder_pdf), EDIT_FIELD(upload_folder_html),
    EDIT_FIELD(upload_folder_lists), EDIT_FIELD(link_pdf), EDIT_FIELD(link_html), EDIT_FIELD(link_lists),
    EDIT_FIELD(special_use), EDIT_FIELD(export_folder_pdf), EDIT_FIELD(export_folder_html),
    EDIT_FIELD(export_folder_lists),
};
// These boxes have their line ends converted both ways, since the model keeps CR LF.
const Field<QPlainTextEdit, QString> text_fields[] = {
    EDIT_FIELD(work_units), EDIT_FIELD(work_teams), EDIT_FIELD(periods), EDIT_FIELD(special_days),
    EDIT_FIELD(cross_timetables), EDIT_FIELD(hyphenations), EDIT_FIELD(fixed_times), EDIT_FIELD(day_colours),
};
// The link box option is left out because one value drives two radio buttons; it is handled
// separately.
const Field<QCheckBox, bool> check_fields[] = {
    CHECK_FIELD(shared_use_log), CHECK_FIELD(schoolsoft_mode), CHECK_FIELD(weekend_days), CHECK_FIELD(weekly_mode),
    CHECK_FIELD(staff_only_mode), CHECK_FIELD(sum_times), CHECK_FIELD(print_year_week), CHECK_FIELD(print_file_name),
    CHECK_FIELD(print_date), CHECK_FIELD(box_font_bold), CHECK_FIELD(full_subject_names),
    CHECK_FIELD(replace_class_codes), CHECK_FIELD(show_passed_weeks), CHECK_FIELD(fixed_times_on),
    CHECK_FIELD(no_classes), CHECK_FIELD(use_day_colours),
};
#undef EDIT_FIELD
#undef CHECK_FIELD

// The model keeps CR LF between lines, the box a line feed (box_lines).
QString model_lines(const QString& text) { return QString(text).replace(u'\n', QStringLiteral("\r\n")); }

// The tooltip is always set, so an empty one leaves the control without a tooltip.
template <typename Control>
Control* named(Control* control, const QString& name, const QString& tooltip = {}) {
    control->setObjectName(name);
    control->setToolTip(tooltip);
    return control;
}

// Created without a parent; the page's layout takes it over when the row is added.
QLineEdit* line(const char* name, const QString& tooltip = {}) {
    return named(new QLineEdit, QLatin1String(name), tooltip);
}

// No wrapping, so each line shown in the box is one line of the model's text.
QPlainTextEdit* lines(const char* name) {
    auto* box = named(new QPlainTextEdit, QLatin1String(name));
    box->setLineWrapMode(QPlainTextEdit::NoWrap);
    return box;
}

QCheckBox* check(const char* name, const QString& caption, const QString& tooltip = {}) {
    return named(new QCheckBox(caption), QLatin1String(name), tooltip);
}

// Not auto-default, so Enter in a box does not press a button.
QPushButton* button(const char* name, const QString& caption, const QString& tooltip = {}) {
    auto* b = named(new QPushButton(caption), QLatin1String(name), tooltip);
    b->setAutoDefault(false);
    return b;
}

// Word wrap lets long captions take several lines in the narrow first column.
QLabel* label(const QString& caption) {
    auto* l = new QLabel(caption);
    l->setWordWrap(true);
    return l;
}

// One tab's page: rows of a caption and its controls, top to bottom, and the
// tab's "?" button at the bottom right.
class Page {
public:
    // Column 1 stretches, so the controls take the extra width and the captions keep theirs.
    Page(QTabWidget* tabs, const QString& title) : widget_(new QWidget), grid_(new QGridLayout(widget_)) {
        tabs->addTab(widget_, title);
        grid_->setColumnStretch(1, 1);
    }

    // A caption in the first column and the controls beside it; the caption is returned.
    QLabel* row(const QString& caption, std::initializer_list<QWidget*> controls) {
        QLabel* l = label(caption);
        grid_->addWidget(l, next_, 0, Qt::AlignTop);
        // The row counter is advanced only after both cells are placed, so caption and controls
        // share a row.
        grid_->addLayout(controls_box(controls), next_++, 1);
        return l;
    }
    // Controls over both columns.
    void row(std::initializer_list<QWidget*> controls) { grid_->addLayout(controls_box(controls), next_++, 0, 1, 2); }
    QGridLayout* grid() { return grid_; }
    // Reserves a row for callers that place cells in the grid themselves, as the export folders
    // tab does.
    int next_row() { return next_++; }

    // The stretch row pushes the content to the top; the help button goes one row below it and
    // spans all columns counted now, including any extra column a tab added.
    void finish(QPushButton* help) {
        grid_->setRowStretch(next_, 1);
        grid_->addWidget(help, next_ + 1, 0, 1, grid_->columnCount(), Qt::AlignRight);
    }

private:
    // The trailing stretch keeps the controls at the left of their cell.
    static QHBoxLayout* controls_box(std::initializer_list<QWidget*> controls) {
        auto* box = new QHBoxLayout;
        for (QWidget* control : controls) box->addWidget(control);
        box->addStretch();
        return box;
    }

    QWidget* widget_;
    QGridLayout* grid_;
    int next_ = 0;
};

// A short number or time box.
QLineEdit* narrow(QLineEdit* box, int width = 60) {
    // Fixed width of 60 unless given, as for times and small numbers.
    box->setFixedWidth(width);
    return box;
}

// A wide single-line box.
QLineEdit* wide(QLineEdit* box) {
    // Only a minimum, so the box may still grow with the stretching column.
    box->setMinimumWidth(320);
    return box;
}

}  // namespace

// The order matters: each tab builder uses its help button, build_buttons puts the tab widget into
// the dialog's layout, handlers are connected before the first fill, and the captions are fitted
// only after the dialog has been sized.
SettingsDialog::SettingsDialog(Session& session, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      session_(session) {
    setObjectName(QStringLiteral("SettingsDialog"));
    setWindowTitle(QStringLiteral("Planora.ini"));
    setModal(true);

    tabs = named(new QTabWidget, QStringLiteral("tabs"));
    tabs->setUsesScrollButtons(false);
    for (int i = 0; i < settings_tab_count; ++i) {
        // Made before the tabs because every tab's page.finish places one; the shared name from
        // button() is then replaced by one per index.
        tab_help_buttons[i] = button("tab_help_buttons", QStringLiteral("?"));
        tab_help_buttons[i]->setObjectName(QStringLiteral("tab_help_button_%1").arg(i));
    }
    build_general_tab();
    build_work_units_tab();
    build_service_tab();
    build_weekly_tab();
    build_cross_tab();
    build_printing_tab();
    build_export_tab();
    build_export_folders_tab();
    build_fixed_times_tab();
    build_special_tab();
    build_buttons();
    connect_handlers();

    // The first fill has no earlier model to compare with, so every control is set.
    SettingsDialogModel filled;
    fill_settings_dialog(session_, filled);
    show_model(filled);

    // Once the pages have their widths, a word broken at a line end is joined where it fits.
    adjustSize();
    for (QLabel* caption : broken_word_labels_) fit_broken_caption(caption);
    for (QCheckBox* box : {weekly_mode_check, staff_only_mode_check}) fit_broken_caption(box);
}

void SettingsDialog::build_general_tab() {
    Page page(tabs, QStringLiteral("Allmänt"));
    page.row(QStringLiteral("Skolans namn"), {school_name_edit = wide(line("school_name_edit"))});
    page.row(QStringLiteral("Läsår"), {school_year_edit = narrow(line("school_year_edit"), 100)});
    page.row(QStringLiteral("Dagens start- och sluttid"),
             {day_start_edit = narrow(line("day_start_edit")), label(QStringLiteral("-")),
              day_end_edit = narrow(line("day_end_edit"))});
    page.row(QStringLiteral("Lunchtid"), {lunch_start_edit = narrow(line("lunch_start_edit")),
                                          label(QStringLiteral("-")), lunch_end_edit = narrow(line("lunch_end_edit"))});
    page.row(QStringLiteral("Lunchlängd (min)"), {lunch_length_edit = narrow(line("lunch_length_edit"))});
    // Kept for the fitting after sizing, as its caption contains a word broken with a hyphen and a
    // blank.
    broken_word_labels_ << page.row(
        QStringLiteral("\"Ämnen\" utan kolli- sionskoll"),
        {subjects_without_collision_check_edit = wide(line("subjects_without_collision_check_edit"))});
    page.row(QStringLiteral("Elevlista"),
             {student_list_file_edit = wide(line("student_list_file_edit")),
              browse_student_list_button = button("browse_student_list_button", QStringLiteral("Bläddra"))});
    page.row({shared_use_log_check = check("shared_use_log_check", QStringLiteral("Använd i nätverk"),
                                           QStringLiteral("Varna om schema öppnats av annan användare"))});
    page.row({schoolsoft_mode_check = check("schoolsoft_mode_check", QStringLiteral("Anpassa till Schoolsoft"))});
    page.row({weekend_days_check = check("weekend_days_check", QStringLiteral("Även lör, sön"))});
    page.finish(tab_help_buttons[tab_general]);
}

void SettingsDialog::build_work_units_tab() {
    Page page(tabs, QStringLiteral("Arbetsenheter"));
    // Kept so show_states can hide the caption together with its box.
    work_units_label_ =
        page.row(QStringLiteral("Arbetsenheter"),
                 {work_units_edit = lines("work_units_edit"),
                  pick_work_unit_classes_button = button("pick_work_unit_classes_button", QStringLiteral("Visa"))});
    page.row(QStringLiteral("Arbetslag"),
             {work_teams_edit = lines("work_teams_edit"),
              pick_work_team_staff_button = button("pick_work_team_staff_button", QStringLiteral("Visa"))});
    page.finish(tab_help_buttons[tab_work_units]);
}

void SettingsDialog::build_service_tab() {
    Page page(tabs, QStringLiteral("Tjänstgöring"));
    teaching_list = named(new QListWidget, QStringLiteral("teaching_list"));
    other_work_list = named(new QListWidget, QStringLiteral("other_work_list"));
    // Several subjects can be marked and moved in one press.
    for (QListWidget* list : {teaching_list, other_work_list})
        list->setSelectionMode(QAbstractItemView::MultiSelection);
    move_to_other_work_button = button("move_to_other_work_button", QStringLiteral("->"),
                                       QStringLiteral("Flytta markerade \"ämnen\" till listan Annat arbete"));
    move_to_teaching_button = button("move_to_teaching_button", QStringLiteral("<-"),
                                     QStringLiteral("Återställ markerade \"ämnen\" till listan Undervisning"));
    auto* moves = new QWidget;
    auto* move_box = new QVBoxLayout(moves);
    move_box->addWidget(move_to_other_work_button);
    move_box->addWidget(move_to_teaching_button);
    auto* teaching = new QWidget;
    auto* teaching_box = new QVBoxLayout(teaching);
    teaching_box->addWidget(label(QStringLiteral("Undervisning")));
    teaching_box->addWidget(teaching_list);
    auto* other = new QWidget;
    auto* other_box = new QVBoxLayout(other);
    other_box->addWidget(label(QStringLiteral("Annat arbete")));
    other_box->addWidget(other_work_list);
    // The two lists with the arrow buttons between them fill one row across both columns.
    page.row({teaching, moves, other});

    working_time_label = named(new QLabel, QStringLiteral("working_time_label"));
    working_time_label->setMinimumWidth(120);
    working_time_label->setFrameShape(QFrame::Panel);
    set_working_time_button = button("set_working_time_button", QStringLiteral("->"),
                                     QStringLiteral("Bestäm att markerat \"ämne\" skall vara \"arbetstid\""));
    clear_working_time_button = button("clear_working_time_button", QStringLiteral("<-"),
                                       QStringLiteral("Ta bort bestämning av \"arbetstid\""));
    // The caption is enabled and disabled together with the working time controls.
    working_time_labels_ << page.row(QStringLiteral("Arbetstid"),
                                     {set_working_time_button, working_time_label, clear_working_time_button});

    page.row({label(QStringLiteral("Full tjänst"))});
    page.row(QStringLiteral("undervisning"), {full_time_teaching_edit = narrow(line("full_time_teaching_edit"))});
    page.row(QStringLiteral("annat arbete"), {full_time_other_edit = narrow(line("full_time_other_edit"))});
    full_service_sum_label = named(new QLabel(QStringLiteral("=")), QStringLiteral("full_service_sum_label"));
    page.row({full_service_sum_label});
    QLabel* minutes = label(QStringLiteral("min"));
    // Both the caption and the "min" label follow the working time state; the caption also has a
    // broken word to fit.
    QLabel* deduction = page.row(QStringLiteral("Dra av lunchtid om arbets- tiden täcker lunchtiden"),
                                 {lunch_deduction_edit = narrow(line("lunch_deduction_edit")), minutes});
    working_time_labels_ << deduction << minutes;
    broken_word_labels_ << deduction;
    page.finish(tab_help_buttons[tab_service]);
}

void SettingsDialog::build_weekly_tab() {
    Page page(tabs, QStringLiteral("Veckovis"));
    // The captions of this check box and of the staff-only one contain broken words, fitted in the
    // constructor.
    page.row({weekly_mode_check = check("weekly_mode_check", QStringLiteral("Veckovis schema- läggning"))});
    page.row({staff_only_mode_check = check("staff_only_mode_check", QStringLiteral("Enbart personal- scheman"))});
    page.row({sum_times_check =
                  check("sum_times_check", QStringLiteral("Summera tider"), QStringLiteral("Summera lektionstider"))});
    page.row(
        {print_year_week_check = check("print_year_week_check", QStringLiteral("Skriv ut år-vecka i schemahuvuden"))});
    // These captions are enabled together with the weekly fields.
    weekly_labels_ << page.row(QStringLiteral("Startvecka"), {start_week_edit = narrow(line("start_week_edit"))});
    weekly_labels_ << page.row(QStringLiteral("Slutvecka"), {end_week_edit = narrow(line("end_week_edit"))});
    weekly_labels_ << page.row(QStringLiteral("Ej veckorna"),
                               {excluded_weeks_edit = wide(line("excluded_weeks_edit"))});
    weekly_labels_ << page.row(QStringLiteral("Perioder"), {periods_edit = lines("periods_edit")});
    weekly_labels_ << page.row(QStringLiteral("Speciella dagar"), {special_days_edit = lines("special_days_edit")});
    page.finish(tab_help_buttons[tab_weekly]);
}

void SettingsDialog::build_cross_tab() {
    Page page(tabs, QStringLiteral("Tvärscheman"));
    cross_timetables_edit = lines("cross_timetables_edit");
    cross_timetables_edit->setMinimumWidth(480);
    page.row({cross_timetables_edit});
    page.row({add_all_classes_button = button("add_all_classes_button", QStringLiteral("Alla klasser")),
              add_all_staff_button = button("add_all_staff_button", QStringLiteral("All personal")),
              add_all_rooms_button = button("add_all_rooms_button", QStringLiteral("Alla salar"))});
    page.finish(tab_help_buttons[tab_cross]);
}

void SettingsDialog::build_printing_tab() {
    Page page(tabs, QStringLiteral("Utskrifter"));
    page.row(QStringLiteral("Filnamn på logo"),
             {logo_file_edit = wide(line("logo_file_edit")),
              browse_logo_button = button("browse_logo_button", QStringLiteral("Bläddra"))});
    page.row(QStringLiteral("Rubrik"), {timetable_heading_edit = wide(line("timetable_heading_edit"))});
    page.row(QStringLiteral("Beteckning på \"klassföreståndare\""),
             {class_teacher_label_edit = wide(line("class_teacher_label_edit"))});
    page.row(QStringLiteral("Teckensnitt för schemahuvud"), {header_font_edit = wide(line("header_font_edit"))});
    page.row(QStringLiteral("Teckensnitt för schemarutor"), {box_font_edit = wide(line("box_font_edit"))});
    page.row(QStringLiteral("Skriv inte ut personal/salar om sammanlagt mer än"),
             {max_characters_edit = narrow(line("max_characters_edit")), label(QStringLiteral("tecken"))});
    page.row(QStringLiteral("Markera avstavnings-/radbrytnings- ställe med // (Skolans namn, långa ämnesnamn)"),
             {hyphenations_edit = lines("hyphenations_edit")});
    page.row({print_file_name_check = check("print_file_name_check", QStringLiteral("Filnamn"),
                                            QStringLiteral("Schemats filnamn inkl sökväg anges som not")),
              print_date_check = check("print_date_check", QStringLiteral("Utskriftsdatum"))});
    page.row({box_font_bold_check =
                  check("box_font_bold_check", QStringLiteral("Fet"), QStringLiteral("Fet text i schemarutor")),
              label(QStringLiteral("Storlek")),
              box_font_size_edit =
                  narrow(line("box_font_size_edit", QStringLiteral("Teckensnittsstorlek på text i schemarutor")))});
    page.row({full_subject_names_check = check("full_subject_names_check", QStringLiteral("Hela ämnesnamn"),
                                               QStringLiteral("Använd hela ämnesnamnet i schemarutor"))});
    page.row({replace_class_codes_check =
                  check("replace_class_codes_check", QStringLiteral("Ersätt klassbet. med tillägg"),
                        QStringLiteral("Låt tilläggen i klasslistan (normalt angivelse av klassföreståndare) "
                                       "ersätta klassbeteckningarna i schemahuvuden"))});
    page.row(QStringLiteral("Linjebredd"), {line_width_edit = narrow(line("line_width_edit"))});
    page.row(QStringLiteral("Toningsgrad (100-255)"), {shade_level_edit = narrow(line("shade_level_edit"))});
    page.finish(tab_help_buttons[tab_printing]);
}

void SettingsDialog::build_export_tab() {
    Page page(tabs, QStringLiteral("Export"));
    page.row(QStringLiteral("Filnamn på logo för länksidan"),
             {link_page_logo_edit = wide(line("link_page_logo_edit"))});
    page.row(QStringLiteral("Teckensnitt för länksidan"), {link_page_font_edit = wide(line("link_page_font_edit"))});
    page.row(QStringLiteral("Teckensnitt för scheman"), {html_font_edit = wide(line("html_font_edit"))});
    page.row(QStringLiteral("Webbplatsens URL"), {upload_url_edit = wide(line("upload_url_edit"))});
    page.row(QStringLiteral("Användar-ID"), {upload_user_edit = wide(line("upload_user_edit"))});
    upload_password_edit = wide(line("upload_password_edit"));
    // The password is never shown in clear in the box.
    upload_password_edit->setEchoMode(QLineEdit::Password);
    upload_password_edit->setStyleSheet(QStringLiteral("lineedit-password-character: 42"));
    page.row(QStringLiteral("Lösenord"), {upload_password_edit});
    page.row(
        {show_passed_weeks_check = check("show_passed_weeks_check", QStringLiteral("Visa även passerade veckor"))});
    // show_fields sets both radio buttons, while model() reads only this one.
    link_box_option = named(new QRadioButton(QStringLiteral("Länkruta")), QStringLiteral("link_box_option"));
    link_page_option = named(new QRadioButton(QStringLiteral("Länksida")), QStringLiteral("link_page_option"));
    page.row({link_box_option, link_page_option});
    page.row(QStringLiteral("Bakgrundsfärg länkruta"),
             {link_box_background_edit = narrow(line("link_box_background_edit"), 90),
              link_box_colour_help_button = button("link_box_colour_help_button", QStringLiteral("?"))});
    page.finish(tab_help_buttons[tab_export]);
}

void SettingsDialog::build_export_folders_tab() {
    Page page(tabs, QStringLiteral("Exportmappar"));
    QGridLayout* grid = page.grid();
    // A heading row for the three folder columns 1 to 3; column 0 holds the row captions.
    const int heading = page.next_row();
    const QString headings[] = {QStringLiteral("Scheman PDF"), QStringLiteral("Scheman HTML"),
                                QStringLiteral("Schemalistor, csv")};
    for (int c = 0; c < 3; ++c) grid->addWidget(label(headings[c]), heading, c + 1);
    const auto folder_row = [&](const QString& caption, std::array<QWidget*, 3> controls) {
        const int r = page.next_row();
        grid->addWidget(label(caption), r, 0, Qt::AlignTop);
        for (int c = 0; c < 3; ++c) grid->addWidget(controls[c], r, c + 1);
        return r;
    };
    // The local folder boxes are read-only, so they change only through their "Bläddra" buttons.
    const auto local_folder = [](QLineEdit*& field, QPushButton*& choose, const char* name, const char* button_name) {
        field = line(name);
        field->setReadOnly(true);
        choose = button(button_name, QStringLiteral("Bläddra"));
        auto* cell = new QWidget;
        auto* box = new QHBoxLayout(cell);
        box->setContentsMargins(0, 0, 0, 0);
        box->addWidget(field, 1);
        box->addWidget(choose);
        return cell;
    };
    folder_row(QStringLiteral("Lokala mappar"),
               {local_folder(export_folder_pdf_edit, choose_pdf_folder_button, "export_folder_pdf_edit",
                             "choose_pdf_folder_button"),
                local_folder(export_folder_html_edit, choose_html_folder_button, "export_folder_html_edit",
                             "choose_html_folder_button"),
                local_folder(export_folder_lists_edit, choose_lists_folder_button, "export_folder_lists_edit",
                             "choose_lists_folder_button")});
    const int site = folder_row(QStringLiteral("Mappar på webbplatsen"),
                                {upload_folder_pdf_edit = line("upload_folder_pdf_edit"),
                                 upload_folder_html_edit = line("upload_folder_html_edit"),
                                 upload_folder_lists_edit = line("upload_folder_lists_edit")});
    use_same_site_folder_button = button("use_same_site_folder_button", QStringLiteral("Samma"));
    // Placed in column 4, beyond the three folder columns, which widens the grid that page.finish
    // spans.
    grid->addWidget(use_same_site_folder_button, site, 4);
    folder_row(QStringLiteral("Länkar mellan länksidorna"),
               {link_pdf_edit = line("link_pdf_edit"), link_html_edit = line("link_html_edit"),
                link_lists_edit = line("link_lists_edit")});
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(2, 1);
    grid->setColumnStretch(3, 1);
    page.finish(tab_help_buttons[tab_export_folders]);
}

void SettingsDialog::build_fixed_times_tab() {
    Page page(tabs, QStringLiteral("Fasta tider"));
    page.row(QStringLiteral("Lista tiderna i formen 8.30-10.00 "), {fixed_times_edit = lines("fixed_times_edit")});
    page.row(
        {fixed_times_on_check = check("fixed_times_on_check", QStringLiteral("Använd fasta tider för alla dagar"))});
    page.row({no_classes_check = check("no_classes_check", QStringLiteral("Inga klasser"))});
    page.finish(tab_help_buttons[tab_fixed_times]);
}

void SettingsDialog::build_special_tab() {
    Page page(tabs, QStringLiteral("Special"));
    page.row(QStringLiteral("Speciell användning"), {special_use_edit = wide(line("special_use_edit"))});
    page.row(QStringLiteral("Färger för markering av dagar"),
             {day_colours_edit = lines("day_colours_edit"),
              day_colour_proposal_button = button("day_colour_proposal_button", QStringLiteral("Förslag"))});
    page.row(
        {use_day_colours_check = check("use_day_colours_check", QStringLiteral("Använd dessa färger i utskrifter"))});
    page.finish(tab_help_buttons[tab_special]);
}

// The tab widget goes above the row of dialog buttons in the dialog's own layout.
void SettingsDialog::build_buttons() {
    ok_button = button("ok_button", QStringLiteral("OK"),
                       QStringLiteral("Verkställ ändringarna som också sparas med sparat schema"));
    save_to_global_file_button =
        button("save_to_global_file_button", QStringLiteral("Spara i planora.ini"),
               QStringLiteral("Verkställ ändringarna, spara dem i planora.ini och med sparat schema"));
    cancel_button = button("cancel_button", QStringLiteral("Avbryt"));
    help_button = button("help_button", QStringLiteral("Hjälp"));
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {ok_button, save_to_global_file_button, cancel_button, help_button}) buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs);
    layout->addLayout(buttons);
}

// The interlocks react to clicked and the sum to textEdited, both sent only by the user, so
// filling controls from a model does not run them again.
void SettingsDialog::connect_handlers() {
    connect(ok_button, &QPushButton::clicked, this, &SettingsDialog::ok_clicked);
    connect(save_to_global_file_button, &QPushButton::clicked, this, &SettingsDialog::save_to_global_file_clicked);
    connect(cancel_button, &QPushButton::clicked, this, &QDialog::reject);
    connect(help_button, &QPushButton::clicked, this, [this] { show_settings_help(session_); });
    for (int i = 0; i < settings_tab_count; ++i)
        connect(tab_help_buttons[i], &QPushButton::clicked, this, [this, i] { show_settings_tab_help(session_, i); });
    connect(weekly_mode_check, &QCheckBox::clicked, this, [this] { run_handler(weekly_mode_interlock); });
    connect(fixed_times_on_check, &QCheckBox::clicked, this, [this] { run_handler(fixed_times_interlock); });
    connect(no_classes_check, &QCheckBox::clicked, this, [this] { run_handler(no_classes_interlock); });
    for (QLineEdit* box : {full_time_teaching_edit, full_time_other_edit})
        connect(box, &QLineEdit::textEdited, this, [this] { run_handler(update_full_service_sum); });
    connect_editors();
}

// Capture-free lambdas convert to the function pointer type, wrapping calls whose signatures
// differ from Editor.
void SettingsDialog::connect_editors() {
    using Editor = void (*)(Session&, SettingsDialogModel&);
    const std::pair<QPushButton*, Editor> editors[] = {
        {move_to_other_work_button, move_to_other_work},
        {move_to_teaching_button, move_to_teaching},
        {set_working_time_button, set_working_time},
        {clear_working_time_button, clear_working_time},
        {add_all_classes_button, [](Session& s, SettingsDialogModel& m) { add_all_classes(s, m); }},
        {add_all_staff_button, [](Session& s, SettingsDialogModel& m) { add_all_staff(s, m); }},
        {add_all_rooms_button, [](Session& s, SettingsDialogModel& m) { add_all_rooms(s, m); }},
        {use_same_site_folder_button, [](Session&, SettingsDialogModel& m) { use_same_site_folder(m); }},
        {link_box_colour_help_button, [](Session& s, SettingsDialogModel&) { show_link_box_colour_help(s); }},
        {day_colour_proposal_button, [](Session& s, SettingsDialogModel&) { show_day_colour_proposal(s); }},
        {browse_logo_button, browse_logo},
        {browse_student_list_button, browse_student_list},
        {choose_pdf_folder_button, choose_pdf_folder},
        {choose_html_folder_button, choose_html_folder},
        {choose_lists_folder_button, choose_lists_folder},
    };
    // Each press runs its editor on a copy of the current model through run_handler.
    for (const auto& [control, editor] : editors)
        connect(control, &QPushButton::clicked, this,
                [this, editor] { run_handler([this, editor](SettingsDialogModel& m) { editor(session_, m); }); });
    // The pick buttons bypass run_handler: they work on the box's text and selection directly.
    connect(pick_work_unit_classes_button, &QPushButton::clicked, this,
            [this] { pick_into(work_units_edit, pick_work_unit_classes); });
    connect(pick_work_team_staff_button, &QPushButton::clicked, this,
            [this] { pick_into(work_teams_edit, pick_work_team_staff); });
}

namespace {

// The subject number is kept in the item's user data, and the selection travels in the model, so
// editors can see which rows are marked.
QList<SubjectKindItem> list_items(const QListWidget* list) {
    QList<SubjectKindItem> items;
    for (int i = 0; i < list->count(); ++i) {
        const QListWidgetItem* item = list->item(i);
        items.append({item->text(), static_cast<int16_t>(item->data(Qt::UserRole).toInt()), item->isSelected()});
    }
    return items;
}

// The list is rebuilt whole, with each item's subject number and selection restored.
void show_list_items(QListWidget* list, const QList<SubjectKindItem>& items) {
    list->clear();
    for (const SubjectKindItem& shown : items) {
        auto* item = new QListWidgetItem(shown.designation, list);
        item->setData(Qt::UserRole, shown.subject);
        item->setSelected(shown.selected);
    }
}

}  // namespace

// The states are read back from the controls themselves: the working time state from
// lunch_deduction_edit, the weekly state from start_week_edit and the fixed times state from
// fixed_times_edit.
SettingsDialogModel SettingsDialog::model() const {
    SettingsDialogModel m;
    for (const auto& f : line_fields) m.*f.value = (this->*f.control)->text();
    for (const auto& f : text_fields) m.*f.value = model_lines((this->*f.control)->toPlainText());
    for (const auto& f : check_fields) m.*f.value = (this->*f.control)->isChecked();
    m.link_box = link_box_option->isChecked();
    m.teaching_subjects = list_items(teaching_list);
    m.other_work_subjects = list_items(other_work_list);
    m.working_time_subject = working_time_label->text();
    m.full_service_sum = model_lines(full_service_sum_label->text());
    // isHidden reflects only an explicit hide, so this is right even before the dialog is shown.
    m.work_units_visible = !work_units_edit->isHidden();
    m.working_time_enabled = lunch_deduction_edit->isEnabled();
    m.weekly_fields_enabled = start_week_edit->isEnabled();
    m.fixed_times_enabled = fixed_times_edit->isEnabled();
    // The entered full-time values live in dialog members, not in controls, and are carried
    // through every model round.
    m.entered_full_time_teaching = entered_full_time_teaching_;
    m.entered_full_time_other = entered_full_time_other_;
    return m;
}

void SettingsDialog::show_model(const SettingsDialogModel& m) { show_fields(nullptr, m); }

// Without a model to compare with, every control is shown.
void SettingsDialog::show_fields(const SettingsDialogModel* before, const SettingsDialogModel& m) {
    // With an earlier model, a member counts as changed only when its value differs from that
    // model's.
    const auto changed = [&](auto member) { return before == nullptr || before->*member != m.*member; };
    for (const auto& f : line_fields)
        if (changed(f.value)) (this->*f.control)->setText(m.*f.value);
    for (const auto& f : text_fields)
        if (changed(f.value)) (this->*f.control)->setPlainText(box_lines(m.*f.value));
    for (const auto& f : check_fields)
        if (changed(f.value)) (this->*f.control)->setChecked(m.*f.value);
    // The radio buttons are set on every call, changed or not.
    link_box_option->setChecked(m.link_box);
    link_page_option->setChecked(!m.link_box);
    // The two lists and the working time label are shown together when any of them changed, since
    // moving a subject changes more than one.
    if (changed(&SettingsDialogModel::teaching_subjects) || changed(&SettingsDialogModel::other_work_subjects) ||
        changed(&SettingsDialogModel::working_time_subject)) {
        show_list_items(teaching_list, m.teaching_subjects);
        show_list_items(other_work_list, m.other_work_subjects);
        working_time_label->setText(m.working_time_subject);
    }
    if (changed(&SettingsDialogModel::full_service_sum)) full_service_sum_label->setText(box_lines(m.full_service_sum));
    // Copied on every call, so the members always match the last model shown.
    entered_full_time_teaching_ = m.entered_full_time_teaching;
    entered_full_time_other_ = m.entered_full_time_other;
    // Enabled and visible states are set on every call, changed or not.
    show_states(m);
}

void SettingsDialog::show_states(const SettingsDialogModel& m) {
    // The captions and the fields of weekly scheduling are enabled and disabled together.
    for (QWidget* w : weekly_labels_) w->setEnabled(m.weekly_fields_enabled);
    for (QWidget* w : std::initializer_list<QWidget*>{periods_edit, special_days_edit, start_week_edit, end_week_edit,
                                                      excluded_weeks_edit})
        w->setEnabled(m.weekly_fields_enabled);
    for (QWidget* w : working_time_labels_) w->setEnabled(m.working_time_enabled);
    for (QWidget* w :
         std::initializer_list<QWidget*>{set_working_time_button, working_time_label, lunch_deduction_edit})
        w->setEnabled(m.working_time_enabled);
    fixed_times_edit->setEnabled(m.fixed_times_enabled);
    work_units_label_->setVisible(m.work_units_visible);
    work_units_edit->setVisible(m.work_units_visible);
}

// The handler changes a copy and only the members that differ from the unchanged model are written
// back, so boxes the handler did not touch keep their text and cursor.
void SettingsDialog::run_handler(const std::function<void(SettingsDialogModel&)>& handler) {
    const SettingsDialogModel before = model();
    SettingsDialogModel after = before;
    handler(after);
    show_fields(&before, after);
}

// The box's selection is handed over in the model's form of the text, with
// CR LF between lines.
void SettingsDialog::pick_into(QPlainTextEdit* box, bool (*pick)(Session&, QString&, qsizetype, qsizetype)) {
    // The selection is counted in the box's text, with line feeds; the model's positions are the
    // lengths of the same text in the model's form. Example: "A\nB" with the selection starting at
    // 2 gives the prefix "A\r\n", so start 3.
    const QTextCursor cursor = box->textCursor();
    const QString shown = box->toPlainText();
    const qsizetype start = model_lines(shown.left(cursor.selectionStart())).size();
    const qsizetype length =
        model_lines(shown.mid(cursor.selectionStart(), cursor.selectionEnd() - cursor.selectionStart())).size();
    QString text = model_lines(shown);
    // When the pick reports no change the box is left as it was.
    if (!pick(session_, text, start, length)) return;
    // The whole box is replaced by the picked text and the cursor put at its end.
    box->setPlainText(box_lines(text));
    box->moveCursor(QTextCursor::End);
}

// Only two outcomes act: refilled shows the model again, as apply_settings_dialog may have changed
// it, and unload closes the dialog; any other outcome leaves it open as it is.
void SettingsDialog::ok_clicked() {
    SettingsDialogModel m = model();
    const SettingsDialogOutcome outcome = apply_settings_dialog(session_, m);
    if (outcome == SettingsDialogOutcome::refilled) show_model(m);
    if (outcome == SettingsDialogOutcome::unload) accept();
}

// Closes after saving in every case, with no outcome to check.
void SettingsDialog::save_to_global_file_clicked() {
    SettingsDialogModel m = model();
    save_settings_to_global_file(session_, m);
    accept();
}

// A new dialog is built for each showing and filled from the session; the tab is chosen before it
// is shown modally.
void show_settings_dialog(Session& session, QWidget* parent, int tab) {
    SettingsDialog dialog(session, parent);
    dialog.tabs->setCurrentIndex(tab);
    dialog.exec();
}
