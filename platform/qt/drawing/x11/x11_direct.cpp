#include "x11_direct_p.h"

#include "bitmap_image.h"
#include "canvas_p.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>
#include <xcb/xcb.h>

namespace x11direct {

namespace {

xcb_connection_t* connection() {
    static xcb_connection_t* const x11 = [] {
        auto* native =
            qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
        return native ? native->connection() : nullptr;
    }();
    return x11;
}

const xcb_screen_t& rootScreen() {
    static const xcb_screen_t& screen = *xcb_setup_roots_iterator(xcb_get_setup(connection())).data;
    return screen;
}

std::uint8_t rootDepth() {
    return rootScreen().root_depth;
}

// One graphics context for every window: a context serves every drawable of the root and depth
// it was made for. Put serves only a root of depth 24 (Serves), whose windows the toolkit makes
// at that depth; on a root of depth 16 they take another visual, and drawing goes through the
// toolkit's repaint. Only the context's defaults are used.
xcb_gcontext_t context() {
    static const xcb_gcontext_t gc = [] {
        const xcb_gcontext_t made = xcb_generate_id(connection());
        xcb_create_gc(connection(), made, rootScreen().root, 0, nullptr);
        return made;
    }();
    return gc;
}

// What shapes a widget's visible part, in its coordinates: first its rectangle cut to each
// enclosing widget's, then every shown widget stacked above it that overlaps its rectangle.
void cutsOf(const QWidget& widget, std::vector<QRect>& cuts) {
    cuts.assign(1, widget.rect());
    const auto cover = [&cuts](const QObject* object, const QWidget& parent, QPoint offset) {
        const auto* above = qobject_cast<const QWidget*>(object);
        if (!above || above->isWindow() || !above->isVisibleTo(&parent))
            return;
        const QRect covered = above->geometry().translated(-offset) & cuts.front();
        if (!covered.isEmpty())
            cuts.push_back(covered);
    };
    for (const QObject* child : widget.children())
        cover(child, widget, QPoint(0, 0));
    QPoint offset(0, 0); // the widget's origin in the enclosing widget's coordinates
    for (const QWidget* w = &widget; !w->isWindow() && w->parentWidget(); w = w->parentWidget()) {
        const QWidget& parent = *w->parentWidget();
        offset += w->pos();
        cuts.front() &= parent.rect().translated(-offset);
        // The children's order is their stacking, the last on top.
        const QObjectList& siblings = parent.children();
        for (auto it = siblings.begin() + siblings.indexOf(w) + 1; it != siblings.end(); ++it)
            cover(*it, parent, offset);
    }
}

QRegion regionOf(const std::vector<QRect>& cuts) {
    QRegion region(cuts.front());
    for (auto it = cuts.begin() + 1; it != cuts.end(); ++it)
        region -= *it;
    return region;
}
} // namespace

bool Available() {
    return connection() != nullptr;
}

bool Serves(const QWidget& widget, const TCanvasPrivate& canvas) {
    if (!Available() || rootDepth() != 24 || canvas.bitmap.Empty())
        return false;
    const QWindow* handle = widget.window()->windowHandle();
    const qreal ratio = widget.devicePixelRatioF();
    // Whole ratios only: the window's pixels then line up with the canvas's exactly.
    return handle && handle->isExposed() && ratio == std::floor(ratio) && canvas.ratio == ratio;
}

void Put(const QWidget& widget, const TCanvasPrivate& canvas,
         const std::vector<TPixelRect>& drawn) {
    const TBitmap& bitmap = canvas.bitmap;
    const QWidget* top = widget.window();
    const QPoint origin = widget.mapTo(top, QPoint(0, 0)) * static_cast<int>(canvas.ratio);
    const auto window = static_cast<xcb_window_t>(top->windowHandle()->winId());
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
        xcb_put_image(connection(), XCB_IMAGE_FORMAT_Z_PIXMAP, window, gc,
                      static_cast<std::uint16_t>(r.width()), static_cast<std::uint16_t>(r.height()),
                      static_cast<std::int16_t>(origin.x() + r.left()),
                      static_cast<std::int16_t>(origin.y() + r.top()), 0, 24,
                      static_cast<std::uint32_t>(strip.size() * sizeof(std::uint32_t)),
                      reinterpret_cast<const std::uint8_t*>(strip.data()));
    }
    xcb_flush(connection());
}

const QRegion& TVisiblePart::Of(const QWidget& widget) {
    cutsOf(widget, FNow);
    if (FNow != FCuts) {
        FRegion = regionOf(FNow);
        FCuts.swap(FNow);
    }
    return FRegion;
}

void ClipTo(const QRegion& region, std::vector<TPixelRect>& rects) {
    static std::vector<TPixelRect> pieces; // kept: no allocation on a tick
    pieces.clear();
    // The region's rectangles do not overlap: neither do a rectangle's pieces.
    const QRect* const first = region.begin();
    const QRect* const last = region.end();
    for (const TPixelRect& rect : rects)
        for (const QRect* part = first; part != last; ++part) {
            // Inline: the toolkit's intersection is a call, and a tick cuts every strip.
            const int left = std::max(rect.X, part->left());
            const int right = std::min(rect.Right() - 1, part->right());
            const int top = std::max(rect.Y, part->top());
            const int bottom = std::min(rect.Bottom() - 1, part->bottom());
            if (left <= right && top <= bottom)
                pieces.push_back(Edges(left, top, right + 1, bottom + 1));
        }
    rects.swap(pieces);
}

} // namespace x11direct
