// Colours as $00BBGGRR values, with the system colours in a range of their own.
#pragma once

#include <cstdint>

using TColor = std::uint32_t;

inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clBlue = 0xFF0000;
inline constexpr TColor clYellow = 0x00FFFF;
inline constexpr TColor clWhite = 0xFFFFFF;
// System colours: resolved against the desktop's palette when drawn.
inline constexpr TColor clBtnFace = 0xFF00000F;
inline constexpr TColor clWindowText = 0xFF000008;

constexpr TColor RGB(int r, int g, int b) {
    return static_cast<TColor>(r | (g << 8) | (b << 16));
}
