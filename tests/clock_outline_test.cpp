#include "horloge_etape1.h"
#include "seams.h"

#include <gtest/gtest.h>

// The outline is exactly Ellipse(0, 0, Width, Height) on the parent's background, in the
// canvas's fresh black pen and white brush.
TEST(ClockOutline, PaintsTheEllipseOfItsBounds) {
    for (auto [w, h] : {std::pair{151, 151}, {200, 100}}) {
        etape1::THorloge clock(nullptr);
        clock.SetBounds(100, 100, w, h);
        clock.Update();
        TCanvas expected(w, h, clBtnFace);
        expected.Ellipse(0, 0, w, h);
        EXPECT_EQ(DifferingPixels(*clock.Canvas(), expected), 0) << w << "x" << h;
        EXPECT_EQ(clock.Canvas()->Pixels(w / 2, 0), clBlack);     // touches the top
        EXPECT_EQ(clock.Canvas()->Pixels(w / 2, h - 1), clBlack); // and the bottom
        EXPECT_EQ(clock.Canvas()->Pixels(w / 2, h / 2), clWhite);
        EXPECT_NE(clock.Canvas()->Pixels(0, 0), clWhite); // a corner keeps the background
    }
}
