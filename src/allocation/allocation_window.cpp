#include "allocation/allocation_window.h"

#include "model/fixed_tables.h"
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

struct Place {
    std::string_view name;
    TwipsRect rect;
};

constexpr double design_width = 11955;
constexpr double design_height = 8505;
constexpr double line_height = 315;
constexpr double pick_row_height = 420;

// Where each control stands on its tab, in twips. The load step places the
// controls that the layout ties to others from these.
constexpr Place places[] = {
    // The tab "Personal".
    {"Label5", {120, 150, 900, 285}},
    {"Combo1", {1380, 120, 3000, line_height}},
    {"Label1", {4900, 150, 1650, 285}},
    {"Text3", {6600, 120, 1150, line_height}},
    {"Label2", {4900, 540, 1650, 285}},
    {"Label4", {7900, 150, 1200, 285}},
    {"Text4", {7900, 450, 1950, 2550}},
    {"Command17", {9900, 450, 450, 330}},
    {"List6", {10400, 450, 1350, 2550}},
    {"Command10", {120, 960, 1100, 360}},
    {"Command11", {1280, 960, 1100, 360}},
    {"Command16", {2440, 960, 1100, 360}},
    {"Command7", {3600, 960, 1100, 360}},
    {"Command8", {4760, 960, 1100, 360}},
    {"Label21", {120, 1560, 500, 285}},
    {"Text5", {620, 1500, 800, line_height}},
    {"Picture1", {1500, 1500, 6200, pick_row_height}},
    {"Picture2", {1500, 1950, 6200, pick_row_height}},
    {"Label3", {120, 2520, 500, 285}},
    {"Text2", {620, 2490, 6500, line_height}},
    {"Command9", {7200, 2490, 400, line_height}},
    {"Label20", {120, 3150, 1100, 285}},
    {"List2", {120, 3450, 1100, 4300}},
    {"Grid", {1300, 3450, 5800, 4000}},
    {"Label22", {7200, 3150, 1000, 285}},
    {"List1", {7200, 3450, 1000, 4000}},
    {"Label7", {8300, 3000, 1300, 285}},
    {"Grid4", {8300, 3450, 3450, 4000}},
    {"Frame2", {9700, 3100, 2000, 330}},
    {"Option3", {0, 0, 800, 330}},
    {"Option4", {900, 0, 1000, 330}},
    // The tab "Ämnen".
    {"Label9", {120, 150, 700, 285}},
    {"Combo2", {1200, 120, 1800, line_height}},
    {"Label13", {120, 600, 1000, 285}},
    {"Text9", {1200, 570, 5200, line_height}},
    {"Command3", {6450, 570, 700, line_height}},
    {"Command5", {7200, 570, 400, line_height}},
    {"Label10", {120, 1000, 1000, 285}},
    {"Text7", {1200, 970, 5200, line_height}},
    {"Command6", {6450, 970, 400, line_height}},
    {"Label14", {120, 1560, 500, 285}},
    {"Text1", {620, 0, 800, 0}},
    {"Picture3", {1500, 0, 6200, pick_row_height}},
    {"Picture4", {1500, 0, 6200, pick_row_height}},
    {"Label18", {120, 3150, 1100, 285}},
    {"List5", {120, 3450, 1100, 4300}},
    {"Grid2", {1300, 3450, 7800, 4300}},
    {"Label17", {9200, 2500, 1300, 285}},
    {"Option1", {9200, 2800, 1100, 285}},
    {"Option2", {10350, 2800, 1100, 285}},
    {"Grid3", {9200, 0, 2550, 3300}},
    {"Label16", {0, 6850, 0, 900}},
};

TwipsRect place_of(std::string_view name) {
    for (const Place& p : places)
        if (p.name == name) return p.rect;
    return {};
}

template <typename Widget>
Widget* make(QWidget* parent, const char* name, const QString& text = {}) {
    auto* widget = new Widget(parent);
    widget->setObjectName(QLatin1String(name));
    if constexpr (requires { widget->setText(text); }) {
        if (!text.isEmpty()) widget->setText(text);
    }
    widget->setGeometry(twips_to_pixels(place_of(name)));
    return widget;
}

// A button beside another control, with its top and height.
QPushButton* make_arrow(QWidget* parent, const char* name, const QString& text, const QWidget* beside, bool left) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    const QRect r = beside->geometry();
    const int width = twips_to_pixels(360);
    button->setGeometry(left ? r.left() - width : r.right() + 1, r.top(), width, r.height());
    return button;
}

