/*
 * Lays out the compressed overview for the screen as a list of drawing items in twips, paints them
 * onto one image, and works out the preview window's sizes and scrolling. PreviewOverviewOutput is
 * the engine's output for the screen: its draw_grid, write_row_label, draw_lesson_box and
 * print_notes append PreviewItems and measure text through PreviewMeasurer, and print_notes also
 * fixes the surface height. draw_overview_preview runs the engine, paints at that height, and
 * fills in the scroll values that the dialog then passes to preview_surface_top. Measuring and
 * painting use the same dot density, so the measured widths match the painted text.
 */
#include "compressed/overview_preview.h"

#include "model/settings.h"
#include "model/text_rules.h"
#include "model/time_of_day.h"
#include "model/week_calendar.h"
#include "output/text_fitting.h"
#include "platform/twips.h"
#include "platform/user_dialogs.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace {

// The device every preview text is measured and painted on: 96 dots per inch.
const QImage& measuring_device() {
    // A static image, so every text_width and line_height call reuses one device. Its dot density
    // is the one paint_preview sets on the painted image.
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_RGB32);
        image.setDotsPerMeterX(3780);
        image.setDotsPerMeterY(3780);
        return image;
    }();
    return device;
}

QFont preview_font(const QString& name, double points) {
    QFont font(name);
    font.setPointSizeF(points);
    return font;
}

}  // namespace

// width is only reported back through page_width; it does not limit any measurement.
PreviewMeasurer::PreviewMeasurer(const QString& font_name, int width) : font_name_(font_name), width_(width) {}

void PreviewMeasurer::set_font_size(double points) { points_ = points; }

QFont PreviewMeasurer::font() const { return preview_font(font_name_, points_); }

// Measures in pixels on the shared device, converts to twips and rounds up, so a width is never
// reported smaller than the painted text.
int PreviewMeasurer::text_width(const QString& text) const {
    const QFontMetricsF metrics(font(), &measuring_device());
    return static_cast<int>(std::ceil(metrics.horizontalAdvance(text) * twips_per_pixel));
}

int PreviewMeasurer::line_height() const {
    const QFontMetricsF metrics(font(), &measuring_device());
    return static_cast<int>(std::ceil(metrics.height() * twips_per_pixel));
}

// The measurer uses the header font, the same font paint_preview is given for painting.
PreviewOverviewOutput::PreviewOverviewOutput(const Settings& settings, int width)
    : measurer_(settings.header_font, width),
      geometry_(preview_geometry(width, settings.days_per_week, settings.day_start, settings.day_end)) {}

// Empty text adds no item, so optional lines in draw_lesson_box and elsewhere need no check of
// their own.
void PreviewOverviewOutput::text(double x, double y, double points, const QString& shown) {
    if (shown.isEmpty()) return;
    PreviewItem item;
    item.kind = PreviewItem::Kind::text;
    item.x1 = x;
    item.y1 = y;
    item.text = shown;
    item.points = points;
    items_.append(item);
}

// As in the PDF output, each measurement leaves the measurer at the size tried last. Later callers
// set their size again.
BoxTimes PreviewOverviewOutput::place_times(int length, const QString& s5, const QString& e5, double width,
                                            bool has_note) {
    const auto width_at = [this](const QString& shown, double points) {
        measurer_.set_font_size(points);
        return static_cast<double>(measurer_.text_width(shown));
    };
    return preview_box_times(width_at, length, s5, e5, width, has_note);
}

// The box item is appended before its text, so the fill lies under the text when paint_preview
// draws the items in list order. All four lines are 7 points, and only the first two are cut to
// box.width.
void PreviewOverviewOutput::draw_lesson_box(const OverviewLessonBox& box) {
    PreviewItem rect;
    rect.kind = PreviewItem::Kind::box;
    rect.x1 = box.left;
    rect.y1 = box.top;
    rect.x2 = box.right;
    rect.y2 = box.bottom;
    rect.fill = box.fill;
    items_.append(rect);
    const double x = box.left + 0.008 * geometry_.day_width;
    const double pitch = geometry_.row_pitch;
    measurer_.set_font_size(7);
    text(x, box.top + 0.015 * pitch, 7, fit_text_to_preview_width(measurer_, box.subject, box.width));
    text(x, box.top + 0.25 * pitch, 7, fit_text_to_preview_width(measurer_, box.second_line, box.width));
    text(x, box.top + 0.5 * pitch, 7, box.line3_start + box.line3_end);
    text(x, box.top + 0.73 * pitch, 7, box.line4);
}

