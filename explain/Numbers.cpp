#include "explain/Numbers.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

namespace {

constexpr std::string_view MinusSign = "\u2212";
// QLocale's Hungarian groups thousands with a no-break space.
constexpr std::string_view GroupSeparator = "\u00a0";

// Digits grouped by three from the right, from four digits on.
std::string grouped(std::string_view digits) {
    std::string text;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0)
            text += GroupSeparator;
        text += digits[i];
    }
    return text;
}

// Whether value lies exactly halfway between two numbers of `places` decimals: value * 10^places
// ends in .5 exactly, which for a double means value * 2^(places + 1) is an odd whole number.
bool isTie(double value, int places) {
    const double scaled = std::ldexp(std::fabs(value), places + 1);
    return scaled < 0x1p53 && std::floor(scaled) == scaled && std::fmod(scaled, 2.0) == 1.0;
}

} // namespace

std::string hungarianDecimal(double value, int places) {
    // Halves round away from zero, as the windows' locale rounds them; a value one step further out
    // rounds that way under the correctly rounded conversion.
    if (isTie(value, places))
        value = std::nextafter(value, value < 0 ? -std::numeric_limits<double>::infinity()
                                                : std::numeric_limits<double>::infinity());
    // A value that rounds to zero keeps its minus sign, but zero itself (even -0) has none.
    const bool negative = value < 0;
    char buffer[400];
#if defined(__cpp_lib_to_chars)
    const auto [end, error] =
        std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::fixed, places);
    if (error != std::errc())
        return {};
    const std::string_view digits(buffer, static_cast<std::size_t>(end - buffer));
#else
    // The browser edition's C++ library has no floating-point to_chars; its printf is as exact, and
    // has no locale to change the decimal point.
    const int length = std::snprintf(buffer, sizeof buffer, "%.*f", places, std::fabs(value));
    if (length < 0 || static_cast<std::size_t>(length) >= sizeof buffer)
        return {};
    const std::string_view digits(buffer, static_cast<std::size_t>(length));
#endif
    const std::size_t point = digits.find('.');
    std::string text(negative ? MinusSign : "");
    text += grouped(digits.substr(0, point));
    if (point != std::string_view::npos)
        text += "," + std::string(digits.substr(point + 1));
    return text;
}

std::string hungarianNumber(long long value) {
    const std::string digits = std::to_string(value);
    return value < 0 ? std::string(MinusSign) + grouped(std::string_view(digits).substr(1)) : grouped(digits);
}

std::string hungarianCount(uint64_t value) {
    return grouped(std::to_string(value));
}
