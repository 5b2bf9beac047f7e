#include "toolkit_start_p.h"

#include "window_system_p.h"

#include <QApplication>
#include <QRegularExpression>
#include <QSurfaceFormat>
#include <QThread>
#include <atomic>
#include <bit>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <utility>
#include <xcb/xcb.h>

namespace {

std::string getenvOr(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// What the toolkit says while it starts is held back: if it cannot start the user gets one line
// saying why and status 1, rather than its advice to reinstall and a core dump; if it starts,
// the messages are passed on as they came.
QStringList* heldMessages = nullptr;
TStartEnvironment asStarted; // before the platforms to try were set

void holdStartMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type != QtFatalMsg) {
        heldMessages->append(qFormatLogMessage(type, context, text));
        return;
    }
    std::fprintf(stderr, "%s: %s\n", program_invocation_short_name,
                 StartFailure(*heldMessages, asStarted).c_str());
    std::fflush(stderr);
    std::_Exit(1); // the toolkit is half made: nothing of it can be torn down safely
}

std::string noDisplay(const TStartEnvironment& environment) {
    if (environment.display.empty())
        return "cannot open a display: DISPLAY is not set";
    return "cannot open the display '" + environment.display + "'";
}

// Why one platform failed: its plugin missing, or there but unable to reach its server.
std::string reason(const std::string& platform, bool missing,
                   const TStartEnvironment& environment) {
    if (platform == "wayland" && missing)
        return "cannot use Wayland: its platform plugin is not installed (qt6-wayland)";
    if (platform == "wayland") {
        const std::string socket =
            environment.waylandDisplay.empty() ? "wayland-0" : environment.waylandDisplay;
        return "cannot connect to the Wayland display '" + socket + "'";
    }
    if (platform == "xcb" && !missing)
        return noDisplay(environment);
    return "cannot start the window system's platform plugin '" + platform + "'" +
           (missing ? ": it is not installed" : "");
}

QtMessageHandler passedOn = nullptr;
std::function<void()> freeOnLoss;

// The toolkit's platform says its display went away and then calls exit() at once: the forms
// would be freed by the exit handlers after Qt's own globals. They are freed here first, and the
// user gets the one line of a display that cannot be reached.
void watchDisplay(QtMsgType type, const QMessageLogContext& context, const QString& text) {
#if QT_VERSION < QT_VERSION_CHECK(6, 9, 0)
    // Qt 6.8 on Wayland: when an output's fractional scale reaches a window, the window may find
    // its own record of the ratio stale at its next frame, and says so with a request to report
    // it to Qt. Harmless (that frame and the next are drawn at the new ratio) and Qt's own: not
    // shown to the user.
    if (type == QtWarningMsg &&
        text.startsWith(QLatin1String("The cached device pixel ratio value was stale")))
        return;
#endif
    if (type != QtWarningMsg || !(text.startsWith(QLatin1String("The X11 connection broke")) ||
                                  text.startsWith(QLatin1String("The Wayland connection broke")))) {
        passedOn(type, context, text);
        return;
    }
    static std::atomic_flag ending; // clear
    if (ending.test_and_set())
        return; // said again while freeing
    std::fprintf(stderr, "%s: %s\n", program_invocation_short_name,
                 reason(QGuiApplication::platformName().toStdString(), false, asStarted).c_str());
    std::fflush(stderr);
    if (QThread::currentThread() != qApp->thread())
        std::_Exit(1); // the main thread still runs: nothing can be freed from here
    if (freeOnLoss)
        freeOnLoss();
    std::exit(1);
}

// A true-colour visual of 8 bits a channel, as the toolkit takes for a window asking for them.
bool hasEightBitVisual(const xcb_screen_t& screen) {
    for (xcb_depth_iterator_t depth = xcb_screen_allowed_depths_iterator(&screen); depth.rem;
         xcb_depth_next(&depth))
        for (xcb_visualtype_iterator_t visual = xcb_depth_visuals_iterator(depth.data); visual.rem;
             xcb_visualtype_next(&visual))
            if (visual.data->_class == XCB_VISUAL_CLASS_TRUE_COLOR &&
                std::popcount(visual.data->red_mask) == 8 &&
                std::popcount(visual.data->green_mask) == 8 &&
                std::popcount(visual.data->blue_mask) == 8)
                return true;
    return false;
}

// Qt's raster engine blits unsmoothed glyphs into a 16-bit image half a scanline per glyph row
// (qt_bitmapblit16_sse2 steps by a 32-bit image's stride): in a window of depth 16 a caption
// comes out at half its height, every other row of it half the window's width along. On an X
// screen of depth 16 the windows therefore take a visual of 8-bit channels, the 32-bit one that
// Composite adds and the server itself composites onto the screen: the toolkit draws them as at
// depth 24, and the server cuts each colour to 16 bits as the toolkit would have. A server with
// no such visual keeps the windows at 16 bits, where the controls' smoothed glyphs still come out
// right.
void drawWindowsInEightBitChannels() {
    const xcb_screen_t* screen = x11::Screen(); // none offscreen
    if (!screen || screen->root_depth != 16)
        return;
    if (!hasEightBitVisual(*screen))
        return;
    QSurfaceFormat format = QSurfaceFormat::defaultFormat();
    format.setRedBufferSize(8);
    format.setGreenBufferSize(8);
    format.setBlueBufferSize(8);
    QSurfaceFormat::setDefaultFormat(format);
}
} // namespace

std::string PlatformsToTry(const TStartEnvironment& environment) {
    if (!environment.platform.empty())
        return environment.platform;
    if (environment.waylandDisplay.empty())
        return {};
    return environment.display.empty() ? "wayland" : "wayland;xcb";
}

std::string StartFailure(const QStringList& messages, const TStartEnvironment& environment) {
    static const QRegularExpression attempt(
        QStringLiteral("Could not (find|load) the Qt platform plugin \"([^\"]*)\""));
    std::string line;
    for (const QString& message : messages) {
        const QRegularExpressionMatch match = attempt.match(message);
        if (!match.hasMatch())
            continue;
        const std::string why = reason(match.captured(2).toStdString(),
                                       match.captured(1) == QLatin1String("find"), environment);
        if (line.find(why) == std::string::npos)
            line += (line.empty() ? "" : "; ") + why;
    }
    if (!line.empty())
        return line;
    if (environment.platform.empty() && environment.waylandDisplay.empty())
        return noDisplay(environment);
    return "cannot start the window system's platform plugin '" + PlatformsToTry(environment) + "'";
}

void StartToolkit(std::function<void()> free) {
    asStarted = {getenvOr("QT_QPA_PLATFORM"), getenvOr("WAYLAND_DISPLAY"), getenvOr("DISPLAY")};
    const std::string platforms = PlatformsToTry(asStarted);
    if (!platforms.empty())
        setenv("QT_QPA_PLATFORM", platforms.c_str(), 1);
    static int argc = 1;
    static char* argv[] = {program_invocation_short_name, nullptr};
    QStringList messages;
    heldMessages = &messages;
    const QtMessageHandler previous = qInstallMessageHandler(holdStartMessage);
    new QApplication(argc, argv); // ended by Run, not at exit, when Qt's globals are gone
    passedOn = previous;
    freeOnLoss = std::move(free);
    qInstallMessageHandler(watchDisplay);
    heldMessages = nullptr;
    drawWindowsInEightBitChannels();
    for (const QString& message : messages)
        std::fprintf(stderr, "%s\n", qPrintable(message));
}
