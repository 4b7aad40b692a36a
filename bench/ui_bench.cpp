// The windows' large-text paths on 5 MB and 10 MB Windows-1250 texts: loading into the input,
// the input's layout, encoding, decoding, output to input, "Betű&gyakoriság", "&Egyebek...", a
// header-click sort, "Kulcs&fejtés..." opening the key-recovery window over the input (its first
// paint and its results), the longest frame while "Frissítés" analyses a 2 MB text again on the
// worker thread, "&Lépésenként..." opening the step-by-step window over the input and that window
// jumping to the last character. Encoding, decoding and output to input are also timed once the texts
// have settled, when the areas have worked out their displayed lines in the background.
// Each is reported beside the toolkit's own cost for the same text, measured in the same run: a text
// area of the output's size and font given the text by setPlainText and laid out block by block.
// The ratio "per_layout" (processor time over processor time) shows a slowdown of ours apart from
// the machine's speed; the time column is the wall clock a user waits.
// Run offscreen: QT_QPA_PLATFORM=offscreen ui_bench (set by default).

#include <benchmark/benchmark.h>

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QThread>

#include <algorithm>
#include <ctime>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <string>

#include "tests/common/WindowControls.h"
#include "ui/KiertekelesUnit.h"
#include "ui/KulcsfejtesUnit.h"
#include "ui/LepesenkentUnit.h"
#include "ui/ProgramStart.h"
#include "ui/Unit1.h"
#include "ui/toolkit/Cp1250Text.h"
#include "ui/toolkit/FileDialogs.h"
#include "ui/toolkit/Memo.h"
#include "ui/toolkit/StringGrid.h"

