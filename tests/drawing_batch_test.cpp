// When drawing reaches the screen: at the end of the batch that drew it, from an event loop that
// a batch's code started, never with the owner asked to paint inside an open batch, and not at
// all while nobody sees it.
#include "drawing_batch.h"
#include "extctrls.h"
#include "graphic_control_p.h"
#include "seams.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QExposeEvent>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <gtest/gtest.h>
#include <private/qwindow_p.h>
#include <qpa/qwindowsysteminterface.h>

namespace {

// The window still shown but not exposed, as X11 tells of a minimised window and Wayland of one
// the compositor hides; the offscreen platform never says so itself, its windows being exposed
// while they are visible.
void HiddenByTheDesktop(QWindow* window) {
    QWindowPrivate::get(window)->exposed = false;
    QExposeEvent expose{QRegion()};
    QCoreApplication::sendEvent(window, &expose);
}

// Exposed again, told by the platform and handled at once, without running the message loop.
void SeenAgain(QWindow* window) {
    QWindowSystemInterface::handleExposeEvent<QWindowSystemInterface::SynchronousDelivery>(
        window, QRegion(QRect(QPoint(), window->size())));
}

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

// A clock's tick on a window nobody sees (minimised, or hidden by the compositor) draws
// nothing; the moment the window is seen again the tick is made again, out of turn, so the
// first picture shown has the hands at the present moment, not those of before or none at all.
// The real timer ticks, owned by the control it draws on; the desktop hides and shows the window
// as the platform tells of it.
namespace {

// A white picture, and the second hand the timer draws on it: a line in the column of the
// second Now reads.
class SecondHand : public TGraphicControl {
public:
    explicit SecondHand(TComponent* owner) : TGraphicControl(owner), timer(new TTimer(this)) {
        Width(20);
        Height(20);
    }
    TTimer* const timer;
    int painted = 0, ticks = 0;
    void Tick(TObject*) {
        ++ticks;
        const int column = SecondOf(Now());
        Canvas()->Pen.Color = clBlack;
        Canvas()->MoveTo(column, 0);
        Canvas()->LineTo(column, 10);
    }

protected:
    void Paint() override {
        ++painted;
        Canvas()->Brush.Color = clWhite;
        Canvas()->FillRect({0, 0, 20, 20});
    }
};

} // namespace

TEST(DrawingBatch, ATickUnseenDrawsNothingAndIsMadeAgainWhenSeen) {
    FixedClock wall(EncodeDateTime(2002, 3, 5, 10, 8, 12, 999)); // the next tick in 4 ms
    SecondHand hand(nullptr);
    TCanvas& canvas = *hand.Canvas();
    TGraphicSurface& surface = SurfaceOf(hand);
    int& painted = hand.painted;
    int& ticks = hand.ticks;
    surface.resize(20, 20);
    surface.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&surface));
    QWindow* const window = surface.windowHandle();
    surface.repaint();
    ASSERT_EQ(painted, 1);
    hand.timer->OnTimer(Method(&hand, &SecondHand::Tick));

    HiddenByTheDesktop(window);
    ASSERT_FALSE(window->isExposed());
    RunLoopUntil([&] { return ticks >= 2; });
    ASSERT_GE(ticks, 2) << "the timer did not tick";
    EXPECT_EQ(canvas.Pixels(12, 5), clWhite) << "drawn on a window nobody sees";

    // Seen again a few seconds on: no tick is due before the window shows (the expose is handled
    // at once, the message loop not run), so the hand there is the tick made again.
    wall.Set(EncodeDateTime(2002, 3, 5, 10, 8, 15, 500));
    const int ticksUnseen = ticks;
    SeenAgain(window);
    ASSERT_TRUE(window->isExposed());
    EXPECT_EQ(ticks, ticksUnseen + 1) << "the tick not made again once when seen";
    EXPECT_EQ(painted, 2) << "not painted anew when seen";
    EXPECT_EQ(canvas.Pixels(15, 5), clBlack) << "seen again without the hand of the present";
    EXPECT_EQ(canvas.Pixels(12, 5), clWhite);
    EXPECT_FALSE(surface.Stale());
    // What reached the screen (the offscreen platform's is the window's backing store).
    const QImage shown = surface.screen()->grabWindow(surface.winId()).toImage();
    EXPECT_EQ(shown.pixel(15, 5), qRgb(0, 0, 0)) << "the first frame shown has no hand";
    EXPECT_EQ(shown.pixel(12, 5), qRgb(255, 255, 255));

    // Seen, a tick draws at once, and another expose makes no tick again.
    wall.Set(EncodeDateTime(2002, 3, 5, 10, 8, 16, 999));
    RunLoopUntil([&] { return ticks > ticksUnseen + 1; });
    EXPECT_EQ(canvas.Pixels(16, 5), clBlack) << "a tick on a window seen drew nothing";
    const int ticksSeen = ticks;
    SeenAgain(window);
    EXPECT_EQ(ticks, ticksSeen);
    EXPECT_EQ(painted, 2);
}
