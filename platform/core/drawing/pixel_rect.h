// Rectangles and sizes in whole pixels, logical or device ones, with just what the drawing uses.
#pragma once

#include <algorithm>

// A rectangle given by its top-left pixel and its size: its right and bottom edges lie just
// outside it, as a TRect's. Empty where either side is not positive.
struct TPixelRect {
    int X = 0, Y = 0, Width = 0, Height = 0;

    int Right() const { return X + Width; }
    int Bottom() const { return Y + Height; }
    bool Empty() const { return Width <= 0 || Height <= 0; }
    bool operator==(const TPixelRect&) const = default;
};

// The rectangle between the edges: right and bottom just outside it.
inline TPixelRect Edges(int left, int top, int right, int bottom) {
    return {left, top, right - left, bottom - top};
}

// The pixels both hold; the empty rectangle at the origin where they share none.
inline TPixelRect operator&(const TPixelRect& a, const TPixelRect& b) {
    const int left = std::max(a.X, b.X), top = std::max(a.Y, b.Y);
    const int right = std::min(a.Right(), b.Right()), bottom = std::min(a.Bottom(), b.Bottom());
    if (left >= right || top >= bottom)
        return {};
    return Edges(left, top, right, bottom);
}

struct TPixelSize {
    int Width = 0, Height = 0;
    bool operator==(const TPixelSize&) const = default;
};
