// When drawing reaches the screen: at the end of the batch that drew it, from an event loop that
// a batch's code started, and never with the owner asked to paint inside an open batch.
#include "drawing_batch_p.h"
#include "graphic_surface_p.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

struct Counted : TBatchedDrawing {
    int shown = 0;
    void ShowDrawn() override { ++shown; }
};

} // namespace

TEST(DrawingBatch, ShownWhenTheOutermostBatchEnds) {
    Counted drawing;
    {
        const TDrawingBatch outer;
        EXPECT_TRUE(TDrawingBatch::Open());
        TDrawingBatch::Pending(drawing);
        {
            const TDrawingBatch inner;
            EXPECT_TRUE(TDrawingBatch::Open());
        }
        EXPECT_EQ(drawing.shown, 0) << "shown while a batch around it was open";
    }
    EXPECT_EQ(drawing.shown, 1);
    EXPECT_FALSE(TDrawingBatch::Open());
}

// A tick's handler that opens a modal box runs the box's loop inside its batch: what is drawn
// from that loop (the focus mark as the box takes the focus) goes out from it, not when the box
// closes, and the batch still ends as it began.
TEST(DrawingBatch, DrawingFromALoopInsideABatchGoesOutFromThatLoop) {
    Counted fromLoop, fromBatch;
    int shownInLoop = -1;
    {
        const TDrawingBatch batch;
        TDrawingBatch::Pending(fromBatch);
        QEventLoop loop;
        QTimer::singleShot(0, &loop, [&] {
            EXPECT_FALSE(TDrawingBatch::Open());
            TDrawingBatch::Pending(fromLoop);
            QTimer::singleShot(0, &loop, [&] {
                shownInLoop = fromLoop.shown;
                loop.quit();
            });
        });
        loop.exec();
        EXPECT_TRUE(TDrawingBatch::Open());
    }
    EXPECT_EQ(shownInLoop, 1);
    EXPECT_EQ(fromBatch.shown, 1);
}

// The surface asks its owner to paint a stale picture only from the message loop: a repaint
// inside an open batch, or a batch ending on a stale picture, leaves it to the loop.
TEST(DrawingBatch, NoPaintingAskedInsideAnOpenBatch) {
    TCanvas canvas(20, 20);
    TGraphicSurface surface(canvas);
    int asked = 0, askedInBatch = 0;
    surface.OnStale = [&] {
        ++asked;
        askedInBatch += TDrawingBatch::Open() ? 1 : 0;
        surface.BeginPaint(clWhite);
        surface.EndPaint();
    };
    surface.resize(20, 20);
    surface.Resize(20, 20);
    surface.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&surface));
    surface.repaint();
    ASSERT_EQ(asked, 1);
    {
        const TDrawingBatch batch;
        canvas.MoveTo(0, 0);
        canvas.LineTo(10, 10);
        surface.Invalidate();
        surface.repaint();
    }
    EXPECT_EQ(askedInBatch, 0);
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(asked, 2) << "the stale picture was not painted from the loop";
    EXPECT_EQ(askedInBatch, 0);
}
