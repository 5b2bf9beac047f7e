// When a batch shows what was drawn, against the toolkit's loop as it tells the batch of it: a
// stand-in loop here, whose level the test sets and whose posted call it runs by hand.
#include "drawing_batch.h"

#include <gtest/gtest.h>

namespace {

int level = 0;
void (*posted)() = nullptr;

struct StandInLoop {
    StandInLoop() {
        TDrawingBatch::UseLoop({[] { return level; }, [](void (*call)()) { posted = call; }});
    }
    ~StandInLoop() {
        TDrawingBatch::UseLoop({});
        level = 0;
        posted = nullptr;
    }
};

// A batch opened and closed inside another.
void innerBatch() {
    const TDrawingBatch inner;
}

struct Counted : TBatchedDrawing {
    int shown = 0;
    void ShowDrawn() override { ++shown; }
};

} // namespace

TEST(DrawingBatchOnItsOwn, ShownWhenTheOutermostBatchEndsOrFromTheLoop) {
    const StandInLoop loop;
    Counted drawing;
    {
        const TDrawingBatch outer;
        TDrawingBatch::Pending(drawing);
        innerBatch();
        EXPECT_EQ(drawing.shown, 0) << "shown while a batch around it was open";
        // A loop inside the batch (a modal box): drawing there goes out from that loop.
        level = 1;
        EXPECT_FALSE(TDrawingBatch::Open());
        Counted inLoop;
        TDrawingBatch::Pending(inLoop);
        ASSERT_NE(posted, nullptr);
        posted();
        EXPECT_EQ(inLoop.shown, 1);
        EXPECT_EQ(drawing.shown, 1) << "what the loop shows is all that is pending";
        level = 0;
        TDrawingBatch::Pending(drawing);
    }
    EXPECT_EQ(drawing.shown, 2);
}

TEST(DrawingBatchOnItsOwn, ForgottenDrawingIsNotShown) {
    const StandInLoop loop;
    Counted kept, gone;
    {
        const TDrawingBatch batch;
        TDrawingBatch::Pending(kept);
        TDrawingBatch::Pending(gone);
        TDrawingBatch::Forget(gone);
    }
    EXPECT_EQ(kept.shown, 1);
    EXPECT_EQ(gone.shown, 0);
}

// With no loop told, drawing outside any batch goes out at once.
TEST(DrawingBatchOnItsOwn, WithoutALoopDrawingGoesOutAtOnce) {
    Counted drawing;
    TDrawingBatch::Pending(drawing);
    EXPECT_EQ(drawing.shown, 1);
}
