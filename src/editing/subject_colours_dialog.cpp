#include "editing/subject_colours_dialog.h"

#include "grid/subject_colours.h"
#include "model/text_rules.h"
#include "platform/text_fit_window.h"
#include "platform/twips.h"
#include "session/session.h"

#include <QComboBox>
#include <array>
#include <utility>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>

namespace {

template <typename Widget>
Widget* place(Widget* widget, const char* name, double left, double top, double width, double height) {
    widget->setObjectName(QString::fromLatin1(name));
    widget->setGeometry(twips_to_pixels(TwipsRect{left, top, width, height}));
    return widget;
}

QFrame* picture(QWidget* parent, const char* name, double left, double top, double width, double height) {
    auto* frame = place(new QFrame(parent), name, left, top, width, height);
    frame->setFrameShape(QFrame::Box);
    frame->setAutoFillBackground(true);
    return frame;
}

void show_colour(QFrame* picture, int32_t value) {
    const ColourParts parts = colour_parts(value);
    QPalette palette = picture->palette();
    palette.setColor(QPalette::Window, QColor(parts.red, parts.green, parts.blue));
    picture->setPalette(palette);
}

QScrollBar* level_bar(QWidget* parent, const char* name, double top) {
    auto* bar = place(new QScrollBar(Qt::Horizontal, parent), name, 1500, top, 2400, 255);
    bar->setRange(0, 255);
    return bar;
}

}  // namespace

