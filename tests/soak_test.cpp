// Days of one-second ticks through the alarm clock, in Paris time: both daylight-saving
// changes, month and year ends, 29 February 2028, and the clock jumping back and forward; and the
// computer's own clock read across the daylight-saving changes.
#include "graphic_control_p.h"
#include "horloge_etape4.h"
#include "seams.h"
#include "sysutils.h"

#include <atomic>
#include <cstdio>
#include <ctime>
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <ostream>
#include <unistd.h>
#include <vector>

namespace {

// The computer's clock as the C library gives it, set by the test that needs it: from -1 (the
// real clock) to nanoseconds since the epoch.
std::atomic<long long> fakedRealTimeNs{-1};

} // namespace

// This binary's clock_gettime, in place of the C library's for every caller (the platform
// layer's and the toolkit's): the real one, but for CLOCK_REALTIME while a test sets it. The time
// read and the zone's offset kept with it are then the real code's, on the test's moments.
extern "C" int clock_gettime(clockid_t id, timespec* time) noexcept {
    if (const long long ns = fakedRealTimeNs.load(); id == CLOCK_REALTIME && ns >= 0) {
        time->tv_sec = static_cast<std::time_t>(ns / 1000000000);
        time->tv_nsec = static_cast<long>(ns % 1000000000);
        return 0;
    }
    using Real = int (*)(clockid_t, timespec*);
    static const auto real = reinterpret_cast<Real>(dlsym(RTLD_NEXT, "clock_gettime"));
    return real(id, time);
}

