#pragma once

#include <QRect>
#include <QString>
#include <cmath>

// Screen positions are laid out in twips, as the window descriptions give
// them, and shown at 96 dots per inch: 15 twips to a pixel. Every conversion
// between the two goes through these helpers.

constexpr double twips_per_pixel = 15.0;

// A rectangle in twips; fractions are kept until it is put on the screen.
struct TwipsRect {
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;

    double right() const { return left + width; }
    double bottom() const { return top + height; }
    bool operator==(const TwipsRect&) const = default;
};

// Whole pixels, the nearest one (a half to the even one).
inline int twips_to_pixels(double twips) { return static_cast<int>(std::nearbyint(twips / twips_per_pixel)); }

inline double pixels_to_twips(int pixels) { return pixels * twips_per_pixel; }

// A length as the window system reports it after setting it: whole pixels, in twips.
inline double reported_twips(double twips) { return pixels_to_twips(twips_to_pixels(twips)); }

// Each of position and size is converted on its own, as the window system
// converts each property that is set.
inline QRect twips_to_pixels(const TwipsRect& r) {
    return {twips_to_pixels(r.left), twips_to_pixels(r.top), twips_to_pixels(r.width), twips_to_pixels(r.height)};
}

// Names a control and puts it at a place in twips of its parent.
template <typename Widget>
Widget* place_in_twips(Widget* widget, const QString& name, double left, double top, double width, double height) {
    widget->setObjectName(name);
    widget->setGeometry(twips_to_pixels(TwipsRect{left, top, width, height}));
    return widget;
}
