/*
 * Tests the on-screen overview preview. preview_geometry and its helper functions are checked
 * against fixed numbers. PreviewOverviewOutput is filled through run_overviews, and the test then
 * checks where it puts cut labels and the numbered notes. OverviewPreviewDialog is checked to
 * reach every row of a tall surface with its scroll bar. OverviewFixture supplies the timetable
 * helpers, the settings and the choices that feed all three paths.
 */
#include "compressed/overview_preview.h"

#include "compressed/overview_preview_dialog.h"
#include "overview_fixture.h"
#include "platform/twips.h"

#include <QFrame>
#include <QLabel>
#include <QScrollBar>

namespace {

using Preview = OverviewFixture;

TEST_F(Preview, Geometry) {
    const struct {
        int days;
        int day_width;
        int right_edge;
    } cases[] = {{5, 2820, 15 + 750 + 5 * 2820}, {7, 2010, 15 + 750 + 7 * 2010}};
    for (const auto& c : cases) {
        const OverviewGeometry g = preview_geometry(15000, c.days, at(8, 0), at(16, 0));
        EXPECT_EQ(g.column_x[0], 15);
        EXPECT_EQ(g.column_x[1], 765);
        EXPECT_EQ(g.day_width, c.day_width);
        EXPECT_EQ(g.right_edge(), c.right_edge);
        // The height, the first row and the pitch are the same for both day counts, so only the
        // column widths depend on the number of days.
        EXPECT_EQ(g.height, 11538);
        EXPECT_EQ(g.row_y[0], 115);
        // The pitch is the height split into 20 rows: 11538 / 20 = 576.9. Because it is
        // fractional, it is compared as a double.
        EXPECT_DOUBLE_EQ(g.row_pitch, 11538 / 20.0);
    }
    // The scroll bar: at 0 the surface's top meets the frame's, at 25 its
    // bottom stands a hundredth of its height above the frame's bottom.
    EXPECT_EQ(preview_surface_top(20000, 8295, 0), 0);
    // For a 20000-tall surface in an 8295-tall frame, a hundredth of the height is 200. At value
    // 25 the top is therefore 8295 - 200 - 20000 = -11905.
    EXPECT_DOUBLE_EQ(preview_surface_top(20000, 8295, 25) + 20000, 8295 - 200);
    const PreviewWindowSizes sizes = preview_window_sizes(19200, 15360, 255);
    // 18240 is 0.95 of the 19200 screen width.
    EXPECT_DOUBLE_EQ(sizes.window_width, 18240);
    EXPECT_DOUBLE_EQ(sizes.surface_width, 0.984 * 18240 - 1.25 * 255);
    // The scroll bar starts 0.05 × 255 = 12.75 to the right of the surface's edge.
    EXPECT_DOUBLE_EQ(sizes.scroll_left, 0.984 * 18240 - 1.2 * 255);
}

TEST_F(Preview, LabelsNotesAndHeight) {
    lists("KLASS10ABC\r\n", "AB\r\n", "A1\r\n");
    // Five lessons with notes "Not 1" to "Not 5". The output numbers them, so they appear as "1)
    // Not 1" and so on.
    for (int i = 1; i <= 5; ++i) add(MA, i, at(8, 0), 130, code(1), {}, {}, QStringLiteral("Not %1").arg(i));
    choices.selection.classes = QStringLiteral("ALLA");
    PreviewOverviewOutput out(settings, 15000);
    run_overviews(t, settings, ts.dialogs, choices, out);
    QList<PreviewItem> notes;
    bool label_cut = false;
    for (const PreviewItem& item : out.items()) {
        if (item.kind != PreviewItem::Kind::text) continue;
        if (item.text.contains(QStringLiteral(") Not"))) notes.append(item);
        // The 10-character class name is expected only as its first 8 characters.
        label_cut = label_cut || item.text == QStringLiteral("KLASS10A");
    }
    EXPECT_TRUE(label_cut);
    ASSERT_EQ(notes.size(), 5);
    OverviewGeometry g = out.geometry();
    // The notes list starts one text line below the top of row 2.
    const double first = g.row_top(2) + out.measurer().line_height();
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(notes[k].x1, g.column_x[0]);
        EXPECT_DOUBLE_EQ(notes[k].y1, first + k * out.measurer().line_height());
    }
    // The fourth note starts a second column at 7500, half of the 15000 width, back on the first
    // note's line. Only three notes fit in each column here.
    EXPECT_EQ(notes[3].x1, 7500);
    EXPECT_DOUBLE_EQ(notes[3].y1, first);
    EXPECT_EQ(notes[3].text, QStringLiteral("4) Not 4"));
    // The surface ends at the bottom of the third note line, truncated to whole twips.
    EXPECT_EQ(out.surface_height(), static_cast<int>(first + 3 * out.measurer().line_height()));
    // Every text is 7 points in the boxes, 8 in labels, headings and notes.
    for (const PreviewItem& item : out.items()) {
        if (item.kind == PreviewItem::Kind::text) {
            EXPECT_TRUE(item.points == 7 || item.points == 8);
        }
    }

    // The surface is painted as tall as its content.
    const QImage image = paint_preview(out.items(), settings.header_font, 15000, out.surface_height());
    // 15000 twips at 15 twips a pixel gives the 1000-pixel width.
    EXPECT_EQ(image.width(), 1000);
    EXPECT_EQ(image.height(), twips_to_pixels(out.surface_height()));
}

TEST_F(Preview, EveryRowOfATallSurfaceCanBeScrolledTo) {
    // 100 classes and 120 staff on a screen 1920 pixels wide: far more rows
    // than a 25th of the surface per step would let the frame show.
    QString classes, staff;
    for (int j = 1; j <= 100; ++j) classes += QStringLiteral("K%1\r\n").arg(j);
    for (int j = 1; j <= 120; ++j) staff += QStringLiteral("S%1\r\n").arg(j);
    lists(classes, staff, "A1\r\n");
    session.export_dialog.checks[all_classes_check] = true;
    session.export_dialog.checks[all_staff_check] = true;
    session.export_dialog.per_entity_option = true;
    // The layout size is the screen in twips: 1920 × 15 = 28800.
    session.view.layout_width = 1920 * 15;
    session.view.layout_height = 1080 * 15;
    OverviewPreviewDialog window(session);
    ASSERT_TRUE(window.draw_preview());
    const int frame = window.white_frame->height();
    const int height = window.surface_label->height();
    // The surface is more than 20 frames tall, so any step larger than one frame would skip rows.
    // The loop checks every value up to the maximum.
    ASSERT_GT(height, 20 * frame);
    int top = window.surface_label->y();
    EXPECT_EQ(top, 0);
    for (int value = 1; value <= window.scroll_bar->maximum(); ++value) {
        window.scroll_bar->setValue(value);
        const int next = window.surface_label->y();
        EXPECT_LE(top - next, frame) << "a step passes rows over at " << value;
        top = next;
    }
    // At the maximum the surface follows the same rule as value 25 above: its bottom stands a
    // hundredth of its height above the frame's bottom. A tolerance of 2 pixels allows for
    // rounding.
    EXPECT_NEAR(top + height, frame - height / 100.0, 2);  // the bottom is reached
}

}  // namespace
