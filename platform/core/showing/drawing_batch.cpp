/*
 * Drawings queue up as pending, and one flush shows them together. It runs when a batch is
 * destroyed and no batch is left open at the current loop level, or from a call posted to the
 * loop, or at once where nothing can post. All of this shares one static, unlocked state.
 */
#include "drawing_batch.h"

#include <algorithm>
#include <vector>

namespace {

struct Batches {
    TMessageLoop loop;
    std::vector<int> open; // the loop level each open batch began at, innermost last
    bool flushPosted = false;
    std::vector<TBatchedDrawing*> pending, showing; // kept: no allocation on a tick
};

Batches& batches() {
    static Batches state;
    return state;
}

int loopLevel() {
    const TMessageLoop& loop = batches().loop;
    return loop.Level ? loop.Level() : 0;
}

} // namespace

void TDrawingBatch::UseLoop(TMessageLoop loop) {
    batches().loop = loop;
}

TDrawingBatch::TDrawingBatch() {
    batches().open.push_back(loopLevel());
}

TDrawingBatch::~TDrawingBatch() {
    batches().open.pop_back();
    if (!Open())
        Flush();
}

bool TDrawingBatch::Open() {
    const Batches& b = batches();
    // Only the innermost batch counts: one begun at level 1 is not open to code running at level
    // 2.
    return !b.open.empty() && b.open.back() == loopLevel();
}

void TDrawingBatch::Pending(TBatchedDrawing& drawing) {
    Batches& b = batches();
    b.pending.push_back(&drawing);
    if (Open() || b.flushPosted)
        return;
    if (!b.loop.Post) {
        Flush();
        return;
    }
    // Until a flush clears this, further drawings join the list without another post.
    b.flushPosted = true;
    b.loop.Post([] { Flush(); });
}

void TDrawingBatch::Forget(TBatchedDrawing& drawing) {
    Batches& b = batches();
    std::erase(b.pending, &drawing);
    // Nulled rather than erased, since Flush may be walking this list right now.
    std::replace(b.showing.begin(), b.showing.end(), &drawing,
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
