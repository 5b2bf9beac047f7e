#include "wayland_subsurface_p.h"

#include "bitmap_image.h"
#include "canvas_p.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>
#include <cmath>
#include <cstring>
#include <qpa/qplatformnativeinterface.h>
#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>

namespace waylandsubsurface {

namespace {

// The toolkit's connection. The globals are bound on a queue of our own, whose round trip
// dispatches nothing of the toolkit's; then moved to the toolkit's queue, with all that is made
// from them: their events (buffers released, frames done) are dispatched with the toolkit's own,
// from the message loop, on the wake-up those events cause anyway.
struct Connection {
    wl_display* display = nullptr;
    wl_compositor* compositor = nullptr;
    wl_subcompositor* subcompositor = nullptr;
    wl_shm* shm = nullptr;
};

void announced(void* data, wl_registry* registry, std::uint32_t name, const char* interface,
               std::uint32_t version) {
    auto& c = *static_cast<Connection*>(data);
    if (std::strcmp(interface, wl_compositor_interface.name) == 0 && version >= 4)
        c.compositor = static_cast<wl_compositor*>(
            wl_registry_bind(registry, name, &wl_compositor_interface, 4));
    else if (std::strcmp(interface, wl_subcompositor_interface.name) == 0)
        c.subcompositor = static_cast<wl_subcompositor*>(
            wl_registry_bind(registry, name, &wl_subcompositor_interface, 1));
    else if (std::strcmp(interface, wl_shm_interface.name) == 0)
        c.shm = static_cast<wl_shm*>(wl_registry_bind(registry, name, &wl_shm_interface, 1));
}

void withdrawn(void*, wl_registry*, std::uint32_t) {}

const wl_registry_listener registryListener = {announced, withdrawn};

Connection& connection() {
    static Connection c = [] {
        Connection found;
        QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
        if (!native || !QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
            return found;
        found.display =
            static_cast<wl_display*>(native->nativeResourceForIntegration("wl_display"));
        if (!found.display)
            return found;
        wl_event_queue* const queue = wl_display_create_queue(found.display);
        auto* display = static_cast<wl_display*>(wl_proxy_create_wrapper(found.display));
        wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(display), queue);
        wl_registry* registry = wl_display_get_registry(display);
        wl_registry_add_listener(registry, &registryListener, &found);
        wl_display_roundtrip_queue(found.display, queue);
        wl_registry_destroy(registry);
        wl_proxy_wrapper_destroy(display);
        for (void* bound : {static_cast<void*>(found.compositor),
                            static_cast<void*>(found.subcompositor), static_cast<void*>(found.shm)})
            if (bound)
                wl_proxy_set_queue(static_cast<wl_proxy*>(bound), nullptr);
        wl_event_queue_destroy(queue);
        return found;
    }();
    return c;
}

wl_surface* windowSurface(const QWidget& widget) {
    QWindow* window = widget.window()->windowHandle();
    QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
    if (!window || !native)
        return nullptr;
    return static_cast<wl_surface*>(native->nativeResourceForWindow("surface", window));
}

} // namespace

bool Available() {
    const Connection& c = connection();
    return c.compositor && c.subcompositor && c.shm;
}

TSubsurface::~TSubsurface() {
    Drop();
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
    if (self.FFoundUnseen) {
        self.FFoundUnseen = false;
        if (self.OnSeenAgain)
            self.OnSeenAgain();
    }
}

bool TSubsurface::Unseen() const {
    // Half a second without the frame asked for: a shown surface gets it within a refresh or
    // two, and a tick comes a second after the last.
    constexpr std::chrono::milliseconds kFrameWait{500};
    if (!FShown || !FFrame || std::chrono::steady_clock::now() - FFrameAsked < kFrameWait)
        return false;
    FFoundUnseen = true;
    return true;
}

bool TSubsurface::Serves(const TCanvasPrivate& canvas, const QRegion& visible) const {
    if (!FShown)
        return false;
    return canvas.ratio == FScale && canvas.bitmap.Width() == FWidth &&
           canvas.bitmap.Height() == FHeight && visible == FVisible;
}

bool TSubsurface::ShowWhole(const QWidget& widget, const TCanvasPrivate& canvas,
                            const QRegion& visible) {
    const qreal ratio = canvas.ratio;
    wl_surface* parent = Available() && ratio == std::floor(ratio) && !canvas.bitmap.Empty()
                             ? windowSurface(widget)
                             : nullptr;
    if (!parent) {
        Hide();
        return false;
    }
    Connection& c = connection();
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
    const QWidget& top = *widget.window();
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
    Commit(*buffer);
    FShown = true;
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
    Commit(buffer);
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

void TSubsurface::Commit(TBuffer& buffer) {
    wl_surface_attach(FSurface, buffer.buffer, 0, 0);
    buffer.busy = true;
    if (!FFrame) {
        FFrame = wl_surface_frame(FSurface);
        FFrameAsked = std::chrono::steady_clock::now();
        static const wl_callback_listener listener = {FrameDone};
        wl_callback_add_listener(FFrame, &listener, this);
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
    FFoundUnseen = false;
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
    FShown = false;
    FScale = 0;
}

} // namespace waylandsubsurface
