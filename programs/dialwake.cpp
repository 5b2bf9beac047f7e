/*
 * Starts the application, creates its Tfm_alarme form and runs it.
 */
#include "fiche_alarme.h"

int main() {
    Tfm_alarme* fm_alarme = nullptr;
    Application->Initialize();
    Application->CreateForm(fm_alarme);
    Application->Run();
}
