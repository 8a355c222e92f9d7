#include "settings/settings_dialog.h"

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
    Control* Form5::*control;
    Value SettingsDialogModel::*value;
};
#define FIELD(name) {&Form5::name, &SettingsDialogModel::name}

const Field<QLineEdit, QString> line_fields[] = {
    FIELD(Text46), FIELD(Text3),  FIELD(Text1),  FIELD(Text4),  FIELD(Text16), FIELD(Text17), FIELD(Text18),
    FIELD(Text31), FIELD(Text39), FIELD(Text19), FIELD(Text20), FIELD(Text33), FIELD(Text34), FIELD(Text35),
    FIELD(Text36), FIELD(Text2),  FIELD(Text40), FIELD(Text5),  FIELD(Text6),  FIELD(Text7),  FIELD(Text37),
    FIELD(Text42), FIELD(Text8),  FIELD(Text9),  FIELD(Text12), FIELD(Text11), FIELD(Text13), FIELD(Text27),
    FIELD(Text23), FIELD(Text24), FIELD(Text41), FIELD(Text26), FIELD(Text25), FIELD(Text28), FIELD(Text29),
    FIELD(Text30), FIELD(Text22), FIELD(Text44), FIELD(Dir1),   FIELD(Dir2),   FIELD(Dir3),
};
const Field<QPlainTextEdit, QString> text_fields[] = {
    FIELD(Text15), FIELD(Text32), FIELD(Text14), FIELD(Text21),
    FIELD(Text10), FIELD(Text38), FIELD(Text43), FIELD(Text45),
};
const Field<QCheckBox, bool> check_fields[] = {
    FIELD(Check10), FIELD(Check7),  FIELD(Check11), FIELD(Check3),  FIELD(Check6), FIELD(Check4),
    FIELD(Check16), FIELD(Check12), FIELD(Check1),  FIELD(Check2),  FIELD(Check8), FIELD(Check14),
    FIELD(Check5),  FIELD(Check9),  FIELD(Check13), FIELD(Check15),
};
#undef FIELD

// The model keeps CR LF between lines, the box a line feed.
QString box_lines(const QString& text) { return QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")); }
QString model_lines(const QString& text) { return QString(text).replace(u'\n', QStringLiteral("\r\n")); }

template <typename Control>
Control* named(Control* control, const QString& name, const QString& tooltip = {}) {
    control->setObjectName(name);
    control->setToolTip(tooltip);
    return control;
}

QLineEdit* line(const char* name, const QString& tooltip = {}) {
    return named(new QLineEdit, QLatin1String(name), tooltip);
}

QPlainTextEdit* lines(const char* name) {
    auto* box = named(new QPlainTextEdit, QLatin1String(name));
    box->setLineWrapMode(QPlainTextEdit::NoWrap);
    return box;
}

QCheckBox* check(const char* name, const QString& caption, const QString& tooltip = {}) {
    return named(new QCheckBox(caption), QLatin1String(name), tooltip);
}

QPushButton* button(const char* name, const QString& caption, const QString& tooltip = {}) {
    auto* b = named(new QPushButton(caption), QLatin1String(name), tooltip);
    b->setAutoDefault(false);
    return b;
}

QLabel* label(const QString& caption) {
    auto* l = new QLabel(caption);
    l->setWordWrap(true);
    return l;
}

// One tab's page: rows of a caption and its controls, top to bottom, and the
// tab's "?" button at the bottom right.
class Page {
public:
    Page(QTabWidget* tabs, const QString& title) : widget_(new QWidget), grid_(new QGridLayout(widget_)) {
        tabs->addTab(widget_, title);
        grid_->setColumnStretch(1, 1);
    }

    // A caption in the first column and the controls beside it; the caption is returned.
    QLabel* row(const QString& caption, std::initializer_list<QWidget*> controls) {
        QLabel* l = label(caption);
        grid_->addWidget(l, next_, 0, Qt::AlignTop);
        grid_->addLayout(controls_box(controls), next_++, 1);
        return l;
    }
    // Controls over both columns.
    void row(std::initializer_list<QWidget*> controls) { grid_->addLayout(controls_box(controls), next_++, 0, 1, 2); }
    QGridLayout* grid() { return grid_; }
    int next_row() { return next_++; }

    void finish(QPushButton* help) {
        grid_->setRowStretch(next_, 1);
        grid_->addWidget(help, next_ + 1, 0, 1, grid_->columnCount(), Qt::AlignRight);
    }

private:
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
    box->setFixedWidth(width);
    return box;
}

// A wide single-line box.
QLineEdit* wide(QLineEdit* box) {
    box->setMinimumWidth(320);
    return box;
}

}  // namespace

