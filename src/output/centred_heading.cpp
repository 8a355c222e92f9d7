/*
 * Prints a title and a subtitle centred on a given x, each wrapped to three lines at most and
 * together sharing a budget of three lines.
 */
#include "output/centred_heading.h"

#include "model/text_rules.h"
#include "output/text_fitting.h"
#include "platform/page_surface.h"

namespace {

void print_centred(PageSurface& page, const QString& text, double centre_x) {
    // The left edge is the centre less half the measured width, rounded and then cut to a whole
    // unit: centre 300 and width 100 start at 250.
    page.set_current_x(static_cast<int>(round_half_even(centre_x - page.text_width(text) / 2.0)));
    page.print(text);
}

}  // namespace

void print_centred_heading(PageSurface& page, const QString& title, const QString& subtitle, double width,
                           double centre_x, int top, int gap) {
    page.set_font_size(14);
    const ThreeLines title_lines = wrap_to_three_lines(page, title, width);
    page.set_current_y(top);
    print_centred(page, title_lines.split_first, centre_x);
    int lines = 1;
    for (const QString& line : {title_lines.split_rest, title_lines.third_line}) {
        if (line.isEmpty()) continue;
        print_centred(page, line, centre_x);
        ++lines;
    }
    page.set_font_size(10);
    page.set_current_y(page.current_y() + gap);
    // The subtitle is wrapped after the font drops to 10, so it is measured at the size it is
    // printed in.
    const ThreeLines subtitle_lines = wrap_to_three_lines(page, subtitle, width);
    if (lines < 3) {
        ++lines;
        print_centred(page, subtitle_lines.split_first, centre_x);
        // A one-line title leaves room for two subtitle lines, a two-line title for one and a
        // three-line title for none; the subtitle's third line is never printed.
        if (!subtitle_lines.split_rest.isEmpty() && lines < 3) print_centred(page, subtitle_lines.split_rest, centre_x);
    }
}
