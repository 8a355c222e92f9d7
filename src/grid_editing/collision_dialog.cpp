/*
 * A modal tool dialog asks how to handle a collision, with the options "Ja", "Nej" and a recall
 * option whose caption depends on the mode, plus an optional cross timetable of those involved.
 * ask stores the lesson filter, enables "Nej" only when allowed, fills the mode's texts and runs
 * exec. OK turns the checked option into a CollisionChoice and hands it to
 * carry_out_collision_choice. When that returns the entities involved and show_cross_timetable is
 * set, it shows their cross timetable. Controls are placed in twips on a fixed-size window.
 */
#include "grid_editing/collision_dialog.h"

#include "platform/twips.h"
#include "session/session.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>

namespace {

// Option buttons and check boxes do not wrap their captions: the caption is
// broken into lines that fit, and the button grows downwards when the font
// needs more room than the design gave.
void set_wrapped_caption(QAbstractButton* button, const QString& caption) {
    const QFontMetrics metrics(button->font());
    // The caption's width is the button's width less two font heights.
    const int width = button->width() - 2 * metrics.height();
    QStringList lines;
    for (const QString& word : caption.split(u' ')) {
        // Words are packed greedily. A word that does not fit starts a new line, and a single word
        // wider than the width still gets a line of its own.
        if (!lines.isEmpty() && metrics.horizontalAdvance(lines.last() + u' ' + word) <= width)
            lines.last() += u' ' + word;
        else
            lines << word;
    }
    button->setText(lines.join(u'\n'));
    // The height only grows: three lines at 15 pixels of spacing need 49.
    button->resize(button->width(), std::max(button->height(), static_cast<int>(lines.size()) * metrics.lineSpacing() + 4));
}

}  // namespace

CollisionDialog::CollisionDialog(Session& session, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      session_(session) {
    setObjectName(QStringLiteral("CollisionDialog"));
    setWindowTitle(QStringLiteral("Kollisionshantering"));
    setModal(true);
    setFixedSize(twips_to_pixels(3480), twips_to_pixels(4545));

    question_label = place_in_twips(new QLabel(this), "question_label", 270, 150, 3045, 945);
    question_label->setWordWrap(true);
    keep_option = place_in_twips(new QRadioButton(QStringLiteral("Ja"), this), "keep_option", 285, 1260, 735, 285);
    keep_label = place_in_twips(new QLabel(QStringLiteral("Behåll denna visning i Översikten"), this), "keep_label",
                                1200, 1410, 1845, 450);
    keep_label->setWordWrap(true);
    previous_option =
        place_in_twips(new QRadioButton(QStringLiteral("Nej"), this), "previous_option", 285, 1725, 735, 285);
    recall_option = place_in_twips(new QRadioButton(this), "recall_option", 285, 2175, 2730, 735);
    cross_timetable_check = place_in_twips(
        new QCheckBox(QStringLiteral("Visa tvärschema för inblandade klasser,  signaturer och salar aktuell dag"),
                      this),
        "cross_timetable_check", 315, 3060, 3105, 585);
    ok_button = place_in_twips(new QPushButton(QStringLiteral("OK"), this), "ok_button", 1305, 4020, 885, 315);

    // The bold font is set before the check box caption is wrapped, because the wrapping measures
    // with the button's font.
    QFont bold(QStringLiteral("MS Sans Serif"));
    bold.setPointSizeF(8.25);
    bold.setBold(true);
    for (QWidget* control : {static_cast<QWidget*>(keep_option), static_cast<QWidget*>(previous_option),
                             static_cast<QWidget*>(recall_option), static_cast<QWidget*>(cross_timetable_check)})
        control->setFont(bold);
    set_wrapped_caption(cross_timetable_check, cross_timetable_check->text());

    // The group makes the three options exclusive, and "Ja" starts checked.
    auto* group = new QButtonGroup(this);
    for (QRadioButton* option : {keep_option, previous_option, recall_option}) group->addButton(option);
    keep_option->setChecked(true);
    connect(ok_button, &QPushButton::clicked, this, [this] { ok_clicked(); });
}

bool CollisionDialog::ask(const QString& saved_lesson_filter, bool no_enabled) {
    saved_lesson_filter_ = saved_lesson_filter;
    previous_option->setEnabled(no_enabled);
    // When "Nej" is disabled, "Ja" is checked, so a disabled option cannot be the answer.
    if (!no_enabled) keep_option->setChecked(true);
    activate();
    const bool accepted = exec() == QDialog::Accepted;
    // "Nej" is enabled again after the dialog closes, so the next call starts from the default.
    previous_option->setEnabled(true);
    return accepted;
}

void CollisionDialog::activate() {
    const bool staff_only = session_.settings.staff_only_mode != 0;
    const CollisionDialogTexts texts = collision_dialog_texts(staff_only);
    question_label->setText(texts.question);
    set_wrapped_caption(recall_option, texts.recall_caption);
    // The box is unchecked when hidden, so a hidden box cannot ask for a cross timetable.
    if (!texts.cross_timetable_offered) cross_timetable_check->setChecked(false);
    cross_timetable_check->setVisible(texts.cross_timetable_offered);
}

void CollisionDialog::ok_clicked() {
    // Recall takes precedence, then "Nej"; otherwise the choice is keep.
    const CollisionChoice choice = recall_option->isChecked()     ? CollisionChoice::Recall
                                   : previous_option->isChecked() ? CollisionChoice::Previous
                                                                  : CollisionChoice::Keep;
    const auto involved =
        carry_out_collision_choice(session_, saved_lesson_filter_, choice, cross_timetable_check->isChecked());
    // The cross timetable opens only when the choice gave entities and a handler is connected; the
    // dialog is accepted either way.
    if (involved && show_cross_timetable) show_cross_timetable(*involved);
    accept();
}
