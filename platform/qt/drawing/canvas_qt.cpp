#include "canvas_qt_p.h"

#include "canvas_toolkit.h"

#include <QGuiApplication>
#include <QPalette>

QColor ToQColor(TColor color) {
    switch (color) {
    case clBtnFace:
        return QGuiApplication::palette().color(QPalette::Button);
    case clWindowText:
        return QGuiApplication::palette().color(QPalette::WindowText);
    default:
        return QColor(static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF),
                      static_cast<int>((color >> 16) & 0xFF));
    }
}

namespace {

// Read at each drawing: a palette changed (a light or dark style chosen) is drawn at once.
TPixel paletteColour(TColor system) {
    return ToQColor(system).rgb();
}

} // namespace

void ServeCanvases() {
    SetSystemColours(paletteColour);
    SetTextWriter(&FormTextWriter());
}
