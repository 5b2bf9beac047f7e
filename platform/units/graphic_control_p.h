// A graphic control's painting: the canvas it paints on, the focus mark drawn over it, and when
// Paint has to run again.
#pragma once

#include "control_p.h"
#include "controls.h"
#include "focus_mark_p.h"
#include "graphic_surface_p.h"
#include "graphics.h"

class TGraphicControlPrivate : public TControlPrivate, public TSurfacePainter {
public:
    explicit TGraphicControlPrivate(TGraphicControl& control);
    ~TGraphicControlPrivate() override;

    static TGraphicControlPrivate& Of(const TGraphicControl& control) {
        return static_cast<TGraphicControlPrivate&>(TControlPrivate::Of(control));
    }

    TGraphicControl& control;
    TCanvas canvas{0, 0};
    TFocusMark focusMark;
    bool needsPaint = true;
    bool painting = false; // in Paint: what it draws goes out with the repaint Invalidate asked for

    // Makes the canvas the control's size at its screen's pixel ratio, to be painted anew.
    void ResizeCanvas();

    // What the surface that shows the canvas asks of it.
    const TCanvasPrivate& Shown() const override;
    void PaintAt(qreal ratio) override;
    bool Activatable() const override { return bool(control.OnDblClick); }
    void Activate() override { control.OnDblClick(&control); }
    // Shows or takes away the focus mark, without painting the control anew.
    void FocusChanged() override;
    void BackgroundChanged() override { control.Invalidate(); }
    std::string Description() const override { return control.AccessibleDescription(); }
};
