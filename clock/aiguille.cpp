/*
 * Draws a clock hand as a single line and moves it without a repaint, by covering the old line in
 * the brush colour before drawing the new one.
 */
#include "aiguille.h"

#include "constantes.h"

TAiguille::TAiguille(TCanvas* ACanevas) : FCanevas(ACanevas) {}

void TAiguille::Initialiser(const TPoint* ACentre, int ALongueur, int AEpaisseur, TColor ACouleur) {
    FCentre = ACentre;
    FLongueur = ALongueur;
    FEpaisseur = AEpaisseur;
    FCouleur = ACouleur;
    // With the tip on the centre, the first erase after this has no old line to cover.
    FPointe.Positionner(ACentre->GetX(), ACentre->GetY());
}

void TAiguille::Tracer(TColor ACouleur) {
    if (!FCentre)
        return; // not placed yet
    FCanevas->Pen.Width = FEpaisseur;
    FCanevas->Pen.Color = ACouleur;
    FCanevas->MoveTo(FCentre->GetX(), FCentre->GetY());
    FCanevas->LineTo(FPointe.GetX(), FPointe.GetY());
}

void TAiguille::Afficher(double AValeur) {
    if (!FCentre)
        return;
    // Must come before the tip moves, while FPointe still marks the old line.
    Tracer(FCanevas->Brush.Color);
    // Dial value 15 is 3 o'clock, where polar angles start.
    const auto angle = static_cast<double>((static_cast<long double>(AValeur) - 15) * kPiSur30);
    FPointe.PositionnerAutour(*FCentre, FLongueur, angle);
    Tracer(FCouleur);
}
