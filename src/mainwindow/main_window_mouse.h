#pragma once

#include "platform/twips.h"

#include <QMouseEvent>

// The mouse's height in the widget under it, in twips: from whole pixels, as
// the window system reports a position.
inline double twips_y(const QMouseEvent* event) { return pixels_to_twips(static_cast<int>(event->position().y())); }
