#include "internal/graphic_surface_p.h"

#include "internal/canvas_p.h"
#include "internal/drawing_batch_p.h"
#include "internal/x11_direct_p.h"

#include <QPaintEvent>
#include <QPainter>
#include <QTransform>
#include <QWindow>
#include <cmath>

TGraphicSurface::TGraphicSurface(TGraphicControl& control) : FControl(control) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
}

TGraphicSurface::~TGraphicSurface() {
    TDrawingBatch::Forget(this);
}

void TGraphicSurface::MarkDrawn(const QRect& drawn) {
    const bool wasEmpty = FDrawn.Empty();
    FDrawn.Mark(drawn, size());
    if (wasEmpty && !FDrawn.Empty())
        TDrawingBatch::Pending(this);
}

// On X11 what was drawn goes straight to the window; elsewhere, or when that cannot be done,
// through the toolkit's repaint.
void TGraphicSurface::ShowDrawn() {
    FDrawn.Take(size(), FStrips);
    if (!isVisible())
        return;
    if (x11direct::Available()) {
        QObject* window = this->window()->windowHandle();
        if (window && window != FWatched) {
            if (FWatched)
                FWatched->removeEventFilter(this);
            window->installEventFilter(this);
            FWatched = window;
        }
        if (x11direct::Put(*this, TCanvasPrivate::Of(*FControl.Canvas()), FStrips))
            return;
    }
    // At a fractional ratio the toolkit maps a logical rectangle to device pixels rounding its
    // corner and its size each its own way, which can leave out the last device row or column
    // of what was drawn: one logical pixel more on every side covers it.
    const qreal ratio = TCanvasPrivate::Of(*FControl.Canvas()).ratio;
    if (ratio != std::floor(ratio))
        for (QRect& strip : FStrips)
            strip.adjust(-1, -1, 1, 1);
    repaint(TDirtyTiles::Region(FStrips) & rect());
}

bool TGraphicSurface::eventFilter(QObject*, QEvent* event) {
    if (event->type() == QEvent::Expose)
        update();
    return false;
}

// The canvas is kept at the pixel ratio of the screen the window is on: moved to a screen of
// another ratio, or with the ratio changed, the control is painted anew at the new one.
void TGraphicSurface::paintEvent(QPaintEvent* event) {
    const TCanvasPrivate& canvas = TCanvasPrivate::Of(*FControl.Canvas());
    if (devicePixelRatioF() != canvas.ratio)
        FControl.ResizeCanvas();
    FControl.Update();
    // Copied pixel for pixel, in device pixels: scaled through the painter at a fractional
    // ratio, a strip's edges would land between pixels and sample its neighbours. Each logical
    // rectangle takes every device pixel it touches; the toolkit clips to what it repaints.
    QPainter painter(this);
    const qreal ratio = canvas.ratio;
    painter.setWorldTransform(QTransform::fromScale(1 / ratio, 1 / ratio));
    for (const QRect& r : event->region()) {
        const QRect device =
            QRect(QPoint(static_cast<int>(std::floor(r.left() * ratio)),
                         static_cast<int>(std::floor(r.top() * ratio))),
                  QPoint(static_cast<int>(std::ceil((r.right() + 1) * ratio)) - 1,
                         static_cast<int>(std::ceil((r.bottom() + 1) * ratio)) - 1)) &
            canvas.image.rect();
        if (!device.isEmpty())
            painter.drawImage(device.topLeft(), canvas.image, device);
    }
}

void TGraphicSurface::mouseDoubleClickEvent(QMouseEvent*) {
    if (FControl.OnDblClick)
        FControl.OnDblClick(&FControl);
}
