/*
 * Builds the modal staff-allocation dialog with its two tabs, "Personal" and "Ämnen", placing each
 * control from the twip table `places` or from controls made before it. The constructor runs in a
 * fixed order: it creates both tabs, then sizes the grid columns from the grids' finished widths,
 * then connects the handlers and shows the first rebuild. Only after that does it put its refresh
 * and clear hooks into the session. The destructor empties those hooks again, so the session's
 * refresh falls back to rebuilding the grids without a window. The quick-pick labels, arrows and
 * button rows are laid out from the sizes of the controls they sit beside, so those controls must
 * exist first.
 */
#include "allocation/allocation_window.h"

#include "model/fixed_tables.h"
#include "platform/controls_window.h"
#include "platform/enter_presses_no_button.h"
#include "platform/twips.h"
#include "session/session.h"

#include <QComboBox>
#include <QFrame>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableWidget>

#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string_view>
#include <vector>

namespace {

// The window's design size in twips; the constructor maximises the window when this width, widened
// by a tenth (about 13150), reaches the session's layout width.
constexpr double design_width = 11955;
constexpr double design_height = 8505;
// Heights shared by the one-line boxes and by the quick-pick rows in the table below; a top or
// height of 0 there is replaced later from another control.
constexpr double line_height = 315;
constexpr double pick_row_height = 420;

// Where each control stands on its tab, in twips. The load step places the
// controls that the layout ties to others from these.
constexpr ControlPlace places[] = {
    // The tab "Personal".
    {"staff_label", {120, 150, 900, 285}},
    {"staff_picker", {1380, 120, 3000, line_height}},
    {"service_percent_label", {4900, 150, 1650, 285}},
    {"service_percent_box", {6600, 120, 1150, line_height}},
    {"class_teacher_label", {4900, 540, 1650, 285}},
    {"wishes_label", {7900, 150, 1200, 285}},
    {"wishes_box", {7900, 450, 1950, 2550}},
    {"add_conditions_button", {9900, 450, 450, 330}},
    {"condition_phrase_list", {10400, 450, 1350, 2550}},
    {"add_staff_post_button", {120, 960, 1100, 360}},
    {"remove_staff_post_button", {1280, 960, 1100, 360}},
    {"print_by_staff_button", {2440, 960, 1100, 360}},
    {"staff_close_button", {3600, 960, 1100, 360}},
    {"staff_help_button", {4760, 960, 1100, 360}},
    {"staff_time_label", {120, 1560, 500, 285}},
    {"staff_minutes_box", {620, 1500, 800, line_height}},
    {"staff_quick_picks_upper", {1500, 1500, 6200, pick_row_height}},
    {"staff_quick_picks_lower", {1500, 1950, 6200, pick_row_height}},
    {"staff_note_label", {120, 2520, 500, 285}},
    {"staff_note_box", {620, 2490, 6500, line_height}},
    {"clear_staff_note_button", {7200, 2490, 400, line_height}},
    {"staff_classes_label", {120, 3150, 1100, 285}},
    {"staff_class_list", {120, 3450, 1100, 4300}},
    {"staff_post_grid", {1300, 3450, 5800, 4000}},
    {"subjects_label", {7200, 3150, 1000, 285}},
    {"subject_list", {7200, 3450, 1000, 4000}},
    {"staff_sums_label", {8300, 3000, 1300, 285}},
    {"staff_sum_grid", {8300, 3450, 3450, 4000}},
    {"staff_sum_unit_frame", {9700, 3100, 2000, 330}},
    {"staff_sums_in_hours_option", {0, 0, 800, 330}},
    {"staff_sums_in_minutes_option", {900, 0, 1000, 330}},
    // The tab "Ämnen".
    {"subject_label", {120, 150, 700, 285}},
    {"subject_picker", {1200, 120, 1800, line_height}},
    {"subject_staff_label", {120, 600, 1000, 285}},
    {"subject_staff_box", {1200, 570, 5200, line_height}},
    {"pick_staff_button", {6450, 570, 700, line_height}},
    {"clear_subject_staff_button", {7200, 570, 400, line_height}},
    {"subject_note_label", {120, 1000, 1000, 285}},
    {"subject_note_box", {1200, 970, 5200, line_height}},
    {"clear_subject_note_button", {6450, 970, 400, line_height}},
    {"subject_time_label", {120, 1560, 500, 285}},
    {"planned_minutes_box", {620, 0, 800, 0}},
    {"subject_quick_picks_upper", {1500, 0, 6200, pick_row_height}},
    {"subject_quick_picks_lower", {1500, 0, 6200, pick_row_height}},
    {"subject_classes_label", {120, 3150, 1100, 285}},
    {"subject_class_list", {120, 3450, 1100, 4300}},
    {"subject_post_grid", {1300, 3450, 7800, 4300}},
    {"planned_sums_label", {9200, 2500, 1300, 285}},
    {"sums_per_class_option", {9200, 2800, 1100, 285}},
    {"sums_per_subject_option", {10350, 2800, 1100, 285}},
    {"planned_sum_grid", {9200, 0, 2550, 3300}},
    {"totals_label", {0, 6850, 0, 900}},
};

// Creates a child widget, names it, gives it its text and places it from the table by its object
// name.
template <typename Widget>
Widget* make(QWidget* parent, const char* name, const QString& text = {}) {
    auto* widget = new Widget(parent);
    widget->setObjectName(QLatin1String(name));
    // The requires-expression drops the text for types without setText, such as QComboBox, QFrame,
    // QPlainTextEdit and QTableWidget; an empty text leaves the widget's own text.
    if constexpr (requires { widget->setText(text); }) {
        if (!text.isEmpty()) widget->setText(text);
    }
    widget->setGeometry(twips_to_pixels(place_in(places, name)));
    return widget;
}

// A button beside another control, with its top and height.
QPushButton* make_arrow(QWidget* parent, const char* name, const QString& text, const QWidget* beside, bool left) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    const QRect r = beside->geometry();
    const int width = twips_to_pixels(360);
    // QRect::right() is left + width − 1, so + 1 puts the right arrow flush against the control,
    // and the left arrow ends just before the control's left edge; both arrows are 360 twips wide.
    button->setGeometry(left ? r.left() - width : r.right() + 1, r.top(), width, r.height());
    return button;
}

