#include "wayland_subsurface_p.h"

#include "bitmap_image.h"
#include "canvas_p.h"
#include "window_system_p.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>
#include <cmath>
#include <cstring>
#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>

namespace waylandsubsurface {

namespace {

const wayland::TGlobals& connection() {
    return wayland::Globals();
}

} // namespace

bool Available() {
    const wayland::TGlobals& c = connection();
    return c.compositor && c.subcompositor && c.shm;
}

TSubsurface::TSubsurface() {
    FFrameLate.setSingleShot(true);
    FFrameLate.setInterval(kFrameWait);
    QObject::connect(&FFrameLate, &QTimer::timeout, &FFrameLate, [this] {
        if (FFrame && !FWithheld)
            Withheld(true);
    });
}

TSubsurface::~TSubsurface() {
    OnFramesWithheld = nullptr; // its owner is going
    Drop();
}

void TSubsurface::Withheld(bool withheld) {
    FWithheld = withheld;
    if (OnFramesWithheld)
        OnFramesWithheld(withheld);
}

void TSubsurface::Released(void* data, wl_buffer*) {
    static_cast<TBuffer*>(data)->busy = false;
}

// Dispatched with the toolkit's events, from the message loop: a frame that shows the surface
// again is told at once, not at the next tick.
void TSubsurface::FrameDone(void* data, wl_callback* callback, unsigned int) {
    auto& self = *static_cast<TSubsurface*>(data);
    wl_callback_destroy(callback);
    self.FFrame = nullptr;
    self.FFrameLate.stop();
    if (self.FWithheld)
        self.Withheld(false);
}

bool TSubsurface::Serves(const TCanvasPrivate& canvas, const QRegion& visible) const {
    if (!Shown())
        return false;
    return canvas.ratio == FScale && canvas.bitmap.Width() == FWidth &&
           canvas.bitmap.Height() == FHeight && visible == FVisible;
}

bool TSubsurface::ShowWhole(const QWidget& widget, const TCanvasPrivate& canvas,
                            const QRegion& visible) {
    const qreal ratio = canvas.ratio;
    QWindow* window = widget.window()->windowHandle();
    wl_surface* parent =
        Available() && window && ratio == std::floor(ratio) && !canvas.bitmap.Empty()
            ? wayland::SurfaceOf(*window)
            : nullptr;
    if (!parent) {
        Hide();
        return false;
    }
    const wayland::TGlobals& c = connection();
    if (parent != FParent) {
        Drop();
        FParent = parent;
        FSurface = wl_compositor_create_surface(c.compositor);
        // Input goes through to the window's surface, where the toolkit takes it.
        wl_region* none = wl_compositor_create_region(c.compositor);
        wl_surface_set_input_region(FSurface, none);
        wl_region_destroy(none);
        FSubsurface = wl_subcompositor_get_subsurface(c.subcompositor, FSurface, parent);
        wl_subsurface_set_desync(FSubsurface);
        FPosition = QPoint(-1, -1);
    }
    // Where the toolkit draws the title bar itself, the window's surface begins at its frame.
    QWidget& top = *widget.window();
    const QMargins frame = top.windowHandle()->frameMargins();
    const QPoint position = widget.mapTo(&top, QPoint(frame.left(), frame.top()));
    if (position != FPosition) {
        wl_subsurface_set_position(FSubsurface, position.x(), position.y());
        FPosition = position;
    }
    const int scale = static_cast<int>(ratio);
    if (canvas.bitmap.Width() != FWidth || canvas.bitmap.Height() != FHeight) {
        DropBuffers();
        FWidth = canvas.bitmap.Width();
        FHeight = canvas.bitmap.Height();
        FStride = FWidth * static_cast<int>(sizeof(QRgb));
    }
    if (scale != FScale) {
        wl_surface_set_buffer_scale(FSurface, scale);
        FScale = scale;
    }
    FVisible = visible;
    for (TBuffer& buffer : FBuffers)
        buffer.whole = true;
    TBuffer* buffer = FreeBuffer();
    if (!buffer) {
        Hide();
        return false;
    }
    Bring(*buffer, canvas);
    wl_surface_damage_buffer(FSurface, 0, 0, FWidth, FHeight);
    Commit(*buffer, true);
    return true;
}

bool TSubsurface::Put(const TCanvasPrivate& canvas, const std::vector<TPixelRect>& drawn) {
    TBuffer* const free = FreeBuffer();
    if (!free) {
        Hide();
        return false;
    }
    TBuffer& buffer = *free;
    Bring(buffer, canvas);
    // One damage, around all the strips: a request each cost more than the compositor's
    // redrawing of the few pixels between them.
    QRect around;
    for (const TPixelRect& part : drawn) {
        CopyIn(buffer, canvas, ToQRect(part));
        around |= ToQRect(part);
    }
    const QRect device = ToDevice(canvas, around);
    wl_surface_damage_buffer(FSurface, device.x(), device.y(), device.width(), device.height());
    // A buffer the compositor keeps giving back at once leaves the other unused: past a few
    // ticks' worth, that one is written whole when its turn comes.
    constexpr std::size_t kBehindAtMost = 256;
    for (TBuffer& other : FBuffers)
        if (&other != &buffer && !other.whole) {
            for (const TPixelRect& part : drawn)
                other.behind.push_back(ToQRect(part));
            if (other.behind.size() > kBehindAtMost) {
                other.whole = true;
                other.behind.clear();
            }
        }
    Commit(buffer, false);
    return true;
}

// Destroyed rather than unmapped: a window hidden and shown again has a surface made anew, which
// may come at the old one's address.
void TSubsurface::Hide() {
    if (!FSurface)
        return;
    Drop();
    wl_display_flush(connection().display);
}

// A buffer made up to date: written whole (transparent where the widget does not show), or
// where it was drawn on since it was last written.
void TSubsurface::Bring(TBuffer& buffer, const TCanvasPrivate& canvas) {
    if (buffer.whole) {
        std::memset(buffer.bits, 0, static_cast<std::size_t>(FStride) * FHeight);
        for (const QRect& part : FVisible)
            CopyIn(buffer, canvas, part);
    } else {
        for (const QRect& part : buffer.behind)
            CopyIn(buffer, canvas, part);
    }
    buffer.whole = false;
    buffer.behind.clear();
}

void TSubsurface::CopyIn(TBuffer& buffer, const TCanvasPrivate& canvas, const QRect& logical) {
    const QRect r = ToDevice(canvas, logical) & ToQRect(canvas.bitmap.Rect());
    if (r.isEmpty())
        return;
    const auto bytes = static_cast<std::size_t>(r.width()) * sizeof(QRgb);
    const auto stride = static_cast<std::size_t>(FStride);
    for (int row = r.top(); row <= r.bottom(); ++row)
        std::memcpy(buffer.bits + static_cast<std::size_t>(row) * stride +
                        static_cast<std::size_t>(r.left()) * sizeof(QRgb),
                    canvas.bitmap.Row(row) + r.left(), bytes);
}

// A frame asked at a commit costs the compositor's answer and a wake-up a refresh later, and
// tells only whether the surface shows: asked when the picture is shown whole, and then once in
// a while, never while one is still on its way.
void TSubsurface::Commit(TBuffer& buffer, bool whole) {
    wl_surface_attach(FSurface, buffer.buffer, 0, 0);
    buffer.busy = true;
    const auto now = std::chrono::steady_clock::now();
    if (!FFrame && (whole || now - FFrameAsked >= kFrameEvery)) {
        FFrame = wl_surface_frame(FSurface);
        FFrameAsked = now;
        static const wl_callback_listener listener = {FrameDone};
        wl_callback_add_listener(FFrame, &listener, this);
        FFrameLate.start();
    }
    wl_surface_commit(FSurface);
    wl_display_flush(connection().display);
}

// The first buffer the compositor does not hold; a new one where it holds all. None where no
// memory is to be had.
TSubsurface::TBuffer* TSubsurface::FreeBuffer() {
    for (TBuffer& buffer : FBuffers)
        if (!buffer.busy)
            return &buffer;
    const std::size_t size = static_cast<std::size_t>(FStride) * static_cast<std::size_t>(FHeight);
    const int fd = memfd_create("dial-clock", MFD_CLOEXEC);
    if (fd < 0)
        return nullptr;
    void* memory = ftruncate(fd, static_cast<off_t>(size)) == 0
                       ? mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0)
                       : MAP_FAILED;
    if (memory == MAP_FAILED) {
        close(fd);
        return nullptr;
    }
    wl_shm_pool* pool = wl_shm_create_pool(connection().shm, fd, static_cast<int>(size));
    TBuffer& buffer = FBuffers.emplace_back();
    buffer.buffer =
        wl_shm_pool_create_buffer(pool, 0, FWidth, FHeight, FStride, WL_SHM_FORMAT_ARGB8888);
    buffer.bits = static_cast<unsigned char*>(memory);
    buffer.size = size;
    static const wl_buffer_listener listener = {Released};
    wl_buffer_add_listener(buffer.buffer, &listener, &buffer);
    wl_shm_pool_destroy(pool);
    close(fd);
    return &buffer;
}

void TSubsurface::DropBuffers() {
    for (TBuffer& buffer : FBuffers) {
        wl_buffer_destroy(buffer.buffer);
        munmap(buffer.bits, buffer.size);
    }
    FBuffers.clear();
}

void TSubsurface::DropFrame() {
    if (FFrame)
        wl_callback_destroy(FFrame);
    FFrame = nullptr;
    FFrameLate.stop();
    if (FWithheld)
        Withheld(false); // no surface of ours is left to withhold them from
}

void TSubsurface::Drop() {
    DropBuffers();
    DropFrame();
    if (FSubsurface)
        wl_subsurface_destroy(FSubsurface);
    if (FSurface)
        wl_surface_destroy(FSurface);
    FSubsurface = nullptr;
    FSurface = nullptr;
    FParent = nullptr;
    FScale = 0;
}

} // namespace waylandsubsurface
