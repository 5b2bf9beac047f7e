#include "horloge_etape4.h"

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
    }
    Invalidate();
}

void THorloge::AlarmeParDefaut() {
    PlayEventSound("alarm-clock-elapsed");
    const TDesktopNotification notification("Alarme", FLibelle);
    ShowMessage(FLibelle);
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
        if (OnAlarme) {
            const TprocAlarme handler = OnAlarme;
            handler();
            Invalidate();
        }
    }
}

} // namespace etape4
