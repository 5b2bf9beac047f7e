#include "forms.h"

#include "canvas_toolkit.h"
#include "drawing_batch.h"
#include "win32_p.h"

void PostToLoop(void (*call)());
void ServeCanvases();

namespace {

// Never destroyed at exit: its forms are freed at the end of Run.
TApplication& theApplication = *new TApplication;

// The program's name, as its file has it without the folder and the ".exe".
std::string programName() {
    wchar_t path[MAX_PATH] = {};
    const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring_view name(path, length);
    if (const auto slash = name.find_last_of(L"\\/"); slash != name.npos)
        name.remove_prefix(slash + 1);
    if (name.size() > 4 && _wcsicmp(name.data() + name.size() - 4, L".exe") == 0)
        name.remove_suffix(4);
    return Narrow(name);
}

} // namespace

TApplication* Application = &theApplication;

void TApplication::Initialize() {
    Title = programName();
    INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_DATE_CLASSES | ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
    ServiceWindow();
    ParkingWindow();
    TMessageLoop loop;
    loop.Level = [] { return LoopLevel(); };
    loop.Post = PostToLoop;
    TDrawingBatch::UseLoop(loop);
    ServeCanvases();
}

void TApplication::Run() {
    if (!FMainForm)
        return;
    FMainForm->Show();
    RunLoop([] { return false; });
    FMainForm = nullptr;
    DestroyComponents(); // the forms it owns, the main one with them (running its OnDestroy)
}
