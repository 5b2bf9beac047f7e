/*
 * Queues drawings and shows them together when an event loop's outermost batch ends, or soon after
 * when none is open.
 */
#include "drawing_batch_p.h"

#include <QThread>
#include <QTimer>
#include <algorithm>
#include <vector>

namespace {

struct Batches {
    std::vector<int> openedAt; // the event-loop level each open batch began at, innermost last
    bool flushPosted = false;
    std::vector<TBatchedDrawing*> pending, showing; // kept: no allocation on a tick
};

Batches& batches() {
    static Batches state;
    return state;
}

int loopLevel() {
    return QThread::currentThread()->loopLevel();
}

} // namespace

TDrawingBatch::TDrawingBatch() {
    batches().openedAt.push_back(loopLevel());
}

TDrawingBatch::~TDrawingBatch() {
    batches().openedAt.pop_back();
    // An inner batch at the same level leaves the showing to the outer one.
    if (!Open())
        Flush();
}

// A batch begun at level 1 does not count inside a nested loop at level 2: drawing there is
// posted, not held until that loop ends.
bool TDrawingBatch::Open() {
    const Batches& b = batches();
    return !b.openedAt.empty() && b.openedAt.back() == loopLevel();
}

void TDrawingBatch::Pending(TBatchedDrawing& drawing) {
    Batches& b = batches();
    b.pending.push_back(&drawing);
    if (!Open() && !b.flushPosted) {
        b.flushPosted = true;
        QTimer::singleShot(0, [] { Flush(); });
    }
}

void TDrawingBatch::Forget(TBatchedDrawing& drawing) {
    Batches& b = batches();
    std::erase(b.pending, &drawing);
    // Flush may be walking this list, so the entry is nulled: erasing it would invalidate the
    // loop's iterators.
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
