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

template <typename Widget>
Widget* place(Widget* widget, const char* name, double left, double top, double width, double height) {
    widget->setObjectName(QString::fromLatin1(name));
    widget->setGeometry(twips_to_pixels(left), twips_to_pixels(top), twips_to_pixels(width), twips_to_pixels(height));
    return widget;
}

// Option buttons and check boxes do not wrap their captions: the caption is
// broken into lines that fit, and the button grows downwards when the font
// needs more room than the design gave.
void set_wrapped_caption(QAbstractButton* button, const QString& caption) {
    const QFontMetrics metrics(button->font());
    const int width = button->width() - 2 * metrics.height();
    QStringList lines;
    for (const QString& word : caption.split(u' ')) {
        if (!lines.isEmpty() && metrics.horizontalAdvance(lines.last() + u' ' + word) <= width)
            lines.last() += u' ' + word;
        else
            lines << word;
    }
    button->setText(lines.join(u'\n'));
    button->resize(button->width(), std::max(button->height(), static_cast<int>(lines.size()) * metrics.lineSpacing() + 4));
}

}  // namespace

Form9::Form9(Session& session, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      session_(session) {
    setObjectName(QStringLiteral("Form9"));
    setWindowTitle(QStringLiteral("Kollisionshantering"));
    setModal(true);
    setFixedSize(twips_to_pixels(3480), twips_to_pixels(4545));

    Label1 = place(new QLabel(this), "Label1", 270, 150, 3045, 945);
    Label1->setWordWrap(true);
    Option1 = place(new QRadioButton(QStringLiteral("Ja"), this), "Option1", 285, 1260, 735, 285);
    Label2 = place(new QLabel(QStringLiteral("Behåll denna visning i Översikten"), this), "Label2", 1200, 1410, 1845, 450);
    Label2->setWordWrap(true);
    Option2 = place(new QRadioButton(QStringLiteral("Nej"), this), "Option2", 285, 1725, 735, 285);
    Option3 = place(new QRadioButton(this), "Option3", 285, 2175, 2730, 735);
    Check1 = place(new QCheckBox(QStringLiteral("Visa tvärschema för inblandade klasser,  signaturer och salar aktuell dag"),
                                 this),
                   "Check1", 315, 3060, 3105, 585);
    Command1 = place(new QPushButton(QStringLiteral("OK"), this), "Command1", 1305, 4020, 885, 315);

    QFont bold(QStringLiteral("MS Sans Serif"));
    bold.setPointSizeF(8.25);
    bold.setBold(true);
    for (QWidget* control : {static_cast<QWidget*>(Option1), static_cast<QWidget*>(Option2),
                             static_cast<QWidget*>(Option3), static_cast<QWidget*>(Check1)})
        control->setFont(bold);
    set_wrapped_caption(Check1, Check1->text());

    auto* group = new QButtonGroup(this);
    for (QRadioButton* option : {Option1, Option2, Option3}) group->addButton(option);
    Option1->setChecked(true);
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_click(); });
}

bool Form9::ask(const QString& saved_lesson_filter, bool no_enabled) {
    saved_lesson_filter_ = saved_lesson_filter;
    Option2->setEnabled(no_enabled);
    if (!no_enabled) Option1->setChecked(true);
    activate();
    const bool accepted = exec() == QDialog::Accepted;
    Option2->setEnabled(true);
    return accepted;
}

void Form9::activate() {
    const bool staff_only = session_.settings.staff_only_mode != 0;
    const CollisionDialogTexts texts = collision_dialog_texts(staff_only);
    Label1->setText(texts.Label1);
    set_wrapped_caption(Option3, texts.Option3);
    if (!texts.Check1_visible) Check1->setChecked(false);
    Check1->setVisible(texts.Check1_visible);
}

void Form9::Command1_click() {
    const CollisionChoice choice = Option3->isChecked()   ? CollisionChoice::Recall
                                   : Option2->isChecked() ? CollisionChoice::Previous
                                                          : CollisionChoice::Keep;
    const auto involved = carry_out_collision_choice(session_, saved_lesson_filter_, choice, Check1->isChecked());
    if (involved && show_cross_timetable) show_cross_timetable(*involved);
    accept();
}
