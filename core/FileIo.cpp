#include "core/FileIo.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

FileError fileError(FileFailure failure, const std::string& fileName) {
    const int reason = errno;
    static const char* const what[] = {"Unable to open file", "Unable to read file", "Unable to create file",
                                       "Unable to write file"};
    return FileError(failure, fileName, std::string(what[static_cast<int>(failure)]) + " \"" + fileName + "\"", reason);
}

void FileDescriptor::reset(int fd) noexcept {
    if (m_fd >= 0) {
        ::close(m_fd);
    }
    m_fd = fd;
}

FileDescriptor openForReading(const std::string& fileName, PipeWriter pipeWriter) {
    const int nonBlocking = pipeWriter == PipeWriter::DoNotWait ? O_NONBLOCK : 0;
    FileDescriptor file(::open(fileName.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | nonBlocking));
    if (!file.isOpen()) {
        throw fileError(FileFailure::Open, fileName);
    }
    struct stat st {};
    bool usable = ::fstat(file.get(), &st) == 0 && !S_ISDIR(st.st_mode);
    if (usable && nonBlocking != 0) {
        // Only the open was not to wait; reads block again as usual.
        const int flags = ::fcntl(file.get(), F_GETFL);
        usable = flags >= 0 && ::fcntl(file.get(), F_SETFL, flags & ~O_NONBLOCK) == 0;
    }
    if (!usable) {
        throw fileError(FileFailure::Open, fileName);
    }
    return file;
}

std::size_t readSome(int fd, char* buffer, std::size_t size, const std::string& fileName) {
    for (;;) {
        const ssize_t n = ::read(fd, buffer, size);
        if (n >= 0) {
            return static_cast<std::size_t>(n);
        }
        if (errno != EINTR) {
            throw fileError(FileFailure::Read, fileName);
        }
    }
}

bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), std::min<std::size_t>(bytes.size(), std::size_t{1} << 30));
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}