// Columns aligned right or left, all vertically centred.
class ColumnAlignmentDelegate : public QStyledItemDelegate {
public:
    // Keeps the column numbers to right-align; the grids pass at most two, so a linear search is
    // enough.
    ColumnAlignmentDelegate(std::initializer_list<int> right_aligned, QObject* parent)
        : QStyledItemDelegate(parent), right_aligned_(right_aligned) {}

protected:
    // Runs for every cell painted; the alignment is set after the base options, so any alignment
    // stored on an item is overridden.
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        const bool right =
            std::find(right_aligned_.begin(), right_aligned_.end(), index.column()) != right_aligned_.end();
        option->displayAlignment = (right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
    }

private:
    std::vector<int> right_aligned_;
};

// Column widths as shares of the grid's own width in whole twips; a share
// below 0 keeps the grid's default width.
void set_up_grid(QTableWidget* grid, std::initializer_list<double> shares, std::initializer_list<int> right_aligned,
                 const QStringList& headers) {
    // One column per share, so the share list fixes the column count: 8, 5, 10 and 3 for the four
    // grids.
    grid->setColumnCount(static_cast<int>(shares.size()));
    grid->verticalHeader()->hide();
    // Every grid gets fixed rows of 270 twips with no row header.
    grid->verticalHeader()->setDefaultSectionSize(twips_to_pixels(270));
    // An empty header list hides the header row; the two sum grids get none.
    if (headers.isEmpty())
        grid->horizontalHeader()->hide();
    else
        grid->setHorizontalHeaderLabels(headers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setItemDelegate(new ColumnAlignmentDelegate(right_aligned, grid));
    // The width goes back to twips so shares multiply the design size; for example, a 5800-twip
    // grid at share 0.12 gets a column of about 696 twips.
    const double width = pixels_to_twips(grid->width());
    int c = 0;
    for (const double share : shares) {
        // A share of 0 sets width 0, so that column takes no room; column 4 of staff_sum_grid is
        // such a column, which is where the cursor goes when no sum should show selected.
        if (share >= 0) grid->setColumnWidth(c, twips_to_pixels(std::nearbyint(share * width)));
        ++c;
    }
}

// Creates a boxed row for twelve quick-pick labels; a positive top replaces the table's top, which
// is 0 for the subject rows.
QFrame* make_pick_row(QWidget* parent, const char* name, double top) {
    auto* row = make<QFrame>(parent, name);
    row->setFrameShape(QFrame::Box);
    if (top > 0) row->move(row->x(), twips_to_pixels(top));
    // The line between the first six and the last six labels, shown by the refresh.
    auto* line = new QFrame(row);
    line->setFrameShape(QFrame::VLine);
    line->setObjectName(QStringLiteral("divider"));
    // The divider stands at half the row's width and takes its full height.
    line->setGeometry(row->width() / 2, 0, 1, row->height());
    line->hide();
    return row;
}

}  // namespace

