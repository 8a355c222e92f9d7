#include "platform/window_surface.h"

#include <QBackingStore>
#include <QImage>
#include <QWindow>
#include <cstdint>
#include <gtest/gtest.h>
#include <vector>

#ifdef __linux__
#include <sys/mman.h>
#include <unistd.h>

namespace {

// How many of the pages under the image the process holds now.
std::pair<std::size_t, std::size_t> pages_held(const QImage& image) {
    const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const auto bits = reinterpret_cast<std::uintptr_t>(image.constBits());
    const std::uintptr_t begin = bits & ~(page - 1);
    const std::uintptr_t length = bits + static_cast<std::uintptr_t>(image.sizeInBytes()) - begin;
    std::vector<unsigned char> held((length + page - 1) / page);
    if (mincore(reinterpret_cast<void*>(begin), length, held.data()) != 0) return {0, held.size()};
    std::size_t count = 0;
    for (const unsigned char h : held) count += h & 1;
    return {count, held.size()};
}

}  // namespace

// The surface comes at the size asked for, every page of it held before anything is painted.
TEST(WindowSurface, TheWholeSurfaceIsGivenBeforeThePaint) {
    QWindow window;
    window.resize(900, 700);
    QBackingStore store(&window);
    populate_surface(store, window.size());
    EXPECT_EQ(store.size(), QSize(900, 700));
    ASSERT_NE(store.paintDevice(), nullptr);
    ASSERT_EQ(store.paintDevice()->devType(), QInternal::Image);
    const auto& image = static_cast<const QImage&>(*store.paintDevice());
    ASSERT_GE(image.width(), 900);
    const auto [held, pages] = pages_held(image);
    EXPECT_EQ(held, pages);
}
#endif
