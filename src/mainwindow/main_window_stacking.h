#pragma once

#include <vector>

class QWidget;

// raise() and lower() repaint the widget even where the stacking stays as it
// was, so that every drawing of the grid repainted every lesson and day
// column. These leave widgets that share a parent as raising or lowering each
// in turn would, and do nothing where they already stand so.

// The last raised comes in front of all.
void raise_in_turn(const std::vector<QWidget*>& widgets);
// The last lowered goes behind all.
void lower_in_turn(const std::vector<QWidget*>& widgets);
