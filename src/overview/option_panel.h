#pragma once

// What the option panels below the overview list share.

// Room on a panel's right for its help button, which the main window lays
// over the panel.
inline constexpr int help_button_room = 28;
