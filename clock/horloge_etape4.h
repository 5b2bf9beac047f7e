// The clock at its fourth stage: one alarm, set through a dialog that a double-click opens,
// and fired through the OnAlarme event.
#pragma once

#include "dialogue.h"
#include "event_sound.h"
#include "horloge_etape3.h"

#include <functional>
#include <string>

namespace etape4 {

// A method of some object, taking nothing; empty when cleared.
using TprocAlarme = std::function<void()>;

class THorloge : public etape3::THorloge {
public:
    explicit THorloge(TComponent* AOwner);
    ~THorloge() override;

    // Called when the alarm's moment comes; by default shows the alarm's label.
    TprocAlarme OnAlarme;

    void Tic(TObject* Sender) override;
    // The double-click handler: sets the alarm through the dialog.
    void ProgrammerAlarme(TObject* Sender);
    // Rings, notifies the desktop and shows the label in a box. The sound plays again and again
    // while the box is open, for at most ten minutes; the notification offers to stop (closes
    // the box) or to put off (closes the box and arms the same label ten minutes after that
    // choice). The ringing and the notification end with the box.
    void AlarmeParDefaut();
    // When and what the armed alarm is ("Alarme : mardi 5 mars 2002 à 10:10 — Pause café", the
    // date in the user's language); empty with no alarm armed. The clock's tooltip.
    std::string TexteAlarme() const;

    bool AlarmeArmee() const { return FAlarmeArmee; }
    TDateTime MomentAlarme() const { return FMomentAlarme; }
    const std::string& Libelle() const { return FLibelle; }
    Tfm_dialogue& Dialogue() const { return *FDialogue; }

protected:
    // The time and the date, then the alarm while armed.
    std::string Decrire(TDateTime maintenant) const override;

private:
    bool FAlarmeArmee = false;
    TDateTime FMomentAlarme = 0;
    std::string FLibelle;
    Tfm_dialogue* FDialogue = nullptr;
    TRingingSound* FSonnerie = nullptr; // while the alarm's box is open
    void MontrerAlarme() { Hint(TexteAlarme()); }
    void Armer(TDateTime moment, const std::string& libelle);
    std::string ResumeAlarme(TDateTime maintenant) const;
};

} // namespace etape4
