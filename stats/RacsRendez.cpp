#include "stats/RacsRendez.h"

#include <charconv>
#include <cstdint>

namespace {

// Decimal text with an optional minus sign, nothing else, within the signed 32-bit range.
bool egeszSzam(const std::string& text, int32_t& value) {
    const char* const first = text.data();
    const char* const last = first + text.size();
    const auto [end, ec] = std::from_chars(first, last, value, 10);
    return ec == std::errc() && end == last;
}

} // namespace

void RacsRendez(TextGrid& table, int column, const std::function<bool()>& descending,
                const std::function<void(const std::string&)>& onFailure) {
    // True when the row holding `a` is to come before the row holding `b`; strict, so ties keep
    // the candidate found first.
    const auto Kisebb = [&](const std::string& a, const std::string& b) {
        const bool csokkeno = descending();
        int32_t x = 0;
        int32_t y = 0;
        if (!egeszSzam(a, x) || !egeszSzam(b, y)) {
            onFailure(a + "," + b);
            return false;
        }
        return csokkeno ? x > y : x < y;
    };

    for (int i = 1; i <= 25; ++i) {
        int m = i;
        for (int j = i + 1; j <= 26; ++j) {
            // Both cells are read anew at every step: the table is the only state.
            const std::string b = table.cell(column, m);
            const std::string a = table.cell(column, j);
            if (Kisebb(a, b))
                m = j;
        }
        if (m != i) {
            for (int k = 0; k <= 3; ++k) {
                const std::string held = table.cell(k, m);
                table.setCell(k, m, table.cell(k, i));
                table.setCell(k, i, held);
            }
        }
    }
}
