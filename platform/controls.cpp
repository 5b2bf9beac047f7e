#include "controls.h"

#include "qt_support.h"

#include <QImage>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QWidget>

struct TControl::Handle {
    QPointer<QWidget> widget;
};

TControl::TControl(TComponent* AOwner) : TComponent(AOwner), FHandle(std::make_unique<Handle>()) {}

TControl::~TControl() {
    delete FHandle->widget.data();
}

QWidget* TControl::Widget() const {
    return FHandle->widget.data();
}

void TControl::AttachWidget(QWidget* widget) {
    FHandle->widget = widget;
    widget->setFont(formFont());
}

void TControl::Parent(TWinControl* AParent) {
    FParent = AParent;
    if (QWidget* w = Widget()) {
        w->setParent(AParent ? AParent->Widget() : nullptr);
        w->setGeometry(FLeft, FTop, FWidth, FHeight);
        if (AParent)
            w->show();
        // A graphic control is drawn on its parent, beneath the parent's windowed controls.
        if (dynamic_cast<TGraphicControl*>(this))
            w->lower();
    }
}

void TControl::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
    const bool resized = AWidth != FWidth || AHeight != FHeight;
    FLeft = ALeft;
    FTop = ATop;
    FWidth = AWidth;
    FHeight = AHeight;
    if (QWidget* w = Widget(); w && !w->isWindow())
        w->setGeometry(FLeft, FTop, FWidth, FHeight);
    if (resized)
        BoundsChanged();
}

void TControl::Invalidate() {
    if (QWidget* w = Widget())
        w->update();
}

// Shows the control's canvas on its parent's window and passes the mouse on to the control.
class TGraphicControl::Surface : public QWidget {
public:
    explicit Surface(TGraphicControl& control) : FControl(control) {
        setAttribute(Qt::WA_OpaquePaintEvent);
        setAttribute(Qt::WA_NoSystemBackground);
    }

protected:
    void paintEvent(QPaintEvent* event) override {
        FControl.Update();
        const auto& image = *static_cast<const QImage*>(FControl.Canvas()->Bitmap());
        QPainter painter(this);
        // Rectangle by rectangle: a tick touches a few thin strips, not their bounding box.
        for (const QRect& r : event->region())
            painter.drawImage(r, image, r);
    }
    void mouseDoubleClickEvent(QMouseEvent*) override {
        if (FControl.OnDblClick)
            FControl.OnDblClick(&FControl);
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (FControl.OnClick && rect().contains(event->position().toPoint()))
            FControl.OnClick(&FControl);
    }

private:
    TGraphicControl& FControl;
};

TGraphicControl::TGraphicControl(TComponent* AOwner)
    : TControl(AOwner), FCanvas(std::make_unique<TCanvas>(0, 0)) {
    AttachWidget(new Surface(*this));
    FCanvas->OnChange = [this](int x1, int y1, int x2, int y2) {
        if (!FPainting && Widget())
            Widget()->update(QRect(x1, y1, x2 - x1, y2 - y1));
    };
}

TGraphicControl::~TGraphicControl() {
    FCanvas->OnChange = nullptr;
}

void TGraphicControl::Invalidate() {
    FNeedsPaint = true;
    TControl::Invalidate();
}

void TGraphicControl::BoundsChanged() {
    FCanvas->Resize(Width(), Height(), clBtnFace);
    Invalidate();
}

void TGraphicControl::Update() {
    if (!FNeedsPaint)
        return;
    FNeedsPaint = false;
    FPainting = true;
    // What the control leaves unpainted shows its parent's background.
    FCanvas->Clear(Parent() ? Parent()->Color : clBtnFace);
    Paint();
    FPainting = false;
}
