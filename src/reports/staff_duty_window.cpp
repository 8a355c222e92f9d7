#include "reports/staff_duty_window.h"

#include "platform/twips.h"
#include "reports/staff_printouts.h"
#include "session/session.h"

#include <QFrame>
#include <QHeaderView>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <algorithm>
#include <cmath>

namespace {

constexpr double window_width = 8175;
constexpr double window_height = 3465;
constexpr double grid_top = 480;

}  // namespace

Form20::Form20(Session& session, QWidget* parent, double main_width, double main_height)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      session_(session) {
    setObjectName(QStringLiteral("Form20"));
    setWindowTitle(QStringLiteral("Personals tjänstgöring vald vecka"));
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    setFixedSize(twips_to_pixels(window_width), twips_to_pixels(window_height));
    Command1 = place_in_twips(new QPushButton(QStringLiteral("Uppdatera"), this), QStringLiteral("Command1"), 60, 60,
                              1215, 330);
    Command2 = place_in_twips(new QPushButton(QStringLiteral("Skriv ut"), this), QStringLiteral("Command2"), 1320, 60,
                              1215, 330);
    Frame1 = place_in_twips(new QFrame(this), QStringLiteral("Frame1"), 6000, 0, 2100, 450);
    Option1 =
        place_in_twips(new QRadioButton(QStringLiteral("min"), Frame1), QStringLiteral("Option1"), 90, 90, 900, 300);
    Option2 =
        place_in_twips(new QRadioButton(QStringLiteral("h"), Frame1), QStringLiteral("Option2"), 1080, 90, 900, 300);
    Option1->setChecked(true);
    Grid_rat = place_in_twips(new QTableWidget(this), QStringLiteral("Grid_rat"), 0, grid_top, window_width,
                              window_height - grid_top);
    connect(Command1, &QPushButton::clicked, this, &Form20::refresh_staff_week_duty);
    connect(Command2, &QPushButton::clicked, this, &Form20::print_staff_week_duty);
    // The unit follows the choice however it is made (mouse, keys, accessibility, program): of the two
    // buttons that toggle, the one that becomes checked refreshes.
    for (QRadioButton* unit : {Option1, Option2})
        connect(unit, &QRadioButton::toggled, this, [this](bool checked) {
            if (checked) refresh_staff_week_duty();
        });
    lay_out_grid();
    move(twips_to_pixels(main_width - 1.04 * window_width), twips_to_pixels(0.2 * main_height));
    refresh_staff_week_duty();
}

void Form20::lay_out_grid() {
    Grid_rat->setColumnCount(duty_columns);
    Grid_rat->setRowCount(1);
    Grid_rat->horizontalHeader()->hide();
    Grid_rat->verticalHeader()->hide();
    Grid_rat->setEditTriggers(QAbstractItemView::NoEditTriggers);
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSizeF(8.25);
    Grid_rat->setFont(font);
    Grid_rat->verticalHeader()->setMinimumSectionSize(1);
    Grid_rat->verticalHeader()->setDefaultSectionSize(QFontMetrics(font).height() + 4);
    const int row_height = Grid_rat->verticalHeader()->defaultSectionSize();
    Grid_rat->setRowHeight(0, static_cast<int>(std::nearbyint(1.7 * row_height)));
    fit_columns();
}

void Form20::refresh_staff_week_duty() {
    const std::optional<StaffWeekDuty> duty = staff_week_duty(session_, Option2->isChecked());
    if (!duty) return;
    shown_ = *duty;
    setWindowTitle(shown_.caption);
    Grid_rat->clearContents();
    Grid_rat->setRowCount(static_cast<int>(shown_.rows.size()) + 1);
    const auto put = [this](int row, int column, const QString& text) {
        auto* item = new QTableWidgetItem(text);
        if (column >= 1 && column <= 10) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        Grid_rat->setItem(row, column, item);
    };
    for (int c = 0; c < duty_columns; ++c) put(0, c, shown_.headings[c]);
    for (int r = 0; r < static_cast<int>(shown_.rows.size()); ++r)
        for (int c = 0; c < duty_columns; ++c) put(r + 1, c, shown_.rows[static_cast<std::size_t>(r)][c]);
    fit_columns();
}

void Form20::fit_columns() {
    for (int c = 0; c < duty_columns; ++c) {
        const int layout_width = twips_to_pixels(std::nearbyint((c == 11 ? 0.12 : 0.078) * window_width));
        Grid_rat->resizeColumnToContents(c);
        if (Grid_rat->columnWidth(c) < layout_width) Grid_rat->setColumnWidth(c, layout_width);
    }
    // Wider columns widen the window to show them all; it never gets narrower than its layout.
    const int width = std::max(twips_to_pixels(window_width),
                               Grid_rat->horizontalHeader()->length() + 2 * Grid_rat->frameWidth());
    setFixedWidth(width);
    Grid_rat->resize(width, Grid_rat->height());
}

void Form20::print_staff_week_duty() { ::print_staff_week_duty(session_, shown_); }
