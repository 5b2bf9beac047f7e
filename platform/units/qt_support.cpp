#include "qt_support_p.h"

#include "toolkit_start_p.h"

// The forms' "MS Sans Serif" at a height of 11 pixels. No Linux desktop has that bitmap face:
// Liberation Sans stands in at the same height (its widths are Arial's, not the same face's),
// unsmoothed so that text, like every other drawing, is the same pixels each time.
QFont formFont() {
    QFont font(QStringLiteral("Liberation Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(11);
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

// The controls' text: the form's font, smoothed where the windows cannot show it unsmoothed.
QFont controlFont() {
    QFont font = formFont();
    if (!UnsmoothedTextDrawnRight())
        font.setStyleStrategy(QFont::PreferDefault);
    return font;
}