namespace {

long ResidentKiB() {
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(f);
    }
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// The wall clock of Paris at a UTC instant, as the computer's clock would give it.
struct ParisClock {
    ParisClock() {
        const char* old = std::getenv("TZ");
        FSavedTz = old ? old : "";
        FHadTz = old != nullptr;
        setenv("TZ", "Europe/Paris", 1);
        tzset();
    }
    ~ParisClock() {
        if (FHadTz)
            setenv("TZ", FSavedTz.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    static std::tm Local(std::time_t utc) {
        std::tm tm{};
        localtime_r(&utc, &tm);
        return tm;
    }
    static TDateTime At(std::time_t utc) {
        const std::tm tm = Local(utc);
        return EncodeDateTime(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min,
                              tm.tm_sec);
    }

private:
    std::string FSavedTz;
    bool FHadTz = false;
};

std::time_t Utc(int y, int mo, int d, int h, int mi, int s = 0) {
    std::tm tm{};
    tm.tm_year = y - 1900;
    tm.tm_mon = mo - 1;
    tm.tm_mday = d;
    tm.tm_hour = h;
    tm.tm_min = mi;
    tm.tm_sec = s;
    return timegm(&tm);
}

struct Tip {
    int x, y;
    bool operator==(const Tip&) const = default;
    friend std::ostream& operator<<(std::ostream& out, const Tip& t) {
        return out << "(" << t.x << ", " << t.y << ")";
    }
};
// What the 151-pixel clock (centre (75, 75); hands of 66, 55 and 44 pixels) shows at chosen
// moments, worked out apart from the code: the date as written on the face, the hour hand's dial
// value (5 a hour, from 12), and each tip, the centre plus the length times the cosine and sine
// of the hand's angle from 3 o'clock, truncated toward zero.
struct Hands {
    std::time_t utc;
    const char* date;
    double hours;
    Tip secondTip, minuteTip, hourTip;
};
const Hands kHandsAt[] = {
    // 1:59:59 CET, then 3:00:00 CEST: the hour hand a hair short of 2 o'clock (38.1, −22.005
    // from the centre), then on 3; the other two just short of 12, then on it.
    {Utc(2027, 3, 28, 0, 59, 59), "28/ 3/2027", 9.99861111111111, {69, 10}, {75, 21}, {113, 53}},
    {Utc(2027, 3, 28, 1, 0, 0), "28/ 3/2027", 15, {75, 9}, {75, 20}, {119, 75}},
    // 2:59:59 CEST, then 2:00:00 CET: the hour hand back from a hair short of 3 to on 2, where
    // 44 · sin 30° is 22 exactly: the angle, rounded, comes out a hair past 30°, and the tip 22
    // above the centre, not 21.
    {Utc(2027, 10, 31, 0, 59, 59), "31/10/2027", 14.99861111111111, {69, 10}, {75, 21}, {118, 75}},
    {Utc(2027, 10, 31, 1, 0, 0), "31/10/2027", 10, {75, 9}, {75, 20}, {113, 53}},
    // Midnight CET of the new year: all three on 12, the date's day and month of one digit.
    {Utc(2027, 12, 31, 23, 0, 0), " 1/ 1/2028", 0, {75, 9}, {75, 20}, {75, 31}},
    // 9:20 CEST, the first tick after the clock went back an hour from 10:20: the minute hand
    // at 4 (47.6, 27.5 from the centre), the hour hand a third of the way from 9 to 10.
    {Utc(2028, 6, 15, 7, 20, 0), "15/ 6/2028", 46.66666666666667, {75, 9}, {122, 102}, {32, 68}},
};

// Paris's wall clock by its rule, not the C library's: UTC + 2 h (CEST) from 1:00 UTC on the last
// Sunday of March to 1:00 UTC on the last Sunday of October, UTC + 1 h (CET) otherwise.
int ParisSecondOfDay(std::time_t utc) {
    static const std::time_t summers[][2] = {{Utc(2027, 3, 28, 1, 0), Utc(2027, 10, 31, 1, 0)},
                                             {Utc(2028, 3, 26, 1, 0), Utc(2028, 10, 29, 1, 0)}};
    long offset = 3600;
    for (const auto& summer : summers)
        if (utc >= summer[0] && utc < summer[1])
            offset = 7200;
    return static_cast<int>((utc + offset) % 86400);
}

struct Soak : testing::Test {
    ParisClock paris;
    std::time_t utc = 0;
    FixedClock now{0};
    CapturedMessages messages;
    etape4::THorloge clock{nullptr};
    int fired = 0;
    std::vector<std::time_t> firedAt; // UTC
    long ticks = 0;
    int handsChecked = 0;

    Soak() {
        clock.SetBounds(0, 0, 151, 151);
        clock.OnAlarme = [this] {
            ++fired;
            firedAt.push_back(utc);
        };
    }

    void SetUtc(std::time_t t) {
        utc = t;
        now.Set(ParisClock::At(utc));
    }

    // Sets the alarm through the dialog for a local wall-clock moment.
    void Program(int y, int mo, int d, int h, int mi) {
        ModalUser user([&](TForm&) {
            Tfm_dialogue& dlg = clock.Dialogue();
            dlg.dtp_date->DateTime(EncodeDate(y, mo, d));
            dlg.dtp_heure->DateTime(EncodeTime(h, mi, 0, 0));
            dlg.bt_ok->Click();
        });
        clock.OnDblClick(&clock);
        ASSERT_TRUE(clock.AlarmeArmee());
    }

    // One tick a second for `seconds`, checking the three dial values at each against Paris's
    // rule, and the whole face at the chosen moments.
    void Run(long seconds) {
        for (long i = 0; i < seconds; ++i, ++utc) {
            now.Set(ParisClock::At(utc));
            clock.Tic(nullptr);
            ++ticks;
            CheckFace();
            if (HasFailure())
                return;
        }
    }

    void CheckFace() {
        const int local = ParisSecondOfDay(utc);
        const int hour = local / 3600, minute = local / 60 % 60, second = local % 60;
        TDateTime moment;
        std::string texte;
        double heures, minutes, secondes;
        clock.LireHeure(moment, texte, heures, minutes, secondes);
        ASSERT_EQ(secondes, second);
        ASSERT_DOUBLE_EQ(minutes, minute + second / 60.0);
        ASSERT_NEAR(heures, hour % 12 * 5 + (minute + second / 60.0) / 12, 1e-9) << texte;
        for (const Hands& at : kHandsAt)
            if (at.utc == utc) {
                const auto tip = [](const TAiguille& hand) {
                    return Tip{hand.Pointe().GetX(), hand.Pointe().GetY()};
                };
                ASSERT_EQ(texte, at.date);
                ASSERT_NEAR(heures, at.hours, 1e-9) << texte;
                ASSERT_EQ(tip(clock.AiguilleSecondes()), at.secondTip) << texte;
                ASSERT_EQ(tip(clock.AiguilleMinutes()), at.minuteTip) << texte;
                ASSERT_EQ(tip(clock.AiguilleHeures()), at.hourTip) << texte;
                ++handsChecked;
            }
    }
};

} // namespace

TEST_F(Soak, DaysOfTicksThroughTimeChanges) {
    SetUtc(Utc(2027, 3, 27, 12, 0));
    TGraphicControlPrivate::PaintStale(clock);
    Run(600); // warm up before measuring memory
    const long residentBefore = ResidentKiB();

    // 2:00 to 3:00 does not exist on 28 March 2027: an alarm for 2:30 fires at 3:00.
    Program(2027, 3, 28, 2, 30);
    Run(18 * 3600);
    EXPECT_EQ(fired, 1);

    // 2:00 to 3:00 happens twice on 31 October 2027: an alarm for 2:30 fires the first time
    // (0:30 UTC), not the second (1:30 UTC).
    SetUtc(Utc(2027, 10, 30, 12, 0));
    Program(2027, 10, 31, 2, 30);
    Run(12 * 3600 + 30 * 60); // up to 0:29:59 UTC
    EXPECT_EQ(fired, 1);
    Run(1);
    EXPECT_EQ(fired, 2);
    Run(5 * 3600);
    EXPECT_EQ(fired, 2);

    // The year's and the month's end, then 29 February 2028 and into March.
    SetUtc(Utc(2027, 12, 31, 12, 0));
    Program(2028, 1, 1, 0, 0);
    Run(18 * 3600);
    EXPECT_EQ(fired, 3);
    SetUtc(Utc(2028, 2, 28, 20, 0));
    Run(30 * 3600);

    // The clock jumps back an hour before the alarm's moment: the alarm waits again.
    SetUtc(Utc(2028, 6, 15, 8, 0));
    Program(2028, 6, 15, 10, 30); // 8:30 UTC
    Run(20 * 60);
    SetUtc(utc - 3600);
    Run(60 * 60 + 9 * 60);
    EXPECT_EQ(fired, 3);
    Run(2 * 60);
    EXPECT_EQ(fired, 4);
    // And forward a day: the date follows at the next tick.
    SetUtc(utc + 86400);
    Run(3600);

    // Each at the first tick at or after its moment, in the wall-clock time of that tick.
    EXPECT_EQ(firedAt, (std::vector<std::time_t>{
                           Utc(2027, 3, 28, 1, 0),     // 2:30 does not exist: 3:00 CEST
                           Utc(2027, 10, 31, 0, 30),   // 2:30 CEST, the first 2:30
                           Utc(2027, 12, 31, 23, 0),   // midnight CET
                           Utc(2028, 6, 15, 8, 30)})); // 10:30 CEST, after the clock went back
    EXPECT_TRUE(messages.texts.empty());
    EXPECT_EQ(handsChecked, static_cast<int>(std::size(kHandsAt)));
    EXPECT_GT(ticks, 3 * 86400);
#ifndef __SANITIZE_ADDRESS__ // the sanitizer's quarantine holds freed memory on purpose
    EXPECT_LT(ResidentKiB() - residentBefore, 2048) << "memory grew over " << ticks << " ticks";
#else
    (void)residentBefore;
#endif
}

// Now on the computer's own clock, whose zone offset it reads once a minute: across each
// daylight-saving change the time it reads, and the hands, jump at the very second of the
// change (the offset read a minute before is not kept into it), also in a zone that changes on
// a half hour of UTC; a zone changed meanwhile is taken by the next minute.
TEST(ComputerClock, FollowsDaylightSavingChangesToTheSecond) {
    ParisClock paris;
    struct RealClockBack {
        ~RealClockBack() { fakedRealTimeNs = -1; }
    } back;
    etape4::THorloge clock(nullptr);
    clock.SetBounds(0, 0, 151, 151);
    TGraphicControlPrivate::PaintStale(clock);
    const struct {
        const char* zone;
        std::time_t utc;
        int ms;
        int hour, minute, second;
        const Hands* hands;
    } readings[] = {
        {"Europe/Paris", Utc(2027, 3, 28, 0, 59, 0), 0, 1, 59, 0, nullptr},
        {"Europe/Paris", Utc(2027, 3, 28, 0, 59, 59), 999, 1, 59, 59, &kHandsAt[0]}, // CET
        {"Europe/Paris", Utc(2027, 3, 28, 1, 0, 0), 0, 3, 0, 0, &kHandsAt[1]},       // CEST
        {"Europe/Paris", Utc(2027, 10, 31, 0, 59, 0), 0, 2, 59, 0, nullptr},
        {"Europe/Paris", Utc(2027, 10, 31, 0, 59, 59), 999, 2, 59, 59, &kHandsAt[2]}, // CEST
        {"Europe/Paris", Utc(2027, 10, 31, 1, 0, 0), 0, 2, 0, 0, &kHandsAt[3]},       // CET
        // Newfoundland, 3 h 30 behind UTC, then 2 h 30.
        {"America/St_Johns", Utc(2027, 3, 14, 5, 29, 0), 0, 1, 59, 0, nullptr},
        {"America/St_Johns", Utc(2027, 3, 14, 5, 29, 59), 999, 1, 59, 59, nullptr},
        {"America/St_Johns", Utc(2027, 3, 14, 5, 30, 0), 0, 3, 0, 0, nullptr},
    };
    for (const auto& r : readings) {
        setenv("TZ", r.zone, 1);
        fakedRealTimeNs = r.utc * 1000000000LL + r.ms * 1000000LL;
        const TDateTime now = Now();
        EXPECT_EQ(HourOf(now), r.hour) << r.zone << " " << r.utc;
        EXPECT_EQ(MinuteOf(now), r.minute) << r.zone << " " << r.utc;
        EXPECT_EQ(SecondOf(now), r.second) << r.zone << " " << r.utc;
        EXPECT_EQ(MilliSecondOf(now), r.ms) << r.zone << " " << r.utc;
        if (r.hands) {
            clock.Tic(nullptr);
            EXPECT_EQ((Tip{clock.AiguilleHeures().Pointe().GetX(),
                           clock.AiguilleHeures().Pointe().GetY()}),
                      r.hands->hourTip)
                << r.utc;
        }
    }

    // 12:00:30 in Paris; the computer moved to London's zone: 11:01 there at the next minute.
    setenv("TZ", "Europe/Paris", 1);
    fakedRealTimeNs = Utc(2027, 6, 15, 10, 0, 30) * 1000000000LL;
    EXPECT_EQ(HourOf(Now()), 12);
    setenv("TZ", "Europe/London", 1);
    fakedRealTimeNs = Utc(2027, 6, 15, 10, 1, 0) * 1000000000LL;
    EXPECT_EQ(HourOf(Now()), 11);
    EXPECT_EQ(MinuteOf(Now()), 1);
}
