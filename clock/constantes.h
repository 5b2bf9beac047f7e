// The clock's constants, in extended precision where its geometry needs it.
#pragma once

inline constexpr long double kPi = 3.14159265358979323846264338327950288L;
inline constexpr long double kPiSur30 = 0.104719755119659774615L; // one minute division

// Hand lengths as fractions of the dial's radius.
inline constexpr long double kFacteurHeures = 0.6L;
inline constexpr long double kFacteurMinutes = 0.75L;
inline constexpr long double kFacteurSecondes = 0.9L;
