/*
 * Starts the application, creates its Tfm_ameliore form and runs it.
 */
#include "fiche_ameliore.h"

int main() {
    Tfm_ameliore* fm_ameliore = nullptr;
    Application->Initialize();
    Application->CreateForm(fm_ameliore);
    Application->Run();
}
