#include "internal/graphic_surface_p.h"

#include "internal/canvas_p.h"
#include "internal/drawing_batch_p.h"

#include <QPaintEvent>
#include <QPainter>

TGraphicSurface::TGraphicSurface(TGraphicControl& control) : FControl(control) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
}

void TGraphicSurface::MarkDrawn(const QRect& drawn) {
    const bool wasEmpty = FDrawn.Empty();
    FDrawn.Mark(drawn, size());
    if (wasEmpty && !FDrawn.Empty())
        TDrawingBatch::Pending(this);
}

void TGraphicSurface::ShowDrawn() {
    const QRegion drawn = FDrawn.Take(size());
    if (isVisible())
        repaint(drawn);
}

void TGraphicSurface::paintEvent(QPaintEvent* event) {
    FControl.Update();
    const QImage& image = TCanvasPrivate::Of(*FControl.Canvas()).image;
    QPainter painter(this);
    for (const QRect& r : event->region())
        painter.drawImage(r, image, r);
}

void TGraphicSurface::mouseDoubleClickEvent(QMouseEvent*) {
    if (FControl.OnDblClick)
        FControl.OnDblClick(&FControl);
}
