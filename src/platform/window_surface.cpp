/*
 * Gives a window's backing-store image all its memory in one call, rather than one page fault per
 * page at the first paint. populate_surface resizes the store and then, on Linux, asks madvise to
 * fault in for writing the page-aligned range over the image's pixels.
 * populate_surface_at_first_exposure installs a one-shot filter that does this at the window's
 * first real exposure.
 */
#include "platform/window_surface.h"

#include <QBackingStore>
#include <QEvent>
#include <QImage>
#include <QPaintDevice>
#include <QWindow>
#include <cstdint>

#ifdef __linux__
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace {

#ifdef __linux__
#ifdef MADV_POPULATE_WRITE
constexpr int populate_for_writing = MADV_POPULATE_WRITE;
#else
constexpr int populate_for_writing = 23;  // Linux 5.14 and later
#endif
#endif

class FirstExposure : public QObject {
public:
    FirstExposure(QWindow& window, QBackingStore& store) : QObject(&window), store_(store) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* window = static_cast<QWindow*>(watched);
        // Expose also arrives when a window is hidden, so only an exposed window counts. Returning
        // false still lets the event reach the paint.
        if (event->type() == QEvent::Expose && window->isExposed()) {
            populate_surface(store_, window->size());
            window->removeEventFilter(this);
            deleteLater();
        }
        return false;
    }

private:
    QBackingStore& store_;
};

}  // namespace

void populate_surface(QBackingStore& store, QSize size) {
    // The size the first paint would give it, so that the paint keeps this surface.
    if (store.size() != size) store.resize(size);
    QPaintDevice* device = store.paintDevice();
    if (!device || device->devType() != QInternal::Image) return;
    const auto& image = static_cast<const QImage&>(*device);
    if (image.isNull()) return;
#ifdef __linux__
    // Where the system cannot, the pages come as before, at the paint.
    const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const auto bits = reinterpret_cast<std::uintptr_t>(image.constBits());
    // madvise needs a page-aligned start. With 4096-byte pages, bits 0x5010 gives begin 0x5000,
    // and the length also covers those 0x10 bytes.
    const std::uintptr_t begin = bits & ~(page - 1);
    madvise(reinterpret_cast<void*>(begin), bits + static_cast<std::uintptr_t>(image.sizeInBytes()) - begin,
            populate_for_writing);
#endif
}

void populate_surface_at_first_exposure(QWindow& window, QBackingStore& store) {
    window.installEventFilter(new FirstExposure(window, store));
}