// Fires clicked only for a left button released inside the label, so pressing and then dragging
// off the label does nothing; an empty clicked is skipped.
void QuickPickLabel::mouseReleaseEvent(QMouseEvent* event) {
    QLabel::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && clicked) clicked();
}

// CustomizeWindowHint with only WindowTitleHint gives a title bar without the usual window
// buttons.
StaffAllocationWindow::StaffAllocationWindow(Session& session, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      session_(session),
      activation_watch_(this, [this] { refresh_staff_allocation(); }) {
    setObjectName(QStringLiteral("StaffAllocationWindow"));
    setWindowTitle(QStringLiteral("Tjänstefördelning"));
    setModal(true);
    resize(twips_to_pixels(design_width), twips_to_pixels(design_height));
    // The design width in twips is compared with the session's layout width.
    if (design_width * 1.1 >= session_.view.layout_width) setWindowState(Qt::WindowMaximized);

    tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("tabs"));
    // A zero-margin layout lets the tabs fill the whole dialog.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(tabs);
    // The tab pages are made without a parent; addTab reparents them to the tab widget.
    auto* staff_tab = new QWidget;
    auto* subject_tab = new QWidget;
    tabs->addTab(staff_tab, QStringLiteral("Personal"));
    tabs->addTab(subject_tab, QStringLiteral("Ämnen"));
    // The staff tab must come first, because the subject tab takes planned_minutes_box's top and
    // height from staff_minutes_box.
    create_staff_tab(staff_tab);
    create_subject_tab(subject_tab);
    // Runs after both tabs exist, since set_up_grid reads each grid's width to size its columns.
    set_up_grids();
    make_enter_press_no_button(*this);

    connect_staff_tab();
    connect_subject_tab();
    connect_details();
    // Empty rows start both post grids with current row 0, which the outcomes treat as no row.
    show_rebuild(fill_class_lists(session_.timetable, session_.settings, choices(), {}));
    // The hooks are set last, so the session reaches the window only once it is built and showing
    // its first rebuild.
    session_.allocation_window.refresh_staff_allocation = [this] { refresh_staff_allocation(); };
    session_.allocation_window.clear_allocation_window = [this](bool reset) { clear_allocation_window(reset); };
}

// With the hooks cleared, refresh_staff_allocation(Session&) rebuilds the grids alone, and nothing
// calls into the destroyed window.
StaffAllocationWindow::~StaffAllocationWindow() {
    session_.allocation_window.refresh_staff_allocation = nullptr;
    session_.allocation_window.clear_allocation_window = nullptr;
}

