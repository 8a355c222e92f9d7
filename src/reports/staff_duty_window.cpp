/*
 * Builds a modeless tool window that shows the week-duty table from staff_week_duty and can print
 * it. The constructor places every control in twips, prepares the grid, places the window against
 * the main window's size and fills it once. refresh_staff_week_duty reads the minutes or hours
 * choice, keeps the result in shown_, writes it into the grid and calls fit_columns, which widens
 * the columns and then the window. Printing passes shown_ on, so it prints what was last filled
 * and does not recompute.
 */
#include "reports/staff_duty_window.h"

#include "platform/twips.h"
#include "reports/staff_printouts.h"
#include "session/session.h"

#include <QFrame>
#include <QHeaderView>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTableWidget>
#include <algorithm>
#include <cmath>

namespace {

// Layout sizes in twips, converted by twips_to_pixels wherever a widget is placed or sized.
constexpr double duty_window_width = 8175;
constexpr double duty_window_height = 3465;
constexpr double grid_top = 480;

}  // namespace

StaffDutyWindow::StaffDutyWindow(Session& session, QWidget* parent, double main_width, double main_height)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      session_(session) {
    setObjectName(QStringLiteral("StaffDutyWindow"));
    setWindowTitle(QStringLiteral("Personals tjänstgöring vald vecka"));
    // A closed window is destroyed rather than hidden, so each opening builds a new one.
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    setFixedSize(twips_to_pixels(duty_window_width), twips_to_pixels(duty_window_height));
    // The four numbers are left, top, width and height in twips, as the grid's call below shows:
    // it spans the full width from grid_top down to the bottom.
    refresh_button = place_in_twips(new QPushButton(QStringLiteral("Uppdatera"), this),
                                    QStringLiteral("refresh_button"), 60, 60, 1215, 330);
    print_button = place_in_twips(new QPushButton(QStringLiteral("Skriv ut"), this), QStringLiteral("print_button"),
                                  1320, 60, 1215, 330);
    unit_frame = place_in_twips(new QFrame(this), QStringLiteral("unit_frame"), 6000, 0, 2100, 450);
    // Both options share unit_frame as parent, so their positions are relative to the frame, and
    // as radio buttons under one parent they exclude each other.
    minutes_option = place_in_twips(new QRadioButton(QStringLiteral("min"), unit_frame),
                                    QStringLiteral("minutes_option"), 90, 90, 900, 300);
    hours_option = place_in_twips(new QRadioButton(QStringLiteral("h"), unit_frame), QStringLiteral("hours_option"),
                                  1080, 90, 900, 300);
    // Checked before the toggled connections exist, so this does not refresh; the single initial
    // fill is the refresh at the end of the constructor.
    minutes_option->setChecked(true);
    duty_grid = place_in_twips(new QTableWidget(this), QStringLiteral("duty_grid"), 0, grid_top, duty_window_width,
                               duty_window_height - grid_top);
    connect(refresh_button, &QPushButton::clicked, this, &StaffDutyWindow::refresh_staff_week_duty);
    connect(print_button, &QPushButton::clicked, this, &StaffDutyWindow::print_staff_week_duty);
    // The unit follows the choice however it is made (mouse, keys, accessibility, program): of the two
    // buttons that toggle, the one that becomes checked refreshes.
    for (QRadioButton* unit : {minutes_option, hours_option})
        connect(unit, &QRadioButton::toggled, this, [this](bool checked) {
            if (checked) refresh_staff_week_duty();
        });
    // Must run before the first refresh so that the font and row heights exist when fit_columns
    // measures the contents.
    lay_out_grid();
    // The right edge stops 4 % of this window's width short of the main window's right edge. For a
    // main width of 12000 twips, the left edge is 12000 − 1.04 × 8175 = 3498 twips, and the top is
    // a fifth of the main height.
    move(twips_to_pixels(main_width - 1.04 * duty_window_width), twips_to_pixels(0.2 * main_height));
    refresh_staff_week_duty();
}

