// Labels, buttons and edit boxes.
#pragma once

#include "controls.h"

#include <string>

// A caption that sizes itself to its text, so that it is never clipped.
class TLabel : public TControl {
public:
    explicit TLabel(TComponent* owner);
    std::string Caption() const;
    void Caption(const std::string& text);
    void SetBounds(int left, int top, int width, int height) override;
    // The control the label names: a screen reader reads the label as that control's name.
    TControl* FocusControl() const { return FFocusControl; }
    void FocusControl(TControl* control);

private:
    TControl* FFocusControl = nullptr;
};

class TButton : public TControl {
public:
    explicit TButton(TComponent* owner);
    std::string Caption() const;
    void Caption(const std::string& text);
    // When non-zero, a click closes the button's form with this result.
    int ModalResult = 0;
    void Click();
};

// A one-line edit box; its text may be of any length.
class TEdit : public TControl {
public:
    explicit TEdit(TComponent* owner);
    std::string Text() const;
    void Text(const std::string& text);
};
