// Drawing at the screen's pixel ratio: logical coordinates, device pixels.
#include "canvas_p.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace {

const double kRatios[] = {1, 1.25, 1.5, 1.75, 2, 3};

// The device rows a horizontal line covers in column `x`.
int RowsCovered(const TCanvasPrivate& canvas, int x, TPixel colour) {
    int rows = 0;
    for (int y = 0; y < canvas.bitmap.Height(); ++y)
        rows += canvas.bitmap.At(x, y) == colour;
    return rows;
}

} // namespace

TEST(Scale, LinesAreLogicalPixelsWide) {
    // A 40-pixel canvas, and the device rows a horizontal line of 1 and 3 logical pixels covers:
    // each logical edge is rounded to the nearest device edge, and a pen at least one device
    // pixel wide.
    struct Case {
        double ratio;
        int deviceWidth, thinRows, thickRows;
    };
    for (const Case c : {Case{1, 40, 1, 3}, Case{1.25, 50, 1, 4}, Case{1.5, 60, 2, 5},
                         Case{1.75, 70, 2, 5}, Case{2, 80, 2, 6}, Case{3, 120, 3, 9}}) {
        TCanvas canvas(40, 40);
        TCanvasPrivate& d = TCanvasPrivate::Of(canvas);
        d.Resize(40, 40, clWhite, c.ratio);
        EXPECT_EQ(d.bitmap.Width(), c.deviceWidth) << c.ratio;
        for (const auto& [width, rows] : {std::pair{1, c.thinRows}, {3, c.thickRows}}) {
            d.Clear(clWhite);
            canvas.Pen.Width = width;
            canvas.MoveTo(2, 20);
            canvas.LineTo(30, 20);
            EXPECT_EQ(RowsCovered(d, d.bitmap.Width() / 2, PixelOf(0, 0, 0)), rows)
                << c.ratio << " width " << width;
            EXPECT_EQ(canvas.Pixels(15, 20), clBlack);
            EXPECT_EQ(canvas.Pixels(15, 17), clWhite);
        }
    }
}

namespace {

// The figure drawn on a canvas, cropped to what differs from the background: a row of text a
// device row, '#' for the pen, 'o' for the brush.
std::vector<std::string> Figure(const TCanvasPrivate& canvas, TPixel background) {
    const TBitmap& image = canvas.bitmap;
    int left = image.Width(), top = image.Height(), right = -1, bottom = -1;
    for (int y = 0; y < image.Height(); ++y)
        for (int x = 0; x < image.Width(); ++x)
            if (image.At(x, y) != background) {
                left = std::min(left, x), right = std::max(right, x);
                top = std::min(top, y), bottom = std::max(bottom, y);
            }
    std::vector<std::string> rows;
    for (int y = top; y <= bottom; ++y) {
        std::string row;
        for (int x = left; x <= right; ++x) {
            const TPixel p = image.At(x, y);
            row += p == background ? '.' : p == PixelOf(0, 0, 0) ? '#' : 'o';
        }
        rows.push_back(row);
    }
    return rows;
}

// Round: something drawn, the same mirrored left to right, top to bottom, and across the
// diagonal.
bool Round(const std::vector<std::string>& f) {
    if (f.empty())
        return false;
    for (std::size_t y = 0; y < f.size(); ++y)
        for (std::size_t x = 0; x < f[y].size(); ++x)
            if (f[y][x] != f[y][f[y].size() - 1 - x] || f[y][x] != f[f.size() - 1 - y][x] ||
                f.size() != f[y].size() || f[y][x] != f[x][y])
                return false;
    return true;
}

} // namespace

