// The focus mark on a canvas's edges: dots as large as a logical pixel, and the picture under
// them given back exactly.
#include "canvas_p.h"
#include "canvas_pixels.h"
#include "focus_mark_p.h"

#include <array>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// The device pixels, a row of text a row: '#' black, '.' white, 'o' the blue picture.
std::vector<std::string> Picture(const TBitmap& bitmap) {
    std::vector<std::string> rows;
    for (int y = 0; y < bitmap.Height(); ++y) {
        std::string row;
        for (int x = 0; x < bitmap.Width(); ++x) {
            const TPixel p = bitmap.At(x, y);
            row += p == PixelOf(0, 0, 0) ? '#' : p == PixelOf(255, 255, 255) ? '.' : 'o';
        }
        rows.push_back(row);
    }
    return rows;
}

} // namespace

// At 2 device pixels to a logical one: a frame two pixels thick, in dots of 2 x 2, over a blue
// picture that comes back as it was; the rectangles told are the logical edges.
TEST(FocusMark, DotsTheEdgesAndGivesBackWhatWasUnder) {
    TCanvas canvas(4, 3, clBlue);
    TCanvasPrivate& d = TCanvasPrivate::Of(canvas);
    d.Resize(4, 3, clBlue, 2);
    canvas.Pen.Color = clWhite;
    canvas.MoveTo(0, 0); // a picture of two colours under the mark
    canvas.LineTo(4, 0);
    const TBitmap before = d.bitmap;
    TFocusMark mark;
    const std::array<TPixelRect, 4> drawn = mark.Draw(d);
    EXPECT_TRUE(mark.Shown());
    EXPECT_EQ(Picture(d.bitmap), (std::vector<std::string>{
                                     "##..##..",
                                     "#..##..#",
                                     "..oooo##",
                                     ".#oooo#.",
                                     "##..##..",
                                     "#..##..#",
                                 }));
    const std::array<TPixelRect, 4> edges = {TPixelRect{0, 0, 4, 1}, TPixelRect{0, 2, 4, 1},
                                             TPixelRect{0, 1, 1, 1}, TPixelRect{3, 1, 1, 1}};
    EXPECT_EQ(drawn, edges);
    EXPECT_EQ(mark.Erase(d), edges);
    EXPECT_FALSE(mark.Shown());
    EXPECT_TRUE(d.bitmap == before);
}

// A canvas of no size has no edges to dot.
TEST(FocusMark, NothingOnAnEmptyCanvas) {
    TCanvas canvas(0, 0);
    TFocusMark mark;
    EXPECT_EQ(mark.Draw(TCanvasPrivate::Of(canvas)), (std::array<TPixelRect, 4>{}));
}
