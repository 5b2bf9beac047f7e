// The widget that shows a graphic control's canvas on its parent's window: what is drawn on the
// canvas goes to the surface, and from it to the screen, never back. What it asks of its owner
// (to paint the picture anew, to answer the double click) it asks from the message loop, never
// inside an open drawing batch: a stale picture is painted from a repaint the loop delivers.
#pragma once

#include "bitmap_image.h"
#include "canvas_p.h"
#include "colors.h"
#include "dirty_tiles_p.h"
#include "drawing_batch.h"
#include "focus_mark_p.h"
#include "shown_pixels_p.h"
#include "sight.h"
#include "visible_part_p.h"
#include "wayland_subsurface_p.h"

#include <QPointer>
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

class TWindowSight;

class TGraphicSurface : public QWidget,
                        private TCanvasWatcher,
                        private TBatchedDrawing,
                        private TSightWatcher {
public:
    // Shows `canvas`, which from then on tells the surface what is drawn on it.
    explicit TGraphicSurface(TCanvas& canvas);
    ~TGraphicSurface() override;

    // The picture is stale (first shown, invalidated, resized, or at another pixel ratio) and is
    // about to be shown: paint it anew, between BeginPaint and EndPaint.
    std::function<void()> OnStale;
    // The double click, or the keyboard's: whether anything answered it.
    std::function<bool()> OnActivate;

    // The canvas made this logical size at the surface's pixel ratio, and stale.
    void Resize(int width, int height);
    // The picture stale, to be painted anew at the next repaint.
    void Invalidate();
    bool Stale() const { return FStale; }
    // Painting anew: the canvas cleared to `background`; what is drawn until EndPaint goes out
    // with the repaint that found the picture stale. EndPaint puts the focus mark back on.
    void BeginPaint(TColor background);
    void EndPaint();

    // What assistive technology reads as the surface's description.
    const std::string& Description() const { return FDescription; }
    void Describe(const std::string& text) { FDescription = text; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    // Hidden: its own Wayland surface, if any, shows nothing more.
    void hideEvent(QHideEvent* event) override;
    // The system's colours changed (a light or dark style chosen): painted anew in them.
    void changeEvent(QEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    // The keyboard's double-click, and the focus mark.
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    // On X11, watches the window's exposes: they are served from the toolkit's backing store,
    // which drawing sent straight to the window does not reach, so the control is repainted
    // first.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TCanvasPrivate& FCanvas;
    bool FStale = true;
    bool FPainting = false;   // between BeginPaint and EndPaint
    bool FRepainting = false; // a repaint asked for and not yet delivered
    TFocusMark FFocusMark;
    TDirtyTiles FDrawn;
    TShownPixels FShown;
    TVisiblePart FVisible;                      // where drawing sent past the repaint may go
    std::vector<TPixelRect> FStrips;            // kept: no allocation on a tick
    waylandsubsurface::TSubsurface FSubsurface; // on Wayland, where the control shows
    QPointer<QObject> FWatched;                 // the window shown on, whose exposes are watched
    QPointer<TWindowSight> FSight;              // and whose sight
    std::string FDescription;

    // Notes a drawn rectangle, to be shown at the end of the drawing batch.
    void Drawn(const TPixelRect& drawn) override;
    // The window out of sight: nothing is drawn on the canvas until it is seen again.
    void Unseen() override;
    // Seen again: the picture painted anew at once, so that what runs again into it (the tick
    // that drew nothing meanwhile) goes out with all of it, in one frame.
    void SeenAgain() override;
    void WatchWindow();
    // Shows what was drawn since the last time, at the end of the drawing batch.
    void ShowDrawn() override;
    // Whether what is shown must first be painted anew (stale, or at another pixel ratio).
    bool NeedsPainting() const;
    // Asks for a repaint of the whole surface from the message loop.
    void RepaintSoon();
    // Shows or takes away the focus mark, without painting the picture anew.
    void FocusChanged();
};
