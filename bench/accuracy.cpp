// Runs a real alarm clock on the real timer for a while and tells how faithfully it shows the
// seconds: skipped or repeated seconds, the spread of the intervals between ticks, and how long
// after the wall clock's whole second each tick came.
#include "fiche_alarme.h"

#include <QApplication>
#include <QDateTime>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

struct Tick {
    qint64 wallMs;
    int second;
};
std::vector<Tick> ticks;

class RecordingClock : public etape4::THorloge {
public:
    using etape4::THorloge::THorloge;
    void Tic(TObject* Sender) override {
        ticks.push_back({QDateTime::currentMSecsSinceEpoch(), SecondOf(Now())});
        etape4::THorloge::Tic(Sender);
    }
};

} // namespace

int main(int argc, char** argv) {
    const int seconds = argc > 1 ? std::atoi(argv[1]) : 600;
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    Application->Initialize();
    auto* form = new TForm(nullptr);
    auto* clock = new RecordingClock(form);
    clock->Parent(form);
    clock->SetBounds(100, 100, 151, 151);
    form->Show();
    QTimer::singleShot(seconds * 1000, [] { QCoreApplication::quit(); });
    QApplication::exec();
    FreeAndNil(form);

    int skipped = 0, repeated = 0;
    std::vector<qint64> intervals;
    for (std::size_t i = 1; i < ticks.size(); ++i) {
        const int step = (ticks[i].second - ticks[i - 1].second + 60) % 60;
        skipped += step > 1 ? step - 1 : 0;
        repeated += step == 0;
        intervals.push_back(ticks[i].wallMs - ticks[i - 1].wallMs);
    }
    std::vector<qint64> phases;
    for (const Tick& t : ticks)
        phases.push_back(t.wallMs % 1000);
    const auto at = [](std::vector<qint64>& v, double q) {
        std::sort(v.begin(), v.end());
        return static_cast<long long>(
            v.empty() ? 0 : v[static_cast<std::size_t>(q * static_cast<double>(v.size() - 1))]);
    };
    std::printf("ticks %zu  skipped %d  repeated %d  interval ms min %lld median %lld max %lld  "
                "after the second ms min %lld median %lld max %lld\n",
                ticks.size(), skipped, repeated, at(intervals, 0), at(intervals, 0.5),
                at(intervals, 1), at(phases, 0), at(phases, 0.5), at(phases, 1));
    return 0;
}
