/*
 * Serves two tasks, chosen from session.dialog_text on each showing. In lesson mode it edits the
 * current lesson's added and removed students; in group mode it edits the student list of the
 * class picked in the combo box. The left list holds every student once and is filled only in the
 * constructor; the upper right (added or group) list and the lower right (removed) list hold
 * StudentItem entries sorted by class and name. Each entry carries its student number under
 * Qt::UserRole. Lesson changes reach the timetable only on "OK", while in group mode each change
 * to the upper list is stored at once through store_group.
 */
#include "editing/students_dialog.h"

#include "editing/group_lists.h"
#include "editing/lesson_students.h"
#include "model/students.h"
#include "model/text_rules.h"
#include "platform/enter_presses_no_button.h"
#include "platform/twips.h"
#include "session/session.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace {

QPushButton* button(QWidget* parent, const char* name, const char* text, const char* tip, double left, double top,
                    double width) {
    // Every button is 345 twips high; a null tip leaves the button without a tooltip.
    auto* b = place_in_twips(new QPushButton(QString::fromUtf8(text), parent), name, left, top, width, 345);
    if (tip) b->setToolTip(QString::fromUtf8(tip));
    return b;
}

// Used for labels whose point size differs from the dialog's 8.25 point font.
QLabel* sized_label(QWidget* parent, const char* name, const char* text, double points, const TwipsRect& r) {
    auto* label = place_in_twips(new QLabel(QString::fromUtf8(text), parent), name, r.left, r.top, r.width, r.height);
    QFont font = label->font();
    font.setPointSizeF(points);
    label->setFont(font);
    return label;
}

// A student entry of a sorted list: ordered by class, then name, Å before Ä.
class StudentItem : public QListWidgetItem {
public:
    using QListWidgetItem::QListWidgetItem;
    bool operator<(const QListWidgetItem& other) const override {
        // Order comes from the entry text through student_sort_key, not from the student number,
        // so entries with equal text compare equal.
        return student_sort_key(text()) < student_sort_key(other.text());
    }
};

int student_of(const QListWidgetItem* item) { return item->data(Qt::UserRole).toInt(); }

// A linear search of the rows; the arrow buttons use it to keep any student from being listed
// twice.
bool holds_student(const QListWidget* list, int student) {
    for (int row = 0; row < list->count(); ++row)
        if (student_of(list->item(row)) == student) return true;
    return false;
}

QList<int> selected_students(const QListWidget* list) {
    QList<int> students;
    for (int row = 0; row < list->count(); ++row)
        if (list->item(row)->isSelected()) students.append(student_of(list->item(row)));
    return students;
}

void remove_selected(QListWidget* list) {
    // Walks backwards so that taking a row out does not move rows not yet visited; takeItem hands
    // the item over, hence the delete.
    for (int row = list->count() - 1; row >= 0; --row)
        if (list->item(row)->isSelected()) delete list->takeItem(row);
}

// The list of all students and the upper list start at the same height; all_students_height also
// gives the upper list its full or half height in lesson mode.
constexpr double added_list_top = 870;
constexpr double all_students_height = 4740;

}  // namespace

