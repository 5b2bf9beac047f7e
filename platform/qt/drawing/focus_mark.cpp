/*
 * Draws a dotted frame straight into the canvas's image and takes it off again. Draw saves the
 * pixels under each edge before writing over them, and Erase copies them back to the positions
 * recorded then, so the image must keep its size in between. Both return the edges in logical
 * coordinates.
 */
#include "focus_mark_p.h"

#include "canvas_p.h"

#include <algorithm>
#include <cmath>

namespace {

// The four edges, as thick as a logical pixel, in device pixels.
std::array<QRect, 4> edgesOf(const TCanvasPrivate& canvas) {
    const int w = canvas.image.width();
    const int h = canvas.image.height();
    const int t = std::max(1, static_cast<int>(std::lround(canvas.ratio)));
    // The sides leave out the corners, so in an image at least 2t wide and high no pixel is saved
    // after being dotted. For height 50 and t 2, they start at 2 and are 46 high.
    return {QRect(0, 0, w, t), QRect(0, h - t, w, t), QRect(0, t, t, h - 2 * t),
            QRect(w - t, t, t, h - 2 * t)};
}

std::array<QRect, 4> logical(const TCanvasPrivate& canvas, const std::array<QRect, 4>& edges) {
    std::array<QRect, 4> rects;
    std::transform(edges.begin(), edges.end(), rects.begin(),
                   [&](const QRect& r) { return canvas.ToLogical(r); });
    return rects;
}

} // namespace

std::array<QRect, 4> TFocusMark::Draw(TCanvasPrivate& canvas) {
    if (canvas.image.isNull())
        return {};
    FEdges = edgesOf(canvas);
    // At ratio 2, x + y of 0 and 1 gives black, 2 and 3 white.
    const int dot = std::max(1, static_cast<int>(std::lround(canvas.ratio)));
    for (std::size_t i = 0; i < FEdges.size(); ++i) {
        const QRect& edge = FEdges[i];
        FUnderneath[i] = canvas.image.copy(edge);
        // Black and white dots: seen on any face and any background.
        for (int y = edge.top(); y <= edge.bottom(); ++y)
            for (int x = edge.left(); x <= edge.right(); ++x)
                canvas.image.setPixel(x, y, ((x + y) / dot) % 2 ? 0xffffffff : 0xff000000);
    }
    FShown = true;
    return logical(canvas, FEdges);
}

std::array<QRect, 4> TFocusMark::Erase(TCanvasPrivate& canvas) {
    for (std::size_t i = 0; i < FEdges.size(); ++i)
        for (int y = 0; y < FUnderneath[i].height(); ++y)
            for (int x = 0; x < FUnderneath[i].width(); ++x)
                canvas.image.setPixel(FEdges[i].left() + x, FEdges[i].top() + y,
                                      FUnderneath[i].pixel(x, y));
    FShown = false;
    return logical(canvas, FEdges);
}
