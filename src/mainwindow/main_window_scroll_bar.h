#pragma once

class QScrollBar;

// Qt's raster engine splits a fill of 96 lines or more over a pool of threads,
// and starts those threads at the first such fill. A tall scroll bar's
// gradient is one: the overview list's scroll bar started three to six
// threads at every start of the program, which cost more processor time than
// the whole drawing. The scroll bar is drawn instead in bands of fewer lines,
// each whole into an image of its own and then copied, with the pixels of
// the application's style.
void draw_scroll_bar_in_bands(QScrollBar& bar);
