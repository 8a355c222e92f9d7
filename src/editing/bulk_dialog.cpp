#include "editing/bulk_dialog.h"

#include "editing/bulk_operations.h"
#include "model/fixed_tables.h"
#include "platform/twips.h"
#include "session/session.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

namespace {

constexpr double window_width = 3825;
constexpr double window_height = 8715;

template <typename Widget>
Widget* place(Widget* widget, const char* name, double left, double top, double width, double height) {
    widget->setObjectName(QString::fromLatin1(name));
    widget->setGeometry(twips_to_pixels(TwipsRect{left, top, width, height}));
    return widget;
}

QRadioButton* option(QWidget* parent, const char* name, const char* caption, double left, double top, double width) {
    return place(new QRadioButton(QString::fromUtf8(caption), parent), name, left, top, width, 255);
}

QLabel* label(QWidget* parent, const char* name, const char* caption, double left, double top, double width) {
    return place(new QLabel(QString::fromUtf8(caption), parent), name, left, top, width, 225);
}

QLineEdit* text_box(QWidget* parent, const char* name, double left, double top, double width) {
    return place(new QLineEdit(parent), name, left, top, width, 285);
}

QPushButton* button(QWidget* parent, const char* name, const char* caption, double left, double top, double width) {
    auto* b = place(new QPushButton(QString::fromUtf8(caption), parent), name, left, top, width, 315);
    b->setAutoDefault(false);
    return b;
}

}  // namespace

