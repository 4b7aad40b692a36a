#include "core/TextFile.h"

#include "core/ReplacedFile.h"

#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

std::string loadTextFile(const std::string& fileName) {
    // A named pipe with no writer must not hang the program in open(); it reads as empty.
    const FileDescriptor file = openForReading(fileName, PipeWriter::DoNotWait);
    struct stat st {};
    constexpr std::size_t chunk = 1 << 16;
    std::string data;
    if (::fstat(file.get(), &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0) {
        // Room for the last, short read as well, so the text is never moved while it grows.
        data.reserve(static_cast<std::size_t>(st.st_size) + chunk);
    }
    for (;;) {
        const std::size_t old = data.size();
        data.resize(old + chunk);
        const std::size_t n = readSome(file.get(), data.data() + old, chunk, fileName);
        data.resize(old + n);
        if (n == 0) {
            break;
        }
        // The text ends at its first byte 0; nothing after it is read.
        if (const void* nul = std::memchr(data.data() + old, '\0', n)) {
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
