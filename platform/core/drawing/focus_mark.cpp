/*
 * Draws a dotted frame straight onto the canvas's bitmap and takes it off again without repainting
 * the control. Draw saves the pixels beneath each edge and Erase puts them back, so the two must
 * alternate: a second Draw would save the dots themselves. Both return the edges in logical
 * pixels, ready for a repaint.
 */
#include "focus_mark_p.h"

#include "canvas_p.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace {

// The four edges, as thick as a logical pixel, in device pixels.
std::array<TPixelRect, 4> edgesOf(const TCanvasPrivate& canvas) {
    const int w = canvas.bitmap.Width();
    const int h = canvas.bitmap.Height();
    // At least one device pixel: a ratio of 1.25 gives 1, and 1.5 gives 2.
    const int t = std::max(1, static_cast<int>(std::lround(canvas.ratio)));
    // The side strips start below the top one and stop above the bottom one, so that a corner is
    // not saved again after its dots are drawn.
    return {TPixelRect{0, 0, w, t}, TPixelRect{0, h - t, w, t}, TPixelRect{0, t, t, h - 2 * t},
            TPixelRect{w - t, t, t, h - 2 * t}};
}

std::array<TPixelRect, 4> logical(const TCanvasPrivate& canvas,
                                  const std::array<TPixelRect, 4>& edges) {
    std::array<TPixelRect, 4> rects;
    std::transform(edges.begin(), edges.end(), rects.begin(),
                   [&](const TPixelRect& r) { return canvas.ToLogical(r); });
    return rects;
}

} // namespace

std::array<TPixelRect, 4> TFocusMark::Draw(TCanvasPrivate& canvas) {
    TBitmap& bitmap = canvas.bitmap;
    if (bitmap.Empty())
        return {};
    FEdges = edgesOf(canvas);
    const int dot = std::max(1, static_cast<int>(std::lround(canvas.ratio)));
    for (std::size_t i = 0; i < FEdges.size(); ++i) {
        const TPixelRect edge = FEdges[i] & bitmap.Rect();
        // Saved before the dots go on, and unclipped, so that its pixel (0, 0) matches the edge's
        // own corner in Erase.
        FUnderneath[i] = bitmap.Copy(FEdges[i]);
        // Black and white dots: seen on any face and any background.
        for (int y = edge.Y; y < edge.Bottom(); ++y)
            for (int x = edge.X; x < edge.Right(); ++x)
                bitmap.Set(x, y, ((x + y) / dot) % 2 ? 0xFFFFFFFF : 0xFF000000);
    }
    FShown = true;
    return logical(canvas, FEdges);
}

std::array<TPixelRect, 4> TFocusMark::Erase(TCanvasPrivate& canvas) {
    TBitmap& bitmap = canvas.bitmap;
    for (std::size_t i = 0; i < FEdges.size(); ++i) {
        const TBitmap& underneath = FUnderneath[i];
        // The edges are those of the last Draw; the bounds test skips saved pixels that fall
        // outside the present bitmap.
        for (int y = 0; y < underneath.Height(); ++y)
            for (int x = 0; x < underneath.Width(); ++x)
                if (bitmap.Contains(FEdges[i].X + x, FEdges[i].Y + y))
                    bitmap.Set(FEdges[i].X + x, FEdges[i].Y + y, underneath.At(x, y));
    }
    FShown = false;
    return logical(canvas, FEdges);
}
