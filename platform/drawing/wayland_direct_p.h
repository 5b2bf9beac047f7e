// Drawn pixels (a tick's hands, the focus mark) put on Wayland straight into the window's backing
// store and sent to the compositor as only the rectangles they cover: no widget repaint, whose
// dirty marking, update request, paint event and painter cost a tick more than its drawing.
#pragma once

#include <QRect>
#include <vector>

class QWidget;
class TCanvasPrivate;

namespace waylanddirect {

// Whether this is Wayland; decided once, at the first call.
bool Available();

// Whether the canvas a widget shows can now go straight into its window's backing store: not
// without Wayland, with the window not exposed, at a fractional pixel ratio or one the canvas is
// not yet at, or with the backing store not yet at the window's size (a repaint is coming). The
// caller otherwise shows it the toolkit's way.
bool Serves(const QWidget& widget, const TCanvasPrivate& canvas);
// Puts the drawn parts (logical rectangles, inside the widget's visible part) of the canvas a
// widget shows in its window's backing store and sends them to the compositor. False, with
// nothing sent, where the backing store's pixels are not the canvas's kind: the caller then
// repaints them the toolkit's way.
bool Put(const QWidget& widget, const TCanvasPrivate& canvas, const std::vector<QRect>& drawn);

} // namespace waylanddirect