// The boxes are emptied without their handlers: what they held belongs to
// the timetable that is gone.
void StaffAllocationWindow::clear_allocation_window(bool reset) {
    // The text boxes are cleared on every call; wishes_box is a QPlainTextEdit, so it is cleared
    // on its own.
    for (QLineEdit* box : {planned_minutes_box, staff_note_box, service_percent_box, staff_minutes_box,
                           subject_note_box, subject_staff_box, class_teacher_box}) {
        const QSignalBlocker blocker(box);
        box->clear();
    }
    {
        const QSignalBlocker blocker(wishes_box);
        wishes_box->clear();
    }
    totals_label->clear();
    // Without reset the pickers and lists keep their entries; only a reset empties them as well.
    if (!reset) return;
    for (QComboBox* picker : {staff_picker, subject_picker}) {
        const QSignalBlocker blocker(picker);
        picker->clear();
    }
    for (QListWidget* list : {subject_list, staff_class_list, subject_class_list}) {
        const QSignalBlocker blocker(list);
        list->clear();
    }
}

// Builds the staff tab's picker, arrows and buttons, then its fields and lists.
void StaffAllocationWindow::create_staff_tab(QWidget* tab) {
    staff_label = make<QLabel>(tab, "staff_label", QStringLiteral("Personal"));
    staff_picker = make<QComboBox>(tab, "staff_picker");
    // Typing in the editable picker never adds an entry, and no completer is offered.
    staff_picker->setEditable(true);
    staff_picker->setInsertPolicy(QComboBox::NoInsert);
    staff_picker->setCompleter(nullptr);
    // The arrows are made after the picker, because make_arrow reads the picker's finished
    // geometry.
    previous_staff_button = make_arrow(tab, "previous_staff_button", QStringLiteral("<"), staff_picker, true);
    next_staff_button = make_arrow(tab, "next_staff_button", QStringLiteral(">"), staff_picker, false);
    add_staff_post_button = make<QPushButton>(tab, "add_staff_post_button", QStringLiteral("Lägg till"));
    remove_staff_post_button = make<QPushButton>(tab, "remove_staff_post_button", QStringLiteral("Ta bort"));
    print_by_staff_button = make<QPushButton>(tab, "print_by_staff_button", QStringLiteral("Skriv ut"));
    staff_close_button = make<QPushButton>(tab, "staff_close_button", QStringLiteral("Stäng"));
    staff_help_button = make<QPushButton>(tab, "staff_help_button", QStringLiteral("Hjälp"));
    create_staff_tab_fields(tab);
    create_staff_tab_lists(tab);
}

