#include "editing/lesson_dialog.h"

#include "platform/text_fit_window.h"

#include "editing/allocation_comparison.h"
#include "editing/lesson_dialog_openers.h"
#include "editing/lesson_dialog_steps.h"
#include "model/fixed_tables.h"
#include "platform/twips.h"
#include "session/session.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTableWidget>

#include <algorithm>
#include <cmath>
#include <string_view>

namespace {

struct Place {
    std::string_view name;
    TwipsRect rect;
};

// Rows of the fields, in twips from the top: the subject row, then Text1(0..8).
constexpr double row_top(int row) { return 600 + 405 * row; }
constexpr double field_height = 315;
constexpr double button_height = 330;
constexpr double label_left = 90;
constexpr double label_width = 1440;
constexpr double field_left = 1560;
constexpr double field_width = 2640;
constexpr double short_field = 1650;
constexpr double visa_left = 4245;
constexpr double visa_width = 630;
constexpr double keep_left = 5550;
constexpr double design_height = 6105;

// Where each control stands, in twips at design. The load step aligns the
// labels and keep boxes with their fields afterwards.
constexpr Place places[] = {
    {"Label6", {label_left, 150, label_width, field_height}},
    {"Command14", {field_left, 120, 360, button_height}},
    {"Combo1", {1950, 120, 1860, button_height}},
    {"Command13", {3840, 120, 360, button_height}},
    {"Command20", {visa_left, 120, visa_width, button_height}},
    {"Label3", {4890, 60, 1020, 480}},
    {"Text1_0", {field_left, row_top(0), field_width, field_height}},
    {"Text1_1", {field_left, row_top(1), field_width, field_height}},
    {"Text1_2", {field_left, row_top(2), field_width, field_height}},
    {"Text1_3", {field_left, row_top(3), 300, field_height}},
    {"Text1_4", {field_left, row_top(4), short_field, field_height}},
    {"Text1_5", {field_left, row_top(5), short_field, field_height}},
    {"Text1_6", {field_left, row_top(6), field_width, field_height}},
    {"Text1_9", {field_left, row_top(7), 600, field_height}},
    {"Text1_7", {3150, row_top(7), 600, field_height}},
    {"Text1_8", {field_left, row_top(8), field_width, field_height}},
    {"Command15", {visa_left, row_top(0), visa_width, button_height}},
    {"Command16", {visa_left, row_top(1), visa_width, button_height}},
    {"Command17", {visa_left, row_top(2), visa_width, button_height}},
    {"Combo2", {field_left, row_top(3), 1020, button_height}},
    {"Check2", {2625, row_top(3), 840, field_height}},
    {"Check3", {3495, row_top(3), 1140, field_height}},
    {"Check4", {4650, row_top(3), 840, field_height}},
    {"Label7", {3270, row_top(4), 1500, field_height}},
    {"Label8", {2220, row_top(7), 900, field_height}},
    {"Check6", {field_left, row_top(8) + 405, 2250, field_height}},
    {"Check5", {5130, row_top(7), 780, field_height}},
    {"Command19", {5130, row_top(8) - 90, 720, button_height}},
    {"Command7", {90, 4830, 450, 360}},
    {"Command2", {570, 4830, 450, 360}},
    {"Command3", {1050, 4830, 450, 360}},
    {"Command8", {1530, 4830, 450, 360}},
    {"Command4", {2040, 4830, 660, 360}},
    {"Command5", {2760, 4830, 930, 360}},
    {"Command18", {3750, 4830, 1650, 360}},
    {"Check7", {90, 5340, 2250, 360}},
    {"Command6", {2400, 5340, 900, 360}},
    {"Command1", {3360, 5340, 900, 360}},
    {"Command9", {4320, 5340, 900, 360}},
    // The comparison panel: its text box at 6000 twips, the tim/min frame at 10185.
    {"Label5", {6000, 150, 1950, 285}},
    {"Label4", {6000, 540, 1920, 4500}},
    {"Command10", {6000, 5130, 390, button_height}},
    {"Command11", {6420, 5130, 390, button_height}},
    {"Command12", {6840, 5130, 660, button_height}},
    {"Label1", {7980, 90, 2145, 420}},
    {"Grid", {7980, 540, 2145, 4500}},
    {"Label9", {7980, 5130, 2145, 540}},
    {"Frame1", {10185, 540, 1200, 900}},
    {"Option3", {120, 180, 900, 285}},
    {"Option4", {120, 510, 900, 285}},
    {"Option1", {10185, 1560, 1260, 285}},
    {"Option2", {10185, 1920, 1260, 285}},
};

TwipsRect place_of(std::string_view name) {
    for (const Place& p : places) {
        if (p.name == name) return p.rect;
    }
    return {};
}

template <typename Widget>
Widget* make(QWidget* parent, const QString& name, const QString& text = {}) {
    auto* widget = new Widget(parent);
    widget->setObjectName(name);
    if constexpr (requires { widget->setText(text); }) {
        if (!text.isEmpty()) widget->setText(text);
    }
    widget->setGeometry(twips_to_pixels(place_of(name.toStdString())));
    return widget;
}

QString indexed(const char* name, int i) { return QStringLiteral("%1_%2").arg(QLatin1String(name)).arg(i); }

// Column 0 of the comparison grid is aligned left, the others right; all vertically centred.
class GridAlignment : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        option->displayAlignment = (index.column() == 0 ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter;
    }
};

