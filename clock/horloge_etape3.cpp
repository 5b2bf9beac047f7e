#include "horloge_etape3.h"

#include "annonce.h"
#include "sysutils.h"

#include <cmath>

namespace etape3 {

namespace {
constexpr long long kMSecsParJour = 86400000;
}

void THorloge::EcrireCouleurTrait(TColor Value) {
    FTrait = Value;
    Invalidate();
}

void THorloge::EcrireCouleurFond(TColor Value) {
    FFond = Value;
    Invalidate();
}

void THorloge::Calculer() {
    ArmerMinuterie();
    PlacerCentre();
    FDateEcrite.clear(); // the repaint draws a clean face
    int epaisseurHeures = kEpaisseurFine;
    int epaisseurMinutes = kEpaisseurFine;
    if (FRayon > kRayonComplet) {
        FGraduation = mgComplete;
        FPosTexte.Positionner(FCentre.GetX() - kDateDecalageX,
                              Trunc(3 * FCentre.GetY() / 2.0 - kDateDecalageY));
        epaisseurHeures = kEpaisseurHeures;
        epaisseurMinutes = kEpaisseurMinutes;
    } else {
        FGraduation = FRayon > kRayonDouze ? mgDouze : mgAucune;
    }
    PlacerAiguilles(epaisseurHeures, epaisseurMinutes, FTrait);
}

// The face's colours stay on the canvas for the ticks: the hands erase themselves in the
// brush colour, and the date is written in the font colour on the brush colour.
void THorloge::DessinerCadran() {
    Canvas()->Pen.Width = 1;
    Canvas()->Pen.Color = FTrait;
    Canvas()->Brush.Color = FFond;
    Canvas()->Font.Color = FTrait;
    Canvas()->Ellipse(0, 0, Width(), Height());
    if (FGraduation == mgComplete) {
        DessinerPoints(60, FRayon - 2, 1);
        DessinerPoints(12, FRayon - 3, 2);
    } else if (FGraduation == mgDouze) {
        DessinerPoints(12, FRayon - 2, 1);
    }
}

void THorloge::LireHeure(TDateTime& maintenant, std::string& texte, double& heures, double& minutes,
                         double& secondes) const {
    maintenant = Now();
    // The same day's text is formatted once. The day is taken from the moment rounded to the
    // millisecond, as DayOf takes it.
    const long long jour = std::llround(maintenant * MSecsPerDay) / kMSecsParJour;
    if (jour != FJourLu) {
        FJourLu = jour;
        FTexteJour =
            Format("%2d/%2d/%4d", {DayOf(maintenant), MonthOf(maintenant), YearOf(maintenant)});
    }
    texte = FTexteJour;
    ValeursCadran(maintenant, heures, minutes, secondes);
}

TDateTime THorloge::MontrerHeure() {
    TDateTime maintenant;
    std::string texte;
    double heures, minutes, secondes;
    LireHeure(maintenant, texte, heures, minutes, secondes);
    // A narrower date would leave the end of the old one: clear it first, so that the hands
    // drawn next stay whole.
    if (FGraduation == mgComplete && texte != FDateEcrite)
        EffacerDate();
    AfficherAiguilles(heures, minutes, secondes);
    if (FGraduation == mgComplete) { // after the hands, so the date's background covers them
        Canvas()->TextOut(FPosTexte.GetX(), FPosTexte.GetY(), texte);
        FDateEcrite = texte;
    }
    return maintenant;
}

void THorloge::EffacerDate() {
    const int x = FPosTexte.GetX();
    const int y = FPosTexte.GetY();
    Canvas()->FillRect(
        {x, y, x + Canvas()->TextWidth(FDateEcrite), y + Canvas()->TextHeight(FDateEcrite)});
}

std::string THorloge::Decrire(TDateTime maintenant) const {
    return etape2::THorloge::Decrire(maintenant) + ", " + DateParlee(maintenant);
}

void THorloge::Tic(TObject*) {
    Annoncer(MontrerHeure());
}

} // namespace etape3
