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

// Two pixels compared as one 64-bit word.
bool samePair(const QRgb* a, const QRgb* b) {
    std::uint64_t x, y;
    std::memcpy(&x, a, sizeof x);
    std::memcpy(&y, b, sizeof y);
    return x == y;
}

// In [from, to] of two rows known to differ somewhere there: where they first and last differ.
int firstChanged(const QRgb* now, const QRgb* shown, int from, int to) {
    int x = from;
    while (x < to && samePair(now + x, shown + x))
        x += 2;
    return now[x] == shown[x] ? x + 1 : x;
}

int lastChanged(const QRgb* now, const QRgb* shown, int from, int to) {
    int x = to;
    while (x > from && samePair(now + x - 1, shown + x - 1))
        x -= 2;
    return now[x] == shown[x] ? x - 1 : x;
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

void TShownPixels::KeepChanged(const TCanvasPrivate& canvas, std::vector<QRect>& strips) {
    Follow(canvas);
    const Rows nowRows = rowsOf(canvas.image), shownRows = rowsOf(FShown);
    auto kept = strips.begin();
    for (const QRect& strip : strips) {
        const QRect r = canvas.ToDevice(strip) & canvas.image.rect();
        const std::size_t bytes = static_cast<std::size_t>(r.width()) * sizeof(QRgb);
        int top = r.bottom() + 1, bottom = -1, left = r.right() + 1, right = -1;
        for (int y = r.top(); y <= r.bottom(); ++y) {
            const QRgb* now = nowRows.Row(y);
            const QRgb* shown = shownRows.Row(y);
            if (std::memcmp(now + r.left(), shown + r.left(), bytes) == 0) // most rows: at once
                continue;
            // The row's first and last changed pixels, two at a time from either end (its
            // memcmp found one): only the ends of what changed are sought, never the middle.
            left = std::min(left, firstChanged(now, shown, r.left(), r.right()));
            right = std::max(right, lastChanged(now, shown, r.left(), r.right()));
            top = std::min(top, y);
            bottom = y;
        }
        if (bottom < 0)
            continue;
        *kept = canvas.ToLogical(QRect(QPoint(left, top), QPoint(right, bottom))) & strip;
        Painted(canvas, canvas.ToDevice(*kept++));
    }
    strips.erase(kept, strips.end());
}
