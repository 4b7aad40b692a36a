#pragma once
// Inputs that the streaming tests hold while the companion reads them: a pipe whose writer end the
// test keeps, and a descriptor whose reads give a known text and then fail.

#include "core/FileIo.h"

#include <cstddef>
#include <cstdint>
#include <fcntl.h>
#include <string>
#include <sys/mman.h>
#include <unistd.h>

// Both ends of a pipe, kept from child processes and closed when it goes.
class Pipe {
public:
    Pipe() {
        int ends[2];
        if (::pipe2(ends, O_CLOEXEC) == 0) {
            m_read.reset(ends[0]);
            m_write.reset(ends[1]);
        }
    }
    int readEnd() const { return m_read.get(); }
    int writeEnd() const { return m_write.get(); }
    void closeWriteEnd() { m_write.reset(); }

private:
    FileDescriptor m_read;
    FileDescriptor m_write;
};

// The test process's own memory image (/proc/self/mem), placed at a mapping of a memory file one
// page longer than the file: the page past the file's end cannot be read, so the read that reaches
// it fails (EIO).
class ReadFault {
public:
    // The text: lines of 64 bytes (CR LF ends) filling whole pages, at least `minimumSize` bytes.
    explicit ReadFault(std::size_t minimumSize) {
        const auto page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
        const std::size_t size = (minimumSize + page - 1) / page * page;
        for (std::size_t line = 1; m_text.size() < size; ++line) {
            std::string text = "Sor " + std::to_string(line) + ": \xC1rv\xEDzt\xFBr\xF5 t\xFCk\xF6rf\xFAr\xF3g\xE9p ";
            text.resize(62, '.');
            m_text += text + "\r\n";
        }
        const int file = ::memfd_create("read-fault", MFD_CLOEXEC);
        if (file < 0)
            return;
        if (::ftruncate(file, static_cast<off_t>(size)) == 0 &&
            ::pwrite(file, m_text.data(), size, 0) == static_cast<ssize_t>(size)) {
            m_mappingSize = size + page;
            m_mapping = ::mmap(nullptr, m_mappingSize, PROT_READ, MAP_SHARED, file, 0);
        }
        ::close(file);
        if (m_mapping == MAP_FAILED)
            return;
        m_memory = ::open("/proc/self/mem", O_RDONLY | O_CLOEXEC);
        if (m_memory >= 0 &&
            ::lseek(m_memory, static_cast<off_t>(reinterpret_cast<std::uintptr_t>(m_mapping)), SEEK_SET) < 0) {
            ::close(m_memory);
            m_memory = -1;
        }
    }
    ~ReadFault() {
        if (m_memory >= 0)
            ::close(m_memory);
        if (m_mapping != MAP_FAILED)
            ::munmap(m_mapping, m_mappingSize);
    }
    ReadFault(const ReadFault&) = delete;
    ReadFault& operator=(const ReadFault&) = delete;

    // -1 where the system offers no such descriptor.
    int descriptor() const { return m_memory; }
    const std::string& text() const { return m_text; }

private:
    std::string m_text;
    void* m_mapping = MAP_FAILED;
    std::size_t m_mappingSize = 0;
    int m_memory = -1;
};
