#include "point.h"

#include "sysutils.h"

#include <cmath>

void TPoint::Positionner(int AX, int AY) {
    FX = AX;
    FY = AY;
}

void TPoint::Deplacer(int ADx, int ADy) {
    FX += ADx;
    FY += ADy;
}

// The products are formed in extended precision and truncated toward zero, so a point left of
// or above the origin is pulled toward it just as one right of or below it is.
void TPointPolaire::PositionnerPolaire(double ARayon, double AAngle) {
    const long double angle = AAngle;
    Positionner(Trunc(std::cos(angle) * ARayon), Trunc(std::sin(angle) * ARayon));
}

// The offset is truncated before the centre is added.
void TPointPolaire::PositionnerAutour(const TPoint& ACentre, double ARayon, double AAngle) {
    PositionnerPolaire(ARayon, AAngle);
    Deplacer(ACentre.GetX(), ACentre.GetY());
}
