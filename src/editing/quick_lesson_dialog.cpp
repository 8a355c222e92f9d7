/*
 * Builds the quick lesson window in pixels: six field rows each with an "X" button, a busy-time
 * strip with hour labels, three rows of eight day boxes, and the action buttons. Actions that
 * change fields read every control into a QuickLessonFields, run a step from quick_lessons.h on it
 * and write it back through with_fields, so those steps never touch widgets. Each activation
 * refreshes the caption, rooms label, strip, hour labels and weekend boxes from the session. The
 * window is modeless and deleted when closed; "Avbryt" only hides it, so its contents remain.
 */
#include "editing/quick_lesson_dialog.h"

#include "editing/quick_lesson_strip_panel.h"
#include "model/text_rules.h"
#include "platform/enter_presses_no_button.h"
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

// Caption labels are 20 pixels high unless a height is given.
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
// The tops jump from 98 to 160, leaving room for the busy strip at 124 and its hour labels at 140.
constexpr FieldRow field_rows[] = {{quick_staff, "Personal", 8},  {quick_rooms, "Salar", 36}, {quick_length, "Längd", 70},
                                   {quick_time, "Tid", 98},       {quick_weeks, "Veckor", 160}, {quick_note, "Not", 188}};

}  // namespace

QuickLessonDialog::QuickLessonDialog(Session& session, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      session_(session),
      activation_watch_(this, [this] { activation(); }) {
    setObjectName(QStringLiteral("QuickLessonDialog"));
    setWindowTitle(QStringLiteral("Skapa lektion"));
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    setFixedSize(381, 397);
    create_fields();
    create_day_boxes();
    create_buttons();
    show_weekend_boxes();
    make_enter_press_no_button(*this);
}

void QuickLessonDialog::create_fields() {
    for (const FieldRow& row : field_rows) {
        // The rooms caption is 30 high because activation gives it two lines, the rooms word and
        // "resurser".
        QLabel* caption = label(this, QString::fromUtf8(row.caption), 8, row.top, 80, row.index == quick_rooms ? 30 : 20);
        if (row.index == quick_rooms) rooms_label = caption;
        field_edits[row.index] =
            make<QLineEdit>(this, QStringLiteral("field_edits_%1").arg(row.index), 90, row.top, 190, 22);
        clear_buttons[row.index] =
            make<QPushButton>(this, QStringLiteral("clear_buttons_%1").arg(row.index), 284, row.top, 22, 22);
        clear_buttons[row.index]->setText(QStringLiteral("X"));
        connect(clear_buttons[row.index], &QPushButton::clicked, this,
                [this, i = row.index] { field_edits[i]->clear(); });
    }
    busy_strip = new QuickLessonStrip(session_, this);
    busy_strip->setGeometry(90, 124, 216, 14);
    day_start_label = label(this, QString(), 90, 140, 40, 14);
    mouse_time_label = label(this, QString(), 170, 140, 50, 14);
    mouse_time_label->setAlignment(Qt::AlignHCenter);
    day_end_label = label(this, QString(), 266, 140, 40, 14);
    day_end_label->setAlignment(Qt::AlignRight);
    // The strip reports the time under the mouse, and it is shown trimmed between the day's start
    // and end labels.
    busy_strip->time_under_mouse = [this](const QString& time) { mouse_time_label->setText(trim_blanks(time)); };
}

void QuickLessonDialog::create_day_boxes() {
    auto* frame = make<QGroupBox>(this, QStringLiteral("days_frame"), 8, 216, 365, 132);
    frame->setTitle(QStringLiteral("Veckodagar valda veckor"));
    const char* letters[] = {"Alla", "M", "T", "O", "T", "F", "L", "S"};
    for (int d = 0; d <= 7; ++d)
        column_letters[d] = label(frame, QString::fromUtf8(letters[d]), 14 + d * 34, 16, 30, 14);
    label(frame, QStringLiteral("Första veckans dagar om ej lika med ovanstående"), 14, 52, 330, 14);
    label(frame, QStringLiteral("Sista veckans dagar om ej lika med ovanstående"), 14, 86, 330, 14);
    const int tops[] = {32, 66, 100};
    for (int row = 0; row < 3; ++row)
        for (int d = 0; d <= 7; ++d) {
            // Box index is row × 8 + d: the last-week row (2) on Sunday (7) gives 23, the last of
            // the 24 boxes, as chosen_days is laid out.
            const int index = row * 8 + d;
            day_checks[index] =
                make<QCheckBox>(frame, QStringLiteral("day_checks_%1").arg(index), 14 + d * 34, tops[row], 20, 18);
            // A click sends all fields through apply_all_boxes and writes the result back to every
            // box.
            connect(day_checks[index], &QCheckBox::clicked, this, [this] { with_fields(apply_all_boxes); });
        }
    // The seventh "X" sits in the frame beside the main row of boxes and clears the day boxes, not
    // a field.
    clear_buttons[6] = make<QPushButton>(frame, QStringLiteral("clear_buttons_6"), 336, 32, 22, 22);
    clear_buttons[6]->setText(QStringLiteral("X"));
    connect(clear_buttons[6], &QPushButton::clicked, this, [this] {
        // setChecked does not emit clicked, so clearing does not run apply_all_boxes.
        for (QCheckBox* box : day_checks) box->setChecked(false);
    });
}

void QuickLessonDialog::create_buttons() {
    free_staff_button = make<QPushButton>(this, QStringLiteral("free_staff_button"), 310, 8, 66, 22);
    free_rooms_button = make<QPushButton>(this, QStringLiteral("free_rooms_button"), 310, 36, 66, 22);
    free_times_button = make<QPushButton>(this, QStringLiteral("free_times_button"), 310, 98, 66, 22);
    for (QPushButton* b : {free_staff_button, free_rooms_button, free_times_button})
        b->setText(QStringLiteral("Visa lediga"));
    free_times_button->setToolTip(
        QStringLiteral("Visa vilka tider som är lediga för klassen alla valda veckor och dagar"));
    keep_contents_check = make<QCheckBox>(this, QStringLiteral("keep_contents_check"), 8, 352, 150, 20);
    keep_contents_check->setText(QStringLiteral("Bevara innehåll"));
    ok_button = make<QPushButton>(this, QStringLiteral("ok_button"), 150, 366, 70, 26);
    cancel_button = make<QPushButton>(this, QStringLiteral("cancel_button"), 226, 366, 70, 26);
    help_button = make<QPushButton>(this, QStringLiteral("help_button"), 302, 366, 70, 26);
    ok_button->setText(QStringLiteral("OK"));
    cancel_button->setText(QStringLiteral("Avbryt"));
    help_button->setText(QStringLiteral("Hjälp"));
    connect(ok_button, &QPushButton::clicked, this,
            [this] { with_fields([this](QuickLessonFields& f) { create_quick_lessons(session_, f); }); });
    // Hiding rather than closing keeps the window and its contents, since a close would delete it.
    connect(cancel_button, &QPushButton::clicked, this, &QWidget::hide);
    connect(help_button, &QPushButton::clicked, this, [this] {
        session_.windows.show_manual_section(
            QStringLiteral("Lektioner kan skapas genom att en markering dras upp i klassöversikten"),
            QStringLiteral("Klicka EU för att visa ej utlagda lektioner"), 1);
    });
    connect(free_staff_button, &QPushButton::clicked, this,
            [this] { with_fields([this](QuickLessonFields& f) { offer_free_entities(session_, f, false); }); });
    connect(free_rooms_button, &QPushButton::clicked, this,
            [this] { with_fields([this](QuickLessonFields& f) { offer_free_entities(session_, f, true); }); });
    connect(free_times_button, &QPushButton::clicked, this, [this] {
        // Read without with_fields, because showing free times changes no field.
        const QuickLessonFields fields = read_fields();
        // Without weeks the strip keeps what it shows.
        if (expand_week_spec(session_.settings, trim_blanks(fields.texts[quick_weeks])).count() == 0) return;
        busy_strip->set_intervals(class_busy_intervals(session_, fields));
    });
}

// Saturday's boxes and letter from six days, Sunday's from seven, as the
// settings stand at each activation; hidden boxes keep their values.
void QuickLessonDialog::show_weekend_boxes() {
    // With 5 days, both weekend columns are hidden; with 6, only Sunday's is.
    const int days = session_.settings.days_per_week;
    for (int base : {main_row, first_week_row, last_week_row}) {
        day_checks[base + 6]->setVisible(days >= 6);
        day_checks[base + 7]->setVisible(days >= 7);
    }
    column_letters[6]->setVisible(days >= 6);
    column_letters[7]->setVisible(days >= 7);
}

template <typename Step>
void QuickLessonDialog::with_fields(Step step) {
    // Fields are read fresh, the step runs, and the result is written back, so the step sees
    // exactly what the user sees.
    QuickLessonFields fields = read_fields();
    step(fields);
    show_fields(fields);
}

QuickLessonFields QuickLessonDialog::read_fields() const {
    QuickLessonFields fields;
    for (int i = 0; i < 6; ++i) fields.texts[i] = field_edits[i]->text();
    for (int i = 0; i < 24; ++i) fields.chosen_days[i] = day_checks[i]->isChecked();
    fields.keep_contents = keep_contents_check->isChecked();
    return fields;
}

void QuickLessonDialog::show_fields(const QuickLessonFields& fields) {
    for (int i = 0; i < 6; ++i)
        if (field_edits[i]->text() != fields.texts[i]) field_edits[i]->setText(fields.texts[i]);
    for (int i = 0; i < 24; ++i) day_checks[i]->setChecked(fields.chosen_days[i]);
    keep_contents_check->setChecked(fields.keep_contents);
}

void QuickLessonDialog::open_with_weeks(const QString& weeks) {
    // The current fields are read first, so that prepare_quick_lesson_fields can keep them when
    // "Bevara innehåll" is ticked.
    QuickLessonFields fields = read_fields();
    prepare_quick_lesson_fields(fields, weeks);
    show_fields(fields);
    show();
    raise();
    // Raising and activating brings the window to the front, which also leads to the activation
    // step.
    activateWindow();
}

void QuickLessonDialog::activation() {
    const Timetable& t = session_.timetable;
    // Without a listed class the window warns and hides, yet the rest of the refresh below still
    // runs.
    if (!t.current_class_listed()) {
        session_.dialogs.message(QStringLiteral("Ingen klass har tilldelats lektionen. Gör om markeringen."),
                                 QStringLiteral("Skapa lektion"), MessageIcon::Exclamation);
        hide();
    }
    setWindowTitle(quick_lesson_caption(session_));
    // The rooms word is followed by "/" and a line break, so the label reads as two lines.
    rooms_label->setText(session_.rooms_word + QStringLiteral("/\nresurser"));
    // The strip starts empty at each activation, until "Visa lediga" fills it.
    busy_strip->set_intervals({});
    mouse_time_label->clear();
    day_start_label->setText(strip_hour_label(session_.settings.day_start));
    day_end_label->setText(strip_hour_label(session_.settings.day_end));
    show_weekend_boxes();
}
