#include "graphic_control_p.h"
#include "horloge_etape1.h"
#include "seams.h"

#include <gtest/gtest.h>
#include <vector>

// The outline is the ellipse of the clock's bounds, in a one-pixel black pen and a white brush,
// on the parent's background. Its rows were worked out by hand from the rule the canvas follows
// (a pixel is the ellipse's when its centre lies inside it, the pen's when it does not also lie
// inside the ellipse one pixel further in): where each row's black begins and ends, and where
// the white between runs (none on the top and bottom rows).
TEST(ClockOutline, PaintsTheEllipseOfItsBounds) {
    struct Row {
        int y, left, right, whiteLeft, whiteRight; // whiteLeft > whiteRight: no white
    };
    struct Case {
        int w, h, blackPixels;
        std::vector<Row> rows;
    };
    const Case cases[] = {
        {151,
         151,
         456,
         {{0, 67, 83, 1, 0},
          {1, 61, 89, 67, 83},
          {37, 10, 140, 11, 139},
          {75, 0, 150, 1, 149},
          {150, 67, 83, 1, 0}}},
        {200,
         100,
         460,
         {{0, 86, 113, 1, 0},
          {1, 76, 123, 86, 113},
          {25, 13, 186, 14, 185},
          {50, 0, 199, 1, 198},
          {99, 86, 113, 1, 0}}},
    };
    for (const Case& c : cases) {
        etape1::THorloge clock(nullptr);
        clock.SetBounds(100, 100, c.w, c.h);
        TGraphicControlPrivate::PaintStale(clock);
        const TCanvas& canvas = *clock.Canvas();
        const TColor background = canvas.Pixels(0, 0);
        EXPECT_NE(background, clBlack);
        EXPECT_NE(background, clWhite);
        for (const Row& r : c.rows)
            for (int x = 0; x < c.w; ++x) {
                const TColor expected = x < r.left || x > r.right               ? background
                                        : x >= r.whiteLeft && x <= r.whiteRight ? clWhite
                                                                                : clBlack;
                ASSERT_EQ(canvas.Pixels(x, r.y), expected)
                    << c.w << "x" << c.h << " at (" << x << ", " << r.y << ")";
            }
        int black = 0;
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x)
                black += canvas.Pixels(x, y) == clBlack;
        EXPECT_EQ(black, c.blackPixels) << c.w << "x" << c.h;
    }
}
