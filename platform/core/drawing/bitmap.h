// The canvas's pixels: 32 bits each, 0xFFRRGGBB, the values of the toolkit's 32-bit RGB images,
// in rows of `Stride()` pixels, so that the toolkit shows them without a copy.
#pragma once

#include "pixel_rect.h"

#include <cstddef>
#include <cstdint>
#include <vector>

using TPixel = std::uint32_t;

inline constexpr TPixel PixelOf(int red, int green, int blue) {
    return 0xFF000000u |
           static_cast<TPixel>((red & 0xFF) << 16 | (green & 0xFF) << 8 | (blue & 0xFF));
}
inline constexpr int RedOf(TPixel p) {
    return static_cast<int>((p >> 16) & 0xFF);
}
inline constexpr int GreenOf(TPixel p) {
    return static_cast<int>((p >> 8) & 0xFF);
}
inline constexpr int BlueOf(TPixel p) {
    return static_cast<int>(p & 0xFF);
}

class TBitmap {
public:
    TBitmap() = default;
    // Every pixel 0 (transparent: never one of the canvas's opaque pixels). A side that is not
    // positive makes an empty bitmap.
    TBitmap(int width, int height);

    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    int Stride() const { return FWidth; } // pixels from a row to the next
    bool Empty() const { return FPixels.empty(); }
    TPixelRect Rect() const { return {0, 0, FWidth, FHeight}; }
    TPixelSize Size() const { return {FWidth, FHeight}; }
    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < FWidth && y < FHeight; }

    TPixel* Row(int y) { return FPixels.data() + Offset(0, y); }
    const TPixel* Row(int y) const { return FPixels.data() + Offset(0, y); }
    const TPixel* Bits() const { return FPixels.data(); }
    TPixel At(int x, int y) const { return FPixels[Offset(x, y)]; }
    void Set(int x, int y, TPixel p) { FPixels[Offset(x, y)] = p; }

    void Fill(TPixel p);
    // A copy of the rectangle; its pixels outside this bitmap are 0.
    TBitmap Copy(const TPixelRect& r) const;

    // The same size and the same pixels.
    bool operator==(const TBitmap&) const = default;

private:
    std::vector<TPixel> FPixels;
    int FWidth = 0, FHeight = 0;
    std::size_t Offset(int x, int y) const {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(FWidth) +
               static_cast<std::size_t>(x);
    }
};
