// Drawn pixels (a tick's hands, the focus mark) sent straight to the window on X11: one request
// per strip on the toolkit's own connection, no shared memory, no completion event, and no widget
// repaint; and the part of the window where they may go, as the toolkit stacks the widgets.
#pragma once

#include "pixel_rect.h"

#include <QRect>
#include <QRegion>
#include <vector>

class QWidget;
class TCanvasPrivate;

namespace x11direct {

// Whether this is X11; decided once, at the first call.
bool Available();

// Whether the canvas a widget shows can now go straight to its window: not without X11, with the
// window not exposed, at a fractional pixel ratio or one the canvas is not yet at, or at another
// depth. The caller otherwise shows it the toolkit's way.
bool Serves(const QWidget& widget, const TCanvasPrivate& canvas);
// Puts the drawn parts (logical rectangles, inside the widget's visible part) of the canvas a
// widget shows on the widget's window, which it serves.
void Put(const QWidget& widget, const TCanvasPrivate& canvas, const std::vector<TPixelRect>& drawn);

// The part of a widget that its window shows, in its own logical coordinates: its rectangle cut
// to each enclosing widget's up to the window, less every shown widget stacked above it (its
// children, the siblings after it, and those after each enclosing widget). The toolkit's repaint
// stacks the widgets so; drawing sent straight to the window has to keep inside it. Kept: worked
// out again only when what cuts or covers the widget has moved, shown or hidden, so that a tick
// only walks the widgets.
class TVisiblePart {
public:
    const QRegion& Of(const QWidget& widget);

private:
    std::vector<QRect> FCuts, FNow; // what the region was worked out from, and what it is now
    QRegion FRegion;
};
// Cuts each rectangle to the region, keeping its pieces inside it. `rects` keeps its storage.
void ClipTo(const QRegion& region, std::vector<TPixelRect>& rects);

} // namespace x11direct
