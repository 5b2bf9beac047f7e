#include "qt_support_p.h"

// The controls' text: the form's face and height, smoothed and hinted as the desktop's font
// settings say (the toolkit reads them from fontconfig and the desktop's own settings). Glyphs
// left unsmoothed are whole pixels placed at the fractional advances of a face drawn at 11
// pixels, or at 11 pixels times a scale: their rounding opens a column of no ink inside a word
// ("posit ionner"). Only the clock's canvas keeps the unsmoothed face, whose pixels it owns.
QFont ControlFont() {
    QFont font = FormFont();
    font.setStyleStrategy(QFont::PreferDefault);
    return font;
}
