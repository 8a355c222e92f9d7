// The eight tabs of the print/export dialog Form4: their controls, and the
// copying of their values to and from the dialog's state.

#include "output/export_dialog_setup.h"
#include "print_export/print_export_controls_dialog.h"
#include "print_export/print_export_dialog.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QTabWidget>
#include <QVBoxLayout>
#include <array>
#include <tuple>

using namespace export_controls;

namespace {

// A tab page whose controls stand one below the other, with room left below.
QVBoxLayout* column(QWidget* page) {
    auto* layout = new QVBoxLayout(page);
    layout->setSpacing(3);
    return layout;
}

// A row of widgets in a layout, from the left.
void add_row(QVBoxLayout* layout, std::initializer_list<QWidget*> widgets) {
    auto* row = new QHBoxLayout;
    for (QWidget* widget : widgets) row->addWidget(widget);
    row->addStretch();
    layout->addLayout(row);
}

// Widgets one below the other.
void add_widgets(QVBoxLayout* layout, std::initializer_list<QWidget*> widgets) {
    for (QWidget* widget : widgets) layout->addWidget(widget);
}

// A column of widgets that stands beside others in a row.
QWidget* stacked(QWidget* parent, std::initializer_list<QWidget*> widgets) {
    auto* box = new QWidget(parent);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    add_widgets(layout, widgets);
    return box;
}

// The buttons of a tab, at its foot, right-aligned.
void add_buttons(QVBoxLayout* layout, std::initializer_list<QWidget*> buttons) {
    layout->addStretch();
    auto* row = new QHBoxLayout;
    row->addStretch();
    for (QWidget* widget : buttons) row->addWidget(widget);
    layout->addLayout(row);
}

// A frame holding its controls one below the other.
QGroupBox* framed(QGroupBox* box, std::initializer_list<QWidget*> widgets) {
    auto* layout = new QVBoxLayout(box);
    layout->setSpacing(1);
    for (QWidget* widget : widgets) {
        widget->setParent(box);
        layout->addWidget(widget);
    }
    return box;
}

// A status line of an export tab: red text.
QLabel* status_line(QWidget* parent, const QString& name) {
    QLabel* widget = label(parent, name, QString());
    widget->setStyleSheet(QStringLiteral("color: red"));
    return widget;
}

QLineEdit* percent_box(QWidget* parent, const QString& name) {
    QLineEdit* box = line(parent, name);
    box->setFixedWidth(40);
    return box;
}

// The controls of a frame "Fyll schemarutor med": grey, own greys or
// colour, and how much lighter the colours are drawn.
struct FillFrame {
    QGroupBox* frame;
    std::array<QRadioButton*, 3> options;
    QLineEdit* percent;
    QLabel* label;
};

FillFrame fill_frame(QWidget* page, const char* frame_name, const std::array<QString, 3>& option_names,
                     const char* percent_name, const char* label_name) {
    const char* const captions[] = {"förvald gråskala", "egna gråskalor", "färg"};
    FillFrame fill{};
    for (int k = 0; k < 3; ++k) fill.options[k] = option(page, option_names[k], QString::fromUtf8(captions[k]));
    fill.percent = percent_box(page, percent_name);
    fill.label = label(page, label_name, QStringLiteral("% ljusare"));
    fill.frame = framed(frame(page, frame_name, QStringLiteral("Fyll schemarutor med")),
                        {fill.options[0], fill.options[1], fill.options[2]});
    add_row(static_cast<QVBoxLayout*>(fill.frame->layout()), {fill.percent, fill.label});
    return fill;
}

const QString folders_tip = QStringLiteral("Välj mappar för export och uppladdning");

}  // namespace

