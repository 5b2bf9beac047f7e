// The top-level window of a form, and the form's private part that holds it.
#pragma once

#include "control_p.h"
#include "forms.h"

#include <QEventLoop>
#include <QSize>
#include <QWidget>
#include <utility>
#include <vector>

class TFormWindow : public QWidget {
public:
    explicit TFormWindow(TForm& form) : FForm(form) {}

    // The form's outer size, frame included; empty when the form gives its client size.
    QSize OuterSize;
    // The loop of ShowModal, while it runs.
    QEventLoop* ModalLoop = nullptr;

    // Restores the window if minimised and raises it; activates it unless told not to.
    void BringToFront(bool activate = true);
    // Lets the hidden window's native resources go; the next showing makes them anew.
    void Release() { destroy(); }

protected:
    // Closed by the user or the window system: a modal form is cancelled, the main form ends
    // the program.
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;

private:
    TForm& FForm;
    bool FFitted = false;
    bool FFrameSeen = false;
    // The size the form gave the window, and the one last fitted to whole device pixels.
    QSize FDesigned;
    QSize FFittedToPixels;
    static constexpr int kMaxRefits = 3;
    // How far from the form's size a compositor's rounding takes a window: a size within it is
    // the form's, one further the user's.
    static constexpr int kRounding = 3;
    bool NearDesigned(QSize size) const;
    int FRefits = 0;
    // The scale changed and the window has not yet taken its fitted size: the sizes the
    // compositor gives meanwhile are its own, not the user's.
    bool FRescaling = false;
    void FitFrame();
    // On a Wayland output at a fractional scale, grows the window to a whole number of device
    // pixels, unless the user has resized it since.
    void FitDevicePixels();
    // Moves the window in just enough to be whole on its screen.
    void KeepOnScreen();
};

class TFormPrivate : public TControlPrivate {
public:
    explicit TFormPrivate(TForm& form) : TControlPrivate(new TFormWindow(form)) {}

    static TFormPrivate& Of(const TForm& form) {
        return static_cast<TFormPrivate&>(TControlPrivate::Of(form));
    }

    // While the form loads its description: the controls made, and those in the tab order with
    // their place in it.
    std::vector<TControl*> loaded;
    std::vector<std::pair<int, TControl*>> tabbed;
};

// The window of a form: the one way from a form to it.
inline TFormWindow& WindowOf(const TForm& form) {
    return *WidgetOf<TFormWindow>(form);
}

// Brings the main window forward, and over it the modal window open if any (a dialog, a box).
// `forUser`: the user asked for it elsewhere (clicked the program's notification). On Wayland
// only that brings a window forward: a compositor gives the focus for the token of a user's
// action alone, and a request without one only marks the window, or (GNOME) adds a notification
// of its own beside the program's.
void BringProgramForward(bool forUser = false);
// Asks the desktop to draw the user's attention to the main window: for an event the user is
// told of no other way (no notification server shows the program's).
void AskAttentionForProgram();