Form5::Form5(Session& session, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      session_(session) {
    setObjectName(QStringLiteral("Form5"));
    setWindowTitle(QStringLiteral("Planora.ini"));
    setModal(true);

    SSTab1 = named(new QTabWidget, QStringLiteral("SSTab1"));
    SSTab1->setUsesScrollButtons(false);
    for (int i = 0; i < settings_tab_count; ++i) {
        Command17[i] = button("Command17", QStringLiteral("?"));
        Command17[i]->setObjectName(QStringLiteral("Command17_%1").arg(i));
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

    SettingsDialogModel filled;
    fill_settings_dialog(session_, filled);
    show_model(filled);

    // Once the pages have their widths, a word broken at a line end is joined where it fits.
    adjustSize();
    for (QLabel* caption : broken_word_labels_) fit_broken_caption(caption);
    for (QCheckBox* box : {Check3, Check6}) fit_broken_caption(box);
}

void Form5::build_general_tab() {
    Page page(SSTab1, QStringLiteral("Allmänt"));
    page.row(QStringLiteral("Skolans namn"), {Text46 = wide(line("Text46"))});
    page.row(QStringLiteral("Läsår"), {Text3 = narrow(line("Text3"), 100)});
    page.row(QStringLiteral("Dagens start- och sluttid"),
             {Text1 = narrow(line("Text1")), label(QStringLiteral("-")), Text4 = narrow(line("Text4"))});
    page.row(QStringLiteral("Lunchtid"),
             {Text16 = narrow(line("Text16")), label(QStringLiteral("-")), Text17 = narrow(line("Text17"))});
    page.row(QStringLiteral("Lunchlängd (min)"), {Text18 = narrow(line("Text18"))});
    broken_word_labels_ << page.row(QStringLiteral("\"Ämnen\" utan kolli- sionskoll"), {Text31 = wide(line("Text31"))});
    page.row(QStringLiteral("Elevlista"),
             {Text39 = wide(line("Text39")), Command6 = button("Command6", QStringLiteral("Bläddra"))});
    page.row({Check10 = check("Check10", QStringLiteral("Använd i nätverk"),
                              QStringLiteral("Varna om schema öppnats av annan användare"))});
    page.row({Check7 = check("Check7", QStringLiteral("Anpassa till Schoolsoft"))});
    page.row({Check11 = check("Check11", QStringLiteral("Även lör, sön"))});
    page.finish(Command17[tab_general]);
}

void Form5::build_work_units_tab() {
    Page page(SSTab1, QStringLiteral("Arbetsenheter"));
    work_units_label_ = page.row(QStringLiteral("Arbetsenheter"),
                                 {Text15 = lines("Text15"), Command18 = button("Command18", QStringLiteral("Visa"))});
    page.row(QStringLiteral("Arbetslag"),
             {Text32 = lines("Text32"), Command19 = button("Command19", QStringLiteral("Visa"))});
    page.finish(Command17[tab_work_units]);
}

void Form5::build_service_tab() {
    Page page(SSTab1, QStringLiteral("Tjänstgöring"));
    List1 = named(new QListWidget, QStringLiteral("List1"));
    List2 = named(new QListWidget, QStringLiteral("List2"));
    for (QListWidget* list : {List1, List2}) list->setSelectionMode(QAbstractItemView::MultiSelection);
    Command7 = button("Command7", QStringLiteral("->"),
                      QStringLiteral("Flytta markerade \"ämnen\" till listan Annat arbete"));
    Command8 = button("Command8", QStringLiteral("<-"),
                      QStringLiteral("Återställ markerade \"ämnen\" till listan Undervisning"));
    auto* moves = new QWidget;
    auto* move_box = new QVBoxLayout(moves);
    move_box->addWidget(Command7);
    move_box->addWidget(Command8);
    auto* teaching = new QWidget;
    auto* teaching_box = new QVBoxLayout(teaching);
    teaching_box->addWidget(label(QStringLiteral("Undervisning")));
    teaching_box->addWidget(List1);
    auto* other = new QWidget;
    auto* other_box = new QVBoxLayout(other);
    other_box->addWidget(label(QStringLiteral("Annat arbete")));
    other_box->addWidget(List2);
    page.row({teaching, moves, other});

    Label36 = named(new QLabel, QStringLiteral("Label36"));
    Label36->setMinimumWidth(120);
    Label36->setFrameShape(QFrame::Panel);
    Command14 = button("Command14", QStringLiteral("->"),
                       QStringLiteral("Bestäm att markerat \"ämne\" skall vara \"arbetstid\""));
    Command12 = button("Command12", QStringLiteral("<-"), QStringLiteral("Ta bort bestämning av \"arbetstid\""));
    working_time_labels_ << page.row(QStringLiteral("Arbetstid"), {Command14, Label36, Command12});

    page.row({label(QStringLiteral("Full tjänst"))});
    page.row(QStringLiteral("undervisning"), {Text19 = narrow(line("Text19"))});
    page.row(QStringLiteral("annat arbete"), {Text20 = narrow(line("Text20"))});
    Label23 = named(new QLabel(QStringLiteral("=")), QStringLiteral("Label23"));
    page.row({Label23});
    QLabel* minutes = label(QStringLiteral("min"));
    QLabel* deduction = page.row(QStringLiteral("Dra av lunchtid om arbets- tiden täcker lunchtiden"),
                                 {Text33 = narrow(line("Text33")), minutes});
    working_time_labels_ << deduction << minutes;
    broken_word_labels_ << deduction;
    page.finish(Command17[tab_service]);
}

void Form5::build_weekly_tab() {
    Page page(SSTab1, QStringLiteral("Veckovis"));
    page.row({Check3 = check("Check3", QStringLiteral("Veckovis schema- läggning"))});
    page.row({Check6 = check("Check6", QStringLiteral("Enbart personal- scheman"))});
    page.row({Check4 = check("Check4", QStringLiteral("Summera tider"), QStringLiteral("Summera lektionstider"))});
    page.row({Check16 = check("Check16", QStringLiteral("Skriv ut år-vecka i schemahuvuden"))});
    weekly_labels_ << page.row(QStringLiteral("Startvecka"), {Text34 = narrow(line("Text34"))});
    weekly_labels_ << page.row(QStringLiteral("Slutvecka"), {Text35 = narrow(line("Text35"))});
    weekly_labels_ << page.row(QStringLiteral("Ej veckorna"), {Text36 = wide(line("Text36"))});
    weekly_labels_ << page.row(QStringLiteral("Perioder"), {Text14 = lines("Text14")});
    weekly_labels_ << page.row(QStringLiteral("Speciella dagar"), {Text21 = lines("Text21")});
    page.finish(Command17[tab_weekly]);
}

void Form5::build_cross_tab() {
    Page page(SSTab1, QStringLiteral("Tvärscheman"));
    Text10 = lines("Text10");
    Text10->setMinimumWidth(480);
    page.row({Text10});
    page.row({Command9 = button("Command9", QStringLiteral("Alla klasser")),
              Command10 = button("Command10", QStringLiteral("All personal")),
              Command11 = button("Command11", QStringLiteral("Alla salar"))});
    page.finish(Command17[tab_cross]);
}

void Form5::build_printing_tab() {
    Page page(SSTab1, QStringLiteral("Utskrifter"));
    page.row(QStringLiteral("Filnamn på logo"),
             {Text2 = wide(line("Text2")), Command5 = button("Command5", QStringLiteral("Bläddra"))});
    page.row(QStringLiteral("Rubrik"), {Text40 = wide(line("Text40"))});
    page.row(QStringLiteral("Beteckning på \"klassföreståndare\""), {Text5 = wide(line("Text5"))});
    page.row(QStringLiteral("Teckensnitt för schemahuvud"), {Text6 = wide(line("Text6"))});
    page.row(QStringLiteral("Teckensnitt för schemarutor"), {Text7 = wide(line("Text7"))});
    page.row(QStringLiteral("Skriv inte ut personal/salar om sammanlagt mer än"),
             {Text37 = narrow(line("Text37")), label(QStringLiteral("tecken"))});
    page.row(QStringLiteral("Markera avstavnings-/radbrytnings- ställe med // (Skolans namn, långa ämnesnamn)"),
             {Text38 = lines("Text38")});
    page.row({Check12 = check("Check12", QStringLiteral("Filnamn"),
                              QStringLiteral("Schemats filnamn inkl sökväg anges som not")),
              Check1 = check("Check1", QStringLiteral("Utskriftsdatum"))});
    page.row({Check2 = check("Check2", QStringLiteral("Fet"), QStringLiteral("Fet text i schemarutor")),
              label(QStringLiteral("Storlek")),
              Text42 = narrow(line("Text42", QStringLiteral("Teckensnittsstorlek på text i schemarutor")))});
    page.row({Check8 = check("Check8", QStringLiteral("Hela ämnesnamn"),
                             QStringLiteral("Använd hela ämnesnamnet i schemarutor"))});
    page.row({Check14 = check("Check14", QStringLiteral("Ersätt klassbet. med tillägg"),
                              QStringLiteral("Låt tilläggen i klasslistan (normalt angivelse av klassföreståndare) "
                                             "ersätta klassbeteckningarna i schemahuvuden"))});
    page.row(QStringLiteral("Linjebredd"), {Text8 = narrow(line("Text8"))});
    page.row(QStringLiteral("Toningsgrad (100-255)"), {Text9 = narrow(line("Text9"))});
    page.finish(Command17[tab_printing]);
}

void Form5::build_export_tab() {
    Page page(SSTab1, QStringLiteral("Export"));
    page.row(QStringLiteral("Filnamn på logo för länksidan"), {Text12 = wide(line("Text12"))});
    page.row(QStringLiteral("Teckensnitt för länksidan"), {Text11 = wide(line("Text11"))});
    page.row(QStringLiteral("Teckensnitt för scheman"), {Text13 = wide(line("Text13"))});
    page.row(QStringLiteral("Webbplatsens URL"), {Text27 = wide(line("Text27"))});
    page.row(QStringLiteral("Användar-ID"), {Text23 = wide(line("Text23"))});
    Text24 = wide(line("Text24"));
    Text24->setEchoMode(QLineEdit::Password);
    Text24->setStyleSheet(QStringLiteral("lineedit-password-character: 42"));
    page.row(QStringLiteral("Lösenord"), {Text24});
    page.row({Check5 = check("Check5", QStringLiteral("Visa även passerade veckor"))});
    Option5 = named(new QRadioButton(QStringLiteral("Länkruta")), QStringLiteral("Option5"));
    Option6 = named(new QRadioButton(QStringLiteral("Länksida")), QStringLiteral("Option6"));
    page.row({Option5, Option6});
    page.row(QStringLiteral("Bakgrundsfärg länkruta"),
             {Text41 = narrow(line("Text41"), 90), Command15 = button("Command15", QStringLiteral("?"))});
    page.finish(Command17[tab_export]);
}

void Form5::build_export_folders_tab() {
    Page page(SSTab1, QStringLiteral("Exportmappar"));
    QGridLayout* grid = page.grid();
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
    folder_row(QStringLiteral("Lokala mappar"), {local_folder(Dir1, Dir1Button, "Dir1", "Dir1Button"),
                                                 local_folder(Dir2, Dir2Button, "Dir2", "Dir2Button"),
                                                 local_folder(Dir3, Dir3Button, "Dir3", "Dir3Button")});
    const int site = folder_row(QStringLiteral("Mappar på webbplatsen"),
                                {Text26 = line("Text26"), Text25 = line("Text25"), Text28 = line("Text28")});
    grid->addWidget(Command13 = button("Command13", QStringLiteral("Samma")), site, 4);
    folder_row(QStringLiteral("Länkar mellan länksidorna"),
               {Text29 = line("Text29"), Text30 = line("Text30"), Text22 = line("Text22")});
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(2, 1);
    grid->setColumnStretch(3, 1);
    page.finish(Command17[tab_export_folders]);
}

void Form5::build_fixed_times_tab() {
    Page page(SSTab1, QStringLiteral("Fasta tider"));
    page.row(QStringLiteral("Lista tiderna i formen 8.30-10.00 "), {Text43 = lines("Text43")});
    page.row({Check9 = check("Check9", QStringLiteral("Använd fasta tider för alla dagar"))});
    page.row({Check13 = check("Check13", QStringLiteral("Inga klasser"))});
    page.finish(Command17[tab_fixed_times]);
}

void Form5::build_special_tab() {
    Page page(SSTab1, QStringLiteral("Special"));
    page.row(QStringLiteral("Speciell användning"), {Text44 = wide(line("Text44"))});
    page.row(QStringLiteral("Färger för markering av dagar"),
             {Text45 = lines("Text45"), Command16 = button("Command16", QStringLiteral("Förslag"))});
    page.row({Check15 = check("Check15", QStringLiteral("Använd dessa färger i utskrifter"))});
    page.finish(Command17[tab_special]);
}

void Form5::build_buttons() {
    Command4 = button("Command4", QStringLiteral("OK"),
                      QStringLiteral("Verkställ ändringarna som också sparas med sparat schema"));
    Command1 = button("Command1", QStringLiteral("Spara i planora.ini"),
                      QStringLiteral("Verkställ ändringarna, spara dem i planora.ini och med sparat schema"));
    Command2 = button("Command2", QStringLiteral("Avbryt"));
    Command3 = button("Command3", QStringLiteral("Hjälp"));
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {Command4, Command1, Command2, Command3}) buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(SSTab1);
    layout->addLayout(buttons);
}

void Form5::connect_handlers() {
    connect(Command4, &QPushButton::clicked, this, &Form5::ok_click);
    connect(Command1, &QPushButton::clicked, this, &Form5::save_click);
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);
    connect(Command3, &QPushButton::clicked, this, [this] { show_settings_help(session_); });
    for (int i = 0; i < settings_tab_count; ++i)
        connect(Command17[i], &QPushButton::clicked, this, [this, i] { show_settings_tab_help(session_, i); });
    connect(Check3, &QCheckBox::clicked, this, [this] { run_handler(weekly_mode_interlock); });
    connect(Check9, &QCheckBox::clicked, this, [this] { run_handler(fixed_times_interlock); });
    connect(Check13, &QCheckBox::clicked, this, [this] { run_handler(no_classes_interlock); });
    for (QLineEdit* box : {Text19, Text20})
        connect(box, &QLineEdit::textEdited, this, [this] { run_handler(update_full_service_sum); });
    connect_editors();
}

