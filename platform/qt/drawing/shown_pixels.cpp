#include "shown_pixels_p.h"

#include "canvas_p.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

// A canvas of another size or ratio: nothing of it is known to be on the screen. Pixels of
// alpha 0 never equal the canvas's opaque ones.
void TShownPixels::Follow(const TCanvasPrivate& canvas) {
    if (FShown.size() != canvas.image.size() || FShown.format() != canvas.image.format()) {
        FShown = QImage(canvas.image.size(), canvas.image.format());
        FShown.fill(Qt::transparent);
    }
}

namespace {

// Rows of 32-bit pixels, walked by pointer: a row's address is not asked of the image each time.
struct Rows {
    const QRgb* first;
    qsizetype stride;
    const QRgb* Row(int y) const { return first + y * stride; }
};

Rows rowsOf(const QImage& image) {
    return {reinterpret_cast<const QRgb*>(image.constBits()), image.bytesPerLine() / 4};
}

// Four pixels compared as two 64-bit words.
bool sameFour(const QRgb* a, const QRgb* b) {
    std::uint64_t x[2], y[2];
    std::memcpy(x, a, sizeof x);
    std::memcpy(y, b, sizeof y);
    return x[0] == y[0] && x[1] == y[1];
}

// In [from, to] of two rows known to differ somewhere there: where they first and last differ.
// Four pixels a step, then one: only the ends of what changed are sought, never the middle.
int firstChanged(const QRgb* now, const QRgb* shown, int from, int to) {
    int x = from;
    while (x + 3 <= to && sameFour(now + x, shown + x))
        x += 4;
    while (now[x] == shown[x])
        ++x;
    return x;
}

int lastChanged(const QRgb* now, const QRgb* shown, int from, int to) {
    int x = to;
    while (x - 3 >= from && sameFour(now + x - 3, shown + x - 3))
        x -= 4;
    while (now[x] == shown[x])
        --x;
    return x;
}

} // namespace

void TShownPixels::Painted(const TCanvasPrivate& canvas, const QRect& device) {
    Follow(canvas);
    const QRect r = device & canvas.image.rect();
    const Rows now = rowsOf(canvas.image);
    QRgb* const shown = reinterpret_cast<QRgb*>(FShown.bits());
    const qsizetype stride = FShown.bytesPerLine() / 4;
    for (int y = r.top(); y <= r.bottom(); ++y)
        std::memcpy(shown + y * stride + r.left(), now.Row(y) + r.left(),
                    static_cast<std::size_t>(r.width()) * sizeof(QRgb));
}

// A changed row's changed pixels are taken as sent as soon as they are found: what is left of
// the strip's box was the same already.
void TShownPixels::KeepChanged(const TCanvasPrivate& canvas, std::vector<QRect>& strips) {
    Follow(canvas);
    const Rows nowRows = rowsOf(canvas.image);
    QRgb* const shownPixels = reinterpret_cast<QRgb*>(FShown.bits());
    const qsizetype stride = FShown.bytesPerLine() / 4;
    const QRect image = canvas.image.rect();
    auto kept = strips.begin();
    for (const QRect& strip : strips) {
        const QRect device = canvas.ToDevice(strip);
        const int from = std::max(device.left(), 0), to = std::min(device.right(), image.right());
        const int first = std::max(device.top(), 0),
                  last = std::min(device.bottom(), image.bottom());
        if (from > to)
            continue;
        const std::size_t bytes = static_cast<std::size_t>(to - from + 1) * sizeof(QRgb);
        int top = last + 1, bottom = -1, left = to + 1, right = -1;
        for (int y = first; y <= last; ++y) {
            const QRgb* now = nowRows.Row(y);
            QRgb* shown = shownPixels + y * stride;
            if (std::memcmp(now + from, shown + from, bytes) == 0) // most rows: at once
                continue;
            const int l = firstChanged(now, shown, from, to), r = lastChanged(now, shown, from, to);
            std::memcpy(shown + l, now + l, static_cast<std::size_t>(r - l + 1) * sizeof(QRgb));
            left = std::min(left, l);
            right = std::max(right, r);
            top = std::min(top, y);
            bottom = y;
        }
        if (bottom >= 0)
            *kept++ = canvas.ToLogical(QRect(QPoint(left, top), QPoint(right, bottom))) & strip;
    }
    strips.erase(kept, strips.end());
}
