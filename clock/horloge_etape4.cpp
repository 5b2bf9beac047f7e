#include "horloge_etape4.h"

#include "annonce.h"
#include "dialogs.h"
#include "event_sound.h"
#include "notification.h"
#include "sysutils.h"

namespace etape4 {

namespace {

constexpr TDateTime kMinute = 60000 / MSecsPerDay;
// How long the alarm rings at most (in seconds), and how far a put-off puts it.
constexpr double kDureeSonnerie = 600;
constexpr TDateTime kReport = 10 * kMinute;
// The sound theme's event of an alarm.
constexpr char kSonAlarme[] = "alarm-clock-elapsed";

std::string HeureMinute(TDateTime moment) {
    return Format("%.2d:%.2d", {HourOf(moment), MinuteOf(moment)});
}

} // namespace

THorloge::THorloge(TComponent* AOwner) : etape3::THorloge(AOwner) {
    FDialogue = CreateForm<Tfm_dialogue>(this);
    OnDblClick = Method(this, &THorloge::ProgrammerAlarme);
    OnAlarme = Method(this, &THorloge::AlarmeParDefaut);
}

THorloge::~THorloge() {
    FreeAndNil(FDialogue);
}

void THorloge::ProgrammerAlarme(TObject*) {
    if (FDialogue->ShowModal() == mrOk)
        Armer(FDialogue->dtp_date->DateTime(), FDialogue->ed_libelle->Text());
    Invalidate();
}

void THorloge::Armer(TDateTime moment, const std::string& libelle) {
    FMomentAlarme = moment;
    FLibelle = libelle;
    FAlarmeArmee = true;
    MontrerAlarme();
    AnnoncerDeNouveau();
    Annoncer(Now());
}

std::string THorloge::Decrire(TDateTime maintenant) const {
    std::string texte = etape3::THorloge::Decrire(maintenant);
    if (FAlarmeArmee)
        texte += ". " + AlarmeParlee(FMomentAlarme, FLibelle);
    return texte;
}

void THorloge::AlarmeParDefaut() {
    bool reportee = false;
    TDateTime choix = 0;
    {
        const TDateTime debut = Now();
        TRingingSound sonnerie(kSonAlarme, debut, kDureeSonnerie);
        FSonnerie = &sonnerie;
        // The notification's buttons answer the box as its own button does; the put-off keeps
        // the moment it was chosen.
        const auto arreter = [] { CloseMessage(); };
        const auto reporter = [&] {
            reportee = true;
            choix = Now();
            CloseMessage();
        };
        const TDesktopNotification notification(
            ResumeAlarme(debut), FLibelle,
            {{"stop", "Arrêter", arreter}, {"snooze", "Rappel dans 10 minutes", reporter}},
            sonnerie.Ringing() ? "" : kSonAlarme); // where the program is silent, the desktop rings
        ShowMessage(FLibelle, "Alarme");
        FSonnerie = nullptr;
    }
    if (reportee)
        Armer(choix + kReport, FLibelle);
}

// "Alarme"; once the alarm's minute has passed (the machine slept through it), also when it was
// due.
std::string THorloge::ResumeAlarme(TDateTime maintenant) const {
    if (maintenant < FMomentAlarme + kMinute)
        return "Alarme";
    std::string resume = "Alarme prévue ";
    if (DateOf(maintenant) != DateOf(FMomentAlarme))
        resume += "le " + FormatLongDate(FMomentAlarme) + " ";
    return resume + "à " + HeureMinute(FMomentAlarme);
}

std::string THorloge::TexteAlarme() const {
    if (!FAlarmeArmee)
        return "";
    return "Alarme : " + FormatLongDate(FMomentAlarme) + " à " + HeureMinute(FMomentAlarme) +
           " — " + FLibelle;
}

void THorloge::Tic(TObject*) {
    const TDateTime maintenant = MontrerHeure();
    // Ticks keep coming while the alarm's box is open: they keep it ringing.
    if (FSonnerie)
        FSonnerie->Ring(maintenant);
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
