/*
 * Places controls over Qt widgets and gives graphic ones a canvas of their own. Bounds, hint and
 * description are stored in the control and passed on to the widget. For a graphic control,
 * Invalidate and a resize only mark a repaint as pending; Update then clears the canvas and runs
 * Paint. Drawing done outside Paint goes straight to the surface through the canvas's onChange,
 * region by region.
 */
#include "controls.h"

#include "internal/accessibility_p.h"
#include "internal/canvas_p.h"
#include "internal/control_p.h"
#include "internal/focus_mark_p.h"
#include "internal/graphic_surface_p.h"
#include "internal/qt_support_p.h"

#include <QTextDocument>

TControl::TControl(TComponent* owner, QWidget* widget)
    : TComponent(owner), d(std::make_unique<TControlPrivate>()) {
    d->widget = widget;
    widget->setFont(formFont());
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
        // Qt hides a reparented widget and moves it to (0, 0), so its bounds and visibility are
        // restored after setParent.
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
    // own, escaped, its line breaks kept; a very long text shows its beginning.
    constexpr qsizetype kLongestShown = 500;
    // Only the tooltip is cut: a text of 600 characters shows 500 and an ellipsis, while Hint()
    // still returns all of it.
    QString shown = toQString(text);
    if (shown.size() > kLongestShown)
        shown = shown.left(kLongestShown) + QChar(0x2026);
    // Empty text skips the conversion, which would wrap it in a paragraph and leave a tooltip that
    // is not empty.
    if (QWidget* w = d->widget)
        w->setToolTip(text.empty() ? QString()
                                   : Qt::convertFromPlainText(shown, Qt::WhiteSpaceNormal));
}

void TControl::SetBounds(int left, int top, int width, int height) {
    // Compared before the fields are overwritten. A mere move skips BoundsChanged, so a graphic
    // control keeps its canvas and is not painted anew.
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
    // Stored before the notification, since accessibility reads the text back from here.
    FDescription = text;
    DescriptionChanged();
}

void TControl::DescriptionChanged() {
    d->widget->setAccessibleDescription(toQString(FDescription));
}

TGraphicControl::TGraphicControl(TComponent* owner)
    : TControl(owner, new TGraphicSurface(*this)), FCanvas(std::make_unique<TCanvas>(0, 0)),
      FFocusMark(std::make_unique<TFocusMark>()) {
    // Drawing during Paint is not reported piece by piece; drawing at other moments marks just the
    // region touched.
    TCanvasPrivate::Of(*FCanvas).onChange = [this](const QRect& drawn) {
        if (!FPainting)
            if (auto* surface = widgetOf<TGraphicSurface>(*this))
                surface->MarkDrawn(drawn);
    };
}

TGraphicControl::~TGraphicControl() {
    // The canvas outlives this destructor's body, and its callback captures this control, so the
    // link is cut first.
    TCanvasPrivate::Of(*FCanvas).onChange = nullptr;
}

void TGraphicControl::Invalidate() {
    FNeedsPaint = true;
    TControl::Invalidate();
}

void TGraphicControl::ResizeCanvas() {
    TCanvasPrivate::Of(*FCanvas).Resize(Width(), Height(), clBtnFace,
                                        widgetOf(*this)->devicePixelRatioF());
    FNeedsPaint = true;
}

void TGraphicControl::BoundsChanged() {
    ResizeCanvas();
    Invalidate();
}

void TGraphicControl::Update() {
    if (!FNeedsPaint)
        return;
    // Cleared before Paint runs, so that an Invalidate called from within Paint stays pending for
    // the next Update.
    FNeedsPaint = false;
    FPainting = true;
    // What the control leaves unpainted shows its parent's background.
    TCanvasPrivate::Of(*FCanvas).Clear(Parent() ? Parent()->Color : clBtnFace);
    // Clearing the canvas has wiped the mark, so its record is dropped too; with the focus, it is
    // drawn again last, over the painting.
    FFocusMark->Forget();
    Paint();
    if (Focused())
        FFocusMark->Draw(TCanvasPrivate::Of(*FCanvas));
    FPainting = false;
}

void TGraphicControl::FocusChanged() {
    if (FNeedsPaint || Focused() == FFocusMark->Shown())
        return; // the next repaint draws it, or it is as it should be
    TCanvasPrivate& canvas = TCanvasPrivate::Of(*FCanvas);
    // Drawing and erasing both return the edges they touched, and only those that are not empty
    // are reported to the surface.
    for (const QRect& edge : Focused() ? FFocusMark->Draw(canvas) : FFocusMark->Erase(canvas))
        if (canvas.onChange && !edge.isEmpty())
            canvas.onChange(edge);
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
