/*
 * Writes integers as text, alone or in a pattern whose %d items take the arguments in order.
 * Format throws unless items and arguments match in number.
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
        // A leading zero is just a digit of the width: %03d pads with spaces.
        while (i < pattern.size() && pattern[i] >= '0' && pattern[i] <= '9')
            width = width * 10 + static_cast<std::size_t>(pattern[i++] - '0');
        if (i >= pattern.size() || pattern[i] != 'd')
            throw std::invalid_argument("Format: only %d items are supported");
        if (next == args.end())
            throw std::invalid_argument("Format: more items than arguments");
        // The sign counts towards the width: %4d turns -12 into one space and -12. Longer numbers
        // stay whole.
        std::string digits = std::to_string(*next++);
        if (digits.size() < width)
            out.append(width - digits.size(), ' ');
        out += digits;
    }
    if (next != args.end())
        throw std::invalid_argument("Format: more arguments than items");
    return out;
}
