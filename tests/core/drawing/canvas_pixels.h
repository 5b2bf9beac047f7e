// What the core's drawing tests read of a canvas: counts of its logical pixels, and rectangles
// printed as their numbers when a test fails.
#pragma once

#include "graphics.h"
#include "pixel_rect.h"

#include <ostream>

inline int DifferingPixels(const TCanvas& a, const TCanvas& b) {
    int n = 0;
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x)
            n += a.Pixels(x, y) != b.Pixels(x, y);
    return n;
}

inline int CountPixels(const TCanvas& c, TColor color) {
    int n = 0;
    for (int y = 0; y < c.Height(); ++y)
        for (int x = 0; x < c.Width(); ++x)
            n += c.Pixels(x, y) == color;
    return n;
}

inline void PrintTo(const TPixelRect& r, std::ostream* out) {
    *out << "(" << r.X << ", " << r.Y << ", " << r.Width << " x " << r.Height << ")";
}
