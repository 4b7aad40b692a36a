// The windows' numbers are the explanation layer's (explain/Numbers.h), written without Qt so the
// browser page writes them alike; they must read exactly as Qt's Hungarian locale writes numbers,
// which the windows showed before, separator and rounding of halves included.

#include "ui/toolkit/HungarianNumbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace {

QString asQLocaleWrites(double value, int places) {
    QString text = hungarianLocale().toString(value, 'f', places);
    if (text.startsWith(u'-'))
        text[0] = QChar(0x2212);
    return text;
}

TEST(HungarianNumbers, ReadAsQtsHungarianLocaleWritesThem) {
    std::mt19937_64 random(20261218);
    std::uniform_real_distribution<double> magnitude(-12.0, 12.0);
    for (int i = 0; i < 20000; ++i) {
        const double value = std::copysign(std::pow(10.0, magnitude(random)), i % 2 == 0 ? 1.0 : -1.0);
        // Halves of the last place, where rounding differs between conventions.
        const double half = std::round(value * 8) / 8;
        for (const int places : {0, 1, 3}) {
            ASSERT_EQ(decimalText(value, places), asQLocaleWrites(value, places)) << value << " to " << places;
            ASSERT_EQ(decimalText(half, places), asQLocaleWrites(half, places)) << half << " to " << places;
        }
        const auto whole = static_cast<long long>(value);
        ASSERT_EQ(numberText(whole), asQLocaleWrites(static_cast<double>(whole), 0)) << whole;
        ASSERT_EQ(countText(static_cast<qulonglong>(std::llabs(whole))),
                  hungarianLocale().toString(static_cast<qulonglong>(std::llabs(whole))));
    }
    EXPECT_EQ(decimalText(-0.0, 2), QStringLiteral("0,00"));
}

} // namespace