// Columns aligned right or left, all vertically centred.
class ColumnAlignment : public QStyledItemDelegate {
public:
    ColumnAlignment(std::initializer_list<int> right_aligned, QObject* parent)
        : QStyledItemDelegate(parent), right_aligned_(right_aligned) {}

protected:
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
    grid->setColumnCount(static_cast<int>(shares.size()));
    grid->verticalHeader()->hide();
    grid->verticalHeader()->setDefaultSectionSize(twips_to_pixels(270));
    if (headers.isEmpty())
        grid->horizontalHeader()->hide();
    else
        grid->setHorizontalHeaderLabels(headers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setItemDelegate(new ColumnAlignment(right_aligned, grid));
    const double width = pixels_to_twips(grid->width());
    int c = 0;
    for (const double share : shares) {
        if (share >= 0) grid->setColumnWidth(c, twips_to_pixels(std::nearbyint(share * width)));
        ++c;
    }
}

QFrame* make_pick_row(QWidget* parent, const char* name, double top) {
    auto* row = make<QFrame>(parent, name);
    row->setFrameShape(QFrame::Box);
    if (top > 0) row->move(row->x(), twips_to_pixels(top));
    // The line between the first six and the last six labels, shown by the refresh.
    auto* line = new QFrame(row);
    line->setFrameShape(QFrame::VLine);
    line->setObjectName(QStringLiteral("divider"));
    line->setGeometry(row->width() / 2, 0, 1, row->height());
    line->hide();
    return row;
}

}  // namespace

void QuickPickLabel::mouseReleaseEvent(QMouseEvent* event) {
    QLabel::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && clicked) clicked();
}

