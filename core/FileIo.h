#pragma once
// The POSIX file work that the load, the save and the command-line companion share: the file errors
// and their messages, opening a file for reading, and reads and writes that go on after a signal.

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

// What failed, each with its message: "Unable to open file "<name>"", "Unable to read file ...",
// "Unable to create file ...", "Unable to write file ...".
enum class FileFailure { Open, Read, Create, Write };

// A load or save that failed; what() is the message the user sees, naming the file. What failed, the
// name and the system's reason (an errno value, 0 when unknown) are kept too, for a program that says
// it in another language or tells a full disk from a file it may not write.
class FileError : public std::runtime_error {
public:
    FileError(FileFailure failure, std::string fileName, const std::string& message, int systemError = 0)
        : std::runtime_error(message), m_failure(failure), m_fileName(std::move(fileName)), m_systemError(systemError) {
    }
    FileFailure failure() const { return m_failure; }
    const std::string& fileName() const { return m_fileName; }
    int systemError() const { return m_systemError; }

private:
    FileFailure m_failure;
    std::string m_fileName;
    int m_systemError;
};

// The error of the system call that just failed: errno is taken as the reason.
FileError fileError(FileFailure failure, const std::string& fileName);

// Owns an open file descriptor and closes it when it goes, however the work ends; -1 owns nothing.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd = -1) noexcept : m_fd(fd) {}
    FileDescriptor(FileDescriptor&& other) noexcept : m_fd(other.release()) {}
    FileDescriptor& operator=(FileDescriptor&& other) noexcept {
        reset(other.release());
        return *this;
    }
    ~FileDescriptor() { reset(); }

    int get() const noexcept { return m_fd; }
    bool isOpen() const noexcept { return m_fd >= 0; }
    // Gives the descriptor up without closing it, for a caller that closes it itself.
    int release() noexcept {
        const int fd = m_fd;
        m_fd = -1;
        return fd;
    }
    // Closes the descriptor held and owns `fd` instead.
    void reset(int fd = -1) noexcept;

private:
    int m_fd;
};

// Whether opening a named pipe waits for a writer. A window must not hang in the open, so it does not
// wait (such a pipe then reads as empty); a command-line tool waits, as any reader of a pipe does.
enum class PipeWriter { Wait, DoNotWait };

// The descriptor of an existing file opened for reading. A folder opens but holds no text: it is an
// open error too. Throws the open error.
FileDescriptor openForReading(const std::string& fileName, PipeWriter pipeWriter);

// Up to `size` bytes from `fd`, going on after a signal; 0 at the end. Throws the read error.
std::size_t readSome(int fd, char* buffer, std::size_t size, const std::string& fileName);

// Writes all of `bytes`, going on after signals and short writes; false when the system refuses.
bool writeAll(int fd, std::string_view bytes);
