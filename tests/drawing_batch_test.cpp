// When drawing reaches the screen: at the end of the batch that drew it, from an event loop that
// a batch's code started, never with the owner asked to paint inside an open batch, and not at
// all while nobody sees it.
#include "drawing_batch_p.h"
#include "graphic_surface_p.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QExposeEvent>
#include <QTest>
#include <QTimer>
#include <QWindow>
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

// Drawing on a window not exposed (minimised, or hidden by the compositor; here, shown and
// not exposed yet) is left out, and the code that drew runs again, once, the moment the window
// is exposed: into the picture painted anew, before the window shows anything.
TEST(DrawingBatch, NothingDrawnUnseenAndDrawnAgainWhenSeen) {
    TCanvas canvas(20, 20);
    TGraphicSurface surface(canvas);
    int painted = 0;
    surface.OnStale = [&] {
        ++painted;
        surface.BeginPaint(clWhite);
        surface.EndPaint();
    };
    surface.resize(20, 20);
    surface.Resize(20, 20);
    int calls = 0;
    const auto draw = [&] {
        ++calls;
        canvas.Pen.Color = clBlack;
        canvas.MoveTo(calls, 0);
        canvas.LineTo(calls, 10);
    };
    // A tick's way: a batch, and the call asked again if its drawing was left out.
    const auto tick = [&] {
        const TDrawingBatch batch;
        draw();
        if (batch.LeftDrawingOut())
            TDrawingBatch::AgainWhenSeen(&calls, draw);
    };
    surface.show(); // the platform tells of the expose later, from the message loop
    ASSERT_FALSE(surface.windowHandle()->isExposed());
    tick();
    tick();
    EXPECT_NE(canvas.Pixels(1, 5), clBlack) << "drawn on a window not exposed";
    EXPECT_NE(canvas.Pixels(2, 5), clBlack) << "drawn on a window not exposed";
    EXPECT_TRUE(surface.Stale());

    ASSERT_TRUE(QTest::qWaitForWindowExposed(&surface));
    EXPECT_EQ(painted, 1) << "not painted anew when exposed";
    EXPECT_EQ(calls, 3) << "the last call not made again once, or made more than once";
    EXPECT_EQ(canvas.Pixels(2, 5), clWhite);
    EXPECT_EQ(canvas.Pixels(3, 5), clBlack) << "the call made again drew nothing";

    // Seen, drawing is done at once, and another expose runs nothing again.
    tick();
    EXPECT_EQ(canvas.Pixels(4, 5), clBlack);
    QExposeEvent expose(QRegion(0, 0, 20, 20));
    QCoreApplication::sendEvent(surface.windowHandle(), &expose);
    EXPECT_EQ(calls, 4);
    EXPECT_EQ(painted, 1);
}
