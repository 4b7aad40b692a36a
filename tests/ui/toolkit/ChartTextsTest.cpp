// The charts' own texts at any size: values on the bars and labels under them never cut, crossed or
// crowded, one precision on the bars, the axis, the legend and the tooltips, a legend that wraps
// rather than cuts, accented letters under small bar charts clear of the bars, and tooltips that
// stay while the pointer rests on their bar.

#include <QApplication>
#include <QImage>
#include <QRegularExpression>
#include <QTest>
#include <QToolTip>
#include <QValueAxis>

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "ui/toolkit/ChartLabels.h"
#include "ui/toolkit/ChartPalette.h"
#include "ui/toolkit/MeasureChart.h"
#include "ui/toolkit/MiniBars.h"

namespace {

struct ChartCase {
    const char* name;
    int width;
    int height;
    int bars;
    int decimals;
};

// A narrow chart and a wide one, few bars and a hundred, fractions and counts.
const ChartCase kChartCases[] = {
    {"NarrowFractions", 420, 300, 12, 3},   {"WideFractions", 960, 420, 30, 3},
    {"HundredFractions", 960, 420, 100, 3}, {"NarrowHundredCounts", 520, 320, 99, 0},
    {"WideCounts", 960, 420, 20, 0},
};

class MeasureChartTexts : public ::testing::TestWithParam<ChartCase> {
protected:
    void SetUp() override {
        const ChartCase& c = GetParam();
        chart.setCaption(QStringLiteral("Az oszlopok egyezési indexe kulcshosszanként"));
        chart.setDecimals(c.decimals);
        chart.setBarNames(QStringLiteral("egyezési index"), QStringLiteral("a választott kulcshossz: 5"));
        const double unit = c.decimals == 0 ? 40.0 : 0.001;
        for (int i = 0; i < c.bars; ++i) {
            labels << QString::number(i + 1);
            // Tall and short bars side by side, some near zero, some ending on a fourth decimal.
            values.push_back(i == 1 ? 0 : unit * (i % 5 == 4 ? 66.6 : i % 3 == 0 ? 19.4 : 37.25 + (i % 4)));
            tips << QStringLiteral("Kulcshossz %1: %2").arg(i + 1).arg(chart.valueText(values.back()));
        }
        // The language's line runs through the tall bars' values.
        languageLine = unit * 63;
        chart.setBars(labels, values, 4,
                      {{QStringLiteral("a nyelv egyezési indexe"), languageLine, ChartPalette::language()},
                       {QStringLiteral("véletlen betűk egyezési indexe"), unit * 38, ChartPalette::random()}},
                      tips);
        chart.resize(c.width, c.height);
        chart.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&chart));
        QTest::qWait(50);
    }

    MeasureChart chart;
    QStringList labels;
    QStringList tips;
    std::vector<double> values;
    double languageLine = 0;
};

bool greenish(QRgb pixel) {
    return qGreen(pixel) > qRed(pixel) + 40 && qGreen(pixel) > qBlue(pixel) + 40;
}

} // namespace

