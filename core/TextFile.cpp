#include "core/TextFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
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
[[noreturn]] void failCreate(const std::string& fileName) {
    throw FileError(quoted("Unable to create file", fileName));
}
[[noreturn]] void failWrite(const std::string& fileName) {
    throw FileError(quoted("Unable to write file", fileName));
}

// Closes a descriptor (and removes a temporary file) unless released first.
class FdGuard {
public:
    explicit FdGuard(int fd) : m_fd(fd) {}
    FdGuard(const FdGuard&) = delete;
    FdGuard& operator=(const FdGuard&) = delete;
    ~FdGuard() {
        if (m_fd >= 0) {
            ::close(m_fd);
        }
        if (!m_unlinkPath.empty()) {
            ::unlink(m_unlinkPath.c_str());
        }
    }
    int fd() const { return m_fd; }
    void removeOnFailure(std::string path) { m_unlinkPath = std::move(path); }
    void keepFile() { m_unlinkPath.clear(); }
    // Closes now and reports whether the close succeeded.
    bool close() {
        const int fd = m_fd;
        m_fd = -1;
        return ::close(fd) == 0;
    }

private:
    int m_fd;
    std::string m_unlinkPath;
};

bool writeAll(int fd, std::string_view bytes) {
    const char* p = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, std::min<std::size_t>(left, 1u << 30));
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        if (n == 0) {
            errno = ENOSPC;
            return false;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

std::string directoryOf(const std::string& path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The file a save really replaces: a symbolic link is followed to the file it names, so the link
// stays a link. Gives `fileName` itself when it is no link.
std::string resolveLinks(const std::string& fileName) {
    std::string path = fileName;
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) {
            return path;
        }
        std::string target(PATH_MAX, '\0');
        const ssize_t n = ::readlink(path.c_str(), target.data(), target.size());
        if (n < 0) {
            return path;
        }
        target.resize(static_cast<std::size_t>(n));
        path = (target.front() == '/') ? target : directoryOf(path) + "/" + target;
    }
    return path; // a loop of links: the create below fails on it
}

mode_t currentUmask() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

// Writes straight into a file that is no regular file (a device, a pipe): it cannot be replaced.
void saveInPlace(const std::string& path, const std::string& fileName, std::string_view bytes) {
    FdGuard file(::open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC | O_NOCTTY));
    if (file.fd() < 0) {
        failCreate(fileName);
    }
    if (!writeAll(file.fd(), bytes) || !file.close()) {
        failWrite(fileName);
    }
}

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
    if (fileName.empty()) {
        failCreate(fileName);
    }
    const std::string target = resolveLinks(fileName);

    struct stat st {};
    const bool exists = ::stat(target.c_str(), &st) == 0;
    if (exists && S_ISDIR(st.st_mode)) {
        failCreate(fileName);
    }
    if (exists && !S_ISREG(st.st_mode)) {
        saveInPlace(target, fileName, bytes);
        return;
    }
    if (exists) {
        // A file we may not write is not replaced behind its back, even though its folder allows it.
        const int probe = ::open(target.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
        if (probe < 0) {
            failCreate(fileName);
        }
        ::close(probe);
    }

    const std::string dir = directoryOf(target);
    // Hidden while it is written: "dir/.name.XXXXXX".
    const auto slash = target.rfind('/');
    const std::size_t baseStart = slash == std::string::npos ? 0 : slash + 1;
    std::string tempName = target.substr(0, baseStart) + "." + target.substr(baseStart) + ".XXXXXX";
    FdGuard temp(::mkstemp(tempName.data()));
    if (temp.fd() < 0) {
        failCreate(fileName);
    }
    temp.removeOnFailure(tempName);

    if (exists && (st.st_uid != ::geteuid() || st.st_gid != ::getegid())) {
        // Keep the owner where we may (as root); elsewhere the file becomes ours, as a new file would.
        [[maybe_unused]] const int ignored = ::fchown(temp.fd(), st.st_uid, st.st_gid);
    }
    // After the owner, which would clear set-id bits.
    const mode_t mode = exists ? (st.st_mode & 07777) : (0666 & ~currentUmask());
    if (::fchmod(temp.fd(), mode) != 0) {
        failCreate(fileName);
    }
    if (!writeAll(temp.fd(), bytes) || ::fsync(temp.fd()) != 0 || !temp.close()) {
        failWrite(fileName);
    }
    if (::rename(tempName.c_str(), target.c_str()) != 0) {
        failWrite(fileName);
    }
    temp.keepFile();

    // Make the rename itself durable; a folder that cannot be synced does not undo the save.
    const int dirFd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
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
