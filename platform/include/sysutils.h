// Numbers and text: the few run-time routines the programs use.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

std::string IntToStr(int value);

// Formats integers into a pattern of %d, %Nd (right-aligned in N characters), %.Nd (at least
// N digits, zeros first) and %% items.
// Only integers are accepted; a pattern whose items do not match the arguments throws.
std::string Format(std::string_view pattern, std::initializer_list<int> args);

// Truncates toward zero to a 32-bit integer, as the geometry needs.
inline int Trunc(long double x) {
    return static_cast<int>(x);
}

inline int Min(int a, int b) {
    return a < b ? a : b;
}