void StaffAllocationWindow::create_staff_tab_fields(QWidget* tab) {
    service_percent_label = make<QLabel>(tab, "service_percent_label", QStringLiteral("Tjänstgöring %"));
    service_percent_box = make<QLineEdit>(tab, "service_percent_box");
    service_percent_box->setAlignment(Qt::AlignRight);
    class_teacher_label = make<QLabel>(tab, "class_teacher_label", class_teacher_caption);
    class_teacher_box = make<QLineEdit>(tab, "class_teacher_box");
    // class_teacher_box is placed by hand: it takes service_percent_box's left, width and height,
    // with its top at 510 twips, below that box's 120.
    class_teacher_box->setGeometry(service_percent_box->x(), twips_to_pixels(510), service_percent_box->width(),
                                   service_percent_box->height());
    wishes_label = make<QLabel>(tab, "wishes_label", QStringLiteral("Önskemål"));
    wishes_box = make<QPlainTextEdit>(tab, "wishes_box");
    wishes_box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    add_conditions_button = make<QPushButton>(tab, "add_conditions_button", QStringLiteral("<-"));
    add_conditions_button->setToolTip(QStringLiteral("Lägg in villkor i önskemål"));
    condition_phrase_list = make<QListWidget>(tab, "condition_phrase_list");
    // Several condition phrases can be selected at once.
    condition_phrase_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    const FixedTables& fixed = fixed_tables();
    // Fills entries from the fixed tables, with indices 0 through condition_phrase_count
    // inclusive.
    for (int k = 0; k <= fixed.condition_phrase_count; ++k) condition_phrase_list->addItem(fixed.condition_phrases[k]);

    staff_time_label = make<QLabel>(tab, "staff_time_label", QStringLiteral("Tid "));
    staff_quick_picks_upper = make_pick_row(tab, "staff_quick_picks_upper", 0);
    staff_quick_picks_lower = make_pick_row(tab, "staff_quick_picks_lower", 0);
    // The lower row takes the upper row's left and width, so the two rows of labels line up.
    staff_quick_picks_lower->setGeometry(staff_quick_picks_upper->x(), staff_quick_picks_lower->y(),
                                         staff_quick_picks_upper->width(), staff_quick_picks_lower->height());
    staff_minutes_box = make<QLineEdit>(tab, "staff_minutes_box");
    staff_minutes_box->setAlignment(Qt::AlignRight);
    // The minutes box takes the pick row's height (420 twips) instead of the line height of 315.
    staff_minutes_box->resize(staff_minutes_box->width(), staff_quick_picks_upper->height());
    // Runs after both rows are sized, since the labels are laid out from the row sizes.
    create_quick_picks(staff_quick_picks_upper, staff_quick_picks_lower, staff_quick_pick_labels, staff_minutes_box);
    staff_note_label = make<QLabel>(tab, "staff_note_label", QStringLiteral("Not"));
    staff_note_box = make<QLineEdit>(tab, "staff_note_box");
    clear_staff_note_button = make<QPushButton>(tab, "clear_staff_note_button", QStringLiteral("X"));
}

void StaffAllocationWindow::create_staff_tab_lists(QWidget* tab) {
    staff_classes_label = make<QLabel>(tab, "staff_classes_label", QStringLiteral("Klasser"));
    staff_class_list = make<QListWidget>(tab, "staff_class_list");
    staff_post_grid = make<QTableWidget>(tab, "staff_post_grid");
    subjects_label = make<QLabel>(tab, "subjects_label", QStringLiteral("Ämnnen"));
    subject_list = make<QListWidget>(tab, "subject_list");
    staff_sums_label = make<QLabel>(tab, "staff_sums_label", QStringLiteral("Tidssummor"));
    // The sums label moves from its table top of 3000 to the subjects label's top of 3150.
    staff_sums_label->move(staff_sums_label->x(), subjects_label->y());
    staff_sum_grid = make<QTableWidget>(tab, "staff_sum_grid");
    // The posts, the subjects and the sums take the class list's top and height.
    for (QWidget* beside : {static_cast<QWidget*>(staff_post_grid), static_cast<QWidget*>(staff_sum_grid),
                            static_cast<QWidget*>(subject_list)})
        beside->setGeometry(beside->x(), staff_class_list->y(), beside->width(), staff_class_list->height());
    // A plain container for the two unit options, whose table places are relative to it (0 and 900
    // twips across).
    staff_sum_unit_frame = make<QWidget>(tab, "staff_sum_unit_frame");
    staff_sums_in_hours_option =
        make<QRadioButton>(staff_sum_unit_frame, "staff_sums_in_hours_option", QStringLiteral("h"));
    staff_sums_in_minutes_option =
        make<QRadioButton>(staff_sum_unit_frame, "staff_sums_in_minutes_option", QStringLiteral("min"));
    // Minutes is the starting unit, matching the default of AllocationChoices; the two options
    // share this frame as parent, so Qt's auto-exclusivity pairs them apart from the subject tab's
    // options.
    staff_sums_in_minutes_option->setChecked(true);
}

