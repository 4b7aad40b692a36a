#pragma once
// The step-by-step window "Lépésenként": shows a student, one character at a time, what the cipher
// does with the main window's input and key on the ring in force. A strip of the text around the
// current character with the key character each one takes and its result; page "Gyűrű": the ring
// turned by the current key character, with the step written out in numbers; page "Tábla": the
// whole Vigenère table of the ring with the current key letter's row and text letter's column.
// Every result is the ring step's own (CipherStep.h); only the strip around the place is laid out,
// so any length of text steps at once.
//
// It knows no other window. The main window hands it the text, the key and the settings (showSteps,
// setSteps) and tells it when any of them changed (markStale); a stale window asks for them again
// (refreshRequested) when it is next activated, and on "Frissítés".

#include "core/CipherStep.h"
#include "core/Vigenere.h"

#include <QWidget>
#include <memory>
#include <optional>
#include <string>

class QTimer;
class RingTableModel;

namespace Ui {
class TLepesenkentForm;
}

class TLepesenkentForm final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TLepesenkentForm)
public:
    // Cells of the strip on each side of the current character, at most.
    static constexpr int StripSide = 16;

    explicit TLepesenkentForm(QWidget* parent = nullptr);
    ~TLepesenkentForm() override;

    // Takes the text, the key and the settings, then shows the window in front, activated.
    void showSteps(std::string text, std::string key, const CipherSettings& settings);
    // Takes them again; the place is kept where the new text still has it.
    void setSteps(std::string text, std::string key, const CipherSettings& settings);
    // The text, the key or the settings changed in the main window.
    void markStale();

signals:
    // "Frissítés", or activated while stale.
    void refreshRequested();

public slots:
    void btEloreClick();
    void btVisszaClick();
    void btLejatszasClick();
    void btFrissitesClick();
    void btBezarClick();
    void sePozicioChange();
    void cbDekodolasChange();

protected:
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void goTo(std::size_t index);
    void showStep();
    void showStrip(int Irany);
    int stripSide() const;
    void showSentence(const CipherStep& step);
    void showTable(const CipherStep& step);
    void stopPlaying();
    void fitStrip();
    void scrollTable();
    void playStep();
    int irany() const;

    std::unique_ptr<Ui::TLepesenkentForm> ui;
    RingTableModel* m_table = nullptr;
    QTimer* m_player = nullptr;
    std::optional<StepText> m_text;
    std::string m_key;
    CipherSettings m_settings;
    std::size_t m_index = 0;
    int m_stripSide = StripSide;
    bool m_stale = false;
};

extern TLepesenkentForm* LepesenkentForm;
