// Drawing on a control's canvas reaches the screen in batches: all that a timer tick drew goes
// out once, at the end of the tick, as the strips it touched; drawing done elsewhere goes out
// from the message loop. What goes out, and how, is the drawing's own business: the batch only
// says when.
//
// A batch is open while the code that opened it runs. An event loop started inside it (a modal
// box opened by a tick's handler) is outside it: what is drawn from there goes out from that
// loop, not when the box closes.
#pragma once

#include <cstddef>

// Something drawn that the batch shows when it ends.
class TBatchedDrawing {
public:
    // Shows what was drawn since the last time.
    virtual void ShowDrawn() = 0;

protected:
    ~TBatchedDrawing() = default;
};

// The toolkit's message loop, as the batches see it: how many loops deep the code now runs, and
// a call posted to the loop, to run once it is back there.
struct TMessageLoop {
    int (*Level)() = nullptr;
    void (*Post)(void (*call)()) = nullptr;
};

class TDrawingBatch {
public:
    TDrawingBatch();
    // Shows what was drawn, unless a batch around it is still open.
    ~TDrawingBatch();
    TDrawingBatch(const TDrawingBatch&) = delete;
    TDrawingBatch& operator=(const TDrawingBatch&) = delete;

    // The toolkit says once how its loop is seen. Without it, drawing outside a batch goes out
    // at once.
    static void UseLoop(TMessageLoop loop);

    // Whether drawing now is inside an open batch.
    static bool Open();
    // Drawing to show, once the batch ends (or soon, outside any open batch).
    static void Pending(TBatchedDrawing& drawing);
    // Drawing going away, to be shown no more.
    static void Forget(TBatchedDrawing& drawing);
    // Shows now whatever was drawn since the last time.
    static void Flush();
};
