#include "canvas_p.h"

#include <QGuiApplication>
#include <QPalette>
#include <algorithm>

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

// The forms' "MS Sans Serif" at a height of 11 pixels. No Linux desktop has that bitmap face:
// Liberation Sans stands in at the same height (its widths are Arial's, not the same face's),
// unsmoothed so that text, like every other drawing, is the same pixels each time.
QFont FormFont() {
    QFont font(QStringLiteral("Liberation Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(11);
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

void TCanvasPrivate::Resize(int logicalWidth, int logicalHeight, TColor background,
                            qreal deviceRatio) {
    ratio = deviceRatio;
    width = std::max(logicalWidth, 0);
    height = std::max(logicalHeight, 0);
    image = QImage(ToDevice(width), ToDevice(height), QImage::Format_RGB32);
    textImage = QImage();
    Clear(background);
}

void TCanvasPrivate::Clear(TColor background) {
    image.fill(ToQColor(background));
}

QRect TCanvasPrivate::ToLogical(const QRect& device) const {
    if (ratio == 1)
        return device; // the usual case, a few times a line: no division
    const auto down = [this](int v) { return static_cast<int>(std::floor(v / ratio)); };
    const auto up = [this](int v) { return static_cast<int>(std::ceil(v / ratio)); };
    return QRect(QPoint(down(device.left()), down(device.top())),
                 QPoint(up(device.right() + 1) - 1, up(device.bottom() + 1) - 1));
}