namespace {

// Windows-1250 prose: paragraphs of 10 to 160 characters, about 85 on average, CR LF between them.
std::string makeText(std::size_t bytes) {
    static const char* const words[] = {"a",     "az",        "\xE9s",   "hogy",      "nem",   "titkos",
                                        "kulcs", "sz\xF6veg", "bet\xFB", "k\xF3\x64", "\xE1t", "Vigenere",
                                        "ABC",   "r\xE9gi",   "\xFAj",   "ha"};
    std::mt19937 random(1250);
    std::uniform_int_distribution<int> paragraphLength(10, 160);
    std::uniform_int_distribution<int> word(0, std::size(words) - 1);
    std::string text;
    text.reserve(bytes + 200);
    while (text.size() < bytes) {
        const std::size_t end = text.size() + static_cast<std::size_t>(paragraphLength(random));
        while (text.size() < end) {
            text += words[word(random)];
            text += ' ';
        }
        text += "\r\n";
    }
    return text;
}

struct Sample {
    std::string bytes;
    QString fileName;
    double layoutSeconds = 0; // the toolkit's own cost for this text, in processor time
};

// Processor time of this process: on a machine busy with other work it varies far less than the
// wall clock, so the ratios are taken over it.
double cpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

QTemporaryDir& folder() {
    static QTemporaryDir dir;
    return dir;
}

// setPlainText and the layout of every block, in a text area of the output's size and font.
double layoutSeconds(const QString& text) {
    QPlainTextEdit area;
    area.setFont(foform::mmOutput()->font());
    area.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    area.resize(foform::mmOutput()->size());
    area.show();
    const double start = cpuSeconds();
    area.setPlainText(text);
    auto* layout = qobject_cast<QPlainTextDocumentLayout*>(area.document()->documentLayout());
    for (QTextBlock block = area.document()->begin(); block.isValid(); block = block.next()) {
        layout->ensureBlockLayout(block);
    }
    QCoreApplication::processEvents();
    return cpuSeconds() - start;
}

// One text per size, written to a file for the load; its layout cost is the median of three.
const Sample& sample(int megabytes) {
    static std::map<int, Sample> samples;
    Sample& s = samples[megabytes];
    if (s.bytes.empty()) {
        s.bytes = makeText(static_cast<std::size_t>(megabytes) << 20);
        s.fileName = folder().filePath(QStringLiteral("text%1.txt").arg(megabytes));
        std::ofstream(fileSystemName(s.fileName), std::ios::binary) << s.bytes;
        const QString text = cp1250ToQString(s.bytes);
        double times[3];
        for (double& t : times) {
            t = layoutSeconds(text);
        }
        std::sort(std::begin(times), std::end(times));
        s.layoutSeconds = times[1];
    }
    return s;
}

// The windows as the user leaves them before the step: both texts emptied, the evaluation window
// hidden, the key set; then `prepare` and the events it leaves are done.
void reset() {
    FoForm->miTorlesekClick();
    KiertekelesForm->hide();
    KulcsfejtesForm->hide();
    LepesenkentForm->hide();
    foform::edKulcs()->setText(QStringLiteral("Titkos kulcs"));
    QCoreApplication::processEvents();
}

void loadInput(const Sample& s) {
    FileDialogSeam::setAnswerer([&s](FileDialogSeam::Kind, const QString&) { return std::optional(s.fileName); });
    FoForm->btFajlbolClick();
    FileDialogSeam::clearAnswerer();
}

// Times `step` (with the events it leaves behind) after `prepare`, per iteration.
void measure(benchmark::State& state, const std::function<void(const Sample&)>& prepare,
             const std::function<void()>& step) {
    const Sample& s = sample(static_cast<int>(state.range(0)));
    double cpuTotal = 0;
    for (auto _ : state) {
        reset();
        prepare(s);
        QCoreApplication::processEvents();
        QElapsedTimer timer;
        timer.start();
        const double cpuStart = cpuSeconds();
        step();
        QCoreApplication::processEvents();
        cpuTotal += cpuSeconds() - cpuStart;
        state.SetIterationTime(static_cast<double>(timer.nsecsElapsed()) / 1e9);
    }
    const double cpuMean = cpuTotal / static_cast<double>(state.iterations());
    state.counters["cpu_ms"] = cpuMean * 1e3;
    state.counters["layout_cpu_ms"] = s.layoutSeconds * 1e3;
    state.counters["per_layout"] = cpuMean / s.layoutSeconds;
    state.counters["lines"] = foform::mmInput()->lines().count();
}

void nothing(const Sample&) {}
void loaded(const Sample& s) {
    loadInput(s);
}
void encoded(const Sample& s) {
    loadInput(s);
    FoForm->miKodolasClick();
}

void Load(benchmark::State& state) {
    const Sample& s = sample(static_cast<int>(state.range(0)));
    measure(state, nothing, [&s] { loadInput(s); });
}
// The input's displayed lines counted just after a load: the layout of every block, which the
// transform and output to input need in order to know where the lines wrap.
void InputLayout(benchmark::State& state) {
    measure(state, loaded, [] { benchmark::DoNotOptimize(foform::mmInput()->lines().count()); });
}
void Encode(benchmark::State& state) {
    measure(state, loaded, [] { FoForm->miKodolasClick(); });
}
void Decode(benchmark::State& state) {
    measure(state, encoded, [] { FoForm->miDekodolasClick(); });
}
void OutputToInput(benchmark::State& state) {
    measure(state, encoded, [] { FoForm->miOutputInputbaClick(); });
}

// The same commands once the texts have settled, as when the student types the key after a load:
// the areas have worked out their displayed lines in the background by then.
void settledLines(TMemo* area) {
    benchmark::DoNotOptimize(area->lines().count());
}
void EncodeSettled(benchmark::State& state) {
    measure(
        state,
        [](const Sample& s) {
            loaded(s);
            settledLines(foform::mmInput());
        },
        [] { FoForm->miKodolasClick(); });
}
void DecodeSettled(benchmark::State& state) {
    measure(
        state,
        [](const Sample& s) {
            encoded(s);
            settledLines(foform::mmOutput());
        },
        [] { FoForm->miDekodolasClick(); });
}
void OutputToInputSettled(benchmark::State& state) {
    measure(
        state,
        [](const Sample& s) {
            encoded(s);
            settledLines(foform::mmOutput());
        },
        [] { FoForm->miOutputInputbaClick(); });
}
void Betugyakorisag(benchmark::State& state) {
    measure(state, encoded, [] { FoForm->miBetugyakorisagClick(); });
}
void Egyebek(benchmark::State& state) {
    measure(state, encoded, [] { FoForm->miEgyebekClick(); });
}
// A click on the title of the input table's "Nagy+KisDb" column, after "&Egyebek...".
void HeaderClickSort(benchmark::State& state) {
    measure(
        state,
        [](const Sample& s) {
            encoded(s);
            FoForm->miEgyebekClick();
        },
        [] {
            // The letter column is the row header: column 3 is the header's section 2.
            QHeaderView* header = kiertekeles::sgInputGyakorisag()->horizontalHeader();
            const int x = header->sectionViewportPosition(2) + header->sectionSize(2) / 2;
            QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(x, header->height() / 2));
        });
    if (kiertekeles::sgInputGyakorisag()->columns().items(2).titleStyle() != TitleStyle::BoldItalic) {
        state.SkipWithError("the click did not reach the column title: nothing was sorted");
    }
}

// Runs the event loop until the key-recovery window shows its results; returns the longest time one
// pass of the loop took, in seconds: the longest the program kept the user waiting.
double untilAnalysed() {
    double longest = 0;
    while (KulcsfejtesForm->isAnalysing()) {
        QElapsedTimer pass;
        pass.start();
        QCoreApplication::processEvents();
        longest = std::max(longest, static_cast<double>(pass.nsecsElapsed()) / 1e9);
        QThread::msleep(2);
    }
    return longest;
}

