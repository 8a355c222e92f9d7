#pragma once

#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>

struct Session;

// The three getting-started guides, numbered 1 to 3: what each is called,
// its picture, and how the guide window scrolls and prints one.

inline constexpr int guide_count = 3;
// The scroll bar of the guide window runs from 0 to this.
inline constexpr int guide_scroll_max = 50;

struct GuideInfo {
    QString button;
    QString caption;
    QString printed_title;
    // The picture's size in pixels.
    QSize picture_size;
};

// Guide 1 to 3.
const GuideInfo& guide_info(int guide);

// The guide's picture as the program holds it, from the resource that the
// build makes (":/guides/guide<n>.png"); without it, a white picture of the
// guide's size, so the window still works.
QImage guide_picture(int guide);

// The shown picture's top in the frame for a scroll value from 0 to
// guide_scroll_max: at 0 the top edges meet, at the maximum the bottom edges.
int guide_picture_top(int picture_height, int frame_height, int scroll_value);

// Where a printed guide goes on a page of page_width × page_height: its
// title centred at 3 % of the height, and the picture 80 % of the page high,
// as wide as its proportions make it, centred, at 10 % of the height.
struct GuidePrintLayout {
    int title_x = 0;
    int title_y = 0;
    QRect picture;
};
GuidePrintLayout guide_print_layout(int page_width, int page_height, int title_width, QSize picture_size);

// Prints the guide (0: none is shown, and nothing is printed) with its
// picture on one sheet of the current printer. A printer that cannot be
// opened or fails gets "Fel vid utskrift." with the reason; the document is
// then abandoned.
void print_guide(Session& session, int guide, const QImage& picture);
