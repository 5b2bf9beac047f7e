#include "horloge_etape4.h"

#include "annonce.h"
#include "dialogs.h"

namespace etape4 {

THorloge::THorloge(TComponent* AOwner) : etape3::THorloge(AOwner) {
    FDialogue = CreateForm<Tfm_dialogue>(this);
    OnDblClick = Method(this, &THorloge::ProgrammerAlarme);
    OnAlarme = Method(this, &THorloge::AlarmeParDefaut);
}

THorloge::~THorloge() {
    FreeAndNil(FDialogue);
}

void THorloge::ProgrammerAlarme(TObject*) {
    if (FDialogue->ShowModal() == mrOk) {
        FMomentAlarme = FDialogue->dtp_date->DateTime();
        FLibelle = FDialogue->ed_libelle->Text();
        FAlarmeArmee = true;
        AnnoncerDeNouveau();
        Annoncer(Now());
    }
    Invalidate();
}

std::string THorloge::Decrire(TDateTime maintenant) const {
    std::string texte = etape3::THorloge::Decrire(maintenant);
    if (FAlarmeArmee)
        texte += ". " + AlarmeParlee(FMomentAlarme, FLibelle);
    return texte;
}

void THorloge::AlarmeParDefaut() {
    ShowMessage(FLibelle, "Alarme");
}

void THorloge::Tic(TObject*) {
    const TDateTime maintenant = MontrerHeure();
    if (FAlarmeArmee && maintenant >= FMomentAlarme) {
        // Disarmed first: the ticks that come while the handler's message box is open must
        // find nothing left to fire.
        FAlarmeArmee = false;
        AnnoncerDeNouveau();
        Annoncer(maintenant);
        if (OnAlarme) {
            const TprocAlarme handler = OnAlarme;
            handler();
            Invalidate();
        }
        return;
    }
    Annoncer(maintenant);
}

} // namespace etape4
