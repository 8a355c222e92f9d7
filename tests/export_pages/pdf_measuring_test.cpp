#include "output/text_fitting.h"
#include "platform/qt_pdf_writer.h"

#include <gtest/gtest.h>

// Texts are cut and wrapped on the PDF writer's own measure, in its current font.
TEST(PdfMeasuring, FittingAndWrappingMeasureOnTheWriter) {
    QtPdfWriter writer;
    writer.set_font_name("Arial");
    writer.set_font_size(10);
    const int width = writer.text_width("Mate");
    EXPECT_EQ(fit_text_to_pdf_width(writer, "Matematik", width), "Mate");
    writer.set_font_size(20);
    EXPECT_LT(fit_text_to_pdf_width(writer, "Matematik", width).size(), 4);
    writer.set_font_size(10);
    const SplitResult split = wrap_text_for_pdf(writer, "Svenska som andraspråk", writer.text_width("Svenska som ") + 5);
    EXPECT_EQ(split.split_first, "Svenska som");
    EXPECT_EQ(split.split_rest, "andraspråk");
}
