// The clock's constants, in extended precision where its geometry needs it.
#pragma once

inline constexpr long double kPi = 3.14159265358979323846264338327950288L;
inline constexpr long double kPiSur30 = 0.104719755119659774615L; // one minute division

// Hand lengths as fractions of the dial's radius.
inline constexpr long double kFacteurHeures = 0.6L;
inline constexpr long double kFacteurMinutes = 0.75L;
inline constexpr long double kFacteurSecondes = 0.9L;

// Hand widths in pixels: thick hands on a large face, thin ones otherwise; the second hand is
// always thin.
inline constexpr int kEpaisseurHeures = 3;
inline constexpr int kEpaisseurMinutes = 2;
inline constexpr int kEpaisseurFine = 1;

// The graduations of the third stage, chosen by the dial's radius.
enum TModeGraduation {
    mgAucune = 1,   // no dots
    mgDouze = 2,    // twelve small dots
    mgComplete = 3, // minute and hour dots, thick hands and the date
};
inline constexpr int kRayonComplet = 60; // a larger radius has every graduation
inline constexpr int kRayonDouze = 35;   // a larger one has the twelve dots

// The date's top-left corner: left of the centre, and half-way down to the rim less a line.
inline constexpr int kDateDecalageX = 29;
inline constexpr int kDateDecalageY = 13;
