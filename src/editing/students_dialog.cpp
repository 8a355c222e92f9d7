#include "editing/students_dialog.h"

#include "editing/group_lists.h"
#include "editing/lesson_students.h"
#include "model/students.h"
#include "model/text_rules.h"
#include "platform/twips.h"
#include "session/session.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace {

template <typename Widget>
Widget* place(Widget* widget, const char* name, double left, double top, double width, double height) {
    widget->setObjectName(QString::fromLatin1(name));
    widget->setGeometry(twips_to_pixels(TwipsRect{left, top, width, height}));
    return widget;
}

QPushButton* button(QWidget* parent, const char* name, const char* text, const char* tip, double left, double top,
                    double width) {
    auto* b = place(new QPushButton(QString::fromUtf8(text), parent), name, left, top, width, 345);
    if (tip) b->setToolTip(QString::fromUtf8(tip));
    return b;
}

QLabel* sized_label(QWidget* parent, const char* name, const char* text, double points, const TwipsRect& r) {
    auto* label = place(new QLabel(QString::fromUtf8(text), parent), name, r.left, r.top, r.width, r.height);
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
        return student_sort_key(text()) < student_sort_key(other.text());
    }
};

int student_of(const QListWidgetItem* item) { return item->data(Qt::UserRole).toInt(); }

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
    for (int row = list->count() - 1; row >= 0; --row)
        if (list->item(row)->isSelected()) delete list->takeItem(row);
}

constexpr double list2_top = 870;
constexpr double list1_height = 4740;

}  // namespace

Form11::Form11(Session& session, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      session_(session) {
    setObjectName(QStringLiteral("Form11"));
    setModal(true);
    setWindowTitle(QStringLiteral("Elever"));
    setFixedSize(twips_to_pixels(6630), twips_to_pixels(6315 - 195));
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSizeF(8.25);
    setFont(font);
    build_controls();
    connect_controls();
    fill_student_list();
}

void Form11::build_controls() {
    List1 = place(new QListWidget(this), "List1", 165, list2_top, 2805, list1_height);
    List2 = place(new QListWidget(this), "List2", 3645, list2_top, 2805, 2400);
    List3 = place(new QListWidget(this), "List3", 3630, 3975, 2805, 1620);
    for (QListWidget* list : {List1, List2, List3}) list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    List2->setSortingEnabled(true);
    List3->setSortingEnabled(true);

    const char* remove_tip = "Ta bort vald(a) elev(er) från vald lektion";
    Command1 = button(this, "Command1", "-->", "Lägg till vald(a) elev(er) till vald lektion", 3120, 1635, 435);
    Command2 = button(this, "Command2", "<--", remove_tip, 3120, 2115, 435);
    Command6 = button(this, "Command6", "-->", remove_tip, 3120, 4380, 435);
    Command5 = button(this, "Command5", "<--", "Upphäv borttagning av vald(a) elev(er) från vald lektion", 3120, 4875,
                      435);

    Combo1 = place(new QComboBox(this), "Combo1", 3960, 3810, 2190, 315);
    Combo1->setEditable(true);
    Combo1->setInsertPolicy(QComboBox::NoInsert);

    Label1 = place(new QLabel(this), "Label1", 5940, 525, 600, 255);
    Label2 = sized_label(this, "Label2", "", 9.75, {3465, 90, 3120, 300});
    Label5 = sized_label(this, "Label5", "+", 18, {3645, 390, 300, 450});
    Label4 = sized_label(this, "Label4", "Till elevlistan för vald lektion tillagda elever", 8.25,
                         {3960, 480, 1900, 390});
    Label6 = sized_label(this, "Label6", "-", 18, {3645, 3495, 300, 450});
    Label3 = sized_label(this, "Label3", "Från elevlistan för vald lektion borttagna elever", 8.25,
                         {3960, 3570, 2400, 390});
    Label4->setWordWrap(true);
    Label3->setWordWrap(true);

    constexpr double row = 5700;
    Command7 = button(this, "Command7", "OK", nullptr, 180, row, 900);
    Command3 = button(this, "Command3", "Avbryt", nullptr, 1155, row, 900);
    Command8 = button(this, "Command8", "Skriv ut", "Skriv ut vald grupp", 2130, row, 900);
    Command9 = button(this, "Command9", "Skriv ut alla", "Skriv ut alla grupplistor", 3090, row, 1065);
    Command10 = button(this, "Command10", "Till klippbordet", "Kopiera vald grupp till klippbordet", 4185, row, 1335);
    Command4 = button(this, "Command4", "Hjälp", nullptr, 5550, row, 900);
}

void Form11::connect_controls() {
    connect(Combo1, &QComboBox::currentTextChanged, this, [this] {
        if (!filling_) show_group();
    });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_click(); });
    connect(Command6, &QPushButton::clicked, this, [this] { Command6_click(); });
    connect(Command5, &QPushButton::clicked, this, [this] { remove_selected(List3); });
    connect(Command7, &QPushButton::clicked, this, [this] { Command7_click(); });
    connect(Command3, &QPushButton::clicked, this, &QDialog::reject);
    connect(Command8, &QPushButton::clicked, this,
            [this] { print_group_list(session_, Combo1->currentText(), entry_texts(List2)); });
    connect(Command9, &QPushButton::clicked, this, [this] { print_all_group_lists(session_); });
    connect(Command10, &QPushButton::clicked, this,
            [this] { copy_group_list(session_, Combo1->currentText(), entry_texts(List2)); });
    connect(Command4, &QPushButton::clicked, this, [this] { Command4_click(); });
}

