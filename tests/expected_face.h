// The faces the clocks must show, drawn from dot positions worked out apart from the clock's code.
#pragma once

#include "graphics.h"

#include <memory>
#include <span>
#include <vector>

// Where a dot's centre lies from the clock's centre: x to the right, y downward.
struct DotOffset {
    int dx, dy;
};

// One quarter turn of a ring of dots, clockwise from 3 o'clock; the same calculation gives the
// other three quarters as this one turned about the centre. Each offset is r·cos and r·sin of
// the dot's angle (i·2π/n), truncated toward zero, worked out to 60 digits from the double the
// angle is rounded to. That rounding matters where the exact value is whole: on an even radius
// at 30° and 60°, where one component is exactly r/2. The angle comes out a hair past the exact
// one, so at 30° the sine is a hair over ½ and gives r/2, at 60° the cosine a hair under and
// gives r/2 − 1 (72: 36 then 35). On the axes the sine or cosine, a hair under 1, rounds to 1 in
// the extended precision the point is worked in: the dot at 6 o'clock lies r below the centre,
// not r − 1.

// Sixty minute dots at 72 (a 151-pixel clock) and at 59 (a radius of 61).
inline constexpr DotOffset kMinuteDots72[] = {{72, 0},  {71, 7},  {70, 14}, {68, 22}, {65, 29},
                                              {62, 36}, {58, 42}, {53, 48}, {48, 53}, {42, 58},
                                              {35, 62}, {29, 65}, {22, 68}, {14, 70}, {7, 71}};
inline constexpr DotOffset kMinuteDots59[] = {{59, 0},  {58, 6},  {57, 12}, {56, 18}, {53, 23},
                                              {51, 29}, {47, 34}, {43, 39}, {39, 43}, {34, 47},
                                              {29, 51}, {23, 53}, {18, 56}, {12, 57}, {6, 58}};
// Twelve hour dots at 71, 58, 47 and 34.
inline constexpr DotOffset kHourDots71[] = {{71, 0}, {61, 35}, {35, 61}};
inline constexpr DotOffset kHourDots58[] = {{58, 0}, {50, 29}, {28, 50}};
inline constexpr DotOffset kHourDots47[] = {{47, 0}, {40, 23}, {23, 40}};
inline constexpr DotOffset kHourDots34[] = {{34, 0}, {29, 17}, {16, 29}};

// A ring of dots, each the ellipse of half-size `half` about its centre.
struct DotRing {
    std::span<const DotOffset> quarter;
    int half;
};

// A w × h clock centred at (cx, cy): its outline in `line` on a face of `face`, then each ring in
// turn (a later ring covers an earlier one), on a background of the form's colour.
inline std::unique_ptr<TCanvas> ExpectedFace(int w, int h, int cx, int cy,
                                             const std::vector<DotRing>& rings,
                                             TColor line = clBlack, TColor face = clWhite) {
    auto canvas = std::make_unique<TCanvas>(w, h, clBtnFace);
    canvas->Pen.Color = line;
    canvas->Brush.Color = face;
    canvas->Ellipse(0, 0, w, h);
    for (const DotRing& ring : rings)
        for (int turn = 0; turn < 4; ++turn)
            for (DotOffset at : ring.quarter) {
                for (int i = 0; i < turn; ++i) // a quarter turn clockwise: (x, y) → (−y, x)
                    at = {-at.dy, at.dx};
                const int x = cx + at.dx, y = cy + at.dy;
                canvas->Ellipse(x - ring.half, y - ring.half, x + ring.half, y + ring.half);
            }
    return canvas;
}