Form10::Form10(Session& session, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      session_(session),
      activation_watch_(this, [this] { activation(); }) {
    setObjectName(QStringLiteral("Form10"));
    setWindowTitle(QStringLiteral("Flytta/kopiera/återkalla/ta bort"));
    setModal(false);
    setFixedSize(twips_to_pixels(window_width), twips_to_pixels(window_height));
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSizeF(8.25);
    // Set outright, so that the window's bold font does not reach the controls.
    font.setBold(false);
    create_operations();
    create_criteria();
    for (QWidget* control : findChildren<QWidget*>()) control->setFont(font);
    font.setBold(true);
    setFont(font);
    connect_controls();
    place_beside_main_window();
}

void Form10::create_operations() {
    Option1 = option(this, "Option1", "Flytta", 60, 60, 900);
    Option9 = option(this, "Option9", "Kopiera", 960, 60, 1020);
    Text4 = text_box(this, "Text4", 2040, 45, 510);
    Label11 = label(this, "Label11", "dagar, -1=bakåt en dag", 180, 360, 3500);
    Option2 = option(this, "Option2", "Flytta", 60, 660, 900);
    Option10 = option(this, "Option10", "Kopiera", 960, 660, 1020);
    Text5 = text_box(this, "Text5", 2040, 645, 510);
    Label12 = label(this, "Label12", "veckor, -1=bakåt en vecka", 180, 960, 3500);
    Label8 = label(this, "Label8", "Vecka", 1860, 1260, 700);
    Label9 = label(this, "Label9", "Dag", 2640, 1260, 700);
    Option3 = option(this, "Option3", "Sätt ny startdag", 60, 1515, 1740);
    Text7 = text_box(this, "Text7", 1860, 1500, 700);
    Combo6 = place(new QComboBox(this), "Combo6", 2640, 1500, 1080, 300);
    Combo6->setEditable(true);
    Combo6->setInsertPolicy(QComboBox::NoInsert);
    Option4 = option(this, "Option4", "Återkalla utläggningar", 60, 1920, 3600);
    Option4->setChecked(true);
    Option8 = option(this, "Option8", "Återkalla salstilldelning", 60, 2220, 3600);
    Option12 = option(this, "Option12", "Återkalla personal", 60, 2520, 3600);
    Option7 = option(this, "Option7", "Ta bort permanent", 60, 2820, 2100);
    Command7 = button(this, "Command7", "Alternativ", 2400, 2790, 1320);
    Command7->setToolTip(QStringLiteral("Alternativ för borttagning av lektioner"));
    Command7->setEnabled(false);
    Option11 = option(this, "Option11", "Ta bort elever", 60, 3120, 3600);
    Line1 = place(new QFrame(this), "Line1", 60, 3450, 3660, 30);
    Line1->setFrameShape(QFrame::HLine);
}

void Form10::create_criteria() {
    Check1 = place(new QCheckBox(QStringLiteral("Alla  lektioner"), this), "Check1", 60, 3570, 3600, 255);
    Label2 = label(this, "Label2", "Alla lektioner i ämnet", 60, 3900, 3600);
    Combo1 = place(new QComboBox(this), "Combo1", 60, 4125, 3660, 300);
    Combo1->setEditable(true);
    Combo1->setInsertPolicy(QComboBox::NoInsert);
    Label4 = label(this, "Label4", "Lektioner med klasserna / arbetsenheterna", 60, 4500, 3660);
    Text2 = text_box(this, "Text2", 60, 4725, 2820);
    Command4 = button(this, "Command4", "Visa", 2940, 4710, 780);
    Label3 = label(this, "Label3", "Lektioner med signaturer / arbetslag", 60, 5100, 3660);
    Text1 = text_box(this, "Text1", 60, 5325, 2820);
    Command5 = button(this, "Command5", "Visa", 2940, 5310, 780);
    Label5 = label(this, "Label5", "Lektioner i salarna", 60, 5700, 3660);
    Text3 = text_box(this, "Text3", 60, 5925, 2820);
    Command6 = button(this, "Command6", "Visa", 2940, 5910, 780);
    Frame1 = place(new QGroupBox(QStringLiteral("Veckor"), this), "Frame1", 60, 6360, 3660, 1140);
    Option5 = option(Frame1, "Option5", "och", 120, 300, 720);
    Option5->setChecked(true);
    Option6 = option(Frame1, "Option6", "eller", 900, 300, 900);
    Command8 = button(Frame1, "Command8", "Alternativ", 2220, 270, 1320);
    Command8->setToolTip(QStringLiteral("Alternativ för borttagning av veckor"));
    Command8->setEnabled(false);
    Text6 = text_box(Frame1, "Text6", 120, 720, 3420);
    Command2 = button(this, "Command2", "OK", 60, 7800, 1170);
    Command1 = button(this, "Command1", "Stäng", 1305, 7800, 1170);
    Command3 = button(this, "Command3", "Hjälp", 2550, 7800, 1170);
}

void Form10::connect_controls() {
    connect(Text4, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (!text.isEmpty() && !Option9->isChecked() && !Option1->isChecked()) Option1->setChecked(true);
    });
    connect(Text5, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (!text.isEmpty() && !Option10->isChecked() && !Option2->isChecked()) Option2->setChecked(true);
    });
    connect(Text7, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (!text.isEmpty()) Option3->setChecked(true);
    });
    connect(Combo6, &QComboBox::currentTextChanged, this, [this](const QString& text) {
        if (!text.isEmpty()) Option3->setChecked(true);
    });
    // A choice runs its handler whether the user or a field made it.
    const auto chosen = [this](QRadioButton* button, const std::function<void()>& handler) {
        connect(button, &QRadioButton::toggled, this, [handler](bool on) {
            if (on) handler();
        });
    };
    chosen(Option1, [this] {
        empty_shift_fields(false, true, true);
        set_alternatives(false);
    });
    chosen(Option2, [this] {
        empty_shift_fields(true, false, true);
        set_alternatives(false);
    });
    chosen(Option3, [this] {
        empty_shift_fields(true, true, false);
        set_alternatives(false);
    });
    chosen(Option4, [this] {
        empty_shift_fields(true, true, true);
        set_alternatives(false);
    });
    for (QRadioButton* other : {Option8, Option9, Option10, Option11, Option12})
        chosen(other, [this] { set_alternatives(false); });
    chosen(Option7, [this] { set_alternatives(true); });
    chosen(Option5, [this] { Command8->setEnabled(Option7->isChecked()); });
    chosen(Option6, [this] { Command8->setEnabled(false); });
    connect(Command4, &QPushButton::clicked, this, [this] { pick(1); });
    connect(Command5, &QPushButton::clicked, this, [this] { pick(2); });
    connect(Command6, &QPushButton::clicked, this, [this] { pick(3); });
    connect(Command7, &QPushButton::clicked, this,
            [this] { ask_removal_option(session_, part_removal_option, false); });
    connect(Command8, &QPushButton::clicked, this, [this] { ask_removal_option(session_, week_removal_option, true); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_click(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_click(); });
}

// Left a third of the main window's width less its own width, top an eighth of its height.
void Form10::place_beside_main_window() {
    const QWidget* main_window = parentWidget();
    if (!main_window) return;
    const double left = pixels_to_twips(main_window->width()) / 3 - window_width;
    const double top = pixels_to_twips(main_window->height()) / 8;
    move(twips_to_pixels(left), twips_to_pixels(top));
}

void Form10::set_alternatives(bool enabled) {
    Command7->setEnabled(enabled);
    Command8->setEnabled(enabled);
}

void Form10::empty_shift_fields(bool day, bool week, bool start) {
    if (day) Text4->clear();
    if (week) Text5->clear();
    if (!start) return;
    Text7->clear();
    Combo6->setEditText(QString());
}

