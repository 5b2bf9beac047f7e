// Controls: things with a place and a size inside a parent window.
#pragma once

#include "classes.h"
#include "colors.h"
#include "graphics.h"

#include <memory>

class QWidget;
class TWinControl;

class TControl : public TComponent {
public:
    explicit TControl(TComponent* AOwner);
    ~TControl() override;

    TWinControl* Parent() const { return FParent; }
    void Parent(TWinControl* AParent);

    int Left() const { return FLeft; }
    int Top() const { return FTop; }
    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    void Left(int value) { SetBounds(value, FTop, FWidth, FHeight); }
    void Top(int value) { SetBounds(FLeft, value, FWidth, FHeight); }
    void Width(int value) { SetBounds(FLeft, FTop, value, FHeight); }
    void Height(int value) { SetBounds(FLeft, FTop, FWidth, value); }
    virtual void SetBounds(int ALeft, int ATop, int AWidth, int AHeight);

    TNotifyEvent OnClick;
    TNotifyEvent OnDblClick;

    // Asks for the control to be repainted later, from the message loop.
    virtual void Invalidate();

    // The toolkit's widget behind the control, for the layer's own use.
    QWidget* Widget() const;

protected:
    // Gives the control its widget, which it then owns.
    void AttachWidget(QWidget* widget);
    virtual void BoundsChanged() {}
    virtual bool DrawnBeneathSiblings() const { return false; }

private:
    struct Handle;
    std::unique_ptr<Handle> FHandle;
    TWinControl* FParent = nullptr;
    int FLeft = 0;
    int FTop = 0;
    int FWidth = 0;
    int FHeight = 0;
};

// A control that can hold other controls.
class TWinControl : public TControl {
public:
    using TControl::TControl;
    TColor Color = clBtnFace;
};

// A control that paints itself on a canvas. Drawing on the canvas at any moment, inside Paint
// or not, reaches the screen; the window system's exposes are served from what was drawn, and
// Paint runs only before the control is first shown, after Invalidate and after a resize.
class TGraphicControl : public TControl {
public:
    explicit TGraphicControl(TComponent* AOwner);
    ~TGraphicControl() override;

    TCanvas* Canvas() const { return FCanvas.get(); }

    void Invalidate() override;
    // Runs a pending repaint now rather than from the message loop.
    void Update();

    class Surface; // the widget that shows the canvas, for the layer's own use

protected:
    virtual void Paint() {}
    void BoundsChanged() override;
    // Drawn on its parent, beneath the parent's windowed controls.
    bool DrawnBeneathSiblings() const override { return true; }

private:
    std::unique_ptr<TCanvas> FCanvas;
    bool FNeedsPaint = true;
    bool FPainting = false;
};
