#include "horloge_etape4.h"

#include "annonce.h"
#include "dialogs.h"
#include "event_sound.h"
#include "notification.h"
#include "sysutils.h"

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
        MontrerAlarme();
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
    PlayEventSound("alarm-clock-elapsed");
    const TDesktopNotification notification("Alarme", FLibelle);
    ShowMessage(FLibelle, "Alarme");
    StopEventSounds();
}

std::string THorloge::TexteAlarme() const {
    if (!FAlarmeArmee)
        return "";
    return "Alarme : " + FormatLongDate(FMomentAlarme) + " à " +
           Format("%.2d:%.2d", {HourOf(FMomentAlarme), MinuteOf(FMomentAlarme)}) + " — " + FLibelle;
}

void THorloge::Tic(TObject*) {
    const TDateTime maintenant = MontrerHeure();
    if (FAlarmeArmee && maintenant >= FMomentAlarme) {
        // Disarmed first: the ticks that come while the handler's message box is open must
        // find nothing left to fire.
        FAlarmeArmee = false;
        MontrerAlarme();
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
