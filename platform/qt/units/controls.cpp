#include "controls.h"

#include "accessibility_p.h"
#include "control_p.h"
#include "message_text_p.h"
#include "qt_support_p.h"

#include <QFontMetrics>
#include <QToolTip>

TControl::TControl(TComponent* owner, std::unique_ptr<TControlPrivate> priv)
    : TComponent(owner), d(std::move(priv)) {
    d->widget->setFont(ControlFont());
}

TControl::~TControl() {
    if (FParent)
        std::erase(FParent->FControls, this);
    delete d->widget.data();
}

std::string TControl::Name() const {
    return FromQString(d->widget->objectName());
}

void TControl::Name(const std::string& name) {
    d->widget->setObjectName(ToQString(name));
}

void TControl::Parent(TWinControl* parent) {
    if (FParent)
        std::erase(FParent->FControls, this);
    FParent = parent;
    if (FParent)
        FParent->FControls.push_back(this);
    if (QWidget* w = d->widget) {
        w->setParent(parent ? WidgetOf(*parent) : nullptr);
        w->setGeometry(FLeft, FTop, FWidth, FHeight);
        if (parent)
            w->show();
        if (DrawnBeneathSiblings())
            w->lower();
    }
}

void TControl::Hint(const std::string& text) {
    FHint = text;
    // A tooltip that looks like markup is read as markup: the text goes as markup of its own,
    // escaped, its line breaks kept, on lines as wide as 80 letters, the toolkit's own widest
    // for a tooltip; a very long text shows its beginning, as a tooltip holds less than a box.
    constexpr qsizetype kLongestTooltip = 500;
    constexpr int kLettersALine = 80;
    const QString shown = ShownBeginning(ToQString(text), kLongestTooltip);
    const QFont font = QToolTip::font();
    if (QWidget* w = d->widget)
        w->setToolTip(text.empty() ? QString()
                                   : TooltipMarkup(shown, font,
                                                   kLettersALine *
                                                       QFontMetrics(font).horizontalAdvance(u'x')));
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
    d->widget->setAccessibleName(ToQString(name));
}

void TControl::AccessibleDescription(const std::string& text) {
    if (text == FDescription)
        return;
    FDescription = text;
    DescriptionChanged();
}

void TControl::DescriptionChanged() {
    d->widget->setAccessibleDescription(ToQString(FDescription));
}

TWinControl::TWinControl(TComponent* owner, std::unique_ptr<TControlPrivate> priv)
    : TControl(owner, std::move(priv)) {
    ShowColor();
}

// Its controls may outlive it (their owner frees them later): they have no parent then.
TWinControl::~TWinControl() {
    for (TControl* control : FControls)
        control->FParent = nullptr;
}

void TWinControl::Color(TColor value) {
    if (value == FColor)
        return;
    FColor = value;
    ShowColor();
    for (TControl* control : FControls)
        control->ParentColorChanged();
}

// The system's button face is the application palette's, followed as it changes (a light or
// dark style chosen while the program runs); any other colour is the control's own.
void TWinControl::ShowColor() {
    QWidget& w = *WidgetOf(*this);
    w.setAutoFillBackground(true);
    if (FColor == clBtnFace) {
        w.setPalette(QPalette()); // inherited
        w.setBackgroundRole(QPalette::Button);
        return;
    }
    QPalette palette = w.palette();
    palette.setColor(QPalette::Window, ToQColor(FColor));
    w.setPalette(palette);
    w.setBackgroundRole(QPalette::Window);
}
