#pragma once
// A bar chart of measures on Qt Charts, for the key-recovery window: one bar per label, one bar
// that can be set apart in a colour of its own (the one the analysis suggests), and horizontal
// reference lines with their names in the legend. Values are whole counts or fractions, as the
// label format says. Like the evaluation window's charts it never takes the keyboard focus, draws
// its texts in the control's font, and its accessible name is its caption.

#include <QChartView>
#include <QColor>
#include <QString>
#include <QStringList>
#include <vector>

class QBarCategoryAxis;
class QLineSeries;
class QStackedBarSeries;
class QValueAxis;

class MeasureChart final : public QChartView {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MeasureChart)
public:
    struct ReferenceLine {
        QString name;
        double value;
        QColor colour;
    };

    explicit MeasureChart(QWidget* parent = nullptr);
    ~MeasureChart() override;

    void setCaption(const QString& caption);
    QString caption() const;
    // "%d" for counts (whole-number ticks), or a printf format for fractions such as "%.3f".
    void setLabelFormat(const QString& format);

    // Replaces the bars and lines; `highlighted` is the index of the bar set apart, or -1.
    void setBars(const QStringList& labels, const std::vector<double>& values, int highlighted,
                 const std::vector<ReferenceLine>& lines = {});
    void clearBars();

    const std::vector<double>& values() const { return m_values; }
    int highlighted() const { return m_highlighted; }
    QBarCategoryAxis* labelAxis() const { return m_labelAxis; }
    QValueAxis* valueAxis() const { return m_valueAxis; }

    static const QColor& barColour();
    static const QColor& highlightColour();

protected:
    void changeEvent(QEvent* event) override;

private:
    QStackedBarSeries* m_bars;
    QBarCategoryAxis* m_labelAxis;
    QValueAxis* m_valueAxis;
    std::vector<QLineSeries*> m_lines;
    std::vector<double> m_values;
    int m_highlighted = -1;
    QString m_format = QStringLiteral("%d");
};
