#pragma once
// The companion's input, read ahead: from a regular file, a thread of its own reads the next pieces
// into a small ring of buffers while the calling thread works on the current one, so reading and
// transforming run on two cores at once. The ring is fixed, so the memory used does not grow with
// the input. A pipe, a terminal or a device is read on the calling thread when a piece is asked for.

#include <array>
#include <condition_variable>
#include <cstddef>
#include <exception>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

class ReadAhead {
public:
    // The buffers of the ring: one being worked on, the others being read into.
    static constexpr std::size_t Depth = 3;

    // Starts reading `fd`, which must stay open while this lives, in pieces of at most `pieceSize`
    // bytes; `fileName` names it in a read error.
    ReadAhead(int fd, std::string fileName, std::size_t pieceSize);
    // Stops the reader, which has at most one read of a regular file to finish, and waits for it.
    ~ReadAhead();
    ReadAhead(const ReadAhead&) = delete;
    ReadAhead& operator=(const ReadAhead&) = delete;

    // The next piece of the input, in order; empty at its end. It stays valid until the next call.
    // A read error is thrown here, after every piece read before it.
    std::string_view next();

private:
    void readPieces() noexcept;

    const int m_fd;
    const std::string m_fileName;
    const std::size_t m_pieceSize;
    std::array<std::unique_ptr<char[]>, Depth> m_buffers;

    std::mutex m_mutex;
    std::condition_variable m_pieceRead;      // to the caller: a piece, the end or an error
    std::condition_variable m_bufferFreed;    // to the reader: room in the ring, or stop
    std::array<std::size_t, Depth> m_sizes{}; // of the pieces in the ring
    std::size_t m_read = 0;                   // pieces read so far
    std::size_t m_finished = 0;               // pieces the caller is done with
    bool m_holding = false;                   // the caller holds piece m_finished
    bool m_end = false;                       // no more pieces follow those read
    std::exception_ptr m_error;               // why they end, if not at the end of the input
    bool m_stop = false;

    std::thread m_reader; // started last, when all it uses is ready; none for other inputs
};