QWidget* Form4::build_print_tab() {
    auto* page = new QWidget;
    QVBoxLayout* layout = column(page);
    Label4 = heading(page, "Label4", "Skriv ut valda scheman");
    Check1[3] = check(page, indexed("Check1", 3), "Blankett");
    Check4 = check(page, "Check4", "Skriv ut tjänstgörings- tider för personal");
    Check2 = check(page, "Check2", "Tvärscheman");
    Check3 = check(page, "Check3", "Liggande utskrift");
    Label11 = label(page, "Label11", "Lunchschema etc, ange sal");
    Text5 = line(page, "Text5");
    Text5->setFixedWidth(90);
    const FillFrame fill = fill_frame(page, "Frame1", {"Option1", "Option2", "Option3"}, "Text11", "Label19");
    Frame1 = fill.frame;
    std::tie(Option1, Option2, Option3) = std::tuple(fill.options[0], fill.options[1], fill.options[2]);
    Text11 = fill.percent;
    Label19 = fill.label;
    Command1 = button(page, "Command1", "Skriv ut");
    Command9 = button(page, "Command9", "Hjälp");
    add_widgets(layout, {Label4, Check1[3], Check4, Check2, Check3});
    add_row(layout, {Label11, Text5});
    add_row(layout, {Frame1});
    add_buttons(layout, {Command1, Command9});
    return page;
}

QWidget* Form4::build_pdf_tab() {
    auto* page = new QWidget;
    QVBoxLayout* layout = column(page);
    Label8 = heading(page, "Label8", "Exportera valda scheman i PDF-format");
    Label13 = label(page, "Label13", "Filnamn/tillägg");
    for (int k = 0; k < 3; ++k) {
        Text4[k] = line(page, indexed("Text4", k));
        Text4[k]->setFixedWidth(70);
    }
    Check1[12] = check(page, indexed("Check1", 12), "Blankett");
    Check7 = check(page, "Check7", "Skriv ut tjänst- göringstider");
    Check8 = check(page, "Check8", "Tvärscheman");
    Check9 = check(page, "Check9", "Liggande utskrift");
    Check11 = check(page, "Check11", "Skapa länksida");
    const char* const merges[] = {"Ingen ", "Klass etc", "Vecka", "Alla"};
    for (int k = 0; k < 4; ++k) Option7[k] = option(page, indexed("Option7", k), merges[k]);
    Frame5 = framed(frame(page, "Frame5", "Sammanslagning"), {Option7[0], Option7[1], Option7[2], Option7[3]});
    const FillFrame fill = fill_frame(page, "Frame4", {indexed("Option4", 0), indexed("Option4", 1), indexed("Option4", 2)},
                                      "Text10", "Label18");
    Frame4 = fill.frame;
    Option4 = fill.options;
    Text10 = fill.percent;
    Label18 = fill.label;
    Check10 = check(page, "Check10", "Uppladdning till webbplats");
    Check16 = check(page, "Check16", "Autoexport");
    Check26[2] = check(page, indexed("Check26", 2), "Filtillägg .aspx");
    Label12 = status_line(page, "Label12");
    Command13 = button(page, "Command13", "Exportera");
    Command15 = button(page, "Command15", "Mappar", folders_tip);
    Command14 = button(page, "Command14", "Hjälp");

    layout->addWidget(Label8);
    add_row(layout, {Label13, Text4[0], Text4[1], Text4[2]});
    QWidget* boxes = stacked(page, {Check1[12], Check7, Check8, Check9, Check11, Check10, Check16, Check26[2]});
    add_row(layout, {boxes, Frame5, Frame4});
    layout->addWidget(Label12);
    add_buttons(layout, {Command13, Command15, Command14});
    return page;
}

QWidget* Form4::build_html_tab() {
    auto* page = new QWidget;
    QVBoxLayout* layout = column(page);
    Label7 = heading(page, "Label7", "Exportera valda scheman i HTML-format");
    Check12 = check(page, "Check12", "Skapa länksida");
    Check5 = check(page, "Check5", "Uppladdning till webbplats");
    Check17 = check(page, "Check17", "Autoexport");
    Check26[0] = check(page, indexed("Check26", 0), "Filtillägg .aspx");
    Label10 = status_line(page, "Label10");
    Command5 = button(page, "Command5", "Exportera");
    Command16 = button(page, "Command16", "Mappar", folders_tip);
    Command10 = button(page, "Command10", "Hjälp");
    add_widgets(layout, {Label7, Check12, Check5, Check17, Check26[0], Label10});
    add_buttons(layout, {Command5, Command16, Command10});
    return page;
}

