#include "mainwindow/main_window_scroll_bar.h"

#include <QDir>
#include <QImage>
#include <QScrollBar>
#include <cstdlib>
#include <sys/wait.h>
#include <gtest/gtest.h>

namespace {

struct BarCase {
    Qt::Orientation orientation;
    QSize size;
    int maximum;
    int page;
    int value;
    bool enabled;
};

QImage drawn(const BarCase& c, bool in_bands) {
    QScrollBar bar(c.orientation);
    if (in_bands) draw_scroll_bar_in_bands(bar);
    bar.resize(c.size);
    bar.setRange(0, c.maximum);
    bar.setPageStep(c.page);
    bar.setValue(c.value);
    bar.setEnabled(c.enabled);
    QImage image(c.size, QImage::Format_RGB32);
    image.fill(Qt::magenta);
    bar.render(&image);
    return image;
}

int thread_count() {
    return static_cast<int>(QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size());
}

// Exits with 0 when the scroll bar in bands starts no thread and the plain
// drawing does, with 2 where the plain drawing starts none either (a raster
// engine that fills on one thread), with 1 when the bands start a thread.
[[noreturn]] void draw_tall_bar_and_exit() {
    const BarCase tall{Qt::Vertical, {14, 279}, 1000, 10, 0, true};
    const int before = thread_count();
    drawn(tall, true);
    const int after_bands = thread_count();
    drawn(tall, false);
    const int after_plain = thread_count();
    std::exit(after_bands != before ? 1 : after_plain > after_bands ? 0 : 2);
}

}  // namespace

TEST(ScrollBarInBands, DrawsThePixelsOfTheApplicationsStyle) {
    const BarCase cases[] = {
        {Qt::Vertical, {14, 279}, 1000, 10, 0, true},      // the overview list's, a short handle at the top
        {Qt::Vertical, {14, 279}, 1000, 10, 1000, true},   // the handle at the end
        {Qt::Vertical, {14, 279}, 100, 400, 50, true},     // a handle taller than a band
        {Qt::Vertical, {17, 500}, 10, 1, 3, false},        // disabled
        {Qt::Vertical, {14, 90}, 100, 10, 5, true},        // exactly one band
        {Qt::Vertical, {14, 181}, 100, 10, 99, true},      // two bands and one line
        {Qt::Horizontal, {600, 14}, 1000, 100, 300, true}, // lying down: drawn whole
    };
    for (const BarCase& c : cases) {
        const QImage plain = drawn(c, false);
        const QImage banded = drawn(c, true);
        EXPECT_EQ(plain, banded) << c.size.width() << "x" << c.size.height() << " value " << c.value;
    }
}

// In a process of its own, where no fill has started the raster engine's
// threads yet: the scroll bar in bands starts none.
TEST(ScrollBarInBands, StartsNoThreadWhereThePlainDrawingStartsSome) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto no_thread_in_bands = [](int status) {
        return WIFEXITED(status) && (WEXITSTATUS(status) == 0 || WEXITSTATUS(status) == 2);
    };
    EXPECT_EXIT(draw_tall_bar_and_exit(), no_thread_in_bands, "");
}
