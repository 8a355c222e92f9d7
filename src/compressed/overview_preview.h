#pragma once

#include "compressed/overview_engine.h"
#include "platform/text_measurer.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QList>
#include <QString>
#include <optional>

struct Settings;

// The overviews on screen: one week, the rows of every chosen kind on one
// tall surface, one notes list in two columns. The rows and notes are laid
// out first in twips, then the surface is made as tall as they need and
// painted, so nothing is lost below a fixed height.

// A text or shape of the surface, in twips.
struct PreviewItem {
    enum class Kind { text, box, line };
    Kind kind = Kind::text;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    QString text;
    double points = 8;
    QColor fill;
};

// Measures text on the surface in its font, in twips, at 96 dots per inch.
class PreviewMeasurer : public TextMeasurer {
public:
    PreviewMeasurer(const QString& font_name, int width);
    void set_font_size(double points);
    double font_size() const { return points_; }
    QFont font() const;
    int text_width(const QString& text) const override;
    int line_height() const override;
    int page_width() const override { return width_; }

private:
    QString font_name_;
    double points_ = 8;
    int width_;
};

// The preview's output of the engine.
class PreviewOverviewOutput : public OverviewOutput {
public:
    // The surface's width in twips.
    PreviewOverviewOutput(const Settings& settings, int width);

    OverviewGeometry& geometry() override { return geometry_; }
    bool single_surface() const override { return true; }
    bool lightens() const override { return false; }
    bool working_time_pass_for_classes() const override { return true; }
    BoxTimes place_times(int length, const QString& s5, const QString& e5, double width, bool has_note) override;
    void begin_sheet(const QString& title) override { (void)title; }
    void draw_lesson_box(const OverviewLessonBox& box) override;
    void write_row_label(const OverviewSheetRow& row) override;
    void draw_grid(int rows, const OverviewHeader& header) override;
    void print_notes(const QStringList& notes, const std::function<void()>& begin_sheet) override;

    const QList<PreviewItem>& items() const { return items_; }
    // The surface's height in twips: the bottom of the notes' first column.
    int surface_height() const { return height_; }
    const PreviewMeasurer& measurer() const { return measurer_; }

private:
    void text(double x, double y, double points, const QString& shown);

    PreviewMeasurer measurer_;
    OverviewGeometry geometry_;
    QList<PreviewItem> items_;
    int rows_ = 0;
    int height_ = 0;
};

// The surface painted: white, the items in their order, in the font given.
// A null image when the system cannot make one that large.
QImage paint_preview(const QList<PreviewItem>& items, const QString& font_name, int width, int height);

// The sizes of the preview window in twips, from the size the main window is laid out for.
struct PreviewWindowSizes {
    double window_left = 0, window_top = 0, window_width = 0;
    double frame_left = 0, frame_width = 0;
    double scroll_left = 0, surface_width = 0;
    static constexpr double window_height = 8430;
    static constexpr double frame_height = 8295;
    static constexpr double scroll_height = 8250;
};
PreviewWindowSizes preview_window_sizes(int layout_width, int layout_height, double scroll_width);

// The scroll bar's steps over a surface of ordinary height.
constexpr int preview_scroll_steps = 25;

// The scroll bar's maximum: preview_scroll_steps, or more for a surface so
// tall that one of those steps would move it by more than half the frame, so
// that no row is passed over.
int preview_scroll_maximum(double surface_height, double frame_height);

// The surface's top in the frame at a scroll value 0..maximum.
double preview_surface_top(double surface_height, double frame_height, int scroll_value,
                           int maximum = preview_scroll_steps);

// A preview ready to show.
struct OverviewPreview {
    QString caption;
    QImage surface;
    int surface_height = 0;  // twips
    bool scroll_enabled = false;
    int scroll_maximum = preview_scroll_steps;
};

// "Förhandsgranska skärm" after the selection was read: lays out and paints
// the first chosen week on a surface surface_width twips wide; nothing when
// it is not to be shown (a message said why).
std::optional<OverviewPreview> draw_overview_preview(const OverviewRunInputs& inputs, int surface_width,
                                                     double frame_height);
