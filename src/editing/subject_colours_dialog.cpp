/*
 * Builds and drives the subject colour tool window. The constructor places every control in twips,
 * fills the subject box and only then connects the signals, so the first fill runs no handler.
 * activation refreshes the mode texts, the subject box and the current subject, then loads the
 * stored colour into the three level bars and the stored grey into the grey bar. Moving a bar only
 * previews in the mixed or chosen swatch; the two OK buttons store through store_subject_colour
 * and store_subject_grey. The subject shown is the timetable's current_subject, which the rest of
 * the session shares.
 */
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
#include <QSignalBlocker>

namespace {

// A boxed frame that fills its own background, so the Window colour that show_colour sets becomes
// its visible face; without autoFillBackground the frame would stay transparent.
QFrame* picture(QWidget* parent, const char* name, double left, double top, double width, double height) {
    auto* frame = place_in_twips(new QFrame(parent), name, left, top, width, height);
    frame->setFrameShape(QFrame::Box);
    frame->setAutoFillBackground(true);
    return frame;
}

// Splits the stored value with colour_parts and paints it as the Window role; only a frame made by
// picture shows it.
void show_colour(QFrame* picture, int32_t value) {
    const ColourParts parts = colour_parts(value);
    QPalette palette = picture->palette();
    palette.setColor(QPalette::Window, QColor(parts.red, parts.green, parts.blue));
    picture->setPalette(palette);
}

// Every level bar starts in the column at 1500 twips and runs from 0 to 255, one step per colour
// or grey level.
QScrollBar* level_bar(QWidget* parent, const char* name, double top) {
    auto* bar = place_in_twips(new QScrollBar(Qt::Horizontal, parent), name, 1500, top, 2400, 255);
    bar->setRange(0, 255);
    return bar;
}

}  // namespace