void StaffAllocationWindow::create_subject_tab(QWidget* tab) {
    subject_label = make<QLabel>(tab, "subject_label", QStringLiteral("Ämne"));
    subject_picker = make<QComboBox>(tab, "subject_picker");
    subject_picker->setEditable(true);
    subject_picker->setInsertPolicy(QComboBox::NoInsert);
    subject_picker->setCompleter(nullptr);
    previous_subject_button = make_arrow(tab, "previous_subject_button", QStringLiteral("<"), subject_picker, true);
    next_subject_button = make_arrow(tab, "next_subject_button", QStringLiteral(">"), subject_picker, false);
    subject_classes_label = make<QLabel>(tab, "subject_classes_label", QStringLiteral("Klasser"));
    subject_class_list = make<QListWidget>(tab, "subject_class_list");
    // The grid must exist before the buttons, whose width derives from it; for a 7800-twip grid
    // that is about 1026 twips each.
    subject_post_grid = make<QTableWidget>(tab, "subject_post_grid");

    // The buttons follow the right arrow, with its top and height, each a
    // 7.6th of the subject grid's width.
    const int width = static_cast<int>(std::nearbyint(subject_post_grid->width() / 7.6));
    // The first button starts 240 twips to the right of the right arrow.
    int left = next_subject_button->geometry().right() + twips_to_pixels(240);
    const std::pair<QPushButton**, const char*> buttons[] = {
        {&add_subject_post_button, "Lägg till"}, {&remove_subject_post_button, "Ta bort"},
        {&print_by_subject_button, "Skriv ut"},  {&subject_close_button, "Stäng"},
        {&subject_help_button, "Hjälp"},
    };
    // The names pair with the buttons by index through i, so both arrays must stay in the same
    // order.
    const char* names[] = {"add_subject_post_button", "remove_subject_post_button", "print_by_subject_button",
                           "subject_close_button", "subject_help_button"};
    int i = 0;
    for (const auto& [button, text] : buttons) {
        *button = new QPushButton(QString::fromUtf8(text), tab);
        (*button)->setObjectName(QLatin1String(names[i++]));
        (*button)->setGeometry(left, next_subject_button->y(), width, next_subject_button->height());
        // Each next button starts 60 twips past the previous one.
        left += width + twips_to_pixels(60);
    }
    create_subject_tab_fields(tab);
}

void StaffAllocationWindow::create_subject_tab_fields(QWidget* tab) {
    subject_staff_label = make<QLabel>(tab, "subject_staff_label", QStringLiteral("Personal "));
    subject_staff_box = make<QLineEdit>(tab, "subject_staff_box");
    pick_staff_button = make<QPushButton>(tab, "pick_staff_button", QStringLiteral("Visa"));
    clear_subject_staff_button = make<QPushButton>(tab, "clear_subject_staff_button", QStringLiteral("X"));
    subject_note_label = make<QLabel>(tab, "subject_note_label", QStringLiteral("Not"));
    subject_note_box = make<QLineEdit>(tab, "subject_note_box");
    clear_subject_note_button = make<QPushButton>(tab, "clear_subject_note_button", QStringLiteral("X"));

    subject_time_label = make<QLabel>(tab, "subject_time_label", QStringLiteral("Tid"));
    // The subject rows have top 0 in the table, so they take the staff rows' tops of 1500 and 1950
    // twips.
    subject_quick_picks_upper =
        make_pick_row(tab, "subject_quick_picks_upper", place_in(places, "staff_quick_picks_upper").top);
    subject_quick_picks_lower =
        make_pick_row(tab, "subject_quick_picks_lower", place_in(places, "staff_quick_picks_lower").top);
    planned_minutes_box = make<QLineEdit>(tab, "planned_minutes_box");
    planned_minutes_box->setAlignment(Qt::AlignRight);
    // The box has top and height 0 in the table; it takes staff_minutes_box's top and its 420-twip
    // height, so the staff tab must already exist.
    planned_minutes_box->setGeometry(planned_minutes_box->x(), staff_minutes_box->y(), planned_minutes_box->width(),
                                     staff_minutes_box->height());
    create_quick_picks(subject_quick_picks_upper, subject_quick_picks_lower, subject_quick_pick_labels,
                       planned_minutes_box);

    planned_sums_label = make<QLabel>(tab, "planned_sums_label", QStringLiteral("Tidssummor"));
    sums_per_class_option = make<QRadioButton>(tab, "sums_per_class_option", QStringLiteral("Klasser"));
    sums_per_subject_option = make<QRadioButton>(tab, "sums_per_subject_option", QStringLiteral("Ämnen"));
    // Per subject is the starting choice, matching the default of AllocationChoices; these two
    // options share the tab as parent and so exclude each other.
    sums_per_subject_option->setChecked(true);
    planned_sum_grid = make<QTableWidget>(tab, "planned_sum_grid");
    // The table gives a top of 0, so the grid takes subject_post_grid's top of 3450.
    planned_sum_grid->move(planned_sum_grid->x(), subject_post_grid->y());
    totals_label = make<QLabel>(tab, "totals_label");
    totals_label->setFrameShape(QFrame::Box);
    // The totals line takes the planned-sum grid's left and width, with its top of 6850 and height
    // of 900 from the table.
    totals_label->setGeometry(planned_sum_grid->x(), totals_label->y(), planned_sum_grid->width(),
                              totals_label->height());
}