Form8::Form8(Session& session, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      session_(session),
      activation_watch_(this, [this] { refresh_staff_allocation(); }) {
    setObjectName(QStringLiteral("Form8"));
    setWindowTitle(QStringLiteral("Tjänstefördelning"));
    setModal(true);
    resize(twips_to_pixels(design_width), twips_to_pixels(design_height));
    if (design_width * 1.1 >= session_.view.layout_width) setWindowState(Qt::WindowMaximized);

    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(SSTab1);
    auto* staff_tab = new QWidget;
    auto* subject_tab = new QWidget;
    SSTab1->addTab(staff_tab, QStringLiteral("Personal"));
    SSTab1->addTab(subject_tab, QStringLiteral("Ämnen"));
    create_staff_tab(staff_tab);
    create_subject_tab(subject_tab);
    set_up_grids();
    for (QPushButton* button : findChildren<QPushButton*>()) button->setAutoDefault(false);

    connect_staff_tab();
    connect_subject_tab();
    connect_details();
    show_rebuild(fill_class_lists(session_.timetable, session_.settings, choices(), {}));
    session_.allocation_window.refresh_staff_allocation = [this] { refresh_staff_allocation(); };
    session_.allocation_window.clear_allocation_window = [this](bool reset) { clear_allocation_window(reset); };
}

Form8::~Form8() {
    session_.allocation_window.refresh_staff_allocation = nullptr;
    session_.allocation_window.clear_allocation_window = nullptr;
}

// The boxes are emptied without their handlers: what they held belongs to
// the timetable that is gone.
void Form8::clear_allocation_window(bool reset) {
    for (QLineEdit* box : {Text1, Text2, Text3, Text5, Text7, Text9, Text10}) {
        const QSignalBlocker blocker(box);
        box->clear();
    }
    {
        const QSignalBlocker blocker(Text4);
        Text4->clear();
    }
    Label16->clear();
    if (!reset) return;
    for (QComboBox* picker : {Combo1, Combo2}) {
        const QSignalBlocker blocker(picker);
        picker->clear();
    }
    for (QListWidget* list : {List1, List2, List5}) {
        const QSignalBlocker blocker(list);
        list->clear();
    }
}

void Form8::create_staff_tab(QWidget* tab) {
    Label5 = make<QLabel>(tab, "Label5", QStringLiteral("Personal"));
    Combo1 = make<QComboBox>(tab, "Combo1");
    Combo1->setEditable(true);
    Combo1->setInsertPolicy(QComboBox::NoInsert);
    Combo1->setCompleter(nullptr);
    Command1 = make_arrow(tab, "Command1", QStringLiteral("<"), Combo1, true);
    Command2 = make_arrow(tab, "Command2", QStringLiteral(">"), Combo1, false);
    Command10 = make<QPushButton>(tab, "Command10", QStringLiteral("Lägg till"));
    Command11 = make<QPushButton>(tab, "Command11", QStringLiteral("Ta bort"));
    Command16 = make<QPushButton>(tab, "Command16", QStringLiteral("Skriv ut"));
    Command7 = make<QPushButton>(tab, "Command7", QStringLiteral("Stäng"));
    Command8 = make<QPushButton>(tab, "Command8", QStringLiteral("Hjälp"));
    create_staff_tab_fields(tab);
    create_staff_tab_lists(tab);
}

void Form8::create_staff_tab_fields(QWidget* tab) {
    Label1 = make<QLabel>(tab, "Label1", QStringLiteral("Tjänstgöring %"));
    Text3 = make<QLineEdit>(tab, "Text3");
    Text3->setAlignment(Qt::AlignRight);
    Label2 = make<QLabel>(tab, "Label2", QStringLiteral("Klassföreståndare"));
    Text10 = make<QLineEdit>(tab, "Text10");
    Text10->setGeometry(Text3->x(), twips_to_pixels(510), Text3->width(), Text3->height());
    Label4 = make<QLabel>(tab, "Label4", QStringLiteral("Önskemål"));
    Text4 = make<QPlainTextEdit>(tab, "Text4");
    Text4->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Command17 = make<QPushButton>(tab, "Command17", QStringLiteral("<-"));
    Command17->setToolTip(QStringLiteral("Lägg in villkor i önskemål"));
    List6 = make<QListWidget>(tab, "List6");
    List6->setSelectionMode(QAbstractItemView::ExtendedSelection);
    const FixedTables& fixed = fixed_tables();
    for (int k = 0; k <= fixed.condition_phrase_count; ++k) List6->addItem(fixed.condition_phrases[k]);

    Label21 = make<QLabel>(tab, "Label21", QStringLiteral("Tid "));
    Picture1 = make_pick_row(tab, "Picture1", 0);
    Picture2 = make_pick_row(tab, "Picture2", 0);
    Picture2->setGeometry(Picture1->x(), Picture2->y(), Picture1->width(), Picture2->height());
    Text5 = make<QLineEdit>(tab, "Text5");
    Text5->setAlignment(Qt::AlignRight);
    Text5->resize(Text5->width(), Picture1->height());
    create_quick_picks(Picture1, Picture2, Label6, Text5);
    Label3 = make<QLabel>(tab, "Label3", QStringLiteral("Not"));
    Text2 = make<QLineEdit>(tab, "Text2");
    Command9 = make<QPushButton>(tab, "Command9", QStringLiteral("X"));
}

void Form8::create_staff_tab_lists(QWidget* tab) {
    Label20 = make<QLabel>(tab, "Label20", QStringLiteral("Klasser"));
    List2 = make<QListWidget>(tab, "List2");
    Grid = make<QTableWidget>(tab, "Grid");
    Label22 = make<QLabel>(tab, "Label22", QStringLiteral("Ämnnen"));
    List1 = make<QListWidget>(tab, "List1");
    Label7 = make<QLabel>(tab, "Label7", QStringLiteral("Tidssummor"));
    Label7->move(Label7->x(), Label22->y());
    Grid4 = make<QTableWidget>(tab, "Grid4");
    // The posts, the subjects and the sums take the class list's top and height.
    for (QWidget* beside : {static_cast<QWidget*>(Grid), static_cast<QWidget*>(Grid4), static_cast<QWidget*>(List1)})
        beside->setGeometry(beside->x(), List2->y(), beside->width(), List2->height());
    Frame2 = make<QWidget>(tab, "Frame2");
    Option3 = make<QRadioButton>(Frame2, "Option3", QStringLiteral("h"));
    Option4 = make<QRadioButton>(Frame2, "Option4", QStringLiteral("min"));
    Option4->setChecked(true);
}

void Form8::create_subject_tab(QWidget* tab) {
    Label9 = make<QLabel>(tab, "Label9", QStringLiteral("Ämne"));
    Combo2 = make<QComboBox>(tab, "Combo2");
    Combo2->setEditable(true);
    Combo2->setInsertPolicy(QComboBox::NoInsert);
    Combo2->setCompleter(nullptr);
    Command4 = make_arrow(tab, "Command4", QStringLiteral("<"), Combo2, true);
    Command12 = make_arrow(tab, "Command12", QStringLiteral(">"), Combo2, false);
    Label18 = make<QLabel>(tab, "Label18", QStringLiteral("Klasser"));
    List5 = make<QListWidget>(tab, "List5");
    Grid2 = make<QTableWidget>(tab, "Grid2");

    // The buttons follow the right arrow, with its top and height, each a
    // 7.6th of the subject grid's width.
    const int width = static_cast<int>(std::nearbyint(Grid2->width() / 7.6));
    int left = Command12->geometry().right() + twips_to_pixels(240);
    const std::pair<QPushButton**, const char*> buttons[] = {
        {&Command15, "Lägg till"}, {&Command24, "Ta bort"}, {&Command14, "Skriv ut"},
        {&Command23, "Stäng"},     {&Command19, "Hjälp"},
    };
    const char* names[] = {"Command15", "Command24", "Command14", "Command23", "Command19"};
    int i = 0;
    for (const auto& [button, text] : buttons) {
        *button = new QPushButton(QString::fromUtf8(text), tab);
        (*button)->setObjectName(QLatin1String(names[i++]));
        (*button)->setGeometry(left, Command12->y(), width, Command12->height());
        left += width + twips_to_pixels(60);
    }
    create_subject_tab_fields(tab);
}

void Form8::create_subject_tab_fields(QWidget* tab) {
    Label13 = make<QLabel>(tab, "Label13", QStringLiteral("Personal "));
    Text9 = make<QLineEdit>(tab, "Text9");
    Command3 = make<QPushButton>(tab, "Command3", QStringLiteral("Visa"));
    Command5 = make<QPushButton>(tab, "Command5", QStringLiteral("X"));
    Label10 = make<QLabel>(tab, "Label10", QStringLiteral("Not"));
    Text7 = make<QLineEdit>(tab, "Text7");
    Command6 = make<QPushButton>(tab, "Command6", QStringLiteral("X"));

    Label14 = make<QLabel>(tab, "Label14", QStringLiteral("Tid"));
    Picture3 = make_pick_row(tab, "Picture3", place_of("Picture1").top);
    Picture4 = make_pick_row(tab, "Picture4", place_of("Picture2").top);
    Text1 = make<QLineEdit>(tab, "Text1");
    Text1->setAlignment(Qt::AlignRight);
    Text1->setGeometry(Text1->x(), Text5->y(), Text1->width(), Text5->height());
    create_quick_picks(Picture3, Picture4, Label11, Text1);

    Label17 = make<QLabel>(tab, "Label17", QStringLiteral("Tidssummor"));
    Option1 = make<QRadioButton>(tab, "Option1", QStringLiteral("Klasser"));
    Option2 = make<QRadioButton>(tab, "Option2", QStringLiteral("Ämnen"));
    Option2->setChecked(true);
    Grid3 = make<QTableWidget>(tab, "Grid3");
    Grid3->move(Grid3->x(), Grid2->y());
    Label16 = make<QLabel>(tab, "Label16");
    Label16->setFrameShape(QFrame::Box);
    Label16->setGeometry(Grid3->x(), Label16->y(), Grid3->width(), Label16->height());
}

// Two rows of twelve labels, 10 to 240 minutes.
void Form8::create_quick_picks(QFrame* upper, QFrame* lower, std::array<QuickPickLabel*, 24>& labels, QLineEdit* box) {
    for (int i = 0; i < 24; ++i) {
        QFrame* row = i < 12 ? upper : lower;
        const int k = i < 12 ? i : i - 12;
        auto* label = new QuickPickLabel(QString::number(10 * (i + 1)), row);
        label->setAlignment(Qt::AlignCenter);
        label->setAttribute(Qt::WA_TranslucentBackground);
        const double width = pixels_to_twips(row->width());
        const double height = pixels_to_twips(row->height());
        label->setGeometry(twips_to_pixels((0.02 + 0.08 * k) * width), twips_to_pixels(0.1 * height),
                           twips_to_pixels(0.07 * width), twips_to_pixels(0.8 * height));
        label->clicked = [box, label] { box->setText(label->text()); };
        labels[i] = label;
    }
}

void Form8::set_up_grids() {
    const QStringList staff_headers = session_.timetable.staff_posts.row(0);
    const QStringList subject_headers = session_.timetable.subject_posts.row(0);
    set_up_grid(Grid, {0, 0.12, 0.16, 0.16, 0.14, 0.42, -1, -1}, {4}, staff_headers);
    set_up_grid(Grid4, {0.28, 0.29, 0.32, 0.11, 0}, {1, 2}, {});
    set_up_grid(Grid2, {0, 0.09, 0.10, 0.10, 0.41, 0, 0.10, 0.20, 0, 0}, {3, 6}, subject_headers);
    set_up_grid(Grid3, {0.42, 0.38, 0.20}, {1}, {});
}
