#include "qt_support_p.h"

#include "toolkit_start_p.h"

// The controls' text: the form's font, smoothed where the windows cannot show it unsmoothed.
QFont ControlFont() {
    QFont font = FormFont();
    if (!UnsmoothedTextDrawnRight())
        font.setStyleStrategy(QFont::PreferDefault);
    return font;
}
