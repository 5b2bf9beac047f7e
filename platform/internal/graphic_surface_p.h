// The widget that shows a graphic control's canvas on its parent's window, and passes the mouse
// and the keyboard on to the control.
#pragma once

#include "internal/dirty_tiles_p.h"
#include "internal/drawing_batch_p.h"
#include "internal/shown_pixels_p.h"
#include "internal/x11_direct_p.h"

#include <QPointer>
#include <QWidget>
#include <vector>

class TGraphicControl;
class TGraphicControlPrivate;

class TGraphicSurface : public QWidget, private TBatchedDrawing {
public:
    explicit TGraphicSurface(TGraphicControlPrivate& painting);
    ~TGraphicSurface() override;

    // Notes a drawn rectangle, to be shown at the end of the drawing batch.
    void MarkDrawn(const QRect& drawn);
    TGraphicControl& Control() const;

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
    TGraphicControlPrivate& FPainting;
    TDirtyTiles FDrawn;
    TShownPixels FShown;
    x11direct::TVisiblePart FVisible; // where drawing sent straight to the window may go
    std::vector<QRect> FStrips;       // kept: no allocation on a tick
    QPointer<QObject> FWatched;       // the window whose exposes repaint the control
    // Shows what was drawn since the last time.
    void ShowDrawn() override;
};
