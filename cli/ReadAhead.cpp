#include "cli/ReadAhead.h"

#include <cerrno>
#include <cstdint>
#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <utility>

namespace {

bool isRegularFile(int fd) {
    struct stat status {};
    return ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode);
}

} // namespace

ReadAhead::ReadAhead(int fd, std::string fileName, std::size_t pieceSize)
    : m_fd(fd), m_fileName(std::move(fileName)), m_pieceSize(pieceSize), m_mayWaitForInput(!isRegularFile(fd)) {
    // Allocated once and reused: fresh pages are slow to touch.
    for (auto& buffer : m_buffers)
        buffer = std::make_unique_for_overwrite<char[]>(pieceSize);
    // A descriptor that is not open (standard input closed) is left to the caller's first read,
    // which reports it; the eventfd would take its number.
    if (::fcntl(fd, F_GETFD) < 0)
        return;
    m_wake.reset(::eventfd(0, EFD_CLOEXEC));
    // Where the system has no thread or descriptor left to give, the caller reads for itself, as
    // without a reader: slower, but the run goes on.
    if (!m_wake.isOpen())
        return;
    try {
        m_reader = std::thread(&ReadAhead::readPieces, this);
    } catch (const std::system_error&) {
        // next() reads on the caller's thread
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
    const std::uint64_t one = 1;
    [[maybe_unused]] const ssize_t written = ::write(m_wake.get(), &one, sizeof one);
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
            if (m_mayWaitForInput && !waitUntilReadable())
                return;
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

// Waits in poll rather than in read, so that the destructor can wake it: a pipe or a terminal may
// give nothing for ever, and an early stop (a write error, a bad character) must not wait for it.
bool ReadAhead::waitUntilReadable() const {
    pollfd watched[] = {{m_fd, POLLIN, 0}, {m_wake.get(), POLLIN, 0}};
    while (::poll(watched, 2, -1) < 0) {
        if (errno != EINTR)
            return true; // the read then meets and reports the fault
    }
    return watched[1].revents == 0;
}
