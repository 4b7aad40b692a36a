#include "core/ReplacedFile.h"

#include "core/FileIo.h"

#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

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
        if (target.front() == '/') {
            path = target;
        } else {
            path = directoryOf(path);
            path += '/';
            path += target;
        }
    }
    return path; // a loop of links: the create below fails on it
}

mode_t currentUmask() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

// Gives the new file behind `fd` the old file's owner and group where they differ; false when we may
// not (only root may give a file away).
bool takeOwner(int fd, const struct stat& old) {
    struct stat created {};
    if (::fstat(fd, &created) != 0) {
        return false;
    }
    return (created.st_uid == old.st_uid && created.st_gid == old.st_gid) || ::fchown(fd, old.st_uid, old.st_gid) == 0;
}

} // namespace

ReplacedFile::ReplacedFile(const std::string& fileName, InPlace inPlace) : m_fileName(fileName) {
    if (fileName.empty()) {
        fail(FileFailure::Create);
    }
    m_target = resolveLinks(fileName);

    struct stat st {};
    const bool exists = ::stat(m_target.c_str(), &st) == 0;
    if (exists && S_ISDIR(st.st_mode)) {
        fail(FileFailure::Create);
    }
    if (exists && !S_ISREG(st.st_mode)) {
        openInPlace();
        return;
    }
    if (exists) {
        // A file we may not write is not replaced behind its back, even though its folder allows it.
        const FileDescriptor probe(::open(m_target.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
        if (!probe.isOpen()) {
            fail(FileFailure::Create);
        }
    }
    const struct stat* old = exists ? &st : nullptr;
    if (inPlace == InPlace::Never) {
        if (!openTemporary(old, false)) {
            fail(FileFailure::Create);
        }
        return;
    }
    // A rename would leave the file's other names with the old contents.
    const bool linked = exists && st.st_nlink > 1;
    if (!linked && openTemporary(old, true)) {
        return;
    }
    if (!exists) {
        fail(FileFailure::Create); // the folder takes no new file at all
    }
    openInPlace();
}

// Hidden while it is written: "dir/.name.XXXXXX". False when the folder takes no new file, or when
// `ownerRequired` and the new file cannot get the old one's owner and group.
bool ReplacedFile::openTemporary(const struct stat* old, bool ownerRequired) {
    const auto slash = m_target.rfind('/');
    const std::size_t baseStart = slash == std::string::npos ? 0 : slash + 1;
    std::string tempPath = m_target.substr(0, baseStart) + "." + m_target.substr(baseStart) + ".XXXXXX";
    m_fd.reset(::mkstemp(tempPath.data()));
    if (!m_fd.isOpen()) {
        return false;
    }
    m_tempPath = std::move(tempPath);
    m_regular = true;

    if (old && !takeOwner(m_fd.get(), *old) && ownerRequired) {
        discardTemporary();
        return false;
    }
    // After the owner, which would clear set-id bits.
    const mode_t mode = old ? (old->st_mode & 07777) : (0666 & ~currentUmask());
    if (::fchmod(m_fd.get(), mode) != 0) {
        discardTemporary();
        fail(FileFailure::Create);
    }
    return true;
}

void ReplacedFile::discardTemporary() {
    m_fd.reset();
    ::unlink(m_tempPath.c_str());
    m_tempPath.clear();
}

void ReplacedFile::openInPlace() {
    m_fd.reset(::open(m_target.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC | O_NOCTTY));
    if (!m_fd.isOpen()) {
        fail(FileFailure::Create);
    }
    struct stat st {};
    m_regular = ::fstat(m_fd.get(), &st) == 0 && S_ISREG(st.st_mode);
}

ReplacedFile::~ReplacedFile() {
    if (!m_tempPath.empty()) {
        ::unlink(m_tempPath.c_str());
    }
}

void ReplacedFile::write(std::string_view bytes) {
    if (!writeAll(m_fd.get(), bytes)) {
        fail(FileFailure::Write);
    }
}

void ReplacedFile::commit(bool durable) {
    // Closed here, not by the owner: a failed close is a failed write.
    const int fd = m_fd.release();
    const bool synced = !durable || !m_regular || ::fsync(fd) == 0;
    const bool closed = ::close(fd) == 0;
    if (!synced || !closed) {
        fail(FileFailure::Write);
    }
    if (m_tempPath.empty()) {
        return;
    }
    if (::rename(m_tempPath.c_str(), m_target.c_str()) != 0) {
        fail(FileFailure::Write);
    }
    m_tempPath.clear();
    if (durable) {
        // Make the rename itself durable; a folder that cannot be synced does not undo the save.
        const FileDescriptor folder(::open(directoryOf(m_target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        if (folder.isOpen()) {
            ::fsync(folder.get());
        }
    }
}

void ReplacedFile::fail(FileFailure failure) const {
    throw fileError(failure, m_fileName);
}
