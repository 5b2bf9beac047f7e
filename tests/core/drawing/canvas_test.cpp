#include "canvas_p.h"
#include "canvas_pixels.h"
#include "graphics.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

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

namespace {

// A text writer whose boxes are known by other means: 2 logical pixels a character, 3 high; a
// box rendered is the background with the colour down its first device column. It counts its
// renderings and its measures.
class TCountingWriter final : public TTextWriter {
public:
    mutable int renders = 0, measures = 0;
    int Width(const std::string& text) const override {
        ++measures;
        return 2 * static_cast<int>(text.size());
    }
    int LineHeight() const override { return 3; }
    void Render(const std::string&, double, TPixel colour, TPixel background,
                TBitmap& box) const override {
        ++renders;
        box.Fill(background);
        for (int y = 0; y < box.Height(); ++y)
            box.Set(0, y, colour);
    }
};

class TRecordingWatcher final : public TCanvasWatcher {
public:
    std::vector<TPixelRect> drawn;
    void Drawn(const TPixelRect& logical) override { drawn.push_back(logical); }
};

struct CanvasText : testing::Test {
    TCountingWriter writer;
    CanvasText() { SetTextWriter(&writer); }
    ~CanvasText() override { SetTextWriter(nullptr); }
};

} // namespace

// The box goes where the text's corner is, cut at the canvas's edge, and the pen after it.
TEST_F(CanvasText, TheBoxIsCopiedAtItsPlaceAndCutAtTheEdge) {
    TCanvas c(10, 5, clWhite);
    TRecordingWatcher watcher;
    TCanvasPrivate::Of(c).watcher = &watcher;
    c.Brush.Color = clYellow;
    c.Font.Color = clBlue;
    c.TextOut(7, 3, "ab"); // 4 x 3 at (7, 3): 3 x 2 of it on the canvas
    EXPECT_EQ(CountPixels(c, clBlue), 2);
    EXPECT_EQ(CountPixels(c, clYellow), 4);
    EXPECT_EQ(c.Pixels(7, 3), clBlue);
    EXPECT_EQ(c.Pixels(8, 4), clYellow);
    EXPECT_EQ(c.Pixels(6, 3), clWhite);
    EXPECT_EQ(watcher.drawn, (std::vector<TPixelRect>{{7, 3, 4, 3}}));
    c.LineTo(5, 3); // from where the text ended, (11, 3), over it
    EXPECT_EQ(c.Pixels(6, 3), clBlack);
    EXPECT_EQ(c.Pixels(9, 3), clBlack);
    EXPECT_EQ(c.Pixels(5, 3), clWhite);
    TCanvasPrivate::Of(c).watcher = nullptr;
}

// The same text in the same colours is copied, not rendered, again; a colour changed, or a box
// of another device size (at a fractional ratio), is rendered anew. Unseen, nothing is
// rendered or written, the same text is measured once however often it comes (a minimised
// clock's date, every second), and the pen still moves past the text.
TEST_F(CanvasText, RenderedOnlyWhenItsBoxChanges) {
    TCanvas c(40, 20, clWhite);
    TCanvasPrivate& d = TCanvasPrivate::Of(c);
    d.Resize(40, 20, clWhite, 1.5);
    c.TextOut(0, 0, "abc");
    c.TextOut(0, 10, "abc"); // 6 x 3 logical: 9 x 5 device at row 15, as at row 0
    EXPECT_EQ(writer.renders, 1);
    c.TextOut(1, 10, "abc"); // columns 1.5 to 10.5: 9, 2 to 11
    EXPECT_EQ(writer.renders, 1);
    c.TextOut(0, 1, "abc"); // rows 1.5 to 6: 2 to 6, 4 high
    EXPECT_EQ(writer.renders, 2);
    c.Font.Color = clBlue;
    c.TextOut(0, 1, "abc");
    EXPECT_EQ(writer.renders, 3);

    TCanvas unseen(30, 20, clWhite);
    TRecordingWatcher watcher;
    TCanvasPrivate& u = TCanvasPrivate::Of(unseen);
    u.watcher = &watcher;
    u.unseen = true;
    const int measured = writer.measures;
    for (int tick = 0; tick < 3; ++tick)
        unseen.TextOut(10, 5, "abcd");
    EXPECT_EQ(writer.measures, measured + 1);
    EXPECT_EQ(writer.renders, 3);
    EXPECT_EQ(CountPixels(unseen, clWhite), 30 * 20);
    EXPECT_TRUE(watcher.drawn.empty());
    u.unseen = false;
    unseen.LineTo(18, 15); // from where the text would have ended
    EXPECT_EQ(unseen.Pixels(18, 5), clBlack);
    EXPECT_EQ(CountPixels(unseen, clBlack), 10);
    unseen.TextOut(0, 15, "abcd"); // seen again: rendered, though measured already
    EXPECT_EQ(writer.renders, 4);
    u.watcher = nullptr;
}

namespace {

TPixel greyFace(TColor system) {
    return system == clBtnFace ? PixelOf(100, 100, 100) : PixelOf(0, 0, 200);
}
TPixel darkFace(TColor system) {
    return system == clBtnFace ? PixelOf(30, 30, 30) : PixelOf(220, 220, 220);
}

} // namespace

// The system colours are the toolkit's, asked at each drawing: a change of them is drawn from
// the next figure on, the plain colours staying as given.
TEST(Canvas, SystemColoursAreTheToolkitsOfTheMoment) {
    SetSystemColours(greyFace);
    TCanvas c(4, 1, clBtnFace);
    EXPECT_EQ(c.Pixels(0, 0), RGB(100, 100, 100));
    SetSystemColours(darkFace);
    c.Brush.Color = clBtnFace;
    c.FillRect({1, 0, 2, 1});
    c.Pen.Color = clWindowText;
    c.MoveTo(2, 0);
    c.LineTo(4, 0);
    c.Pen.Color = RGB(1, 2, 3);
    c.MoveTo(3, 0);
    c.LineTo(4, 0);
    SetSystemColours(nullptr);
    EXPECT_EQ(c.Pixels(0, 0), RGB(100, 100, 100));
    EXPECT_EQ(c.Pixels(1, 0), RGB(30, 30, 30));
    EXPECT_EQ(c.Pixels(2, 0), RGB(220, 220, 220));
    EXPECT_EQ(c.Pixels(3, 0), RGB(1, 2, 3));
}

// A copy of a rectangle partly off the bitmap, on every side but the top: what is off it is 0,
// what is on it in its place.
TEST(Bitmap, CopyPartlyOutsideIsZeroThere) {
    TBitmap bitmap(3, 2);
    const TPixel blue = PixelOf(0, 0, 255), red = PixelOf(255, 0, 0);
    bitmap.Fill(blue);
    bitmap.Set(1, 1, red);
    const TBitmap copy = bitmap.Copy({-1, 1, 5, 2});
    ASSERT_EQ(copy.Size(), (TPixelSize{5, 2}));
    const TPixel expected[2][5] = {{0, blue, red, blue, 0}, {0, 0, 0, 0, 0}};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 5; ++x)
            EXPECT_EQ(copy.At(x, y), expected[y][x]) << x << "," << y;
}
