/*
 * Checks that fitting a text to a share of the printer's width keeps text that fits and otherwise
 * cuts characters from its end, with an exact fit still counting as a fit.
 */
#include "printing/text_fitting.h"

#include "platform/page_surface.h"

#include <gtest/gtest.h>

TEST(FitTextToPrinterShare, CutsFromTheEndUntilTheTextFits) {
    RecordingPageSurface printer;
    printer.width = 10000;
    printer.set_font_size(10);  // 60 twips a character
    // The room is share times width: 0.06 × 10000 gives 600 twips, ten characters. 0.001 gives 10
    // twips, less than one character.
    const struct {
        const char* text;
        double share;
        const char* fitted;
    } cases[] = {
        {"", 0.07, ""},
        {"MATEMATIK", 0.07, "MATEMATIK"},     // 540 of 700 twips
        {"MATEMATIKEN", 0.06, "MATEMATIKE"},  // 600 of 600 fits exactly
        {"SVENSKA", 0.001, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(fit_text_to_printer_share(printer, QString::fromUtf8(c.text), c.share), QString::fromUtf8(c.fitted))
            << c.text;
}