void Form5::connect_editors() {
    using Editor = void (*)(Session&, SettingsDialogModel&);
    const std::pair<QPushButton*, Editor> editors[] = {
        {Command7, move_to_other_work},
        {Command8, move_to_teaching},
        {Command14, set_working_time},
        {Command12, clear_working_time},
        {Command9, [](Session& s, SettingsDialogModel& m) { add_all_classes(s, m); }},
        {Command10, [](Session& s, SettingsDialogModel& m) { add_all_staff(s, m); }},
        {Command11, [](Session& s, SettingsDialogModel& m) { add_all_rooms(s, m); }},
        {Command13, [](Session&, SettingsDialogModel& m) { use_same_site_folder(m); }},
        {Command15, [](Session& s, SettingsDialogModel&) { show_link_box_colour_help(s); }},
        {Command16, [](Session& s, SettingsDialogModel&) { show_day_colour_proposal(s); }},
        {Command5, browse_logo},
        {Command6, browse_student_list},
        {Dir1Button, choose_pdf_folder},
        {Dir2Button, choose_html_folder},
        {Dir3Button, choose_lists_folder},
    };
    for (const auto& [control, editor] : editors)
        connect(control, &QPushButton::clicked, this,
                [this, editor] { run_handler([this, editor](SettingsDialogModel& m) { editor(session_, m); }); });
    connect(Command18, &QPushButton::clicked, this, [this] { pick_into(Text15, pick_work_unit_classes); });
    connect(Command19, &QPushButton::clicked, this, [this] { pick_into(Text32, pick_work_team_staff); });
}

