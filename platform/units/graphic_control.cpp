#include "graphic_control_p.h"

#include "accessibility_p.h"
#include "canvas_p.h"

TGraphicControlPrivate::TGraphicControlPrivate(TGraphicControl& owner)
    : TControlPrivate(new TGraphicSurface(*this)), control(owner) {
    TCanvasPrivate::Of(canvas).onChange = [this](const QRect& drawn) {
        if (!painting && widget)
            static_cast<TGraphicSurface*>(widget.data())->MarkDrawn(drawn);
    };
}

TGraphicControlPrivate::~TGraphicControlPrivate() {
    TCanvasPrivate::Of(canvas).onChange = nullptr;
}

void TGraphicControlPrivate::ResizeCanvas() {
    TCanvasPrivate::Of(canvas).Resize(control.Width(), control.Height(), clBtnFace,
                                      widget->devicePixelRatioF());
    needsPaint = true;
}

const TCanvasPrivate& TGraphicControlPrivate::Shown() const {
    return TCanvasPrivate::Of(canvas);
}

// The canvas is kept at the pixel ratio of the screen the window is on: moved to a screen of
// another ratio, or with the ratio changed, the control is painted anew at the new one.
void TGraphicControlPrivate::PaintAt(qreal ratio) {
    if (ratio != TCanvasPrivate::Of(canvas).ratio)
        ResizeCanvas();
    control.Update();
}

void TGraphicControlPrivate::FocusChanged() {
    const bool focused = control.Focused();
    if (needsPaint || focused == focusMark.Shown())
        return; // the next repaint draws it, or it is as it should be
    TCanvasPrivate& c = TCanvasPrivate::Of(canvas);
    for (const QRect& edge : focused ? focusMark.Draw(c) : focusMark.Erase(c))
        if (c.onChange && !edge.isEmpty())
            c.onChange(edge);
}

TGraphicControl::TGraphicControl(TComponent* owner)
    : TControl(owner, std::make_unique<TGraphicControlPrivate>(*this)) {}

TGraphicControl::~TGraphicControl() = default;

TCanvas* TGraphicControl::Canvas() const {
    return &TGraphicControlPrivate::Of(*this).canvas;
}

void TGraphicControl::Invalidate() {
    TGraphicControlPrivate::Of(*this).needsPaint = true;
    TControl::Invalidate();
}

void TGraphicControl::BoundsChanged() {
    TGraphicControlPrivate::Of(*this).ResizeCanvas();
    Invalidate();
}

void TGraphicControl::Update() {
    TGraphicControlPrivate& state = TGraphicControlPrivate::Of(*this);
    if (!state.needsPaint)
        return;
    state.needsPaint = false;
    state.painting = true;
    // What the control leaves unpainted shows its parent's background.
    TCanvasPrivate& canvas = TCanvasPrivate::Of(state.canvas);
    canvas.Clear(Parent() ? Parent()->Color() : clBtnFace);
    state.focusMark.Forget();
    Paint();
    if (Focused())
        state.focusMark.Draw(canvas);
    state.painting = false;
}

void TGraphicControl::TabStop(bool value) {
    widgetOf(*this)->setFocusPolicy(value ? Qt::StrongFocus : Qt::NoFocus);
}

bool TGraphicControl::Focused() const {
    return widgetOf(*this)->hasFocus();
}

void TGraphicControl::DescriptionChanged() {
    AnnounceDescription(widgetOf(*this));
}
