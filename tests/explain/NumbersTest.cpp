#include "explain/Numbers.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

// QLocale's Hungarian group separator, U+00A0, and the minus sign U+2212, as the windows showed them.
#define NBSP "\u00a0"
#define MINUS "\u2212"

struct DecimalCase {
    double value;
    int places;
    const char* expected;
};

// Each written as QLocale(Hungarian).toString(value, 'f', places) writes it, with the minus sign.
const DecimalCase kDecimals[] = {
    {1234567.891, 2, "1" NBSP "234" NBSP "567,89"},
    {-1234.5, 1, MINUS "1" NBSP "234,5"},
    {1234.0, 0, "1" NBSP "234"},
    {999.0, 3, "999,000"},
    {0.125, 2, "0,13"}, // an exact half rounds away from zero
    {-0.125, 2, MINUS "0,13"},
    {2.5, 0, "3"},
    {-2.5, 0, MINUS "3"},
    {2.675, 2, "2,67"},         // below the half in binary
    {-0.0001, 2, MINUS "0,00"}, // a negative value keeps its sign when it rounds to zero
    {-0.0, 2, "0,00"},          // zero itself has none
    {-2.30259, 3, MINUS "2,303"},
    {1e20, 1, "100" NBSP "000" NBSP "000" NBSP "000" NBSP "000" NBSP "000" NBSP "000,0"},
};

TEST(HungarianNumbers, DecimalsHaveACommaGroupedThousandsAndTheMinusSign) {
    for (const DecimalCase& c : kDecimals)
        EXPECT_EQ(hungarianDecimal(c.value, c.places), c.expected) << c.value << " to " << c.places;
}

TEST(HungarianNumbers, WholeNumbersAndCountsAreGroupedFromFourDigits) {
    const struct {
        long long value;
        const char* expected;
    } numbers[] = {{0, "0"},
                   {999, "999"},
                   {1000, "1" NBSP "000"},
                   {-1, MINUS "1"},
                   {-1000, MINUS "1" NBSP "000"},
                   {-5019523, MINUS "5" NBSP "019" NBSP "523"},
                   {LLONG_MIN, MINUS "9" NBSP "223" NBSP "372" NBSP "036" NBSP "854" NBSP "775" NBSP "808"}};
    for (const auto& c : numbers)
        EXPECT_EQ(hungarianNumber(c.value), c.expected) << c.value;
    EXPECT_EQ(hungarianCount(12345), "12" NBSP "345");
    EXPECT_EQ(hungarianCount(100), "100");
    EXPECT_EQ(hungarianCount(UINT64_MAX), "18" NBSP "446" NBSP "744" NBSP "073" NBSP "709" NBSP "551" NBSP "615");
}

} // namespace
