// The widget that shows a canvas on its parent's window, and passes the mouse and the keyboard on
// to what paints it.
#pragma once

#include "dirty_tiles_p.h"
#include "drawing_batch_p.h"
#include "shown_pixels_p.h"
#include "x11_direct_p.h"

#include <QPointer>
#include <QWidget>
#include <string>
#include <vector>

class TCanvasPrivate;

// What a surface shows and whom it tells: a graphic control, to the rest of the layer.
class TSurfacePainter {
public:
    // The canvas shown, at the pixel ratio last asked for.
    virtual const TCanvasPrivate& Shown() const = 0;
    // Makes the canvas up to date at the surface's pixel ratio before it is shown.
    virtual void PaintAt(qreal ratio) = 0;
    // The double click, and the keyboard's: whether anything answers it, and answering it.
    virtual bool Activatable() const = 0;
    virtual void Activate() = 0;
    virtual void FocusChanged() = 0;
    // The background it is cleared to has changed: it is painted anew at the next repaint.
    virtual void BackgroundChanged() = 0;
    // What assistive technology reads as the surface's description.
    virtual std::string Description() const = 0;

protected:
    ~TSurfacePainter() = default;
};

class TGraphicSurface : public QWidget, private TBatchedDrawing {
public:
    explicit TGraphicSurface(TSurfacePainter& painter);
    ~TGraphicSurface() override;

    // Notes a drawn rectangle, to be shown at the end of the drawing batch.
    void MarkDrawn(const QRect& drawn);
    TSurfacePainter& Painter() const { return FPainter; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    // The keyboard's double-click, and the focus mark.
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    // Watches the window's exposes: they are served from the toolkit's backing store, which
    // drawing sent straight to the window does not reach, so the control is repainted first.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TSurfacePainter& FPainter;
    TDirtyTiles FDrawn;
    TShownPixels FShown;
    x11direct::TVisiblePart FVisible; // where drawing sent straight to the window may go
    std::vector<QRect> FStrips;       // kept: no allocation on a tick
    QPointer<QObject> FWatched;       // the window whose exposes repaint the control
    // Shows what was drawn since the last time.
    void ShowDrawn() override;
};
