/*
 * Allocates, fills and crops pixel rows, with each side widened before multiplying so that a large
 * area does not overflow an int.
 */
#include "bitmap.h"

#include <algorithm>

TBitmap::TBitmap(int width, int height) {
    if (width <= 0 || height <= 0)
        return;
    FWidth = width;
    FHeight = height;
    FPixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
}

void TBitmap::Fill(TPixel p) {
    std::fill(FPixels.begin(), FPixels.end(), p);
}

TBitmap TBitmap::Copy(const TPixelRect& r) const {
    TBitmap copy(r.Width, r.Height);
    const TPixelRect inside = r & Rect();
    // With r at (-2, -1), source pixel (0, 0) lands at (2, 1).
    for (int y = inside.Y; y < inside.Bottom(); ++y)
        std::copy(Row(y) + inside.X, Row(y) + inside.Right(), copy.Row(y - r.Y) + (inside.X - r.X));
    return copy;
}
