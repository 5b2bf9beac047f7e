#include "drawing_batch_p.h"

#include <QTimer>
#include <algorithm>
#include <vector>

namespace {

struct Drawing {
    void* drawing;
    TDrawingBatch::ShowDrawn show;
};

struct Batches {
    int depth = 0;
    bool flushPosted = false;
    std::vector<Drawing> pending, showing; // kept: no allocation on a tick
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

void TDrawingBatch::Pending(void* drawing, ShowDrawn show) {
    Batches& b = batches();
    b.pending.push_back({drawing, show});
    if (b.depth == 0 && !b.flushPosted) {
        b.flushPosted = true;
        QTimer::singleShot(0, [] { Flush(); });
    }
}

void TDrawingBatch::Forget(void* drawing) {
    Batches& b = batches();
    std::erase_if(b.pending, [&](const Drawing& d) { return d.drawing == drawing; });
    for (Drawing& d : b.showing)
        if (d.drawing == drawing)
            d.drawing = nullptr;
}

void TDrawingBatch::Flush() {
    Batches& b = batches();
    b.flushPosted = false;
    b.showing.swap(b.pending); // a drawing shown may draw again, into the pending list
    for (const Drawing& d : b.showing)
        if (d.drawing)
            d.show(d.drawing);
    b.showing.clear();
}
