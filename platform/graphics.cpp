#include "graphics.h"

#include "qt_support.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cstdlib>

struct TCanvas::Surface {
    QImage image;
};

namespace {

QPainter& prepare(QPainter& painter) {
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    return painter;
}

} // namespace

TCanvas::TCanvas(int width, int height, TColor fond) : d(std::make_unique<Surface>()) {
    Resize(width, height, fond);
}

TCanvas::~TCanvas() = default;

void TCanvas::Resize(int width, int height, TColor fond) {
    d->image = QImage(std::max(width, 0), std::max(height, 0), QImage::Format_RGB32);
    d->image.fill(toQColor(fond));
}

void TCanvas::Clear(TColor fond) {
    d->image.fill(toQColor(fond));
}

const void* TCanvas::Bitmap() const {
    return &d->image;
}
int TCanvas::Width() const {
    return d->image.width();
}
int TCanvas::Height() const {
    return d->image.height();
}

TColor TCanvas::Pixels(int x, int y) const {
    if (!d->image.valid(x, y))
        return clBlack;
    const QRgb rgb = d->image.pixel(x, y);
    return RGB(qRed(rgb), qGreen(rgb), qBlue(rgb));
}

void TCanvas::Changed(int x1, int y1, int x2, int y2) {
    if (OnChange)
        OnChange(x1, y1, x2, y2);
}

void TCanvas::MoveTo(int x, int y) {
    FPenX = x;
    FPenY = y;
}

void TCanvas::LineTo(int x, int y) {
    const int x0 = FPenX;
    const int y0 = FPenY;
    MoveTo(x, y);
    if (Pen.Width <= 1) {
        // Bresenham's line, end point excluded, so that lines chain without overlap.
        const QRgb rgb = toQColor(Pen.Color).rgb();
        const int dx = std::abs(x - x0), sx = x0 < x ? 1 : -1;
        const int dy = -std::abs(y - y0), sy = y0 < y ? 1 : -1;
        int err = dx + dy;
        for (int px = x0, py = y0; px != x || py != y;) {
            if (d->image.valid(px, py))
                d->image.setPixel(px, py, rgb);
            const int e2 = 2 * err;
            if (e2 >= dy) {
                err += dy;
                px += sx;
            }
            if (e2 <= dx) {
                err += dx;
                py += sy;
            }
        }
        Changed(std::min(x0, x), std::min(y0, y), std::max(x0, x) + 1, std::max(y0, y) + 1);
        return;
    }
    QPainter painter(&d->image);
    prepare(painter).setPen(QPen(toQColor(Pen.Color), Pen.Width, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(x0, y0, x, y);
    const int m = Pen.Width;
    Changed(std::min(x0, x) - m, std::min(y0, y) - m, std::max(x0, x) + m + 1,
            std::max(y0, y) + m + 1);
}

void TCanvas::Ellipse(int x1, int y1, int x2, int y2) {
    if (x2 < x1)
        std::swap(x1, x2);
    if (y2 < y1)
        std::swap(y1, y2);
    if (x2 - x1 < 2 || y2 - y1 < 2)
        return;
    QPainter painter(&d->image);
    prepare(painter).setPen(QPen(toQColor(Pen.Color), Pen.Width <= 1 ? 0 : Pen.Width));
    painter.setBrush(toQColor(Brush.Color));
    painter.drawEllipse(QRect(x1, y1, x2 - x1 - 1, y2 - y1 - 1));
    Changed(x1, y1, x2, y2);
}

void TCanvas::FillRect(int x1, int y1, int x2, int y2) {
    QPainter painter(&d->image);
    painter.fillRect(QRect(x1, y1, x2 - x1, y2 - y1), toQColor(Brush.Color));
    Changed(x1, y1, x2, y2);
}

void TCanvas::TextOut(int x, int y, const std::string& text) {
    const QString qtext = toQString(text);
    const QFont font = formFont();
    const QFontMetrics metrics(font);
    const QRect box(x, y, metrics.horizontalAdvance(qtext), metrics.height());
    QPainter painter(&d->image);
    prepare(painter).fillRect(box, toQColor(Brush.Color));
    painter.setFont(font);
    painter.setPen(toQColor(Font.Color));
    painter.drawText(x, y + metrics.ascent(), qtext);
    MoveTo(box.right() + 1, y);
    Changed(box.left(), box.top(), box.right() + 1, box.bottom() + 1);
}
