#include "horloge_etape3.h"

#include "sysutils.h"

namespace etape3 {

THorloge::THorloge(TComponent* AOwner) : etape2::THorloge(AOwner) {
    CouleurTrait(clBlue);
    CouleurFond(clYellow);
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
    PlacerCentre();
    FDateEcrite.clear(); // the repaint draws a clean face
    Canvas()->Font.Color = FTrait;
    Canvas()->Brush.Color = FFond;
    int epaisseurHeures = 1;
    int epaisseurMinutes = 1;
    if (FRayon > 60) {
        FGraduation = 3;
        // The date sits below the centre, half-way to the rim.
        FPosTexte->Positionner(FCentre->GetX() - 29, Trunc(3 * FCentre->GetY() / 2.0 - 13));
        epaisseurHeures = 3;
        epaisseurMinutes = 2;
    } else {
        FGraduation = FRayon > 35 ? 2 : 1;
    }
    PlacerAiguilles(epaisseurHeures, epaisseurMinutes, FTrait);
}

void THorloge::DessinerCadran() {
    Canvas()->Pen.Width = 1;
    Canvas()->Pen.Color = FTrait;
    Canvas()->Ellipse(0, 0, Width(), Height());
    if (FGraduation == 3) {
        DessinerPoints(60, FRayon - 2, 1);
        DessinerPoints(12, FRayon - 3, 2);
    } else if (FGraduation == 2) {
        DessinerPoints(12, FRayon - 2, 1);
    }
}

void THorloge::LireHeure(TDateTime& maintenant, std::string& texte, double& heures, double& minutes,
                         double& secondes) const {
    maintenant = Now();
    texte = Format("%2d/%2d/%4d", {DayOf(maintenant), MonthOf(maintenant), YearOf(maintenant)});
    ValeursCadran(maintenant, heures, minutes, secondes);
}

TDateTime THorloge::MontrerHeure() {
    TDateTime maintenant;
    std::string texte;
    double heures, minutes, secondes;
    LireHeure(maintenant, texte, heures, minutes, secondes);
    // A narrower date would leave the end of the old one: clear it first, so that the hands
    // drawn next stay whole.
    if (FGraduation == 3 && texte != FDateEcrite)
        EffacerDate();
    AfficherAiguilles(heures, minutes, secondes);
    if (FGraduation == 3) { // after the hands, so the date's background covers them
        Canvas()->TextOut(FPosTexte->GetX(), FPosTexte->GetY(), texte);
        FDateEcrite = texte;
    }
    return maintenant;
}

void THorloge::EffacerDate() {
    const int x = FPosTexte->GetX();
    const int y = FPosTexte->GetY();
    Canvas()->Brush.Color = FFond;
    Canvas()->FillRect(
        {x, y, x + Canvas()->TextWidth(FDateEcrite), y + Canvas()->TextHeight(FDateEcrite)});
}

void THorloge::Tic(TObject*) {
    MontrerHeure();
}

} // namespace etape3
