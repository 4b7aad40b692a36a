#pragma once
// The key-recovery window "Kulcsfejtés": shows a student why a Vigenère key falls out of a
// ciphertext. Page "Kulcshossz": the columns' index of coincidence for every candidate key length
// against the language and random letters, Kasiski's repeats and the divisors of their distances,
// and the length to work with; page "Oszlopok": for that length, each column's letters against the
// language and the fit of every key letter, to be stepped and flipped by hand; page "Eredmény": the
// key (the student may type one of their own), the ranked candidates and the first lines decoded.
//
// It knows no other window. The main window hands it the text to analyse (showAnalysis), tells it
// when that text or the ring changed (markStale), and takes the key from it (keyTaken). While the
// window is open, a stale analysis is run again when the window is next activated, and on
// "Frissítés", by asking the main window for the text (analysisRequested). The analysis runs on a
// worker thread; a new request supersedes one still running.

#include "analysis/KeyRecovery.h"
#include "core/LineList.h"
#include "core/Vigenere.h"
#include "ui/RecoveryRun.h"

#include <QFutureWatcher>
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
    // Below this many letters per key position the window warns that the key is uncertain.
    static constexpr uint64_t SureLettersPerColumn = 20;

    explicit TKulcsfejtesForm(QWidget* parent = nullptr);
    ~TKulcsfejtesForm() override;

    // Shows the window in front, activated and within the screen, and starts analysing `lines`
    // under `settings`.
    void showAnalysis(const LineList& lines, const CipherSettings& settings);
    // Starts analysing `lines` again; the window stays where it is.
    void analyse(const LineList& lines, const CipherSettings& settings);
    // The text or the settings the analysis came from changed.
    void markStale();
    // An analysis is running; its results are not shown yet.
    bool isAnalysing() const { return m_analysing; }

signals:
    // The window wants the current text analysed: "Frissítés", or activated while stale.
    void analysisRequested();
    // "Kulcs átvétele és visszafejtés": the key to put into the main window's key field and decode with.
    void keyTaken(const std::string& key);

public slots:
    void btFrissitesClick();
    void btKulcsAtveteleClick();
    void btBezarClick();
    void seKulcshosszChange();
    void sgJeloltekClick();
    void edKulcsEdited();

protected:
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showRun();
    void showLengths();
    void showLength(int length);
    void showChosen();
    void showWarnings();
    void showKey(const std::string& key);
    void showKeyOutcome();
    void showCandidates();
    void showTooFewLetters(uint64_t letters);
    void setHeadline(const QString& text);
    void fitToScreen();

    std::unique_ptr<Ui::TKulcsfejtesForm> ui;
    std::unique_ptr<KeyColumnRows> m_rows;
    QFutureWatcher<RecoveryRun> m_watcher;
    RecoveryRun m_run;
    std::string m_key;
    bool m_stale = false;
    bool m_analysing = false;
};

extern TKulcsfejtesForm* KulcsfejtesForm;
