// Drawing on a control's canvas reaches the screen in batches: all that a timer tick drew goes
// out once, at the end of the tick, as the strips it touched; drawing done elsewhere goes out
// from the message loop. What goes out, and how, is the drawing's own business: the batch only
// says when.
#pragma once

// Something with drawing to show.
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
    ~TDrawingBatch();
    TDrawingBatch(const TDrawingBatch&) = delete;
    TDrawingBatch& operator=(const TDrawingBatch&) = delete;

    // Drawing to show, once the batch ends (or soon, outside any batch).
    static void Pending(TBatchedDrawing* drawing);
    // Drawing going away, to be shown no more.
    static void Forget(TBatchedDrawing* drawing);
    // Shows now whatever was drawn since the last time.
    static void Flush();
};
