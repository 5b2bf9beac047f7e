/*
 * Starts the application, creates its Tfm_bases form and runs it.
 */
#include "fiche_bases.h"

int main() {
    Tfm_bases* fm_bases = nullptr;
    Application->Initialize();
    Application->CreateForm(fm_bases);
    Application->Run();
}