namespace {

QList<SubjectKindItem> list_items(const QListWidget* list) {
    QList<SubjectKindItem> items;
    for (int i = 0; i < list->count(); ++i) {
        const QListWidgetItem* item = list->item(i);
        items.append({item->text(), static_cast<int16_t>(item->data(Qt::UserRole).toInt()), item->isSelected()});
    }
    return items;
}

void show_list_items(QListWidget* list, const QList<SubjectKindItem>& items) {
    list->clear();
    for (const SubjectKindItem& shown : items) {
        auto* item = new QListWidgetItem(shown.designation, list);
        item->setData(Qt::UserRole, shown.subject);
        item->setSelected(shown.selected);
    }
}

}  // namespace

SettingsDialogModel Form5::model() const {
    SettingsDialogModel m;
    for (const auto& f : line_fields) m.*f.value = (this->*f.control)->text();
    for (const auto& f : text_fields) m.*f.value = model_lines((this->*f.control)->toPlainText());
    for (const auto& f : check_fields) m.*f.value = (this->*f.control)->isChecked();
    m.Option5 = Option5->isChecked();
    m.List1 = list_items(List1);
    m.List2 = list_items(List2);
    m.Label36 = Label36->text();
    m.Label23 = model_lines(Label23->text());
    m.work_units_visible = !Text15->isHidden();
    m.working_time_enabled = Text33->isEnabled();
    m.weekly_fields_enabled = Text34->isEnabled();
    m.Text43_enabled = Text43->isEnabled();
    m.entered_full_time_teaching = entered_full_time_teaching_;
    m.entered_full_time_other = entered_full_time_other_;
    return m;
}

