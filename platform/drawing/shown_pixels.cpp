#include "shown_pixels_p.h"

#include "canvas_p.h"

#include <algorithm>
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
            int x = r.left();
            while (now[x] == shown[x])
                ++x;
            left = std::min(left, x);
            x = r.right();
            while (now[x] == shown[x])
                --x;
            right = std::max(right, x);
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
