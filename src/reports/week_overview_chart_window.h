#pragma once

#include "platform/activation_window.h"
#include "reports/week_overview_mouse.h"

#include <QDialog>
#include <array>

class PictureBox;
class QCheckBox;
class QFrame;
class QLabel;
class QPushButton;
class QScrollBar;
struct Session;

// "Översikter": the modeless chart of weeks against classes, staff
// members and rooms. Closing it unloads it; the chart's state stays in the session.
class WeekOverviewChartWindow : public QDialog {
    Q_OBJECT
public:
    explicit WeekOverviewChartWindow(Session& session, QWidget* parent = nullptr);
    ~WeekOverviewChartWindow() override;

    // Every time the window becomes active: the pane boxes, the week range,
    // the pane scroll bars, then the zoom, which draws.
    void activation();
    // "U", and what the quick lesson dialog calls after creating lessons.
    void update_week_overview_chart();
    void draw_week_overview();
    void set_week_scroll_bar();
    void set_pane_scroll_bars();
    // The change handlers of the zoom, the week scroll bar and the pane scroll bars.
    void zoom_changed();
    void week_scroll_changed();
    void pane_scroll_changed();
    // The clicks of the pane boxes, "EU", "S" and "?".
    void pane_box_clicked();
    void show_unplaced_lessons();
    void print_chart();
    void show_help();
    // The mouse on chart area p, positions in twips of that area.
    void chart_pressed(int pane, double x, double y);
    void chart_moved(double x);
    void chart_released(double x);

    OverviewTicks ticks() const;
    // The drag outline in twips of the first chart area, as the drag left it.
    const OverviewDragBox& drag_box() const { return drag_box_; }
    // The chart areas' places in their frames, in twips.
    const std::array<OverviewPaneGeometry, 3>& pane_geometry() const { return geometry_; }

    QFrame* button_frame;
    QPushButton* update_button;              // "U"
    QPushButton* unplaced_button;            // "EU"
    QPushButton* print_button;               // "S"
    QPushButton* help_button;                // "?"
    std::array<QCheckBox*, 3> kind_boxes{};  // "K", "P", "S"
    QScrollBar* zoom_scroll_bar;             // the zoom
    QLabel* zoom_label;                      // "zoom 52"
    QScrollBar* weeks_scroll_bar;            // the weeks
    std::array<PictureBox*, 3> pane_frames{};
    std::array<PictureBox*, 3> chart_areas{};
    std::array<QLabel*, 3> year_labels{};  // the year
    std::array<QScrollBar*, 3> pane_scroll_bars{};
    QFrame* drag_outline;

private:
    void create_buttons();
    void create_panes();
    void show_drawing(const WeekOverviewDrawing& drawing);
    void place_drag_outline();
    double chart_width() const;

    Session& session_;
    std::array<OverviewPaneGeometry, 3> geometry_{};
    OverviewDragBox drag_box_;
    ActivationWatch activation_watch_;
};
