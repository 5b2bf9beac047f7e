#include "graphic_surface_p.h"

#include "window_sight_p.h"
#include "window_system_p.h"
#include "x11_put_p.h"

#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QShowEvent>
#include <QTimer>
#include <QTransform>
#include <QWindow>
#include <cmath>

TGraphicSurface::TGraphicSurface(TCanvas& canvas) : FCanvas(TCanvasPrivate::Of(canvas)) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    FCanvas.watcher = this;
    // The frames the control's own Wayland surface asks for tell whether the compositor shows
    // the window.
    FSubsurface.OnFramesWithheld = [this](bool withheld) {
        if (FSight)
            FSight->FramesWithheld(withheld);
    };
}

TGraphicSurface::~TGraphicSurface() {
    FCanvas.watcher = nullptr;
    TDrawingBatch::Forget(*this);
    if (FSight)
        FSight->Sight().Unwatch(*this);
}

void TGraphicSurface::Resize(int width, int height) {
    FCanvas.Resize(width, height, clBtnFace, devicePixelRatioF());
    FStale = true;
}

void TGraphicSurface::Invalidate() {
    FStale = true;
    RepaintSoon();
}

void TGraphicSurface::RepaintSoon() {
    FRepainting = true;
    update();
}

void TGraphicSurface::BeginPaint(TColor background) {
    FStale = false;
    FPainting = true;
    FCanvas.Clear(background);
    FFocusMark.Forget();
}

void TGraphicSurface::EndPaint() {
    if (hasFocus())
        FFocusMark.Draw(FCanvas);
    FPainting = false;
}

// Drawn while painting anew goes out with the repaint that found the picture stale.
void TGraphicSurface::Drawn(const TPixelRect& drawn) {
    if (FPainting)
        return;
    const bool wasEmpty = FDrawn.Empty();
    FDrawn.Mark(drawn, ToPixelSize(size()));
    if (wasEmpty && !FDrawn.Empty())
        TDrawingBatch::Pending(*this);
}

// Nobody sees the window: what would be drawn there is left out, and the picture is stale.
void TGraphicSurface::Unseen() {
    FCanvas.unseen = true;
    FStale = true;
}

void TGraphicSurface::SeenAgain() {
    FCanvas.unseen = false;
    if (!isVisible() || TDrawingBatch::Open())
        return; // painted anew when shown, or by the repaint the loop delivers
    if (OnStale)
        OnStale();
    RepaintSoon();
}

// On X11 what was drawn goes straight to the window, and on Wayland to the control's own
// subsurface, where the control shows: the widgets stacked above it keep their pixels, and those
// it would cover are never taken as its own. Elsewhere, or when that cannot be done, it goes
// through the toolkit's repaint (whose paint event gives the subsurface the whole picture).
void TGraphicSurface::ShowDrawn() {
    FDrawn.Take(ToPixelSize(size()), FStrips);
    if (!isVisible())
        return;
    if (NeedsPainting()) {
        RepaintSoon(); // painted anew from the message loop, what was drawn with it
        return;
    }
    if (FRepainting) {
        // A repaint of the whole surface is on its way (the window shown again, say): what was
        // just drawn goes out with all of it, now and in one frame, never as strips over a
        // window that does not show the rest yet.
        repaint();
        return;
    }
    const TCanvasPrivate& canvas = FCanvas;
    const bool onX11 = x11put::Serves(*this, canvas);
    const QRegion* visible = onX11 || FSubsurface.Shown() ? &FVisible.Of(*this) : nullptr;
    if (onX11 || (visible && FSubsurface.Serves(canvas, *visible))) {
        ClipTo(*visible, FStrips);
        FShown.KeepChanged(canvas, FStrips);
        if (FStrips.empty())
            return;
        if (onX11)
            x11put::Put(*this, canvas, FStrips);
        else if (!FSubsurface.Put(canvas, FStrips))
            RepaintSoon(); // the window's own pixels under it are from before
        return;
    }
    if (canvas.ratio == std::floor(canvas.ratio)) {
        FShown.KeepChanged(canvas, FStrips);
        if (FStrips.empty())
            return;
    } else {
        // At a fractional ratio the toolkit maps a logical rectangle to device pixels rounding
        // its corner and its size each its own way, which can leave out the last device row or
        // column of what was drawn: the tile-aligned strips go out whole, and one logical pixel
        // more on every side covers it. (Only whole ratios go straight to the window.)
        for (TPixelRect& strip : FStrips)
            strip = TPixelRect{strip.X - 1, strip.Y - 1, strip.Width + 2, strip.Height + 2};
    }
    repaint(RegionOf(FStrips) & rect());
}

// Shown on a window, whose exposes and sight are then watched. A window made anew (its flags
// changed) is watched anew.
void TGraphicSurface::showEvent(QShowEvent*) {
    WatchWindow();
}

