#include "cli/ReadAhead.h"
#include "core/FileIo.h"

#include <sys/stat.h>
#include <system_error>
#include <utility>

namespace {

bool isRegularFile(int fd) {
    struct stat status {};
    return ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode);
}

} // namespace

ReadAhead::ReadAhead(int fd, std::string fileName, std::size_t pieceSize)
    : m_fd(fd), m_fileName(std::move(fileName)), m_pieceSize(pieceSize) {
    // Allocated once and reused: fresh pages are slow to touch.
    for (auto& buffer : m_buffers)
        buffer = std::make_unique_for_overwrite<char[]>(pieceSize);
    // Only a regular file is read ahead. Its reads always return, so a stop never waits for input
    // that may not come. A pipe's writer already runs beside this process: a reader thread there only
    // added switches between threads, and measured slower.
    if (!isRegularFile(fd))
        return;
    try {
        m_reader = std::thread(&ReadAhead::readPieces, this);
    } catch (const std::system_error&) {
        // No thread left to give: next() reads on the caller's thread, slower but the run goes on.
    }
}

ReadAhead::~ReadAhead() {
    if (!m_reader.joinable())
        return;
    {
        const std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_bufferFreed.notify_one();
    m_reader.join();
}

std::string_view ReadAhead::next() {
    if (!m_reader.joinable()) {
        char* const buffer = m_buffers[0].get();
        return {buffer, readSome(m_fd, buffer, m_pieceSize, m_fileName)};
    }
    std::unique_lock lock(m_mutex);
    if (m_holding) {
        m_holding = false;
        ++m_finished;
        lock.unlock();
        m_bufferFreed.notify_one();
        lock.lock();
    }
    m_pieceRead.wait(lock, [this] { return m_read > m_finished || m_end; });
    if (m_read > m_finished) {
        m_holding = true;
        const std::size_t slot = m_finished % Depth;
        return {m_buffers[slot].get(), m_sizes[slot]};
    }
    if (m_error)
        std::rethrow_exception(m_error);
    return {};
}

void ReadAhead::readPieces() noexcept {
    try {
        for (;;) {
            std::size_t slot = 0;
            {
                std::unique_lock lock(m_mutex);
                m_bufferFreed.wait(lock, [this] { return m_stop || m_read - m_finished < Depth; });
                if (m_stop)
                    return;
                slot = m_read % Depth;
            }
            const std::size_t size = readSome(m_fd, m_buffers[slot].get(), m_pieceSize, m_fileName);
            {
                const std::lock_guard lock(m_mutex);
                m_sizes[slot] = size;
                if (size == 0)
                    m_end = true;
                else
                    ++m_read;
            }
            m_pieceRead.notify_one();
            if (size == 0)
                return;
        }
    } catch (...) {
        {
            const std::lock_guard lock(m_mutex);
            m_error = std::current_exception();
            m_end = true;
        }
        m_pieceRead.notify_one();
    }
}
