#include "graphics.h"
#include "seams.h"

#include <gtest/gtest.h>

// In the forms' font, through the toolkit's text writer.
TEST(Canvas, TextIsWrittenOnTheBrushColour) {
    TCanvas c(120, 40, clWhite);
    c.Brush.Color = clYellow;
    c.Font.Color = clBlue;
    c.TextOut(5, 10, "22/12/2001");
    EXPECT_EQ(c.Pixels(5, 10), clYellow); // the box's corner is background
    EXPECT_GT(CountPixels(c, clBlue), 20);
    EXPECT_EQ(CountPixels(c, clBlue) + CountPixels(c, clYellow) + CountPixels(c, clWhite),
              120 * 40); // aliased: no blended colours
    EXPECT_EQ(c.Pixels(4, 10), clWhite);
    EXPECT_EQ(c.Pixels(5, 9), clWhite);
}
