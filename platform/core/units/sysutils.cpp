/*
 * Turns integers into text, alone or through a pattern of %d items with optional width and
 * precision. Format walks the pattern once, taking one argument an item, and throws
 * std::invalid_argument when the counts differ or an item is of another kind.
 */
#include "sysutils.h"

#include <stdexcept>

std::string IntToStr(int value) {
    return std::to_string(value);
}

std::string Format(std::string_view pattern, std::initializer_list<int> args) {
    std::string out;
    auto next = args.begin();
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] != '%') {
            out += pattern[i];
            continue;
        }
        std::size_t width = 0;
        ++i;
        if (i < pattern.size() && pattern[i] == '%') {
            out += '%';
            continue;
        }
        // Leaves i on the first character past the digits; no digits give 0.
        auto number = [&] {
            std::size_t n = 0;
            while (i < pattern.size() && pattern[i] >= '0' && pattern[i] <= '9')
                n = n * 10 + static_cast<std::size_t>(pattern[i++] - '0');
            return n;
        };
        width = number();
        std::size_t precision = 0;
        if (i < pattern.size() && pattern[i] == '.') {
            ++i;
            precision = number();
        }
        // A pattern ending in a single % is refused here too.
        if (i >= pattern.size() || pattern[i] != 'd')
            throw std::invalid_argument("Format: only %d items are supported");
        if (next == args.end())
            throw std::invalid_argument("Format: more items than arguments");
        const int value = *next++;
        std::string digits = std::to_string(value);
        const std::size_t sign = value < 0 ? 1 : 0;
        // Zeros go in after the sign, spaces before it: %5.3d of -7 becomes -007, then one space
        // is put in front.
        if (digits.size() - sign < precision)
            digits.insert(sign, precision - (digits.size() - sign), '0');
        if (digits.size() < width)
            out.append(width - digits.size(), ' ');
        out += digits;
    }
    if (next != args.end())
        throw std::invalid_argument("Format: more arguments than items");
    return out;
}
