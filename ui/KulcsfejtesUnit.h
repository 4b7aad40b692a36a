#pragma once
// The key-recovery window "Kulcsfejtés": shows a student why a Vigenère key falls out of a
// ciphertext. Page "Kulcshossz": the columns' index of coincidence for every candidate key length
// against the language and random letters, Kasiski's repeats and the divisors of their distances,
// and the length to work with; page "Oszlopok": for that length, each column's letters against the
// language and the fit of every key letter, to be stepped and flipped by hand; page "Eredmény": the
// key (the student may type one of their own), the ranked candidates and the first lines decoded.
//
// It knows no other window. The main window opens it (showAnalysis), hands it the text to analyse
// when it asks for it (analysisRequested, answered by analyse), tells it when that text or the ring
// changed (markStale), and takes the key from it (keyTaken). The window asks for the text once it
// has drawn itself, so that it shows at once whatever the text's size; again on "Frissítés", and
// when it is activated while stale. The analysis runs on a worker thread, which also makes the text
// handed over Windows-1250 bytes; a new request supersedes one still running.

#include "analysis/KeyRecovery.h"
#include "core/Vigenere.h"
#include "ui/RecoveryRun.h"

#include <QFutureWatcher>
#include <QWidget>
#include <functional>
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
    explicit TKulcsfejtesForm(QWidget* parent = nullptr);
    ~TKulcsfejtesForm() override;

    // Makes the text to analyse; called on the worker thread, so it owns what it reads.
    using TextSource = std::function<std::string()>;

    // Shows the window in front, activated and within the screen, busy with an analysis under
    // `settings`; once it is drawn it asks for the text (analysisRequested).
    void showAnalysis(const CipherSettings& settings);
    // Starts analysing the text `source` makes; the window stays where it is.
    void analyse(TextSource source, const CipherSettings& settings);
    // The text or the settings the analysis came from changed.
    void markStale();
    // An analysis is on its way (the text asked for, or being analysed); its results are not shown yet.
    bool isAnalysing() const { return m_analysing; }

signals:
    // The window wants the current text analysed: drawn after showAnalysis, "Frissítés", or activated
    // while stale.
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
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showRun();
    void showLengths();
    void showLength(int length);
    void showChosen();
    void showWarnings();
    void showLesson();
    void showKey(const std::string& key);
    void showKeyOutcome();
    void showReasons();
    void showCandidates();
    void showTooFewLetters(uint64_t letters);
    void setHeadline(const QString& text);
    void showBusy(const CipherSettings& settings);
    void fitToScreen();

    std::unique_ptr<Ui::TKulcsfejtesForm> ui;
    std::unique_ptr<KeyColumnRows> m_rows;
    QFutureWatcher<RecoveryRun> m_watcher;
    RecoveryRun m_run;
    std::string m_key;
    bool m_stale = false;
    bool m_analysing = false;
    bool m_requestWhenDrawn = false;
};

extern TKulcsfejtesForm* KulcsfejtesForm;
