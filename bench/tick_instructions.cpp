// Counts, under callgrind, the instructions of one tick of dialwake's window: the tick's drawing
// and the repaint of what it touched. Run with --instr-atstart=no; prints nothing itself.
#include "fiche_alarme.h"

#include <QCoreApplication>
#include <cstdlib>
#include <valgrind/callgrind.h>

int main() {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    Application->Initialize();
    TDateTime moment = EncodeDateTime(2002, 3, 5, 10, 8, 30);
    SetClockSource([&] { return moment; });
    Tfm_alarme* form = CreateForm<Tfm_alarme>(nullptr);
    form->Show();
    auto tick = [&] {
        moment += 1 / 86400.0;
        form->Cadran->Tic(nullptr);
        QCoreApplication::processEvents();
    };
    for (int i = 0; i < 20; ++i)
        tick();
    CALLGRIND_START_INSTRUMENTATION;
    for (int i = 0; i < 100; ++i)
        tick();
    CALLGRIND_STOP_INSTRUMENTATION;
    FreeAndNil(form);
}