QWidget* Form4::build_list_print_tab() {
    auto* page = new QWidget;
    QVBoxLayout* layout = column(page);
    Label5 = heading(page, "Label5", "Skriv ut valda scheman som listor (ren text)");
    Check1[6] = check(page, indexed("Check1", 6), "klasser");
    Check1[7] = check(page, indexed("Check1", 7), "personal");
    Check1[5] = check(page, indexed("Check1", 5), "salar");
    Check1[4] = check(page, indexed("Check1", 4), "noter");
    Frame2 = framed(frame(page, "Frame2", "Skriv för varje lektion ut"), {Check1[6], Check1[7], Check1[5], Check1[4]});
    Command6 = button(page, "Command6", "Skriv ut");
    Command7 = button(page, "Command7", "Till klippbordet");
    Command11 = button(page, "Command11", "Hjälp");
    layout->addWidget(Label5);
    add_row(layout, {Frame2});
    add_buttons(layout, {Command6, Command7, Command11});
    return page;
}

QWidget* Form4::build_list_export_tab() {
    auto* page = new QWidget;
    QVBoxLayout* layout = column(page);
    Label6 = heading(page, "Label6", "Exportera valda scheman som listor (ren text)");
    Label14 = label(page, "Label14", "Tillägg");
    Text6 = line(page, "Text6");
    Text7 = line(page, "Text7");
    Text8 = line(page, "Text8");
    for (QLineEdit* box : {Text6, Text7, Text8}) box->setFixedWidth(70);
    Option6 = option(page, "Option6", "PDF");
    Option5 = option(page, "Option5", "HTML");
    Frame8 = framed(frame(page, "Frame8", QString()), {Option6, Option5});
    Check1[11] = check(page, indexed("Check1", 11), "klasser");
    Check1[8] = check(page, indexed("Check1", 8), "personal");
    Check1[9] = check(page, indexed("Check1", 9), "salar");
    Check1[10] = check(page, indexed("Check1", 10), "noter");
    Frame3 = framed(frame(page, "Frame3", "Visa för varje lektion"), {Check1[11], Check1[8], Check1[9], Check1[10]});
    Check14 = check(page, "Check14", "Slå ihop pdf-filer");
    Check13 = check(page, "Check13", "Skapa länksida");
    Check6 = check(page, "Check6", "Uppladdning till webbplats");
    Check18 = check(page, "Check18", "Autoexport");
    Check26[1] = check(page, indexed("Check26", 1), "Filtillägg .aspx");
    Label9 = status_line(page, "Label9");
    Command8 = button(page, "Command8", "Exportera");
    Command17 = button(page, "Command17", "Mappar", folders_tip);
    Command12 = button(page, "Command12", "Hjälp");

    layout->addWidget(Label6);
    add_row(layout, {Label14, Text6, Text7, Text8});
    QWidget* boxes = stacked(page, {Check14, Check13, Check6, Check18, Check26[1]});
    add_row(layout, {Frame8, Frame3, boxes});
    layout->addWidget(Label9);
    add_buttons(layout, {Command8, Command17, Command12});
    return page;
}

QWidget* Form4::build_table_tab() {
    auto* page = new QWidget;
    QVBoxLayout* layout = column(page);
    Label15 = heading(page, "Label15",
                      "Exportera valda lektioner till en tabb-separerad textfil som kan importeras till "
                      "kalkylprogram eller andra skoladministrativa program");
    Label17 = heading(page, "Label17",
                      "Ange för de kolumner som skall medtas deras ordningsföljd. Angivna nummer behöver inte "
                      "vara i löpande följd.");
    layout->addWidget(Label15);
    layout->addWidget(Label17);
    auto* grid = new QGridLayout;
    grid->setVerticalSpacing(1);
    constexpr int rows = 7;
    for (int k = 0; k < table_column_count; ++k) {
        Label16[k] = label(page, indexed("Label16", k), QString());
        Text9[k] = line(page, indexed("Text9", k));
        Text9[k]->setFixedWidth(36);
        Text9[k]->setAlignment(Qt::AlignRight);
        grid->addWidget(Text9[k], k % rows, 2 * (k / rows));
        grid->addWidget(Label16[k], k % rows, 2 * (k / rows) + 1);
    }
    layout->addLayout(grid);
    Check22 = check(page, "Check22", "Export till Schoolsoft");
    Check23 = check(page, "Check23", "Bara veckonumret");
    Check23->setToolTip(QStringLiteral("Visa inte år tillsammans med veckonr"));
    Check19 = check(page, "Check19", "Autoexport");
    add_row(layout, {Check22, Check23, Check19});
    Command20 = button(page, "Command20", "Töm", "Töm ovanstående rutor");
    Command19 = button(page, "Command19", "Exportera");
    Command21 = button(page, "Command21", "Hjälp");
    add_buttons(layout, {Command20, Command19, Command21});
    return page;
}

