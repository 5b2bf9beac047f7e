#include "controls.h"

#include "accessibility_p.h"
#include "canvas_p.h"
#include "control_p.h"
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
            surface->Painter().BackgroundChanged();
}

void TWinControl::ShowColor() {
    QWidget& w = *widgetOf(*this);
    w.setAutoFillBackground(true);
    QPalette palette = w.palette();
    palette.setColor(QPalette::Window, toQColor(FColor));
    w.setPalette(palette);
}
