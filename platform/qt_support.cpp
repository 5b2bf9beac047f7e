#include "internal/qt_support_p.h"

#include <QGuiApplication>
#include <QPalette>

QColor toQColor(TColor color) {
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

// "MS Sans Serif" at a height of 11 pixels, through a metric-compatible sans-serif, unsmoothed
// so that text, like every other drawing, is the same pixels each time.
QFont formFont() {
    QFont font(QStringLiteral("Liberation Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(11);
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}
