// Drawing on a control's canvas reaches the screen in batches: all that a timer tick drew goes
// out once, at the end of the tick, as the strips it touched; drawing done elsewhere goes out
// from the message loop. What goes out, and how, is the drawing's own business: the batch only
// says when, through the function each drawing leaves with it.
#pragma once

class TDrawingBatch {
public:
    // Shows what `drawing` drew since the last time.
    using ShowDrawn = void (*)(void* drawing);

    TDrawingBatch();
    ~TDrawingBatch();
    TDrawingBatch(const TDrawingBatch&) = delete;
    TDrawingBatch& operator=(const TDrawingBatch&) = delete;

    // Drawing to show, once the batch ends (or soon, outside any batch).
    static void Pending(void* drawing, ShowDrawn show);
    // Drawing going away, to be shown no more.
    static void Forget(void* drawing);
    // Shows now whatever was drawn since the last time.
    static void Flush();
};
