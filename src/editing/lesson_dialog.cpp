/*
 * Builds the modal lesson dialog and binds its controls to a LessonDialogState. Controls are
 * placed from a table of design positions in twips, and rows and labels are aligned afterwards.
 * Each user action goes through run(), which calls a free step function on the session and the
 * state, then show_state() copies the state's fields and layout back into the widgets. The widgets
 * therefore never hold data of their own; signals carry user edits into state.fields. The
 * constructor creates and aligns everything, loads the state and connects signals only afterwards.
 * An activation watch refreshes the state whenever the dialog is activated.
 */
#include "editing/lesson_dialog.h"

#include "platform/controls_window.h"
#include "platform/enter_presses_no_button.h"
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

// Rows of the fields, in twips from the top: the subject row, then the field rows 0..8.
constexpr double row_top(int row) { return 600 + 405 * row; }
// Heights, left edges and widths in twips; twips_to_pixels converts them when a control is placed.
// Example: field row 3 starts at 600 + 405 × 3 = 1815 twips.
constexpr double field_height = 315;
constexpr double button_height = 330;
constexpr double label_left = 90;
constexpr double label_width = 1440;
constexpr double field_left = 1560;
constexpr double field_width = 2640;
constexpr double short_field = 1650;
constexpr double show_button_left = 4245;
constexpr double show_button_width = 630;
constexpr double keep_left = 5550;
// The dialog's fixed height. Its width comes from the layout each time the state is shown.
constexpr double dialog_design_height = 6105;

// Where each control stands, in twips at design. The load step aligns the
// labels and keep boxes with their fields afterwards.
constexpr ControlPlace dialog_places[] = {
    {"subject_label", {label_left, 150, label_width, field_height}},
    {"previous_subject_button", {field_left, 120, 360, button_height}},
    {"subject_combo", {1950, 120, 1860, button_height}},
    {"next_subject_button", {3840, 120, 360, button_height}},
    {"students_button", {show_button_left, 120, show_button_width, button_height}},
    {"keep_label", {4890, 60, 1020, 480}},
    {"field_edits_0", {field_left, row_top(0), field_width, field_height}},
    {"field_edits_1", {field_left, row_top(1), field_width, field_height}},
    {"field_edits_2", {field_left, row_top(2), field_width, field_height}},
    {"field_edits_3", {field_left, row_top(3), 300, field_height}},
    {"field_edits_4", {field_left, row_top(4), short_field, field_height}},
    {"field_edits_5", {field_left, row_top(5), short_field, field_height}},
    {"field_edits_6", {field_left, row_top(6), field_width, field_height}},
    {"field_edits_9", {field_left, row_top(7), 600, field_height}},
    {"field_edits_7", {3150, row_top(7), 600, field_height}},
    {"field_edits_8", {field_left, row_top(8), field_width, field_height}},
    {"show_classes_button", {show_button_left, row_top(0), show_button_width, button_height}},
    {"show_staff_button", {show_button_left, row_top(1), show_button_width, button_height}},
    {"show_rooms_button", {show_button_left, row_top(2), show_button_width, button_height}},
    {"split_type_combo", {field_left, row_top(3), 1020, button_height}},
    {"divided_classes_check", {2625, row_top(3), 840, field_height}},
    {"divided_staff_check", {3495, row_top(3), 1140, field_height}},
    {"divided_rooms_check", {4650, row_top(3), 840, field_height}},
    {"length_sum_label", {3270, row_top(4), 1500, field_height}},
    {"staff_percent_label", {2220, row_top(7), 900, field_height}},
    {"separate_weeks_check", {field_left, row_top(8) + 405, 2250, field_height}},
    {"keep_all_check", {5130, row_top(7), 780, field_height}},
    {"clear_keep_button", {5130, row_top(8) - 90, 720, button_height}},
    {"first_lesson_button", {90, 4830, 450, 360}},
    {"previous_lesson_button", {570, 4830, 450, 360}},
    {"next_lesson_button", {1050, 4830, 450, 360}},
    {"new_lesson_button", {1530, 4830, 450, 360}},
    {"clear_button", {2040, 4830, 660, 360}},
    {"delete_button", {2760, 4830, 930, 360}},
    {"for_marking_button", {3750, 4830, 1650, 360}},
    {"confirm_changes_check", {90, 5340, 2250, 360}},
    {"ok_button", {2400, 5340, 900, 360}},
    {"close_button", {3360, 5340, 900, 360}},
    {"help_button", {4320, 5340, 900, 360}},
    // The comparison panel: its text box at 6000 twips, the tim/min frame at 10185.
    {"allocation_label", {6000, 150, 1950, 285}},
    {"comparison_text_label", {6000, 540, 1920, 4500}},
    {"previous_post_button", {6000, 5130, 390, button_height}},
    {"next_post_button", {6420, 5130, 390, button_height}},
    {"copy_post_button", {6840, 5130, 660, button_height}},
    {"difference_legend_label", {7980, 90, 2145, 420}},
    {"difference_grid", {7980, 540, 2145, 4500}},
    {"row_name_label", {7980, 5130, 2145, 540}},
    {"unit_frame", {10185, 540, 1200, 900}},
    {"hours_option", {120, 180, 900, 285}},
    {"minutes_option", {120, 510, 900, 285}},
    {"per_class_option", {10185, 1560, 1260, 285}},
    {"per_staff_option", {10185, 1920, 1260, 285}},
};

