#include "horloge_etape1.h"

namespace etape1 {

// Pen and brush keep the canvas's colours: a white disc outlined in black.
void THorloge::Paint() {
    Canvas()->Pen.Width = 1;
    Canvas()->Ellipse(0, 0, Width(), Height());
}

} // namespace etape1
