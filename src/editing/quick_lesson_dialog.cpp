#include "editing/quick_lesson_dialog.h"

#include "editing/quick_lesson_strip_panel.h"
#include "model/text_rules.h"
#include "session/session.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

template <typename W>
W* make(QWidget* parent, const QString& name, int x, int y, int w, int h) {
    auto* widget = new W(parent);
    widget->setObjectName(name);
    widget->setGeometry(x, y, w, h);
    return widget;
}

QLabel* label(QWidget* parent, const QString& text, int x, int y, int w, int h = 20) {
    QLabel* l = make<QLabel>(parent, QString(), x, y, w, h);
    l->setText(text);
    return l;
}

// Field rows of the window: index, caption and top, in pixels.
struct FieldRow {
    int index;
    const char* caption;
    int top;
};
constexpr FieldRow field_rows[] = {{quick_staff, "Personal", 8},  {quick_rooms, "Salar", 36}, {quick_length, "Längd", 70},
                                   {quick_time, "Tid", 98},       {quick_weeks, "Veckor", 160}, {quick_note, "Not", 188}};

}  // namespace

Form14::Form14(Session& session, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      session_(session),
      activation_watch_(this, [this] { activation(); }) {
    setObjectName(QStringLiteral("Form14"));
    setWindowTitle(QStringLiteral("Skapa lektion"));
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    setFixedSize(381, 397);
    create_fields();
    create_day_boxes();
    create_buttons();
    show_weekend_boxes();
}

void Form14::create_fields() {
    for (const FieldRow& row : field_rows) {
        QLabel* caption = label(this, QString::fromUtf8(row.caption), 8, row.top, 80, row.index == quick_rooms ? 30 : 20);
        if (row.index == quick_rooms) rooms_label = caption;
        Text1[row.index] = make<QLineEdit>(this, QStringLiteral("Text1_%1").arg(row.index), 90, row.top, 190, 22);
        Command6[row.index] =
            make<QPushButton>(this, QStringLiteral("Command6_%1").arg(row.index), 284, row.top, 22, 22);
        Command6[row.index]->setText(QStringLiteral("X"));
        connect(Command6[row.index], &QPushButton::clicked, this, [this, i = row.index] { Text1[i]->clear(); });
    }
    Picture1 = new QuickLessonStrip(session_, this);
    Picture1->setGeometry(90, 124, 216, 14);
    Label6 = label(this, QString(), 90, 140, 40, 14);
    Label5 = label(this, QString(), 170, 140, 50, 14);
    Label5->setAlignment(Qt::AlignHCenter);
    Label7 = label(this, QString(), 266, 140, 40, 14);
    Label7->setAlignment(Qt::AlignRight);
    Picture1->time_under_mouse = [this](const QString& time) { Label5->setText(trim_blanks(time)); };
}

void Form14::create_day_boxes() {
    auto* frame = make<QGroupBox>(this, QStringLiteral("Frame1"), 8, 216, 365, 132);
    frame->setTitle(QStringLiteral("Veckodagar valda veckor"));
    const char* letters[] = {"Alla", "M", "T", "O", "T", "F", "L", "S"};
    for (int d = 0; d <= 7; ++d)
        column_letters[d] = label(frame, QString::fromUtf8(letters[d]), 14 + d * 34, 16, 30, 14);
    label(frame, QStringLiteral("Första veckans dagar om ej lika med ovanstående"), 14, 52, 330, 14);
    label(frame, QStringLiteral("Sista veckans dagar om ej lika med ovanstående"), 14, 86, 330, 14);
    const int tops[] = {32, 66, 100};
    for (int row = 0; row < 3; ++row)
        for (int d = 0; d <= 7; ++d) {
            const int index = row * 8 + d;
            Check2[index] =
                make<QCheckBox>(frame, QStringLiteral("Check2_%1").arg(index), 14 + d * 34, tops[row], 20, 18);
            connect(Check2[index], &QCheckBox::clicked, this, [this] { with_fields(apply_all_boxes); });
        }
    Command6[6] = make<QPushButton>(frame, QStringLiteral("Command6_6"), 336, 32, 22, 22);
    Command6[6]->setText(QStringLiteral("X"));
    connect(Command6[6], &QPushButton::clicked, this, [this] {
        for (QCheckBox* box : Check2) box->setChecked(false);
    });
}

void Form14::create_buttons() {
    Command4 = make<QPushButton>(this, QStringLiteral("Command4"), 310, 8, 66, 22);
    Command5 = make<QPushButton>(this, QStringLiteral("Command5"), 310, 36, 66, 22);
    Command7 = make<QPushButton>(this, QStringLiteral("Command7"), 310, 98, 66, 22);
    for (QPushButton* b : {Command4, Command5, Command7}) b->setText(QStringLiteral("Visa lediga"));
    Command7->setToolTip(QStringLiteral("Visa vilka tider som är lediga för klassen alla valda veckor och dagar"));
    Check1 = make<QCheckBox>(this, QStringLiteral("Check1"), 8, 352, 150, 20);
    Check1->setText(QStringLiteral("Bevara innehåll"));
    Command1 = make<QPushButton>(this, QStringLiteral("Command1"), 150, 366, 70, 26);
    Command2 = make<QPushButton>(this, QStringLiteral("Command2"), 226, 366, 70, 26);
    Command3 = make<QPushButton>(this, QStringLiteral("Command3"), 302, 366, 70, 26);
    Command1->setText(QStringLiteral("OK"));
    Command2->setText(QStringLiteral("Avbryt"));
    Command3->setText(QStringLiteral("Hjälp"));
    connect(Command1, &QPushButton::clicked, this,
            [this] { with_fields([this](QuickLessonFields& f) { create_quick_lessons(session_, f); }); });
    connect(Command2, &QPushButton::clicked, this, &QWidget::hide);
    connect(Command3, &QPushButton::clicked, this, [this] {
        session_.windows.show_manual_section(
            QStringLiteral("Lektioner kan skapas genom att en markering dras upp i klassöversikten"),
            QStringLiteral("Klicka EU för att visa ej utlagda lektioner"), 1);
    });
    connect(Command4, &QPushButton::clicked, this,
            [this] { with_fields([this](QuickLessonFields& f) { offer_free_entities(session_, f, false); }); });
    connect(Command5, &QPushButton::clicked, this,
            [this] { with_fields([this](QuickLessonFields& f) { offer_free_entities(session_, f, true); }); });
    connect(Command7, &QPushButton::clicked, this, [this] {
        const QuickLessonFields fields = read_fields();
        // Without weeks the strip keeps what it shows.
        if (expand_week_spec(session_.settings, trim_blanks(fields.Text1[quick_weeks])).count() == 0) return;
        Picture1->set_intervals(class_busy_intervals(session_, fields));
    });
}

// Saturday's boxes and letter from six days, Sunday's from seven; hidden
// boxes keep their values.
void Form14::show_weekend_boxes() {
    const int days = session_.settings.days_per_week;
    for (int base : {main_row, first_week_row, last_week_row}) {
        Check2[base + 6]->setVisible(days >= 6);
        Check2[base + 7]->setVisible(days >= 7);
    }
    column_letters[6]->setVisible(days >= 6);
    column_letters[7]->setVisible(days >= 7);
}

template <typename Step>
void Form14::with_fields(Step step) {
    QuickLessonFields fields = read_fields();
    step(fields);
    show_fields(fields);
}

QuickLessonFields Form14::read_fields() const {
    QuickLessonFields fields;
    for (int i = 0; i < 6; ++i) fields.Text1[i] = Text1[i]->text();
    for (int i = 0; i < 24; ++i) fields.Check2[i] = Check2[i]->isChecked();
    fields.Check1 = Check1->isChecked();
    return fields;
}

void Form14::show_fields(const QuickLessonFields& fields) {
    for (int i = 0; i < 6; ++i)
        if (Text1[i]->text() != fields.Text1[i]) Text1[i]->setText(fields.Text1[i]);
    for (int i = 0; i < 24; ++i) Check2[i]->setChecked(fields.Check2[i]);
    Check1->setChecked(fields.Check1);
}

void Form14::open_with_weeks(const QString& weeks) {
    QuickLessonFields fields = read_fields();
    prepare_quick_lesson_fields(fields, weeks);
    show_fields(fields);
    show();
    raise();
    activateWindow();
}

void Form14::activation() {
    const Timetable& t = session_.timetable;
    if (t.current_class == 0) {
        session_.dialogs.message(QStringLiteral("Ingen klass har tilldelats lektionen. Gör om markeringen."),
                                 QStringLiteral("Skapa lektion"), MessageIcon::Exclamation);
        hide();
    }
    setWindowTitle(quick_lesson_caption(session_));
    rooms_label->setText(session_.rooms_word + QStringLiteral("/\nresurser"));
    Picture1->set_intervals({});
    Label5->clear();
    Label6->setText(strip_hour_label(session_.settings.day_start));
    Label7->setText(strip_hour_label(session_.settings.day_end));
}
