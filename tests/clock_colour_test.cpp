#include "constantes.h"
#include "expected_face.h"
#include "graphic_control_p.h"
#include "horloge_etape3.h"
#include "seams.h"

#include <gtest/gtest.h>

namespace {

struct ColourClock {
    FixedClock now{EncodeDateTime(2002, 3, 5, 10, 8, 30)};
    etape3::THorloge clock{nullptr};
    explicit ColourClock(int side = 151) {
        clock.SetBounds(0, 0, side, side);
        TGraphicControlPrivate::PaintStale(clock);
    }
};

} // namespace

// Each side shows its mode's face, blue on yellow: no dots up to a radius of 35, twelve small
// dots at R-2 up to 60, then sixty at R-2 and twelve larger ones at R-3.
TEST(ColourClock, ModesFollowTheSize) {
    const struct {
        int side, centre;
        TModeGraduation mode;
        int widthHours, widthMinutes;
        std::vector<DotRing> dots;
    } cases[] = {{73, 36, mgAucune, 1, 1, {}},
                 {74, 37, mgDouze, 1, 1, {{kHourDots34, 1}}},
                 {100, 50, mgDouze, 1, 1, {{kHourDots47, 1}}},
                 {123, 61, mgDouze, 1, 1, {{kHourDots58, 1}}},
                 {124, 62, mgComplete, 3, 2, {{kMinuteDots59, 1}, {kHourDots58, 2}}},
                 {151, 75, mgComplete, 3, 2, {{kMinuteDots72, 1}, {kHourDots71, 2}}}};
    for (const auto& c : cases) {
        ColourClock r(c.side);
        EXPECT_EQ(r.clock.Graduation(), c.mode) << c.side;
        EXPECT_EQ(r.clock.AiguilleHeures().Epaisseur(), c.widthHours) << c.side;
        EXPECT_EQ(r.clock.AiguilleMinutes().Epaisseur(), c.widthMinutes) << c.side;
        EXPECT_EQ(r.clock.AiguilleSecondes().Epaisseur(), 1) << c.side;
        EXPECT_EQ(
            DifferingPixels(*r.clock.Canvas(), *ExpectedFace(c.side, c.side, c.centre, c.centre,
                                                             c.dots, clBlue, clYellow)),
            0)
            << c.side;
    }
}

TEST(ColourClock, WritesTheDateInModeThreeOnly) {
    ColourClock large(151);
    EXPECT_EQ(large.clock.PosTexte().GetX(), 46);
    EXPECT_EQ(large.clock.PosTexte().GetY(), 99);
    const int before = CountPixels(*large.clock.Canvas(), clBlue);
    large.clock.Tic(nullptr);
    // Below the hour hand's reach, only the caption adds blue.
    int captionBlue = 0;
    for (int y = 99; y < 113; ++y)
        for (int x = 46; x < 110; ++x)
            captionBlue += large.clock.Canvas()->Pixels(x, y) == clBlue;
    EXPECT_GT(captionBlue, 30);
    EXPECT_GT(CountPixels(*large.clock.Canvas(), clBlue), before);

    ColourClock medium(123);
    const TCanvas& c = *medium.clock.Canvas();
    medium.clock.Tic(nullptr);
    int blueBelow = 0; // the hands of 10:08:30 stay above y = 100, bar the second hand
    for (int y = 80; y < 100; ++y)
        for (int x = 20; x < 55; ++x)
            blueBelow += c.Pixels(x, y) == clBlue;
    EXPECT_EQ(blueBelow, 0);
}

TEST(ColourClock, DateTextPadsDayAndMonth) {
    const struct {
        int y, m, d;
        const char* text;
    } cases[] = {
        {2002, 3, 5, " 5/ 3/2002"}, {2001, 12, 22, "22/12/2001"}, {999, 1, 1, " 1/ 1/ 999"}};
    for (const auto& c : cases) {
        FixedClock now(EncodeDateTime(c.y, c.m, c.d, 10, 8, 30));
        etape3::THorloge clock(nullptr);
        TDateTime moment;
        std::string texte;
        double h, m, s;
        clock.LireHeure(moment, texte, h, m, s);
        EXPECT_EQ(texte, c.text);
        EXPECT_EQ(moment, now.Get());
        EXPECT_DOUBLE_EQ(m, 8.5);
    }
}