// Both headers are hidden, so row 0 of the grid serves as the heading row, and the cells cannot be
// edited.
void StaffDutyWindow::lay_out_grid() {
    duty_grid->setColumnCount(duty_columns);
    duty_grid->setRowCount(1);
    duty_grid->horizontalHeader()->hide();
    duty_grid->verticalHeader()->hide();
    duty_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSizeF(8.25);
    duty_grid->setFont(font);
    // Lowering the minimum lets the default row height follow the font even when it is smaller
    // than Qt's own minimum.
    duty_grid->verticalHeader()->setMinimumSectionSize(1);
    duty_grid->verticalHeader()->setDefaultSectionSize(QFontMetrics(font).height() + 4);
    const int row_height = duty_grid->verticalHeader()->defaultSectionSize();
    // Row 0 is 1.7 rows tall: with a line height of 13 pixels, 17 × 1.7 = 28.9 rounds to 29.
    duty_grid->setRowHeight(0, static_cast<int>(std::nearbyint(1.7 * row_height)));
    fit_columns();
}

// When staff_week_duty returns nothing, which happens after its message about unset weeks, the
// grid and shown_ keep what they held. Otherwise the grid gets one heading row plus one row per
// entry of rows. That includes the empty rows past listed, because rows holds one entry per staff
// member.
void StaffDutyWindow::refresh_staff_week_duty() {
    const std::optional<StaffWeekDuty> duty = staff_week_duty(session_, hours_option->isChecked());
    if (!duty) return;
    shown_ = *duty;
    setWindowTitle(shown_.caption);
    // clearContents deletes the items but keeps the row count; setRowCount then grows or shrinks
    // the grid to fit the new rows.
    duty_grid->clearContents();
    duty_grid->setRowCount(static_cast<int>(shown_.rows.size()) + 1);
    const auto put = [this](int row, int column, const QString& text) {
        auto* item = new QTableWidgetItem(text);
        // Columns 1 to 10 are right-aligned, and columns 0 and 11 keep the default alignment. Each
        // new item is owned by the table once it is set.
        if (column >= 1 && column <= 10) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        duty_grid->setItem(row, column, item);
    };
    for (int c = 0; c < duty_columns; ++c) put(0, c, shown_.headings[c]);
    for (int r = 0; r < static_cast<int>(shown_.rows.size()); ++r)
        for (int c = 0; c < duty_columns; ++c) put(r + 1, c, shown_.rows[static_cast<std::size_t>(r)][c]);
    fit_columns();
}

// Each column gets at least 7.8 % of the layout width, or 12 % for column 11. 0.078 × 8175 rounds
// to 638 twips and 0.12 × 8175 to 981. A column whose contents need more keeps its contents'
// width.
void StaffDutyWindow::fit_columns() {
    for (int c = 0; c < duty_columns; ++c) {
        const int layout_width = twips_to_pixels(std::nearbyint((c == 11 ? 0.12 : 0.078) * duty_window_width));
        duty_grid->resizeColumnToContents(c);
        if (duty_grid->columnWidth(c) < layout_width) duty_grid->setColumnWidth(c, layout_width);
    }
    // Wider columns widen the window to show them all; it never gets narrower than its layout.
    // Rows that do not fit the grid's height bring a scroll bar, which takes its width from the columns.
    const int frame = 2 * duty_grid->frameWidth();
    // lay_out_grid hides the horizontal header, so this is 0 unless that changes.
    const int header = duty_grid->horizontalHeader()->isHidden() ? 0 : duty_grid->horizontalHeader()->height();
    // The vertical header's length is the sum of all row heights. It is compared with the grid's
    // inner height to decide whether a vertical scroll bar takes room.
    const bool scrolls_down = duty_grid->verticalHeader()->length() > duty_grid->height() - frame - header;
    const int scroll_bar = scrolls_down ? duty_grid->verticalScrollBar()->sizeHint().width() : 0;
    const int width =
        std::max(twips_to_pixels(duty_window_width), duty_grid->horizontalHeader()->length() + frame + scroll_bar);
    setFixedWidth(width);
    // The grid was placed at a fixed size, not in a layout, so it must be widened by hand along
    // with the window.
    duty_grid->resize(width, duty_grid->height());
}

// The leading :: selects the free function from staff_printouts.h; without it, this member would
// call itself.
void StaffDutyWindow::print_staff_week_duty() { ::print_staff_week_duty(session_, shown_); }