void Form5::show_model(const SettingsDialogModel& m) { show_fields(nullptr, m); }

// Without a model to compare with, every control is shown.
void Form5::show_fields(const SettingsDialogModel* before, const SettingsDialogModel& m) {
    const auto changed = [&](auto member) { return before == nullptr || before->*member != m.*member; };
    for (const auto& f : line_fields)
        if (changed(f.value)) (this->*f.control)->setText(m.*f.value);
    for (const auto& f : text_fields)
        if (changed(f.value)) (this->*f.control)->setPlainText(box_lines(m.*f.value));
    for (const auto& f : check_fields)
        if (changed(f.value)) (this->*f.control)->setChecked(m.*f.value);
    Option5->setChecked(m.Option5);
    Option6->setChecked(!m.Option5);
    if (changed(&SettingsDialogModel::List1) || changed(&SettingsDialogModel::List2) ||
        changed(&SettingsDialogModel::Label36)) {
        show_list_items(List1, m.List1);
        show_list_items(List2, m.List2);
        Label36->setText(m.Label36);
    }
    if (changed(&SettingsDialogModel::Label23)) Label23->setText(box_lines(m.Label23));
    entered_full_time_teaching_ = m.entered_full_time_teaching;
    entered_full_time_other_ = m.entered_full_time_other;
    show_states(m);
}

