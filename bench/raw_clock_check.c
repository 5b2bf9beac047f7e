// The raw clients' picture, checked over three hours of ticks on a clock of its own: brought up
// to date tick by tick it is the picture drawn afresh, and the rectangles found where it changed
// are exactly each run of differing rows, as wide as the differences in them.
#include <time.h>

static time_t moment;
static time_t at_moment(time_t* t) {
    (void)t;
    return moment;
}
#define time(t) at_moment(t)
#include "raw_clock.h"
#undef time

static raw_clock ticked, fresh;
static uint32_t before[raw_size * raw_size];

// What raw_diff is to find, from every pixel of both pictures.
static int differences(const uint32_t* was, const uint32_t* now, raw_rect* out) {
    int n = 0;
    raw_rect* open = NULL;
    for (int y = 0; y < raw_size; ++y) {
        int lo = raw_size, hi = -1;
        for (int x = 0; x < raw_size; ++x)
            if (was[y * raw_size + x] != now[y * raw_size + x])
                lo = raw_min(lo, x), hi = raw_max(hi, x);
        if (hi < 0) {
            open = NULL;
        } else if (!open) {
            open = &out[n++];
            *open = (raw_rect){lo, y, hi - lo + 1, 1};
        } else {
            *open = raw_union(*open, (raw_rect){lo, y, hi - lo + 1, 1});
        }
    }
    return n;
}

int main(void) {
    setenv("TZ", "UTC", 1);
    const time_t start = 1700000000; // 22:13:20: the hour hand crosses the others' paths
    long wrong_pictures = 0, wrong_rects = 0, ticks = 0;
    moment = start;
    raw_tick(&ticked);
    // Each second for over an hour, then every seventh second (every angle of the second hand
    // against the others) to past three hours.
    for (long s = 1; s < 3 * 3600 + 200; s += s < 4000 ? 1 : 7, ++ticks) {
        memcpy(before, ticked.pixels, sizeof before);
        moment = start + s;
        const raw_rect moved = raw_tick(&ticked);
        fresh.drawn = 0;
        raw_tick(&fresh);
        wrong_pictures += memcmp(ticked.pixels, fresh.pixels, sizeof before) != 0;
        raw_rect found[raw_max_rects], wanted[raw_max_rects];
        const int n = raw_diff(before, &ticked, moved, found);
        wrong_rects += n != differences(before, ticked.pixels, wanted) ||
                       memcmp(found, wanted, n * sizeof *found);
    }
    printf("%ld ticks: %ld pictures unlike the one drawn afresh, %ld with other rectangles than "
           "the changes'\n",
           ticks, wrong_pictures, wrong_rects);
    return wrong_pictures || wrong_rects;
}
