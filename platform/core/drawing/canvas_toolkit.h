// What the canvas takes from the toolkit it is shown with: the desktop's system colours and its
// text. The toolkit sets both at its start; until then the system colours are the usual ones
// (a light grey face, black text) and text is nothing, 0 pixels wide and high.
#pragma once

#include "bitmap.h"
#include "colors.h"

#include <string>

// A system colour (clBtnFace, clWindowText) as the desktop has it at the moment of the call:
// asked again each time it is drawn, so that a change of the desktop's colours is followed.
using TSystemColours = TPixel (*)(TColor system);
void SetSystemColours(TSystemColours resolve);

// The forms' font, in logical pixels.
class TTextWriter {
public:
    virtual int Width(const std::string& text) const = 0;
    virtual int LineHeight() const = 0;
    // Fills `box` with `background` and writes `text` on it in `colour`, its top-left corner at
    // the box's, `ratio` device pixels to a logical one (the box is already at the device size).
    virtual void Render(const std::string& text, double ratio, TPixel colour, TPixel background,
                        TBitmap& box) const = 0;

protected:
    ~TTextWriter() = default;
};
// Kept, not owned: it outlives every canvas. Null: no text.
void SetTextWriter(const TTextWriter* writer);