TEST_P(MeasureChartTexts, NoTextIsCutCrossedOrCrowded) {
    const QRectF plot = chart.chart()->plotArea();
    const QRectF whole(QPointF(0, 0), chart.chart()->size());
    const QImage drawn = chart.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const qreal scale = chart.devicePixelRatioF();

    const std::vector<MeasureChart::Label>& shown = chart.valueLabels();
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const MeasureChart::Label& label = shown[i];
        SCOPED_TRACE(label.text.toStdString());
        // The value as the bar's tooltip says it.
        EXPECT_EQ(label.text, chart.valueText(values[static_cast<std::size_t>(label.bar)]));
        EXPECT_TRUE(tips[label.bar].endsWith(label.text));
        EXPECT_TRUE(plot.contains(label.box)) << "within the plot, clear of the axes' labels";
        const QRectF own = chart.barBox(label.bar);
        if (label.insideBar) {
            EXPECT_TRUE(own.contains(label.box));
        }
        for (int bar = 0; bar < static_cast<int>(values.size()); ++bar) {
            if (!label.insideBar || bar != label.bar) {
                EXPECT_FALSE(chart.barBox(bar).intersects(label.box)) << "bar " << bar;
            }
        }
        for (std::size_t j = i + 1; j < shown.size(); ++j)
            EXPECT_FALSE(shown[j].box.intersects(label.box));
        // No reference line shows through the value.
        const QRect pixels = QRectF(label.box.topLeft() * scale, label.box.size() * scale).toAlignedRect();
        int crossed = 0;
        for (int y = pixels.top() + 1; y < pixels.bottom(); ++y)
            for (int x = pixels.left() + 1; x < pixels.right(); ++x)
                crossed += greenish(drawn.pixel(x, y)) ? 1 : 0;
        EXPECT_EQ(crossed, 0);
    }
    // Some value crosses the language's line; a few bars are wide enough for their values.
    if (GetParam().bars <= 30) {
        EXPECT_GE(shown.size(), 5u);
    }

    const std::vector<MeasureChart::Label>& under = chart.categoryLabels();
    ASSERT_FALSE(under.empty());
    const QRectF legend = chart.legendBox();
    for (std::size_t i = 0; i < under.size(); ++i) {
        SCOPED_TRACE(under[i].text.toStdString());
        EXPECT_GE(under[i].box.top(), plot.bottom());
        EXPECT_TRUE(whole.contains(under[i].box));
        EXPECT_FALSE(under[i].box.intersects(legend));
        if (i > 0) {
            EXPECT_GT(under[i].box.left(), under[i - 1].box.right()) << "labels stand apart";
        }
    }
    if (under.size() < values.size()) {
        // Thinned to round lengths: every second, fifth or tenth.
        const int step = under[1].text.toInt() - under[0].text.toInt();
        EXPECT_TRUE(step == 2 || step == 5 || step == 10 || step == 20) << step;
        for (const MeasureChart::Label& label : under)
            EXPECT_EQ(label.text.toInt() % step, 0) << label.text.toStdString();
    }

    // The legend: every name whole, within the chart, under the labels.
    EXPECT_TRUE(whole.contains(legend));
    EXPECT_GE(legend.top(), under.front().box.bottom());
    const QString legendText = chart.legendText();
    for (const QString& name : {QStringLiteral("egyezési index"), QStringLiteral("a választott kulcshossz: 5"),
                                QStringLiteral("a nyelv egyezési indexe: ") + chart.valueText(languageLine)})
        EXPECT_TRUE(legendText.contains(name)) << legendText.toStdString();

    // One precision: the axis's ticks have the values' decimals.
    const QString axisFormat = chart.valueAxis()->labelFormat();
    EXPECT_EQ(axisFormat, GetParam().decimals == 0 ? QStringLiteral("%.0f") : QStringLiteral("%.3f"));
    const QRegularExpression threePlaces(QStringLiteral("^\\d+,\\d{3}$"));
    if (GetParam().decimals == 3) {
        for (const MeasureChart::Label& label : shown)
            EXPECT_TRUE(threePlaces.match(label.text).hasMatch()) << label.text.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, MeasureChartTexts, ::testing::ValuesIn(kChartCases),
                         [](const ::testing::TestParamInfo<ChartCase>& info) { return info.param.name; });

TEST(ChartLabels, ValueGoesInsideAboveOrNowhere) {
    const QRectF plot(0, 0, 100, 200);
    const QSizeF text(30, 12);
    // Level inside a wide tall bar, at its top.
    const ValueLabelSpot inside = placeValueLabel(QRectF(10, 50, 40, 150), plot, 50, text, false);
    EXPECT_EQ(inside.where, ValueLabelSpot::Inside);
    EXPECT_TRUE(QRectF(10, 50, 40, 150).contains(inside.box));
    // On end inside a narrow tall bar.
    const ValueLabelSpot turned = placeValueLabel(QRectF(10, 50, 14, 150), plot, 20, text, true);
    EXPECT_EQ(turned.where, ValueLabelSpot::Inside);
    EXPECT_EQ(turned.box.size(), QSizeF(12, 30));
    // Above a short bar.
    const ValueLabelSpot above = placeValueLabel(QRectF(10, 190, 40, 10), plot, 50, text, false);
    EXPECT_EQ(above.where, ValueLabelSpot::Above);
    EXPECT_LE(above.box.bottom(), 190);
    EXPECT_GE(above.box.top(), 0);
    // A short bar reaching the top, and a slot narrower than the text: the tooltip has the value.
    EXPECT_EQ(placeValueLabel(QRectF(10, 5, 40, 14), QRectF(0, 0, 100, 19), 50, text, false).where,
              ValueLabelSpot::Hidden);
    EXPECT_EQ(placeValueLabel(QRectF(10, 190, 8, 10), plot, 10, text, true).where, ValueLabelSpot::Hidden);
}