SubjectColoursDialog::SubjectColoursDialog(Session& session, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      session_(session),
      activation_watch_(this, [this] { activation(); }) {
    setObjectName(QStringLiteral("SubjectColoursDialog"));
    // The window gets a fixed size, converted once from twips, so the user cannot resize it.
    setFixedSize(twips_to_pixels(5625 - 90), twips_to_pixels(4800 - 390));
    build_controls();
    // Filled before the box is connected: the first item becoming the box's
    // text is no choice, and the window opens on the current subject.
    fill_subject_box();
    connect_controls();
}

// The subject box offers the subjects of the list as it stands: the window
// lasts the whole run, while subjects are added, renamed and removed.
void SubjectColoursDialog::fill_subject_box() {
    const Timetable& t = session_.timetable;
    QStringList subjects;
    // Subjects are numbered from 1, so element 0 of subject_designations is never offered.
    for (int j = 1; j <= t.subject_count; ++j) subjects << t.subject_designations[j];
    QStringList offered;
    for (int i = 0; i < subject_combo->count(); ++i) offered << subject_combo->itemText(i);
    // When the list is unchanged, the box keeps its edit text and selection; clearing it would
    // reset both.
    if (offered == subjects) return;
    // Blocked because clear and addItems change the current text, which would otherwise run
    // subject_combo_changed and move the current subject.
    const QSignalBlocker blocker(subject_combo);
    subject_combo->clear();
    subject_combo->addItems(subjects);
}

void SubjectColoursDialog::build_controls() {
    subject_list_label = place_in_twips(new QLabel(this), "subject_list_label", 120, 60, 1500, 240);
    previous_subject_button =
        place_in_twips(new QPushButton(QStringLiteral("<"), this), "previous_subject_button", 120, 300, 375, 315);
    subject_combo = place_in_twips(new QComboBox(this), "subject_combo", 540, 300, 2400, 315);
    // Editable so a subject can be typed by name; NoInsert keeps typed text out of the list, which
    // stays a copy of the subject list.
    subject_combo->setEditable(true);
    subject_combo->setInsertPolicy(QComboBox::NoInsert);
    next_subject_button =
        place_in_twips(new QPushButton(QStringLiteral(">"), this), "next_subject_button", 2985, 300, 375, 315);
    subject_colour_swatch = picture(this, "subject_colour_swatch", 3480, 300, 600, 315);
    close_button = place_in_twips(new QPushButton(QStringLiteral("Stäng"), this), "close_button", 4320, 120, 1095, 375);
    help_button = place_in_twips(new QPushButton(QStringLiteral("Hjälp"), this), "help_button", 4320, 555, 1095, 375);
    build_colour_frame();
    build_grey_frame();
}

void SubjectColoursDialog::build_colour_frame() {
    colour_frame = place_in_twips(new QGroupBox(this), "colour_frame", 120, 1020, 5295, 1860);
    red_label = place_in_twips(new QLabel(QStringLiteral("Rött"), colour_frame), "red_label", 120, 300, 1300, 255);
    green_label = place_in_twips(new QLabel(QStringLiteral("Grönt"), colour_frame), "green_label", 120, 720, 1300, 255);
    blue_label = place_in_twips(new QLabel(QStringLiteral("Blått"), colour_frame), "blue_label", 120, 1140, 1300, 255);
    red_bar = level_bar(colour_frame, "red_bar", 300);
    green_bar = level_bar(colour_frame, "green_bar", 720);
    blue_bar = level_bar(colour_frame, "blue_bar", 1140);
    // Each label gets room for its widest value; its bar gives way.
    const std::array<std::pair<QLabel*, QScrollBar*>, 3> bars{
        {{red_label, red_bar}, {green_label, green_bar}, {blue_label, blue_bar}}};
    for (const auto& [label, bar] : bars) {
        const QString name = label->text();
        // colour_part_label with 255 gives the widest text the label shows, and widen_to_text
        // sizes the label for it. The plain name then goes back until show_mixed_colour adds the
        // value.
        label->setText(colour_part_label(name, 255));
        widen_to_text(label, bar);
        label->setText(name);
    }
    mixed_colour_swatch = picture(colour_frame, "mixed_colour_swatch", 4080, 300, 1000, 600);
    colour_ok_button =
        place_in_twips(new QPushButton(QStringLiteral("OK"), colour_frame), "colour_ok_button", 4080, 1140, 1000, 375);
}

void SubjectColoursDialog::build_grey_frame() {
    grey_frame = place_in_twips(new QGroupBox(this), "grey_frame", 120, 2960, 5295, 1380);
    // Starts with the text for the top level; show_chosen_grey replaces it on each activation and
    // each move of the bar.
    grey_level_label =
        place_in_twips(new QLabel(QStringLiteral("255 (FF)"), grey_frame), "grey_level_label", 120, 300, 1300, 255);
    grey_bar = level_bar(grey_frame, "grey_bar", 300);
    default_grey_label = place_in_twips(new QLabel(grey_frame), "default_grey_label", 120, 780, 1300, 255);
    default_grey_swatch = picture(grey_frame, "default_grey_swatch", 1500, 720, 600, 375);
    chosen_grey_swatch = picture(grey_frame, "chosen_grey_swatch", 4080, 300, 1000, 375);
    grey_ok_button =
        place_in_twips(new QPushButton(QStringLiteral("OK"), grey_frame), "grey_ok_button", 4080, 840, 1000, 375);
}

void SubjectColoursDialog::connect_controls() {
    // editTextChanged follows typing and setEditText, and activated follows a pick from the list
    // even when the text stays the same. Both resolve the text to a subject.
    connect(subject_combo, &QComboBox::editTextChanged, this, [this] { subject_combo_changed(); });
    connect(subject_combo, &QComboBox::activated, this, [this] { subject_combo_changed(); });
    connect(previous_subject_button, &QPushButton::clicked, this, [this] { step_subject(-1); });
    connect(next_subject_button, &QPushButton::clicked, this, [this] { step_subject(1); });
    // Each bar move previews at once; nothing is stored until the colour OK is clicked.
    for (QScrollBar* bar : {red_bar, green_bar, blue_bar})
        connect(bar, &QScrollBar::valueChanged, this, [this] { show_mixed_colour(); });
    connect(grey_bar, &QScrollBar::valueChanged, this, [this] { show_chosen_grey(); });
    // Stores the mixed value for the current subject and repaints the swatch of the colour in use
    // to match.
    connect(colour_ok_button, &QPushButton::clicked, this, [this] {
        const int32_t value = mixed_colour();
        show_colour(subject_colour_swatch, value);
        store_subject_colour(session_, session_.timetable.current_subject, value);
    });
    // Stores the grey bar's level as it stands; the grey swatches already show it.
    connect(grey_ok_button, &QPushButton::clicked, this,
            [this] { store_subject_grey(session_, session_.timetable.current_subject, grey_bar->value()); });
    // Only hidden, so the window and its controls keep their state for the next show_window.
    connect(close_button, &QPushButton::clicked, this, &QWidget::hide);
    connect(help_button, &QPushButton::clicked, this, [this] {
        session_.windows.show_manual_section(QStringLiteral("2.9 Egna färgval för ämnena"),
                                             QStringLiteral("3. Tjänstefördelning"), 1);
    });
}

// A window already shown takes up the current subject at once, also when
// the window system keeps it from becoming active.
void SubjectColoursDialog::show_window() {
    if (isVisible()) activation();
    show();
    raise();
    activateWindow();
}

void SubjectColoursDialog::activation() {
    Timetable& t = session_.timetable;
    // staff_only_mode picks which set of captions is used; the other controls keep their texts.
    const SubjectColourTexts texts = subject_colour_texts(session_.settings.staff_only_mode != 0);
    setWindowTitle(texts.caption);
    subject_list_label->setText(texts.list_label);
    colour_frame->setTitle(texts.colour_frame);
    grey_frame->setTitle(texts.grey_frame);

    fill_subject_box();
    // A block is shown as it is; a subject removed since is current no longer.
    if (t.current_subject != block_subject && !t.current_subject_listed())
        t.current_subject = t.subject_count > 0 ? 1 : 0;
    // With no subjects, current_subject is 0 and the edit text is element 0 of the designations.
    subject_combo->setEditText(t.subject_designations[t.current_subject]);
    const int shade = session_.settings.shade_level;
    default_grey_label->setText(QStringLiteral("Förvalt ") + number_text(shade));
    // The session's default shade level gets its own preview, beside the chosen one.
    show_colour(default_grey_swatch, grey_preview(shade));
    // Order matters here. show_subject_colour sets the bars, and a bar that changes refreshes the
    // mixed swatch through valueChanged. show_mixed_colour then covers bars whose value stayed the
    // same, where setValue emits no signal.
    show_subject_colour();
    show_mixed_colour();
    show_subject_grey();
}

void SubjectColoursDialog::subject_combo_changed() {
    Timetable& t = session_.timetable;
    const QString text = subject_combo->currentText();
    // A text that names no subject stores no colour: the subject shown before
    // would get it unseen.
    bool found = false;
    // The loop stops at the first match, so when two subjects share a name, the one with the lower
    // number becomes current.
    for (int j = 1; j <= t.subject_count && !found; ++j) {
        if (t.subject_designations[j] != text) continue;
        found = true;
        t.current_subject = static_cast<int16_t>(j);
        show_subject_colour();
        show_subject_grey();
    }
    if (!found) {
        colour_ok_button->setEnabled(false);
        grey_ok_button->setEnabled(false);
    }
}

void SubjectColoursDialog::step_subject(int step) {
    Timetable& t = session_.timetable;
    const int next = t.current_subject + step;
    // Stops at both ends. With 5 subjects, "<" from subject 1 gives 0 and returns, and ">" from 5
    // returns; ">" from 3 makes 4 current.
    if (next < 1 || (step > 0 && t.current_subject >= t.subject_count)) return;
    t.current_subject = static_cast<int16_t>(next);
    // setEditText fires editTextChanged, so subject_combo_changed runs and finds the same subject
    // again.
    subject_combo->setEditText(t.subject_designations[next]);
    show_subject_colour();
}

// Also offers the two OK buttons only for a subject whose choice the subject
// list keeps: a block's colour would be lost at once.
void SubjectColoursDialog::show_subject_colour() {
    const Timetable& t = session_.timetable;
    // The stored value is split into the three bars; each setValue that changes a bar refreshes
    // the preview through its valueChanged.
    const int32_t value = t.subject_colours[t.current_subject];
    show_colour(subject_colour_swatch, value);
    const ColourParts parts = colour_parts(value);
    red_bar->setValue(parts.red);
    green_bar->setValue(parts.green);
    blue_bar->setValue(parts.blue);
    const bool kept = subject_colour_is_kept(t, t.current_subject);
    colour_ok_button->setEnabled(kept);
    grey_ok_button->setEnabled(kept);
}

int32_t SubjectColoursDialog::mixed_colour() const {
    // Read from the bars rather than from the timetable, so the value is the unsaved mix.
    return colour_value({red_bar->value(), green_bar->value(), blue_bar->value()});
}

void SubjectColoursDialog::show_mixed_colour() {
    show_colour(mixed_colour_swatch, mixed_colour());
    red_label->setText(colour_part_label(QStringLiteral("Rött"), red_bar->value()));
    green_label->setText(colour_part_label(QStringLiteral("Grönt"), green_bar->value()));
    blue_label->setText(colour_part_label(QStringLiteral("Blått"), blue_bar->value()));
}

void SubjectColoursDialog::show_subject_grey() {
    // subject_grey_level reads the settings as well as the timetable. show_chosen_grey is called
    // directly because setValue fires nothing when the level does not change.
    grey_bar->setValue(subject_grey_level(session_.timetable, session_.settings, session_.timetable.current_subject));
    show_chosen_grey();
}

void SubjectColoursDialog::show_chosen_grey() {
    // grey_label and grey_preview turn the level into the label text and into a colour to paint.
    grey_level_label->setText(grey_label(grey_bar->value()));
    show_colour(chosen_grey_swatch, grey_preview(grey_bar->value()));
}
