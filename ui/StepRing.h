#pragma once
// The ring of one step drawn for the step-by-step window: the ring's letters in ring order on an
// outer circle (the text's letter), and inside them, turned by the current key character, the letter
// each one becomes, so that a letter and its result stand side by side. The current pair is marked.
// The inner letters are the ring step's own results (ringStep): the drawing cannot tell another
// cipher than the transform runs. It takes the focus from the keyboard, so that its context menu
// (the Menu key) can be reached without a mouse.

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

    QSize sizeHint() const override { return {360, 360}; }
    QSize minimumSizeHint() const override { return {220, 220}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    CipherSettings m_settings;
    char m_text = 0;
    char m_key = 0;
    int m_irany = 1;
};
