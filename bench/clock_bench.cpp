// One tick, one repaint and one face of the alarm clock, at the programs' size and a large one.
#include "graphic_control_p.h"
#include "horloge_etape4.h"

#include <benchmark/benchmark.h>
#include <cstdlib>

namespace {

class Clock : public etape4::THorloge {
public:
    using etape4::THorloge::DessinerCadran;
    using etape4::THorloge::THorloge;
};

TDateTime moment = EncodeDateTime(2002, 3, 5, 10, 8, 30);

struct Fixture {
    Clock clock{nullptr};
    explicit Fixture(int side) {
        SetClockSource([] { return moment; });
        clock.SetBounds(0, 0, side, side);
        TGraphicControlPrivate::PaintStale(clock);
    }
    ~Fixture() { SetClockSource(nullptr); }
};

void Tic(benchmark::State& state) {
    Fixture f(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        moment += 1 / 86400.0;
        f.clock.Tic(nullptr);
    }
}

// Every tick a new minute (61 s on): the tick with a new description for assistive technology,
// against Tic's one second.
void TicNewMinute(benchmark::State& state) {
    Fixture f(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        moment += 61 / 86400.0;
        f.clock.Tic(nullptr);
    }
}

void Paint(benchmark::State& state) {
    Fixture f(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        f.clock.Invalidate();
        TGraphicControlPrivate::PaintStale(f.clock);
    }
}

void DessinerCadran(benchmark::State& state) {
    Fixture f(static_cast<int>(state.range(0)));
    for (auto _ : state)
        f.clock.DessinerCadran();
}

BENCHMARK(Tic)->Arg(151)->Arg(600);
BENCHMARK(TicNewMinute)->Arg(151);
BENCHMARK(Paint)->Arg(151)->Arg(600);
BENCHMARK(DessinerCadran)->Arg(151)->Arg(600);

} // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    Application->Initialize();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