// List1 entry k holds student k + 1 for the whole life of the window.
void Form11::fill_student_list() {
    const Timetable& t = session_.timetable;
    for (int s = 1; s <= t.student_count; ++s) {
        auto* item = new QListWidgetItem(student_entry_text(t, s), List1);
        item->setData(Qt::UserRole, s);
    }
}

bool Form11::show_modally() {
    closed_by_title_bar_ = false;
    activation();
    exec();
    return !closed_by_title_bar_;
}

void Form11::activation() {
    const StudentsDialogTask task = read_students_dialog_task(session_.dialog_text);
    group_mode_ = task.group_mode;
    if (group_mode_)
        group_activation(task.class_index);
    else
        lesson_activation();
}

void Form11::show_lesson_controls(bool lesson_mode) {
    for (QWidget* w : std::initializer_list<QWidget*>{Label3, Label4, Label5, Label6, Command5, Command6, Command7,
                                                       List3})
        w->setVisible(lesson_mode);
    for (QWidget* w : std::initializer_list<QWidget*>{Combo1, Command8, Command9, Command10})
        w->setVisible(!lesson_mode);
    Command3->setText(lesson_mode ? QStringLiteral("Avbryt") : QStringLiteral("Stäng"));
}

void Form11::group_activation(int class_index) {
    const Timetable& t = session_.timetable;
    show_lesson_controls(false);
    List3->clear();
    Label2->clear();
    setWindowTitle(QStringLiteral("Skapa grupplistor"));
    List2->setFixedHeight(twips_to_pixels(2400));
    lesson_room_capacity_ = 0;

    filling_ = true;
    Combo1->clear();
    for (int c = 1; c <= t.class_count; ++c) Combo1->addItem(t.class_designations[c]);
    // Filled, the box chooses no class of itself.
    Combo1->setCurrentIndex(-1);
    Combo1->setEditText(QString());
    if (class_index >= 1) {
        const bool listed = class_index <= t.class_count;
        Combo1->setCurrentIndex(listed ? class_index - 1 : -1);
        Combo1->setEditText(listed ? t.class_designations[class_index] : QString());
    }
    filling_ = false;
    // Also with no class chosen, so that no list of an earlier task stays.
    show_group();
}

void Form11::lesson_activation() {
    const Timetable& t = session_.timetable;
    const int lesson = session_.current_lesson;
    show_lesson_controls(true);
    setWindowTitle(lesson_students_caption(t, lesson));

    const bool vibblosa = session_.settings.special_use == QStringLiteral("VIBBLOSA");
    for (QWidget* w : std::initializer_list<QWidget*>{Command5, Command6, List3, Label3, Label6})
        w->setVisible(!vibblosa);
    List2->setFixedHeight(twips_to_pixels(vibblosa ? list1_height : list1_height / 2));

    List1->clearSelection();
    fill_from_keys(List2, t.lesson_added_students[lesson]);
    show_count();
    fill_from_keys(List3, t.lesson_removed_students[lesson]);

    const RoomCapacity capacity = read_room_capacity(t, session_.dialog_text);
    lesson_room_capacity_ = capacity.capacity;
    Label2->setText(capacity.text);
}

