// The bar chart's value axis: whole-number steps chosen from the largest value alone.

#include <QColor>
#include <QValueAxis>

#include <gtest/gtest.h>

#include <utility>

#include "ui/toolkit/BarChart.h"

namespace {

const QColor kRed(255, 0, 0);

// Counts are whole numbers: the axis runs from 0 in whole steps of 1, 2 or 5 times a power of ten,
// at most six of them, the smallest step that reaches the largest value.
TEST(BarChartScale, TicksStandOnWholeNumbers) {
    struct Case {
        int largest;
        long long top;
        long long step;
    };
    const Case cases[] = {{0, 1, 1},
                          {1, 1, 1},
                          {3, 3, 1},
                          {6, 6, 1},
                          {7, 8, 2},
                          {11, 12, 2},
                          {13, 15, 5},
                          {28, 30, 5},
                          {31, 40, 10},
                          {101, 120, 20},
                          {1000, 1000, 200},
                          {123456, 150000, 50000},
                          {2147483647, 2500000000LL, 500000000LL}};
    for (const Case& c : cases) {
        const ValueScale scale = valueScaleFor(c.largest);
        EXPECT_EQ(scale.top, c.top) << c.largest;
        EXPECT_EQ(scale.step, c.step) << c.largest;
    }
    // Drawn: with a largest count of 1 the ticks are 0 and 1 alone.
    TBarChart chart;
    for (const int largest : {1, 3, 7}) {
        chart.clear();
        chart.addBar("A", largest, kRed);
        chart.flush();
        const ValueScale scale = valueScaleFor(largest);
        EXPECT_EQ(chart.valueAxis()->min(), 0);
        EXPECT_EQ(chart.valueAxis()->max(), scale.top) << largest;
        EXPECT_EQ(chart.valueAxis()->tickCount(), scale.top / scale.step + 1) << largest;
    }
}

// The value scale is chosen from the largest value alone, not from the scale drawn before.
TEST(BarChartScale, FollowsTheLargestValueOnly) {
    TBarChart chart;
    const auto fill = [&](int largest) {
        chart.clear();
        chart.addBar("A", 1, kRed);
        chart.addBar("B", largest, kRed);
        chart.flush();
        return std::pair(chart.valueAxis()->max(), chart.valueAxis()->tickCount());
    };
    const auto first = fill(28);
    EXPECT_GE(first.first, 28);
    for (const int other : {3, 28, 1000, 0, 7})
        fill(other);
    EXPECT_EQ(fill(28), first);
}

} // namespace
