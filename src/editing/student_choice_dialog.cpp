#include "editing/student_choice_dialog.h"

#include "editing/lesson_students.h"
#include "editing/student_choice.h"
#include "platform/twips.h"
#include "session/session.h"

#include <QCloseEvent>
#include <QListWidget>
#include <QPushButton>

namespace {

template <typename Widget>
Widget* place(Widget* widget, const char* name, double left, double top, double width, double height) {
    widget->setObjectName(QString::fromLatin1(name));
    widget->setGeometry(twips_to_pixels(TwipsRect{left, top, width, height}));
    return widget;
}

QPushButton* button(QWidget* parent, const char* name, const char* text, double left) {
    return place(new QPushButton(QString::fromUtf8(text), parent), name, left, 2760, 780, 330);
}

}  // namespace

Form13::Form13(Session& session, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      session_(session) {
    setObjectName(QStringLiteral("Form13"));
    setModal(true);
    setWindowTitle(QStringLiteral("Skriv ut/exportera elevscheman"));
    setFixedSize(twips_to_pixels(3510), twips_to_pixels(3210));
    List1 = place(new QListWidget(this), "List1", 105, 75, 3330, 2565);
    List1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    Command1 = button(this, "Command1", "Välj alla", 105);
    Command4 = button(this, "Command4", "Töm", 945);
    Command3 = button(this, "Command3", "OK", 1785);
    Command2 = button(this, "Command2", "Avbryt", 2625);

    connect(Command1, &QPushButton::clicked, List1, &QListWidget::selectAll);
    connect(Command4, &QPushButton::clicked, List1, &QListWidget::clearSelection);
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_click(); });
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);
}

bool Form13::show_modally() {
    closed_by_title_bar_ = false;
    activation();
    exec();
    return !closed_by_title_bar_;
}

void Form13::activation() {
    const Timetable& t = session_.timetable;
    const QList<int> offered = offered_students(t);
    const QList<int> chosen = preselected_students(t, offered, session_.selected_students);
    List1->clear();
    for (const int s : offered) {
        auto* item = new QListWidgetItem(student_entry_text(t, s), List1);
        item->setData(Qt::UserRole, s);
        item->setSelected(chosen.contains(s));
    }
}

void Form13::Command3_click() {
    QList<int> chosen;
    for (int row = 0; row < List1->count(); ++row)
        if (List1->item(row)->isSelected()) chosen.append(List1->item(row)->data(Qt::UserRole).toInt());
    session_.selected_students = keys_of_students(session_.timetable, chosen);
    accept();
}

void Form13::closeEvent(QCloseEvent* event) {
    closed_by_title_bar_ = true;
    QDialog::closeEvent(event);
}
