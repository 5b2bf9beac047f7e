// What the two raw clients share: a clock's picture (a dial of twelve marks and three hands,
// lines a pixel wide on white) brought to the present moment by drawing again only the hands that
// moved, the rectangles where two pictures differ, and a timer that fires just after each whole
// second of the wall clock.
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
static const uint32_t raw_white = 0xffffffu, raw_black = 0;

typedef struct {
    int x, y, w, h; // empty where w is 0
} raw_rect;

typedef struct {
    int x0, y0, x1, y1;
} raw_segment;

typedef struct {
    uint32_t pixels[raw_size * raw_size];
    raw_segment hands[3]; // as drawn; hour, minute, second
    int drawn;
    int lo[raw_size],
        hi[raw_size]; // the columns each row's pixels changed in at the last tick, if any
} raw_clock;

static inline void raw_die(const char* what) {
    fprintf(stderr, "%s\n", what);
    exit(1);
}

static inline int raw_min(int a, int b) {
    return a < b ? a : b;
}
static inline int raw_max(int a, int b) {
    return a > b ? a : b;
}

static inline raw_rect raw_union(raw_rect a, raw_rect b) {
    if (!a.w)
        return b;
    if (!b.w)
        return a;
    const int x = raw_min(a.x, b.x), y = raw_min(a.y, b.y);
    return (raw_rect){x, y, raw_max(a.x + a.w, b.x + b.w) - x, raw_max(a.y + a.h, b.y + b.h) - y};
}

// The pixels a segment covers, cut to the picture.
static inline raw_rect raw_box(raw_segment s) {
    const int x = raw_max(raw_min(s.x0, s.x1), 0), y = raw_max(raw_min(s.y0, s.y1), 0);
    return (raw_rect){x, y, raw_min(raw_max(s.x0, s.x1), raw_size - 1) - x + 1,
                      raw_min(raw_max(s.y0, s.y1), raw_size - 1) - y + 1};
}

// Bresenham's line, cut to the picture; with `changes`, the columns it covers noted by row.
static inline void raw_line(raw_clock* c, raw_segment s, uint32_t colour, int changes) {
    const int dx = abs(s.x1 - s.x0), dy = -abs(s.y1 - s.y0), sx = s.x0 < s.x1 ? 1 : -1,
              sy = s.y0 < s.y1 ? 1 : -1;
    int err = dx + dy, x = s.x0, y = s.y0;
    for (;;) {
        if (x >= 0 && x < raw_size && y >= 0 && y < raw_size) {
            c->pixels[y * raw_size + x] = colour;
            if (changes) {
                c->lo[y] = raw_min(c->lo[y], x);
                c->hi[y] = raw_max(c->hi[y], x);
            }
        }
        if (x == s.x1 && y == s.y1)
            return;
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y += sy;
        }
    }
}

// From radius `from` to radius `to` at `turns` of a whole turn, clockwise from twelve.
static inline raw_segment raw_ray(double turns, double from, double to) {
    const double a = turns * 2 * M_PI, s = sin(a), c = cos(a);
    return (raw_segment){raw_centre + (int)lround(from * s), raw_centre - (int)lround(from * c),
                         raw_centre + (int)lround(to * s), raw_centre - (int)lround(to * c)};
}

// Brings the picture to this moment of the local time; returns the rectangle outside which
// nothing changed (all of it at the first call).
static inline raw_rect raw_tick(raw_clock* c) {
    const time_t now = time(NULL);
    struct tm t;
    localtime_r(&now, &t);
    const raw_segment hands[3] = {raw_ray((t.tm_hour % 12 + t.tm_min / 60.0) / 12, 0, 40),
                                  raw_ray((t.tm_min + t.tm_sec / 60.0) / 60, 0, 58),
                                  raw_ray(t.tm_sec / 60.0, -12, 64)};
    int moves[3];
    raw_rect moved = {0, 0, 0, 0};
    for (int y = 0; y < raw_size; ++y)
        c->lo[y] = raw_size, c->hi[y] = -1;
    if (!c->drawn) {
        for (int i = 0; i < raw_size * raw_size; ++i)
            c->pixels[i] = raw_white;
        for (int h = 0; h < 12; ++h) // no hand reaches them
            raw_line(c, raw_ray(h / 12.0, 66, 73), raw_black, 0);
        for (int y = 0; y < raw_size; ++y)
            c->lo[y] = 0, c->hi[y] = raw_size - 1;
        moved = (raw_rect){0, 0, raw_size, raw_size};
        c->drawn = 1;
    }
    for (int i = 0; i < 3; ++i) {
        moves[i] = c->drawn == 1 || memcmp(&hands[i], &c->hands[i], sizeof hands[i]) != 0;
        if (moves[i] && c->drawn == 2) {
            raw_line(c, c->hands[i], raw_white, 1);
            moved = raw_union(moved, raw_union(raw_box(c->hands[i]), raw_box(hands[i])));
        }
    }
    c->drawn = 2;
    if (!moved.w)
        return moved;
    // All three, since an erased hand may have crossed one that stayed (its pixels were noted
    // as it was erased).
    for (int i = 0; i < 3; ++i)
        raw_line(c, c->hands[i] = hands[i], raw_black, moves[i]);
    return moved;
}

// The rectangles, within `area`, where picture `was` differs from the clock's, looked for only
// where its last tick changed pixels: each run of rows that differ, as wide as the widest
// difference among them. Returns how many.
static inline int raw_diff(const uint32_t* was, const raw_clock* c, raw_rect area, raw_rect* out) {
    int n = 0;
    raw_rect* open = NULL;
    for (int y = area.y; y < area.y + area.h; ++y) {
        const uint32_t *a = was + y * raw_size, *b = c->pixels + y * raw_size;
        int lo = raw_max(area.x, c->lo[y]), hi = raw_min(area.x + area.w - 1, c->hi[y]);
        while (lo <= hi && a[lo] == b[lo])
            ++lo;
        if (lo > hi) {
            open = NULL;
            continue;
        }
        while (a[hi] == b[hi])
            --hi;
        if (!open) {
            open = &out[n++];
            *open = (raw_rect){lo, y, hi - lo + 1, 0};
        } else {
            const int right = raw_max(hi + 1, open->x + open->w);
            open->x = raw_min(lo, open->x);
            open->w = right - open->x;
        }
        ++open->h;
    }
    return n;
}

// Copies a rectangle of one picture into another.
static inline void raw_copy(uint32_t* to, const uint32_t* from, raw_rect r) {
    for (int y = r.y; y < r.y + r.h; ++y)
        memcpy(to + y * raw_size + r.x, from + y * raw_size + r.x, (size_t)r.w * sizeof *to);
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