// A new colour asks for a repaint; the face comes back in it and the hands, at the next tick,
// erase themselves in the new background.
TEST(ColourClock, NewColoursRepaintAndHandsEraseInThem) {
    ColourClock r;
    r.clock.Tic(nullptr);
    r.clock.CouleurFond(clWhite);
    r.clock.CouleurTrait(clBlack);
    EXPECT_EQ(r.clock.CouleurFond(), clWhite);
    TGraphicControlPrivate::PaintStale(r.clock);
    const TCanvas& c = *r.clock.Canvas();
    EXPECT_EQ(CountPixels(c, clBlue), 0);
    EXPECT_EQ(CountPixels(c, clYellow), 0);
    EXPECT_EQ(c.Pixels(75, 0), clBlack);
    EXPECT_EQ(c.Pixels(75, 75), clWhite);
    r.clock.Tic(nullptr);
    r.now.AddSeconds(20);
    r.clock.Tic(nullptr);
    EXPECT_EQ(c.Pixels(75, 130), clWhite);                     // where the second hand was at :30
    EXPECT_EQ(r.clock.AiguilleSecondes().Pointe().GetX(), 18); // at :50, toward 10 o'clock
    EXPECT_EQ(r.clock.AiguilleSecondes().Pointe().GetY(), 42);
    int drawn = 0;
    for (int y = 40; y < 60; ++y)
        for (int x = 18; x < 45; ++x)
            drawn += c.Pixels(x, y) == clBlack;
    EXPECT_GT(drawn, 20);
}

TEST(ColourClock, SettingTheSameColourStillRepaints) {
    ColourClock r;
    r.clock.Tic(nullptr);
    r.clock.CouleurTrait(r.clock.CouleurTrait());
    TGraphicControlPrivate::PaintStale(r.clock);
    EXPECT_EQ(r.clock.Canvas()->Pixels(75, 75), clYellow); // hands gone until the next tick
}

// A narrower date (" 1/ 2/2027" after "31/ 1/2027") leaves nothing of the wider one: the face
// after the change is the face of a clock that started on the new date.
TEST(ColourClock, ANewDateLeavesNothingOfTheOld) {
    const struct {
        TDateTime from, to;
    } cases[] = {
        {EncodeDateTime(2027, 1, 31, 23, 59, 58), EncodeDateTime(2027, 2, 1, 0, 0, 2)},
        {EncodeDateTime(2026, 12, 31, 23, 59, 58), EncodeDateTime(2027, 1, 1, 0, 0, 2)},
        {EncodeDateTime(2027, 1, 9, 23, 59, 58), EncodeDateTime(2027, 1, 10, 0, 0, 2)},
    };
    for (const auto& c : cases) {
        ColourClock running;
        running.now.Set(c.from);
        while (CompareDateTime(running.now.Get(), c.to) < 0) {
            running.clock.Tic(nullptr);
            running.now.AddSeconds(1);
        }
        running.clock.Tic(nullptr);
        ColourClock fresh;
        fresh.now.Set(c.to);
        fresh.clock.Tic(nullptr);
        EXPECT_EQ(DifferingPixels(*running.clock.Canvas(), *fresh.clock.Canvas()), 0)
            << DayOf(c.to) << "/" << MonthOf(c.to);
    }
}

// At :30 the second hand runs down through the date: the date's box covers it, so the date's
// area is the date alone, as written on a clean face.
TEST(ColourClock, TheDateCoversTheSecondHand) {
    ColourClock r;
    r.clock.Tic(nullptr);
    EXPECT_EQ(r.clock.AiguilleSecondes().Pointe().GetX(), 75); // straight down, under the date
    TCanvas alone(151, 151, clYellow);
    alone.Brush.Color = clYellow;
    alone.Font.Color = clBlue;
    const TPoint& at = r.clock.PosTexte();
    alone.TextOut(at.GetX(), at.GetY(), " 5/ 3/2002");
    const int right = at.GetX() + alone.TextWidth(" 5/ 3/2002");
    const int bottom = at.GetY() + alone.TextHeight(" 5/ 3/2002");
    ASSERT_GT(right, 75);
    int differing = 0;
    for (int y = at.GetY(); y < bottom; ++y)
        for (int x = at.GetX(); x < right; ++x)
            differing += r.clock.Canvas()->Pixels(x, y) != alone.Pixels(x, y);
    EXPECT_EQ(differing, 0);
}