// The wall-clock time from start() to the watched window's next paint, averaged over the starts.
class PaintClock final : public QObject {
public:
    explicit PaintClock(QWidget* window) : m_window(window) { m_window->installEventFilter(this); }
    ~PaintClock() override { m_window->removeEventFilter(this); }
    Q_DISABLE_COPY_MOVE(PaintClock)

    void start() {
        m_clock.start();
        m_armed = true;
    }
    double meanMs() const { return m_paints == 0 ? 0 : m_total / m_paints * 1e3; }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == m_window && event->type() == QEvent::Paint && m_armed) {
            m_armed = false;
            m_total += static_cast<double>(m_clock.nsecsElapsed()) / 1e9;
            ++m_paints;
        }
        return false;
    }

private:
    QWidget* m_window;
    QElapsedTimer m_clock;
    bool m_armed = false;
    double m_total = 0;
    int m_paints = 0;
};

// The key-recovery window opened over the whole input: shown, analysed on the worker and filled.
// The time column is the wait for the results; first_paint_ms the wait until the window is drawn.
void KeyRecovery(benchmark::State& state) {
    PaintClock firstPaint(KulcsfejtesForm);
    measure(state, encoded, [&firstPaint] {
        firstPaint.start();
        foform::miKulcsfejtes()->trigger();
        untilAnalysed();
    });
    state.counters["first_paint_ms"] = firstPaint.meanMs();
    if (!KulcsfejtesForm->isVisible() || kulcsfejtes::edKulcs()->text().isEmpty()) {
        state.SkipWithError("the key-recovery window showed no key");
    }
}

// "Frissítés" over the whole input with the window open: the iteration time is the longest frame,
// the command itself or one pass of the event loop, while the analysis runs and its results are shown.
void KeyRecoveryRefreshLongestFrame(benchmark::State& state) {
    const Sample& s = sample(static_cast<int>(state.range(0)));
    double whole = 0;
    for (auto _ : state) {
        reset();
        encoded(s);
        foform::miKulcsfejtes()->trigger();
        untilAnalysed();
        QElapsedTimer clock;
        clock.start();
        QElapsedTimer command;
        command.start();
        kulcsfejtes::btFrissites()->click();
        const double commandSeconds = static_cast<double>(command.nsecsElapsed()) / 1e9;
        const double longest = std::max(commandSeconds, untilAnalysed());
        whole += static_cast<double>(clock.nsecsElapsed()) / 1e9;
        state.SetIterationTime(longest);
    }
    state.counters["refresh_ms"] = whole / static_cast<double>(state.iterations()) * 1e3;
    if (kulcsfejtes::edKulcs()->text().isEmpty()) {
        state.SkipWithError("the key-recovery window showed no key");
    }
}
BENCHMARK(KeyRecoveryRefreshLongestFrame)
    ->ArgName("MB")
    ->Arg(2)
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The step-by-step window opened over the whole input: shown at its first character.
void StepsOpen(benchmark::State& state) {
    measure(state, loaded, [] { foform::miLepesenkent()->trigger(); });
    if (!LepesenkentForm->isVisible() || lepesenkent::sePozicio()->value() != 1) {
        state.SkipWithError("the step-by-step window did not open at the first character");
    }
}

// End in the open step-by-step window: the strip, the ring and the table at the last character.
void StepsJumpToEnd(benchmark::State& state) {
    measure(
        state,
        [](const Sample& s) {
            loadInput(s);
            foform::miLepesenkent()->trigger();
            lepesenkent::sgSav()->setFocus();
        },
        [] { QTest::keyClick(lepesenkent::sgSav(), Qt::Key_End); });
    if (lepesenkent::sePozicio()->value() != lepesenkent::sePozicio()->maximum()) {
        state.SkipWithError("End did not reach the last character");
    }
}

#define WINDOW_PATH(name)                                                                                              \
    BENCHMARK(name)->ArgName("MB")->Arg(5)->Arg(10)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond)
WINDOW_PATH(Load);
WINDOW_PATH(InputLayout);
WINDOW_PATH(Encode);
WINDOW_PATH(Decode);
WINDOW_PATH(OutputToInput);
WINDOW_PATH(EncodeSettled);
WINDOW_PATH(DecodeSettled);
WINDOW_PATH(OutputToInputSettled);
WINDOW_PATH(Betugyakorisag);
WINDOW_PATH(Egyebek);
WINDOW_PATH(HeaderClickSort);
WINDOW_PATH(KeyRecovery);
WINDOW_PATH(StepsOpen);
WINDOW_PATH(StepsJumpToEnd);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    const auto application = StartApplication(argc, argv);
    CreateWindows();
    FoForm->show();
    QCoreApplication::processEvents();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    DestroyWindows();
    return 0;
}
