// One hand of the clock: a line from the clock's centre to its tip.
#pragma once

#include "colors.h"
#include "graphics.h"
#include "point.h"

class TAiguille : public TObject {
public:
    explicit TAiguille(TCanvas* ACanevas);

    // The centre is the clock's, shared and read at every draw. The tip goes to the centre.
    void Initialiser(const TPoint* ACentre, int ALongueur, int AEpaisseur, TColor ACouleur);
    // Draws the hand where it stands, in the given colour.
    void Tracer(TColor ACouleur);
    // Moves the hand to a dial value (0 at 12 o'clock, 60 a full turn): erases it in the
    // brush colour, turns the tip, draws it again in its own colour.
    void Afficher(double AValeur);

    const TPoint& Pointe() const { return FPointe; }
    int Longueur() const { return FLongueur; }
    int Epaisseur() const { return FEpaisseur; }

private:
    TCanvas* FCanevas;
    const TPoint* FCentre = nullptr;
    TPointPolaire FPointe;
    int FLongueur = 0;
    int FEpaisseur = 0;
    TColor FCouleur = clBlack;
};
