#include "window_sight_p.h"

#include <QEvent>
#include <QWindow>

TWindowSight& TWindowSight::Of(QWindow& window) {
    if (auto* made = window.findChild<TWindowSight*>(QString(), Qt::FindDirectChildrenOnly))
        return *made;
    return *new TWindowSight(window); // the window's child: it goes with it
}

TWindowSight::TWindowSight(QWindow& window)
    : QObject(&window), FWindow(window), FExposed(window.isExposed()) {
    window.installEventFilter(this);
    Decide();
}

void TWindowSight::FramesWithheld(bool withheld) {
    FWithheld = withheld;
    Decide();
}

// Before the window handles its expose, and before any other filter on it installed earlier.
bool TWindowSight::eventFilter(QObject*, QEvent* event) {
    if (event->type() == QEvent::Expose) {
        FExposed = FWindow.isExposed();
        Decide();
    }
    return false;
}

void TWindowSight::Decide() {
    FSight.Tell(FExposed && !FWithheld);
}