void Form10::activation() {
    if (keep_state_on_activate) {
        keep_state_on_activate = false;
        return;
    }
    const Settings& s = session_.settings;
    setWindowTitle(s.weekly_mode == 1 ? QStringLiteral("Flytta/återkalla/ta bort")
                                      : QStringLiteral("Återkalla/ta bort"));
    Check1->setText(QStringLiteral("Alla ") + session_.items_word);
    Label3->setText(session_.items_word + QStringLiteral(" med signaturer/arbetslag"));
    const bool staff_only = s.staff_only_mode != 0;
    Label2->setText(staff_only ? QStringLiteral("Alla pass för verksamheten")
                               : QStringLiteral("Alla lektioner i ämnet"));
    Label5->setText(staff_only ? QStringLiteral("Pass för platserna") : QStringLiteral("Lektioner i salarna"));
    if (staff_only) Text2->clear();
    Label4->setVisible(!staff_only);
    Text2->setVisible(!staff_only);
    show_weekly_controls(s.weekly_mode == 1);
    Option11->setVisible(!s.student_list_file.isEmpty());
    const QSignalBlocker blocker(Combo1);
    Combo1->clear();
    for (int i = 1; i <= session_.timetable.subject_count; ++i)
        Combo1->addItem(session_.timetable.subject_designations[i]);
    Combo1->setCurrentIndex(-1);
    Combo1->setEditText(QString());
}

void Form10::show_weekly_controls(bool weekly) {
    if (!weekly) Option4->setChecked(true);
    for (QWidget* control : std::initializer_list<QWidget*>{Option1, Option2, Option3, Text7, Combo6, Text4, Text5,
                                                            Label8, Label9, Label11, Label12, Option5, Option6})
        control->setEnabled(weekly);
    Frame1->setVisible(weekly);
    if (weekly) {
        Command8->setEnabled(Option7->isChecked());
        Text7->clear();
        refill_day_list();
        return;
    }
    empty_shift_fields(true, true, true);
}

void Form10::refill_day_list() {
    const QSignalBlocker blocker(Combo6);
    Combo6->clear();
    for (int day = 1; day <= session_.settings.days_per_week; ++day)
        Combo6->addItem(fixed_tables().day_abbreviations[day]);
    Combo6->setCurrentIndex(-1);
    Combo6->setEditText(QString());
}

BulkRequest Form10::request() const {
    BulkRequest r;
    const std::pair<QRadioButton*, BulkOperation> operations[] = {
        {Option1, BulkOperation::move_by_days},       {Option9, BulkOperation::copy_by_days},
        {Option2, BulkOperation::move_by_weeks},      {Option10, BulkOperation::copy_by_weeks},
        {Option3, BulkOperation::new_start_day},      {Option4, BulkOperation::recall_placements},
        {Option8, BulkOperation::recall_rooms},       {Option12, BulkOperation::recall_staff},
        {Option7, BulkOperation::delete_permanently}, {Option11, BulkOperation::remove_students},
    };
    for (const auto& [button, operation] : operations)
        if (button->isChecked()) r.operation = operation;
    r.all_lessons = Check1->isChecked();
    r.subjects = Combo1->currentText();
    r.staff = Text1->text();
    r.classes = Text2->text();
    r.rooms = Text3->text();
    r.weeks_shown = Frame1->isVisibleTo(this);
    r.weeks = Text6->text();
    r.weeks_or = Option6->isChecked();
    r.part_removal_option = part_removal_option;
    r.week_removal_option = week_removal_option;
    r.day_shift = Text4->text();
    r.week_shift = Text5->text();
    r.start_week = Text7->text();
    r.start_day = Combo6->currentText();
    for (int i = 0; i < Combo6->count(); ++i) r.day_list << Combo6->itemText(i);
    return r;
}

void Form10::pick(int kind) {
    QLineEdit* field = kind == 1 ? Text2 : kind == 2 ? Text1 : Text3;
    const PickListRequest request = bulk_pick_request(session_, kind, field->text());
    if (request.entries.isEmpty()) return;
    keep_state_on_activate = true;
    field->setText(show_pick_list(session_, request));
}

void Form10::Command2_click() { run_bulk_operation(session_, request(), selected_count); }

void Form10::Command1_click() {
    hide();
    if (on_unload) on_unload();
}

void Form10::Command3_click() {
    keep_state_on_activate = true;
    session_.windows.show_manual_section(QStringLiteral("Vill du backa i schemaläggningen"),
                                         QStringLiteral("Via menyn"), 1);
}

void Form10::closeEvent(QCloseEvent* event) {
    event->accept();
    Command1_click();
}

void Form10::reject() { Command1_click(); }
