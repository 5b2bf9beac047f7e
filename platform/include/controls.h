// Controls: things with a place and a size inside a parent window.
#pragma once

#include "classes.h"
#include "colors.h"
#include "graphics.h"

#include <memory>
#include <string>
#include <vector>

class TControlPrivate;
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
    // A control over the layer's side of it, made by the derived class's constructor.
    TControl(TComponent* owner, std::unique_ptr<TControlPrivate> priv);

private:
    friend class TWinControl;     // lets go of its controls as it goes
    friend class TControlPrivate; // the layer's own side of the control, opaque outside it
    std::unique_ptr<TControlPrivate> d;
    TWinControl* FParent = nullptr;
    int FLeft = 0;
    int FTop = 0;
    int FWidth = 0;
    int FHeight = 0;
    std::string FDescription;
    std::string FHint;
    virtual void BoundsChanged() {}
    // The parent's background changed: what shows it must show the new one.
    virtual void ParentColorChanged() {}
    virtual void DescriptionChanged();
    virtual bool DrawnBeneathSiblings() const { return false; }
};

// A control that can hold other controls.
class TWinControl : public TControl {
public:
    // The background, also of what the graphic controls on it leave unpainted.
    TColor Color() const { return FColor; }
    void Color(TColor value);

protected:
    TWinControl(TComponent* owner, std::unique_ptr<TControlPrivate> priv);
    ~TWinControl() override;

private:
    friend class TControl; // keeps FControls as controls come and go
    TColor FColor = clBtnFace;
    std::vector<TControl*> FControls; // the controls whose parent it is
    void ShowColor();
};

// A control that paints itself on a canvas. Drawing on the canvas at any moment, inside Paint
// or not, reaches the screen; the window system's exposes are served from what was drawn, and
// Paint runs only before the control is first shown, after Invalidate and after a resize.
class TGraphicControl : public TControl {
public:
    explicit TGraphicControl(TComponent* owner);
    ~TGraphicControl() override;

    TCanvas* Canvas() const;

    void Invalidate() override;

    // Takes the focus by Tab (after the form's tab order) and by click, and shows a focus mark
    // while it has it. Return, Enter, Space and the context-menu key then do what a
    // double-click does.
    void TabStop(bool value);
    bool Focused() const;

protected:
    virtual void Paint() {}

private:
    friend class TGraphicControlPrivate; // asks for the stale picture painted when shown
    // Paints the stale picture now; it reaches the screen with the repaint that asked for it.
    void PaintStale();
    void BoundsChanged() override;
    // Announced as a change: it follows what the control shows.
    void DescriptionChanged() override;
    // Drawn on its parent, beneath the parent's windowed controls.
    bool DrawnBeneathSiblings() const override { return true; }
    // Cleared to its parent's background before it paints: it paints anew.
    void ParentColorChanged() override { Invalidate(); }
};