TEST(ChartLabels, StepIsTheLeastRoundOneThatFits) {
    EXPECT_EQ(labelStep(30, 20, 6), 1);
    EXPECT_EQ(labelStep(14, 20, 6), 2);
    EXPECT_EQ(labelStep(9, 22, 6), 5);
    EXPECT_EQ(labelStep(3, 22, 6), 10);
    EXPECT_EQ(labelStep(1, 22, 6), 50);
}

// Accented capitals under bars of every height and a line from the top to the bottom: their ink is
// all on the letters' band, and nothing of the plot is.
TEST(MiniBarsLetters, AccentsStandClearOfTheBarsAndTheLine) {
    const QString capitals = QStringLiteral("AÁÖŐÚÜŰÉgyQ");
    const auto render = [&](const std::vector<double>& values, const std::vector<double>& overlay) {
        MiniBars bars;
        bars.setLabels(capitals);
        bars.setValues(values, -1, overlay);
        bars.resize(bars.minimumSizeHint() + QSize(40, 0));
        return std::pair{bars.grab().toImage().convertToFormat(QImage::Format_RGB32), bars.labelBand()};
    };
    const auto n = static_cast<std::size_t>(capitals.size());
    std::vector<double> full(n, 1.0);
    std::vector<double> zigzag;
    for (std::size_t i = 0; i < n; ++i)
        zigzag.push_back(i % 2 == 0 ? 0.0 : 1.0);
    full[3] = 0.01;

    MiniBars plain;
    plain.setLabels(capitals);
    const QColor base = plain.palette().base().color();
    const auto [lettersOnly, band] = render(std::vector<double>(n, 0.0), {});
    int ink = 0;
    for (int y = 1; y < lettersOnly.height() - 1; ++y)
        for (int x = 1; x < lettersOnly.width() - 1; ++x)
            if (QColor(lettersOnly.pixel(x, y)) != base) {
                ++ink;
                EXPECT_TRUE(band.contains(x, y)) << x << "," << y << " is ink off the letters' band";
            }
    EXPECT_GT(ink, 50) << "the letters are drawn";

    const auto [drawn, sameBand] = render(full, zigzag);
    ASSERT_EQ(band, sameBand);
    for (int y = band.top(); y <= band.bottom(); ++y)
        for (int x = band.left(); x <= band.right(); ++x) {
            const QRgb pixel = drawn.pixel(x, y);
            const bool grey = std::abs(qRed(pixel) - qGreen(pixel)) < 30 && std::abs(qGreen(pixel) - qBlue(pixel)) < 30;
            EXPECT_TRUE(grey) << x << "," << y << " is a bar's or the line's colour on the letters";
        }
}

// The pointer rests on a bar: its tooltip comes and stays, past the time the scene would have taken
// it away.
TEST(ChartTooltips, StayWhileThePointerRests) {
    MeasureChart chart;
    chart.setDecimals(3);
    chart.setBars({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}, {0.04, 0.06, 0.05}, -1, {},
                  {QStringLiteral("első"), QStringLiteral("második"), QStringLiteral("harmadik")});
    MiniBars bars;
    bars.setValues({1, 2, 3}, -1);
    bars.setToolTips({QStringLiteral("egy"), QStringLiteral("kettő"), QStringLiteral("három")});
    const auto rest = [](QWidget* window, QWidget* surface, QPoint at, const QString& expected) {
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        QTest::mouseMove(surface, at);
        ASSERT_TRUE(QTest::qWaitFor([] { return QToolTip::isVisible(); }, 3000));
        EXPECT_EQ(QToolTip::text(), expected);
        QTest::qWait(1600);
        EXPECT_TRUE(QToolTip::isVisible());
        EXPECT_EQ(QToolTip::text(), expected);
        QToolTip::hideText();
        window->hide();
    };
    chart.resize(500, 360);
    chart.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&chart));
    QTest::qWait(50);
    const QPointF middle = chart.chart()->mapToScene(chart.barBox(1).center());
    rest(&chart, chart.viewport(), chart.mapFromScene(middle), QStringLiteral("második"));
    bars.resize(200, 80);
    rest(&bars, &bars, QPoint(static_cast<int>(bars.plotRect().center().x()), 30), QStringLiteral("kettő"));
}
