/*
 * Draws lines, ellipses, text and filled rectangles into an in-memory 32-bit image and reports
 * what each touched through Changed, which passes it to onChange when one is set. Lines, text and
 * fills write QRgb values straight into the image's memory, which relies on the RGB32 format
 * Resize picks; ellipses go through QPainter. LineTo starts at the pen position, and both LineTo
 * and TextOut move it on. Resize and Clear replace the pixels without a report.
 */
#include "graphics.h"

#include "internal/canvas_p.h"
#include "internal/qt_support_p.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QVarLengthArray>
#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

// Made on the first call rather than at program start, because Qt fonts need the application
// object to exist.
const QFont& canvasFont() {
    static const QFont font = formFont();
    return font;
}

const QFontMetrics& canvasMetrics() {
    static const QFontMetrics metrics(canvasFont());
    return metrics;
}

QPainter& prepare(QPainter& painter) {
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    return painter;
}

} // namespace

TCanvas::TCanvas(int width, int height, TColor background) : d(std::make_unique<TCanvasPrivate>()) {
    d->Resize(width, height, background);
}

TCanvas::~TCanvas() = default;

// Negative sizes count as 0, which gives a null image; the earlier picture is lost.
void TCanvasPrivate::Resize(int width, int height, TColor background) {
    image = QImage(std::max(width, 0), std::max(height, 0), QImage::Format_RGB32);
    Clear(background);
}

void TCanvasPrivate::Clear(TColor background) {
    image.fill(toQColor(background));
}

int TCanvas::Width() const {
    return d->image.width();
}
int TCanvas::Height() const {
    return d->image.height();
}

// Outside the image the answer is black, not an error.
TColor TCanvas::Pixels(int x, int y) const {
    if (!d->image.valid(x, y))
        return clBlack;
    const QRgb rgb = d->image.pixel(x, y);
    return RGB(qRed(rgb), qGreen(rgb), qBlue(rgb));
}

// x2 and y2 lie just past the last pixel. The rectangle may reach outside the image, since LineTo
// and TextOut report unclipped.
void TCanvas::Changed(int x1, int y1, int x2, int y2) {
    if (d->onChange)
        d->onChange(QRect(x1, y1, x2 - x1, y2 - y1));
}

void TCanvas::MoveTo(int x, int y) {
    FPenX = x;
    FPenY = y;
}

