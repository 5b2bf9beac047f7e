// Days of one-second ticks through the alarm clock, in Paris time: both daylight-saving
// changes, month and year ends, 29 February 2028, and the clock jumping back and forward.
#include "constantes.h"
#include "horloge_etape4.h"
#include "seams.h"
#include "sysutils.h"

#include <cstdio>
#include <ctime>
#include <gtest/gtest.h>
#include <unistd.h>
#include <vector>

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

std::time_t Utc(int y, int mo, int d, int h, int mi) {
    std::tm tm{};
    tm.tm_year = y - 1900;
    tm.tm_mon = mo - 1;
    tm.tm_mday = d;
    tm.tm_hour = h;
    tm.tm_min = mi;
    return timegm(&tm);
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

    // One tick a second for `seconds`, checking the hands and the date at each.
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
        const std::tm tm = ParisClock::Local(utc);
        TDateTime moment;
        std::string texte;
        double heures, minutes, secondes;
        clock.LireHeure(moment, texte, heures, minutes, secondes);
        ASSERT_EQ(texte, Format("%2d/%2d/%4d", {tm.tm_mday, tm.tm_mon + 1, tm.tm_year + 1900}));
        ASSERT_EQ(secondes, tm.tm_sec);
        ASSERT_DOUBLE_EQ(minutes, tm.tm_min + tm.tm_sec / 60.0);
        ASSERT_DOUBLE_EQ(heures, (tm.tm_hour % 12 + minutes / 60) * 5);
        const auto tip = [&](double value, int length) {
            TPointPolaire p;
            p.PositionnerAutour(
                clock.Centre(), length,
                static_cast<double>((static_cast<long double>(value) - 15) * kPiSur30));
            return std::pair{p.GetX(), p.GetY()};
        };
        const auto& s = clock.AiguilleSecondes().Pointe();
        const auto& h = clock.AiguilleHeures().Pointe();
        ASSERT_EQ(std::pair(s.GetX(), s.GetY()), tip(secondes, 66)) << texte;
        ASSERT_EQ(std::pair(h.GetX(), h.GetY()), tip(heures, 44)) << texte;
    }
};

} // namespace

TEST_F(Soak, DaysOfTicksThroughTimeChanges) {
    SetUtc(Utc(2027, 3, 27, 12, 0));
    clock.Update();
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
    EXPECT_GT(ticks, 3 * 86400);
#ifndef __SANITIZE_ADDRESS__ // the sanitizer's quarantine holds freed memory on purpose
    EXPECT_LT(ResidentKiB() - residentBefore, 2048) << "memory grew over " << ticks << " ticks";
#else
    (void)residentBefore;
#endif
}
