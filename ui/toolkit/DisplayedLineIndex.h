#pragma once
// Where a text area's hard lines wrap, worked out from a copy of its text apart from the area, on any
// thread: each hard line wrapped by WordWrap where it can follow the toolkit's layout, else by the
// toolkit's own layout (ToolkitWrap), so that the pieces are those the area shows. The work is cut
// into runs of hard lines that any thread may take: the pool's threads start on them, and a thread
// that needs the index takes the runs still left instead of waiting for them.

#include "ui/toolkit/WordWrap.h"
#include "ui/toolkit/WrapSettings.h"

#include <QString>
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

// The displayed lines of a text as the document holds it (hard lines joined by U+2029 or U+2028): each piece
// is a run of the text, the pieces of a hard line concatenate exactly to it, and one empty last
// displayed line is not listed.
struct DisplayedLineIndex {
    struct Piece {
        qsizetype start;
        qsizetype length;
    };
    QString text;
    std::vector<Piece> pieces;
    // The text as Windows-1250 bytes, one for each unit of `text` (a break's byte '\n'), so that a
    // piece is read without converting it; null when the text holds a surrogate.
    std::unique_ptr<char[]> bytes;

    void lineInto(const Piece& piece, std::string& line) const;
};

class DisplayedLineIndexer {
public:
    DisplayedLineIndexer(QString rawText, const WrapSettings& settings);
    Q_DISABLE_COPY_MOVE(DisplayedLineIndexer)

    const WrapSettings& settings() const { return m_settings; }
    // How many threads can share the work with profit.
    std::size_t threadsWorthIt() const;

    // Lays out runs until none is left to take or the work is cancelled.
    void work() noexcept;
    void cancel();
    // Takes the runs still left, waits for those other threads are on, and gives the index; nullptr
    // once cancelled. Throws std::bad_alloc when a run ran out of memory.
    std::shared_ptr<const DisplayedLineIndex> result();

private:
    // A run of whole hard lines, [start, end): `end` is the break after its last line, or the text's end.
    struct Run {
        qsizetype start;
        qsizetype end;
    };
    using Piece = DisplayedLineIndex::Piece;

    void prepare();
    std::vector<Piece> layOut(Run run, std::optional<WordWrap>& wordWrap);

    std::shared_ptr<DisplayedLineIndex> m_index;
    WrapSettings m_settings;
    std::once_flag m_prepared;
    std::optional<WordWrap> m_wordWrap;
    std::vector<Run> m_runs;
    std::vector<std::vector<Piece>> m_pieces; // of each run
    std::atomic<std::size_t> m_nextRun = 0;
    std::atomic<bool> m_cancelled = false;
    std::atomic<bool> m_failed = false;
    std::atomic<bool> m_convertible = true;

    std::mutex m_mutex; // guards what follows
    std::condition_variable m_runDone;
    std::size_t m_runsDone = 0;
    bool m_assembled = false;
};
