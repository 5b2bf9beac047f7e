/*
 * Gathers surfaces with drawing to show and shows them together. A batch's end does it at once;
 * outside a batch, one zero-delay timer does it from the event loop. The lists hold bare pointers,
 * so a surface must be forgotten before it dies.
 */
#include "internal/drawing_batch_p.h"

#include "internal/graphic_surface_p.h"

#include <QTimer>
#include <algorithm>
#include <vector>

namespace {

struct Batches {
    int depth = 0;
    bool flushPosted = false;
    std::vector<TGraphicSurface*> pending, showing; // kept: no allocation on a tick
};

Batches& batches() {
    static Batches state;
    return state;
}

} // namespace

TDrawingBatch::TDrawingBatch() {
    ++batches().depth;
}

TDrawingBatch::~TDrawingBatch() {
    --batches().depth;
    Flush();
}

void TDrawingBatch::Pending(TGraphicSurface* surface) {
    Batches& b = batches();
    b.pending.emplace_back(surface);
    if (b.depth == 0 && !b.flushPosted) {
        b.flushPosted = true;
        QTimer::singleShot(0, [] { Flush(); });
    }
}

void TDrawingBatch::Forget(TGraphicSurface* surface) {
    std::erase(batches().pending, surface);
    // Nulled, not erased: Flush may be iterating this list.
    std::replace(batches().showing.begin(), batches().showing.end(), surface,
                 static_cast<TGraphicSurface*>(nullptr));
}

void TDrawingBatch::Flush() {
    Batches& b = batches();
    // Cleared first, so that drawing during the loop can post another flush.
    b.flushPosted = false;
    b.showing.swap(b.pending); // a surface shown may draw again, into the pending list
    for (TGraphicSurface* surface : b.showing)
        if (surface)
            surface->ShowDrawn();
    b.showing.clear();
}
