// The pixels a timer tick drew, sent straight to the window on X11: one request per strip on
// the toolkit's own connection, no shared memory, no completion event, and no widget repaint.
#pragma once

#include <QImage>
#include <QRect>
#include <vector>

class QWidget;

namespace x11direct {

// Whether this is X11; decided once, at the first call.
bool Available();

// Puts the drawn region of a widget's image (device pixels) on the widget's window. False when
// it cannot now (no X11, the window not exposed, a fractional pixel ratio, another depth): the
// caller then shows it the toolkit's way.
bool Put(const QWidget& widget, const QImage& image, const std::vector<QRect>& drawn);

} // namespace x11direct
