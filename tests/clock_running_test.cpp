#include "expected_face.h"
#include "graphic_control_p.h"
#include "horloge_etape2.h"
#include "seams.h"

#include <gtest/gtest.h>

namespace {

// A square or oblong clock, repainted at a fixed moment.
struct RunningClock {
    FixedClock now{EncodeDateTime(2002, 3, 5, 10, 8, 30)};
    etape2::THorloge clock{nullptr};
    RunningClock(int w = 151, int h = 151) {
        clock.SetBounds(0, 0, w, h);
        TGraphicControlPrivate::PaintStale(clock);
    }
};

} // namespace

TEST(RunningClock, GeometryFollowsTheSize) {
    const struct {
        int w, h, cx, cy, rayon, heures, minutes, secondes;
    } cases[] = {{151, 151, 75, 75, 74, 44, 55, 66},
                 {100, 100, 50, 50, 49, 29, 36, 44},
                 {200, 100, 100, 50, 49, 29, 36, 44}};
    for (const auto& c : cases) {
        RunningClock r(c.w, c.h);
        EXPECT_EQ(r.clock.Centre().GetX(), c.cx);
        EXPECT_EQ(r.clock.Centre().GetY(), c.cy);
        EXPECT_EQ(r.clock.Rayon(), c.rayon);
        EXPECT_EQ(r.clock.AiguilleHeures().Longueur(), c.heures);
        EXPECT_EQ(r.clock.AiguilleMinutes().Longueur(), c.minutes);
        EXPECT_EQ(r.clock.AiguilleSecondes().Longueur(), c.secondes);
        EXPECT_EQ(r.clock.AiguilleHeures().Epaisseur(), 3);
        EXPECT_EQ(r.clock.AiguilleMinutes().Epaisseur(), 2);
        EXPECT_EQ(r.clock.AiguilleSecondes().Epaisseur(), 1);
    }
}

// The face is the ellipse, 60 small dots at radius R-2 and 12 larger ones at R-3, about the
// centre of a square clock and of a tall one.
TEST(RunningClock, FaceHasSixtyMinuteDotsAndTwelveHourDots) {
    RunningClock square(151, 151); // R 74
    EXPECT_EQ(
        DifferingPixels(*square.clock.Canvas(),
                        *ExpectedFace(151, 151, 75, 75, {{kMinuteDots72, 1}, {kHourDots71, 2}})),
        0);
    RunningClock tall(124, 200); // R 61
    EXPECT_EQ(
        DifferingPixels(*tall.clock.Canvas(),
                        *ExpectedFace(124, 200, 62, 100, {{kMinuteDots59, 1}, {kHourDots58, 2}})),
        0);
}

TEST(RunningClock, ReadsTheTimeAsDialValues) {
    const struct {
        int h, m, s;
        double heures, minutes, secondes;
    } cases[] = {{10, 8, 30, 50.708333333333336, 8.5, 30},
                 {0, 0, 0, 0, 0, 0},
                 {12, 0, 0, 0, 0, 0},
                 {23, 59, 59, 59.99861111111111, 59.983333333333334, 59}};
    for (const auto& c : cases) {
        FixedClock now(EncodeDateTime(2002, 3, 5, c.h, c.m, c.s));
        etape2::THorloge clock(nullptr);
        double h, m, s;
        clock.LireHeure(h, m, s);
        EXPECT_DOUBLE_EQ(h, c.heures);
        EXPECT_DOUBLE_EQ(m, c.minutes);
        EXPECT_DOUBLE_EQ(s, c.secondes);
    }
}

TEST(RunningClock, HandsAppearAtTheTickAfterARepaint) {
    RunningClock r;
    const TCanvas face(151, 151);
    const int facePixels = CountPixels(*r.clock.Canvas(), clBlack);
    EXPECT_EQ(r.clock.AiguilleHeures().Pointe().GetX(), 75); // tips on the centre
    r.clock.Tic(nullptr);
    EXPECT_GT(CountPixels(*r.clock.Canvas(), clBlack), facePixels + 100);
    EXPECT_EQ(r.clock.AiguilleHeures().Pointe().GetX(), 39);
    EXPECT_EQ(r.clock.AiguilleHeures().Pointe().GetY(), 51);
    EXPECT_EQ(r.clock.AiguilleSecondes().Pointe().GetX(), 75);
    EXPECT_EQ(r.clock.AiguilleSecondes().Pointe().GetY(), 141);
    r.clock.Invalidate();
    TGraphicControlPrivate::PaintStale(r.clock);
    EXPECT_EQ(CountPixels(*r.clock.Canvas(), clBlack), facePixels);
}

TEST(RunningClock, EveryRepaintArmsTheTimer) {
    etape2::THorloge clock(nullptr);
    EXPECT_EQ(clock.Minuterie().RemainingTime(), -1); // idle until painted
    TGraphicControlPrivate::PaintStale(clock);
    EXPECT_EQ(clock.Minuterie().Interval(), 1000);
    EXPECT_GT(clock.Minuterie().RemainingTime(), 0);
    EXPECT_LE(clock.Minuterie().RemainingTime(), 1000);
}

// After many ticks at varied times, nothing is left of the old hands: every pixel away from
// the current hands equals the fresh face.
TEST(RunningClock, OldHandsLeaveNoTrace) {
    RunningClock r;
    TCanvas face(151, 151);
    for (int y = 0; y < 151; ++y) // snapshot of the face right after the repaint
        for (int x = 0; x < 151; ++x) {
            face.Pen.Color = r.clock.Canvas()->Pixels(x, y);
            face.MoveTo(x, y);
            face.LineTo(x + 1, y);
        }
    for (int i = 0; i < 500; ++i) {
        r.now.AddSeconds(37 + i * 113 % 4001);
        r.clock.Tic(nullptr);
    }
    // Draw the current hands once more in a colour of their own to find their pixels.
    TCanvas& c = *r.clock.Canvas();
    const TColor marker = RGB(255, 0, 255);
    for (const TAiguille* hand :
         {&r.clock.AiguilleSecondes(), &r.clock.AiguilleMinutes(), &r.clock.AiguilleHeures()}) {
        c.Pen.Width = hand->Epaisseur();
        c.Pen.Color = marker;
        c.MoveTo(75, 75);
        c.LineTo(hand->Pointe().GetX(), hand->Pointe().GetY());
    }
    int stray = 0;
    for (int y = 0; y < 151; ++y)
        for (int x = 0; x < 151; ++x)
            if (c.Pixels(x, y) != marker && c.Pixels(x, y) != face.Pixels(x, y))
                ++stray;
    EXPECT_EQ(stray, 0);
}

// The second hand is drawn first and erased first: where it crosses the minute hand (10:08:07
// to :10) and the hour hand (10:08:49 to :52), the other two stay whole, as a clock drawn
// fresh at that moment shows them.
TEST(RunningClock, TheSecondHandLeavesNoGapInTheOthers) {
    for (const auto& [from, to] : {std::pair{5, 12}, std::pair{47, 54}}) {
        RunningClock running;
        for (int s = from; s <= to; ++s) {
            running.now.Set(EncodeDateTime(2002, 3, 5, 10, 8, s));
            running.clock.Tic(nullptr);
        }
        RunningClock fresh;
        fresh.now.Set(running.now.Get());
        fresh.clock.Tic(nullptr);
        EXPECT_EQ(DifferingPixels(*running.clock.Canvas(), *fresh.clock.Canvas()), 0) << from;
    }
}