void PreviewOverviewOutput::write_row_label(const OverviewSheetRow& row) {
    const double x = geometry_.column_x[0] + 0.02 * geometry_.day_width;
    const int top = geometry_.row_top(row.number);
    // The label is cut to its first 8 characters rather than measured against the label column.
    text(x, top + 0.1 * geometry_.row_pitch, 8, row.label.left(8));
    if (row.load_minutes > 0) text(x, top + 0.55 * geometry_.row_pitch, 8, format_minutes(row.load_minutes));
}

void PreviewOverviewOutput::draw_grid(int rows, const OverviewHeader& header) {
    OverviewGeometry& g = geometry_;
    // rows_ is kept for print_notes, which places the notes under the grid's bottom line.
    rows_ = rows;
    // This call extends row_y through rows + 1 before the line loops index it directly.
    const int bottom = g.row_top(rows + 1);
    const auto line = [this](double x1, double y1, double x2, double y2) {
        PreviewItem item;
        item.kind = PreviewItem::Kind::line;
        item.x1 = x1;
        item.y1 = y1;
        item.x2 = x2;
        item.y2 = y2;
        items_.append(item);
    };
    for (int k = 0; k <= g.days + 1; ++k) line(g.column_x[k], g.row_y[0], g.column_x[k], bottom);
    for (int i = 0; i <= rows + 1; ++i) line(g.column_x[0], g.row_y[i], g.right_edge(), g.row_y[i]);
    measurer_.set_font_size(8);
    for (int e = 1; e <= g.days; ++e) {
        // Centres the text in day e's column at the measurer's 8 points. Text wider than the day
        // starts left of the column.
        const auto centred = [&](const QString& shown, double y) {
            text(g.column_x[e] + (g.day_width - measurer_.text_width(shown)) / 2.0, y, 8, shown);
        };
        centred(header.day_headings[e], g.row_y[0] + 0.1 * g.row_pitch);
        if (!header.special_days[e].isEmpty())
            centred(fit_text_to_preview_width(measurer_, header.special_days[e], g.day_width),
                    g.row_y[0] + 0.5 * g.row_pitch);
    }
}

// Lays the notes out in two columns, because the surface grows instead of starting sheets, so
// begin_sheet is unused. For example, 5 notes give half 3: notes 1–3 go on the left from the
// grid's edge and 4–5 on the right from mid-surface, each cut to 48% of the width.
void PreviewOverviewOutput::print_notes(const QStringList& notes, const std::function<void()>& begin_sheet) {
    (void)begin_sheet;
    measurer_.set_font_size(8);
    const int line = measurer_.line_height();
    // Notes start one text line below the grid's bottom line.
    const double start = geometry_.row_top(rows_ + 1) + line;
    const qsizetype half = (notes.size() + 1) / 2;
    const double width = 0.48 * geometry_.width;
    double y = start;
    for (qsizetype k = 0; k < notes.size(); ++k) {
        // height_ takes the y after the last left-column note. The left column holds at least as
        // many notes as the right.
        if (k == half) {
            height_ = static_cast<int>(y);
            y = start;
        }
        const double x = k < half ? geometry_.column_x[0] : 0.5 * geometry_.width;
        text(x, y, 8, fit_text_to_preview_width(measurer_, QString::number(k + 1) + QStringLiteral(") ") + notes[k], width));
        y += line;
    }
    // With 0 or 1 notes the column switch never happens, so the height is set here. With 0 notes
    // it is one line below the grid.
    if (notes.size() <= 1) height_ = static_cast<int>(y);
}

