#include "shown_pixels_p.h"

#include "canvas_p.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

// A canvas of another size or ratio: nothing of it is known to be on the screen. Pixels of
// alpha 0 never equal the canvas's opaque ones.
void TShownPixels::Follow(const TCanvasPrivate& canvas) {
    if (FShown.Size() != canvas.bitmap.Size())
        FShown = TBitmap(canvas.bitmap.Width(), canvas.bitmap.Height());
}

namespace {

// Four pixels compared as two 64-bit words.
bool sameFour(const TPixel* a, const TPixel* b) {
    std::uint64_t x[2], y[2];
    std::memcpy(x, a, sizeof x);
    std::memcpy(y, b, sizeof y);
    return x[0] == y[0] && x[1] == y[1];
}

// In [from, to] of two rows known to differ somewhere there: where they first and last differ.
// Four pixels a step, then one: only the ends of what changed are sought, never the middle.
int firstChanged(const TPixel* now, const TPixel* shown, int from, int to) {
    int x = from;
    while (x + 3 <= to && sameFour(now + x, shown + x))
        x += 4;
    while (now[x] == shown[x])
        ++x;
    return x;
}

int lastChanged(const TPixel* now, const TPixel* shown, int from, int to) {
    int x = to;
    while (x - 3 >= from && sameFour(now + x - 3, shown + x - 3))
        x -= 4;
    while (now[x] == shown[x])
        --x;
    return x;
}

} // namespace

void TShownPixels::Painted(const TCanvasPrivate& canvas, const TPixelRect& device) {
    Follow(canvas);
    const TPixelRect r = device & canvas.bitmap.Rect();
    for (int y = r.Y; y < r.Bottom(); ++y)
        std::memcpy(FShown.Row(y) + r.X, canvas.bitmap.Row(y) + r.X,
                    static_cast<std::size_t>(r.Width) * sizeof(TPixel));
}

// A changed row's changed pixels are taken as sent as soon as they are found: what is left of
// the strip's box was the same already.
void TShownPixels::KeepChanged(const TCanvasPrivate& canvas, std::vector<TPixelRect>& strips) {
    Follow(canvas);
    const TBitmap& bitmap = canvas.bitmap;
    auto kept = strips.begin();
    for (const TPixelRect& strip : strips) {
        const TPixelRect device = canvas.ToDevice(strip);
        const int from = std::max(device.X, 0), to = std::min(device.Right(), bitmap.Width()) - 1;
        const int first = std::max(device.Y, 0),
                  last = std::min(device.Bottom(), bitmap.Height()) - 1;
        if (from > to)
            continue;
        const std::size_t bytes = static_cast<std::size_t>(to - from + 1) * sizeof(TPixel);
        int top = last + 1, bottom = -1, left = to + 1, right = -1;
        for (int y = first; y <= last; ++y) {
            const TPixel* now = bitmap.Row(y);
            TPixel* shown = FShown.Row(y);
            if (std::memcmp(now + from, shown + from, bytes) == 0) // most rows: at once
                continue;
            const int l = firstChanged(now, shown, from, to), r = lastChanged(now, shown, from, to);
            std::memcpy(shown + l, now + l, static_cast<std::size_t>(r - l + 1) * sizeof(TPixel));
            left = std::min(left, l);
            right = std::max(right, r);
            top = std::min(top, y);
            bottom = y;
        }
        if (bottom >= 0)
            *kept++ = canvas.ToLogical(Edges(left, top, right + 1, bottom + 1)) & strip;
    }
    strips.erase(kept, strips.end());
}
