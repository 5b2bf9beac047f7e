/*
 * Queues drawings that have something to show and calls ShowDrawn on them when the last batch open
 * at the current loop level ends, or from a zero timer when none is open there. The open batches
 * form a stack, each tagged with its loop level, and all functions share one static state without
 * a lock, so they must stay on one thread. Callbacks for drawing that was left out wait in a
 * separate list until SeenAgain runs them.
 */
#include "drawing_batch_p.h"

#include <QThread>
#include <QTimer>
#include <algorithm>
#include <utility>
#include <vector>

namespace {

struct OpenBatch {
    int level; // the event loop's it began at
    bool leftOut;
};

struct Again {
    const void* who;
    std::function<void()> run;
};

struct Batches {
    std::vector<OpenBatch> open; // innermost last
    bool flushPosted = false;
    std::vector<TBatchedDrawing*> pending, showing; // kept: no allocation on a tick
    std::vector<Again> again, running;              // the same
};

Batches& batches() {
    static Batches state;
    return state;
}

int loopLevel() {
    return QThread::currentThread()->loopLevel();
}

} // namespace

// The size is read before the push, so it is this batch's own index: 0 for the outermost, 1 for
// the next.
TDrawingBatch::TDrawingBatch() : FDepth(batches().open.size()) {
    batches().open.push_back({loopLevel(), false});
}

// Batches must end in reverse order of opening, since the last entry is taken to be this one's.
TDrawingBatch::~TDrawingBatch() {
    std::vector<OpenBatch>& open = batches().open;
    const bool leftOut = open.back().leftOut;
    open.pop_back();
    if (leftOut && !open.empty())
        open.back().leftOut = true;
    // With an outer batch at level 1 and this one at level 2, Open is false here, so Flush runs
    // without waiting for the outer one.
    if (!Open())
        Flush();
}

bool TDrawingBatch::Open() {
    const Batches& b = batches();
    return !b.open.empty() && b.open.back().level == loopLevel();
}

void TDrawingBatch::Pending(TBatchedDrawing& drawing) {
    Batches& b = batches();
    b.pending.push_back(&drawing);
    // One timer serves everything queued before it fires; inside an open batch the destructor
    // flushes instead.
    if (!Open() && !b.flushPosted) {
        b.flushPosted = true;
        QTimer::singleShot(0, [] { Flush(); });
    }
}

void TDrawingBatch::Forget(TBatchedDrawing& drawing) {
    Batches& b = batches();
    std::erase(b.pending, &drawing);
    // Flush may be walking this list, so the entry is nulled rather than erased, which would upset
    // its iteration.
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

// Told for every figure left out: the loop's level is asked only the first time.
void TDrawingBatch::LeftOut() {
    std::vector<OpenBatch>& open = batches().open;
    if (!open.empty() && !open.back().leftOut && open.back().level == loopLevel())
        open.back().leftOut = true;
}

bool TDrawingBatch::LeftDrawingOut() const {
    return batches().open[FDepth].leftOut;
}

void TDrawingBatch::AgainWhenSeen(const void* who, std::function<void()> again) {
    std::vector<Again>& waiting = batches().again;
    const auto it = std::find_if(waiting.begin(), waiting.end(),
                                 [who](const Again& a) { return a.who == who; });
    if (it != waiting.end())
        it->run = std::move(again);
    else
        waiting.push_back({who, std::move(again)});
}

void TDrawingBatch::ForgetAgain(const void* who) {
    Batches& b = batches();
    std::erase_if(b.again, [who](const Again& a) { return a.who == who; });
    for (Again& a : b.running)
        if (a.who == who)
            a.run = nullptr;
}

void TDrawingBatch::SeenAgain() {
    Batches& b = batches();
    if (!b.running.empty())
        return; // already running: what runs now asks again, if it must, for another time
    b.running.swap(b.again);
    // Each callback is moved out before it runs, so a ForgetAgain made from inside it clears only
    // the emptied entry, not the function being executed.
    for (std::size_t i = 0; i < b.running.size(); ++i)
        if (const std::function<void()> run = std::exchange(b.running[i].run, nullptr))
            run();
    b.running.clear();
}
