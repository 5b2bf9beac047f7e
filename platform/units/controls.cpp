#include "controls.h"

#include "accessibility_p.h"
#include "canvas_p.h"
#include "control_p.h"
#include "graphic_control_p.h"
#include "graphic_surface_p.h"
#include "message_text_p.h"
#include "qt_support_p.h"

#include <QTextDocument>

TControl::TControl(TComponent* owner, std::unique_ptr<TControlPrivate> priv)
    : TComponent(owner), d(std::move(priv)) {
    d->widget->setFont(controlFont());
}

TControl::~TControl() {
    delete d->widget.data();
}

std::string TControl::Name() const {
    return fromQString(d->widget->objectName());
}

void TControl::Name(const std::string& name) {
    d->widget->setObjectName(toQString(name));
}

void TControl::Parent(TWinControl* parent) {
    FParent = parent;
    if (QWidget* w = d->widget) {
        w->setParent(parent ? widgetOf(*parent) : nullptr);
        w->setGeometry(FLeft, FTop, FWidth, FHeight);
        if (parent)
            w->show();
        if (DrawnBeneathSiblings())
            w->lower();
    }
}

void TControl::Hint(const std::string& text) {
    FHint = text;
    // A tooltip that looks like markup is read as markup: the text goes as a paragraph of its
    // own, escaped, its line breaks kept; a very long text shows its beginning, as a tooltip
    // holds less than a box.
    constexpr qsizetype kLongestTooltip = 500;
    const QString shown = shownBeginning(toQString(text), kLongestTooltip);
    if (QWidget* w = d->widget)
        w->setToolTip(text.empty() ? QString()
                                   : Qt::convertFromPlainText(shown, Qt::WhiteSpaceNormal));
}

void TControl::SetBounds(int left, int top, int width, int height) {
    const bool resized = width != FWidth || height != FHeight;
    FLeft = left;
    FTop = top;
    FWidth = width;
    FHeight = height;
    if (QWidget* w = d->widget; w && !w->isWindow())
        w->setGeometry(FLeft, FTop, FWidth, FHeight);
    if (resized)
        BoundsChanged();
}

void TControl::Invalidate() {
    if (QWidget* w = d->widget)
        w->update();
}

void TControl::AccessibleName(const std::string& name) {
    d->widget->setAccessibleName(toQString(name));
}

void TControl::AccessibleDescription(const std::string& text) {
    if (text == FDescription)
        return;
    FDescription = text;
    DescriptionChanged();
}

void TControl::DescriptionChanged() {
    d->widget->setAccessibleDescription(toQString(FDescription));
}

TWinControl::TWinControl(TComponent* owner, std::unique_ptr<TControlPrivate> priv)
    : TControl(owner, std::move(priv)) {
    ShowColor();
}

void TWinControl::Color(TColor value) {
    if (value == FColor)
        return;
    FColor = value;
    ShowColor();
    // Its graphic controls are cleared to it before they paint.
    for (QObject* child : widgetOf(*this)->children())
        if (auto* surface = dynamic_cast<TGraphicSurface*>(child))
            static_cast<TGraphicControlPrivate&>(surface->Painter()).control.Invalidate();
}

void TWinControl::ShowColor() {
    QWidget& w = *widgetOf(*this);
    w.setAutoFillBackground(true);
    QPalette palette = w.palette();
    palette.setColor(QPalette::Window, toQColor(FColor));
    w.setPalette(palette);
}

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
