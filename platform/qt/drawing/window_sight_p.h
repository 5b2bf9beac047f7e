// The one owner of whether anybody sees a toplevel window, kept beside it. It is told, and tells
// the window's sight whenever the answer changes: by the window's exposes (a window minimised on
// X11 is unmapped, one the compositor suspends is no longer exposed), and by the frames a
// Wayland subsurface on it asks for now and then (a compositor gives none to a surface it shows
// nowhere, and says so no other way).
#pragma once

#include "sight.h"

#include <QObject>

class QWindow;

class TWindowSight : public QObject {
public:
    // The window's, made at the first call.
    static TWindowSight& Of(QWindow& window);

    TSight& Sight() { return FSight; }
    // A subsurface's frames withheld for longer than a shown surface waits for one, or given
    // again.
    void FramesWithheld(bool withheld);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit TWindowSight(QWindow& window);
    QWindow& FWindow;
    TSight FSight;
    bool FExposed;
    bool FWithheld = false;
    void Decide();
};
