/*
 * Lets the user choose the students whose own timetables are printed or exported. show_modally
 * refills the list through activation from the session's timetable and selected_students, then
 * runs the dialog modally. "OK" turns the selected rows back into keys in selected_students;
 * "Avbryt" changes nothing. closeEvent records a close so that show_modally can tell its caller.
 */
#include "editing/student_choice_dialog.h"

#include "editing/lesson_students.h"
#include "editing/student_choice.h"
#include "platform/enter_presses_no_button.h"
#include "platform/twips.h"
#include "session/session.h"

#include <QCloseEvent>
#include <QListWidget>
#include <QPushButton>

namespace {

QPushButton* button(QWidget* parent, const char* name, const char* text, double left) {
    // All four buttons share one row, 2760 twips down, each 780 by 330 twips; only the left edge
    // differs.
    return place_in_twips(new QPushButton(QString::fromUtf8(text), parent), name, left, 2760, 780, 330);
}

}  // namespace

StudentChoiceDialog::StudentChoiceDialog(Session& session, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      session_(session) {
    setObjectName(QStringLiteral("StudentChoiceDialog"));
    setModal(true);
    setWindowTitle(QStringLiteral("Skriv ut/exportera elevscheman"));
    setFixedSize(twips_to_pixels(3510), twips_to_pixels(3210));
    student_list = place_in_twips(new QListWidget(this), "student_list", 105, 75, 3330, 2565);
    student_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    select_all_button = button(this, "select_all_button", "Välj alla", 105);
    clear_button = button(this, "clear_button", "Töm", 945);
    ok_button = button(this, "ok_button", "OK", 1785);
    cancel_button = button(this, "cancel_button", "Avbryt", 2625);
    make_enter_press_no_button(*this);

    connect(select_all_button, &QPushButton::clicked, student_list, &QListWidget::selectAll);
    connect(clear_button, &QPushButton::clicked, student_list, &QListWidget::clearSelection);
    connect(ok_button, &QPushButton::clicked, this, [this] { ok_clicked(); });
    connect(cancel_button, &QPushButton::clicked, this, &QDialog::reject);
}

bool StudentChoiceDialog::show_modally() {
    // Reset on each showing so that a close during an earlier showing is not reported again.
    closed_by_title_bar_ = false;
    activation();
    exec();
    return !closed_by_title_bar_;
}

void StudentChoiceDialog::activation() {
    const Timetable& t = session_.timetable;
    const QList<int> offered = offered_students(t);
    const QList<int> chosen = preselected_students(t, offered, session_.selected_students);
    // Cleared first so that a second showing does not list students twice.
    student_list->clear();
    for (const int s : offered) {
        auto* item = new QListWidgetItem(student_entry_text(t, s), student_list);
        // The student number rides with the item, so "OK" reads it back without parsing the entry
        // text.
        item->setData(Qt::UserRole, s);
        item->setSelected(chosen.contains(s));
    }
}

void StudentChoiceDialog::ok_clicked() {
    QList<int> chosen;
    for (int row = 0; row < student_list->count(); ++row)
        if (student_list->item(row)->isSelected()) chosen.append(student_list->item(row)->data(Qt::UserRole).toInt());
    session_.selected_students = keys_of_students(session_.timetable, chosen);
    accept();
}

void StudentChoiceDialog::closeEvent(QCloseEvent* event) {
    // Set before the base handler runs, so the flag is already in place when exec returns.
    closed_by_title_bar_ = true;
    QDialog::closeEvent(event);
}
