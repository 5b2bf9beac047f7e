// Watches what windows show against the wall clock, from outside, as the X server holds it.
//
//   second_watch delay SECONDS WINDOW X Y W H
//     Reads the rectangle every millisecond and notes when it changes: how long after the true
//     second each change reaches the screen (median and maximum, in ms), and the seconds in
//     which it changed not once or more than once.
//   second_watch same SECONDS WINDOW1 WINDOW2 X Y W H
//     At a quarter, a half and three quarters of each second, reads the same rectangle of both
//     windows at once and counts the samples in which they differ.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <map>
#include <string>
#include <vector>

namespace {

std::int64_t wallNs() {
    timespec t{};
    clock_gettime(CLOCK_REALTIME, &t);
    return std::int64_t{t.tv_sec} * 1000000000 + t.tv_nsec;
}

void sleepUntil(std::int64_t ns) {
    const std::int64_t left = ns - wallNs();
    if (left <= 0)
        return;
    timespec t{static_cast<time_t>(left / 1000000000), static_cast<long>(left % 1000000000)};
    nanosleep(&t, nullptr);
}

struct Area {
    Window window;
    int x, y, w, h;
};

std::string grab(Display* display, const Area& a) {
    XImage* image = XGetImage(display, a.window, a.x, a.y, static_cast<unsigned>(a.w),
                              static_cast<unsigned>(a.h), AllPlanes, ZPixmap);
    if (!image) {
        std::fprintf(stderr, "second_watch: cannot read window 0x%lx\n", a.window);
        std::exit(1);
    }
    std::string pixels(image->data, static_cast<std::size_t>(image->bytes_per_line) *
                                        static_cast<std::size_t>(image->height));
    XDestroyImage(image);
    return pixels;
}

// Changes closer than this belong to one tick (its strips may reach the server apart).
constexpr std::int64_t kOneTickNs = 100'000'000;

int watchDelay(Display* display, int seconds, const Area& area) {
    const std::int64_t end = wallNs() + std::int64_t{seconds} * 1000000000;
    std::string last = grab(display, area);
    std::vector<std::int64_t> changes;
    while (wallNs() < end) {
        std::string now = grab(display, area);
        const std::int64_t at = wallNs();
        if (now != last && (changes.empty() || at - changes.back() > kOneTickNs))
            changes.push_back(at);
        last.swap(now);
        sleepUntil(wallNs() + 1000000);
    }
    std::vector<std::int64_t> delays;
    std::map<std::int64_t, int> perSecond;
    for (const std::int64_t at : changes) {
        // Signed: a change just before a whole second counts as early, not 999 ms late.
        std::int64_t ms = (at / 1000000) % 1000;
        if (ms >= 500)
            ms -= 1000;
        delays.push_back(ms);
        ++perSecond[(at + 500000000) / 1000000000];
    }
    if (delays.empty()) {
        std::printf("no change seen\n");
        return 1;
    }
    int missed = 0, doubled = 0;
    const std::int64_t first = perSecond.begin()->first, lastSecond = perSecond.rbegin()->first;
    for (std::int64_t s = first; s <= lastSecond; ++s) {
        const auto it = perSecond.find(s);
        missed += it == perSecond.end();
        doubled += it != perSecond.end() && it->second > 1;
    }
    std::sort(delays.begin(), delays.end());
    std::printf(
        "changes %zu  delay ms median %lld max %lld min %lld  seconds missed %d doubled %d\n",
        delays.size(), static_cast<long long>(delays[delays.size() / 2]),
        static_cast<long long>(delays.back()), static_cast<long long>(delays.front()), missed,
        doubled);
    return 0;
}

int watchSame(Display* display, int seconds, const Area& a, const Area& b) {
    int samples = 0, differing = 0;
    std::int64_t second = wallNs() / 1000000000 + 1;
    for (int i = 0; i < seconds; ++i, ++second)
        for (const std::int64_t quarter : {250, 500, 750}) {
            sleepUntil(second * 1000000000 + quarter * 1000000);
            XGrabServer(display); // both read at one instant of the server
            const bool same = grab(display, a) == grab(display, b);
            XUngrabServer(display);
            XSync(display, False);
            ++samples;
            differing += !same;
        }
    std::printf("samples %d  differing %d\n", samples, differing);
    return differing == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    const bool delay = argc == 8 && std::strcmp(argv[1], "delay") == 0;
    const bool same = argc == 9 && std::strcmp(argv[1], "same") == 0;
    if (!delay && !same) {
        std::fprintf(stderr, "usage: second_watch delay SECONDS WINDOW X Y W H\n"
                             "       second_watch same SECONDS WINDOW1 WINDOW2 X Y W H\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "second_watch: no display\n");
        return 1;
    }
    const int seconds = std::atoi(argv[2]);
    const auto window = [&](int i) { return std::strtoul(argv[i], nullptr, 0); };
    const auto area = [&](Window w, int i) {
        return Area{w, std::atoi(argv[i]), std::atoi(argv[i + 1]), std::atoi(argv[i + 2]),
                    std::atoi(argv[i + 3])};
    };
    const int status = delay ? watchDelay(display, seconds, area(window(3), 4))
                             : watchSame(display, seconds, area(window(3), 5), area(window(4), 5));
    XCloseDisplay(display);
    return status;
}
