// Drawing on a control's canvas reaches the screen in batches: all that a timer tick drew goes
// out once, at the end of the tick, as the strips it touched; drawing done elsewhere goes out
// from the message loop. What goes out, and how, is the drawing's own business: the batch only
// says when.
//
// A batch is open while the code that opened it runs. An event loop started inside it (a modal
// box opened by a tick's handler) is outside it: what is drawn from there goes out from that
// loop, not when the box closes.
//
// Drawing nobody would see (its window minimised or hidden by the desktop) is left out. The
// code whose batch left some out may ask to run again the moment it is seen, so that what it
// draws is there from the first frame shown.
#pragma once

#include <functional>

// Something drawn that the batch shows when it ends.
class TBatchedDrawing {
public:
    // Shows what was drawn since the last time.
    virtual void ShowDrawn() = 0;

protected:
    ~TBatchedDrawing() = default;
};

class TDrawingBatch {
public:
    TDrawingBatch();
    // Shows what was drawn, unless a batch around it is still open.
    ~TDrawingBatch();
    TDrawingBatch(const TDrawingBatch&) = delete;
    TDrawingBatch& operator=(const TDrawingBatch&) = delete;

    // Whether drawing now is inside an open batch.
    static bool Open();
    // Drawing to show, once the batch ends (or soon, outside any open batch).
    static void Pending(TBatchedDrawing& drawing);
    // Drawing going away, to be shown no more.
    static void Forget(TBatchedDrawing& drawing);
    // Shows now whatever was drawn since the last time.
    static void Flush();

    // Drawing left out because nobody would see it, told to the batch open around it.
    static void LeftOut();
    // Whether drawing was left out in this batch, or in one inside it.
    bool LeftDrawingOut() const;
    // `again` runs once, when drawing left out is seen (SeenAgain); the last one asked for each
    // `who`, which withdraws it with ForgetAgain before going away.
    static void AgainWhenSeen(const void* who, std::function<void()> again);
    static void ForgetAgain(const void* who);
    // Drawing left out can be seen now: what asked to run again runs.
    static void SeenAgain();

private:
    std::size_t FDepth; // this batch's place among those open
};
