#include "wayland_direct_p.h"

#include "canvas_p.h"

#include <QBackingStore>
#include <QGuiApplication>
#include <QImage>
#include <QRegion>
#include <QWidget>
#include <QWindow>
#include <cmath>
#include <cstring>

namespace waylanddirect {

namespace {

// 32-bit pixels the canvas's own (0xffRRGGBB) are as they are: opaque in every one of them.
bool takesCanvasPixels(QImage::Format format) {
    return format == QImage::Format_RGB32 || format == QImage::Format_ARGB32 ||
           format == QImage::Format_ARGB32_Premultiplied;
}

} // namespace

bool Available() {
    static const bool wayland =
        QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
    return wayland;
}

bool Serves(const QWidget& widget, const TCanvasPrivate& canvas) {
    if (!Available() || canvas.image.format() != QImage::Format_RGB32)
        return false;
    const QWidget* top = widget.window();
    const QWindow* handle = top->windowHandle();
    const QBackingStore* store = top->backingStore();
    const qreal ratio = widget.devicePixelRatioF();
    // Whole ratios only: the buffer's pixels then line up with the canvas's exactly. A backing
    // store of another size has a resize's repaint on its way, which paints it all.
    return handle && handle->isExposed() && store && store->size() == top->size() &&
           ratio == std::floor(ratio) && canvas.ratio == ratio;
}

bool Put(const QWidget& widget, const TCanvasPrivate& canvas, const std::vector<QRect>& drawn) {
    QWidget* top = widget.window();
    QBackingStore& store = *top->backingStore();
    const QPoint offset = widget.mapTo(top, QPoint(0, 0));
    const QRect bounds(0, 0, canvas.width, canvas.height);
    // The region painted is exactly what is copied: the store clears it first where its pixels
    // have alpha, and later buffers take it over from this one.
    QRegion region;
    for (const QRect& logical : drawn)
        region += (logical & bounds).translated(offset);
    if (region.isEmpty())
        return true;
    store.beginPaint(region);
    QPaintDevice* device = store.paintDevice();
    const int ratio = static_cast<int>(canvas.ratio);
    auto* buffer =
        device && device->devType() == QInternal::Image ? static_cast<QImage*>(device) : nullptr;
    if (!buffer || !takesCanvasPixels(buffer->format()) ||
        buffer->devicePixelRatio() != canvas.ratio || buffer->size() != top->size() * ratio) {
        store.endPaint(); // nothing sent: the repaint that follows paints the region
        return false;
    }
    // Copied pixel for pixel, as the surface's paint event does, without a painter.
    const QImage& image = canvas.image;
    const QPoint origin = offset * ratio;
    uchar* const bits = buffer->bits();
    const auto stride = static_cast<std::size_t>(buffer->bytesPerLine());
    for (const QRect& logical : region) {
        const QRect r = canvas.ToDevice(logical.translated(-offset)) & image.rect();
        if (r.isEmpty())
            continue;
        const auto bytes = static_cast<std::size_t>(r.width()) * sizeof(QRgb);
        for (int row = r.top(); row <= r.bottom(); ++row)
            std::memcpy(bits + static_cast<std::size_t>(origin.y() + row) * stride +
                            static_cast<std::size_t>(origin.x() + r.left()) * sizeof(QRgb),
                        image.constScanLine(row) +
                            static_cast<std::size_t>(r.left()) * sizeof(QRgb),
                        bytes);
    }
    store.endPaint();
    store.flush(region, top->windowHandle(), QPoint(0, 0));
    return true;
}

} // namespace waylanddirect