// Creates a child widget, names it, and places it by looking up that name in dialog_places, so
// every name passed here must have an entry there.
template <typename Widget>
Widget* make_placed(QWidget* parent, const QString& name, const QString& text = {}) {
    auto* widget = new Widget(parent);
    widget->setObjectName(name);
    // Only widget types with setText get a caption, and only when one is given; a combo box or
    // table takes none.
    if constexpr (requires { widget->setText(text); }) {
        if (!text.isEmpty()) widget->setText(text);
    }
    widget->setGeometry(twips_to_pixels(place_in(dialog_places, name.toStdString())));
    return widget;
}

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

// A label beside its field, a tenth of the field's height below its top; a
// caption that wraps (the font is wider than the dialog was laid out for) is
// centred on the field instead, so that its lines stay clear of the rows
// above and below.
void place_field_label(QLabel* label, const QRect& field) {
    // Height is the larger of the field's height and what the label needs when wrapped at its
    // width.
    const int height = std::max(field.height(), label->heightForWidth(label->width()));
    // Example: a 21-pixel field and a label needing 34 put the label's top 17 pixels above the
    // field's centre. An unwrapped label sits at field.y + round(2.1) = field.y + 2.
    const int top = height > field.height() ? field.center().y() - height / 2
                                            : field.y() + static_cast<int>(std::nearbyint(0.1 * field.height()));
    label->setGeometry(label->x(), top, label->width(), height);
}

}  // namespace

