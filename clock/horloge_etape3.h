// The clock at its third stage: two colour properties, graduations and hand widths fitted to
// the clock's size, and the date written on large clocks.
#pragma once

#include "constantes.h"
#include "horloge_etape2.h"

#include <limits>
#include <string>

namespace etape3 {

class THorloge : public etape2::THorloge {
public:
    using etape2::THorloge::THorloge;

    // Outline, dots, hands and date.
    TColor CouleurTrait() const { return FTrait; }
    void CouleurTrait(TColor value) { EcrireCouleurTrait(value); }
    // Face, background of the date, and the colour hands erase themselves in.
    TColor CouleurFond() const { return FFond; }
    void CouleurFond(TColor value) { EcrireCouleurFond(value); }

    void Tic(TObject* Sender) override;
    // The moment read, the date text, then the hours, minutes and seconds as dial values.
    void LireHeure(TDateTime& maintenant, std::string& texte, double& heures, double& minutes,
                   double& secondes) const;

    // Fitted to the size at every repaint; before the first, the mode of the 100 × 100 clock
    // the constructor makes.
    TModeGraduation Graduation() const { return FGraduation; }
    const TPoint& PosTexte() const { return FPosTexte; }

protected:
    // Each stores the colour and asks for a repaint, even when the colour is unchanged.
    virtual void EcrireCouleurTrait(TColor Value);
    virtual void EcrireCouleurFond(TColor Value);

    void Calculer() override;
    void DessinerCadran() override;
    // One tick's drawing: the hands, then the date over them. Returns the moment read.
    TDateTime MontrerHeure();
    // Clears the box of the date last written, before a new date that may be narrower.
    void EffacerDate();
    // The time, then the date.
    std::string Decrire(TDateTime maintenant) const override;

    TModeGraduation FGraduation = mgDouze;
    TPoint FPosTexte;
    TColor FTrait = clBlue; // until the owner sets the colours
    TColor FFond = clYellow;
    std::string FDateEcrite; // the date on the face, empty after a repaint

private:
    // The last day read and its text, kept by LireHeure.
    mutable long long FJourLu = std::numeric_limits<long long>::min();
    mutable std::string FTexteJour;
};

} // namespace etape3
