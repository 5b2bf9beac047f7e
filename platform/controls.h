// Controls: things with a place and a size inside a parent window.
#pragma once

#include "classes.h"
#include "colors.h"
#include "graphics.h"

#include <memory>
#include <string>

class QWidget;
class TControlPrivate;
class TFocusMark;
class TWinControl;

class TControl : public TComponent {
public:
    ~TControl() override;

    // The name the form's description gives the control.
    std::string Name() const;
    void Name(const std::string& name);

    TWinControl* Parent() const { return FParent; }
    void Parent(TWinControl* parent);

    int Left() const { return FLeft; }
    int Top() const { return FTop; }
    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    void Left(int value) { SetBounds(value, FTop, FWidth, FHeight); }
    void Top(int value) { SetBounds(FLeft, value, FWidth, FHeight); }
    void Width(int value) { SetBounds(FLeft, FTop, value, FHeight); }
    void Height(int value) { SetBounds(FLeft, FTop, FWidth, value); }
    virtual void SetBounds(int left, int top, int width, int height);

    // The tooltip shown when the pointer rests on the control, as plain text; empty for none.
    std::string Hint() const { return FHint; }
    void Hint(const std::string& text);

    TNotifyEvent OnClick;
    TNotifyEvent OnDblClick;

    // Asks for the control to be repainted later, from the message loop.
    virtual void Invalidate();

    // What assistive technology is told beyond the control's text: a name, and a description
    // of what it is for or what it shows now.
    void AccessibleName(const std::string& name);
    const std::string& AccessibleDescription() const { return FDescription; }
    void AccessibleDescription(const std::string& text);

protected:
    // A control over a widget of the toolkit, which it then owns.
    TControl(TComponent* owner, QWidget* widget);

private:
    friend class TControlPrivate; // the widget, for the layer
    std::unique_ptr<TControlPrivate> d;
    TWinControl* FParent = nullptr;
    int FLeft = 0;
    int FTop = 0;
    int FWidth = 0;
    int FHeight = 0;
    std::string FDescription;
    std::string FHint;
    virtual void BoundsChanged() {}
    virtual void DescriptionChanged();
    virtual bool DrawnBeneathSiblings() const { return false; }
};

// A control that can hold other controls.
class TWinControl : public TControl {
public:
    TColor Color = clBtnFace;

protected:
    using TControl::TControl;
};

// A control that paints itself on a canvas. Drawing on the canvas at any moment, inside Paint
// or not, reaches the screen; the window system's exposes are served from what was drawn, and
// Paint runs only before the control is first shown, after Invalidate and after a resize.
class TGraphicControl : public TControl {
public:
    explicit TGraphicControl(TComponent* owner);
    ~TGraphicControl() override;

    TCanvas* Canvas() const { return FCanvas.get(); }

    void Invalidate() override;
    // Runs a pending repaint now rather than from the message loop.
    void Update();

    // Takes the focus by Tab (after the form's tab order) and by click, and shows a focus mark
    // while it has it. Return, Enter, Space and the context-menu key then do what a
    // double-click does.
    void TabStop(bool value);
    bool Focused() const;

protected:
    virtual void Paint() {}

private:
    friend class TGraphicSurface; // paints anew when the screen's pixel ratio changes
    std::unique_ptr<TCanvas> FCanvas;
    std::unique_ptr<TFocusMark> FFocusMark;
    bool FNeedsPaint = true;
    bool FPainting = false;
    // Makes the canvas the control's size at its screen's pixel ratio, to be painted anew.
    void ResizeCanvas();
    void BoundsChanged() override;
    // Shows or takes away the focus mark, without painting the control anew.
    void FocusChanged();
    // Announced as a change: it follows what the control shows.
    void DescriptionChanged() override;
    // Drawn on its parent, beneath the parent's windowed controls.
    bool DrawnBeneathSiblings() const override { return true; }
};
