/*
 * Builds the run panel's controls and lays them out: a wrapped interval caption beside two rows,
 * the six arrow buttons above the start and end time boxes, then the build-on check with the
 * lay-out and cancel buttons, then the caption and status labels. Every control gets an object
 * name and none is connected here. show_status writes a status text with its CR LF pairs turned
 * into LF and repaints the label at once.
 */
#include "overview/placement_run_panel.h"

#include "overview/option_panel.h"
#include "platform/text_fit_window.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int time_box_width = 44;
constexpr int arrow_width = 22;

// Each arrow button shows a one-character caption, carries its longer meaning as a tooltip, and
// has a fixed narrow width so that all six fit side by side.
QPushButton* arrow(QWidget* parent, const char* name, const char* caption, const char* tip) {
    auto* button = new QPushButton(QString::fromUtf8(caption), parent);
    button->setObjectName(QString::fromUtf8(name));
    button->setToolTip(QString::fromUtf8(tip));
    button->setFixedWidth(arrow_width);
    return button;
}

QLineEdit* time_box(QWidget* parent, const char* name) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(QString::fromUtf8(name));
    box->setFixedWidth(time_box_width);
    return box;
}

QLabel* label(QWidget* parent, const char* name, const char* text) {
    auto* l = new QLabel(QString::fromUtf8(text), parent);
    l->setObjectName(QString::fromUtf8(name));
    return l;
}

}  // namespace

PlacementRunPanel::PlacementRunPanel(QWidget* parent) : QWidget(parent) {
    // The caption wraps within the width of two arrow buttons plus 8 pixels; fit_broken_caption is
    // applied only after that width is fixed.
    interval_label = label(this, "interval_label", "Tidsin- tervall");
    interval_label->setWordWrap(true);
    interval_label->setFixedWidth(2 * arrow_width + 8);
    fit_broken_caption(interval_label);
    interval_start_edit = time_box(this, "interval_start_edit");
    interval_dash_label = label(this, "interval_dash_label", "-");
    interval_end_edit = time_box(this, "interval_end_edit");
    start_earlier_button = arrow(this, "start_earlier_button", "<", "Starttid - 5 min");
    start_later_button = arrow(this, "start_later_button", ">", "Starttid + 5 min");
    move_earlier_button = arrow(this, "move_earlier_button", "<", "Flytta - 5 min");
    move_later_button = arrow(this, "move_later_button", ">", "Flytta + 5 min");
    end_earlier_button = arrow(this, "end_earlier_button", "<", "Sluttid - 5 min");
    end_later_button = arrow(this, "end_later_button", ">", "Sluttid + 5 min");
    build_on_check = new QCheckBox(QStringLiteral("Bygg på"), this);
    build_on_check->setObjectName(QStringLiteral("build_on_check"));
    lay_out_button = new QPushButton(QStringLiteral("Lägg ut"), this);
    lay_out_button->setObjectName(QStringLiteral("lay_out_button"));
    cancel_run_button = new QPushButton(QStringLiteral("Avbryt"), this);
    cancel_run_button->setObjectName(QStringLiteral("cancel_run_button"));
    // Cancel starts disabled, since no run is going when the panel is built.
    cancel_run_button->setEnabled(false);
    run_caption_label = label(this, "run_caption_label", "Lägg ut visade 'Ej utlagda lektioner' i tvärscheman");
    run_caption_label->setWordWrap(true);
    run_status_label = label(this, "run_status_label", "");
    run_status_label->setWordWrap(true);

    auto* arrows = new QHBoxLayout;
    // Zero spacing keeps the six arrows touching in one strip.
    arrows->setSpacing(0);
    for (QPushButton* b : {start_earlier_button, start_later_button, move_earlier_button, move_later_button,
                           end_earlier_button, end_later_button})
        arrows->addWidget(b);
    arrows->addStretch();
    auto* times = new QHBoxLayout;
    times->setSpacing(3);
    for (QWidget* w : std::initializer_list<QWidget*>{interval_start_edit, interval_dash_label, interval_end_edit})
        times->addWidget(w);
    times->addStretch();
    auto* interval = new QVBoxLayout;
    interval->addLayout(arrows);
    interval->addLayout(times);
    auto* interval_row = new QHBoxLayout;
    interval_row->addWidget(interval_label);
    interval_row->addLayout(interval);
    auto* buttons = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{build_on_check, lay_out_button, cancel_run_button})
        buttons->addWidget(w);
    buttons->addStretch();

    // The outer column is installed on the panel and reparents every widget to it; its right
    // margin keeps help_button_room clear.
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(4, 2, help_button_room, 2);
    column->setSpacing(2);
    column->addLayout(interval_row);
    column->addLayout(buttons);
    column->addWidget(run_caption_label);
    column->addWidget(run_status_label);
    column->addStretch();
}

void PlacementRunPanel::show_status(const QString& text) {
    // The caller's text is copied before its CR LF pairs become LF, so the argument is left
    // unchanged.
    run_status_label->setText(QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    // repaint draws the label immediately instead of scheduling it as update does, so the new text
    // shows before control returns to the event loop.
    run_status_label->repaint();
}
