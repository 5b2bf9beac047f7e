#include "form_window_p.h"

#include "screen_fit_p.h"
#include "window_activation_p.h"
#include "window_system_p.h"

#include <QApplication>
#include <QCloseEvent>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <cstdlib>

void TFormWindow::closeEvent(QCloseEvent* event) {
    event->accept();
    if (ModalLoop) // the same as cancelling
        FForm.ModalResult(FForm.ModalResult() == mrNone ? mrCancel : FForm.ModalResult());
    else if (&FForm == Application->MainForm())
        QCoreApplication::quit(); // also ends any modal loop still open
}

// The window brings itself to the form's outer size once the window manager has told the size
// of its frame, which it does some time after the window is shown (a move or resize follows).
void TFormWindow::showEvent(QShowEvent*) {
    QTimer::singleShot(0, this, [this] {
        FitFrame();
        KeepOnScreen();
        FitDevicePixels();
    });
}

bool TFormWindow::event(QEvent* event) {
#if QT_VERSION >= QT_VERSION_CHECK(6, 6, 0)
    // A Wayland output's fractional scale is known only once the window is on it, and the
    // window's ratio follows only after this event.
    if (event->type() == QEvent::DevicePixelRatioChange) {
        FRefits = 0;
        FRescaling = true;
        QTimer::singleShot(0, this, [this] { FitDevicePixels(); });
    }
#endif
    return QWidget::event(event);
}

void TFormWindow::FitDevicePixels() {
    if (!isVisible() || !OnWayland())
        return;
    if (FDesigned.isEmpty())
        FDesigned = size();
    else if (size() != FFittedToPixels && !NearDesigned(size()) && !FRescaling)
        return; // the user's size
    // The buffer holds the title bar and its shadows where the toolkit draws them (GNOME): the
    // whole of it is fitted, the content keeps what is left.
    const QMargins m = windowHandle() ? windowHandle()->frameMargins() : QMargins();
    const QSize margins(m.left() + m.right(), m.top() + m.bottom());
    FFittedToPixels = WholeInDevicePixels(FDesigned + margins, devicePixelRatioF()) - margins;
    if (FFittedToPixels == size()) {
        FRescaling = false;
        return;
    }
    if (minimumSize() == maximumSize())
        setFixedSize(FFittedToPixels);
    else
        resize(FFittedToPixels);
}

void TFormWindow::moveEvent(QMoveEvent*) {
    FitFrame();
    if (!FFrameSeen && frameGeometry().size() != size() && isVisible()) {
        FFrameSeen = true; // the frame counts too
        KeepOnScreen();
    }
}

void TFormWindow::resizeEvent(QResizeEvent*) {
    FitFrame();
    // A compositor's configure may bring the window back near the form's size after it was
    // fitted (Qt 6.11 applies one that was under way), or size it anew of its own when the
    // scale changes (KWin): fitted again, a few times at most.
    if (size() == FFittedToPixels)
        FRescaling = false;
    else if (!FFittedToPixels.isEmpty() && (NearDesigned(size()) || FRescaling) &&
             FRefits < kMaxRefits) {
        ++FRefits;
        QTimer::singleShot(0, this, [this] { FitDevicePixels(); });
    }
}

bool TFormWindow::NearDesigned(QSize size) const {
    const QSize off = size - FDesigned;
    return std::abs(off.width()) <= kRounding && std::abs(off.height()) <= kRounding;
}

void TFormWindow::FitFrame() {
    // No compositor tells a window its frame, and GNOME's title bar, drawn by the toolkit, is
    // taller than a form's size allows for and comes with invisible shadows: on Wayland the
    // form's size is its content's, the frame adds outside.
    if (FFitted || OuterSize.isEmpty() || !isVisible() || OnWayland())
        return;
    const QSize frame = frameGeometry().size() - size();
    if (frame.width() > 0 || frame.height() > 0) {
        FFitted = true;
        resize(OuterSize - frame);
    }
}

void TFormWindow::KeepOnScreen() {
    const QScreen* screen = this->screen();
    if (!screen || !isVisible())
        return;
    // Scaled, a frame of an odd number of device pixels is rounded down to logical ones: count
    // a logical pixel more on each side.
    const int slack = devicePixelRatioF() > 1 ? 1 : 0;
    const QRect frame = frameGeometry().adjusted(-slack, -slack, slack, slack);
    const QPoint place = KeptOnScreen(frame, screen->availableGeometry());
    if (place != frame.topLeft())
        move(place + QPoint(slack, slack));
}

void TFormWindow::BringToFront(bool activate) {
    if (isMinimized())
        setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    if (activate)
        activateWindow();
}

// One window is activated: the one the user should land in, the open box if there is one. A
// user's activation token (Wayland) serves one request, which goes to that window.
void BringProgramForward(bool forUser) {
    TForm* main = Application->MainForm();
    if (!main || (OnWayland() && !forUser))
        return;
    TFormWindow& window = WindowOf(*main);
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == &window)
        modal = nullptr;
    window.BringToFront(!modal);
    if (modal) {
        modal->raise();
        modal->activateWindow();
    }
    if (forUser)
        windowactivation::ActivateForUser(modal ? *modal : window);
}

void AskAttentionForProgram() {
    if (TForm* main = Application->MainForm())
        windowactivation::AskForAttention(WindowOf(*main));
}
