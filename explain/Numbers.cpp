#include "explain/Numbers.h"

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
    // printf's conversion is exact and correctly rounded on every platform the layer is built for
    // (the browser's standard library has no floating-point to_chars); the decimal point is the C
    // locale's, which the window program sets from the environment, so only the digits are read.
    char buffer[400];
    const int written = std::snprintf(buffer, sizeof buffer, "%.*f", places, std::fabs(value));
    if (written < 0 || static_cast<std::size_t>(written) >= sizeof buffer)
        return {};
    const std::string_view printed(buffer, static_cast<std::size_t>(written));
    const std::size_t wholeEnd = printed.find_first_not_of("0123456789");
    std::string text(negative ? MinusSign : "");
    text += grouped(printed.substr(0, wholeEnd));
    if (wholeEnd != std::string_view::npos) {
        const std::size_t fraction = printed.find_first_of("0123456789", wholeEnd);
        text += ',';
        text += printed.substr(fraction == std::string_view::npos ? printed.size() : fraction);
    }
    return text;
}

std::string hungarianNumber(long long value) {
    const std::string digits = std::to_string(value);
    return value < 0 ? std::string(MinusSign) + grouped(std::string_view(digits).substr(1)) : grouped(digits);
}

std::string hungarianCount(uint64_t value) {
    return grouped(std::to_string(value));
}

std::string hungarianArticle(uint64_t value) {
    const std::string digits = std::to_string(value);
    // Five and its tens, hundreds, thousands: öt...; a one read as "egy" or "ezer": 1, 1xxx, 1xxxxxx ...
    const bool vowel = digits[0] == '5' || (digits[0] == '1' && digits.size() % 3 == 1);
    return vowel ? "az" : "a";
}

std::string numberAdjective(uint64_t value) {
    // The word the number ends with decides: egyes, kettes, hármas, négyes, ötös, hatos, hetes,
    // nyolcas, kilences; tízes, húszas ...; százas, ezres, milliós.
    static constexpr std::string_view ByOnes[] = {"", "es", "es", "as", "es", "ös", "os", "es", "as", "es"};
    static constexpr std::string_view ByTens[] = {"", "es", "as", "as", "es", "es", "as", "es", "as", "es"};
    std::string_view ending;
    if (value == 0)
        ending = "s";
    else if (value % 10 != 0)
        ending = ByOnes[value % 10];
    else if (value % 100 != 0)
        ending = ByTens[value / 10 % 10];
    else if (value % 1000 != 0)
        ending = "as";
    else if (value % 1'000'000 != 0)
        ending = "es";
    else
        ending = "os";
    return std::to_string(value) + "-" + std::string(ending);
}
