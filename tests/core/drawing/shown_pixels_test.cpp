#include "canvas_p.h"
#include "canvas_pixels.h"
#include "graphics.h"
#include "shown_pixels_p.h"

#include <gtest/gtest.h>

// Only what differs from the screen goes out: a line erased and drawn again where it was is
// nothing to send; a line drawn anew is, and only around it.
TEST(ShownPixels, OnlyChangedPixelsGoOut) {
    TCanvas canvas(64, 64);
    TCanvasPrivate& d = TCanvasPrivate::Of(canvas);
    TShownPixels shown;
    shown.Painted(d, d.bitmap.Rect());

    canvas.Pen.Color = clBlack;
    canvas.MoveTo(2, 2);
    canvas.LineTo(20, 2);
    std::vector<TPixelRect> strips{TPixelRect{0, 0, 64, 8}};
    shown.KeepChanged(d, strips);
    ASSERT_EQ(strips.size(), 1u);
    EXPECT_EQ(strips[0], (TPixelRect{2, 2, 18, 1}));

    canvas.Pen.Color = clWhite; // erased and drawn again: the screen already shows it
    canvas.MoveTo(2, 2);
    canvas.LineTo(20, 2);
    canvas.Pen.Color = clBlack;
    canvas.MoveTo(2, 2);
    canvas.LineTo(20, 2);
    canvas.MoveTo(40, 40); // and one new line in another strip
    canvas.LineTo(40, 50);
    strips = {TPixelRect{0, 0, 64, 8}, TPixelRect{32, 40, 16, 16}};
    shown.KeepChanged(d, strips);
    ASSERT_EQ(strips.size(), 1u);
    EXPECT_EQ(strips[0], (TPixelRect{40, 40, 1, 10}));
}

// A canvas resized, or drawn at a new ratio, has nothing known on the screen: all goes out.
TEST(ShownPixels, ANewSizeSendsEverything) {
    TCanvas canvas(32, 32);
    TCanvasPrivate& d = TCanvasPrivate::Of(canvas);
    TShownPixels shown;
    shown.Painted(d, d.bitmap.Rect());
    d.Resize(32, 32, clWhite, 2);
    std::vector<TPixelRect> strips{TPixelRect{0, 0, 32, 32}};
    shown.KeepChanged(d, strips);
    ASSERT_EQ(strips.size(), 1u);
    EXPECT_EQ(strips[0], (TPixelRect{0, 0, 32, 32}));
}

// At 1.5 device pixels to a logical one, a strip narrows to the logical pixels that its changed
// device pixels touch, its last device column included: logical (3, 1) is device (5, 2), the
// last column of the strip's device columns 0 to 5; logical 3 to 5 by 6 to 7 is device columns
// 5 to 7 and rows 9 to 10, which touch logical columns 3 to 5 (3.33 to 5.33) and rows 6 to 7.
TEST(ShownPixels, AtAFractionalRatioTheLogicalPixelsTouched) {
    TCanvas canvas(8, 8);
    TCanvasPrivate& d = TCanvasPrivate::Of(canvas);
    d.Resize(8, 8, clWhite, 1.5);
    TShownPixels shown;
    shown.Painted(d, d.bitmap.Rect());
    canvas.Brush.Color = clBlue;
    canvas.FillRect({3, 1, 4, 2});
    canvas.FillRect({3, 6, 5, 7});
    std::vector<TPixelRect> strips{{0, 0, 4, 4}, {0, 4, 8, 4}};
    shown.KeepChanged(d, strips);
    EXPECT_EQ(strips, (std::vector<TPixelRect>{{3, 1, 1, 1}, {3, 6, 3, 2}}));
}
