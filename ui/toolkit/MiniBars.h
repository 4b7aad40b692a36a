#pragma once
// A small bar chart drawn by hand, for many at once in a list (the key-recovery window has two in
// each of up to a hundred rows, where Qt Charts would take too long to build and refill): a bar per
// value, one bar that can be set apart in a colour of its own on a band of that colour (it stays in
// sight where the bar is low), and an optional second series drawn
// over the bars as a line, each series scaled to the chart's height. Letters under the bars when
// labels are given. It never takes the keyboard focus.

#include <QColor>
#include <QString>
#include <QWidget>
#include <vector>

class MiniBars final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MiniBars)
public:
    explicit MiniBars(QWidget* parent = nullptr);
    ~MiniBars() override;

    // `highlighted`: the index of the bar set apart, or -1. `overlay`: empty, or one value per bar.
    void setValues(const std::vector<double>& values, int highlighted, const std::vector<double>& overlay = {});
    // One label per bar (a letter each), drawn under the bars.
    void setLabels(const QString& labels);
    void setColours(const QColor& bars, const QColor& highlighted, const QColor& overlay);

    const std::vector<double>& values() const { return m_values; }
    const std::vector<double>& overlay() const { return m_overlay; }
    int highlighted() const { return m_highlighted; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::vector<double> m_values;
    std::vector<double> m_overlay;
    int m_highlighted = -1;
    QString m_labels;
    QColor m_barColour{0, 0, 255};
    QColor m_highlightColour{255, 0, 0};
    QColor m_overlayColour{0, 128, 0};
};