QWidget* Form4::build_overview_tab() {
    auto* page = new QWidget;
    QVBoxLayout* layout = column(page);
    Label23 = heading(page, "Label23", "Visa komprimerade översikter över valda klasser, personal och salar");
    Check24 = check(page, "Check24", "Visa bara klasser/personal/salar med verksamhet valda veckor");
    Option12 = option(page, "Option12",
                      "Översikter valda klasser/personal/salar (en klass osv/flera veckor per blad)");
    Option11 = option(page, "Option11", "Översikter valda veckor (en vecka/flera klasser osv per blad)");
    const FillFrame fill = fill_frame(page, "Frame7", {"Option8", "Option9", "Option10"}, "Text13", "Label22");
    Frame7 = fill.frame;
    std::tie(Option8, Option9, Option10) = std::tuple(fill.options[0], fill.options[1], fill.options[2]);
    Text13 = fill.percent;
    Label22 = fill.label;
    Check25 = check(page, "Check25", "Autoexport pdf");
    Command32 = button(page, "Command32", "Skriv ut");
    Command31 = button(page, "Command31", "Exportera pdf");
    Command33 = button(page, "Command33", "Förhandsgranska skärm");
    Command29 = button(page, "Command29", "Mappar", QStringLiteral("Välj mappar för export"));
    Command30 = button(page, "Command30", "Hjälp");
    add_widgets(layout, {Label23, Check24, Option12, Option11});
    add_row(layout, {Frame7});
    layout->addWidget(Check25);
    add_buttons(layout, {Command32, Command31, Command33, Command29, Command30});
    return page;
}

QWidget* Form4::build_calendar_tab() {
    auto* page = new QWidget;
    QVBoxLayout* layout = column(page);
    Label24 = heading(page, "Label24",
                      "Exportera valda eller alla lektioner som csv-filer. Dessa kan sedan importeras till "
                      "Google Calendar.");
    Option13 = option(page, "Option13", "Alla valda lektioner i en fil");
    Option14 = option(page, "Option14", " En fil per personal etc");
    Frame9 = framed(frame(page, "Frame9", QString()), {Option13, Option14});
    Command37 = button(page, "Command37", "Exportera");
    Command38 = button(page, "Command38", "Hjälp");
    layout->addWidget(Label24);
    add_row(layout, {Frame9});
    add_buttons(layout, {Command37, Command38});
    return page;
}

void Form4::read_tabs() {
    ExportDialogState& s = state_;
    s.Check4 = Check4->isChecked();
    s.Check2 = Check2->isChecked();
    s.Check3 = Check3->isChecked();
    s.Text5 = Text5->text();
    s.Option1 = Option1->isChecked();
    s.Option2 = Option2->isChecked();
    s.Option3 = Option3->isChecked();
    s.Text11 = Text11->text();
    for (int k = 0; k < 3; ++k) {
        s.Text4[k] = Text4[k]->text();
        s.Option4[k] = Option4[k]->isChecked();
        s.Check26[k] = Check26[k]->isChecked();
    }
    s.Check7 = Check7->isChecked();
    s.Check8 = Check8->isChecked();
    s.Check9 = Check9->isChecked();
    s.Check11 = Check11->isChecked();
    for (int k = 0; k < 4; ++k) s.Option7[k] = Option7[k]->isChecked();
    s.Text10 = Text10->text();
    s.Check10 = Check10->isChecked();
    s.Check16 = Check16->isChecked();
    s.Check12 = Check12->isChecked();
    s.Check5 = Check5->isChecked();
    s.Check17 = Check17->isChecked();
    s.Text6 = Text6->text();
    s.Text7 = Text7->text();
    s.Text8 = Text8->text();
    s.Option6 = Option6->isChecked();
    s.Option5 = Option5->isChecked();
    s.Check14 = Check14->isChecked();
    s.Check13 = Check13->isChecked();
    s.Check6 = Check6->isChecked();
    s.Check18 = Check18->isChecked();
    for (int k = 0; k < table_column_count; ++k) s.Text9[k] = Text9[k]->text();
    s.Check22 = Check22->isChecked();
    s.Check23 = Check23->isChecked();
    s.Check19 = Check19->isChecked();
    s.Check24 = Check24->isChecked();
    s.Option12 = Option12->isChecked();
    s.Option11 = Option11->isChecked();
    s.Option8 = Option8->isChecked();
    s.Option9 = Option9->isChecked();
    s.Option10 = Option10->isChecked();
    s.Text13 = Text13->text();
    s.Check25 = Check25->isChecked();
    s.Option13 = Option13->isChecked();
    s.Option14 = Option14->isChecked();
}

