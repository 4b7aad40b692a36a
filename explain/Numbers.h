#pragma once
// Numbers as the program's Hungarian texts write them, in UTF-8: a decimal comma, thousands grouped
// by a no-break space (as QLocale's Hungarian writes them), and the minus sign "−", never a hyphen.
// The windows and the browser page both take their numbers from here, so the two read alike.

#include <cstdint>
#include <string>

// value rounded to `places` decimals (0..9): "1 234,57", "−0,5".
std::string hungarianDecimal(double value, int places);
// A whole number with the minus sign: "−12", "5 019 523".
std::string hungarianNumber(long long value);
// A count: "12 345".
std::string hungarianCount(uint64_t value);