Form6::Form6(Session& session, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      session_(session),
      activation_watch_(this, [this] { activation(); }) {
    setObjectName(QStringLiteral("Form6"));
    setFixedSize(twips_to_pixels(5625 - 90), twips_to_pixels(4800 - 390));
    build_controls();
    // Filled before the box is connected: the first item becoming the box's
    // text is no choice, and the window opens on the current subject.
    const Timetable& t = session_.timetable;
    for (int j = 1; j <= t.subject_count; ++j) Combo1->addItem(t.subject_designations[j]);
    connect_controls();
}

void Form6::build_controls() {
    Label1 = place(new QLabel(this), "Label1", 120, 60, 1500, 240);
    Command1 = place(new QPushButton(QStringLiteral("<"), this), "Command1", 120, 300, 375, 315);
    Combo1 = place(new QComboBox(this), "Combo1", 540, 300, 2400, 315);
    Combo1->setEditable(true);
    Combo1->setInsertPolicy(QComboBox::NoInsert);
    Command2 = place(new QPushButton(QStringLiteral(">"), this), "Command2", 2985, 300, 375, 315);
    Picture1 = picture(this, "Picture1", 3480, 300, 600, 315);
    Command3 = place(new QPushButton(QStringLiteral("Stäng"), this), "Command3", 4320, 120, 1095, 375);
    Command6 = place(new QPushButton(QStringLiteral("Hjälp"), this), "Command6", 4320, 555, 1095, 375);
    build_colour_frame();
    build_grey_frame();
}

void Form6::build_colour_frame() {
    Frame1 = place(new QGroupBox(this), "Frame1", 120, 1020, 5295, 1860);
    Label2 = place(new QLabel(QStringLiteral("Rött"), Frame1), "Label2", 120, 300, 1300, 255);
    Label3 = place(new QLabel(QStringLiteral("Grönt"), Frame1), "Label3", 120, 720, 1300, 255);
    Label4 = place(new QLabel(QStringLiteral("Blått"), Frame1), "Label4", 120, 1140, 1300, 255);
    HScroll1 = level_bar(Frame1, "HScroll1", 300);
    HScroll2 = level_bar(Frame1, "HScroll2", 720);
    HScroll3 = level_bar(Frame1, "HScroll3", 1140);
    // Each label gets room for its widest value; its bar gives way.
    const std::array<std::pair<QLabel*, QScrollBar*>, 3> bars{{{Label2, HScroll1}, {Label3, HScroll2}, {Label4, HScroll3}}};
    for (const auto& [label, bar] : bars) {
        const QString name = label->text();
        label->setText(colour_part_label(name, 255));
        widen_to_text(label, bar);
        label->setText(name);
    }
    Picture2 = picture(Frame1, "Picture2", 4080, 300, 1000, 600);
    Command4 = place(new QPushButton(QStringLiteral("OK"), Frame1), "Command4", 4080, 1140, 1000, 375);
}

void Form6::build_grey_frame() {
    Frame2 = place(new QGroupBox(this), "Frame2", 120, 2960, 5295, 1380);
    Label5 = place(new QLabel(QStringLiteral("255 (FF)"), Frame2), "Label5", 120, 300, 1300, 255);
    HScroll4 = level_bar(Frame2, "HScroll4", 300);
    Label6 = place(new QLabel(Frame2), "Label6", 120, 780, 1300, 255);
    Picture3 = picture(Frame2, "Picture3", 1500, 720, 600, 375);
    Picture4 = picture(Frame2, "Picture4", 4080, 300, 1000, 375);
    Command5 = place(new QPushButton(QStringLiteral("OK"), Frame2), "Command5", 4080, 840, 1000, 375);
}

void Form6::connect_controls() {
    connect(Combo1, &QComboBox::editTextChanged, this, [this] { subject_choice(); });
    connect(Combo1, &QComboBox::activated, this, [this] { subject_choice(); });
    connect(Command1, &QPushButton::clicked, this, [this] { step_subject(-1); });
    connect(Command2, &QPushButton::clicked, this, [this] { step_subject(1); });
    for (QScrollBar* bar : {HScroll1, HScroll2, HScroll3})
        connect(bar, &QScrollBar::valueChanged, this, [this] { show_mixed_colour(); });
    connect(HScroll4, &QScrollBar::valueChanged, this, [this] { show_chosen_grey(); });
    connect(Command4, &QPushButton::clicked, this, [this] {
        const int32_t value = mixed_colour();
        show_colour(Picture1, value);
        store_subject_colour(session_, session_.timetable.current_subject, value);
    });
    connect(Command5, &QPushButton::clicked, this,
            [this] { store_subject_grey(session_, session_.timetable.current_subject, HScroll4->value()); });
    connect(Command3, &QPushButton::clicked, this, &QWidget::hide);
    connect(Command6, &QPushButton::clicked, this, [this] {
        session_.windows.show_manual_section(QStringLiteral("2.9 Egna färgval för ämnena"),
                                             QStringLiteral("3. Tjänstefördelning"), 1);
    });
}

// A window already shown takes up the current subject at once, also when
// the window system keeps it from becoming active.
void Form6::show_window() {
    if (isVisible()) activation();
    show();
    raise();
    activateWindow();
}

void Form6::activation() {
    Timetable& t = session_.timetable;
    const SubjectColourTexts texts = subject_colour_texts(session_.settings.staff_only_mode != 0);
    setWindowTitle(texts.caption);
    Label1->setText(texts.list_label);
    Frame1->setTitle(texts.colour_frame);
    Frame2->setTitle(texts.grey_frame);

    if (t.current_subject == 0) t.current_subject = 1;
    Combo1->setEditText(t.subject_designations[t.current_subject]);
    const int shade = session_.settings.shade_level;
    Label6->setText(QStringLiteral("Förvalt ") + number_text(shade));
    show_colour(Picture3, grey_preview(shade));
    show_subject_colour();
    show_mixed_colour();
    show_subject_grey();
}

void Form6::subject_choice() {
    Timetable& t = session_.timetable;
    const QString text = Combo1->currentText();
    for (int j = 1; j <= t.subject_count; ++j) {
        if (t.subject_designations[j] != text) continue;
        t.current_subject = static_cast<int16_t>(j);
        show_subject_colour();
        show_subject_grey();
        return;
    }
}

void Form6::step_subject(int step) {
    Timetable& t = session_.timetable;
    const int next = t.current_subject + step;
    if (next < 1 || (step > 0 && t.current_subject >= t.subject_count)) return;
    t.current_subject = static_cast<int16_t>(next);
    Combo1->setEditText(t.subject_designations[next]);
    show_subject_colour();
}

// Also offers the two OK buttons only for a subject whose choice the subject
// list keeps: a block's colour would be lost at once.
void Form6::show_subject_colour() {
    const Timetable& t = session_.timetable;
    const int32_t value = t.subject_colours[t.current_subject];
    show_colour(Picture1, value);
    const ColourParts parts = colour_parts(value);
    HScroll1->setValue(parts.red);
    HScroll2->setValue(parts.green);
    HScroll3->setValue(parts.blue);
    const bool kept = subject_colour_is_kept(t, t.current_subject);
    Command4->setEnabled(kept);
    Command5->setEnabled(kept);
}

int32_t Form6::mixed_colour() const { return colour_value({HScroll1->value(), HScroll2->value(), HScroll3->value()}); }

void Form6::show_mixed_colour() {
    show_colour(Picture2, mixed_colour());
    Label2->setText(colour_part_label(QStringLiteral("Rött"), HScroll1->value()));
    Label3->setText(colour_part_label(QStringLiteral("Grönt"), HScroll2->value()));
    Label4->setText(colour_part_label(QStringLiteral("Blått"), HScroll3->value()));
}

void Form6::show_subject_grey() {
    HScroll4->setValue(subject_grey_level(session_.timetable, session_.settings, session_.timetable.current_subject));
    show_chosen_grey();
}

void Form6::show_chosen_grey() {
    Label5->setText(grey_label(HScroll4->value()));
    show_colour(Picture4, grey_preview(HScroll4->value()));
}