QImage paint_preview(const QList<PreviewItem>& items, const QString& font_name, int width, int height) {
    // Twips are converted to pixels. The height is at least 1 pixel, so a zero height still asks
    // for an image.
    QImage image(twips_to_pixels(width), std::max(1, twips_to_pixels(height)), QImage::Format_RGB32);
    if (image.isNull()) return image;
    image.setDotsPerMeterX(3780);
    image.setDotsPerMeterY(3780);
    image.fill(Qt::white);
    QPainter painter(&image);
    const auto px = [](double twips) { return twips / twips_per_pixel; };
    // points 0 forces a font on the first text item. After that, the font and metrics change only
    // when an item's size differs from the last text item's size.
    double points = 0;
    QFontMetricsF metrics(painter.font());
    for (const PreviewItem& item : items) {
        switch (item.kind) {
        case PreviewItem::Kind::box:
            painter.setPen(QPen(Qt::black, 1));
            painter.setBrush(item.fill);
            painter.drawRect(QRectF(QPointF(px(item.x1), px(item.y1)), QPointF(px(item.x2), px(item.y2))));
            break;
        case PreviewItem::Kind::line:
            painter.setPen(QPen(Qt::black, 1));
            painter.drawLine(QPointF(px(item.x1), px(item.y1)), QPointF(px(item.x2), px(item.y2)));
            break;
        case PreviewItem::Kind::text:
            if (item.points != points) {
                points = item.points;
                painter.setFont(preview_font(font_name, points));
                metrics = QFontMetricsF(painter.font(), &image);
            }
            painter.setPen(Qt::black);
            // Items hold the text's top, while drawText takes the baseline, so the font's ascent
            // is added.
            painter.drawText(QPointF(px(item.x1), px(item.y1) + metrics.ascent()), item.text);
            break;
        }
    }
    return image;
}

// For example, layout width 20000 and scroll width 250 give a window of 19000, a frame of 18696, a
// surface of 18383.5 and the bar at 18396, which leaves 0.05 scroll widths between the surface and
// the bar.
PreviewWindowSizes preview_window_sizes(int layout_width, int layout_height, double scroll_width) {
    PreviewWindowSizes s;
    s.window_width = 0.95 * layout_width;
    s.window_left = 0.01 * layout_width;
    s.window_top = 0.01 * layout_height;
    s.frame_width = 0.984 * s.window_width;
    s.frame_left = 0.005 * s.window_width;
    s.surface_width = s.frame_width - 1.25 * scroll_width;
    s.scroll_left = s.frame_width - 1.2 * scroll_width;
    return s;
}

// travel is how far the surface moves in total. For example, surface 300000 and frame 8000 give
// travel 295000, and 295000 / 4000 = 73.75, so the maximum is 74. A short surface keeps
// preview_scroll_steps.
int preview_scroll_maximum(double surface_height, double frame_height) {
    const double travel = surface_height * 1.01 - frame_height;
    return std::max(preview_scroll_steps, static_cast<int>(std::ceil(travel / (frame_height / 2))));
}

// The surface moves up in proportion to the value. At the maximum, the frame's bottom is at 1.01 ×
// surface height. For example, surface 20000, frame 8000 and value 25 of 25 give top −12200.
double preview_surface_top(double surface_height, double frame_height, int scroll_value, int maximum) {
    return -(surface_height * 1.01 - frame_height) * scroll_value / maximum;
}

std::optional<OverviewPreview> draw_overview_preview(const OverviewRunInputs& inputs, int surface_width,
                                                     double frame_height) {
    const QString title = overview_selection_title;
    const ExportSelection& selection = inputs.choices.selection;
    inputs.busy(true);
    const Settings& settings = inputs.settings;
    // Only the first chosen row's week is laid out. When more rows are chosen, a message says so
    // and the run goes on.
    const int week = get_row_week_code(selection.first_row);
    try {
        if (selection.first_row != selection.last_row)
            inputs.dialogs.message(QStringLiteral("Visningen avser bara vecka ") + QString::number(week) + u'.',
                                   title, MessageIcon::Exclamation);
        OverviewPreview preview;
        preview.caption = settings.weekly_mode == 1
                              ? QStringLiteral("Översikt vecka ") + format_week_number(settings, week)
                              : QStringLiteral("Översikt");
        PreviewOverviewOutput output(settings, surface_width);
        run_overviews(inputs.timetable, settings, inputs.dialogs, inputs.choices, output);
        preview.surface_height = output.surface_height();
        preview.surface = paint_preview(output.items(), settings.header_font, surface_width, preview.surface_height);
        // A null image is turned into an error, so it reaches the same catch and message as engine
        // failures.
        if (preview.surface.isNull())
            throw OverviewError("Bilden kan inte visas.\r\nPröva lägre skärmupplösning.");
        // Scrolling is enabled only when the surface is taller than the frame.
        preview.scroll_enabled = preview.surface_height > frame_height;
        preview.scroll_maximum = preview_scroll_maximum(preview.surface_height, frame_height);
        inputs.busy(false);
        return preview;
    } catch (const std::exception& error) {
        // busy is cleared on both paths before any message is shown.
        inputs.busy(false);
        inputs.dialogs.message(QString::fromStdString(error.what()), title, MessageIcon::Exclamation);
        return std::nullopt;
    }
}