void Form5::show_states(const SettingsDialogModel& m) {
    for (QWidget* w : weekly_labels_) w->setEnabled(m.weekly_fields_enabled);
    for (QWidget* w : std::initializer_list<QWidget*>{Text14, Text21, Text34, Text35, Text36})
        w->setEnabled(m.weekly_fields_enabled);
    for (QWidget* w : working_time_labels_) w->setEnabled(m.working_time_enabled);
    for (QWidget* w : std::initializer_list<QWidget*>{Command14, Label36, Text33})
        w->setEnabled(m.working_time_enabled);
    Text43->setEnabled(m.Text43_enabled);
    work_units_label_->setVisible(m.work_units_visible);
    Text15->setVisible(m.work_units_visible);
}

void Form5::run_handler(const std::function<void(SettingsDialogModel&)>& handler) {
    const SettingsDialogModel before = model();
    SettingsDialogModel after = before;
    handler(after);
    show_fields(&before, after);
}

// The box's selection is handed over in the model's form of the text, with
// CR LF between lines.
void Form5::pick_into(QPlainTextEdit* box, bool (*pick)(Session&, QString&, qsizetype, qsizetype)) {
    const QTextCursor cursor = box->textCursor();
    const QString shown = box->toPlainText();
    const qsizetype start = model_lines(shown.left(cursor.selectionStart())).size();
    const qsizetype length =
        model_lines(shown.mid(cursor.selectionStart(), cursor.selectionEnd() - cursor.selectionStart())).size();
    QString text = model_lines(shown);
    if (!pick(session_, text, start, length)) return;
    box->setPlainText(box_lines(text));
    box->moveCursor(QTextCursor::End);
}

void Form5::ok_click() {
    SettingsDialogModel m = model();
    const SettingsDialogOutcome outcome = apply_settings_dialog(session_, m);
    if (outcome == SettingsDialogOutcome::refilled) show_model(m);
    if (outcome == SettingsDialogOutcome::unload) accept();
}

void Form5::save_click() {
    SettingsDialogModel m = model();
    save_settings_to_global_file(session_, m);
    accept();
}

void show_settings_dialog(Session& session, QWidget* parent, int tab) {
    Form5 dialog(session, parent);
    dialog.SSTab1->setCurrentIndex(tab);
    dialog.exec();
}
