#include "canvas_pixels.h"
#include "graphics.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <utility>

namespace {

struct Extent {
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
};

// The bounding box of every pixel not in the background colour.
Extent Painted(const TCanvas& c, TColor background) {
    Extent e;
    for (int y = 0; y < c.Height(); ++y)
        for (int x = 0; x < c.Width(); ++x)
            if (c.Pixels(x, y) != background) {
                e.left = std::min(e.left, x);
                e.top = std::min(e.top, y);
                e.right = std::max(e.right, x);
                e.bottom = std::max(e.bottom, y);
            }
    return e;
}

} // namespace

TEST(Canvas, FreshCanvasHasBlackPenAndWhiteBrush) {
    TCanvas c(10, 10);
    EXPECT_EQ(c.Pen.Color, clBlack);
    EXPECT_EQ(c.Pen.Width, 1);
    EXPECT_EQ(c.Brush.Color, clWhite);
}

// The ellipse fills its rectangle up to, not including, the right and bottom edges.
TEST(Canvas, EllipseIsInscribedInItsRectangle) {
    struct Case {
        int x1, y1, x2, y2;
    } cases[] = {{0, 0, 151, 151}, {0, 0, 200, 100}, {10, 20, 60, 40}, {4, 4, 6, 6}, {3, 3, 7, 7}};
    for (const auto& k : cases) {
        TCanvas c(220, 160, clBtnFace);
        c.Ellipse(k.x1, k.y1, k.x2, k.y2);
        const Extent e = Painted(c, c.Pixels(219, 159));
        EXPECT_EQ(e.left, k.x1);
        EXPECT_EQ(e.top, k.y1);
        EXPECT_EQ(e.right, k.x2 - 1);
        EXPECT_EQ(e.bottom, k.y2 - 1);
        // Outlined in the pen's colour, filled with the brush's.
        EXPECT_EQ(c.Pixels(k.x1, (k.y1 + k.y2) / 2), clBlack);
        if (k.x2 - k.x1 > 4) {
            EXPECT_EQ(c.Pixels((k.x1 + k.x2) / 2, (k.y1 + k.y2) / 2), clWhite);
        }
    }
}

TEST(Canvas, WideEllipseIsSymmetric) {
    TCanvas c(151, 151, clBtnFace);
    c.Ellipse(0, 0, 151, 151);
    for (int y = 0; y < 151; ++y)
        for (int x = 0; x < 151; ++x)
            ASSERT_EQ(c.Pixels(x, y), c.Pixels(150 - x, y)) << x << "," << y;
}

TEST(Canvas, OnePixelLineLeavesItsEndPointUnpainted) {
    TCanvas c(20, 20);
    c.MoveTo(2, 3);
    c.LineTo(12, 8);
    EXPECT_EQ(c.Pixels(2, 3), clBlack);
    EXPECT_EQ(c.Pixels(12, 8), clWhite);
    EXPECT_EQ(CountPixels(c, clBlack), 10);
    // The end point is the next line's start.
    c.LineTo(12, 15);
    EXPECT_EQ(c.Pixels(12, 8), clBlack);
}

// Erasing by drawing again in the background colour leaves no trace, whatever the width.
TEST(Canvas, RedrawingALineInTheBackgroundColourLeavesNoTrace) {
    for (int width : {1, 2, 3}) {
        TCanvas c(151, 151, clYellow);
        c.Brush.Color = clYellow;
        const TCanvas blank(151, 151, clYellow);
        for (auto [x, y] : {std::pair{141, 75}, {121, 29}, {39, 51}, {75, 75}, {3, 140}}) {
            c.Pen.Width = width;
            c.Pen.Color = clBlue;
            c.MoveTo(75, 75);
            c.LineTo(x, y);
            c.Pen.Color = clYellow;
            c.MoveTo(75, 75);
            c.LineTo(x, y);
        }
        EXPECT_EQ(DifferingPixels(c, blank), 0) << "width " << width;
    }
}
