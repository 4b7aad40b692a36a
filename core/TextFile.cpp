#include "core/TextFile.h"

#include "core/ReplacedFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

namespace {

std::string quoted(const char* what, const std::string& fileName) {
    return std::string(what) + " \"" + fileName + "\"";
}

[[noreturn]] void failOpen(const std::string& fileName) {
    throw FileError(quoted("Unable to open file", fileName));
}
[[noreturn]] void failRead(const std::string& fileName) {
    throw FileError(quoted("Unable to read file", fileName));
}

// Closes a descriptor when the load ends, however it ends.
class FdGuard {
public:
    explicit FdGuard(int fd) : m_fd(fd) {}
    FdGuard(const FdGuard&) = delete;
    FdGuard& operator=(const FdGuard&) = delete;
    ~FdGuard() {
        if (m_fd >= 0) {
            ::close(m_fd);
        }
    }
    int fd() const { return m_fd; }

private:
    int m_fd;
};

} // namespace

std::string loadTextFile(const std::string& fileName) {
    // Opened without blocking, so a named pipe with no writer cannot hang the program in open();
    // reads block again as usual (such a pipe then reads as empty).
    FdGuard file(::open(fileName.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (file.fd() < 0) {
        failOpen(fileName);
    }
    struct stat st {};
    if (::fstat(file.fd(), &st) != 0 || S_ISDIR(st.st_mode)) {
        failOpen(fileName);
    }
    const int flags = ::fcntl(file.fd(), F_GETFL);
    if (flags < 0 || ::fcntl(file.fd(), F_SETFL, flags & ~O_NONBLOCK) != 0) {
        failOpen(fileName);
    }

    constexpr std::size_t chunk = 1 << 16;
    std::string data;
    if (S_ISREG(st.st_mode) && st.st_size > 0) {
        // Room for the last, short read as well, so the text is never moved while it grows.
        data.reserve(static_cast<std::size_t>(st.st_size) + chunk);
    }
    for (;;) {
        const std::size_t old = data.size();
        data.resize(old + chunk);
        const ssize_t n = ::read(file.fd(), data.data() + old, chunk);
        if (n < 0) {
            if (errno == EINTR) {
                data.resize(old);
                continue;
            }
            failRead(fileName);
        }
        data.resize(old + static_cast<std::size_t>(n));
        if (n == 0) {
            break;
        }
        // The text ends at its first byte 0; nothing after it is read.
        if (const void* nul = std::memchr(data.data() + old, '\0', static_cast<std::size_t>(n))) {
            data.resize(static_cast<std::size_t>(static_cast<const char*>(nul) - data.data()));
            break;
        }
    }
    return data;
}

void saveTextFile(const std::string& fileName, std::string_view bytes) {
    ReplacedFile file(fileName);
    file.write(bytes);
    file.commit(true);
}

std::vector<std::string_view> splitHardLines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            lines.push_back(text.substr(start, i - start));
            i += (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ? 2 : 1;
            start = i;
        } else {
            ++i;
        }
    }
    if (start < text.size()) {
        lines.push_back(text.substr(start));
    }
    return lines;
}

void loadLines(LineList& lines, const std::string& fileName) {
    lines.setText(loadTextFile(fileName));
}

void saveLines(const LineList& lines, const std::string& fileName) {
    saveTextFile(fileName, lines.text());
}