void TGraphicSurface::WatchWindow() {
    QWindow* window = this->window()->windowHandle();
    if (!window || window == FWatched)
        return;
    if (FWatched)
        FWatched->removeEventFilter(this);
    if (FSight)
        FSight->Sight().Unwatch(*this);
    if (x11::Connection())
        window->installEventFilter(this);
    FWatched = window;
    FSight = &TWindowSight::Of(*window);
    TSight& sight = FSight->Sight();
    sight.Watch(*this);
    FCanvas.unseen = !sight.Seen();
    if (FCanvas.unseen)
        FStale = true;
}

void TGraphicSurface::hideEvent(QHideEvent*) {
    FSubsurface.Hide();
}

void TGraphicSurface::changeEvent(QEvent* event) {
    if (event->type() == QEvent::ApplicationPaletteChange || event->type() == QEvent::PaletteChange)
        Invalidate();
    QWidget::changeEvent(event);
}

bool TGraphicSurface::eventFilter(QObject*, QEvent* event) {
    if (event->type() == QEvent::Expose)
        RepaintSoon();
    return false;
}

bool TGraphicSurface::NeedsPainting() const {
    return FStale || devicePixelRatioF() != FCanvas.ratio;
}

// What is shown is painted first at the surface's pixel ratio, which follows the screen: moved
// to a screen of another ratio, or with the ratio changed, the picture is painted anew at it.
// Never inside an open batch: there the repaint waits for the message loop.
void TGraphicSurface::paintEvent(QPaintEvent* event) {
    if (NeedsPainting() && TDrawingBatch::Open()) {
        RepaintSoon();
        return;
    }
    FRepainting = false;
    if (const qreal ratio = devicePixelRatioF(); ratio != FCanvas.ratio) {
        FCanvas.Resize(FCanvas.width, FCanvas.height, clBtnFace, ratio);
        FStale = true;
    }
    if (FStale && OnStale)
        OnStale();
    const TCanvasPrivate& canvas = FCanvas;
    // Copied pixel for pixel, in device pixels: scaled through the painter at a fractional
    // ratio, a strip's edges would land between pixels and sample its neighbours. Each logical
    // rectangle takes every device pixel it touches; the toolkit clips to what it repaints.
    QPainter painter(this);
    const qreal ratio = canvas.ratio;
    painter.setWorldTransform(QTransform::fromScale(1 / ratio, 1 / ratio));
    const QImage image = ImageOf(canvas.bitmap); // a view of the bitmap, no copy
    const QRect bounds = image.rect();
    for (const QRect& r : event->region()) {
        const QRect device =
            QRect(QPoint(static_cast<int>(std::floor(r.left() * ratio)),
                         static_cast<int>(std::floor(r.top() * ratio))),
                  QPoint(static_cast<int>(std::ceil((r.right() + 1) * ratio)) - 1,
                         static_cast<int>(std::ceil((r.bottom() + 1) * ratio)) - 1)) &
            bounds;
        if (device.isEmpty())
            continue;
        painter.drawImage(device.topLeft(), image, device);
        FShown.Painted(canvas, ToPixelRect(device));
    }
    // Over the window's own pixels, on Wayland, the control's surface shows: it takes all of
    // the picture as the window's is painted, which then commits its placing.
    if (waylandsubsurface::Available())
        FSubsurface.ShowWhole(*this, canvas, FVisible.Of(*this));
}

void TGraphicSurface::mouseDoubleClickEvent(QMouseEvent*) {
    if (OnActivate)
        OnActivate();
}

void TGraphicSurface::keyPressEvent(QKeyEvent* event) {
    const auto modifiers = event->modifiers() & ~Qt::KeypadModifier;
    const bool plain = modifiers == Qt::NoModifier;
    const int key = event->key();
    const bool activates = (plain && (key == Qt::Key_Return || key == Qt::Key_Enter ||
                                      key == Qt::Key_Space || key == Qt::Key_Menu)) ||
                           (modifiers == Qt::ShiftModifier && key == Qt::Key_F10);
    // The Menu key acts on its press; the context-menu event a platform may send after it is
    // left to the window, which does nothing with it.
    if (activates && OnActivate && OnActivate()) {
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TGraphicSurface::focusInEvent(QFocusEvent*) {
    FocusChanged();
}

void TGraphicSurface::focusOutEvent(QFocusEvent*) {
    FocusChanged();
}

void TGraphicSurface::FocusChanged() {
    const bool focused = hasFocus();
    if (FStale || focused == FFocusMark.Shown())
        return; // the next repaint draws it, or it is as it should be
    for (const TPixelRect& edge : focused ? FFocusMark.Draw(FCanvas) : FFocusMark.Erase(FCanvas))
        if (!edge.Empty())
            Drawn(edge);
}
