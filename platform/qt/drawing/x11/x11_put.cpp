#include "x11_put_p.h"

#include "bitmap_image.h"
#include "canvas_p.h"
#include "window_system_p.h"

#include <QWidget>
#include <QWindow>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>
#include <xcb/xcb.h>

namespace x11put {

namespace {

// One graphics context for every window: a context serves every drawable of the root and depth
// it was made for. Put serves only a root of depth 24 (Serves), whose windows the toolkit makes
// at that depth; on a root of depth 16 they take another visual, and drawing goes through the
// toolkit's repaint. Only the context's defaults are used.
xcb_gcontext_t context() {
    static const xcb_gcontext_t gc = [] {
        const xcb_gcontext_t made = xcb_generate_id(x11::Connection());
        xcb_create_gc(x11::Connection(), made, x11::Screen()->root, 0, nullptr);
        return made;
    }();
    return gc;
}

} // namespace

bool Serves(const QWidget& widget, const TCanvasPrivate& canvas) {
    if (x11::RootDepth() != 24 || canvas.bitmap.Empty())
        return false;
    const qreal ratio = widget.devicePixelRatioF();
    // Whole ratios only: the window's pixels then line up with the canvas's exactly.
    return widget.window()->windowHandle() && ratio == std::floor(ratio) && canvas.ratio == ratio;
}

void Put(const QWidget& widget, const TCanvasPrivate& canvas,
         const std::vector<TPixelRect>& drawn) {
    const TBitmap& bitmap = canvas.bitmap;
    const QWidget* top = widget.window();
    const QPoint origin = widget.mapTo(top, QPoint(0, 0)) * static_cast<int>(canvas.ratio);
    const xcb_window_t window = x11::WindowOf(*top->windowHandle());
    const xcb_gcontext_t gc = context();
    static std::vector<std::uint32_t> strip; // kept: no allocation on a tick
    for (const TPixelRect& logical : drawn) {
        const QRect r = ToQRect(canvas.ToDevice(logical) & bitmap.Rect());
        if (r.isEmpty())
            continue;
        strip.resize(static_cast<std::size_t>(r.width()) * static_cast<std::size_t>(r.height()));
        for (int row = 0; row < r.height(); ++row)
            std::memcpy(strip.data() + static_cast<std::size_t>(row) * r.width(),
                        bitmap.Row(r.top() + row) + r.left(),
                        static_cast<std::size_t>(r.width()) * sizeof(std::uint32_t));
        xcb_put_image(x11::Connection(), XCB_IMAGE_FORMAT_Z_PIXMAP, window, gc,
                      static_cast<std::uint16_t>(r.width()), static_cast<std::uint16_t>(r.height()),
                      static_cast<std::int16_t>(origin.x() + r.left()),
                      static_cast<std::int16_t>(origin.y() + r.top()), 0, 24,
                      static_cast<std::uint32_t>(strip.size() * sizeof(std::uint32_t)),
                      reinterpret_cast<const std::uint8_t*>(strip.data()));
    }
    xcb_flush(x11::Connection());
}

} // namespace x11put
