// Points with whole pixel coordinates, x to the right and y downward.
#pragma once

#include "classes.h"

class TPoint : public TObject {
public:
    int GetX() const { return FX; }
    int GetY() const { return FY; }
    void Positionner(int AX, int AY);
    void Deplacer(int ADx, int ADy);

private:
    int FX = 0;
    int FY = 0;
};

// A point that can also be placed by a radius and an angle. Angles turn from the positive x
// axis toward the positive y axis: clockwise on the screen.
class TPointPolaire : public TPoint {
public:
    void PositionnerPolaire(double ARayon, double AAngle);
    void PositionnerAutour(const TPoint& ACentre, double ARayon, double AAngle);
};
