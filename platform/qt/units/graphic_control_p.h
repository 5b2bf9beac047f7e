// A graphic control's side in the layer: the canvas it paints on, and the surface, the drawing
// wing's, that shows the canvas and keeps the focus mark.
#pragma once

#include "control_p.h"
#include "graphic_surface_p.h"
#include "graphics.h"

class TGraphicControlPrivate : public TControlPrivate {
public:
    explicit TGraphicControlPrivate(TGraphicControl& control);

    static TGraphicControlPrivate& Of(const TGraphicControl& control) {
        return static_cast<TGraphicControlPrivate&>(TControlPrivate::Of(control));
    }

    TCanvas canvas{0, 0};

    // The stale picture painted at once, as when the control is about to be shown.
    static void PaintStale(TGraphicControl& control) { control.PaintStale(); }
};

// The surface that shows a graphic control: its widget.
inline TGraphicSurface& SurfaceOf(const TGraphicControl& control) {
    return *WidgetOf<TGraphicSurface>(control);
}
