#include "ui/toolkit/DisplayedLineIndex.h"

#include "ui/toolkit/Cp1250Text.h"
#include "ui/toolkit/HardLineBreaks.h"
#include "ui/toolkit/MemoryPages.h"

#include <algorithm>
#include <numeric>

namespace {

// About this many characters make a run: a few milliseconds of work, and a few hundred runs in the
// largest texts.
constexpr qsizetype kRunCharacters = 64 * 1024;

} // namespace

DisplayedLineIndexer::DisplayedLineIndexer(QString rawText, const WrapSettings& settings)
    : m_index(std::make_shared<DisplayedLineIndex>()), m_settings(settings) {
    m_index->text = std::move(rawText);
}

std::size_t DisplayedLineIndexer::threadsWorthIt() const {
    return static_cast<std::size_t>(m_index->text.size() / kRunCharacters) + 1;
}

// Cuts the text into runs and makes room for the bytes: done by the first thread that works on the
// index, so that starting the work costs its starter nothing.
void DisplayedLineIndexer::prepare() {
    const QStringView text = m_index->text;
    // Runs end at the first hard break from each multiple of the run's length on.
    qsizetype start = 0;
    for (qsizetype target = kRunCharacters; target < text.size(); target = std::max(target + kRunCharacters, start)) {
        const qsizetype end = nextHardBreak(text, std::max(start, target));
        if (end < 0)
            break;
        m_runs.push_back({start, end});
        start = end + 1;
    }
    m_runs.push_back({start, text.size()});
    m_pieces.resize(m_runs.size());
    // Every unit's byte is written by the run that holds it, so the room is left as it comes.
    m_index->bytes.reset(new char[static_cast<std::size_t>(text.size())]);
    mapPagesAhead(m_index->bytes.get(), static_cast<std::size_t>(text.size()));
    m_wordWrap = WordWrap::forSettings(m_settings);
}

void DisplayedLineIndexer::work() noexcept {
    std::call_once(m_prepared, [this] {
        try {
            prepare();
        } catch (...) {
            m_runs.clear(); // out of memory: nothing to take, and the result says so
            m_failed = true;
        }
    });
    std::optional<WordWrap> wordWrap = m_wordWrap; // with working space of this thread
    for (;;) {
        if (m_cancelled.load(std::memory_order_relaxed))
            return;
        const std::size_t run = m_nextRun.fetch_add(1);
        if (run >= m_runs.size())
            return;
        try {
            m_pieces[run] = layOut(m_runs[run], wordWrap);
        } catch (...) {
            m_failed = true;
        }
        {
            const std::lock_guard lock(m_mutex);
            ++m_runsDone;
        }
        m_runDone.notify_all();
    }
}

void DisplayedLineIndexer::cancel() {
    m_cancelled = true;
    {
        const std::lock_guard lock(m_mutex); // so that no waiter misses it
    }
    m_runDone.notify_all();
}

std::shared_ptr<const DisplayedLineIndex> DisplayedLineIndexer::result() {
    work();
    std::unique_lock lock(m_mutex);
    m_runDone.wait(lock, [this] { return m_runsDone == m_runs.size() || m_cancelled; });
    if (m_cancelled)
        return nullptr;
    if (m_failed)
        throw std::bad_alloc();
    if (!m_assembled) {
        std::vector<Piece>& pieces = m_index->pieces;
        pieces.reserve(std::accumulate(m_pieces.begin(), m_pieces.end(), std::size_t{0},
                                       [](std::size_t n, const std::vector<Piece>& run) { return n + run.size(); }));
        mapPagesAhead(pieces.data(), pieces.capacity() * sizeof(Piece));
        for (std::vector<Piece>& run : m_pieces) {
            pieces.insert(pieces.end(), run.begin(), run.end());
            run = std::vector<Piece>();
        }
        if (!pieces.empty() && pieces.back().length == 0)
            pieces.pop_back(); // one empty last displayed line is not counted
        if (!m_convertible)
            m_index->bytes.reset();
        m_assembled = true;
    }
    return m_index;
}

// The pieces of a run's hard lines, as the area wraps them, and their bytes (a break's byte '\n').
std::vector<DisplayedLineIndexer::Piece> DisplayedLineIndexer::layOut(Run run, std::optional<WordWrap>& wordWrap) {
    const QStringView text = m_index->text;
    char* const bytes = m_index->bytes.get();
    std::vector<Piece> pieces;
    pieces.reserve(static_cast<std::size_t>((run.end - run.start) / 24 + 16)); // about a line's worth each
    std::optional<ToolkitWrap> toolkit;
    std::vector<qsizetype> starts;
    for (qsizetype start = run.start;;) {
        if (m_cancelled.load(std::memory_order_relaxed))
            return {};
        const qsizetype found = nextHardBreak(text.first(run.end), start);
        const qsizetype end = found < 0 ? run.end : found;
        const QStringView line = text.mid(start, end - start);
        starts.clear();
        if (!wordWrap || !wordWrap->lineStarts(line, reinterpret_cast<unsigned char*>(bytes + start), starts)) {
            if (!unitsToCp1250(line, bytes + start))
                m_convertible = false;
            if (!toolkit)
                toolkit.emplace(m_settings);
            toolkit->lineStarts(line.toString(), starts);
        }
        // Each piece runs to the start of the next, so the pieces cover the hard line exactly.
        for (std::size_t l = 0; l < starts.size(); ++l) {
            const qsizetype pieceEnd = l + 1 < starts.size() ? starts[l + 1] : line.size();
            pieces.push_back({start + starts[l], pieceEnd - starts[l]});
        }
        if (end < text.size())
            bytes[end] = '\n';
        if (found < 0)
            return pieces;
        start = end + 1;
    }
}

void DisplayedLineIndex::lineInto(const Piece& piece, std::string& line) const {
    if (!bytes)
        line = qStringToCp1250(QStringView(text).mid(piece.start, piece.length));
    else
        line.assign(bytes.get() + piece.start, static_cast<std::size_t>(piece.length));
}