void Form11::fill_from_keys(QListWidget* list, const QString& keys) {
    list->clear();
    for (const int s : students_of_keys(session_.timetable, keys)) add_entry(list, s);
}

void Form11::add_entry(QListWidget* list, int student) {
    auto* item = new StudentItem(student_entry_text(session_.timetable, student));
    item->setData(Qt::UserRole, student);
    list->addItem(item);
}

void Form11::show_count() { Label1->setText(student_count_text(List2->count())); }

QList<int> Form11::students_in(const QListWidget* list) {
    QList<int> students;
    for (int row = 0; row < list->count(); ++row) students.append(student_of(list->item(row)));
    return students;
}

QStringList Form11::entry_texts(const QListWidget* list) const {
    QStringList texts;
    for (int row = 0; row < list->count(); ++row) texts.append(list->item(row)->text());
    return texts;
}

void Form11::show_group() {
    const Timetable& t = session_.timetable;
    List2->clear();
    const QString name = upper_case(Combo1->currentText());
    for (int c = 1; c <= t.class_count; ++c) {
        if (t.class_designations[c] != name) continue;
        fill_from_keys(List2, get_class_group_students(session_.timetable, session_.group_lists, c).group_students);
        break;
    }
    show_count();
}

void Form11::Command1_click() {
    for (const int s : selected_students(List1)) {
        if (holds_student(List2, s)) continue;
        if (holds_student(List3, s)) {
            session_.dialogs.message(student_entry_text(session_.timetable, s) +
                                         QStringLiteral(" är tillagd till den undre listan."),
                                     QString(), MessageIcon::Exclamation);
            continue;
        }
        add_entry(List2, s);
        session_.modified = true;
    }
    show_count();
    if (group_mode_) {
        store_group(QStringLiteral("Välj först klass/grupp. Grupp ska vara tillagd i klasslistan."));
    } else if (exceeds_room_capacity(lesson_room_capacity_, List2->count())) {
        session_.dialogs.message(QStringLiteral(" Observera ") + Label2->text(), QStringLiteral("För många elever"),
                                 MessageIcon::Exclamation);
    }
}

void Form11::Command2_click() {
    remove_selected(List2);
    show_count();
    if (group_mode_) store_group(QStringLiteral("Välj först klass/grupp."));
}

void Form11::Command6_click() {
    for (const int s : selected_students(List1)) {
        if (holds_student(List3, s)) continue;
        if (holds_student(List2, s)) {
            session_.dialogs.message(student_entry_text(session_.timetable, s) +
                                         QStringLiteral(" är tillagd till den övre listan."),
                                     QString(), MessageIcon::Exclamation);
            continue;
        }
        add_entry(List3, s);
    }
}

void Form11::Command7_click() {
    Timetable& t = session_.timetable;
    const int lesson = session_.current_lesson;
    const QString added = keys_of_students(t, students_in(List2));
    const QString removed = keys_of_students(t, students_in(List3));
    if (added != t.lesson_added_students[lesson] || removed != t.lesson_removed_students[lesson]) {
        t.lesson_added_students[lesson] = added;
        t.lesson_removed_students[lesson] = removed;
        session_.modified = true;
    }
    accept();
}

void Form11::Command4_click() {
    if (group_mode_)
        session_.windows.show_manual_section(QStringLiteral("5.9 Schemaläggning av grupper med elevlistor"),
                                             QStringLiteral("5.10 Utläggning av lärares arbetstid"), 1);
    else
        session_.windows.show_manual_section(QStringLiteral("5.8 Individuella elevscheman"),
                                             QStringLiteral("5.9 Schemaläggning av grupper med elevlistor"), 1);
}

void Form11::store_group(const QString& no_class_message) {
    store_class_group(session_, Combo1->currentText(), keys_of_students(session_.timetable, students_in(List2)),
                      no_class_message);
}

void Form11::closeEvent(QCloseEvent* event) {
    closed_by_title_bar_ = true;
    QDialog::closeEvent(event);
}
