// A graphic control's painting: the canvas it paints on, the focus mark drawn over it, and when
// Paint has to run again.
#pragma once

#include "controls.h"
#include "graphics.h"
#include "internal/control_p.h"
#include "internal/focus_mark_p.h"

class TGraphicControlPrivate : public TControlPrivate {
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
    // Shows or takes away the focus mark, without painting the control anew.
    void FocusChanged();
};