StudentsDialog::StudentsDialog(Session& session, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      session_(session) {
    setObjectName(QStringLiteral("StudentsDialog"));
    setModal(true);
    setWindowTitle(QStringLiteral("Elever"));
    // The fixed height is the designed height less 195 twips.
    setFixedSize(twips_to_pixels(6630), twips_to_pixels(6315 - 195));
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSizeF(8.25);
    setFont(font);
    build_controls();
    connect_controls();
    make_enter_press_no_button(*this);
    // Filled once only: later showings reuse these entries and change only the right-hand lists.
    fill_student_list();
}

void StudentsDialog::build_controls() {
    all_students_list =
        place_in_twips(new QListWidget(this), "all_students_list", 165, added_list_top, 2805, all_students_height);
    added_list = place_in_twips(new QListWidget(this), "added_list", 3645, added_list_top, 2805, 2400);
    removed_list = place_in_twips(new QListWidget(this), "removed_list", 3630, 3975, 2805, 1620);
    for (QListWidget* list : {all_students_list, added_list, removed_list})
        list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Only the two right-hand lists sort themselves; the list of all students keeps its
    // student-number order.
    added_list->setSortingEnabled(true);
    removed_list->setSortingEnabled(true);

    const char* remove_tip = "Ta bort vald(a) elev(er) från vald lektion";
    add_to_added_button =
        button(this, "add_to_added_button", "-->", "Lägg till vald(a) elev(er) till vald lektion", 3120, 1635, 435);
    take_from_added_button = button(this, "take_from_added_button", "<--", remove_tip, 3120, 2115, 435);
    add_to_removed_button = button(this, "add_to_removed_button", "-->", remove_tip, 3120, 4380, 435);
    take_from_removed_button = button(this, "take_from_removed_button", "<--",
                                      "Upphäv borttagning av vald(a) elev(er) från vald lektion", 3120, 4875, 435);

    class_combo = place_in_twips(new QComboBox(this), "class_combo", 3960, 3810, 2190, 315);
    // Editable, so a class can be typed, but NoInsert keeps typed text out of the list; show_group
    // looks up the text upper-cased.
    class_combo->setEditable(true);
    class_combo->setInsertPolicy(QComboBox::NoInsert);

    added_count_label = place_in_twips(new QLabel(this), "added_count_label", 5940, 525, 600, 255);
    capacity_label = sized_label(this, "capacity_label", "", 9.75, {3465, 90, 3120, 300});
    plus_label = sized_label(this, "plus_label", "+", 18, {3645, 390, 300, 450});
    added_caption = sized_label(this, "added_caption", "Till elevlistan för vald lektion tillagda elever", 8.25,
                                {3960, 480, 1900, 390});
    minus_label = sized_label(this, "minus_label", "-", 18, {3645, 3495, 300, 450});
    removed_caption = sized_label(this, "removed_caption", "Från elevlistan för vald lektion borttagna elever", 8.25,
                                  {3960, 3570, 2400, 390});
    added_caption->setWordWrap(true);
    removed_caption->setWordWrap(true);

    constexpr double row = 5700;
    ok_button = button(this, "ok_button", "OK", nullptr, 180, row, 900);
    close_button = button(this, "close_button", "Avbryt", nullptr, 1155, row, 900);
    print_button = button(this, "print_button", "Skriv ut", "Skriv ut vald grupp", 2130, row, 900);
    print_all_button = button(this, "print_all_button", "Skriv ut alla", "Skriv ut alla grupplistor", 3090, row, 1065);
    clipboard_button =
        button(this, "clipboard_button", "Till klippbordet", "Kopiera vald grupp till klippbordet", 4185, row, 1335);
    help_button = button(this, "help_button", "Hjälp", nullptr, 5550, row, 900);
}

void StudentsDialog::connect_controls() {
    connect(class_combo, &QComboBox::currentTextChanged, this, [this] {
        // While group_activation clears and refills the box, each change would reload the group;
        // filling_ holds that back until it calls show_group once at the end.
        if (!filling_) show_group();
    });
    connect(add_to_added_button, &QPushButton::clicked, this, [this] { add_to_added_clicked(); });
    connect(take_from_added_button, &QPushButton::clicked, this, [this] { take_from_added_clicked(); });
    connect(add_to_removed_button, &QPushButton::clicked, this, [this] { add_to_removed_clicked(); });
    // Undoing a removal only drops entries from the lower list; the count label and the modified
    // flag stay as they are.
    connect(take_from_removed_button, &QPushButton::clicked, this, [this] { remove_selected(removed_list); });
    connect(ok_button, &QPushButton::clicked, this, [this] { ok_clicked(); });
    connect(close_button, &QPushButton::clicked, this, &QDialog::reject);
    // Printing and copying take the combo text and the upper list's entry texts as they stand,
    // stored or not.
    connect(print_button, &QPushButton::clicked, this,
            [this] { print_group_list(session_, class_combo->currentText(), entry_texts(added_list)); });
    connect(print_all_button, &QPushButton::clicked, this, [this] { print_all_group_lists(session_); });
    connect(clipboard_button, &QPushButton::clicked, this,
            [this] { copy_group_list(session_, class_combo->currentText(), entry_texts(added_list)); });
    connect(help_button, &QPushButton::clicked, this, [this] { help_clicked(); });
}

// Entry k of the list of all students holds student k + 1 for the whole life of the window.
void StudentsDialog::fill_student_list() {
    const Timetable& t = session_.timetable;
    for (int s = 1; s <= t.student_count; ++s) {
        auto* item = new QListWidgetItem(student_entry_text(t, s), all_students_list);
        item->setData(Qt::UserRole, s);
    }
}

bool StudentsDialog::show_modally() {
    // Reset on each showing so that a close during an earlier showing is not reported again.
    closed_by_title_bar_ = false;
    activation();
    exec();
    return !closed_by_title_bar_;
}

void StudentsDialog::activation() {
    // The task is read afresh on every showing, so one window serves both modes in turn.
    const StudentsDialogTask task = read_students_dialog_task(session_.dialog_text);
    group_mode_ = task.group_mode;
    if (group_mode_)
        group_activation(task.class_index);
    else
        lesson_activation();
}

void StudentsDialog::show_lesson_controls(bool lesson_mode) {
    for (QWidget* w :
         std::initializer_list<QWidget*>{removed_caption, added_caption, plus_label, minus_label,
                                         take_from_removed_button, add_to_removed_button, ok_button, removed_list})
        w->setVisible(lesson_mode);
    for (QWidget* w : std::initializer_list<QWidget*>{class_combo, print_button, print_all_button, clipboard_button})
        w->setVisible(!lesson_mode);
    // In group mode changes are already stored, so the button only closes and is labelled to say
    // so.
    close_button->setText(lesson_mode ? QStringLiteral("Avbryt") : QStringLiteral("Stäng"));
}

void StudentsDialog::group_activation(int class_index) {
    const Timetable& t = session_.timetable;
    show_lesson_controls(false);
    removed_list->clear();
    capacity_label->clear();
    setWindowTitle(QStringLiteral("Skapa grupplistor"));
    // Group mode always gives the upper list 2400 twips, undoing the height a lesson showing may
    // have set.
    added_list->setFixedHeight(twips_to_pixels(2400));
    // Zero here, but the capacity check in add_to_added_clicked runs only in lesson mode.
    lesson_room_capacity_ = 0;

    filling_ = true;
    class_combo->clear();
    for (int c = 1; c <= t.class_count; ++c) class_combo->addItem(t.class_designations[c]);
    // Filled, the box chooses no class of itself.
    class_combo->setCurrentIndex(-1);
    class_combo->setEditText(QString());
    if (class_index >= 1) {
        const bool listed = class_index <= t.class_count;
        // A class_index beyond the list is treated as none: with 2 classes, a class_index of 3
        // gives index -1 and empty text.
        class_combo->setCurrentIndex(listed ? class_index - 1 : -1);
        class_combo->setEditText(listed ? t.class_designations[class_index] : QString());
    }
    filling_ = false;
    // Also with no class chosen, so that no list of an earlier task stays.
    show_group();
}

void StudentsDialog::lesson_activation() {
    const Timetable& t = session_.timetable;
    const int lesson = session_.current_lesson;
    show_lesson_controls(true);
    setWindowTitle(lesson_students_caption(t, lesson));

    // Under this special use only added students are shown, in a list of full height.
    const bool without_removals = session_.settings.special_use == QStringLiteral("VIBBLOSA");
    for (QWidget* w : std::initializer_list<QWidget*>{take_from_removed_button, add_to_removed_button, removed_list,
                                                      removed_caption, minus_label})
        w->setVisible(!without_removals);
    // Half height is 2370 twips, leaving room for the removed list below; under the special use
    // the upper list takes the whole 4740.
    added_list->setFixedHeight(twips_to_pixels(without_removals ? all_students_height : all_students_height / 2));

    // Clears the selection left from an earlier showing, so that an arrow press does not move
    // students picked for another lesson.
    all_students_list->clearSelection();
    fill_from_keys(added_list, t.lesson_added_students[lesson]);
    // The count is taken from the upper list, which is already filled; the lower list has no
    // count.
    show_count();
    fill_from_keys(removed_list, t.lesson_removed_students[lesson]);

    const RoomCapacity capacity = read_room_capacity(t, session_.dialog_text);
    // Kept for the check on each later addition, while the label shows the capacity text read from
    // dialog_text.
    lesson_room_capacity_ = capacity.capacity;
    capacity_label->setText(capacity.text);
}

void StudentsDialog::fill_from_keys(QListWidget* list, const QString& keys) {
    list->clear();
    // Clears first, so the list holds exactly the students of the keys, in sorted order.
    for (const int s : students_of_keys(session_.timetable, keys)) add_entry(list, s);
}

void StudentsDialog::add_entry(QListWidget* list, int student) {
    // Made without a list and then added, so that the list's sorting places it.
    auto* item = new StudentItem(student_entry_text(session_.timetable, student));
    item->setData(Qt::UserRole, student);
    list->addItem(item);
}

void StudentsDialog::show_count() { added_count_label->setText(student_count_text(added_list->count())); }

QList<int> StudentsDialog::students_in(const QListWidget* list) {
    QList<int> students;
    for (int row = 0; row < list->count(); ++row) students.append(student_of(list->item(row)));
    return students;
}

QStringList StudentsDialog::entry_texts(const QListWidget* list) const {
    QStringList texts;
    for (int row = 0; row < list->count(); ++row) texts.append(list->item(row)->text());
    return texts;
}

void StudentsDialog::show_group() {
    const Timetable& t = session_.timetable;
    added_list->clear();
    // The typed or chosen text is upper-cased and must equal a designation exactly; only the first
    // match is loaded, and with none the list stays empty and the count shows zero.
    const QString name = upper_case(class_combo->currentText());
    for (int c = 1; c <= t.class_count; ++c) {
        if (t.class_designations[c] != name) continue;
        fill_from_keys(added_list,
                       get_class_group_students(session_.timetable, session_.group_lists, c).group_students);
        break;
    }
    show_count();
}

void StudentsDialog::add_to_added_clicked() {
    // Students already in the upper list are skipped quietly; those in the lower list are refused
    // with a message, since one student cannot be both added and removed.
    for (const int s : selected_students(all_students_list)) {
        if (holds_student(added_list, s)) continue;
        if (holds_student(removed_list, s)) {
            session_.dialogs.message(student_entry_text(session_.timetable, s) +
                                         QStringLiteral(" är tillagd till den undre listan."),
                                     QString(), MessageIcon::Exclamation);
            continue;
        }
        add_entry(added_list, s);
        // Set for each student moved, in either mode.
        session_.modified = true;
    }
    show_count();
    // In group mode the whole upper list is stored after every addition; in lesson mode an excess
    // over the room capacity only warns, and the students stay added.
    if (group_mode_) {
        store_group(QStringLiteral("Välj först klass/grupp. Grupp ska vara tillagd i klasslistan."));
    } else if (exceeds_room_capacity(lesson_room_capacity_, added_list->count())) {
        session_.dialogs.message(QStringLiteral(" Observera ") + capacity_label->text(),
                                 QStringLiteral("För många elever"), MessageIcon::Exclamation);
    }
}

void StudentsDialog::take_from_added_clicked() {
    remove_selected(added_list);
    show_count();
    // A removal in lesson mode waits for "OK"; in group mode the shortened list is stored at once.
    if (group_mode_) store_group(QStringLiteral("Välj först klass/grupp."));
}

void StudentsDialog::add_to_removed_clicked() {
    for (const int s : selected_students(all_students_list)) {
        // The mirror of add_to_added_clicked: a student already added to the upper list cannot be
        // put in the lower one.
        if (holds_student(removed_list, s)) continue;
        if (holds_student(added_list, s)) {
            session_.dialogs.message(student_entry_text(session_.timetable, s) +
                                         QStringLiteral(" är tillagd till den övre listan."),
                                     QString(), MessageIcon::Exclamation);
            continue;
        }
        add_entry(removed_list, s);
    }
}

void StudentsDialog::ok_clicked() {
    Timetable& t = session_.timetable;
    const int lesson = session_.current_lesson;
    // Keys are built in the sorted order of the lists, then compared with the stored ones, so "OK"
    // without a real change leaves the modified flag alone.
    const QString added = keys_of_students(t, students_in(added_list));
    const QString removed = keys_of_students(t, students_in(removed_list));
    if (added != t.lesson_added_students[lesson] || removed != t.lesson_removed_students[lesson]) {
        // Both lists are written together, so the lesson never holds one new list and one old.
        t.lesson_added_students[lesson] = added;
        t.lesson_removed_students[lesson] = removed;
        session_.modified = true;
    }
    accept();
}

void StudentsDialog::help_clicked() {
    // The two headings mark where the manual section starts and where the next one begins, one
    // pair for each mode.
    if (group_mode_)
        session_.windows.show_manual_section(QStringLiteral("5.9 Schemaläggning av grupper med elevlistor"),
                                             QStringLiteral("5.10 Utläggning av lärares arbetstid"), 1);
    else
        session_.windows.show_manual_section(QStringLiteral("5.8 Individuella elevscheman"),
                                             QStringLiteral("5.9 Schemaläggning av grupper med elevlistor"), 1);
}

void StudentsDialog::store_group(const QString& no_class_message) {
    // Hands the combo text, the keys of the whole upper list and the given message to
    // store_class_group.
    store_class_group(session_, class_combo->currentText(),
                      keys_of_students(session_.timetable, students_in(added_list)), no_class_message);
}

void StudentsDialog::closeEvent(QCloseEvent* event) {
    // Set before the base handler runs, so the flag is already in place when exec returns.
    closed_by_title_bar_ = true;
    QDialog::closeEvent(event);
}
