// What the two raw clients share: a clock's picture at a moment (a dial of twelve marks and three
// hands, lines a pixel wide on white), the rectangles where two pictures differ, and a timer that
// fires just after each whole second of the wall clock.
#ifndef RAW_CLOCK_H
#define RAW_CLOCK_H

#include <math.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/timerfd.h>
#include <time.h>
#include <unistd.h>

enum { raw_size = 151, raw_centre = 75, raw_max_rects = raw_size };

typedef struct {
    int x, y, w, h;
} raw_rect;

static inline void raw_die(const char* what) {
    fprintf(stderr, "%s\n", what);
    exit(1);
}

// Bresenham's line, clipped to the picture.
static inline void raw_line(uint32_t* px, int x0, int y0, int x1, int y1) {
    const int dx = abs(x1 - x0), dy = -abs(y1 - y0), sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
    int err = dx + dy;
    for (;;) {
        if (x0 >= 0 && x0 < raw_size && y0 >= 0 && y0 < raw_size)
            px[y0 * raw_size + x0] = 0;
        if (x0 == x1 && y0 == y1)
            return;
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x0 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y0 += sy;
        }
    }
}

// A line from radius `from` to radius `to` at `turns` of a whole turn, clockwise from twelve.
static inline void raw_ray(uint32_t* px, double turns, double from, double to) {
    const double a = turns * 2 * M_PI, s = sin(a), c = cos(a);
    raw_line(px, raw_centre + (int)lround(from * s), raw_centre - (int)lround(from * c),
             raw_centre + (int)lround(to * s), raw_centre - (int)lround(to * c));
}

static inline void raw_draw(uint32_t* px, const struct tm* t) {
    for (int i = 0; i < raw_size * raw_size; ++i)
        px[i] = 0xffffffu;
    for (int h = 0; h < 12; ++h)
        raw_ray(px, h / 12.0, 66, 73);
    raw_ray(px, (t->tm_hour % 12 + t->tm_min / 60.0) / 12, 0, 40);
    raw_ray(px, (t->tm_min + t->tm_sec / 60.0) / 60, 0, 58);
    raw_ray(px, t->tm_sec / 60.0, -12, 64);
}

// The picture of this moment of the local time.
static inline void raw_draw_now(uint32_t* px) {
    const time_t now = time(NULL);
    struct tm t;
    localtime_r(&now, &t);
    raw_draw(px, &t);
}

// The rectangles where pictures `was` and `now` differ: each run of rows that differ, as wide as
// the widest difference among them. Returns how many.
static inline int raw_diff(const uint32_t* was, const uint32_t* now, raw_rect* out) {
    int n = 0;
    raw_rect* open = NULL;
    for (int y = 0; y < raw_size; ++y) {
        const uint32_t *a = was + y * raw_size, *b = now + y * raw_size;
        if (memcmp(a, b, raw_size * sizeof *a) == 0) {
            open = NULL;
            continue;
        }
        int lo = 0, hi = raw_size - 1;
        while (a[lo] == b[lo])
            ++lo;
        while (a[hi] == b[hi])
            --hi;
        if (!open) {
            open = &out[n++];
            *open = (raw_rect){lo, y, hi - lo + 1, 0};
        } else if (lo < open->x || hi >= open->x + open->w) {
            const int right = hi + 1 > open->x + open->w ? hi + 1 : open->x + open->w;
            open->x = lo < open->x ? lo : open->x;
            open->w = right - open->x;
        }
        ++open->h;
    }
    return n;
}

// A timer of the wall clock that fires 3 ms after each whole second (the margin covers the time
// read to the second afterwards).
static inline int raw_timer(void) {
    const int fd = timerfd_create(CLOCK_REALTIME, TFD_CLOEXEC);
    struct timespec now;
    if (fd < 0 || clock_gettime(CLOCK_REALTIME, &now) != 0)
        raw_die("no timer");
    const struct itimerspec every = {{1, 0}, {now.tv_sec + 1, 3000000}};
    if (timerfd_settime(fd, TFD_TIMER_ABSTIME, &every, NULL) != 0)
        raw_die("cannot set the timer");
    return fd;
}

static inline void raw_timer_read(int fd) {
    uint64_t expirations;
    if (read(fd, &expirations, sizeof expirations) != sizeof expirations)
        raw_die("the timer failed");
}

#endif