// Bresenham's line. A one-pixel pen leaves the end point out, so that lines chain without
// overlap; a wider pen stamps a disc of its width on every point, the ends included. Either way
// the same line always covers the same pixels.
void TCanvas::LineTo(int x, int y) {
    const int x0 = FPenX;
    const int y0 = FPenY;
    MoveTo(x, y);
    const QRgb rgb = toQColor(Pen.Color).rgb();
    const int width = std::max(Pen.Width, 1);
    // Offsets the pen covers around a point: -1 to 1 for width 3, -1 to 2 for width 4.
    const int lo = -(width - 1) / 2, hi = width / 2;
    QVarLengthArray<QPoint, 16> stamp; // no allocation for the clock's pens
    for (int dy = lo; dy <= hi; ++dy)
        for (int dx = lo; dx <= hi; ++dx) {
            // Doubled distances from the pen's centre keep even widths in whole numbers. At width
            // 5 a corner gives 16 + 16 = 32, above 30, so the four corners drop out.
            const int ex = 2 * dx - (lo + hi), ey = 2 * dy - (lo + hi);
            if (ex * ex + ey * ey <= width * width + width)
                stamp.append(QPoint(dx, dy));
        }
    const int w = d->image.width(), h = d->image.height();
    const qsizetype stride = d->image.bytesPerLine() / qsizetype(sizeof(QRgb));
    // Null for an empty image, where plot's bounds test rejects every point. Changed runs while
    // this pointer is held, so onChange must not resize the canvas.
    QRgb* const pixels = w && h ? reinterpret_cast<QRgb*>(d->image.bits()) : nullptr;
    auto plot = [&](int px, int py) {
        for (const QPoint& o : stamp) {
            const int sx = px + o.x(), sy = py + o.y();
            if (sx >= 0 && sy >= 0 && sx < w && sy < h)
                pixels[sy * stride + sx] = rgb;
        }
    };
    // The screen is told of the line as short pieces: a slanted line's bounding box would be
    // mostly pixels it never touched.
    int pieceX = x0, pieceY = y0, steps = 0;
    auto reportPiece = [&](int px, int py) {
        Changed(std::min(pieceX, px) + lo, std::min(pieceY, py) + lo, std::max(pieceX, px) + hi + 1,
                std::max(pieceY, py) + hi + 1);
        pieceX = px;
        pieceY = py;
    };
    const int dx = std::abs(x - x0), sx = x0 < x ? 1 : -1;
    const int dy = -std::abs(y - y0), sy = y0 < y ? 1 : -1;
    int err = dx + dy;
    for (int px = x0, py = y0; px != x || py != y;) {
        plot(px, py);
        // From (0,0) to (20,0) with a one-pixel pen, the pieces reported span x 0 to 7, 7 to 15
        // and 15 to 20.
        if (++steps % 8 == 0)
            reportPiece(px, py);
        // Both tests use the error from before either step, so one pass can move diagonally: (0,0)
        // to (3,1) plots (0,0), (1,0), (2,1).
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
    if (width > 1)
        plot(x, y);
    reportPiece(x, y);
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
    // Qt's one-pixel outline reaches one pixel beyond the rectangle's size, so the 1 taken off
    // keeps it inside x2 and y2.
    painter.drawEllipse(QRect(x1, y1, x2 - x1 - 1, y2 - y1 - 1));
    Changed(x1, y1, x2, y2);
}

void TCanvas::TextOut(int x, int y, const std::string& text) {
    const QString qtext = toQString(text);
    if (qtext.isEmpty())
        return;
    const QRgb colour = toQColor(Font.Color).rgb();
    const QRgb background = toQColor(Brush.Color).rgb();
    // The last text is kept as a picture and drawn again only when its characters or colours
    // change; a mere move just copies it.
    if (d->textImage.isNull() || qtext != d->text || colour != d->textColour ||
        background != d->textBackground) {
        const QFontMetrics& metrics = canvasMetrics();
        d->textImage =
            QImage(metrics.horizontalAdvance(qtext), metrics.height(), QImage::Format_RGB32);
        d->textImage.fill(background);
        QPainter painter(&d->textImage);
        prepare(painter).setFont(canvasFont());
        painter.setPen(QColor::fromRgb(colour));
        painter.drawText(0, metrics.ascent(), qtext);
        d->text = qtext;
        d->textColour = colour;
        d->textBackground = background;
    }
    // Clipping shifts the source too: at x = -3 copying starts from column 3 of the text picture.
    // Wholly outside, the box is empty and no row is copied.
    const QRect box = QRect(QPoint(x, y), d->textImage.size()) & d->image.rect();
    for (int row = box.top(); row <= box.bottom(); ++row)
        std::memcpy(reinterpret_cast<QRgb*>(d->image.scanLine(row)) + box.left(),
                    reinterpret_cast<const QRgb*>(d->textImage.constScanLine(row - y)) +
                        (box.left() - x),
                    static_cast<std::size_t>(box.width()) * sizeof(QRgb));
    MoveTo(x + d->textImage.width(), y);
    Changed(x, y, x + d->textImage.width(), y + d->textImage.height());
}

// Measured with the metrics TextOut uses, so it equals the distance TextOut moves the pen.
int TCanvas::TextWidth(const std::string& text) const {
    return canvasMetrics().horizontalAdvance(toQString(text));
}

int TCanvas::TextHeight(const std::string& text) const {
    return text.empty() ? 0 : canvasMetrics().height();
}

void TCanvas::FillRect(const TRect& rect) {
    // Right and Bottom are exclusive while QRect's corners are inclusive, hence the 1 taken off
    // here and added back for Changed.
    const QRect box = QRect(QPoint(rect.Left, rect.Top), QPoint(rect.Right - 1, rect.Bottom - 1));
    const QRect clipped = box & d->image.rect();
    if (clipped.isEmpty())
        return;
    const QRgb colour = toQColor(Brush.Color).rgb();
    for (int row = clipped.top(); row <= clipped.bottom(); ++row)
        std::fill_n(reinterpret_cast<QRgb*>(d->image.scanLine(row)) + clipped.left(),
                    clipped.width(), colour);
    Changed(clipped.left(), clipped.top(), clipped.right() + 1, clipped.bottom() + 1);
}
