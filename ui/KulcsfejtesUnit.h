#pragma once
// The key-recovery window "Kulcsfejtés": shows a student why a Vigenère key falls out of a
// ciphertext. Page "Kulcshossz": the columns' index of coincidence for every candidate key length
// against the language and random letters, Kasiski's repeats and the factors of their distances, and
// the length to work with; page "Oszlopok": for that length, each key position's letters against the
// language and the chi-squared of every shift, to be stepped and flipped by hand; page "Eredmény":
// the key, the ranked candidates and the first lines decoded with the key.
//
// It knows no other window. The main window hands it the text to analyse (showAnalysis), tells it
// when that text or the ring changed (markStale), and takes the key from it (keyTaken). While the
// window is open, a stale analysis is run again when the window is next activated, and on
// "Frissítés", by asking the main window for the text (analysisRequested).

#include "analysis/KeyRecovery.h"
#include "core/LineList.h"
#include "core/Vigenere.h"

#include <QWidget>
#include <memory>
#include <string>
#include <vector>

class KeyColumnRows;

namespace Ui {
class TKulcsfejtesForm;
}

class TKulcsfejtesForm final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TKulcsfejtesForm)
public:
    // Texts longer than this are analysed by their beginning: the key is the same all along, and a
    // megabyte of text already settles every measure the window shows.
    static constexpr std::size_t AnalysedBytes = std::size_t{1} << 20;
    // What the result page decodes: the first lines, up to a few screens of text.
    static constexpr std::size_t PreviewLines = 12;
    static constexpr std::size_t PreviewBytes = 4000;

    explicit TKulcsfejtesForm(QWidget* parent = nullptr);
    ~TKulcsfejtesForm() override;

    // Shows the window in front, activated, and analyses `lines` under `settings` now.
    void showAnalysis(const LineList& lines, const CipherSettings& settings);
    // Analyses `lines` again; the window stays where it is.
    void analyse(const LineList& lines, const CipherSettings& settings);
    // The text or the settings the analysis came from changed.
    void markStale();

    // The key the pages show now (Windows-1250 ring letters), empty when there is none.
    const std::string& key() const { return m_key; }

signals:
    // The window wants the current text analysed: "Frissítés", or activated while stale.
    void analysisRequested();
    // "Kulcs átvétele": the key to put into the main window's key field.
    void keyTaken(const std::string& key);

public slots:
    void btFrissitesClick();
    void btKulcsAtveteleClick();
    void btBezarClick();
    void seKulcshosszChange();
    void sgJeloltekClick();

protected:
    void changeEvent(QEvent* event) override;

private:
    void showLengths();
    void showLength(int length);
    void showKey(const std::string& key);
    void showCandidates();
    void showTooFewLetters(const TooFewLettersError& error);

    std::unique_ptr<Ui::TKulcsfejtesForm> ui;
    std::unique_ptr<KeyColumnRows> m_rows;
    std::unique_ptr<CipherStatistics> m_stats;
    Recovery m_recovery;
    std::vector<std::string> m_previewLines; // the first lines of the text, as they stand
    std::string m_key;
    bool m_stale = false;
};

extern TKulcsfejtesForm* KulcsfejtesForm;
