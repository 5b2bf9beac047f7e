// Drawing at the screen's pixel ratio, with the clock's widgets and the forms' font: logical
// coordinates, device pixels.
#include "canvas_p.h"
#include "graphic_control_p.h"
#include "horloge_etape3.h"
#include "seams.h"

#include <gtest/gtest.h>

namespace {

const double kRatios[] = {1, 1.25, 1.5, 1.75, 2, 3};

// A colour clock of 151 pixels drawn at a pixel ratio.
struct ScaledClock {
    FixedClock now;
    etape3::THorloge clock{nullptr};
    ScaledClock(TDateTime start, double ratio) : now(start) {
        clock.SetBounds(0, 0, 151, 151);
        TCanvasPrivate::Of(*clock.Canvas()).Resize(151, 151, clBtnFace, ratio);
        clock.Invalidate();
        TGraphicControlPrivate::PaintStale(clock);
    }
    const TBitmap& Image() { return TCanvasPrivate::Of(*clock.Canvas()).bitmap; }
};

} // namespace

// Erasing a hand by drawing it again in the face's colour leaves no trace at any ratio: a clock
// that ran through three minutes, midnight and a new date included, is pixel for pixel the
// clock drawn fresh at the last moment.
TEST(Scale, ErasingLeavesNoTraceAtEveryRatio) {
    const TDateTime start = EncodeDateTime(2027, 1, 31, 23, 58, 30);
    for (const double ratio : kRatios) {
        ScaledClock running(start, ratio);
        for (int s = 0; s < 180; ++s) {
            running.clock.Tic(nullptr);
            running.now.AddSeconds(1);
        }
        running.clock.Tic(nullptr);
        ScaledClock fresh(running.now.Get(), ratio);
        fresh.clock.Tic(nullptr);
        EXPECT_EQ(running.Image().Size(), fresh.Image().Size());
        EXPECT_TRUE(running.Image() == fresh.Image()) << "ratio " << ratio;
    }
}

// The canvas keeps the last text it drew: written again at another place (where a fractional
// ratio may round its box to another size) or in another colour, it is as if written fresh.
TEST(Scale, TextWrittenAgainIsTheTextWrittenFresh) {
    for (const double ratio : kRatios) {
        TCanvas again(120, 40), fresh(120, 40);
        TCanvasPrivate::Of(again).Resize(120, 40, clWhite, ratio);
        TCanvasPrivate::Of(fresh).Resize(120, 40, clWhite, ratio);
        again.TextOut(3, 2, " 5/ 3/2002");
        again.TextOut(4, 21, " 5/ 3/2002");
        again.Font.Color = clBlue;
        again.TextOut(4, 21, " 5/ 3/2002");
        fresh.TextOut(3, 2, " 5/ 3/2002");
        fresh.Font.Color = clBlue;
        fresh.TextOut(4, 21, " 5/ 3/2002");
        EXPECT_TRUE(TCanvasPrivate::Of(again).bitmap == TCanvasPrivate::Of(fresh).bitmap)
            << "ratio " << ratio;
    }
}
