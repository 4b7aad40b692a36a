#pragma once
// The ring of one step drawn for the step-by-step window: the ring's letters in ring order on an
// outer circle (the text's letter), and inside them, turned by the current key character, the letter
// each one becomes, so that a letter and its result stand side by side. The current pair is marked.
// The inner letters are the ring step's own results (ringStep): the drawing cannot tell another
// cipher than the transform runs. It takes the focus from the keyboard, so that its context menu
// (the Menu key) can be reached without a mouse. Its letters are never smaller than the text of the
// window: the ring grows with the room it has, and asks for room enough for that at the least.

#include "core/Vigenere.h"

#include <QRectF>
#include <QWidget>

class QPainter;

class StepRing final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(StepRing)
public:
    explicit StepRing(QWidget* parent = nullptr);

    // The ring under `settings` turned by key character `key` in direction `Irany`; `text` is the
    // current character (outside the ring: no pair is marked).
    void setStep(const CipherSettings& settings, char text, char key, int Irany);

    // Paints the ring into `area` of `painter` (a printer's, say) as the control paints itself.
    void draw(QPainter& painter, const QRectF& area) const;

    // The pixel size of the ring's letters at the widget's present size.
    int letterPixelSize() const;

    QSize sizeHint() const override { return minimumSizeHint(); }
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int textPixelSize() const;
    // The letters fill the room `area` gives the ring, never smaller than the window's text.
    int letterPixelSizeIn(const QRectF& area) const;

    CipherSettings m_settings;
    char m_text = 0;
    char m_key = 0;
    int m_irany = 1;
};
