#include "graphic_surface_p.h"

#include "canvas_p.h"
#include "x11_direct_p.h"

#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QShowEvent>
#include <QTransform>
#include <QWindow>
#include <cmath>

TGraphicSurface::TGraphicSurface(TSurfacePainter& painter) : FPainter(painter) {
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

// On X11 what was drawn goes straight to the window, where the control shows: the widgets
// stacked above it keep their pixels, and those it would cover are never taken as its own.
// Elsewhere, or when that cannot be done, it goes through the toolkit's repaint.
void TGraphicSurface::ShowDrawn() {
    FDrawn.Take(size(), FStrips);
    if (!isVisible())
        return;
    const TCanvasPrivate& canvas = FPainter.Shown();
    if (x11direct::Serves(*this, canvas)) {
        x11direct::ClipTo(FVisible.Of(*this), FStrips);
        FShown.KeepChanged(canvas, FStrips);
        if (!FStrips.empty())
            x11direct::Put(*this, canvas, FStrips);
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
        for (QRect& strip : FStrips)
            strip.adjust(-1, -1, 1, 1);
    }
    repaint(TDirtyTiles::Region(FStrips) & rect());
}

// Shown on a window, whose exposes are then watched: only on X11 does drawing bypass the
// toolkit's backing store. A window made anew (its flags changed) is watched anew.
void TGraphicSurface::showEvent(QShowEvent*) {
    if (!x11direct::Available())
        return;
    QObject* window = this->window()->windowHandle();
    if (window && window != FWatched) {
        if (FWatched)
            FWatched->removeEventFilter(this);
        window->installEventFilter(this);
        FWatched = window;
    }
}

bool TGraphicSurface::eventFilter(QObject*, QEvent* event) {
    if (event->type() == QEvent::Expose)
        update();
    return false;
}

// What is shown is painted first at the surface's pixel ratio, which follows the screen.
void TGraphicSurface::paintEvent(QPaintEvent* event) {
    FPainter.PaintAt(devicePixelRatioF());
    const TCanvasPrivate& canvas = FPainter.Shown();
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
        if (device.isEmpty())
            continue;
        painter.drawImage(device.topLeft(), canvas.image, device);
        FShown.Painted(canvas, device);
    }
}

void TGraphicSurface::mouseDoubleClickEvent(QMouseEvent*) {
    if (FPainter.Activatable())
        FPainter.Activate();
}

void TGraphicSurface::keyPressEvent(QKeyEvent* event) {
    const auto modifiers = event->modifiers() & ~Qt::KeypadModifier;
    const bool plain = modifiers == Qt::NoModifier;
    const int key = event->key();
    const bool activates = (plain && (key == Qt::Key_Return || key == Qt::Key_Enter ||
                                      key == Qt::Key_Space || key == Qt::Key_Menu)) ||
                           (modifiers == Qt::ShiftModifier && key == Qt::Key_F10);
    if (!activates || !FPainter.Activatable()) {
        QWidget::keyPressEvent(event);
        return;
    }
    // The Menu key acts on its press; the context-menu event a platform may send after it is
    // left to the window, which does nothing with it.
    event->accept();
    FPainter.Activate();
}

void TGraphicSurface::focusInEvent(QFocusEvent*) {
    FPainter.FocusChanged();
}

void TGraphicSurface::focusOutEvent(QFocusEvent*) {
    FPainter.FocusChanged();
}
