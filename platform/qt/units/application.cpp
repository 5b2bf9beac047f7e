#include "forms.h"

#include "accessibility_p.h"
#include "canvas_qt_p.h"
#include "colour_scheme_p.h"
#include "form_window_p.h"
#include "message_loop_p.h"
#include "notification_link_p.h"
#include "toolkit_start_p.h"
#include "toolkit_translations_p.h"
#include "window_icon_p.h"

#include <QApplication>
#include <QLocale>
#include <QSocketNotifier>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <functional>
#include <unistd.h>
#include <utility>

namespace {

// Never destroyed at exit, when Qt's own globals may be gone already: its forms are freed at the
// end of Run, or when the display goes away, while Qt's application still exists.
TApplication& theApplication = *new TApplication;

// Frees the application's forms, then Qt's application (set by Initialize). With the display
// still there, a notification withdrawn meanwhile is first closed on the desktop.
std::function<void(bool displayAlive)> freeApplication;

// SIGTERM, SIGINT and SIGHUP (a logout, Ctrl+C, a closed terminal) end the program as closing
// its main window does. The handler only writes a byte to a pipe; the event loop reads it.
int signalPipe[2] = {-1, -1};

void onEndSignal(int) {
    const int saved = errno;
    const char byte = 0;
    [[maybe_unused]] const auto written = write(signalPipe[1], &byte, 1);
    errno = saved;
}

void handleEndSignals(void (*handler)(int)) {
    struct sigaction action = {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : {SIGTERM, SIGINT, SIGHUP})
        sigaction(signal, &action, nullptr);
}

void endOnSignals() {
    if (signalPipe[0] >= 0 || pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    auto* notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, qApp);
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [] {
        char bytes[16];
        while (read(signalPipe[0], bytes, sizeof bytes) > 0) {
        }
        // As when the main window closes: every window is closed and every loop ends, so the
        // code that opened a box runs on (the alarm's sound stopped, its notification withdrawn).
        QCoreApplication::quit();
    });
    handleEndSignals(onEndSignal);
}

} // namespace

TApplication* Application = &theApplication;

void TApplication::Initialize() {
    // A tick sends a few small strips to the X server: shared-memory images would cost a
    // completion event, and a wake-up of two threads, per flush.
    setenv("QT_XCB_NO_MITSHM", "1", 0);
    // Captions are UTF-8: with no locale at all (a minimal system, a container) the window
    // system would be handed them as ASCII.
    if (qEnvironmentVariableIsEmpty("LC_ALL") && qEnvironmentVariableIsEmpty("LC_CTYPE") &&
        qEnvironmentVariableIsEmpty("LANG"))
        setenv("LC_CTYPE", "C.UTF-8", 1);
    Title = program_invocation_short_name;
    freeApplication = [this](bool displayAlive) {
        FMainForm = nullptr;
        DestroyComponents(); // the forms it owns, the main one with them (running its OnDestroy)
        if (displayAlive)
            AwaitWithdrawals();
        delete qApp;
    };
    if (!qApp)
        StartToolkit([] { freeApplication(false); });
    UseToolkitLoopForDrawing();
    ServeCanvases();
    InstallAccessibility(
        [](const QWidget& w) { return dynamic_cast<const TFormWindow*>(&w) != nullptr; });
    // A locale that names no language (C, POSIX, none at all) gets the system's own, French,
    // rather than the toolkit's English beside French captions.
    if (QLocale::system().language() == QLocale::C)
        QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    LoadToolkitTranslations(QLocale());
    QApplication::setWindowIcon(WindowIcon());
    FollowColourScheme();
    QApplication::setQuitOnLastWindowClosed(false);
}

void TApplication::Run() {
    if (!FMainForm)
        return;
    FMainForm->Show();
    endOnSignals();
    QApplication::exec();
    handleEndSignals(SIG_DFL); // a second Ctrl+C ends the program at once
    freeApplication(true);
}
