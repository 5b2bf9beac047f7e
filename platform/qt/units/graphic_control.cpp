#include "graphic_control_p.h"

#include "accessibility_p.h"

// The canvas is made before the surface that shows it, and outlives it: the control deletes its
// widget before its private part.
TGraphicControlPrivate::TGraphicControlPrivate(TGraphicControl& control)
    : TControlPrivate(nullptr) {
    auto* surface = new TGraphicSurface(canvas);
    widget = surface;
    // Asked from the message loop: when the picture is shown stale, and at a double click.
    surface->OnStale = [&control] { control.PaintStale(); };
    surface->OnActivate = [&control] {
        if (!control.OnDblClick)
            return false;
        control.OnDblClick(&control);
        return true;
    };
}

TGraphicControl::TGraphicControl(TComponent* owner)
    : TControl(owner, std::make_unique<TGraphicControlPrivate>(*this)) {}

TGraphicControl::~TGraphicControl() = default;

TCanvas* TGraphicControl::Canvas() const {
    return &TGraphicControlPrivate::Of(*this).canvas;
}

void TGraphicControl::Invalidate() {
    SurfaceOf(*this).Invalidate();
}

void TGraphicControl::BoundsChanged() {
    SurfaceOf(*this).Resize(Width(), Height());
    Invalidate();
}

void TGraphicControl::PaintStale() {
    TGraphicSurface& surface = SurfaceOf(*this);
    if (!surface.Stale())
        return;
    // What the control leaves unpainted shows its parent's background.
    surface.BeginPaint(Parent() ? Parent()->Color() : clBtnFace);
    Paint();
    surface.EndPaint();
}

void TGraphicControl::TabStop(bool value) {
    WidgetOf(*this)->setFocusPolicy(value ? Qt::StrongFocus : Qt::NoFocus);
}

bool TGraphicControl::Focused() const {
    return WidgetOf(*this)->hasFocus();
}

void TGraphicControl::DescriptionChanged() {
    SurfaceOf(*this).Describe(AccessibleDescription());
    AnnounceDescription(WidgetOf(*this));
}
