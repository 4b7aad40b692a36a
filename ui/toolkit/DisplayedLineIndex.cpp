#include "ui/toolkit/DisplayedLineIndex.h"

#include "ui/toolkit/Cp1250Text.h"
#include "ui/toolkit/HardLineBreaks.h"
#include "ui/toolkit/WordWrap.h"

#include <QtConcurrent>
#include <algorithm>
#include <optional>

namespace {

using Piece = DisplayedLineIndex::Piece;

struct HardLine {
    qsizetype start;
    qsizetype length;
};

std::vector<HardLine> hardLinesOf(QStringView text) {
    std::vector<HardLine> lines;
    qsizetype start = 0;
    for (;;) {
        const qsizetype end = nextHardBreak(text, start);
        lines.push_back({start, (end < 0 ? text.size() : end) - start});
        if (end < 0)
            return lines;
        start = end + 1;
    }
}

// The pieces of hard lines [first, last), as the area wraps them, and their bytes in `bytes`. Says in
// `convertible` whether they could all be converted unit by unit.
std::vector<Piece> layOut(const QString& text, const std::vector<HardLine>& hardLines, std::size_t first,
                          std::size_t last, const WrapSettings& settings, std::optional<WordWrap> wordWrap,
                          const std::atomic<bool>& cancelled, std::string& bytes, std::atomic<bool>& convertible) {
    if (first < last) {
        const qsizetype start = hardLines[first].start;
        const qsizetype end = hardLines[last - 1].start + hardLines[last - 1].length;
        if (!unitsToCp1250(QStringView(text).mid(start, end - start), bytes.data() + start))
            convertible = false;
    }
    std::vector<Piece> pieces;
    std::optional<ToolkitWrap> toolkit;
    std::vector<qsizetype> starts;
    for (std::size_t i = first; i < last; ++i) {
        if (cancelled.load(std::memory_order_relaxed))
            return {};
        const HardLine& hard = hardLines[i];
        const QStringView line = QStringView(text).mid(hard.start, hard.length);
        starts.clear();
        if (!wordWrap || !wordWrap->lineStarts(line, starts)) {
            if (!toolkit)
                toolkit.emplace(settings);
            toolkit->lineStarts(line.toString(), starts);
        }
        // Each piece runs to the start of the next, so the pieces cover the hard line exactly.
        for (std::size_t l = 0; l < starts.size(); ++l) {
            const qsizetype end = l + 1 < starts.size() ? starts[l + 1] : hard.length;
            pieces.push_back({hard.start + starts[l], end - starts[l]});
        }
    }
    return pieces;
}

} // namespace

std::shared_ptr<const DisplayedLineIndex> indexDisplayedLines(QString rawText, const WrapSettings& settings,
                                                              const std::atomic<bool>& cancelled, int parts) {
    auto index = std::make_shared<DisplayedLineIndex>();
    index->text = std::move(rawText);
    const std::vector<HardLine> hardLines = hardLinesOf(index->text);
    const std::size_t partCount = std::clamp<std::size_t>(static_cast<std::size_t>(parts), 1, hardLines.size());

    // Each run but the first is laid out on the pool, the first on this thread. A run that fails
    // (out of memory) says so instead of throwing, so that every run has ended before this frame does.
    std::atomic<bool> failed = false;
    std::atomic<bool> convertible = true;
    const std::optional<WordWrap> wordWrap = WordWrap::forSettings(settings);
    index->bytes.assign(static_cast<std::size_t>(index->text.size()), '\n');
    const auto run = [&](std::size_t part) noexcept {
        try {
            return layOut(index->text, hardLines, hardLines.size() * part / partCount,
                          hardLines.size() * (part + 1) / partCount, settings, wordWrap, cancelled, index->bytes,
                          convertible);
        } catch (...) {
            failed = true;
            return std::vector<Piece>();
        }
    };
    std::vector<QFuture<std::vector<Piece>>> others;
    others.reserve(partCount);
    for (std::size_t part = 1; part < partCount; ++part)
        others.push_back(QtConcurrent::run(run, part));
    index->pieces = run(0);
    for (QFuture<std::vector<Piece>>& other : others)
        other.waitForFinished();
    if (failed)
        throw std::bad_alloc();
    for (QFuture<std::vector<Piece>>& other : others) {
        const std::vector<Piece>& pieces = other.result();
        index->pieces.insert(index->pieces.end(), pieces.begin(), pieces.end());
    }
    if (cancelled.load())
        return nullptr;
    if (!index->pieces.empty() && index->pieces.back().length == 0)
        index->pieces.pop_back(); // one empty last displayed line is not counted
    if (!convertible)
        index->bytes = std::string();
    return index;
}

std::string DisplayedLineIndex::line(const Piece& piece) const {
    if (bytes.empty())
        return qStringToCp1250(QStringView(text).mid(piece.start, piece.length));
    return bytes.substr(static_cast<std::size_t>(piece.start), static_cast<std::size_t>(piece.length));
}