void Form4::show_tabs() {
    const ExportDialogState& s = state_;
    Check4->setChecked(s.Check4);
    Check4->setEnabled(s.Check4_enabled);
    Check2->setChecked(s.Check2);
    Check3->setChecked(s.Check3);
    set_text(Text5, s.Text5);
    set_options({{Option1, s.Option1}, {Option2, s.Option2}, {Option3, s.Option3}});
    set_text(Text11, s.Text11);
    for (int k = 0; k < 3; ++k) {
        set_text(Text4[k], s.Text4[k]);
        Check26[k]->setChecked(s.Check26[k]);
    }
    Check7->setChecked(s.Check7);
    Check7->setEnabled(s.Check7_enabled);
    Check8->setChecked(s.Check8);
    Check9->setChecked(s.Check9);
    Check11->setChecked(s.Check11);
    set_options({{Option7[0], s.Option7[0]}, {Option7[1], s.Option7[1]}, {Option7[2], s.Option7[2]},
                 {Option7[3], s.Option7[3]}});
    for (int k = 0; k < 4; ++k) Option7[k]->setEnabled(s.Option7_enabled[k]);
    Option7[1]->setText(s.Option7_1_caption);
    set_options({{Option4[0], s.Option4[0]}, {Option4[1], s.Option4[1]}, {Option4[2], s.Option4[2]}});
    set_text(Text10, s.Text10);
    Check10->setChecked(s.Check10);
    Check16->setChecked(s.Check16);
    Label12->setText(s.Label12);
    Check12->setChecked(s.Check12);
    Check5->setChecked(s.Check5);
    Check17->setChecked(s.Check17);
    Label10->setText(s.Label10);
    Frame2->setTitle(s.Frame2_caption);
    Check1[5]->setText(s.Check1_5_caption);
    set_text(Text6, s.Text6);
    set_text(Text7, s.Text7);
    set_text(Text8, s.Text8);
    for (QLineEdit* box : {Text6, Text7, Text8}) box->setEnabled(s.list_suffixes_enabled);
    set_options({{Option6, s.Option6}, {Option5, s.Option5}});
    Frame3->setTitle(s.Frame3_caption);
    Check1[9]->setText(s.Check1_9_caption);
    Check14->setChecked(s.Check14);
    Check14->setEnabled(merge_pdf_files_enabled(s));
    Check13->setChecked(s.Check13);
    Check6->setChecked(s.Check6);
    Check18->setChecked(s.Check18);
    Label9->setText(s.Label9);
    for (int k = 0; k < table_column_count; ++k) {
        Label16[k]->setText(s.Label16[k]);
        set_text(Text9[k], s.Text9[k]);
        Label16[k]->setVisible(s.Text9_visible[k]);
        Text9[k]->setVisible(s.Text9_visible[k]);
    }
    Check22->setChecked(s.Check22);
    Check22->setVisible(s.Check22_visible);
    Check23->setChecked(s.Check23);
    Check23->setVisible(s.Check23_visible);
    Check19->setChecked(s.Check19);
    Check24->setChecked(s.Check24);
    Check24->setText(s.Check24_caption);
    set_options({{Option12, s.Option12}, {Option11, s.Option11}});
    // The preview is offered for the layout of one entity over many weeks.
    Command33->setEnabled(s.Option12);
    for (QRadioButton* weekly : {Option12, Option11}) weekly->setVisible(s.weekly_controls_visible);
    set_options({{Option8, s.Option8}, {Option9, s.Option9}, {Option10, s.Option10}});
    set_text(Text13, s.Text13);
    Check25->setChecked(s.Check25);
    set_options({{Option13, s.Option13}, {Option14, s.Option14}});
    set_visible({Label11, Text5, Text4[0], Text4[2], Check1[6], Check1[11], Text6, Text8}, s.class_controls_visible);
}
