// A widget's pixels shown on Wayland through a subsurface of its window's surface, with shared
// memory buffers of its own: a tick copies only its changed strips into a buffer the compositor
// has released, damages one rectangle around them and commits the subsurface alone. The
// toolkit's repaint, its backing store and the window's own surface are not touched on a tick.
#pragma once

#include "pixel_rect.h"

#include <QRect>
#include <QRegion>
#include <QTimer>
#include <chrono>
#include <deque>
#include <functional>
#include <vector>

class QWidget;
class TCanvasPrivate;
struct wl_buffer;
struct wl_callback;
struct wl_subsurface;
struct wl_surface;

namespace waylandsubsurface {

// Whether this is Wayland and the compositor offers what a subsurface needs; decided once, at
// the first call.
bool Available();

class TSubsurface {
public:
    TSubsurface();
    TSubsurface(const TSubsurface&) = delete;
    TSubsurface& operator=(const TSubsurface&) = delete;
    ~TSubsurface();

    // Shows the whole canvas over the widget, transparent outside `visible` (its logical part
    // that no widget stacked above covers), the subsurface made or placed anew as needed. Called
    // as the toolkit paints the widget, so that the window's surface commits the placing. False,
    // with the subsurface hidden, where it cannot serve (a fractional ratio, no window surface).
    bool ShowWhole(const QWidget& widget, const TCanvasPrivate& canvas, const QRegion& visible);
    // Whether ShowWhole has shown the subsurface (and it was not taken away since).
    bool Shown() const { return FSurface != nullptr; }
    // Whether drawing on the canvas can go to the subsurface as it is now: shown by ShowWhole,
    // at the canvas's size and ratio, and over the same visible part.
    bool Serves(const TCanvasPrivate& canvas, const QRegion& visible) const;
    // Copies the drawn parts (logical rectangles inside the visible part) into a free buffer,
    // and commits them as its damage. False, with the subsurface taken away, where no memory
    // for a buffer is to be had: the window's own pixels are then to be painted.
    bool Put(const TCanvasPrivate& canvas, const std::vector<TPixelRect>& drawn);
    // Takes the subsurface away: the window's own pixels show again. The next ShowWhole makes
    // it anew.
    void Hide();
    // Told from the message loop when a frame asked for has not come for longer than a shown
    // surface waits for one (the compositor gives none to a surface it shows nowhere: a window
    // minimised, on a workspace not shown, or on no output), and when it comes after all.
    std::function<void(bool withheld)> OnFramesWithheld;

private:
    struct TBuffer {
        wl_buffer* buffer = nullptr;
        unsigned char* bits = nullptr; // its own shared memory
        std::size_t size = 0;
        bool busy = false;
        bool whole = true;         // to be written whole at its next use
        std::vector<QRect> behind; // logical parts drawn since this buffer was last written
    };
    wl_surface* FParent = nullptr; // the window's surface the subsurface was made on
    wl_surface* FSurface = nullptr;
    wl_subsurface* FSubsurface = nullptr;
    // Half a second without the frame asked for: a shown surface gets it within a refresh or
    // two. A frame is asked every few seconds: a window hidden goes on being drawn until then.
    static constexpr std::chrono::milliseconds kFrameWait{500};
    static constexpr std::chrono::seconds kFrameEvery{5};
    wl_callback* FFrame = nullptr; // asked for, not yet come
    std::chrono::steady_clock::time_point FFrameAsked;
    QTimer FFrameLate;
    bool FWithheld = false;
    std::deque<TBuffer> FBuffers; // where each stays: the compositor's releases find it there
    int FWidth = 0, FHeight = 0, FStride = 0, FScale = 0; // the buffers' device size
    QPoint FPosition{-1, -1};
    QRegion FVisible;

    void DropBuffers();
    void DropFrame();
    void Drop();
    TBuffer* FreeBuffer();
    void Bring(TBuffer& buffer, const TCanvasPrivate& canvas);
    void CopyIn(TBuffer& buffer, const TCanvasPrivate& canvas, const QRect& logical);
    void Commit(TBuffer& buffer, bool whole);
    void Withheld(bool withheld);
    static void Released(void* data, wl_buffer* buffer);
    static void FrameDone(void* data, wl_callback* callback, unsigned int time);
};

} // namespace waylandsubsurface
