// Times a program's start to its first window on the screen: from just before it is started to
// the X server's MapNotify of a top-level window, and to the first drawing in that window (the
// server's first damage report on it: what a person first sees of it), in milliseconds, on one
// line. The program is then ended.
//
//   map_watch COMMAND [ARGUMENT...]
//   map_watch --next     the wall-clock time of the next top-level window shown, in seconds
//                        since 1970 (an alarm's box, against the minute it was set for)
#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>

#include <csignal>
#include <cstdio>
#include <ctime>
#include <string_view>
#include <sys/wait.h>
#include <unistd.h>

namespace {

double wallSeconds() {
    timespec t{};
    clock_gettime(CLOCK_REALTIME, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

bool isTopLevelMap(const XEvent& event, Window root) {
    return event.type == MapNotify && event.xmap.event == root && !event.xmap.override_redirect;
}

// A window may go before its watch is set up (a toolkit's short-lived helper windows): the error
// that brings is no reason to end the watch.
int ignoreError(Display*, XErrorEvent*) {
    return 0;
}

double monotonicMs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: map_watch COMMAND [ARGUMENT...]\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "map_watch: no display\n");
        return 1;
    }
    XSetErrorHandler(ignoreError);
    const Window root = DefaultRootWindow(display);
    XSelectInput(display, root, SubstructureNotifyMask);
    XSync(display, False);

    if (std::string_view(argv[1]) == "--next") {
        for (XEvent event;;) {
            XNextEvent(display, &event);
            if (isTopLevelMap(event, root)) {
                std::printf("%.3f\n", wallSeconds());
                return 0;
            }
        }
    }
    int damageEvent = 0;
    int damageError = 0;
    if (!XDamageQueryExtension(display, &damageEvent, &damageError)) {
        std::fprintf(stderr, "map_watch: the X server has no DAMAGE extension\n");
        return 1;
    }
    const double start = monotonicMs();
    const pid_t child = fork();
    if (child == 0) {
        execvp(argv[1], argv + 1);
        _exit(127);
    }
    alarm(30); // a program that never shows a window ends the watch
    int status = 1;
    Window shown = None;
    double mapped = 0;
    for (;;) {
        XEvent event;
        XNextEvent(display, &event);
        // Every top-level window is watched from its creation, so no drawing can come before
        // the watch does.
        if (event.type == CreateNotify && event.xcreatewindow.parent == root &&
            !event.xcreatewindow.override_redirect)
            XDamageCreate(display, event.xcreatewindow.window, XDamageReportNonEmpty);
        if (shown == None && isTopLevelMap(event, root)) {
            shown = event.xmap.window;
            mapped = monotonicMs() - start;
        }
        if (shown != None && event.type == damageEvent + XDamageNotify &&
            reinterpret_cast<const XDamageNotifyEvent&>(event).drawable == shown) {
            std::printf("%.1f %.1f\n", mapped, monotonicMs() - start);
            status = 0;
            break;
        }
    }
    kill(child, SIGTERM);
    waitpid(child, nullptr, 0);
    XCloseDisplay(display);
    return status;
}
