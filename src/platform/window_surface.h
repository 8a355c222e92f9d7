#pragma once

#include <QSize>

class QBackingStore;
class QWindow;

// A window's first paint fills every pixel of its drawing surface, whose
// memory the system otherwise gives a page at a time, a page fault each (some
// 800 for the main window). These have the whole surface given in one call.

// Sizes the surface to `size` and has its memory given now.
void populate_surface(QBackingStore& store, QSize size);

// Does so at the window's first exposure, the size it is painted at then
// known, just before the paint. `store` draws `window` and lives as long.
void populate_surface_at_first_exposure(QWindow& window, QBackingStore& store);
