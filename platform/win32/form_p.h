// The top-level window of a form, and the form's private part that holds it.
#pragma once

#include "control_p.h"
#include "forms.h"
#include "sight.h"

#include <optional>
#include <utility>
#include <vector>

class TFormPrivate : public TControlPrivate {
public:
    explicit TFormPrivate(TForm& form);
    ~TFormPrivate() override;

    static TFormPrivate& Of(const TForm& form) { return PrivateOf<TFormPrivate>(form); }

    TForm& form;
    // Whether anybody sees the window: told by its showing, hiding, minimising and restoring.
    TSight sight;
    bool inModalLoop = false;
    // The system's loop of a move or a resize by the user, while it runs.
    std::optional<TLoopLevel> sizeMoveLevel;
    // While the form loads its description: the controls made, and those in the tab order.
    std::vector<TControl*> loaded;
    std::vector<std::pair<int, TControl*>> tabbed;

    // The background the window and its labels show.
    HBRUSH Background() const;
    COLORREF BackgroundColour() const;
    void ShowColor(TColor color) override;

    static LRESULT CALLBACK Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

private:
    TColor FColor = clBtnFace;
    HBRUSH FOwnBrush = nullptr;
    void TellSight();
};

inline const wchar_t kFormClass[] = L"DialForm";

// The window of the newest modal form open, if any.
HWND ModalWindow();
