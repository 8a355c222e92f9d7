#pragma once

#include <QString>

class TextMeasurer;

// How the printed and PDF text lists fit a line into their column, measured
// on the output in its current font.

struct LineCut {
    QString piece;
    QString rest;
};

// The piece of a list line that fits width, and the rest. A line that fits is
// the piece whole. Otherwise k, the characters that would fit if all were
// equally wide, is estimated once from the whole line's width, and the line
// is cut at its last blank among the first k + 1 characters, or hard after k
// characters when there is none. A lesson line is cut at a blank only when
// its first "(" (as in " (delad)") lies within the first k characters. The
// rest is not trimmed. A cut always moves on: a piece that would leave the
// whole line over takes at least one character.
LineCut cut_list_line(const TextMeasurer& measurer, const QString& text, double width, bool lesson_line);

// The number of dashes on each side of a week label so that the label, its
// two blanks and the dashes fill width: half of the room left beside the
// label, counted in widths of a dash; 0 when there is no room.
int week_separator_dashes(const TextMeasurer& measurer, const QString& label, double width);
