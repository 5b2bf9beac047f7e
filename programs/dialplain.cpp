/*
 * Starts the application, creates its Tfm_simple form and runs it.
 */
#include "fiche_simple.h"

int main() {
    Tfm_simple* fm_simple = nullptr;
    Application->Initialize();
    Application->CreateForm(fm_simple);
    Application->Run();
}