// Window flags give a title bar with a close button and no other title-bar buttons. The activation
// watch runs the refresh step on activation and the deactivation step on deactivation.
LessonDialog::LessonDialog(Session& session, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      session_(session),
      activation_watch_(
          this, [this] { refresh_lesson_dialog(); }, [this] { lesson_dialog_deactivated(session_); }) {
    setObjectName(QStringLiteral("LessonDialog"));
    setModal(true);
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSizeF(8.25);
    font.setBold(true);
    setFont(font);
    // Design width 11385 twips. show_layout later sets the width from the layout.
    setFixedSize(twips_to_pixels(11385), twips_to_pixels(dialog_design_height));
    // Placed at a fifteenth of the parent's width and an eighth of its height.
    if (parent) move(parent->width() / 15, parent->height() / 8);

    create_controls();
    create_comparison_panel();
    // Alignment reads the fields' geometry, so it must follow creation of every control.
    align_rows();
    // The state is loaded before any signal is connected, so no handler runs during loading.
    load_lesson_dialog(session_, state);
    connect_buttons();
    connect_edits();
    make_enter_press_no_button(*this);
}

// The deactivation step also runs when the dialog is destroyed.
LessonDialog::~LessonDialog() { lesson_dialog_deactivated(session_); }

void LessonDialog::create_controls() {
    create_field_rows();
    create_keep_boxes();
    create_buttons();
}

void LessonDialog::create_field_rows() {
    subject_label = make_placed<QLabel>(this, "subject_label");
    previous_subject_button = make_placed<QPushButton>(this, "previous_subject_button", "<");
    subject_combo = make_placed<QComboBox>(this, "subject_combo");
    subject_combo->setEditable(true);
    subject_combo->setInsertPolicy(QComboBox::NoInsert);
    next_subject_button = make_placed<QPushButton>(this, "next_subject_button", ">");
    students_button = make_placed<QPushButton>(this, "students_button", "Elev");
    students_button->setToolTip(QStringLiteral("Lägg till/ta bort elever från lektionen"));

    // Captions by field index 0..8, matching field_labels.
    const QStringList captions = {"Klass(er)", "Personal", "Sal(ar)", "Delning", "Längd(er) (min)", "Dag / tid",
                                  "Not", "Procentuell snittid klass", "Veckor"};
    // Field edits are named field_edits_<i> and placed by those names.
    for (int i = 0; i < lesson_field_count; ++i)
        field_edits[i] = make_placed<QLineEdit>(this, indexed("field_edits", i));
    for (int i = 0; i < static_cast<int>(field_labels.size()); ++i) {
        field_labels[i] = new QLabel(captions[i], this);
        field_labels[i]->setObjectName(indexed("field_labels", i));
        field_labels[i]->setWordWrap(true);
        const QRect field = field_edits[i]->geometry();
        // Labels start at their field's top and height; align_rows re-places them.
        field_labels[i]->setGeometry(twips_to_pixels(label_left), field.top(), twips_to_pixels(label_width),
                                     field.height());
    }
    // This field never shows, but its text still flows through the state and set_field like the
    // others.
    field_edits[field_hidden]->hide();
    field_edits[field_staff_percent]->setAlignment(Qt::AlignRight);
    field_edits[field_class_percent]->setAlignment(Qt::AlignRight);
    show_classes_button = make_placed<QPushButton>(this, "show_classes_button", "Visa");
    show_classes_button->setToolTip(QStringLiteral("Visa klasslistan"));
    show_staff_button = make_placed<QPushButton>(this, "show_staff_button", "Visa");
    show_staff_button->setToolTip(QStringLiteral("För in all personal"));
    show_rooms_button = make_placed<QPushButton>(this, "show_rooms_button", "Visa");
    show_rooms_button->setToolTip(QStringLiteral("För in alla salar"));

    split_type_combo = make_placed<QComboBox>(this, "split_type_combo");
    split_type_combo->setEditable(true);
    split_type_combo->setInsertPolicy(QComboBox::NoInsert);
    // The split combo lists the fixed group-part names, and its text starts empty so no item is
    // chosen.
    for (const QString& name : fixed_tables().group_part_names) split_type_combo->addItem(name);
    split_type_combo->setEditText(QString());
    divided_classes_check = make_placed<QCheckBox>(this, "divided_classes_check", "Klass");
    divided_staff_check = make_placed<QCheckBox>(this, "divided_staff_check", "Personal");
    divided_rooms_check = make_placed<QCheckBox>(this, "divided_rooms_check", "Sal");
    length_sum_label = make_placed<QLabel>(this, "length_sum_label");
    staff_percent_label = make_placed<QLabel>(this, "staff_percent_label", "personal");
    separate_weeks_check = make_placed<QCheckBox>(this, "separate_weeks_check", "Separera veckor");
}

void LessonDialog::create_keep_boxes() {
    keep_label = make_placed<QLabel>(this, "keep_label", "Bevara innehåll");
    keep_label->setWordWrap(true);
    keep_label->setAlignment(Qt::AlignCenter);
    // Keep boxes have no entry in dialog_places; align_rows places each beside its field.
    for (int i = 0; i < keep_box_count; ++i) {
        keep_checks[i] = new QCheckBox(this);
        keep_checks[i]->setObjectName(indexed("keep_checks", i));
    }
    keep_all_check = make_placed<QCheckBox>(this, "keep_all_check", "Alla");
    clear_keep_button = make_placed<QPushButton>(this, "clear_keep_button", "Töm");
    clear_keep_button->setToolTip(QStringLiteral("Avmarkera alla Bevara innehåll"));
}

void LessonDialog::create_buttons() {
    // Each entry: the member to fill, then object name, caption and tooltip. An empty tooltip
    // leaves none.
    const std::pair<QPushButton**, std::array<const char*, 3>> buttons[] = {
        {&first_lesson_button, {"first_lesson_button", "|<", "Gå till första lektionen för valt ämne"}},
        {&previous_lesson_button, {"previous_lesson_button", "<", "Gå till föregående lektion för valt ämne"}},
        {&next_lesson_button, {"next_lesson_button", ">", "Gå till nästa lektion för valt ämne"}},
        {&new_lesson_button, {"new_lesson_button", ">|", "Skapa ny lektion för valt ämne"}},
        {&clear_button, {"clear_button", "Töm", "Töm alla inmatningsrutor"}},
        {&delete_button, {"delete_button", "Ta bort", "Ta bort visad lektion"}},
        {&for_marking_button,
         {"for_marking_button", "För markering",
          "Använd angivna data vid skapandet av lektioner genom markering i schemat"}},
        {&ok_button, {"ok_button", "OK", "Skapa/redigera lektionen"}},
        {&close_button, {"close_button", "Stäng", ""}},
        {&help_button, {"help_button", "Hjälp", ""}},
    };
    for (const auto& [button, texts] : buttons) {
        *button = make_placed<QPushButton>(this, texts[0], QString::fromUtf8(texts[1]));
        (*button)->setToolTip(QString::fromUtf8(texts[2]));
    }
    confirm_changes_check = make_placed<QCheckBox>(this, "confirm_changes_check", "Bekräfta ändringar");
}

void LessonDialog::create_comparison_panel() {
    allocation_label = make_placed<QLabel>(this, "allocation_label", "Tjänstefördelning");
    comparison_text_label = make_placed<QLabel>(this, "comparison_text_label");
    comparison_text_label->setFrameShape(QFrame::Panel);
    comparison_text_label->setFrameShadow(QFrame::Sunken);
    comparison_text_label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    comparison_text_label->setWordWrap(true);
    comparison_text_label->setAutoFillBackground(true);
    comparison_text_label->setBackgroundRole(QPalette::Base);
    comparison_text_label->setFont(QFont(QStringLiteral("MS Sans Serif"), 8));
    previous_post_button = make_placed<QPushButton>(this, "previous_post_button", "<");
    next_post_button = make_placed<QPushButton>(this, "next_post_button", ">");
    copy_post_button = make_placed<QPushButton>(this, "copy_post_button", "<---");
    difference_legend_label = make_placed<QLabel>(this, "difference_legend_label", "- fattas/+ överutlagt");
    difference_legend_label->setWordWrap(true);
    row_name_label = make_placed<QLabel>(this, "row_name_label");
    row_name_label->setWordWrap(true);

    // The load step: the grid takes the text box's top and height, and its
    // four columns 0.24, 0.31, 0.35 and 0.1 of its width.
    difference_grid = make_placed<QTableWidget>(this, "difference_grid");
    // The grid takes the text box's top and height so the two panels line up. The grid's own place
    // gives its left and width.
    const QRect text_box = comparison_text_label->geometry();
    difference_grid->setGeometry(difference_grid->x(), text_box.y(), difference_grid->width(), text_box.height());
    difference_grid->setColumnCount(4);
    difference_grid->horizontalHeader()->hide();
    difference_grid->verticalHeader()->hide();
    difference_grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    difference_grid->setItemDelegate(new GridAlignment(difference_grid));
    difference_grid->setFont(QFont(QStringLiteral("MS Sans Serif"), 8));
    // Starting widths from the shares. show_comparison_grid widens columns to fit their entries.
    for (int c = 0; c < 4; ++c) difference_grid->setColumnWidth(c, grid_share_width(c));

    unit_frame = make_placed<QGroupBox>(this, "unit_frame");
    // Hours and minutes are children of the frame, placed relative to it. Since Qt's
    // auto-exclusive radio buttons group by parent, they form one choice and the two dialog-level
    // buttons another.
    hours_option = make_placed<QRadioButton>(unit_frame, "hours_option", "tim");
    minutes_option = make_placed<QRadioButton>(unit_frame, "minutes_option", "min");
    per_class_option = make_placed<QRadioButton>(this, "per_class_option", "Klasser");
    per_staff_option = make_placed<QRadioButton>(this, "per_staff_option", "Personal");
}

// The load step: each keep box stands at the top of its field, each label
// at its field's top plus a tenth of its height, "personal" beside the
// percentage label.
void LessonDialog::align_rows() {
    // Each keep box stands at keep_left, as tall as its field and level with it.
    for (int i = 0; i < keep_box_count; ++i) {
        keep_checks[i]->setGeometry(twips_to_pixels(keep_left), field_edits[i]->y(), twips_to_pixels(300),
                                    field_edits[i]->height());
    }
    // Labels of the fields 0..field_staff_percent are re-placed.
    for (int i = 0; i <= field_staff_percent; ++i) place_field_label(field_labels[i], field_edits[i]->geometry());
    // "personal" moves to the percentage field's top plus a tenth of its height; only its vertical
    // position changes.
    staff_percent_label->move(staff_percent_label->x(),
                              field_edits[field_staff_percent]->y() +
                                  static_cast<int>(std::nearbyint(0.1 * field_edits[field_staff_percent]->height())));
}

void LessonDialog::connect_buttons() {
    // Binds a button to a free step taking the session and the state; the click runs it through
    // run(), so the display follows.
    const auto on_click = [this](QPushButton* button, void (*step)(Session&, LessonDialogState&)) {
        connect(button, &QPushButton::clicked, this, [this, step] { run([this, step] { step(session_, state); }); });
    };
    on_click(first_lesson_button, go_to_first_lesson);
    on_click(previous_lesson_button, go_to_previous_lesson);
    on_click(next_lesson_button, go_to_next_lesson);
    on_click(new_lesson_button, go_to_new_lesson);
    on_click(clear_button, clear_all_fields);
    on_click(delete_button, delete_shown_lesson);
    on_click(students_button, edit_lesson_students);
    on_click(help_button, show_lesson_dialog_help);
    // Subject arrows step the subject by -1 and +1.
    connect(previous_subject_button, &QPushButton::clicked, this,
            [this] { run([this] { step_subject(session_, state, -1); }); });
    connect(next_subject_button, &QPushButton::clicked, this,
            [this] { run([this] { step_subject(session_, state, 1); }); });
    // "OK" and "För markering" run the same store step; true marks the store as for creating
    // lessons by marking in the timetable.
    connect(ok_button, &QPushButton::clicked, this,
            [this] { run([this] { store_from_lesson_dialog(session_, state, false); }); });
    connect(for_marking_button, &QPushButton::clicked, this,
            [this] { run([this] { store_from_lesson_dialog(session_, state, true); }); });
    // Each "Visa" button opens the pick step for its own field index.
    const std::pair<QPushButton*, int> show_buttons[] = {
        {show_classes_button, field_classes}, {show_staff_button, field_staff}, {show_rooms_button, field_rooms}};
    for (const auto& [button, field] : show_buttons) {
        connect(button, &QPushButton::clicked, this,
                [this, field] { run([this, field] { pick_for_field(session_, state, field); }); });
    }
    // "Stäng" only rejects the dialog; no step runs.
    connect(close_button, &QPushButton::clicked, this, &QDialog::reject);
    connect_comparison();
}

// The comparison with the staff allocation: the arrows through the subject's
// posts, "<---", the grid's choices and a click on a grid row.
void LessonDialog::connect_comparison() {
    // The arrows pass 1 for the previous post and 2 for the next.
    connect(previous_post_button, &QPushButton::clicked, this,
            [this] { run([this] { show_allocation_comparison(session_, state, 1); }); });
    connect(next_post_button, &QPushButton::clicked, this,
            [this] { run([this] { show_allocation_comparison(session_, state, 2); }); });
    connect(copy_post_button, &QPushButton::clicked, this,
            [this] { run([this] { copy_post_into_lesson(session_, state); }); });
    // Each radio button sets one boolean of the fields to a fixed value, then the difference grid
    // is filled again for the new unit or grouping.
    const std::pair<QRadioButton*, std::pair<bool LessonDialogFields::*, bool>> choices[] = {
        {per_class_option, {&LessonDialogFields::per_class, true}},
        {per_staff_option, {&LessonDialogFields::per_class, false}},
        {hours_option, {&LessonDialogFields::in_hours, true}},
        {minutes_option, {&LessonDialogFields::in_hours, false}}};
    for (const auto& [button, choice] : choices) {
        connect(button, &QRadioButton::clicked, this, [this, choice] {
            run([this, choice] {
                state.fields.*choice.first = choice.second;
                fill_allocation_difference_grid(session_, state);
            });
        });
    }
    // Only the clicked row matters. Its name is worked out for the current grouping (classes or
    // staff).
    connect(difference_grid, &QTableWidget::cellClicked, this, [this](int row, int) {
        run([this, row] {
            state.fields.clicked_row_name = difference_row_name(session_, state.fields.per_class, row);
        });
    });
}

// The user's edits go into the state; the subject box chooses on every keystroke.
void LessonDialog::connect_edits() {
    // textEdited fires only for typing, not for setEditText, so show_state's writes do not start
    // another choice.
    connect(subject_combo->lineEdit(), &QLineEdit::textEdited, this, [this](const QString& text) {
        run([this, text] {
            state.fields.subject = text;
            choose_subject(session_, state);
        });
    });
    // activated covers picking an entry from the list.
    connect(subject_combo, &QComboBox::activated, this, [this](int index) {
        run([this, index] {
            state.fields.subject = subject_combo->itemText(index);
            choose_subject(session_, state);
        });
    });
    // Each field's typing goes into the state by field index.
    for (int i = 0; i < lesson_field_count; ++i) {
        connect(field_edits[i], &QLineEdit::textEdited, this,
                [this, i](const QString& text) { run([this, i, text] { set_field(state, i, text); }); });
    }
    // This handler bypasses run(), so nothing is redrawn; show_state blocks this combo's signals
    // while it writes the text.
    connect(split_type_combo, &QComboBox::editTextChanged, this,
            [this](const QString& text) { state.fields.split_type = text; });
    const std::pair<QCheckBox*, bool LessonDialogFields::*> ticks[] = {
        {divided_classes_check, &LessonDialogFields::divided_classes},
        {divided_staff_check, &LessonDialogFields::divided_staff},
        {divided_rooms_check, &LessonDialogFields::divided_rooms},
        {keep_all_check, &LessonDialogFields::keep_all},
        {separate_weeks_check, &LessonDialogFields::separate_weeks},
        {confirm_changes_check, &LessonDialogFields::confirm_changes}};
    // clicked fires only for the user's clicks, not for setChecked in show_state.
    for (const auto& [box, member] : ticks) {
        connect(box, &QCheckBox::clicked, this, [this, box, member](bool ticked) {
            run([this, box, member, ticked] {
                state.fields.*member = ticked;
                // Changing a divided box recomputes the default percentages.
                if (box == divided_classes_check || box == divided_staff_check) set_default_percentages(state);
                if (box == keep_all_check) keep_all_clicked(state);
                // The confirm box is also stored in the session's settings, as 1 or 0.
                if (box == confirm_changes_check) session_.settings.confirm_changes = ticked ? 1 : 0;
            });
        });
    }
    // Each keep box stores its tick by index, then the keep step runs for that box.
    for (int i = 0; i < keep_box_count; ++i) {
        connect(keep_checks[i], &QCheckBox::clicked, this, [this, i](bool ticked) {
            run([this, i, ticked] {
                state.fields.keep[i] = ticked;
                keep_box_clicked(state, i);
            });
        });
    }
    connect(clear_keep_button, &QPushButton::clicked, this, [this] { run([this] { clear_keep_boxes(state); }); });
}

void LessonDialog::show_modally(const MarkedLessonFields* marked) {
    // Marked fields are filled before the first showing, so the dialog opens with them.
    if (marked) fill_marked_fields(state, *marked);
    // A showing always runs the activation, even after a help call whose
    // return never came (the manual was missing).
    state.returning_from_subdialog = false;
    // Widgets reflect the state before exec() blocks until the dialog closes.
    show_state();
    exec();
}

void LessonDialog::refresh_lesson_dialog() {
    run([this] { ::refresh_lesson_dialog(session_, state); });
}

void LessonDialog::show_dialog_position() {
    run([this] { ::show_dialog_position(session_, state); });
}

void LessonDialog::run(const std::function<void()>& step) {
    // Each step changes only the state; show_state then brings every widget up to date. Most
    // handlers go through here, split-type text and "Stäng" aside.
    step();
    show_state();
}

void LessonDialog::show_state() {
    const LessonDialogFields& f = state.fields;
    setWindowTitle(f.caption);
    {
        // Blocked so that clearing, filling and setting the text fire none of the combo's
        // handlers.
        const QSignalBlocker blocker(subject_combo);
        QStringList items;
        for (int i = 0; i < subject_combo->count(); ++i) items << subject_combo->itemText(i);
        // Items are rebuilt only when the list differs; clearing would otherwise reset the combo
        // on every step.
        if (items != f.subject_items) {
            subject_combo->clear();
            subject_combo->addItems(f.subject_items);
        }
        // Text is written only when it differs, so a subject being typed is not rewritten under
        // the cursor.
        if (subject_combo->currentText() != f.subject) subject_combo->setEditText(f.subject);
    }
    for (int i = 0; i < lesson_field_count; ++i) set_text(field_edits[i], f.texts[i]);
    {
        const QSignalBlocker blocker(split_type_combo);
        if (split_type_combo->currentText() != f.split_type) split_type_combo->setEditText(f.split_type);
    }
    divided_classes_check->setChecked(f.divided_classes);
    divided_staff_check->setChecked(f.divided_staff);
    divided_rooms_check->setChecked(f.divided_rooms);
    for (int i = 0; i < keep_box_count; ++i) keep_checks[i]->setChecked(f.keep[i]);
    keep_all_check->setChecked(f.keep_all);
    separate_weeks_check->setChecked(f.separate_weeks);
    confirm_changes_check->setChecked(f.confirm_changes);
    length_sum_label->setText(f.length_sum_text);
    // The state's text uses CR LF line breaks; the label gets plain LF.
    comparison_text_label->setText(QString(f.comparison_text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    show_comparison_grid();
    show_layout();
}

int LessonDialog::grid_share_width(int column) const {
    // Column must be 0..3. Example: a 200-pixel grid gives 48, 62, 70 and 20.
    static constexpr double shares[] = {0.24, 0.31, 0.35, 0.1};
    return static_cast<int>(std::nearbyint(shares[column] * difference_grid->width()));
}

void LessonDialog::show_comparison_grid() {
    const LessonDialogFields& f = state.fields;
    per_class_option->setChecked(f.per_class);
    per_staff_option->setChecked(!f.per_class);
    hours_option->setChecked(f.in_hours);
    minutes_option->setChecked(!f.in_hours);
    // Row count follows the state's rows. Existing items are reused and missing ones created, and
    // entries beyond the fourth column are ignored.
    difference_grid->setRowCount(static_cast<int>(f.difference_rows.size()));
    for (int r = 0; r < f.difference_rows.size(); ++r)
        for (int c = 0; c < f.difference_rows[r].size() && c < difference_grid->columnCount(); ++c) {
            QTableWidgetItem* item = difference_grid->item(r, c);
            if (!item) difference_grid->setItem(r, c, item = new QTableWidgetItem);
            item->setText(f.difference_rows[r][c]);
        }
    // A column is at least as wide as its widest entry, so no figure or name is cut.
    const QFontMetrics metrics(difference_grid->font());
    // Padding: twice the style's focus-frame margin plus 4 pixels.
    const int padding =
        2 * difference_grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, difference_grid) + 4;
    for (int c = 0; c < difference_grid->columnCount(); ++c) {
        // A column never becomes narrower than its share of the grid's width.
        int width = grid_share_width(c);
        for (int r = 0; r < difference_grid->rowCount(); ++r)
            if (const QTableWidgetItem* item = difference_grid->item(r, c))
                width = std::max(width, metrics.horizontalAdvance(item->text()) + padding);
        difference_grid->setColumnWidth(c, width);
    }
    row_name_label->setText(f.clicked_row_name);
}

void LessonDialog::show_layout() {
    const LessonDialogLayout& layout = state.layout;
    // Width follows the layout; height stays the design height.
    setFixedSize(twips_to_pixels(lesson_dialog_width(layout)), twips_to_pixels(dialog_design_height));
    // The weeks label, the weeks field and "Separera veckor" are shown or hidden together.
    for (QWidget* weeks : {static_cast<QWidget*>(field_labels[field_weeks]), static_cast<QWidget*>(field_edits[field_weeks]),
                           static_cast<QWidget*>(separate_weeks_check)})
        weeks->setVisible(layout.weeks_visible);
    subject_label->setText(layout.subject_caption);
    fit_broken_caption(subject_label);
    field_labels[field_classes]->setEnabled(layout.classes_enabled);
    field_edits[field_classes]->setEnabled(layout.classes_enabled);
    field_labels[field_rooms]->setText(layout.rooms_caption);
    field_labels[field_staff_percent]->setText(layout.percent_caption);
    // The percentage caption can change length and wrap, so its label is placed again against its
    // field.
    place_field_label(field_labels[field_staff_percent], field_edits[field_staff_percent]->geometry());
    field_edits[field_class_percent]->setVisible(layout.class_percent_visible);
    // The "divided classes" box follows the class-percentage field's visibility.
    divided_classes_check->setVisible(layout.class_percent_visible);
    divided_rooms_check->setText(layout.divided_rooms_caption);
    students_button->setVisible(layout.students_visible);
}