// The face's dots (2 and 4 logical pixels) and its ring are round at every ratio, and every dot
// of a size has the same shape wherever it lies, as the face's sixty do.
TEST(Scale, DotsAndRingsAreRoundAtEveryRatio) {
    const TPixel background = PixelOf(255, 255, 0);
    for (const double ratio : kRatios) {
        for (const int size : {2, 4, 151}) {
            std::vector<std::string> first;
            for (const int at : {10, 11, 13, 17}) {
                TCanvas canvas(200, 200);
                TCanvasPrivate& d = TCanvasPrivate::Of(canvas);
                d.Resize(200, 200, clYellow, ratio);
                canvas.Ellipse(at, at + 3, at + size, at + 3 + size);
                const std::vector<std::string> figure = Figure(d, background);
                EXPECT_TRUE(Round(figure))
                    << "ratio " << ratio << ", size " << size << " at " << at;
                if (first.empty())
                    first = figure;
                EXPECT_EQ(figure, first) << "ratio " << ratio << ", size " << size << " at " << at;
            }
        }
    }
}

namespace {

// The whole device image, a row of text a device row: '#' for black, 'o' for the brush's
// blue, '.' for the white background.
std::vector<std::string> Picture(const TCanvasPrivate& canvas) {
    std::vector<std::string> rows;
    for (int y = 0; y < canvas.bitmap.Height(); ++y) {
        std::string row;
        for (int x = 0; x < canvas.bitmap.Width(); ++x) {
            const TPixel p = canvas.bitmap.At(x, y);
            row += p == PixelOf(0, 0, 0) ? '#' : p == PixelOf(0, 0, 255) ? 'o' : '.';
        }
        rows.push_back(row);
    }
    return rows;
}

} // namespace

// Small figures at fractional ratios, worked out by hand: every logical length is rounded to the
// nearest device pixel (half a pixel up), the canvas's size and the pen's width included.
TEST(Scale, LogicalLengthsRoundToTheNearestDevicePixel) {
    const struct {
        const char* what;
        double ratio;
        int width, height;
        std::function<void(TCanvas&)> draw;
        std::vector<std::string> expected;
    } cases[] = {
        // At 1.5, 5 x 3 logical: 7.5 x 4.5 device, so 8 x 5. A circle 3 wide: 4.5, so 5, centred on
        // the
        // device image of its centre (3.75, 2.25): its box starts at column 1, row 0. Its pen, 1
        // logical pixel, is 1.5 device pixels: 2. What is left inside is one pixel of brush.
        {"circle",
         1.5,
         5,
         3,
         [](TCanvas& c) { c.Ellipse(1, 0, 4, 3); },
         {
             "..###...",
             ".#####..",
             ".##o##..",
             ".#####..",
             "..###...",
         }},
        // 4 x 2 logical: 6 x 3 device. The pen, 1 logical pixel, is 2 device pixels: a square
        // of 2 centred on each logical point's pixels, at (0, 0) and (4, 1), and stamped along
        // the line between them, both ends drawn.
        {"line",
         1.5,
         4,
         2,
         [](TCanvas& c) {
             c.MoveTo(0, 0);
             c.LineTo(3, 1);
         },
         {
             "###...",
             "######",
             "..####",
         }},
        // At 1.25, the face's small dot: 2 logical pixels are 2.5 device pixels, so 3, centred on
        // (2.5, 2.5): its box starts at column and row 1. Its pen, 1.25 device pixels, is 1; every
        // pixel of the box has its centre within the circle of 1.5, and only the middle one within
        // the circle of 0.5 inside the pen.
        {"dot",
         1.25,
         4,
         4,
         [](TCanvas& c) { c.Ellipse(1, 1, 3, 3); },
         {
             ".....",
             ".###.",
             ".#o#.",
             ".###.",
             ".....",
         }},
    };
    for (const auto& c : cases) {
        TCanvas canvas(c.width, c.height);
        TCanvasPrivate& d = TCanvasPrivate::Of(canvas);
        d.Resize(c.width, c.height, clWhite, c.ratio);
        canvas.Brush.Color = clBlue;
        c.draw(canvas);
        EXPECT_EQ(Picture(d), c.expected) << c.what;
    }
}
