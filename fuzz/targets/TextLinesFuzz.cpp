// Arbitrary file contents through the real load path into a line list, the hard-line split, the
// companion's streamed split, and a save and load back.
//
// Properties: the load gives the bytes up to the first byte 0; no line holds a CR or an LF; the
// lines joined with one break each give the text back modulo the break style (CR LF, CR, LF) and the
// one dropped empty last line; the line list and the streamed split agree with the split; a saved
// text loads back unchanged.

#include "cli/LineStream.h"
#include "core/MemoryLines.h"
#include "core/TextFile.h"
#include "fuzz/targets/FuzzCheck.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <sys/mman.h>
#include <unistd.h>
#include <vector>

namespace {

// A file in memory, opened by name through /proc like any other file, so every input takes the real
// open-read-close path without touching a disk.
const std::string& memoryFileName() {
    static const std::string name = [] {
        const int fd = ::memfd_create("fuzz-text", MFD_CLOEXEC);
        FUZZ_CHECK(fd >= 0);
        return "/proc/self/fd/" + std::to_string(fd);
    }();
    return name;
}

int memoryFileDescriptor() {
    return std::atoi(memoryFileName().c_str() + std::string_view("/proc/self/fd/").size());
}

// Where saves go: a tmpfs folder when there is one (fast, no disk), else the temporary folder.
// A plain array, so it is still there when the folder is removed at exit.
char g_saveFolder[64];

void removeSaveFolder() {
    ::unlink((std::string(g_saveFolder) + "/saved.txt").c_str());
    ::rmdir(g_saveFolder);
}

std::string saveFolder() {
    static const bool made = [] {
        for (const char* base : {"/dev/shm", "/tmp"}) {
            std::snprintf(g_saveFolder, sizeof g_saveFolder, "%s/fuzz-text-XXXXXX", base);
            if (::mkdtemp(g_saveFolder) != nullptr) {
                std::atexit(removeSaveFolder);
                return true;
            }
        }
        return false;
    }();
    return made ? std::string(g_saveFolder) : std::string();
}

void writeMemoryFile(const uint8_t* data, std::size_t size) {
    const int fd = memoryFileDescriptor();
    FUZZ_CHECK(::ftruncate(fd, 0) == 0);
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = ::pwrite(fd, data + done, size - done, static_cast<off_t>(done));
        FUZZ_CHECK(n > 0);
        done += static_cast<std::size_t>(n);
    }
}

// The reference, written without the code under test: every CR LF, lone CR and lone LF becomes one
// LF, and one break at the very end is dropped. Also counts the lines that the text has.
std::string withLfBreaks(std::string_view text, std::size_t& lineCount) {
    std::string out;
    lineCount = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' || text[i] == '\n') {
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
                ++i;
            }
            out += '\n';
            ++lineCount;
        } else if (i + 1 == text.size()) {
            out += text[i];
            ++lineCount; // a last line without a break
        } else {
            out += text[i];
        }
    }
    if (!out.empty() && out.back() == '\n') {
        out.pop_back();
    }
    return out;
}

// Piece sizes for the streamed split, taken from the input so the fuzzer steers them.
std::vector<std::size_t> pieceSizes(std::string_view text) {
    std::vector<std::size_t> sizes;
    uint32_t state = 2166136261u;
    for (const char c : text.substr(0, 16)) {
        state = (state ^ static_cast<unsigned char>(c)) * 16777619u;
    }
    for (std::size_t total = 0; total < text.size();) {
        state = state * 1664525u + 1013904223u;
        const std::size_t size = 1 + (state >> 24) % 7;
        sizes.push_back(size);
        total += size;
    }
    return sizes;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    writeMemoryFile(data, size);
    const std::string text = loadTextFile(memoryFileName());
    FUZZ_CHECK(text == bytes.substr(0, bytes.find('\0')));

    const std::vector<std::string_view> lines = splitHardLines(text);
    std::string joined;
    const char* previousEnd = text.data();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        FUZZ_CHECK(lines[i].find_first_of("\r\n") == std::string_view::npos);
        FUZZ_CHECK(lines[i].data() >= previousEnd && lines[i].data() + lines[i].size() <= text.data() + text.size());
        previousEnd = lines[i].data() + lines[i].size();
        if (i > 0) {
            joined += '\n';
        }
        joined += lines[i];
    }
    std::size_t expectedCount = 0;
    FUZZ_CHECK(joined == withLfBreaks(text, expectedCount));
    FUZZ_CHECK(lines.size() == expectedCount);

    std::string withCrLf;
    for (const std::string_view line : lines) {
        withCrLf.append(line).append("\r\n");
    }

    MemoryLines list(text);
    FUZZ_CHECK(list.text() == text);
    FUZZ_CHECK(static_cast<std::size_t>(list.count()) == lines.size());
    FUZZ_CHECK(list.hasLines() == !lines.empty());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        FUZZ_CHECK(list.line(static_cast<int>(i)) == lines[i]);
    }
    // What the transform does to an output area: clear, then one append per line.
    MemoryLines rebuilt("stale");
    rebuilt.clear();
    for (int i = 0; i < list.count(); ++i) {
        rebuilt.append(list.line(i));
    }
    FUZZ_CHECK(rebuilt.text() == withCrLf);
    FUZZ_CHECK(rebuilt.count() == list.count());

    // The companion splits the same text arriving in pieces.
    LineStream stream(nullptr, "\r\n");
    std::string streamed;
    std::size_t at = 0;
    for (const std::size_t piece : pieceSizes(text)) {
        stream.feed(std::string_view(text).substr(at, piece), streamed);
        at += piece;
    }
    stream.finish(streamed);
    FUZZ_CHECK(streamed == withCrLf);

    if (!saveFolder().empty()) {
        const std::string target = saveFolder() + "/saved.txt";
        saveLines(list, target);
        FUZZ_CHECK(loadTextFile(target) == text);
    }
    return 0;
}