// Two rows of twelve labels, 10 to 240 minutes.
void StaffAllocationWindow::create_quick_picks(QFrame* upper, QFrame* lower, std::array<QuickPickLabel*, 24>& labels,
                                               QLineEdit* box) {
    // Labels 0–11 go to the upper row and 12–23 to the lower, each at column k; i = 12 shows 130
    // at the lower row's first place.
    for (int i = 0; i < 24; ++i) {
        QFrame* row = i < 12 ? upper : lower;
        const int k = i < 12 ? i : i - 12;
        auto* label = new QuickPickLabel(QString::number(10 * (i + 1)), row);
        label->setAlignment(Qt::AlignCenter);
        label->setAttribute(Qt::WA_TranslucentBackground);
        const double width = pixels_to_twips(row->width());
        const double height = pixels_to_twips(row->height());
        // For a 6200-twip row, column k starts at (0.02 + 0.08k) of the width: 124 twips for k =
        // 0, and 0.9 of the width for k = 11, whose label ends at 0.97.
        label->setGeometry(twips_to_pixels((0.02 + 0.08 * k) * width), twips_to_pixels(0.1 * height),
                           twips_to_pixels(0.07 * width), twips_to_pixels(0.8 * height));
        // setText fires the box's textChanged but not textEdited, so only handlers on textChanged
        // see a pick.
        label->clicked = [box, label] { box->setText(label->text()); };
        labels[i] = label;
    }
}

void StaffAllocationWindow::set_up_grids() {
    // The header texts come from row 0 of each post table in the current timetable.
    const QStringList staff_headers = session_.timetable.staff_posts.row_texts(0);
    const QStringList subject_headers = session_.timetable.subject_posts.row_texts(0);
    // In each grid the non-zero shares add to 1, so the visible columns fill the width; share-0
    // columns take no room, and the two -1 columns of the staff-post grid keep Qt's default width.
    set_up_grid(staff_post_grid, {0, 0.12, 0.16, 0.16, 0.14, 0.42, -1, -1}, {4}, staff_headers);
    set_up_grid(staff_sum_grid, {0.28, 0.29, 0.32, 0.11, 0}, {1, 2}, {});
    set_up_grid(subject_post_grid, {0, 0.09, 0.10, 0.10, 0.41, 0, 0.10, 0.20, 0, 0}, {3, 6}, subject_headers);
    set_up_grid(planned_sum_grid, {0.42, 0.38, 0.20}, {1}, {});
}
