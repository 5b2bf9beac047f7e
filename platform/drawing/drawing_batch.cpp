#include "drawing_batch_p.h"

#include <QTimer>
#include <algorithm>
#include <vector>

namespace {

struct Batches {
    int depth = 0;
    bool flushPosted = false;
    std::vector<TBatchedDrawing*> pending, showing; // kept: no allocation on a tick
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

void TDrawingBatch::Pending(TBatchedDrawing* drawing) {
    Batches& b = batches();
    b.pending.emplace_back(drawing);
    if (b.depth == 0 && !b.flushPosted) {
        b.flushPosted = true;
        QTimer::singleShot(0, [] { Flush(); });
    }
}

void TDrawingBatch::Forget(TBatchedDrawing* drawing) {
    std::erase(batches().pending, drawing);
    std::replace(batches().showing.begin(), batches().showing.end(), drawing,
                 static_cast<TBatchedDrawing*>(nullptr));
}

void TDrawingBatch::Flush() {
    Batches& b = batches();
    b.flushPosted = false;
    b.showing.swap(b.pending); // a drawing shown may draw again, into the pending list
    for (TBatchedDrawing* drawing : b.showing)
        if (drawing)
            drawing->ShowDrawn();
    b.showing.clear();
}
