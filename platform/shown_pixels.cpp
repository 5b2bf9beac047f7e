/*
 * Remembers the pixels last passed on for the screen and narrows a list of strips to what differs
 * from the canvas. KeepChanged compares canvas and FShown row by row, and Painted copies the
 * canvas into FShown. Both call Follow first, so the two images have the same size and format
 * before any row is addressed.
 */
#include "internal/shown_pixels_p.h"

#include "internal/canvas_p.h"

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

void TShownPixels::Painted(const TCanvasPrivate& canvas, const QRect& logical) {
    Follow(canvas);
    const QRect r = canvas.ToDevice(logical) & canvas.image.rect();
    for (int y = r.top(); y <= r.bottom(); ++y)
        std::memcpy(reinterpret_cast<QRgb*>(FShown.scanLine(y)) + r.left(),
                    reinterpret_cast<const QRgb*>(canvas.image.constScanLine(y)) + r.left(),
                    static_cast<std::size_t>(r.width()) * sizeof(QRgb));
}

void TShownPixels::KeepChanged(const TCanvasPrivate& canvas, std::vector<QRect>& strips) {
    Follow(canvas);
    // The list is compacted in place: kept advances at most once per strip read, so no unread
    // strip is overwritten.
    auto kept = strips.begin();
    for (const QRect& strip : strips) {
        const QRect r = canvas.ToDevice(strip) & canvas.image.rect();
        QRect changed;
        for (int y = r.top(); y <= r.bottom(); ++y) {
            const QRgb* now = reinterpret_cast<const QRgb*>(canvas.image.constScanLine(y));
            const QRgb* shown = reinterpret_cast<const QRgb*>(FShown.constScanLine(y));
            const QRgb* first =
                std::mismatch(now + r.left(), now + r.right() + 1, shown + r.left()).first;
            if (first == now + r.right() + 1)
                continue;
            const int left = static_cast<int>(first - now);
            int right = r.right();
            // Needs no lower bound: the pixel at left is known to differ, so the scan stops there
            // at the latest.
            while (now[right] == shown[right])
                --right;
            changed |= QRect(left, y, right - left + 1, 1);
        }
        if (changed.isEmpty())
            continue;
        // Recorded before the next strip is compared, so a later strip overlapping this one finds
        // these pixels already shown.
        Painted(canvas, strip); // what goes out is the canvas's, unchanged pixels included
        *kept++ = canvas.ToLogical(changed) & strip;
    }
    strips.erase(kept, strips.end());
}
