// The top-level window of a form.
#pragma once

#include "forms.h"

#include <QEventLoop>
#include <QSize>
#include <QWidget>

class TFormWindow : public QWidget {
public:
    explicit TFormWindow(TForm& form) : FForm(form) {}

    static TFormWindow& Of(const TForm& form) { return *form.FWindow; }

    // The form's outer size, frame included; empty when the form gives its client size.
    QSize outerSize;
    // The loop of ShowModal, while it runs.
    QEventLoop* modalLoop = nullptr;

    // Restores the window if minimised, raises and activates it; a desktop that will not
    // raise it is asked to draw the user's attention to it.
    void BringToFront();

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    TForm& FForm;
    bool FFitted = false;
    bool FFrameSeen = false;
    void FitFrame();
    // Moves the window in just enough to be whole on its screen.
    void KeepOnScreen();
};

// Brings the main window forward, and over it the modal window open if any (a dialog, a box).
// `forUser`: the user asked for it elsewhere (clicked the program's notification).
void BringProgramForward(bool forUser = false);
