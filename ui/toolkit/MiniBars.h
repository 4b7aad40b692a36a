#pragma once
// A small bar chart drawn by hand, for many at once in a list (the key-recovery window has two in
// each of up to a hundred rows, where Qt Charts would take too long to build and refill): a bar per
// value, one bar that can be set apart in a colour of its own on a band of that colour, and an
// optional second series drawn over the bars as a line, each series scaled to the chart's height.
// A letter under each bar when labels are given, in the control's font and never narrower than the
// widest letter, on a band of their own that nothing of the plot reaches, so accents stay legible; a
// tooltip per bar when tips are given, kept while the pointer rests on the bar. It never takes the
// keyboard focus.

#include <QRectF>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <vector>

class QPainter;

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
    // One tooltip per bar.
    void setToolTips(const QStringList& tips);

    const std::vector<double>& values() const { return m_values; }
    int highlighted() const { return m_highlighted; }
    // The bar under x, or -1.
    int barAt(int x) const;
    QString toolTipOf(int bar) const { return bar >= 0 && bar < m_tips.size() ? m_tips[bar] : QString(); }

    // Paints the chart into `area` of `painter` (a printer's, say) as the control paints itself.
    void draw(QPainter& painter, const QRectF& area) const;

    // The letters' band under the plot, apart from it.
    QRect labelBand() const { return labelBand(rect()).toRect(); }
    QRectF plotRect() const { return plotRect(rect()); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    struct Ink {
        int above;
        int below;
    };
    Ink labelInk() const;
    int labelRoom() const;
    qreal letterWidth() const;
    QRectF labelBand(const QRectF& area) const;
    QRectF plotRect(const QRectF& area) const;

    std::vector<double> m_values;
    std::vector<double> m_overlay;
    int m_highlighted = -1;
    QString m_labels;
    QStringList m_tips;
};
