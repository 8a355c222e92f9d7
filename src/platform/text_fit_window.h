#pragma once

class QAbstractButton;
class QLabel;
class QWidget;

// Windows laid out for a narrower font than the one Qt draws with: controls
// whose text does not fit get the room it needs, measured in their own font.

// Widens a one-line label to its text; the neighbour on its right, when
// given, gives up as much width on its left side.
void widen_to_text(QLabel* label, QWidget* right_neighbour = nullptr);

// A caption written with a word broken at a line end, joined where it fits
// in the control's width and broken across two lines otherwise.
void fit_broken_caption(QLabel* label);
void fit_broken_caption(QAbstractButton* button);
