#pragma once

#include <QString>

class TextMeasurer;

// How the printed and PDF text lists fit a line into their column, measured
// on the output in its current font.

struct LineCut {
    QString piece;
    QString rest;
};

// The piece of a list line that fits width, and the rest, measured in the
// measurer's current font: the caller sets the size the piece is printed in
// first. A line that fits is the piece whole. Otherwise k is the number of
// leading characters that fit, and the line is cut at its last blank among
// the first k + 1 characters, or hard after k characters when there is none.
// A lesson line is cut at a blank only when its first "(" (as in " (delad)")
// lies within the first k characters. So no piece is wider than width, but
// for a first character that alone is wider: a cut always moves on, and a
// piece that would leave the whole line over takes at least one character.
// The rest is not trimmed.
LineCut cut_list_line(const TextMeasurer& measurer, const QString& text, double width, bool lesson_line);

// The number of dashes on each side of a week label so that the label, its
// two blanks and the dashes fill width: half of the room left beside the
// label, counted in widths of a dash; 0 when there is no room.
int week_separator_dashes(const TextMeasurer& measurer, const QString& label, double width);
