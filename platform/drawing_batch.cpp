#include "internal/drawing_batch_p.h"

#include "internal/graphic_surface_p.h"

#include <QPointer>
#include <QTimer>
#include <utility>
#include <vector>

namespace {

struct Batches {
    int depth = 0;
    bool flushPosted = false;
    std::vector<QPointer<TGraphicSurface>> pending;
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

void TDrawingBatch::Flush() {
    batches().flushPosted = false;
    for (const QPointer<TGraphicSurface>& surface : std::exchange(batches().pending, {}))
        if (surface)
            surface->ShowDrawn();
}