void set_text(QLineEdit* field, const QString& text) {
    if (field->text() != text) field->setText(text);
}

// A label beside its field, a tenth of the field's height below its top; a
// caption that wraps (the font is wider than the dialog was laid out for) is
// centred on the field instead, so that its lines stay clear of the rows
// above and below.
void place_field_label(QLabel* label, const QRect& field) {
    const int height = std::max(field.height(), label->heightForWidth(label->width()));
    const int top = height > field.height() ? field.center().y() - height / 2
                                            : field.y() + static_cast<int>(std::nearbyint(0.1 * field.height()));
    label->setGeometry(label->x(), top, label->width(), height);
}

}  // namespace

Form3::Form3(Session& session, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      session_(session),
      activation_watch_(
          this, [this] { refresh_lesson_dialog(); }, [this] { lesson_dialog_deactivated(session_); }) {
    setObjectName(QStringLiteral("Form3"));
    setModal(true);
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSizeF(8.25);
    font.setBold(true);
    setFont(font);
    setFixedSize(twips_to_pixels(11385), twips_to_pixels(design_height));
    if (parent) move(parent->width() / 15, parent->height() / 8);

    create_controls();
    create_comparison_panel();
    align_rows();
    load_lesson_dialog(session_, state);
    connect_buttons();
    connect_edits();
}

Form3::~Form3() { lesson_dialog_deactivated(session_); }

void Form3::create_controls() {
    create_field_rows();
    create_keep_boxes();
    create_buttons();
}

void Form3::create_field_rows() {
    Label6 = make<QLabel>(this, "Label6");
    Command14 = make<QPushButton>(this, "Command14", "<");
    Combo1 = make<QComboBox>(this, "Combo1");
    Combo1->setEditable(true);
    Combo1->setInsertPolicy(QComboBox::NoInsert);
    Command13 = make<QPushButton>(this, "Command13", ">");
    Command20 = make<QPushButton>(this, "Command20", "Elev");
    Command20->setToolTip(QStringLiteral("Lägg till/ta bort elever från lektionen"));

    const QStringList captions = {"Klass(er)", "Personal", "Sal(ar)", "Delning", "Längd(er) (min)", "Dag / tid",
                                  "Not", "Procentuell snittid klass", "Veckor"};
    for (int i = 0; i < lesson_field_count; ++i) Text1[i] = make<QLineEdit>(this, indexed("Text1", i));
    for (int i = 0; i < static_cast<int>(Label2.size()); ++i) {
        Label2[i] = new QLabel(captions[i], this);
        Label2[i]->setObjectName(indexed("Label2", i));
        Label2[i]->setWordWrap(true);
        const QRect field = Text1[i]->geometry();
        Label2[i]->setGeometry(twips_to_pixels(label_left), field.top(), twips_to_pixels(label_width), field.height());
    }
    Text1[field_hidden]->hide();
    Text1[field_staff_percent]->setAlignment(Qt::AlignRight);
    Text1[field_class_percent]->setAlignment(Qt::AlignRight);
    Command15 = make<QPushButton>(this, "Command15", "Visa");
    Command15->setToolTip(QStringLiteral("Visa klasslistan"));
    Command16 = make<QPushButton>(this, "Command16", "Visa");
    Command16->setToolTip(QStringLiteral("För in all personal"));
    Command17 = make<QPushButton>(this, "Command17", "Visa");
    Command17->setToolTip(QStringLiteral("För in alla salar"));

    Combo2 = make<QComboBox>(this, "Combo2");
    Combo2->setEditable(true);
    Combo2->setInsertPolicy(QComboBox::NoInsert);
    for (const QString& name : fixed_tables().group_part_names) Combo2->addItem(name);
    Combo2->setEditText(QString());
    Check2 = make<QCheckBox>(this, "Check2", "Klass");
    Check3 = make<QCheckBox>(this, "Check3", "Personal");
    Check4 = make<QCheckBox>(this, "Check4", "Sal");
    Label7 = make<QLabel>(this, "Label7");
    Label8 = make<QLabel>(this, "Label8", "personal");
    Check6 = make<QCheckBox>(this, "Check6", "Separera veckor");
}

void Form3::create_keep_boxes() {
    Label3 = make<QLabel>(this, "Label3", "Bevara innehåll");
    Label3->setWordWrap(true);
    Label3->setAlignment(Qt::AlignCenter);
    for (int i = 0; i < keep_box_count; ++i) {
        Check1[i] = new QCheckBox(this);
        Check1[i]->setObjectName(indexed("Check1", i));
    }
    Check5 = make<QCheckBox>(this, "Check5", "Alla");
    Command19 = make<QPushButton>(this, "Command19", "Töm");
    Command19->setToolTip(QStringLiteral("Avmarkera alla Bevara innehåll"));
}

void Form3::create_buttons() {
    const std::pair<QPushButton**, std::array<const char*, 3>> buttons[] = {
        {&Command7, {"Command7", "|<", "Gå till första lektionen för valt ämne"}},
        {&Command2, {"Command2", "<", "Gå till föregående lektion för valt ämne"}},
        {&Command3, {"Command3", ">", "Gå till nästa lektion för valt ämne"}},
        {&Command8, {"Command8", ">|", "Skapa ny lektion för valt ämne"}},
        {&Command4, {"Command4", "Töm", "Töm alla inmatningsrutor"}},
        {&Command5, {"Command5", "Ta bort", "Ta bort visad lektion"}},
        {&Command18,
         {"Command18", "För markering",
          "Använd angivna data vid skapandet av lektioner genom markering i schemat"}},
        {&Command6, {"Command6", "OK", "Skapa/redigera lektionen"}},
        {&Command1, {"Command1", "Stäng", ""}},
        {&Command9, {"Command9", "Hjälp", ""}},
    };
    for (const auto& [button, texts] : buttons) {
        *button = make<QPushButton>(this, texts[0], QString::fromUtf8(texts[1]));
        (*button)->setToolTip(QString::fromUtf8(texts[2]));
    }
    Check7 = make<QCheckBox>(this, "Check7", "Bekräfta ändringar");
}

void Form3::create_comparison_panel() {
    Label5 = make<QLabel>(this, "Label5", "Tjänstefördelning");
    Label4 = make<QLabel>(this, "Label4");
    Label4->setFrameShape(QFrame::Panel);
    Label4->setFrameShadow(QFrame::Sunken);
    Label4->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label4->setWordWrap(true);
    Label4->setAutoFillBackground(true);
    Label4->setBackgroundRole(QPalette::Base);
    Label4->setFont(QFont(QStringLiteral("MS Sans Serif"), 8));
    Command10 = make<QPushButton>(this, "Command10", "<");
    Command11 = make<QPushButton>(this, "Command11", ">");
    Command12 = make<QPushButton>(this, "Command12", "<---");
    Label1 = make<QLabel>(this, "Label1", "- fattas/+ överutlagt");
    Label1->setWordWrap(true);
    Label9 = make<QLabel>(this, "Label9");
    Label9->setWordWrap(true);

    // The load step: the grid takes the text box's top and height, and its
    // four columns 0.24, 0.31, 0.35 and 0.1 of its width.
    Grid = make<QTableWidget>(this, "Grid");
    const QRect text_box = Label4->geometry();
    Grid->setGeometry(Grid->x(), text_box.y(), Grid->width(), text_box.height());
    Grid->setColumnCount(4);
    Grid->horizontalHeader()->hide();
    Grid->verticalHeader()->hide();
    Grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    Grid->setItemDelegate(new GridAlignment(Grid));
    Grid->setFont(QFont(QStringLiteral("MS Sans Serif"), 8));
    for (int c = 0; c < 4; ++c) Grid->setColumnWidth(c, grid_share_width(c));

    Frame1 = make<QGroupBox>(this, "Frame1");
    Option3 = make<QRadioButton>(Frame1, "Option3", "tim");
    Option4 = make<QRadioButton>(Frame1, "Option4", "min");
    Option1 = make<QRadioButton>(this, "Option1", "Klasser");
    Option2 = make<QRadioButton>(this, "Option2", "Personal");
}

// The load step: each keep box stands at the top of its field, each label
// at its field's top plus a tenth of its height, "personal" beside the
// percentage label.
void Form3::align_rows() {
    for (int i = 0; i < keep_box_count; ++i) {
        Check1[i]->setGeometry(twips_to_pixels(keep_left), Text1[i]->y(), twips_to_pixels(300), Text1[i]->height());
    }
    for (int i = 0; i <= field_staff_percent; ++i) place_field_label(Label2[i], Text1[i]->geometry());
    Label8->move(Label8->x(), Text1[field_staff_percent]->y() +
                                  static_cast<int>(std::nearbyint(0.1 * Text1[field_staff_percent]->height())));
}

void Form3::connect_buttons() {
    const auto on_click = [this](QPushButton* button, void (*step)(Session&, LessonDialogState&)) {
        connect(button, &QPushButton::clicked, this, [this, step] { run([this, step] { step(session_, state); }); });
    };
    on_click(Command7, go_to_first_lesson);
    on_click(Command2, go_to_previous_lesson);
    on_click(Command3, go_to_next_lesson);
    on_click(Command8, go_to_new_lesson);
    on_click(Command4, clear_all_fields);
    on_click(Command5, delete_shown_lesson);
    on_click(Command20, edit_lesson_students);
    on_click(Command9, show_lesson_dialog_help);
    connect(Command14, &QPushButton::clicked, this, [this] { run([this] { step_subject(session_, state, -1); }); });
    connect(Command13, &QPushButton::clicked, this, [this] { run([this] { step_subject(session_, state, 1); }); });
    connect(Command6, &QPushButton::clicked, this,
            [this] { run([this] { store_from_lesson_dialog(session_, state, false); }); });
    connect(Command18, &QPushButton::clicked, this,
            [this] { run([this] { store_from_lesson_dialog(session_, state, true); }); });
    const std::pair<QPushButton*, int> visa[] = {{Command15, field_classes}, {Command16, field_staff},
                                                 {Command17, field_rooms}};
    for (const auto& [button, field] : visa) {
        connect(button, &QPushButton::clicked, this,
                [this, field] { run([this, field] { pick_for_field(session_, state, field); }); });
    }
    connect(Command1, &QPushButton::clicked, this, &QDialog::reject);
    connect_comparison();
}

// The comparison with the staff allocation: the arrows through the subject's
// posts, "<---", the grid's choices and a click on a grid row.
void Form3::connect_comparison() {
    connect(Command10, &QPushButton::clicked, this, [this] { run([this] { show_allocation_comparison(session_, state, 1); }); });
    connect(Command11, &QPushButton::clicked, this, [this] { run([this] { show_allocation_comparison(session_, state, 2); }); });
    connect(Command12, &QPushButton::clicked, this, [this] { run([this] { copy_post_into_lesson(session_, state); }); });
    const std::pair<QRadioButton*, std::pair<bool LessonDialogFields::*, bool>> choices[] = {
        {Option1, {&LessonDialogFields::Option1, true}}, {Option2, {&LessonDialogFields::Option1, false}},
        {Option3, {&LessonDialogFields::Option3, true}}, {Option4, {&LessonDialogFields::Option3, false}}};
    for (const auto& [button, choice] : choices) {
        connect(button, &QRadioButton::clicked, this, [this, choice] {
            run([this, choice] {
                state.fields.*choice.first = choice.second;
                fill_allocation_difference_grid(session_, state);
            });
        });
    }
    connect(Grid, &QTableWidget::cellClicked, this, [this](int row, int) {
        run([this, row] { state.fields.Label9 = difference_row_name(session_, state.fields.Option1, row); });
    });
}

// The user's edits go into the state; the subject box chooses on every keystroke.
void Form3::connect_edits() {
    connect(Combo1->lineEdit(), &QLineEdit::textEdited, this, [this](const QString& text) {
        run([this, text] {
            state.fields.Combo1 = text;
            choose_subject(session_, state);
        });
    });
    connect(Combo1, &QComboBox::activated, this, [this](int index) {
        run([this, index] {
            state.fields.Combo1 = Combo1->itemText(index);
            choose_subject(session_, state);
        });
    });
    for (int i = 0; i < lesson_field_count; ++i) {
        connect(Text1[i], &QLineEdit::textEdited, this, [this, i](const QString& text) {
            run([this, i, text] { set_field(state, i, text); });
        });
    }
    connect(Combo2, &QComboBox::editTextChanged, this, [this](const QString& text) { state.fields.Combo2 = text; });
    const std::pair<QCheckBox*, bool LessonDialogFields::*> ticks[] = {
        {Check2, &LessonDialogFields::Check2}, {Check3, &LessonDialogFields::Check3},
        {Check4, &LessonDialogFields::Check4}, {Check5, &LessonDialogFields::Check5},
        {Check6, &LessonDialogFields::Check6}, {Check7, &LessonDialogFields::Check7}};
    for (const auto& [box, member] : ticks) {
        connect(box, &QCheckBox::clicked, this, [this, box, member](bool ticked) {
            run([this, box, member, ticked] {
                state.fields.*member = ticked;
                if (box == Check2 || box == Check3) set_default_percentages(state);
                if (box == Check5) keep_all_clicked(state);
                if (box == Check7) session_.settings.confirm_changes = ticked ? 1 : 0;
            });
        });
    }
    for (int i = 0; i < keep_box_count; ++i) {
        connect(Check1[i], &QCheckBox::clicked, this, [this, i](bool ticked) {
            run([this, i, ticked] {
                state.fields.Check1[i] = ticked;
                keep_box_clicked(state, i);
            });
        });
    }
    connect(Command19, &QPushButton::clicked, this, [this] { run([this] { clear_keep_boxes(state); }); });
}

void Form3::show_modally(const MarkedLessonFields* marked) {
    if (marked) fill_marked_fields(state, *marked);
    // A showing always runs the activation, even after a help call whose
    // return never came (the manual was missing).
    state.returning_from_subdialog = false;
    show_state();
    exec();
}

void Form3::refresh_lesson_dialog() { run([this] { ::refresh_lesson_dialog(session_, state); }); }

void Form3::show_dialog_position() { run([this] { ::show_dialog_position(session_, state); }); }

void Form3::run(const std::function<void()>& step) {
    step();
    show_state();
}

void Form3::show_state() {
    const LessonDialogFields& f = state.fields;
    setWindowTitle(f.caption);
    {
        const QSignalBlocker blocker(Combo1);
        QStringList items;
        for (int i = 0; i < Combo1->count(); ++i) items << Combo1->itemText(i);
        if (items != f.Combo1_items) {
            Combo1->clear();
            Combo1->addItems(f.Combo1_items);
        }
        if (Combo1->currentText() != f.Combo1) Combo1->setEditText(f.Combo1);
    }
    for (int i = 0; i < lesson_field_count; ++i) set_text(Text1[i], f.Text1[i]);
    {
        const QSignalBlocker blocker(Combo2);
        if (Combo2->currentText() != f.Combo2) Combo2->setEditText(f.Combo2);
    }
    Check2->setChecked(f.Check2);
    Check3->setChecked(f.Check3);
    Check4->setChecked(f.Check4);
    for (int i = 0; i < keep_box_count; ++i) Check1[i]->setChecked(f.Check1[i]);
    Check5->setChecked(f.Check5);
    Check6->setChecked(f.Check6);
    Check7->setChecked(f.Check7);
    Label7->setText(f.Label7);
    Label4->setText(QString(f.Label4).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    show_comparison_grid();
    show_layout();
}

int Form3::grid_share_width(int column) const {
    static constexpr double shares[] = {0.24, 0.31, 0.35, 0.1};
    return static_cast<int>(std::nearbyint(shares[column] * Grid->width()));
}

void Form3::show_comparison_grid() {
    const LessonDialogFields& f = state.fields;
    Option1->setChecked(f.Option1);
    Option2->setChecked(!f.Option1);
    Option3->setChecked(f.Option3);
    Option4->setChecked(!f.Option3);
    Grid->setRowCount(static_cast<int>(f.Grid.size()));
    for (int r = 0; r < f.Grid.size(); ++r)
        for (int c = 0; c < f.Grid[r].size() && c < Grid->columnCount(); ++c) {
            QTableWidgetItem* item = Grid->item(r, c);
            if (!item) Grid->setItem(r, c, item = new QTableWidgetItem);
            item->setText(f.Grid[r][c]);
        }
    // A column is at least as wide as its widest entry, so no figure or name is cut.
    const QFontMetrics metrics(Grid->font());
    const int padding = 2 * Grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, Grid) + 4;
    for (int c = 0; c < Grid->columnCount(); ++c) {
        int width = grid_share_width(c);
        for (int r = 0; r < Grid->rowCount(); ++r)
            if (const QTableWidgetItem* item = Grid->item(r, c))
                width = std::max(width, metrics.horizontalAdvance(item->text()) + padding);
        Grid->setColumnWidth(c, width);
    }
    Label9->setText(f.Label9);
}

void Form3::show_layout() {
    const LessonDialogLayout& layout = state.layout;
    setFixedSize(twips_to_pixels(lesson_dialog_width(layout)), twips_to_pixels(design_height));
    for (QWidget* weeks : {static_cast<QWidget*>(Label2[8]), static_cast<QWidget*>(Text1[field_weeks]),
                           static_cast<QWidget*>(Check6)})
        weeks->setVisible(layout.weeks_visible);
    Label6->setText(layout.Label6);
    fit_broken_caption(Label6);
    Label2[0]->setEnabled(layout.classes_enabled);
    Text1[field_classes]->setEnabled(layout.classes_enabled);
    Label2[2]->setText(layout.Label2_2);
    Label2[7]->setText(layout.Label2_7);
    place_field_label(Label2[7], Text1[7]->geometry());
    Text1[field_class_percent]->setVisible(layout.class_percent_visible);
    Check2->setVisible(layout.class_percent_visible);
    Check4->setText(layout.Check4);
    Command20->setVisible(layout.students_visible);
}
